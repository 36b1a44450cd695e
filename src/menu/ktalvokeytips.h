#ifndef KTALVOKEYTIPS_H
#define KTALVOKEYTIPS_H

#include "ktalvoentryglobal.h"

#include <QList>
#include <QString>
#include <QStringList>

class KListCommand;

// The key tips of the AI tab: the letters a keyboard user types, after Alt and the tab's own
// tip, to reach a control (docs/accessibility.md). They are derived from what the user reads,
// the controls' titles, so that a configuration needs no key of its own: the initials of the
// title's Latin words, then its other letters, then pairs; after the title's, the same from the
// function's id, so that a title without Latin letters (a Chinese one) reads its id
// ("ai_rewrite": R, E, W, ...); the words every control shares ("AI", an application's name
// in an id) come last; what is left gets a numbered tip. Within one tab, and within one drop-down,
// no tip is another's prefix, so typing never stops halfway at a wrong control. The same titles in
// the same order give the same tips, in every rebuild.
class KTALVOENTRY_EXPORT KTalvoKeyTips
{
public:
    struct Control
    {
        QString title;
        QString id;
    };

    KTalvoKeyTips() = delete;

    // One tip per control, in order: one or two letters or digits, upper case; empty for the
    // controls past the 1296th, when every tip of two characters is taken.
    static QStringList derive(const QList<Control>& controls);
    // Gives each control of the tab (the commands of its groups) and each row of their
    // drop-downs, at every depth, its tip as the command's "keyTip" property, which the host's
    // ribbon draws and types. Called by the builder once the tab is filled.
    static void assign(KListCommand* tab);
};

#endif // KTALVOKEYTIPS_H
