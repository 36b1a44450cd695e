#ifndef KTALVOENTRYROSTER_H
#define KTALVOENTRYROSTER_H

#include "ktalvoentryglobal.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class KRbTalvoCommand;
class QObject;

// The live entries of the process, one per main window, and which of them acts on what reaches
// them all: the companion's and the account's signals, and the suite's by-name calls.
//
// The entries add themselves in delayInit() and leave in their destructor. Called by
// KRbTalvoCommand (ignoresBroadcast, the by-name methods, the hand-off) and by the companion's
// show request, which the roster routes.
class KTALVOENTRY_EXPORT KTalvoEntryRoster
{
public:
    static void add(KRbTalvoCommand* entry);
    static void remove(const KRbTalvoCommand* entry);
    // Live entries, in the order they were added.
    static QList<KRbTalvoCommand*> entries();
    // What a by-name call on the instance object reaches: every live entry, and the called one
    // when it is not among them yet (before its delayInit()). Guarded: a call may close a
    // window on the way.
    static QList<QPointer<KRbTalvoCommand>> everyEntry(KRbTalvoCommand* called);

    // The entry that carries out a request meant for one window: the current main window's;
    // with no current main window (all minimised, another program active), the entry of the
    // window that was current last; with none of those, the newest. Null without entries.
    static KRbTalvoCommand* acting();

    // The entry handed the function with that key to the companion; the companion's show
    // request for that key goes back to it, whichever window is current by then.
    static void handedOff(KRbTalvoCommand* entry, const QString& aiFuncKey);
    // Routes the companion's show requests: connected once per companion object.
    static void watchCompanion(QObject* companion);
    // The entry that shows the companion's request: the one that handed its key off, else the
    // acting one. Null, with a log line, when the window that asked has closed meanwhile; null
    // without entries.
    static KRbTalvoCommand* showTarget(const QVariantMap& params);
};

#endif // KTALVOENTRYROSTER_H
