#ifndef KTALVOENTRYVISIBILITY_H
#define KTALVOENTRYVISIBILITY_H

#include "common/ktalvohostquery.h"
#include "ktalvoentryglobal.h"

#include <QString>
#include <QVariantList>

// Whether an application's AI entry may be shown, and which rule hides it. The entry applies it
// to every visibility it is asked to take (the companion's answer, a show list's); the
// configuration tool prints it, so both judge alike.
class KTALVOENTRY_EXPORT KTalvoEntryVisibility
{
public:
    KTalvoEntryVisibility() = delete;

    struct Verdict
    {
        bool shown = true;
        // Empty when shown; otherwise "switch", "entry-control", "show-list" or "request".
        QString rule;
        // One line for people: what hid the entry and how to change it.
        QString reason;
    };

    // requested: the visibility asked for; refusal: why it is false, in the caller's words.
    // showListHides: a show list without this application's features arrived earlier.
    static Verdict verdict(const KTalvoHostQuery& host, const QString& appName, bool requested,
                           const QString& refusal, bool showListHides);
    // The AI show list offers this application's features ("all" offers every application's).
    static bool isInAiShowList(const KTalvoHostQuery& host, const QString& appName,
                               const QVariantList& showList);
};

#endif // KTALVOENTRYVISIBILITY_H
