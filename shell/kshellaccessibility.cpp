/*
 * Turns live widgets into JSON through Qt's accessibility interfaces, so the result shows what
 * assistive tools are given and not what the widgets store. tree() picks the starting widgets and
 * passes each one's interface to node(), which starts the recursion in nodeAt(). focus() describes
 * a single control with the same role names. press() works the other way: it asks keyTarget() for
 * the receiver and sends it synthetic key clicks. Nothing is kept between calls; each one reads
 * Qt's current windows and focus.
 */
#include "kshellaccessibility.h"

#include "ribbon/krbtabpage.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QMetaEnum>
#include <QTest>
#include <QWidget>

namespace {
// Deep enough for any dialog; a cycle in a broken tree stops here.
constexpr int kMaxDepth = 32;

// The array holds just the flags that are set, in the order of the calls below, so two dumps of
// the same state compare equal.
QJsonArray stateNames(const QAccessible::State& state)
{
    QJsonArray names;
    const auto add = [&names](bool set, const char* name) {
        if (set)
            names.append(QLatin1String(name));
    };
    add(state.disabled, "disabled");
    add(state.focusable, "focusable");
    add(state.focused, "focused");
    add(state.checkable, "checkable");
    add(state.checked, "checked");
    add(state.hasPopup, "hasPopup");
    add(state.expanded, "expanded");
    add(state.collapsed, "collapsed");
    add(state.pressed, "pressed");
    add(state.selected, "selected");
    add(state.linked, "linked");
    add(state.readOnly, "readOnly");
    add(state.modal, "modal");
    return names;
}

QString roleName(QAccessible::Role role)
{
    // Button and PushButton are one role; the second name is the one people know.
    if (role == QAccessible::PushButton)
        return QStringLiteral("PushButton");
    // valueToKey() gives null for a number the enum does not name, such as a custom role; the
    // number itself is then written as text.
    const char* name = QMetaEnum::fromType<QAccessible::Role>().valueToKey(role);
    return name ? QLatin1String(name) : QString::number(int(role));
}

// depth is 0 for the starting node. A node at depth 32 is still described, but with empty
// children. A null or invalid interface gives an empty object without even a role.
QJsonObject nodeAt(QAccessibleInterface* interface, int depth)
{
    if (!interface || !interface->isValid())
        return {};
    QJsonArray children;
    if (depth < kMaxDepth) {
        for (int i = 0; i < interface->childCount(); ++i) {
            QAccessibleInterface* child = interface->child(i);
            // Invisibility is tested on children alone, so a starting node is described even when
            // it is hidden itself.
            if (!child || !child->isValid() || child->state().invisible)
                continue;
            children.append(nodeAt(child, depth + 1));
        }
    }
    QJsonObject node{
        {QStringLiteral("role"), roleName(interface->role())},
        {QStringLiteral("name"), interface->text(QAccessible::Name)},
        {QStringLiteral("description"), interface->text(QAccessible::Description)},
        {QStringLiteral("states"), stateNames(interface->state())},
        {QStringLiteral("children"), children},
    };
    // Unlike name and description, which stay as empty strings, value, labelledBy and interfaces
    // are left out when there is nothing to report.
    const QString value = interface->text(QAccessible::Value);
    if (!value.isEmpty())
        node.insert(QStringLiteral("value"), value);
    // The labels that name it (AT-SPI's labelled-by), and the text and value it offers.
    QJsonArray labels;
    for (const auto& relation : interface->relations(QAccessible::Label)) {
        if (relation.first && relation.first->isValid())
            labels.append(relation.first->text(QAccessible::Name));
    }
    if (!labels.isEmpty())
        node.insert(QStringLiteral("labelledBy"), labels);
    QJsonArray interfaces;
    if (interface->textInterface())
        interfaces.append(QStringLiteral("text"));
    if (interface->valueInterface())
        interfaces.append(QStringLiteral("value"));
    if (!interfaces.isEmpty())
        node.insert(QStringLiteral("interfaces"), interfaces);
    return node;
}
} // namespace

QJsonObject KShellAccessibility::node(QAccessibleInterface* interface)
{
    return nodeAt(interface, 0);
}

QJsonObject KShellAccessibility::tree(QWidget* tabButton, KRbTabPage* tabPage)
{
    QJsonArray dropDowns;
    QJsonArray dialogs;
    QJsonArray toasts;
    // Qt also lists hidden top-level widgets here and promises no order. Windows of other types,
    // such as main windows, match none of the three lists.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible())
            continue;
        if (widget->windowType() == Qt::Popup)
            dropDowns.append(node(QAccessible::queryAccessibleInterface(widget)));
        else if (widget->windowType() == Qt::Dialog)
            dialogs.append(node(QAccessible::queryAccessibleInterface(widget)));
        else if (widget->windowType() == Qt::Tool)
            toasts.append(node(QAccessible::queryAccessibleInterface(widget)));
    }
    // A missing widget becomes JSON null, which keeps it apart from the empty object that node()
    // gives for a widget without a valid interface.
    const auto of = [](QWidget* widget) {
        return widget ? QJsonValue(node(QAccessible::queryAccessibleInterface(widget)))
                      : QJsonValue();
    };
    return {
        {QStringLiteral("tabButton"), of(tabButton)}, {QStringLiteral("tab"), of(tabPage)},
        {QStringLiteral("dropDowns"), dropDowns},     {QStringLiteral("dialogs"), dialogs},
        {QStringLiteral("toasts"), toasts},
    };
}

QJsonValue KShellAccessibility::focus()
{
    QWidget* widget = QApplication::focusWidget();
    QAccessibleInterface* interface =
        widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    if (!interface)
        return QJsonValue();
    // A menu keeps the focus itself; the row the keys act on is what a screen reader names.
    for (int i = 0; i < interface->childCount(); ++i) {
        QAccessibleInterface* child = interface->child(i);
        if (child && child->state().focused) {
            interface = child;
            // The loop has to end here: interface now points at the child, and another round would
            // go on through the child's own children.
            break;
        }
    }
    return QJsonObject{
        {QStringLiteral("role"), roleName(interface->role())},
        {QStringLiteral("name"), interface->text(QAccessible::Name)},
    };
}

QWidget* KShellAccessibility::keyTarget()
{
    // An open popup takes the keys before a modal dialog does, and a modal dialog before the
    // active window, hence this order.
    QWidget* window = QApplication::activePopupWidget();
    if (!window)
        window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    if (!window)
        return nullptr;
    QWidget* focus = window->focusWidget();
    return focus ? focus : window;
}

bool KShellAccessibility::press(const QList<int>& keys, QString* problem)
{
    for (const int combination : keys) {
        // Looked up again for each key, since the one before may have moved the focus or opened or
        // closed a window. Keys already sent stay sent when a later one finds no target.
        QWidget* target = keyTarget();
        if (!target) {
            *problem = QStringLiteral("no window takes keys (use --tab, --open or --settings "
                                      "first)");
            return false;
        }
        // One int carries key and modifiers. Ctrl+A is 0x04000041: the mask splits it into the key
        // 0x41 and the modifier 0x04000000.
        const auto key = Qt::Key(combination & ~Qt::KeyboardModifierMask);
        const auto modifiers = Qt::KeyboardModifiers(combination & Qt::KeyboardModifierMask);
        QTest::keyClick(target, key, modifiers);
    }
    return true;
}
