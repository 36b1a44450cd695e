/*
 * Leads the keyboard through levels of key tips: the tabs, the controls of a page, the open
 * drop-downs. eventFilter() decides whether a key is for the tips, handleKeyPress() matches it
 * against levelTips(), choose() clicks the control with mouse events of its own and enters the
 * next level, and refresh() gives the labels to the layer of the window or of the drop-down. The
 * tips are read from the widgets anew each time, so no list of controls can go stale. A click may
 * run code that deletes this object, so members are touched after it only once a QPointer has been
 * checked.
 */
#include "ribbon/krbkeytips.h"

#include "command/kcommand.h"
#include "command/klistcommand.h"
#include "ribbon/kmenuwidget.h"
#include "ribbon/kmenuwidgetitem.h"
#include "ribbon/krbsubtabbar.h"
#include "ribbon/krbtabcommand.h"
#include "ribbon/krbtabpage.h"
#include "ribbon/krbtabwidget.h"
#include "ribbon/ktoolbutton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace {
// Empty for a null command or one without the property; such a control gets no label and cannot be
// typed. Tips are compared by case with the capitals of tipCharacter(), so the property has to be
// in upper case.
QString tipOf(const KCommand* command)
{
    return command ? command->property("keyTip").toString() : QString();
}

// The character a key types into a tip: a Latin letter or a digit, in upper case; null for
// any other key. Shift and Alt do not change it.
QChar tipCharacter(const QKeyEvent* event)
{
    // Qt numbers these keys in sequence: Key_C is Key_A + 2, which gives 'C'.
    const int key = event->key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QChar('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QChar('0' + (key - Qt::Key_0));
    return QChar();
}

// Shift, Ctrl and the like, pressed on their way to a combination.
bool isModifierKey(const QKeyEvent* event)
{
    // Alt is not among them, as eventFilter() acts on it itself.
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

// With Ctrl or Meta held a letter is part of a command, such as Ctrl+C, and does not type a tip.
bool isCommandKey(const QKeyEvent* event)
{
    return event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
}

// The first page not hidden within the window, or null; the level of the controls then has no
// tips.
KRbTabPage* currentPage(const QWidget* window, const KRbTabWidget* headerBar)
{
    for (KRbTabPage* page : headerBar->findChildren<KRbTabPage*>()) {
        if (page->isVisibleTo(window))
            return page;
    }
    return nullptr;
}

// Searches at any depth; null for no popup and for a drop-down that holds something other than a
// menu.
KMenuWidget* menuIn(QWidget* popup)
{
    return popup ? popup->findChild<KMenuWidget*>() : nullptr;
}
} // namespace

KRbKeyTips::KRbKeyTips(QWidget* window, KRbTabWidget* headerBar)
    : QObject(window), m_window(window), m_headerBar(headerBar)
{
    // On the application, not the window: a drop-down is a window of its own, and its keys would
    // not pass through a filter on m_window. belongsHere() then sorts out the events of other
    // windows.
    qApp->installEventFilter(this);
}

QList<KRbKeyTipLayer::Tip> KRbKeyTips::levelTips() const
{
    QList<KRbKeyTipLayer::Tip> tips;
    // A disabled control is left out as well, so its tip can neither be seen nor typed.
    const auto add = [&tips](QWidget* control, const QString& tip) {
        if (control && control->isEnabled() && !tip.isEmpty())
            tips << KRbKeyTipLayer::Tip{control, tip};
    };
    switch (m_level) {
    case Level::None:
        break;
    case Level::Tabs: {
        const KRbSubTabBar* bar = m_headerBar->tabBar();
        const KListCommand* tabs = m_headerBar->tabListCommand();
        // Button and command are paired by index. A separator takes up an index too, but
        // tabButtonAt() gives null for it.
        for (int i = 0; i < bar->count() && i < tabs->count(); ++i) {
            QAbstractButton* button = bar->tabButtonAt(i);
            if (button && button->isVisibleTo(bar))
                add(button, tipOf(tabs->subCommand(i)));
        }
        break;
    }
    case Level::Controls:
        if (const KRbTabPage* page = currentPage(m_window, m_headerBar)) {
            for (KToolButton* button : page->findChildren<KToolButton*>()) {
                // Visibility is asked relative to the page, so a button inside a hidden group is
                // skipped.
                if (button->isVisibleTo(page))
                    add(button, tipOf(button->defaultCommand()));
            }
        }
        break;
    case Level::Menu:
        if (const KMenuWidget* menu = currentMenu()) {
            for (KMenuWidgetItem* item : menu->items()) {
                if (item->isVisibleTo(menu))
                    add(item, tipOf(item->command()));
            }
        }
        break;
    }
    return tips;
}

QList<KRbKeyTipLayer::Tip> KRbKeyTips::shownTips() const
{
    QList<KRbKeyTipLayer::Tip> tips = levelTips();
    if (!m_typed.isEmpty()) {
        // With "FA", "FB" and "P" on the level, a typed "F" leaves the first two, in their order.
        tips.erase(std::remove_if(tips.begin(), tips.end(),
                                  [this](const KRbKeyTipLayer::Tip& tip) {
                                      return !tip.text.startsWith(m_typed);
                                  }),
                   tips.end());
    }
    return tips;
}

KMenuWidget* KRbKeyTips::currentMenu() const
{
    // Also null when the innermost drop-down has been deleted and refresh() has not yet dropped
    // its entry.
    return m_menus.isEmpty() ? nullptr : m_menus.last().data();
}

void KRbKeyTips::showTabTips()
{
    m_menus.clear();
    setLevel(Level::Tabs);
}

void KRbKeyTips::dismiss()
{
    // Only forgets the drop-downs; it does not close them.
    m_menus.clear();
    setLevel(Level::None);
}

// Whatever was typed belongs to the level being left, so it is dropped with each change. refresh()
// may lower the level again when its drop-down is gone.
void KRbKeyTips::setLevel(Level level)
{
    m_level = level;
    m_typed.clear();
    refresh();
}

void KRbKeyTips::refresh()
{
    // A drop-down closed from elsewhere takes its level with it.
    while (m_level == Level::Menu && !m_menus.isEmpty() && !m_menus.last())
        m_menus.removeLast();
    if (m_level == Level::Menu && m_menus.isEmpty())
        m_level = Level::Controls;
    // Read only now, as the lines above may have changed the level.
    const QList<KRbKeyTipLayer::Tip> tips = shownTips();
    const bool onMenu = m_level == Level::Menu;
    if (!onMenu && !tips.isEmpty() && !m_windowLayer)
        m_windowLayer = new KRbKeyTipLayer(m_window);
    // Only one layer shows labels at a time: while a drop-down has the tips, the window's layer is
    // emptied and so hidden.
    if (m_windowLayer)
        m_windowLayer->setTips(onMenu ? QList<KRbKeyTipLayer::Tip>() : tips);
    // currentMenu() cannot be null here, since the loop above removed the dead entries and an
    // empty stack ended the menu level.
    QWidget* popup = onMenu ? currentMenu()->window() : nullptr;
    // A layer is bound to the popup it was made in, so another drop-down needs a new one. Emptying
    // the old one hides it at once, while deleteLater() waits for the event loop.
    if (m_menuLayer && m_menuLayer->parentWidget() != popup) {
        m_menuLayer->setTips({});
        m_menuLayer->deleteLater();
        m_menuLayer = nullptr;
    }
    if (popup && !m_menuLayer)
        m_menuLayer = new KRbKeyTipLayer(popup);
    if (m_menuLayer)
        m_menuLayer->setTips(tips);
}

bool KRbKeyTips::belongsHere(const QObject* receiver) const
{
    // Qt hands a key to the native window object before the widget; that object is no widget, so
    // the key is not handled twice. The test also makes the cast below valid.
    if (!receiver || !receiver->isWidgetType())
        return false;
    const QWidget* window = static_cast<const QWidget*>(receiver)->window();
    if (window == m_window)
        return true;
    for (const QPointer<KMenuWidget>& menu : m_menus) {
        if (menu && menu->window() == window)
            return true;
    }
    return false;
}

// Returning true keeps the event from its receiver, false lets it go on. Mouse presses and the
// window's hiding are dealt with first, then keys in two parts: with no tips shown, and with tips
// shown.
bool KRbKeyTips::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The presses sent by clickAsPointer() come through here too; m_clicking keeps them from
        // ending the tips they serve.
        if (m_level != Level::None && !m_clicking)
            dismiss();
        return false;
    case QEvent::Hide:
        if (watched == m_window && m_level != Level::None)
            dismiss();
        return false;
    default:
        return false;
    }
    if (!belongsHere(watched))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (isModifierKey(key))
        return false;
    if (m_level == Level::None) {
        // Watching for what brings the tips: Alt alone, F10, Alt with a tab's letter.
        if (event->type() == QEvent::KeyRelease) {
            // The tips come on Alt's release, not its press, since only then is it known that no
            // other key joined it.
            if (key->key() != Qt::Key_Alt || !m_altAlone)
                return false;
            m_altAlone = false;
            showTabTips();
            return true;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        // Another key clears the flag: with Alt held and Left pressed, letting go of Alt shows
        // nothing.
        m_altAlone = key->key() == Qt::Key_Alt;
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier) {
            showTabTips();
            return true;
        }
        // The keypad flag is ignored, so a digit there counts too; Alt with Shift does not.
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier &&
            !tipCharacter(key).isNull()) {
            // Entered before the letter is checked, because levelTips() and handleKeyPress() work
            // on the current level.
            setLevel(Level::Tabs);
            const QChar character = tipCharacter(key);
            const QList<KRbKeyTipLayer::Tip> tabs = levelTips();
            if (std::none_of(tabs.begin(), tabs.end(), [character](const KRbKeyTipLayer::Tip& tip) {
                    return tip.text.startsWith(character);
                })) {
                // Not a tab's letter: the key is the application's, as if there were no tips.
                dismiss();
                return false;
            }
            // A tip of one character opens its tab now; the first of two leaves the tabs' tips up,
            // waiting for the second.
            handleKeyPress(key);
            return true;
        }
        return false;
    }
    const bool tipKey = key->key() == Qt::Key_Alt || key->key() == Qt::Key_F10 ||
                        key->key() == Qt::Key_Escape ||
                        (!tipCharacter(key).isNull() && !isCommandKey(key));
    // Qt asks this before it looks for a shortcut. Accepting makes the key arrive as a plain key
    // press, so a letter types its tip even if it is a shortcut; any other key ends the tips here
    // and may still be one.
    if (event->type() == QEvent::ShortcutOverride) {
        if (!tipKey) {
            dismiss();
            return false;
        }
        key->accept();
        return true;
    }
    if (event->type() == QEvent::KeyRelease) {
        // Alt pressed and released alone ends the tips. After Alt with a tab's letter the flag is
        // already false, so letting go of Alt leaves them up.
        if (key->key() == Qt::Key_Alt && m_altAlone) {
            m_altAlone = false;
            dismiss();
        }
        // The release of a tip key is withheld like its press, so the focused widget does not see
        // half a keystroke.
        return tipKey;
    }
    m_altAlone = key->key() == Qt::Key_Alt;
    if (!handleKeyPress(key))
        return false;
    key->accept();
    return true;
}

// Returns true when the key is used up, false when the tips are gone and the key should go on to
// its receiver.
bool KRbKeyTips::handleKeyPress(QKeyEvent* event)
{
    switch (event->key()) {
    // Only swallowed here; its release decides, in eventFilter().
    case Qt::Key_Alt:
        return true;
    case Qt::Key_F10:
        dismiss();
        return true;
    case Qt::Key_Escape:
        back();
        return true;
    default:
        break;
    }
    const QChar character = tipCharacter(event);
    if (character.isNull() || isCommandKey(event)) {
        dismiss();
        return false;
    }
    // With "FA" and "FB" on the level, F matches only as a prefix and is kept, then A makes "FA"
    // and chooses it. An exact match wins at once, so beside a tip "F" no "FA" could be typed; of
    // two equal tips the first is taken.
    const QString typed = m_typed + character;
    const QList<KRbKeyTipLayer::Tip> tips = levelTips();
    bool prefix = false;
    for (const KRbKeyTipLayer::Tip& tip : tips) {
        if (tip.text == typed) {
            // This object may be gone when choose() returns, so nothing but the return may follow.
            // The tip lives in the local list, which outlasts the changes of level.
            choose(tip);
            return true;
        }
        prefix = prefix || tip.text.startsWith(typed);
    }
    if (prefix) {
        m_typed = typed;
        refresh();
    } else {
        // A letter that is no tip is not typed into the document either.
        dismiss();
    }
    return true;
}

void KRbKeyTips::back()
{
    if (!m_typed.isEmpty()) {
        m_typed.clear();
        refresh();
        return;
    }
    switch (m_level) {
    case Level::Menu:
        if (KMenuWidget* menu = currentMenu())
            menu->window()->close();
        // Removed by hand, because a window that is deleted later on closing leaves the pointer
        // set for now.
        m_menus.removeLast();
        setLevel(m_menus.isEmpty() ? Level::Controls : Level::Menu);
        return;
    case Level::Controls:
        setLevel(Level::Tabs);
        return;
    default:
        dismiss();
        return;
    }
}

void KRbKeyTips::choose(const KRbKeyTipLayer::Tip& tip)
{
    // Null after a click whose consequences deleted this object; each case tests it before
    // touching a member.
    const QPointer<KRbKeyTips> self = this;
    QWidget* control = tip.control;
    m_typed.clear();
    switch (m_level) {
    case Level::Tabs: {
        // The current tab is only passed through on the way to its controls: a click there
        // would tell its entry of a choice nobody made.
        const auto* button = qobject_cast<const QAbstractButton*>(control);
        if (!button || !button->isChecked())
            clickAsPointer(control, QPoint(), false);
        if (!self)
            return;
        // Only after the click, when the page of the chosen tab is the visible one.
        setLevel(Level::Controls);
        // A page without tips would leave the keys caught with nothing to type.
        if (levelTips().isEmpty())
            dismiss();
        return;
    }
    case Level::Controls: {
        // Guarded, as the click may delete the button itself.
        const QPointer<KToolButton> button = qobject_cast<KToolButton*>(control);
        clickAsPointer(control, QPoint(), false);
        if (!self)
            return;
        KMenuWidget* menu = button ? menuIn(button->popupWidget()) : nullptr;
        // The click was the whole of the command, or opened a drop-down without a menu: the tips
        // have done their work.
        if (!menu) {
            dismiss();
            return;
        }
        m_menus << menu;
        setLevel(Level::Menu);
        return;
    }
    case Level::Menu: {
        KMenuWidget* menu = currentMenu();
        QWidget* before = QApplication::activePopupWidget();
        // The click goes to the menu, which handles the pointer for its rows; the row's geometry
        // is a point in the menu only for a row that is its direct child.
        clickAsPointer(menu, control->geometry().center(), true);
        if (!self)
            return;
        QWidget* after = QApplication::activePopupWidget();
        // A popup that was not active before is the row's sub-menu. The old pointer is only
        // compared, never followed, since the click may have deleted that popup.
        KMenuWidget* subMenu = after && after != before ? menuIn(after) : nullptr;
        if (!subMenu) {
            dismiss();
            return;
        }
        m_menus << subMenu;
        setLevel(Level::Menu);
        return;
    }
    case Level::None:
        return;
    }
}

void KRbKeyTips::clickAsPointer(QWidget* target, const QPoint& at, bool moveFirst)
{
    const QPointer<KRbKeyTips> self = this;
    const QPointer<QWidget> guard = target;
    // QPoint(0, 0) is what counts as null, so the top left corner itself cannot be clicked.
    const QPoint pos = at.isNull() ? target->rect().center() : at;
    const QPoint global = target->mapToGlobal(pos);
    m_clicking = true;
    if (moveFirst) {
        QMouseEvent move(QEvent::MouseMove, pos, global, Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
    }
    // The move may have deleted the target, and the press may too, so the guard is tested before
    // each event.
    if (guard) {
        QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
    }
    // A drop-down opens on the press, and the pointer's release then falls outside its rows.
    const auto* button = qobject_cast<const KToolButton*>(guard.data());
    if (guard && !(button && button->popupWidget())) {
        // The buttons argument is the state after the event: left down for the press, none for the
        // release.
        QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
    }
    if (self)
        m_clicking = false;
}

// Walks up from the command, putting each tip in front, until it meets the tab. A command "P" in a
// drop-down "R" of a group on tab "A" collects A, R, P and gives "Alt, A, R, P"; a tip "PB" would
// add two keys. A null command, or one with no tab above it, gives an empty text.
QString KRbKeyTips::keySequence(const KCommand* command)
{
    QStringList tips;
    for (const KCommand* up = command; up; up = up->_parent()) {
        const QString tip = tipOf(up);
        if (qobject_cast<const KRbTabCommand*>(up)) {
            if (tip.isEmpty())
                return QString();
            tips.prepend(tip);
            QStringList keys{QStringLiteral("Alt")};
            for (const QString& each : qAsConst(tips)) {
                for (const QChar c : each)
                    keys << QString(c);
            }
            return keys.join(QLatin1String(", "));
        }
        // The groups of a tab are not typed; every other command on the way is.
        const bool group = up != command && qobject_cast<const KRbTabCommand*>(up->_parent());
        // A group is a direct child of a tab met on the way up; the command asked for is itself
        // never taken for one, so its tip is required.
        if (!group) {
            if (tip.isEmpty())
                return QString();
            tips.prepend(tip);
        }
    }
    return QString();
}

const KCommand* KRbKeyTips::commandOf(const QWidget* control)
{
    if (const auto* button = qobject_cast<const KToolButton*>(control))
        return button->defaultCommand();
    if (const auto* item = qobject_cast<const KMenuWidgetItem*>(control))
        return item->command();
    // A tab button is known by its place, in a tab bar inside a ribbon; its index there is that of
    // its command in the tab list.
    const auto* bar =
        control ? qobject_cast<const KRbSubTabBar*>(control->parentWidget()) : nullptr;
    const auto* header = bar ? qobject_cast<const KRbTabWidget*>(bar->parentWidget()) : nullptr;
    if (!header)
        return nullptr;
    for (int i = 0; i < bar->count() && i < header->tabListCommand()->count(); ++i) {
        if (bar->tabWidgetAt(i) == control)
            return header->tabListCommand()->subCommand(i);
    }
    return nullptr;
}

QString KRbKeyTips::keySequence(const QWidget* control)
{
    return keySequence(commandOf(control));
}

QString KRbKeyTips::keyTip(const QWidget* control)
{
    return tipOf(commandOf(control));
}
