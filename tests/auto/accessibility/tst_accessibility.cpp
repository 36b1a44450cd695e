// What screen readers and keyboard users get of the UI kit: accessible names, roles, states and
// actions, and the keys that reach and operate the ribbon, its drop-downs and the kit's controls.
#include "command/kautohidelistcommand.h"
#include "command/ktriggercommand.h"
#include "countingcommand.h"
#include "ktestmain.h"
#include "lite/kliteclickablelabel.h"
#include "lite/klitesimplenavigationitem.h"
#include "lite/kliteswitch.h"
#include "lite/klitetoastwidget.h"
#include "lite/kxkeysequenceedit.h"
#include "profilebuilder.h"
#include "ribbon/kaccessible.h"
#include "ribbon/kmenuwidget.h"
#include "ribbon/kmenuwidgetitem.h"
#include "ribbon/krbsubtabbar.h"
#include "ribbon/krbtabcommand.h"
#include "ribbon/krbtabpage.h"
#include "ribbon/krbtabwidget.h"
#include "ribbon/ktoolbutton.h"
#include "ribbonwindow.h"
#include "taskpane/kxtaskpanecontainer.h"
#include "window/kxmainwindow.h"

#include "setting/ktalvosetting.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace {
// Appends a row that counts its triggers, so the order of the calls is the order of the rows,
// which the menu and ribbon tests rely on. Login is switched off because a command that asks for
// it could stay untriggered in a test where nobody is logged in, and its count would then say
// nothing about the keys.
CountingCommand* addCommand(KListCommand* list, const QString& text, int spaceHint = 3)
{
    auto* command = new CountingCommand(list->host(), list);
    command->setNeedLogin(false);
    command->setText(text);
    command->setProperty("spaceHint", spaceHint);
    list->addSubCommand(command);
    return command;
}

// Turns the state bits into words, in a fixed order, so that a test can compare whole lists and a
// failure prints readable names. Expected lists must follow that order: a disabled switch that is
// on gives "disabled", "checkable", "checked". Bits without a line here, such as focusable,
// expandable or selected, do not show up and are checked separately by the tests that need them.
QStringList stateNames(const QAccessible::State& state)
{
    QStringList names;
    if (state.disabled)
        names << QStringLiteral("disabled");
    if (state.focused)
        names << QStringLiteral("focused");
    if (state.checkable)
        names << QStringLiteral("checkable");
    if (state.checked)
        names << QStringLiteral("checked");
    if (state.hasPopup)
        names << QStringLiteral("hasPopup");
    if (state.expanded)
        names << QStringLiteral("expanded");
    if (state.collapsed)
        names << QStringLiteral("collapsed");
    return names;
}

// Qt makes the interface at the first query and keeps it in its own cache until the object is
// destroyed. Tests may therefore hold the pointer while the widget lives and read fresh states
// through it, and must not delete it.
QAccessibleInterface* accessibleOf(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The widget under root that a screen reader knows by name.
QWidget* withName(QWidget* root, const QString& name)
{
    // The search goes through the whole tree below root, root itself excluded, and the first exact
    // match wins. Without a match the result is null, which the caller has to check before using
    // it.
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        QAccessibleInterface* interface = accessibleOf(widget);
        if (interface && interface->text(QAccessible::Name) == name)
            return widget;
    }
    return nullptr;
}

// The pixels of a widget's picture in the focus colour (#1f5fd6): the focus ring and nothing
// else.
int accentPixels(QWidget* widget)
{
    // The widget is rendered into an image, so other windows lying over it do not change the
    // count.
    const QImage image = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Each channel may be up to 23 away from the focus colour, so red 8 to 54, green 72 to
            // 118 and blue 191 to 237 count. That takes in pixels slightly blended at the edge of
            // the ring, while white, black and grey fall outside.
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - 0x1f) < 24 && qAbs(c.green() - 0x5f) < 24 &&
                qAbs(c.blue() - 0xd6) < 24)
                ++count;
        }
    }
    return count;
}

// A drop-down button over a list: Polish, a disabled row, a separator, a hidden row, Expand,
// and an on/off row that is on.
struct DropDownFixture
{
    // Fills the list first, then puts it behind a button and shows the window, so a test starts
    // with a closed drop-down, an active window and the focus on the button. Tests that need
    // another starting point change it themselves, and may still append rows to the list before
    // they open it.
    DropDownFixture()
    {
        // The text of the list is also the accessible name of the opened menu, as menuTree checks.
        list.setText(QStringLiteral("Rewrite"));
        list.setNeedLogin(false);
        polish = addCommand(&list, QStringLiteral("Polish"));
        disabled = addCommand(&list, QStringLiteral("Disabled"));
        disabled->setEnabled(false);
        list.addSeparator();
        hidden = addCommand(&list, QStringLiteral("Hidden"));
        hidden->setVisible(false);
        expand = addCommand(&list, QStringLiteral("Expand"));
        deepThink = addCommand(&list, QStringLiteral("Deep Think"));
        deepThink->setCheckable(true);
        deepThink->setCheckedHint(true);
        // Before the drop-down's button in the focus chain, where a window that is activated
        // with no focus of its own puts the keys.
        other = new KToolButton(&host);
        other->move(0, 40);
        button = new KToolButton(&host);
        button->setDefaultCommand(&list);
        button->setDropDown(true);
        host.resize(200, 100);
        host.show();
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        // Set after the window has become active, because QApplication::focusWidget() reports the
        // focus of the active window and the tests compare against it from their first lines.
        button->setFocus();
    }
    // A popup may still be open when a test ends or fails early. It is deleted here, while the
    // button and the list behind it still exist; with no popup open the pointer is null and the
    // delete does nothing.
    ~DropDownFixture() { delete button->popupWidget(); }

    // Null while the drop-down is closed. The menu goes away with its popup, so a test asks again
    // after opening instead of keeping the pointer over a close.
    KMenuWidget* menu() const
    {
        QWidget* popup = button->popupWidget();
        return popup ? popup->findChild<KMenuWidget*>() : nullptr;
    }

    // Triggers nothing itself: a list opens its drop-down.
    KAutoHideListCommand list{nullptr, nullptr};
    CountingCommand* polish;
    CountingCommand* disabled;
    CountingCommand* hidden;
    CountingCommand* expand;
    CountingCommand* deepThink;
    // Declared after list, so it is destroyed before it: the buttons, which are its children, are
    // gone before the command that one of them points at.
    QWidget host;
    KToolButton* button;
    KToolButton* other;
};

// The real AI settings dialog of an application, shown and active, over the profile given, its
// settings kept in a folder of its own.
struct SettingsDialogFixture
{
    // The order matters: the settings folder and the profile have to be in place before the dialog
    // is constructed, and setAppName, which builds the contents, has to come before the window is
    // shown and activated. After that the tests can send Tab from the dialog's own initial focus.
    explicit SettingsDialogFixture(const QString& app,
                                   const ProfileBuilder& profile = ProfileBuilder())
    {
        // Redirects the user's settings into the temporary folder, so a toggled switch or a typed
        // shortcut does not end up in the real settings of whoever runs the test. The path is set
        // for the whole process, and the next fixture replaces it with its own folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
        profile.apply();
        dialog = std::make_unique<KTalvoSetting>(nullptr);
        dialog->setAppName(app);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    }

    // Declared before dialog, so the folder is removed after the dialog has been destroyed and
    // nothing the dialog does on its way out finds the folder missing.
    QTemporaryDir store;
    // Made once the profile is in place: the dialog reads it as it is built.
    std::unique_ptr<KTalvoSetting> dialog;
};
} // namespace

// Qt Test runs the private slots in the order they are declared, and runs a slot once per row of
// the function with the same name plus _data; a renamed test has to take its table along. Windows,
// commands and fixtures are locals of the tests, so they are gone before the next row starts and
// no focus or popup is carried over.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void plainText_data();
    void plainText();
    void toolButtonRolesAndStates_data();
    void toolButtonRolesAndStates();
    void toolButtonKeys_data();
    void toolButtonKeys();
    void pressActionIsAClick();
    void dropDownByKeyboard_data();
    void dropDownByKeyboard();
    void escapeClosesTheDropDown_data();
    void escapeClosesTheDropDown();
    void subMenuByKeyboard();
    void arrowsFollowWhatIsSeen_data();
    void arrowsFollowWhatIsSeen();
    void menuTree();
    void ribbonPageTree();
    void arrowsMoveThroughTheTab();
    void f6GoesRoundTheWindow();
    void taskPaneByKeyboard_data();
    void taskPaneByKeyboard();
    void tabBarByKeyboard();
    void settingsControlsByKeyboard_data();
    void settingsControlsByKeyboard();
    void shortcutFieldIsRead_data();
    void shortcutFieldIsRead();
    void toastIsAnnounced_data();
    void toastIsAnnounced();
    void dropDownTellsItsState();
    void focusIsDrawn();
};

void TestAccessibility::plainText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    // A line break becomes a newline, while the bold tags leave nothing behind.
    QTest::newRow("tooltip") << "<b>AI Writing</b><br/>Describe what you need"
                             << "AI Writing\nDescribe what you need";
    // Tags have to go before the entities are decoded. Decoding first would turn &lt;b&gt; into a
    // real-looking tag, and the text "a <b> c" would lose its middle.
    QTest::newRow("escaped") << "<b>Q&amp;A</b><br/>a &lt;b&gt; c"
                             << "Q&A\na <b> c";
    QTest::newRow("non-breaking space") << "<b>AI&nbsp;Writing</b>"
                                        << "AI Writing";
    QTest::newRow("plain stays") << "Continue writing"
                                 << "Continue writing";
    // A lone "<" does not make a text markup: it must come back unchanged, not be cut off at the
    // sign.
    QTest::newRow("a comparison is no markup") << "a < b"
                                               << "a < b";
    QTest::newRow("empty") << ""
                           << "";
}

void TestAccessibility::plainText()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QCOMPARE(kaccessible::plainText(text), plain);
}

// A row describes the command and the button, then what a screen reader should see. The role
// follows the kind: a drop-down is a ButtonMenu, a checkable button a CheckBox, a plain one a
// PushButton. The states are listed in the order in which stateNames gives them, or the comparison
// fails.
void TestAccessibility::toolButtonRolesAndStates_data()
{
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("dropDown");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("role");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<QStringList>("actions"); // what a screen reader may do, focus aside
    const QString press = QAccessibleActionInterface::pressAction();
    const QString showMenu = QAccessibleActionInterface::showMenuAction();
    const QString toggle = QAccessibleActionInterface::toggleAction();
    QTest::newRow("button") << false << false << false << true << int(QAccessible::PushButton)
                            << QStringList() << QStringList{press};
    QTest::newRow("disabled") << false << false << false << false << int(QAccessible::PushButton)
                              << QStringList{"disabled"} << QStringList();
    QTest::newRow("drop-down") << false << false << true << true << int(QAccessible::ButtonMenu)
                               << QStringList{"hasPopup", "collapsed"} << QStringList{showMenu};
    // Disabling takes away the action but not the description: the button still says that it has a
    // popup and that it is closed, and offers nothing to do.
    QTest::newRow("disabled drop-down")
        << false << false << true << false << int(QAccessible::ButtonMenu)
        << QStringList{"disabled", "hasPopup", "collapsed"} << QStringList();
    QTest::newRow("switch off") << true << false << false << true << int(QAccessible::CheckBox)
                                << QStringList{"checkable"} << QStringList{toggle};
    QTest::newRow("switch on") << true << true << false << true << int(QAccessible::CheckBox)
                               << QStringList{"checkable", "checked"} << QStringList{toggle};
    // The checked state stays readable on a disabled switch, although toggling it is no longer
    // offered.
    QTest::newRow("disabled switch on")
        << true << true << false << false << int(QAccessible::CheckBox)
        << QStringList{"disabled", "checkable", "checked"} << QStringList();
}

void TestAccessibility::toolButtonRolesAndStates()
{
    QFETCH(bool, checkable);
    QFETCH(bool, checked);
    QFETCH(bool, dropDown);
    QFETCH(bool, enabled);
    QFETCH(int, role);
    QFETCH(QStringList, states);
    QFETCH(QStringList, actions);
    QWidget host;
    KTriggerCommand command(nullptr, nullptr);
    command.setText(QStringLiteral("AI Writing"));
    command.setCheckable(checkable);
    command.setCheckedHint(checked);
    command.setEnabled(enabled);
    auto* button = new KToolButton(&host);
    button->setDefaultCommand(&command);
    button->setDropDown(dropDown);
    // The tooltip starts with the command's own text and carries markup and an entity, so one
    // string tests the removal of the title, of the tags and of the escaping.
    button->setToolTip(QStringLiteral("<b>AI Writing</b><br/>Describe &amp; draft"));
    host.show();

    QAccessibleInterface* interface = accessibleOf(button);
    QVERIFY(interface);
    QCOMPARE(int(interface->role()), role);
    QCOMPARE(interface->text(QAccessible::Name), QStringLiteral("AI Writing"));
    // The tooltip without its markup, and without the title that repeats the name.
    QCOMPARE(interface->text(QAccessible::Description), QStringLiteral("Describe & draft"));
    QCOMPARE(stateNames(interface->state()), states);
    QVERIFY(interface->state().focusable);
    // The focus action is taken out before the comparison, which leaves press, showMenu or toggle,
    // or nothing for a disabled button.
    QStringList offered = interface->actionInterface()->actionNames();
    offered.removeAll(QAccessibleActionInterface::setFocusAction());
    QCOMPARE(offered, actions);

    // The state follows the command.
    command.setCheckedHint(!checked);
    // The hint is now the opposite of the row's value. For "switch off" it becomes true and the
    // state must say checked; for "button" it becomes true as well, but the command is not
    // checkable, so the state stays unchecked.
    QCOMPARE(bool(interface->state().checked), checkable && !checked);
}

// Return, keypad Enter and Space trigger once. The other rows must give zero: a disabled command,
// a button that needs a login nobody has made, a modifier held down, and keys that mean nothing to
// a plain button.
void TestAccessibility::toolButtonKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("needLogin");
    QTest::addColumn<int>("triggers");
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << true << false << 1;
    // The keypad's Enter arrives with KeypadModifier set, so a test for "no modifiers at all" in
    // the button would wrongly drop it. The Ctrl+Return row is the counterpart: a real modifier
    // has to block the trigger.
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true << false << 1;
    QTest::newRow("Space") << int(Qt::Key_Space) << 0 << true << false << 1;
    QTest::newRow("disabled") << int(Qt::Key_Space) << 0 << false << false << 0;
    QTest::newRow("needs login, logged out") << int(Qt::Key_Return) << 0 << true << true << 0;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << true << false
                                 << 0;
    // Down opens a drop-down, as dropDownByKeyboard shows; on a button without one it must not act
    // as a press.
    QTest::newRow("Down on a plain button") << int(Qt::Key_Down) << 0 << true << false << 0;
    QTest::newRow("a letter") << int(Qt::Key_A) << 0 << true << false << 0;
}

void TestAccessibility::toolButtonKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, enabled);
    QFETCH(bool, needLogin);
    QFETCH(int, triggers);
    QWidget host;
    CountingCommand command(nullptr, nullptr);
    command.setNeedLogin(false);
    command.setText(QStringLiteral("Go"));
    auto* button = new KToolButton(&host);
    button->setDefaultCommand(&command);
    // The command itself asks for no login, so in the "needs login" row the refusal comes from the
    // button's own setting.
    button->setNeedLogin(needLogin);
    host.show();
    QApplication::setActiveWindow(&host);
    button->setFocus();
    QVERIFY(button->hasFocus());
    // Disabled last, after the focus has been checked: Qt gives no focus to a disabled widget, so
    // doing it earlier would make the hasFocus check fail before a key is sent.
    command.setEnabled(enabled);
    QSignalSpy clicked(button, &KToolButton::clicked);
    QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The command and the clicked signal have to agree: a refused key must neither run the command
    // nor tell listeners of a click, and an accepted one must do both exactly once.
    QCOMPARE(command.count, triggers);
    QCOMPARE(clicked.count(), triggers);
}

void TestAccessibility::pressActionIsAClick()
{
    QWidget host;
    CountingCommand command(nullptr, nullptr);
    command.setNeedLogin(false);
    command.setText(QStringLiteral("Go"));
    auto* button = new KToolButton(&host);
    button->setDefaultCommand(&command);
    host.show();
    // Kept over the whole test on purpose: the same interface must offer the press while the
    // command is enabled and drop it afterwards, so the list of actions has to be worked out at
    // each query.
    QAccessibleActionInterface* actions = accessibleOf(button)->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(command.count, 1);
    // Disabled, a screen reader's press does nothing, as a click would.
    command.setEnabled(false);
    QVERIFY(!actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Calls the action although it is no longer listed, as a client holding an old list could. The
    // count must stay at 1.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(command.count, 1);
}

void TestAccessibility::dropDownByKeyboard_data()
{
    QTest::addColumn<int>("openKey"); // 0: a screen reader's "showMenu", with nothing focused
    QTest::newRow("Down") << int(Qt::Key_Down);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
    // The window remembers no focus to give back: the keys come back to the button all the same.
    QTest::newRow("screen reader, nothing focused") << 0;
}

void TestAccessibility::dropDownByKeyboard()
{
    QFETCH(int, openKey);
    DropDownFixture f;
    // The screen reader's way in goes through the accessible action with the focus cleared first,
    // so the button cannot rely on having had the keys when the menu opens.
    if (openKey) {
        QTest::keyClick(f.button, Qt::Key(openKey));
    } else {
        f.button->clearFocus();
        QVERIFY(!QApplication::focusWidget());
        accessibleOf(f.button)->actionInterface()->doAction(
            QAccessibleActionInterface::showMenuAction());
    }
    KMenuWidget* menu = f.menu();
    QVERIFY(menu);
    QVERIFY(accessibleOf(f.button)->state().expanded);
    QCOMPARE(QApplication::focusWidget(), menu);
    // The keyboard rows expect the first row to be current as soon as the menu is open. After
    // showMenu the test does not count on that and presses Home to get to the same starting point.
    if (!openKey)
        QTest::keyClick(menu, Qt::Key_Home);
    QCOMPARE(menu->currentItem()->command(), f.polish);

    // Right opens only a sub-menu, and Left closes only one: on a plain row of the drop-down
    // under its button both leave it as it is.
    QTest::keyClick(menu, Qt::Key_Right);
    QTest::keyClick(menu, Qt::Key_Left);
    QVERIFY(f.button->popupWidget());
    QCOMPARE(menu->currentItem()->command(), f.polish);
    QCOMPARE(f.polish->count, 0);

    // Down passes the disabled row, the separator and the hidden row; Up wraps round.
    QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->currentItem()->command(), f.expand);
    QTest::keyClick(menu, Qt::Key_Up);
    QCOMPARE(menu->currentItem()->command(), f.polish);
    QTest::keyClick(menu, Qt::Key_Up);
    QCOMPARE(menu->currentItem()->command(), f.deepThink);
    // From Deep Think, the last row, the first Down wraps to Polish and the second passes
    // Disabled, the separator and Hidden to reach Expand.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->currentItem()->command(), f.expand);
    QCOMPARE(accessibleOf(menu->currentItem())->state().focused, true);

    QTest::keyClick(menu, Qt::Key_Return);
    QCOMPARE(f.expand->count, 1);
    // The counts are added up, so a single trigger of one of the other rows, the disabled and the
    // hidden one included, makes the sum differ from zero.
    QCOMPARE(f.polish->count + f.disabled->count + f.hidden->count + f.deepThink->count, 0);
    // The popup does not have to be gone when the key returns; QTRY keeps the event loop running
    // until it is, and does the same for the focus that comes back after it.
    QTRY_VERIFY(!f.button->popupWidget());
    QTRY_COMPARE(QApplication::focusWidget(), f.button);
}

// Escape closes the drop-down; the keys go back to where they were, or to its button when no
// control had them, never away from another control that has them.
void TestAccessibility::escapeClosesTheDropDown_data()
{
    QTest::addColumn<QString>("opened");      // "keyboard", or "pointer" with the focus as given
    QTest::addColumn<QString>("focusBefore"); // "button", "other", "" nothing
    QTest::newRow("by keyboard") << "keyboard"
                                 << "button";
    QTest::newRow("by pointer, nothing focused") << "pointer"
                                                 << "";
    QTest::newRow("by pointer, another control focused") << "pointer"
                                                         << "other";
}

void TestAccessibility::escapeClosesTheDropDown()
{
    QFETCH(QString, opened);
    QFETCH(QString, focusBefore);
    DropDownFixture f;
    // Null stands for the row in which nothing has the focus; it is used again below to work out
    // where the focus should end.
    QWidget* before = focusBefore == "button"  ? f.button
                      : focusBefore == "other" ? f.other
                                               : nullptr;
    // The fixture leaves the focus on the button, so the row without a focused control has to
    // clear it, and the check after this makes sure that the starting point is what the row says.
    if (before)
        before->setFocus();
    else
        f.button->clearFocus();
    QCOMPARE(QApplication::focusWidget(), before);
    if (opened == "keyboard")
        QTest::keyClick(f.button, Qt::Key_Down);
    else
        QTest::mousePress(f.button, Qt::LeftButton); // a drop-down opens on press
    KMenuWidget* menu = f.menu();
    QVERIFY(menu);
    QCOMPARE(QApplication::focusWidget(), menu);
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!f.button->popupWidget());
    // The expected target for the rows: button gives button, other gives other, and nothing
    // focused gives the button, because the keys need some place in the window.
    QTRY_COMPARE(QApplication::focusWidget(), before ? before : f.button);
    QVERIFY(accessibleOf(f.button)->state().collapsed);
    QCOMPARE(f.polish->count + f.expand->count, 0);
}

void TestAccessibility::subMenuByKeyboard()
{
    DropDownFixture f;
    // Appended after the fixture's own rows and before the drop-down is opened, so it is the last
    // row and a single Up from the first one wraps round to it.
    auto* more = new KAutoHideListCommand(nullptr, &f.list);
    more->setText(QStringLiteral("More"));
    more->setNeedLogin(false);
    CountingCommand* inner = addCommand(more, QStringLiteral("Inner"));
    f.list.addSubCommand(more);
    QTest::keyClick(f.button, Qt::Key_Down);
    KMenuWidget* menu = f.menu();
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_Up);
    QCOMPARE(menu->currentItem()->command(), more);
    QCOMPARE(accessibleOf(menu->currentItem())->state().hasPopup, true);

    // Right opens the sub-menu on its first row; Left closes it and the menu goes on.
    QTest::keyClick(menu, Qt::Key_Right);
    QWidget* sub = QApplication::activePopupWidget();
    // The active popup has to be a new window. Were it still the menu's own, the sub-menu would
    // not have opened, and the search below would find the wrong menu.
    QVERIFY(sub && sub != menu->window());
    auto* subMenu = sub->findChild<KMenuWidget*>();
    QCOMPARE(subMenu->currentItem()->command(), inner);
    // One focus for a screen reader: the sub-menu's row, not the row that opened it.
    QVERIFY(accessibleOf(subMenu->currentItem())->state().focused);
    QVERIFY(!accessibleOf(menu->currentItem())->state().focused);
    // Becomes null when the popup is destroyed. The plain pointer would dangle at that moment, so
    // the wait for the close has to go through this one.
    const QPointer<QWidget> guard = sub;
    QTest::keyClick(subMenu, Qt::Key_Left);
    QTRY_VERIFY(!guard);
    QCOMPARE(QApplication::activePopupWidget(), menu->window());
    QCOMPARE(inner->count, 0);

    // Return on the row opens it too, and Return there chooses the inner function.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    subMenu = QApplication::activePopupWidget()->findChild<KMenuWidget*>();
    QVERIFY(subMenu && subMenu != menu);
    QTest::keyClick(subMenu, Qt::Key_Return);
    QCOMPARE(inner->count, 1);
    // Choosing an inner row ends the whole chain: the sub-menu and the drop-down under it must
    // both be closed, so no popup may be left.
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void TestAccessibility::menuTree()
{
    DropDownFixture f;
    // Opened by the method instead of a key, since the subject here is the tree of the open menu
    // and not the way into it.
    f.button->showPopup();
    KMenuWidget* menu = f.menu();
    QVERIFY(menu);
    QAccessibleInterface* tree = accessibleOf(menu);
    QCOMPARE(tree->role(), QAccessible::PopupMenu);
    QCOMPARE(tree->text(QAccessible::Name), QStringLiteral("Rewrite"));
    // The hidden row is left out.
    QCOMPARE(tree->childCount(), 5);
    // In the order in which the fixture adds them, without Hidden. Deep Think is checkable and is
    // therefore a CheckBox, and the separator has a name of its own. The indexes used further down
    // come from this list: 1 is Disabled, 4 is Deep Think.
    const QList<QPair<QAccessible::Role, QString>> expected{
        {QAccessible::MenuItem, "Polish"},     {QAccessible::MenuItem, "Disabled"},
        {QAccessible::Separator, "Separator"}, {QAccessible::MenuItem, "Expand"},
        {QAccessible::CheckBox, "Deep Think"},
    };
    // Goes down with child(i) and back up with indexOfChild and parent. A screen reader walks both
    // ways and would lose its place if the two directions disagreed.
    for (int i = 0; i < expected.size(); ++i) {
        QAccessibleInterface* child = tree->child(i);
        QCOMPARE(child->role(), expected.at(i).first);
        QCOMPARE(child->text(QAccessible::Name), expected.at(i).second);
        QCOMPARE(tree->indexOfChild(child), i);
        QCOMPARE(child->parent(), tree);
    }
    QVERIFY(tree->child(1)->state().disabled);
    // A disabled row offers a screen reader nothing, and does nothing when asked.
    QAccessibleActionInterface* disabledActions = tree->child(1)->actionInterface();
    QVERIFY(disabledActions);
    QCOMPARE(disabledActions->actionNames(), QStringList());
    disabledActions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(f.disabled->count, 0);
    QVERIFY(f.button->popupWidget());
    QVERIFY(tree->child(4)->state().checkable);
    QVERIFY(tree->child(4)->state().checked);
    // Changed through the command while the menu is open, so the state of the row must be read
    // from the command and not remembered from the time of opening.
    f.deepThink->setCheckedHint(false);
    QVERIFY(!tree->child(4)->state().checked);

    // A screen reader's toggle chooses the row as a click does, and closes the menu.
    QAccessibleActionInterface* actions = tree->child(4)->actionInterface();
    QVERIFY(actions);
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(f.deepThink->count, 1);
    QTRY_VERIFY(!f.button->popupWidget());
}

void TestAccessibility::ribbonPageTree()
{
    // Declared before the page, so the page is destroyed first and does not outlive the tab
    // command it was built from.
    KRbTabCommand tab(nullptr, nullptr);
    tab.setText(QStringLiteral("AI"));
    auto* writing = new KAutoHideListCommand(nullptr, &tab);
    writing->setText(QStringLiteral("Writing"));
    addCommand(writing, QStringLiteral("AI Writing"));
    CountingCommand* small = addCommand(writing, QStringLiteral("Continue"), 2);
    small->setProperty("tipTitle", QStringLiteral("Continue"));
    // The angle brackets are part of the text. The description has to give them back as they are,
    // so a tip from this property must not go through a removal of tags that takes "<here>" for
    // one.
    small->setProperty("tipContent", QStringLiteral("Writes on <here>"));
    tab.addSubCommand(writing);
    tab.addSeparator();
    auto* tools = new KAutoHideListCommand(nullptr, &tab);
    tools->setText(QStringLiteral("Tools"));
    addCommand(tools, QStringLiteral("AI Settings"));
    tab.addSubCommand(tools);
    KRbTabPage page(&tab, nullptr);
    page.resize(900, 100);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QAccessibleInterface* tree = accessibleOf(&page);
    QCOMPARE(tree->role(), QAccessible::PropertyPage);
    // Not the bare text of the tab's button: a listener tells the two apart.
    QCOMPARE(tree->text(QAccessible::Name), QStringLiteral("AI tab"));
    // Two groups and the separator between them: Writing at 0, the separator at 1, Tools at 2.
    QCOMPARE(tree->childCount(), 3);
    QAccessibleInterface* group = tree->child(0);
    QCOMPARE(group->role(), QAccessible::Grouping);
    QCOMPARE(group->text(QAccessible::Name), QStringLiteral("Writing"));
    QCOMPARE(group->parent(), tree);
    QCOMPARE(tree->child(1)->role(), QAccessible::Separator);
    QCOMPARE(tree->child(2)->text(QAccessible::Name), QStringLiteral("Tools"));
    // The caption is the group's name, not a child of it.
    QCOMPARE(group->childCount(), 2);
    // The second button of Writing, the one with the tip properties, so its name and its
    // description can be told apart.
    QAccessibleInterface* button = group->child(1);
    QCOMPARE(button->role(), QAccessible::PushButton);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Continue"));
    QCOMPARE(button->text(QAccessible::Description), QStringLiteral("Writes on <here>"));
    QCOMPARE(button->parent(), group);

    // A group the ribbon hides leaves the tree.
    writing->setVisible(false);
    // Tools is now the first child. The separator that stood between the groups must therefore not
    // be left at the front once the group before it is hidden.
    QCOMPARE(tree->child(0)->text(QAccessible::Name), QStringLiteral("Tools"));
}

void TestAccessibility::arrowsMoveThroughTheTab()
{
    RibbonWindow ribbon;
    auto* writing = new KAutoHideListCommand(nullptr, ribbon.aiTab());
    writing->setText(QStringLiteral("Writing"));
    CountingCommand* first = addCommand(writing, QStringLiteral("First"));
    // Placed between First and Second, so that a step from one to the other proves the disabled
    // button is passed over.
    CountingCommand* disabled = addCommand(writing, QStringLiteral("Disabled"), 2);
    disabled->setEnabled(false);
    CountingCommand* second = addCommand(writing, QStringLiteral("Second"), 2);
    ribbon.aiTab()->addSubCommand(writing);
    auto* tools = new KAutoHideListCommand(nullptr, ribbon.aiTab());
    tools->setText(QStringLiteral("Tools"));
    CountingCommand* third = addCommand(tools, QStringLiteral("Third"));
    ribbon.aiTab()->addSubCommand(tools);
    ribbon.tabBar()->setCurrentIndex(ribbon.aiTabIndex());
    ribbon.window()->show();
    QApplication::setActiveWindow(ribbon.window());
    // The page need not exist right after the window is shown, so the test waits for it; the
    // events processed after that let the layout settle before keys are sent.
    QTRY_VERIFY(ribbon.window()->findChild<KRbTabPage*>());
    QApplication::processEvents();

    // Starts in the document, from where F6 enters the ribbon at its first button.
    ribbon.window()->getActiveView()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    // Gives the text of the focused tool button, or an empty string when something else or nothing
    // has the focus, so a wrong stop fails the comparison instead of crashing the test.
    const auto focusedText = [] {
        auto* button = qobject_cast<KToolButton*>(QApplication::focusWidget());
        return button ? button->text() : QString();
    };
    QCOMPARE(focusedText(), QStringLiteral("First"));
    // Right and Down go on in reading order past the disabled button and into the next group;
    // Left and Up come back; both wrap round within the tab.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(focusedText(), QStringLiteral("Second"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(focusedText(), QStringLiteral("Third"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(focusedText(), QStringLiteral("First"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(focusedText(), QStringLiteral("Third"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(focusedText(), QStringLiteral("Second"));
    // Tab takes the same way.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusedText(), QStringLiteral("Third"));
    // From Third, Backtab goes back to Second, and Left from there passes Disabled again to reach
    // First.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(focusedText(), QStringLiteral("First"));
    // Moving the focus must not run a command: the three buttons were passed several times and
    // none was pressed.
    QCOMPARE(first->count + second->count + third->count, 0);
}

void TestAccessibility::f6GoesRoundTheWindow()
{
    RibbonWindow ribbon;
    auto* writing = new KAutoHideListCommand(nullptr, ribbon.aiTab());
    writing->setText(QStringLiteral("Writing"));
    addCommand(writing, QStringLiteral("AI Writing"));
    ribbon.aiTab()->addSubCommand(writing);
    ribbon.tabBar()->setCurrentIndex(ribbon.aiTabIndex());
    KxMainWindow* window = ribbon.window();
    window->show();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    QWidget* document = window->getActiveView();
    document->setFocus();
    QCOMPARE(accessibleOf(document)->role(), QAccessible::Document);

    // Sends the key to the current focus and returns the new one, so the calls below build on each
    // other and their order is part of the test. Shift reverses the direction.
    const auto pressF6 = [](bool back) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        return QApplication::focusWidget();
    };
    auto* first = qobject_cast<KToolButton*>(pressF6(false));
    QVERIFY(first);
    QCOMPARE(first->text(), QStringLiteral("AI Writing"));
    // Without a task pane the ribbon leads back to the document.
    QCOMPARE(pressF6(false), document);
    // Backwards from the document leads to the ribbon as well, because without a task pane the
    // cycle has just these two stops. The focus stays on the ribbon button for the next part.
    QCOMPARE(pressF6(true), first);

    window->taskpaneContainer()->SetVisible(1);
    QApplication::processEvents();
    QWidget* pane = pressF6(false);
    // The stop may be the container itself or something inside it; which of them gets the focus is
    // left to taskPaneByKeyboard.
    QVERIFY(pane == window->taskpaneContainer() || window->taskpaneContainer()->isAncestorOf(pane));
    QCOMPARE(pressF6(false), document);
    // With the pane the cycle runs ribbon, pane, document. Going back from the document must reach
    // the same widget in the pane that F6 found on the way forward.
    QCOMPARE(pressF6(true), pane);

    // From a tab with nothing to focus, F6 reaches that tab's button.
    ribbon.tabBar()->setCurrentIndex(0);
    QApplication::processEvents();
    document->setFocus();
    QCOMPARE(pressF6(false), ribbon.tabBar()->tabButtonAt(0));
}

// The task pane in the F6 cycle: F6 reaches its page (the page's first control, else the page
// itself), the pane and its page are named, Enter presses Close, and the focus goes back to
// where it was before.
void TestAccessibility::taskPaneByKeyboard_data()
{
    QTest::addColumn<bool>("pageControl");
    // With a control on the page F6 stops at the control; without one it stops at the page's own
    // place in the Tab order. The number of steps back to the close button differs by one for the
    // same reason.
    QTest::newRow("page with a control") << true;
    QTest::newRow("page without a control") << false;
}

void TestAccessibility::taskPaneByKeyboard()
{
    QFETCH(bool, pageControl);
    RibbonWindow ribbon;
    auto* writing = new KAutoHideListCommand(nullptr, ribbon.aiTab());
    writing->setText(QStringLiteral("Writing"));
    addCommand(writing, QStringLiteral("AI Writing"));
    ribbon.aiTab()->addSubCommand(writing);
    ribbon.tabBar()->setCurrentIndex(ribbon.aiTabIndex());
    KxMainWindow* window = ribbon.window();
    KxTaskPaneContainer* container = window->taskpaneContainer();
    KTriggerCommand command(nullptr, nullptr);
    command.setText(QStringLiteral("Assistant"));
    // Made without a parent and handed over with showItem below. The push button, when the row
    // asks for one, is a child of the page.
    auto* page = new QWidget;
    QPushButton* control = pageControl ? new QPushButton(QStringLiteral("Ask"), page) : nullptr;
    window->show();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    const auto pressF6 = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        return QApplication::focusWidget();
    };
    QWidget* document = window->getActiveView();
    document->setFocus();
    // Remembered because closing the pane at the end has to bring the focus back to this button,
    // which has it just before the pane is filled.
    QWidget* button = pressF6();
    QCOMPARE(accessibleOf(button)->text(QAccessible::Name), QStringLiteral("AI Writing"));
    // The page takes its accessible name from the command's text, "Assistant", which is checked
    // below.
    container->showItem(&command, page);
    QApplication::processEvents();

    QWidget* inPane = pressF6();
    QVERIFY(inPane);
    if (control)
        QCOMPARE(inPane, control);
    QAccessibleInterface* paneTree = accessibleOf(container);
    QCOMPARE(paneTree->text(QAccessible::Name), QStringLiteral("Task pane"));
    QVERIFY(paneTree->role() != QAccessible::Client);
    // The widget that stands for the page in the Tab order. With a control it is found from below:
    // the parent of the control is the page, and the parent of the page is the stop. Without a
    // control F6 has already landed on it.
    QWidget* pageStop = control ? control->parentWidget()->parentWidget() : inPane;
    QCOMPARE(accessibleOf(pageStop)->text(QAccessible::Name), QStringLiteral("Assistant"));
    // The page is in the Tab order, after the close button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // One step more with a control: Backtab goes from the control to the page's stop and from
    // there to the close button. Without a control the first Backtab has already reached the
    // button.
    if (control) {
        QCOMPARE(QApplication::focusWidget(), pageStop);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    }
    QWidget* close = QApplication::focusWidget();
    QCOMPARE(accessibleOf(close)->text(QAccessible::Name), QStringLiteral("Close the task pane"));
    QTest::keyClick(close, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), pageStop);

    // Back from the page's stop to the close button once more, so that Return is pressed on the
    // button itself.
    QTest::keyClick(pageStop, Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(container->GetVisible(), 0);
    // Closing takes away the widget that had the keys; they must go to the ribbon button from
    // before, not be lost or land in the document.
    QCOMPARE(QApplication::focusWidget(), button);
}

void TestAccessibility::tabBarByKeyboard()
{
    RibbonWindow ribbon;
    KxMainWindow* window = ribbon.window();
    window->show();
    QApplication::setActiveWindow(window);
    KRbSubTabBar* bar = ribbon.tabBar();
    QAbstractButton* home = bar->tabButtonAt(0);
    home->setFocus();
    QAccessibleInterface* homeTab = accessibleOf(home);
    QCOMPARE(homeTab->role(), QAccessible::PageTab);
    QCOMPARE(homeTab->text(QAccessible::Name), QStringLiteral("Home"));
    QVERIFY(homeTab->state().selected);
    QCOMPARE(accessibleOf(bar)->role(), QAccessible::PageTabList);

    // Right moves past the separator to the AI tab, from any tab; Enter chooses it.
    QTest::keyClick(home, Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), bar->tabButtonAt(ribbon.aiTabIndex()));
    // The arrows move just the focus. The ribbon stays on Home until Return is pressed, so a
    // keyboard user can pass a tab without switching the page.
    QCOMPARE(bar->currentIndex(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(bar->currentIndex(), ribbon.aiTabIndex());
    QVERIFY(accessibleOf(bar->tabButtonAt(ribbon.aiTabIndex()))->state().selected);
    QVERIFY(!homeTab->state().selected);
    // At the AI tab a further Right stays where it is: unlike the arrows among the buttons of a
    // tab, those of the tab bar do not wrap round here.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), bar->tabButtonAt(ribbon.aiTabIndex()));
}

// The real settings dialog, reached from its own focus by Tab as a keyboard user does: each
// control is named once, by the label beside it where it has one, and tells what it does.
void TestAccessibility::settingsControlsByKeyboard_data()
{
    // The app and cloud columns decide what the dialog contains, tabs is the number of Tab presses
    // from the dialog's initial focus to the control, and the rest is what the control should say
    // there. A control added or moved in the dialog shifts the numbers of those after it.
    QTest::addColumn<QString>("app");
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("labelled");
    QTest::newRow("shortcut field")
        << "qor" << false << 1 << int(QAccessible::EditableText) << "Invoke QOR AI shortcut keys"
        << "" << true;
    QTest::newRow("restore link") << "qor" << false << 2 << int(QAccessible::Link)
                                  << "Restore default shortcut keys"
                                  << "" << false;
    QTest::newRow("guidance switch")
        << "qor" << false << 3 << int(QAccessible::CheckBox)
        << "Display the AI entrance guidance copy on the blank document"
        << "" << true;
    QTest::newRow("cell entry switch")
        << "numo" << false << 1 << int(QAccessible::CheckBox) << "Show cell shortcut entry"
        << "Enter the equal sign in the cell to display the quick entry to the AI-generated "
           "formula"
        << true;
    // The name and the description are the texts that createCloudSection gives to its title and
    // its description label, so a change of wording there has to be made here too.
    QTest::newRow("cloud switch")
        << "pdf" << true << 1 << int(QAccessible::CheckBox) << "Store local files to the cloud"
        << "Some AI services need to be uploaded before they can be resolved properly, and will "
           "be automatically stored in your cloud space when turned on"
        << true;
    QTest::newRow("cloud documents link")
        << "pdf" << true << 2 << int(QAccessible::Link) << "My Cloud Document"
        << "" << false;
    // Neither the word processor nor the spreadsheet and without the cloud record: no section
    // comes before the feedback row, so it is the first stop.
    QTest::newRow("feedback link") << "pdf" << false << 1 << int(QAccessible::Link) << "Feedback"
                                   << "" << false;
}

void TestAccessibility::settingsControlsByKeyboard()
{
    QFETCH(QString, app);
    QFETCH(bool, cloud);
    QFETCH(int, tabs);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(bool, labelled);
    ProfileBuilder profile;
    // Puts record 41553 into the profile as a list with one item, the shape readGuidanceConfig
    // reads: it takes the first item and turns its JSON into a map.
    if (cloud)
        profile.set(
            "featureConfig",
            QJsonObject{{"41553", QJsonArray{QJsonObject{{"enable_guidance_upload", true}}}}});
    const SettingsDialogFixture f(app, profile);
    KTalvoSetting& dialog = *f.dialog;
    for (int i = 0; i < tabs; ++i) {
        // Asked again on each round, since a Tab moves the focus. While nothing has it, as may be
        // the case at the start, the key goes to the dialog itself.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &dialog, Qt::Key_Tab);
    }
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QAccessibleInterface* control = accessibleOf(focus);
    QCOMPARE(int(control->role()), role);
    QCOMPARE(control->text(QAccessible::Name), name);
    QCOMPARE(control->text(QAccessible::Description), description);
    QVERIFY(control->state().focused);
    // A control named by a label beside it must report that label, and just one. The links carry
    // their own text and must report none.
    const auto labels = control->relations(QAccessible::Label);
    QCOMPARE(labels.size(), labelled ? 1 : 0);
    if (labelled)
        QCOMPARE(labels.first().first->text(QAccessible::Name), name);
    // Its container does not say the name again.
    for (QAccessibleInterface* up = control->parent(); up && up->object() != &dialog;
         up = up->parent())
        QVERIFY2(up->text(QAccessible::Name) != name, qPrintable(up->text(QAccessible::Name)));

    // Compares with the state read just before, so the row need not know whether its switch starts
    // on or off; Space has to flip it either way.
    if (role == int(QAccessible::CheckBox)) {
        const bool was = control->state().checked;
        QTest::keyClick(focus, Qt::Key_Space);
        QCOMPARE(bool(control->state().checked), !was);
    }
}

// The shortcut field's combination reaches a screen reader as text and value, also when the
// default comes back. (The events that tell of a change are dropped offscreen, where no screen
// reader makes Qt's accessibility active.)
void TestAccessibility::shortcutFieldIsRead_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("restore");
    QTest::addColumn<QString>("value");
    // The field shows a combination with spaces around the plus signs, so the expected text
    // differs from the one the keys are written in.
    QTest::newRow("typed") << "Ctrl+Alt+K" << false << "Ctrl + Alt + K";
    // A letter without a modifier is completed with Ctrl.
    QTest::newRow("completed") << "J" << false << "Ctrl + J";
    // Backspace is not taken as a shortcut: it empties the field, and the value read out is then
    // an empty string.
    QTest::newRow("cleared") << "Backspace" << false << "";
    // A combination is typed first, so that the restore has something to replace and the field
    // cannot pass by still showing its initial value.
    QTest::newRow("default restored") << "Ctrl+Alt+K" << true << "Ctrl + Ctrl";
}

void TestAccessibility::shortcutFieldIsRead()
{
    QFETCH(QString, keys);
    QFETCH(bool, restore);
    QFETCH(QString, value);
    const SettingsDialogFixture f(QStringLiteral("qor"));
    KTalvoSetting& dialog = *f.dialog;
    auto* editor = dialog.findChild<KxKeySequenceEdit*>();
    QAccessibleInterface* field = accessibleOf(editor);
    QVERIFY(field->textInterface());
    QVERIFY(field->valueInterface());
    QCOMPARE(field->valueInterface()->currentValue().toString(), QString("Ctrl + Ctrl"));

    editor->setFocus();
    // The sequence holds key and modifiers in one number. The mask splits them for keyClick:
    // "Ctrl+Alt+K" gives K as the key and Ctrl with Alt as the modifiers, while "J" leaves no
    // modifier.
    const int combined = QKeySequence(keys)[0];
    QTest::keyClick(editor, Qt::Key(combined & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask));
    if (restore) {
        // Pressed through its accessible action, as a screen reader would, so the focus stays out
        // of the matter.
        auto* link = withName(&dialog, QStringLiteral("Restore default shortcut keys"));
        QVERIFY(link);
        accessibleOf(link)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    // The same text has to come out of the plain value, the value interface and the text
    // interface, because different screen readers ask in different ways.
    QCOMPARE(field->text(QAccessible::Value), value);
    QCOMPARE(field->valueInterface()->currentValue().toString(), value);
    QAccessibleTextInterface* text = field->textInterface();
    // Spaces and plus signs count: "Ctrl + J" has 8 characters, and the text is read from 0 up to
    // but not including 8. For the cleared field both ends are 0.
    QCOMPARE(text->characterCount(), value.size());
    QCOMPARE(text->text(0, text->characterCount()), value);
}

// A toast is an alert: the dialog's and the kit's own (tests/atspi reads the failed download's).
void TestAccessibility::toastIsAnnounced_data()
{
    QTest::addColumn<bool>("dialog");
    QTest::newRow("settings dialog's toast") << true;
    QTest::newRow("toast over a view") << false;
}

void TestAccessibility::toastIsAnnounced()
{
    QFETCH(bool, dialog);
    const QString text = QStringLiteral("The AI plug-in could not be downloaded.");
    const SettingsDialogFixture f(QStringLiteral("qor"));
    KTalvoSetting& settings = *f.dialog;
    QWidget view;
    view.resize(400, 300);
    view.show();
    KLiteToastWidget* toast = nullptr;
    // Declared after view, so the toast made over it is destroyed before the view is.
    std::unique_ptr<KLiteToastWidget> own;
    if (dialog) {
        // The signal is emitted from outside, the way another party asks for the toast. The toast
        // is looked up straight afterwards without a wait, so the dialog has to create and show it
        // before the emit returns.
        Q_EMIT settings.showConflictCmdToast(text);
        toast = settings.findChild<KLiteToastWidget*>();
    } else {
        own = std::make_unique<KLiteToastWidget>(&view, Qt::Tool, QString());
        own->setText(text);
        own->show(Qt::AlignTop);
        toast = own.get();
    }
    QVERIFY(toast && toast->isVisible());
    QAccessibleInterface* alert = accessibleOf(toast);
    QCOMPARE(alert->role(), QAccessible::AlertMessage);
    // The message itself must be the name: an alert is read out by its name, and an empty one
    // would announce nothing.
    QCOMPARE(alert->text(QAccessible::Name), text);
}

// A drop-down button says it has one and whether it is open, and holds it while open.
void TestAccessibility::dropDownTellsItsState()
{
    DropDownFixture f;
    QAccessibleInterface* button = accessibleOf(f.button);
    QVERIFY(button->state().hasPopup);
    QVERIFY(button->state().expandable);
    QVERIFY(button->state().collapsed);
    // Closed, the button has no children, which is the counterpart of the single child it reports
    // once the drop-down is open.
    QCOMPARE(button->childCount(), 0);
    QTest::keyClick(f.button, Qt::Key_Down);
    QVERIFY(f.menu());
    QVERIFY(button->state().expanded);
    // The open drop-down is the button's child, both ways: a popup window is no child of the
    // application for a screen reader.
    QCOMPARE(button->childCount(), 1);
    QAccessibleInterface* dropDown = button->child(0);
    QVERIFY(dropDown);
    // The child has to be the popup window itself, not the menu inside it; the two checks after
    // this one confirm the way back to the button.
    QCOMPARE(dropDown->object(), f.button->popupWidget());
    QCOMPARE(dropDown->parent(), button);
    QCOMPARE(button->indexOfChild(dropDown), 0);
    QTest::keyClick(f.menu(), Qt::Key_Escape);
    QTRY_VERIFY(!f.button->popupWidget());
    QVERIFY(button->state().collapsed);
}

void TestAccessibility::focusIsDrawn()
{
    QWidget host;
    KTriggerCommand command(nullptr, nullptr);
    command.setText(QStringLiteral("Polish"));
    auto* button = new KToolButton(&host);
    button->setDefaultCommand(&command);
    // No layout gives the button a size here, so it takes its own hint; the switch is moved 40
    // pixels down to lie clear of it.
    button->resize(button->sizeHint());
    auto* toggle = new KLiteSwitch(Qt::Horizontal, 2, &host);
    toggle->move(0, 40);
    host.show();
    QApplication::setActiveWindow(&host);
    // An unchecked switch has no accent colour of its own: what shows is the ring.
    toggle->setFocus();
    // More than 20 matching pixels count as a ring; the exact number depends on size and style.
    // The widget without the focus must have none at all, and the second half swaps the two to
    // show that the ring moves with the focus.
    QVERIFY(accentPixels(toggle) > 20);
    QCOMPARE(accentPixels(button), 0);
    button->setFocus();
    QVERIFY(accentPixels(button) > 20);
    QCOMPARE(accentPixels(toggle), 0);
}

void TestAccessibility::arrowsFollowWhatIsSeen_data()
{
    QTest::addColumn<int>("direction");
    QTest::newRow("left to right") << int(Qt::LeftToRight);
    QTest::newRow("right to left") << int(Qt::RightToLeft);
}

// Right and Left go where they point on the screen, in the ribbon and in a menu; a drop-down
// hangs from its button's leading edge and a sub-menu opens on the trailing side.
void TestAccessibility::arrowsFollowWhatIsSeen()
{
    QFETCH(int, direction);
    const bool reverse = direction == Qt::RightToLeft;
    {
        QWidget host;
        host.setLayoutDirection(Qt::LayoutDirection(direction));
        auto* layout = new QHBoxLayout(&host);
        QList<KToolButton*> buttons;
        std::vector<std::unique_ptr<CountingCommand>> commands;
        // Laid out in this order from the leading edge, so Polish is on the left when reading left
        // to right and on the right when the direction is reversed.
        for (const char* text : {"Polish", "Expand", "Shorten"}) {
            commands.push_back(std::make_unique<CountingCommand>(nullptr, nullptr));
            commands.back()->setText(QString::fromLatin1(text));
            auto* button = new KToolButton(&host);
            button->setDefaultCommand(commands.back().get());
            layout->addWidget(button);
            buttons << button;
        }
        host.show();
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));
        // The middle button has a neighbour on both sides, so neither arrow has to wrap round and
        // the position alone decides.
        KToolButton* middle = buttons.at(1);
        for (const int key : {int(Qt::Key_Right), int(Qt::Key_Left)}) {
            middle->setFocus();
            QTest::keyClick(middle, Qt::Key(key));
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now && now != middle);
            // Compared by place on the screen, not by order in the layout: Right must land on a
            // larger x and Left on a smaller one. Reversed, Right from Expand therefore goes back
            // to Polish, although Polish comes first in reading order.
            QCOMPARE(now->x() > middle->x(), key == Qt::Key_Right);
        }
    }

    DropDownFixture f;
    // Turned round before the drop-down is opened, so the popup is placed and its keys are read in
    // the direction under test.
    f.host.setLayoutDirection(Qt::LayoutDirection(direction));
    // In the reversed run the sub-menu opens to the left, so the window has to stand away from the
    // left edge of the screen or the popup could be pushed back in.
    f.host.move(300, 100);
    auto* more = new KAutoHideListCommand(nullptr, &f.list);
    more->setText(QStringLiteral("More"));
    more->setNeedLogin(false);
    addCommand(more, QStringLiteral("Inner"));
    f.list.addSubCommand(more);
    QTest::keyClick(f.button, Qt::Key_Down);
    KMenuWidget* menu = f.menu();
    QVERIFY(menu);
    // Turned into screen coordinates, because the geometry of the popup, a window of its own, is
    // given in them as well.
    const QRect button(f.button->mapToGlobal(QPoint(0, 0)), f.button->size());
    const QRect dropDown = menu->window()->geometry();
    // Within the popup's frame.
    const int edge = reverse ? dropDown.right() - button.right() : dropDown.left() - button.left();
    QVERIFY2(qAbs(edge) <= 4, qPrintable(QString::number(edge)));

    // Left to right, Right opens and Left closes; reversed, the two change places. The key that
    // opens is thus the one that points to where the sub-menu appears.
    const int opening = reverse ? Qt::Key_Left : Qt::Key_Right;
    const int closing = reverse ? Qt::Key_Right : Qt::Key_Left;
    QTest::keyClick(menu, Qt::Key_Up);
    QCOMPARE(menu->currentItem()->command(), more);
    // On the drop-down under the button the closing key must do nothing, even with the row of a
    // sub-menu current: there is no sub-menu open to close.
    QTest::keyClick(menu, Qt::Key(closing));
    QCOMPARE(QApplication::activePopupWidget(), menu->window());
    QTest::keyClick(menu, Qt::Key(opening));
    QWidget* sub = QApplication::activePopupWidget();
    QVERIFY(sub && sub != menu->window());
    // The centres are compared, so a small overlap of the two frames does not matter: the sub-menu
    // lies to the right of the drop-down, or to its left when reversed.
    QCOMPARE(sub->geometry().center().x() > dropDown.center().x(), !reverse);
    const QPointer<QWidget> guard = sub;
    QTest::keyClick(sub->findChild<KMenuWidget*>(), Qt::Key(closing));
    QTRY_VERIFY(!guard);
    // The closing key ends one level: the sub-menu is gone and the drop-down is still the active
    // popup.
    QCOMPARE(QApplication::activePopupWidget(), menu->window());
}

KTALVO_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
