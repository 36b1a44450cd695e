/*
 * Describes the ribbon's own widgets to screen readers through Qt's accessibility framework.
 * install() registers kitFactory, which gets a class name and a widget and returns the adapter for
 * it, or null when it has none. The adapters read names, states and children from the live widget
 * at each call, so they need no update when it changes. Drop-downs are tied together from both
 * ends: setOpener notes the opening button on the popup, which then reports that button as its
 * parent, while the button reports the open popup as its child.
 */
#include "ribbon/kaccessible.h"

#include "command/kcommand.h"
#include "lite/kliteclickablelabel.h"
#include "lite/kxkeysequenceedit.h"
#include "ribbon/kmenuwidget.h"
#include "ribbon/kmenuwidgetitem.h"
#include "ribbon/krbkeytips.h"
#include "ribbon/krbtabbutton.h"
#include "ribbon/krbtabpage.h"
#include "ribbon/ktoolbutton.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <algorithm>

namespace {
const char* const kOpenerProperty = "kaccessibleOpener";

// The context must be the one given to QT_TRANSLATE_NOOP where the texts are written, or the
// translation is not found.
QString kitText(const char* text)
{
    return QCoreApplication::translate("KAccessible", text);
}

// The visible widgets right under widget, in creation order, which is reading order.
QList<QWidget*> shownChildWidgets(const QWidget* widget)
{
    QList<QWidget*> result;
    for (QObject* child : widget->children()) {
        auto* childWidget = qobject_cast<QWidget*>(child);
        // isVisibleTo() tells whether the child would show if widget itself did, so a hidden
        // container still lists its children. Windows are left out: they stand on their own, even
        // when parented here.
        if (childWidget && !childWidget->isWindow() && childWidget->isVisibleTo(widget))
            result << childWidget;
    }
    return result;
}

// A ribbon control's parent for a screen reader: its group or its tab page, past the scroll
// area's own widgets, which mean nothing to a listener.
QAccessibleInterface* ribbonParent(const QWidget* widget)
{
    // The window itself is still examined, but nothing above it, so a control inside a popup does
    // not end up in the ribbon group that the popup's own parent belongs to.
    for (QWidget* up = widget->parentWidget(); up;
         up = up->isWindow() ? nullptr : up->parentWidget()) {
        if (up->inherits("KRbGroupBox") || qobject_cast<KRbTabPage*>(up))
            return QAccessible::queryAccessibleInterface(up);
    }
    return nullptr;
}

// The key tip of a control for its first action: the tip typed at its own level, then the keys
// from its window ("Alt, A, R, P").
QStringList keyTipBindings(const QWidget* control, const QStringList& actions,
                           const QString& action)
{
    // Only the first action gets the keys, because typing the tip triggers one thing. Callers
    // therefore put their main action first in actionNames(). With tip "P" the result is "P"
    // followed by "Alt, A, R, P".
    const QString keys = KRbKeyTips::keySequence(control);
    if (keys.isEmpty() || actions.isEmpty() || action != actions.first())
        return {};
    return {KRbKeyTips::keyTip(control), keys};
}

// A container that lists only what is shown, in reading order.
class ContainerAccessible : public QAccessibleWidget
{
public:
    // The count, the child at an index and the index of a child all come from shownChildren(), so
    // they agree with each other. A subclass that lists other children overrides that one method.
    ContainerAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role)
    {
    }

    int childCount() const override { return shownChildren().size(); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = shownChildren();
        // The list is built anew at each call, so an index may have gone out of range when a child
        // was hidden since the count was read.
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // An interface need not stand for a widget, and the cast below is valid only for one. A
        // hidden child gives -1 as well.
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return shownChildren().indexOf(static_cast<QWidget*>(child->object()));
    }
    QAccessibleInterface* parent() const override
    {
        if (QAccessibleInterface* ribbon = ribbonParent(widget()))
            return ribbon;
        return QAccessibleWidget::parent();
    }

protected:
    virtual QList<QWidget*> shownChildren() const { return shownChildWidgets(widget()); }
};

// One adapter for plain, checkable and drop-down buttons. Its role, state and actions are worked
// out at each call, since they follow the button's current command and drop-down.
class ToolButtonAccessible : public QAccessibleWidget
{
public:
    explicit ToolButtonAccessible(KToolButton* button)
        : QAccessibleWidget(button, QAccessible::PushButton)
    {
    }

    QAccessible::Role role() const override
    {
        // Checkable is tested first, so a checkable button with a drop-down is announced as a
        // check box, although actionNames() offers to open its menu.
        if (isCheckable())
            return QAccessible::CheckBox;
        return button()->hasDropDown() ? QAccessible::ButtonMenu : QAccessible::PushButton;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            // A name set on the widget wins over the button's own text.
            const QString name = widget()->accessibleName();
            return kaccessible::plainText(name.isEmpty() ? button()->text() : name);
        }
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
            // The tooltip's title repeats the name: a listener hears it once.
            QString tip = kaccessible::plainText(widget()->toolTip());
            const QString name = text(QAccessible::Name);
            // The line break must follow the name at once. With the name "Paste", the tip
            // "Paste\nInsert the clipboard" becomes "Insert the clipboard", while a tip "Paste
            // special" stays whole.
            if (!name.isEmpty() && tip.startsWith(name + QLatin1Char('\n')))
                tip = tip.mid(name.size() + 1);
            return tip;
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (isCheckable()) {
            state.checkable = true;
            state.checked = button()->isChecked();
        }
        if (button()->hasDropDown()) {
            state.hasPopup = true;
            // Qt's AT-SPI bridge drops "has popup"; "expandable" reaches it.
            state.expandable = true;
            state.expanded = button()->popupWidget() != nullptr;
            // Kept as the exact opposite of expanded, so a drop-down button always reports one of
            // the two.
            state.collapsed = !state.expanded;
        } else {
            // Pressed is set here only for buttons without a drop-down; the others tell their
            // condition by expanded and collapsed.
            state.pressed = button()->isPressed();
        }
        return state;
    }
    QAccessibleInterface* parent() const override
    {
        if (QAccessibleInterface* ribbon = ribbonParent(widget()))
            return ribbon;
        return QAccessibleWidget::parent();
    }
    // An open drop-down is the button's child: a popup window is no child of the application
    // for a screen reader, which reaches it from the button that opened it.
    int childCount() const override { return openDropDown() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? openDropDown() : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Qt keeps one interface per object, so comparing pointers is enough. The null test comes
        // first: without it a null child would equal a closed drop-down and get index 0.
        return child && child == openDropDown() ? 0 : -1;
    }
    QStringList actionNames() const override
    {
        QStringList names;
        // A disabled button offers none of these. The button's own action goes ahead of the
        // inherited ones, because keyTipBindings() gives the key tip to the first name only.
        if (widget()->isEnabled()) {
            if (button()->hasDropDown())
                names << showMenuAction();
            else
                names << (isCheckable() ? toggleAction() : pressAction());
        }
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (!widget()->isEnabled())
            return;
        // A press on a drop-down button opens its popup, as the show-menu action does, so clients
        // that know only "press" can still reach the menu.
        if (name == showMenuAction() || (name == pressAction() && button()->hasDropDown()))
            button()->showPopup();
        else if (name == pressAction() || name == toggleAction())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        return keyTipBindings(widget(), actionNames(), name);
    }

private:
    KToolButton* button() const { return static_cast<KToolButton*>(widget()); }
    bool isCheckable() const
    {
        // A button may have no command; it then counts as not checkable.
        const KCommand* command = button()->defaultCommand();
        return command && command->isCheckable();
    }
    QAccessibleInterface* openDropDown() const
    {
        QWidget* popup = button()->popupWidget();
        // A popup that exists but is hidden is not reported, so childCount() falls to 0 as soon as
        // it is hidden.
        return popup && popup->isVisible() ? QAccessible::queryAccessibleInterface(popup) : nullptr;
    }
};

// A menu without a name of its own is read by the text of the command it belongs to.
class MenuAccessible : public ContainerAccessible
{
public:
    explicit MenuAccessible(KMenuWidget* menu) : ContainerAccessible(menu, QAccessible::PopupMenu)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const auto* menu = static_cast<KMenuWidget*>(widget());
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && menu->command())
            return kaccessible::plainText(menu->command()->text());
        return ContainerAccessible::text(t);
    }
};

// A row of a menu. It is operated through the KMenuWidget that is its parent, so a row placed
// elsewhere reports no focus and ignores actions.
class MenuItemAccessible : public QAccessibleWidget
{
public:
    explicit MenuItemAccessible(KMenuWidgetItem* item)
        : QAccessibleWidget(item, QAccessible::MenuItem)
    {
    }

    QAccessible::Role role() const override
    {
        return isCheckable() ? QAccessible::CheckBox : QAccessible::MenuItem;
    }
    QString text(QAccessible::Text t) const override
    {
        // The command's text comes before a name set on the widget, the other way round than for
        // tool buttons.
        if (t == QAccessible::Name && item()->command())
            return kaccessible::plainText(item()->command()->text());
        if (t == QAccessible::Description)
            return kaccessible::plainText(widget()->toolTip());
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // The menu holds the keyboard focus; its current row is what the keys act on.
        const KMenuWidget* menu = this->menu();
        state.focusable = true;
        // All three conditions are needed: without the focus test, a menu that the keys do not
        // reach would still claim a focused row. The highlight is reported apart from this, as
        // selected.
        state.focused = menu && menu->hasFocus() && menu->currentItem() == item();
        state.selected = item()->isHighlighted();
        state.selectable = true;
        if (isCheckable()) {
            state.checkable = true;
            // The command is not null here, since isCheckable() has tested it.
            state.checked = item()->command()->isChecked();
        }
        state.hasPopup = item()->hasSubMenu();
        return state;
    }
    QStringList actionNames() const override
    {
        if (!widget()->isEnabled())
            return {};
        // A submenu comes before the check mark: a checkable row with a submenu offers only to
        // open it.
        if (item()->hasSubMenu())
            return {showMenuAction()};
        return {isCheckable() ? toggleAction() : pressAction()};
    }
    void doAction(const QString& name) override
    {
        KMenuWidget* menu = this->menu();
        // The list is empty for a disabled row, so this test also keeps such a row from being
        // activated. Whichever action is offered, the menu carries it out by the same activate()
        // call.
        if (menu && actionNames().contains(name))
            menu->activate(item());
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        return keyTipBindings(widget(), actionNames(), name);
    }

private:
    KMenuWidgetItem* item() const { return static_cast<KMenuWidgetItem*>(widget()); }
    KMenuWidget* menu() const { return qobject_cast<KMenuWidget*>(widget()->parentWidget()); }
    bool isCheckable() const { return item()->command() && item()->command()->isCheckable(); }
};

// Lists what the page itself names in accessibleItems() instead of its direct children. This is
// the counterpart of ribbonParent(), which skips the widgets between a control and its page on the
// way up.
class TabPageAccessible : public ContainerAccessible
{
public:
    explicit TabPageAccessible(KRbTabPage* page)
        : ContainerAccessible(page, QAccessible::PropertyPage)
    {
    }

protected:
    QList<QWidget*> shownChildren() const override
    {
        return static_cast<KRbTabPage*>(widget())->accessibleItems();
    }
};

// The caption is dropped from the children by class name; controls that are left keep their order.
class GroupAccessible : public ContainerAccessible
{
public:
    explicit GroupAccessible(QWidget* group) : ContainerAccessible(group, QAccessible::Grouping) {}

protected:
    // The caption under the group is the group's name, not a control of its own.
    QList<QWidget*> shownChildren() const override
    {
        QList<QWidget*> children = shownChildWidgets(widget());
        children.erase(
            std::remove_if(children.begin(), children.end(),
                           [](QWidget* child) { return child->inherits("KRbLogicGroupButton"); }),
            children.end());
        return children;
    }
};

// A ribbon tab, whose checked state is told as selected, the word for tabs, and whose press action
// clicks the button.
class TabButtonAccessible : public QAccessibleWidget
{
public:
    explicit TabButtonAccessible(KRbTabButton* button)
        : QAccessibleWidget(button, QAccessible::PageTab)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return kaccessible::plainText(name.isEmpty() ? button()->text() : name);
        }
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return kaccessible::plainText(widget()->toolTip());
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = button()->isChecked();
        return state;
    }
    QStringList actionNames() const override
    {
        // The press action stays first, so that keyTipBindings() ties the tab's key tip to it.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        return keyTipBindings(widget(), actionNames(), name);
    }

private:
    KRbTabButton* button() const { return static_cast<KRbTabButton*>(widget()); }
};

// Serves widgets that need only a role and a name. A name Qt already finds wins over the fallback,
// and a missing description is filled from the tooltip; an empty fallback leaves an unnamed widget
// unnamed.
class NamedAccessible : public QAccessibleWidget
{
public:
    NamedAccessible(QWidget* widget, QAccessible::Role role, const QString& fallbackName)
        : QAccessibleWidget(widget, role), m_fallbackName(fallbackName)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            text = m_fallbackName;
        if (t == QAccessible::Description && text.isEmpty())
            text = kaccessible::plainText(widget()->toolTip());
        return text;
    }

private:
    QString m_fallbackName;
};

// A drop-down window, under the button that opened it.
class DropDownAccessible : public NamedAccessible
{
public:
    explicit DropDownAccessible(QWidget* widget)
        : NamedAccessible(widget, QAccessible::Window,
                          kitText(QT_TRANSLATE_NOOP("KAccessible", "Drop-down")))
    {
    }

    QAccessibleInterface* parent() const override
    {
        auto* opener =
            qobject_cast<KToolButton*>(widget()->property(kOpenerProperty).value<QObject*>());
        // The button must still hold this very popup, or the tree would contradict itself: the
        // popup would name a parent that does not list it as a child. Otherwise the ordinary
        // parent is given.
        if (opener && opener->popupWidget() == widget())
            return QAccessible::queryAccessibleInterface(opener);
        return NamedAccessible::parent();
    }
};

// A clickable label or a navigation item that opens a page.
class LinkAccessible : public QAccessibleWidget
{
public:
    // Serves both labels and buttons, which share no text() or click() in a common base, so the
    // methods below try one cast after the other.
    explicit LinkAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        // A name set on the widget is left to the base class; only without one is the visible text
        // used.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (auto* label = qobject_cast<QLabel*>(widget()))
                return kaccessible::plainText(label->text());
            if (auto* button = qobject_cast<QAbstractButton*>(widget()))
                return kaccessible::plainText(button->text());
        }
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return kaccessible::plainText(widget()->toolTip());
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (name != pressAction()) {
            // Actions other than press belong to the base class. A press on a widget that is
            // neither a clickable label nor a button does nothing.
            QAccessibleWidget::doAction(name);
        } else if (auto* label = qobject_cast<KLiteClickableLabel*>(widget())) {
            label->click();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget())) {
            button->click();
        }
    }
};

// The shortcut field: its combination is its text and its value, read but typed only as keys.
class KeySequenceAccessible : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleValueInterface
{
public:
    explicit KeySequenceAccessible(KxKeySequenceEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {
    }

    // Callers take the result as an untyped pointer to the interface they asked for. The casts
    // matter: with several base classes each lies at its own address, and a plain "this" would
    // point to the wrong one.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        // The value is the combination itself, the same text that currentValue() and the text
        // interface give.
        if (t == QAccessible::Value)
            return shown();
        const QString text = QAccessibleWidget::text(t);
        // Named by its label when it has one.
        if (t == QAccessible::Name && text.isEmpty())
            return kitText(QT_TRANSLATE_NOOP("KAccessible", "Shortcut key"));
        return text;
    }

    // QAccessibleTextInterface: the combination, with no selection and the caret after it.
    void selection(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    // The calls that would change the selection, the caret or the value are left empty, because a
    // combination is entered by pressing its keys.
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return shown().size(); }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = shown();
        // The end offset is exclusive and may lie past the text, where mid() stops by itself. For
        // "Ctrl+S", 0 to 4 gives "Ctrl", 5 to 99 gives "S", and a start of 7 gives nothing.
        if (startOffset < 0 || endOffset < startOffset || startOffset > all.size())
            return QString();
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return shown().size(); }
    // No geometry is offered for single characters: the rectangle is empty, and a point never maps
    // to an offset.
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // The whole text is reported as one run without attributes, whatever offset was asked for.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    // QAccessibleValueInterface: the combination as text; nothing to step through.
    QVariant currentValue() const override { return shown(); }
    void setCurrentValue(const QVariant&) override {}
    // Invalid variants tell the client that the value has no range and no step.
    QVariant maximumValue() const override { return QVariant(); }
    QVariant minimumValue() const override { return QVariant(); }
    QVariant minimumStepSize() const override { return QVariant(); }

private:
    // The single source for the text, its length, the caret and the value, so that they match at
    // any moment.
    QString shown() const { return static_cast<KxKeySequenceEdit*>(widget())->shownText(); }
};

// Qt calls this with the object's class name and then with those of its base classes until an
// interface is found, so a subclass without an entry here gets that of its base. For the same
// reason the casts are valid: the name is that of the object's class or of a base. The interface
// returned belongs to Qt.
QAccessibleInterface* kitFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("KToolButton"))
        return new ToolButtonAccessible(static_cast<KToolButton*>(widget));
    if (className == QLatin1String("KMenuWidget"))
        return new MenuAccessible(static_cast<KMenuWidget*>(widget));
    if (className == QLatin1String("KMenuWidgetItem"))
        return new MenuItemAccessible(static_cast<KMenuWidgetItem*>(widget));
    if (className == QLatin1String("KRbTabPage"))
        return new TabPageAccessible(static_cast<KRbTabPage*>(widget));
    if (className == QLatin1String("KRbGroupBox"))
        return new GroupAccessible(widget);
    if (className == QLatin1String("KRbTabButton"))
        return new TabButtonAccessible(static_cast<KRbTabButton*>(widget));
    if (className == QLatin1String("KRbSubTabBar"))
        return new NamedAccessible(widget, QAccessible::PageTabList,
                                   kitText(QT_TRANSLATE_NOOP("KAccessible", "Ribbon tabs")));
    if (className == QLatin1String("KRbTabWidget"))
        return new NamedAccessible(widget, QAccessible::ToolBar,
                                   kitText(QT_TRANSLATE_NOOP("KAccessible", "Ribbon")));
    if (className == QLatin1String("KSeparatorWidget"))
        return new NamedAccessible(widget, QAccessible::Separator,
                                   kitText(QT_TRANSLATE_NOOP("KAccessible", "Separator")));
    if (className == QLatin1String("KLiteClickableLabel"))
        return new LinkAccessible(widget);
    if (className == QLatin1String("KLiteSimpleNavigationItem"))
        return new LinkAccessible(widget);
    if (className == QLatin1String("KSeparatorLine"))
        return new NamedAccessible(widget, QAccessible::Separator,
                                   kitText(QT_TRANSLATE_NOOP("KAccessible", "Separator")));
    if (className == QLatin1String("KxKeySequenceEdit"))
        return new KeySequenceAccessible(static_cast<KxKeySequenceEdit*>(widget));
    // The empty fallback is meant for widgets that have no general name to offer: such a widget is
    // named by Qt's own rules or not at all.
    if (className == QLatin1String("KLiteToastWidget"))
        return new NamedAccessible(widget, QAccessible::AlertMessage, QString());
    if (className == QLatin1String("KLiteWidget"))
        return new NamedAccessible(widget, QAccessible::Grouping, QString());
    if (className == QLatin1String("KRbKeyTipLayer"))
        return new NamedAccessible(widget, QAccessible::ToolTip, QString());
    // Needs the opener noted by setOpener() to find its place under the button.
    if (className == QLatin1String("KPopupContainer"))
        return new DropDownAccessible(widget);
    if (className == QLatin1String("KCefViewWidget"))
        return new NamedAccessible(widget, QAccessible::WebDocument,
                                   kitText(QT_TRANSLATE_NOOP("KAccessible", "Web page")));
    if (className == QLatin1String("DocumentArea"))
        return new NamedAccessible(widget, QAccessible::Document,
                                   kitText(QT_TRANSLATE_NOOP("KAccessible", "Document")));
    if (className == QLatin1String("KLiteIconWidget"))
        return new NamedAccessible(widget, QAccessible::Graphic, QString());
    // A plain container that was given a name holds controls that belong together.
    if (className == QLatin1String("QWidget") && !widget->isWindow() &&
        !widget->accessibleName().isEmpty())
        return new NamedAccessible(widget, QAccessible::Grouping, QString());
    // Null is no error: Qt goes on to its other factories and to the base class.
    return nullptr;
}
} // namespace

namespace kaccessible {
void install()
{
    static bool installed = false;
    // Later calls return at once, so several callers may ask for the installation without
    // arranging who is first.
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(kitFactory);
}

void setOpener(QWidget* popup, QWidget* opener)
{
    // Stored as a QObject pointer, the type DropDownAccessible::parent() reads back. A null opener
    // clears the tie, and the popup then reports its ordinary parent.
    if (popup)
        popup->setProperty(kOpenerProperty, QVariant::fromValue(static_cast<QObject*>(opener)));
}
} // namespace kaccessible
