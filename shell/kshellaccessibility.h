#ifndef KSHELLACCESSIBILITY_H
#define KSHELLACCESSIBILITY_H

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

class KRbTabPage;
class QAccessibleInterface;
class QWidget;

// What keyboard and screen-reader users get of the suite: the accessible trees and the focus
// for the dump, and key presses for the script.
class KShellAccessibility
{
public:
    // {"role", "name", "description", "states", "children"}: roles and states by their
    // QAccessible names; hidden children are left out, as a screen reader leaves them.
    static QJsonObject node(QAccessibleInterface* interface);
    // {"tabButton", "tab", "dropDowns", "dialogs"}: the AI tab's button and page (null when the
    // ribbon has none), every open drop-down and every open dialog.
    static QJsonObject tree(QWidget* tabButton, KRbTabPage* tabPage);
    // {"role", "name"} of the control with the keyboard focus; null when none has it.
    static QJsonValue focus();
    // Presses each key combination of keys, in order, on the control with the focus, as a user
    // at the keyboard does. False with *problem set when no window takes keys.
    static bool press(const QList<int>& keys, QString* problem);
    // Where the keys go: the open drop-down, the active dialog or window, and in it the control
    // with the focus.
    static QWidget* keyTarget();
};

#endif // KSHELLACCESSIBILITY_H
