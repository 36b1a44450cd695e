/*
 * Checks the host's command-driven widgets by feeding them commands, themes and settings and
 * reading back what they show and emit. The menu, button and ribbon tests build a small tree of
 * commands, put a widget on it, show it, send synthetic mouse events and then compare geometry,
 * text and signal counts. Data-driven tests come in pairs: a _data function fills a table, and its
 * namesake runs once per row and fetches the columns by name. The skin, the web view manager, the
 * host journal and the settings path are shared by the whole process, so a test that touches one
 * of them clears, removes or redirects it. Plain comparisons demand that a widget has reacted at
 * once, while the QTRY_ forms allow for work the widget puts off to the event loop.
 */
#include "app/kcoreapplication.h"
#include "app/kqorstyle.h"
#include "command/kautohidelistcommand.h"
#include "command/kseparatorcommand.h"
#include "command/ktriggercommand.h"
#include "config/kccpluginssettings.h"
#include "countingcommand.h"
#include "ktestmain.h"
#include "lite/kdrawhelper.h"
#include "lite/kdrawhelpfunc.h"
#include "lite/kliteclickablelabel.h"
#include "lite/kliteclosebutton.h"
#include "lite/klitedialog.h"
#include "lite/klitelabel.h"
#include "lite/klitesimplenavigationitem.h"
#include "lite/klitestyle.h"
#include "lite/kliteswitch.h"
#include "lite/klitetoastwidget.h"
#include "lite/kskin.h"
#include "lite/kxkeysequenceedit.h"
#include "logcapture.h"
#include "ribbon/kcefpopupmenubutton.h"
#include "ribbon/kmenuwidget.h"
#include "ribbon/krblogicgroupbutton.h"
#include "ribbon/krbsubtabbar.h"
#include "ribbon/krbtabcommand.h"
#include "ribbon/krbtabpage.h"
#include "ribbon/krbtabwidget.h"
#include "ribbon/kseparatorwidget.h"
#include "ribbon/kstyleoptiontoolbutton.h"
#include "ribbon/ktoolbutton.h"
#include "runtime/khostjournal.h"
#include "shownmenu.h"
#include "taskpane/kcefviewmanager.h"
#include "taskpane/kcefviewwidget.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QOpenGLContext>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>

#ifdef KHOST_HAS_WEBENGINE
#include <QWebEngineSettings>
#include <QWebEngineView>
#endif

namespace {
// A command as the module makes them: it needs no login.
KTriggerCommand* addCommand(KListCommand* list, const QString& text, int spaceHint = 3)
{
    // The list is the constructor parent, but the command is entered in it by addSubCommand below.
    // Login, text and hint are set first, so whatever reacts to the addition already sees a
    // finished command.
    auto* command = new KTriggerCommand(list->host(), list);
    command->setNeedLogin(false);
    command->setText(text);
    // ribbonLayout shows the effect: hint 3 gives a large button with its text under a 32-pixel
    // icon, hint 2 a small one with its text beside a 16-pixel icon.
    command->setProperty("spaceHint", spaceHint);
    list->addSubCommand(command);
    return command;
}

// A command whose drop-down is a plain labelled widget.
class DropDownCommand : public KTriggerCommand
{
public:
    using KTriggerCommand::KTriggerCommand;
    // The label belongs to the parent it is given and is deleted with it. Its object name is how
    // ribbonDropDownOpensExtendedWidget finds it inside the popup, so the two strings have to stay
    // equal.
    QWidget* createExtendedWidget(QWidget* parent) override
    {
        auto* contents = new QLabel(QStringLiteral("contents"), parent);
        contents->setObjectName(QStringLiteral("dropDownContents"));
        return contents;
    }
};

// Searches the whole tree below root, not root itself, and returns the first match or null. Group
// captions are found as well, since they are tool buttons too, so a text should occur once per
// page for the answer to be clear. Callers check for null before they use the result.
KToolButton* buttonWithText(QWidget* root, const QString& text)
{
    for (KToolButton* button : root->findChildren<KToolButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// A theme sub-package in a temporary folder.
void addTheme(QTemporaryDir& dir, const QString& package, const QByteArray& json)
{
    QFile file(dir.filePath(QStringLiteral("theme.json")));
    // On failure QVERIFY records the error and executes a bare return, which is why this helper
    // has to return void.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(json);
    // Closing flushes the buffered JSON to disk, so that the skin finds the complete file when the
    // folder is registered on the next line.
    file.close();
    KCoreApplication::instance()->skin()->addSubPackage(package, dir.path(), QString());
}
} // namespace

// QTestLib finds the tests through the private slots and runs them in the order they are declared.
// A slot ending in _data is not a test itself but supplies the rows for its namesake. There are no
// member variables, so what passes from one test to the next is process-wide state alone.
class TestHostWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void menuCurrentItemFollowsPointer();
    void menuClickTriggersAndCloses();
    void toolButtonFollowsCommand();
    void toolButtonClickTriggers_data();
    void toolButtonClickTriggers();
    void autoHideVisibility_data();
    void autoHideVisibility();
    void autoHideFollowsRemovalAndClear();
    void colorFromTheme_data();
    void colorFromTheme();
    void dpiScaling_data();
    void dpiScaling();
    void ribbonLayout();
    void ribbonFollowsCommands();
    void tabPageIsBuiltWhenFirstShown();
    void entryCommandKeepsThePages();
    void ribbonDropDownOpensExtendedWidget();
    void ribbonScrollsWhenNarrow();
    void ribbonCaptionIsTheGroupsFirstButton();
    void chineseTextsHaveAFont();
    void ribbonArrowsFollowTheRange_data();
    void ribbonArrowsFollowTheRange();
    void webViewFailurePage_data();
    void webViewFailurePage();
    void webViewKeepsLocalPagesLocal();
    void pluginsSettingsRoundTrip();
    void switchSizesAndClicks_data();
    void switchSizesAndClicks();
    void keySequenceRecords_data();
    void keySequenceRecords();
    void keySequenceCursorBlinksWhileFocused();
    void toastAnchoredToAWidget();
    void toastMessageTypes_data();
    void toastMessageTypes();
    void boundPathCorners_data();
    void boundPathCorners();
    void liteDialogFrameAndDrag();
    void labelLineHeightAndThemeColour();
    void clickableLabelNeedsPressAndRelease();
    void navigationItemRoundFlags();
};

// Moves the pointer over items, a separator and empty space, and expects one currentItemChange per
// move. The signal carries the item under the pointer, or null when the pointer is over none.
void TestHostWidgets::menuCurrentItemFollowsPointer()
{
    KListCommand list(nullptr, nullptr);
    addCommand(&list, QStringLiteral("First"));
    list.addSeparator();
    addCommand(&list, QStringLiteral("Second"));

    ShownMenu shown(&list);
    KMenuWidget* menu = shown.menu();
    QVERIFY(menu);
    QVERIFY(shown.isExposed());
    const QList<KMenuWidgetItem*> items = shown.items();
    // Three entries went into the list, but the separator does not count as an item.
    QCOMPARE(items.size(), 2);
    QWidget* separator = shown.separator();
    QVERIFY(separator);

    QSignalSpy spy(menu, &KMenuWidget::currentItemChange);
    // Reads the newest emission. It may be called after the count has been checked, because last()
    // on an empty spy is not allowed.
    auto last = [&] { return spy.last().at(0).value<KMenuWidgetItem*>(); };
    shown.moveTo(items.at(0));
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(last(), items.at(0));
    QCOMPARE(last()->command()->text(), QStringLiteral("First"));
    shown.moveTo(items.at(1));
    QTRY_COMPARE(spy.count(), 2);
    QCOMPARE(last(), items.at(1));
    shown.moveTo(separator);
    QTRY_COMPARE(spy.count(), 3);
    QCOMPARE(last(), nullptr);
    // Going back to an item first makes the next step meaningful: from the separator the current
    // item is already null, so moving on to empty space would be no change and would emit nothing.
    shown.moveTo(items.at(0));
    QTRY_COMPARE(spy.count(), 4);
    shown.moveTo(QPoint(390, 290));
    QTRY_COMPARE(spy.count(), 5);
    QCOMPARE(last(), nullptr);
}

// A click on a disabled item neither triggers its command nor closes the menu; a click on an
// enabled one does both.
void TestHostWidgets::menuClickTriggersAndCloses()
{
    KListCommand list(nullptr, nullptr);
    KTriggerCommand* first = addCommand(&list, QStringLiteral("First"));
    KTriggerCommand* disabled = addCommand(&list, QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    QSignalSpy firstSpy(first, &KCommand::triggered);
    QSignalSpy disabledSpy(disabled, &KCommand::triggered);

    QWidget host;
    auto* menu = new KMenuWidget(&list, &host, true);
    // The host has no layout, so the menu is given its size by hand; the item positions used for
    // the clicks depend on it.
    menu->resize(menu->sizeHint());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    KMenuWidgetItem* disabledItem = menu->items().at(1);
    // The event goes to the menu itself, at the item's centre. An item's geometry is relative to
    // its parent, so it can be used as a position in the menu without mapping. The disabled item
    // has to be tried first, since the successful click further down closes the menu.
    QTest::mouseClick(menu, Qt::LeftButton, {}, disabledItem->geometry().center());
    QCOMPARE(disabledSpy.count(), 0);
    QVERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->items().at(0)->geometry().center());
    QCOMPARE(firstSpy.count(), 1);
    QVERIFY(!menu->isVisible());
}

void TestHostWidgets::toolButtonFollowsCommand()
{
    QWidget host;
    // Declared after the host, the command is destroyed before the host and its button, so the
    // button has to cope with losing its default command.
    KTriggerCommand command(nullptr, nullptr);
    command.setText(QStringLiteral("Polish"));
    auto* button = new KToolButton(&host);
    button->setDefaultCommand(&command);
    // isVisible() is true just when the ancestors are shown as well, so the visibility checks
    // below need a shown host.
    host.show();
    QCOMPARE(button->text(), QStringLiteral("Polish"));
    QCOMPARE(button->accessibleName(), QStringLiteral("Polish"));

    // The new state is compared without running the event loop, so the button has to follow its
    // command synchronously.
    command.setText(QStringLiteral("Rewrite"));
    command.setEnabled(false);
    command.setCheckedHint(true);
    QCOMPARE(button->text(), QStringLiteral("Rewrite"));
    QVERIFY(!button->isEnabled());
    QVERIFY(button->isChecked());
    command.setVisible(false);
    QVERIFY(!button->isVisible());
    command.setVisible(true);
    QVERIFY(button->isVisible());
}

// The last column is the number of triggers expected from one press and release. A trigger needs
// an enabled command, a login where the button asks for one, and a release inside the button.
void TestHostWidgets::toolButtonClickTriggers_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("needLogin");
    QTest::addColumn<bool>("releaseInside");
    QTest::addColumn<int>("triggers");
    QTest::newRow("click") << true << false << true << 1;
    QTest::newRow("disabled") << false << false << true << 0;
    QTest::newRow("needs login, logged out") << true << true << true << 0;
    QTest::newRow("released outside") << true << false << false << 0;
}

void TestHostWidgets::toolButtonClickTriggers()
{
    QFETCH(bool, enabled);
    QFETCH(bool, needLogin);
    QFETCH(bool, releaseInside);
    QFETCH(int, triggers);
    QWidget host;
    host.resize(200, 200);
    CountingCommand command(nullptr, nullptr);
    // The command itself asks for no login, so in the login row the button's own flag, set below,
    // is what holds the trigger back.
    command.setNeedLogin(false);
    command.setText(QStringLiteral("Go"));
    command.setEnabled(enabled);
    auto* button = new KToolButton(&host);
    button->setDefaultCommand(&command);
    button->setNeedLogin(needLogin);
    button->resize(button->sizeHint());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    // Whether the button goes down depends on enabled alone. In the login row it is pressed and
    // down like any other, and the trigger is withheld at the release.
    QCOMPARE(button->isPressed(), enabled);
    QCOMPARE(button->isDown(), enabled);
    // Both positions are in the button's own coordinates; (150, 150) is meant to lie beyond its
    // size hint. Wherever the release lands, the button must not stay down.
    QTest::mouseRelease(button, Qt::LeftButton, {},
                        releaseInside ? button->rect().center() : QPoint(150, 150));
    QVERIFY(!button->isDown());
    QCOMPARE(command.count, triggers);
}

// The list holds one flag per sub-command, true for a visible one. The separator rows show that a
// separator does not count as content: the group needs at least one visible sub-command.
void TestHostWidgets::autoHideVisibility_data()
{
    QTest::addColumn<QList<bool>>("children");
    QTest::addColumn<bool>("withSeparator");
    QTest::addColumn<bool>("visible");
    QTest::newRow("empty") << QList<bool>{} << false << false;
    QTest::newRow("only a separator") << QList<bool>{} << true << false;
    QTest::newRow("all hidden") << QList<bool>{false, false} << true << false;
    QTest::newRow("one shown") << QList<bool>{false, true} << true << true;
}

void TestHostWidgets::autoHideVisibility()
{
    QFETCH(QList<bool>, children);
    QFETCH(bool, withSeparator);
    QFETCH(bool, visible);
    KAutoHideListCommand group(nullptr, nullptr);
    if (withSeparator)
        group.addSeparator(true);
    for (bool shown : children)
        addCommand(&group, QStringLiteral("f"))->setVisible(shown);
    QCOMPARE(group.isVisible(), visible);
    // An explicit hide wins over the contents, but an explicit show merely lifts it. In the row
    // "all hidden" the group therefore stays invisible after setVisible(true).
    group.setVisible(false);
    QVERIFY(!group.isVisible());
    group.setVisible(true);
    QCOMPARE(group.isVisible(), visible);

    // A sub-command that appears shows the group, and the group says so.
    QSignalSpy changed(&group, &KCommand::changed);
    KTriggerCommand* late = addCommand(&group, QStringLiteral("late"));
    QVERIFY(group.isVisible());
    // The signal reports a change of the group's own visibility, not of its contents. With "all
    // hidden" the late command takes the group from hidden to shown, which is one emission; with
    // "one shown" the group was visible already, so there is none.
    QCOMPARE(changed.count(), visible ? 0 : 1);
    late->setVisible(false);
    QCOMPARE(group.isVisible(), visible);
}

// Keeps a running count of the group's changed signals while sub-commands are hidden, deleted and
// cleared. The count must rise by one when the visibility of the group flips and stay put
// otherwise.
void TestHostWidgets::autoHideFollowsRemovalAndClear()
{
    KAutoHideListCommand group(nullptr, nullptr);
    QSignalSpy changed(&group, &KCommand::changed);
    KTriggerCommand* first = addCommand(&group, QStringLiteral("first"));
    KTriggerCommand* second = addCommand(&group, QStringLiteral("second"));
    group.addSeparator(true);
    second->setVisible(false);
    QVERIFY(group.isVisible());
    // The first command showed the group, which is the one emission. Adding the second, adding the
    // separator and hiding the second left a visible command in place and add nothing.
    QCOMPARE(changed.count(), 1);

    // The last visible one hidden, then shown again.
    first->setVisible(false);
    QVERIFY(!group.isVisible());
    second->setVisible(true);
    QVERIFY(group.isVisible());
    // Hiding the first command emptied the group and showing the second filled it again, so the
    // count goes from 1 to 3.
    QCOMPARE(changed.count(), 3);

    // Removing a hidden sub-command changes nothing; removing the visible one hides the group.
    delete first;
    QVERIFY(group.isVisible());
    QCOMPARE(changed.count(), 3);
    // The commands are deleted directly instead of being taken out of the list first, so the group
    // has to notice the destruction by itself.
    delete second;
    QVERIFY(!group.isVisible());
    QCOMPARE(changed.count(), 4);

    // A sub-command that joins after a clear counts on its own, wherever it is allocated.
    addCommand(&group, QStringLiteral("before the clear"));
    QVERIFY(group.isVisible());
    group.clear();
    QVERIFY(!group.isVisible());
    // From 4, the new command shows the group (5) and the clear hides it again (6).
    QCOMPARE(changed.count(), 6);
    // The allocator may hand this command the address of one that was cleared. If the group kept a
    // stale record under that address, the visibility below would come out wrong, so it is tested
    // with the new command hidden and then shown.
    KTriggerCommand* again = addCommand(&group, QStringLiteral("after the clear"));
    again->setVisible(false);
    QVERIFY(!group.isVisible());
    again->setVisible(true);
    QVERIFY(group.isVisible());
}

void TestHostWidgets::colorFromTheme_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("colorName");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("expected");
    // The same colour that the test body passes as the default, so a row expecting it says that
    // the lookup found nothing.
    const QColor fallback(Qt::magenta);
    QTest::newRow("sub-package colour") << "KTalvoToolButton_Switcher"
                                        << "text-checked" << true << QColor("#123456");
    QTest::newRow("missing colour: default") << "KTalvoToolButton_Switcher"
                                             << "background-checked" << true << fallback;
    QTest::newRow("unknown theme: default") << "NoSuchTheme"
                                            << "text-checked" << true << fallback;
    // This token is absent from the test's JSON, although the JSON has an entry for the same
    // theme. The sub-package thus has to be laid over the host's palette token by token, not put
    // in place of it.
    QTest::newRow("host token") << "CommonThemePalette"
                                << "tq-color-text-secondary" << true << QColor(0x5f, 0x66, 0x70);
    QTest::newRow("sub-package overrides token")
        << "CommonThemePalette"
        << "tq-color-line-regular" << true << QColor("#abcdef");
    // For a disabled widget the colour keeps its red, green and blue and drops to an opacity of
    // 0.4.
    QColor faded("#123456");
    faded.setAlphaF(0.4);
    QTest::newRow("disabled widget fades") << "KTalvoToolButton_Switcher"
                                           << "text-checked" << false << faded;
}

void TestHostWidgets::colorFromTheme()
{
    QFETCH(QString, theme);
    QFETCH(QString, colorName);
    QFETCH(bool, enabled);
    QFETCH(QColor, expected);
    QTemporaryDir dir;
    // The package defines one colour for a button theme and one token of the common palette, which
    // is enough for the found, missing and overriding rows. The temporary folder stays alive until
    // the package has been removed again.
    addTheme(dir, QStringLiteral("testtheme"),
             R"({"customThemes": {"KTalvoToolButton_Switcher": {"text-checked": "#123456"},
                                 "CommonThemePalette": {"tq-color-line-regular": "#abcdef"}}})");
    QWidget widget;
    widget.setEnabled(enabled);
    const QColor color =
        KDrawHelpFunc::getColorFromTheme(&widget, theme, colorName, QColor(Qt::magenta), true);
    // The package is removed before the comparison, because a failing QCOMPARE returns at once and
    // would leave the package in the shared skin for the tests that follow.
    KCoreApplication::instance()->skin()->removeSubPackage(QStringLiteral("testtheme"));
    QCOMPARE(color, expected);
}

void TestHostWidgets::dpiScaling_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("service page") << 367 << 312;
    QTest::newRow("negative stays") << -5 << 30;
}

// On the test display scaling is expected to change nothing, and the three helpers have to agree
// on that. The negative row makes sure that values below zero are passed through and not clamped:
// -5 by 30 stays -5 by 30.
void TestHostWidgets::dpiScaling()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QCOMPARE(KLiteStyle::dpiScaled(width), width);
    QCOMPARE(KLiteStyle::dpiScaledSize(width, height), QSize(width, height));
    QCOMPARE(KQORStyle::dpiScaledSize(width, height), QSize(width, height));
}

// Builds a tab of two groups with a separator between them and checks the page as it is laid out:
// captions, large and small buttons, columns, separator and drop-down.
void TestHostWidgets::ribbonLayout()
{
    KRbTabCommand tab(nullptr, nullptr);
    auto* writing = new KAutoHideListCommand(nullptr, &tab);
    writing->setText(QStringLiteral("Writing"));
    KTriggerCommand* large = addCommand(writing, QStringLiteral("Continue"), 3);
    large->setProperty("tipTitle", QStringLiteral("Continue"));
    // The angle brackets are there for the tooltip check below: command text has to be escaped
    // before it goes into the rich text.
    large->setProperty("tipContent", QStringLiteral("Writes on <here>"));
    for (const char* text : {"S1", "S2", "S3", "S4"})
        addCommand(writing, QLatin1String(text), 2);
    tab.addSubCommand(writing);
    tab.addSeparator();
    auto* tools = new KAutoHideListCommand(nullptr, &tab);
    tools->setText(QStringLiteral("Tools"));
    // A list inside a group becomes a single button with a drop-down, not a group of its own; the
    // end of the test looks for it under its text.
    auto* directory = new KAutoHideListCommand(nullptr, tools);
    directory->setText(QStringLiteral("Templates"));
    addCommand(directory, QStringLiteral("Report"));
    tools->addSubCommand(directory);
    tab.addSubCommand(tools);

    KRbTabPage page(&tab, nullptr);
    page.resize(900, 100);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    const QList<KRbLogicGroupButton*> heads = page.findChildren<KRbLogicGroupButton*>();
    QCOMPARE(heads.size(), 2);
    QCOMPARE(heads.at(0)->text(), QStringLiteral("Writing"));
    // The name is read from the meta object, so this also fails if the class is renamed or loses
    // its Q_OBJECT macro.
    QCOMPARE(heads.at(0)->metaObject()->className(), "KRbLogicGroupButton");
    QVERIFY(heads.at(0)->needLogin());

    KToolButton* continueButton = buttonWithText(&page, QStringLiteral("Continue"));
    QVERIFY(continueButton);
    QCOMPARE(continueButton->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(continueButton->iconSize(), QSize(32, 32));
    // The bold and line-break tags are markup added around the two properties, while the brackets
    // that came from tipContent appear as entities and so are shown literally.
    QCOMPARE(continueButton->toolTip(),
             QStringLiteral("<b>Continue</b><br/>Writes on &lt;here&gt;"));
    QCOMPARE(continueButton->accessibleName(), QStringLiteral("Continue"));

    // Three small buttons to a column, the fourth starts the next column.
    QList<KToolButton*> small;
    for (const char* text : {"S1", "S2", "S3", "S4"})
        small << buttonWithText(&page, QLatin1String(text));
    QVERIFY(!small.contains(nullptr));
    for (KToolButton* button : small) {
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QCOMPARE(button->iconSize(), QSize(16, 16));
    }
    // The buttons need not share a parent, so positions are compared on the screen and not in the
    // coordinates of one widget.
    const auto globalPos = [](QWidget* w) { return w->mapToGlobal(QPoint(0, 0)); };
    // S1, S2 and S3 share a left edge and go downwards; S4 stands further right at the height of
    // S1. The whole block lies to the right of the large button.
    QCOMPARE(globalPos(small.at(0)).x(), globalPos(small.at(2)).x());
    QVERIFY(globalPos(small.at(0)).y() < globalPos(small.at(1)).y());
    QVERIFY(globalPos(small.at(1)).y() < globalPos(small.at(2)).y());
    QVERIFY(globalPos(small.at(3)).x() > globalPos(small.at(0)).x());
    QCOMPARE(globalPos(small.at(3)).y(), globalPos(small.at(0)).y());
    QVERIFY(globalPos(small.at(0)).x() > globalPos(continueButton).x());

    const QList<KSeparatorWidget*> separators = page.findChildren<KSeparatorWidget*>();
    QCOMPARE(separators.size(), 1);
    QVERIFY(separators.at(0)->isVisible());
    QVERIFY(globalPos(separators.at(0)).x() > globalPos(small.at(3)).x());
    QVERIFY(globalPos(separators.at(0)).x() < globalPos(heads.at(1)).x());

    // The caption lies under the group's buttons and spans them, in smaller, quieter text.
    const QRect caption(globalPos(heads.at(0)), heads.at(0)->size());
    for (KToolButton* button : QList<KToolButton*>{continueButton} + small) {
        const QRect area(globalPos(button), button->size());
        // bottom() is the last row inside a rectangle: a button with top 0 and height 60 has
        // bottom 59. A caption starting right below it at 60 passes.
        QVERIFY2(caption.top() >= area.bottom(), qPrintable(button->text()));
        QVERIFY2(caption.left() <= area.left() && caption.right() >= area.right(),
                 qPrintable(button->text()));
    }
    // Both fonts have to be sized in points for this to mean anything, since pointSizeF() is -1
    // for a font sized in pixels.
    QVERIFY(heads.at(0)->font().pointSizeF() < continueButton->font().pointSizeF());
    // A caption that has an icon must not grow to the height of a real button because of it: its
    // hint has to stay under half of the large button's.
    QVERIFY(heads.at(0)->icon().isNull() ||
            heads.at(0)->sizeHint().height() < continueButton->sizeHint().height() / 2);
    QVERIFY(globalPos(separators.at(0)).x() > caption.right());

    KToolButton* templates = buttonWithText(&page, QStringLiteral("Templates"));
    QVERIFY(templates);
    QVERIFY(templates->hasDropDown());
}

// The first group button a module finds below a group widget is its caption, as in the suite:
// the caption is made before the group's buttons.
void TestHostWidgets::ribbonCaptionIsTheGroupsFirstButton()
{
    KRbTabCommand tab(nullptr, nullptr);
    auto* group = new KAutoHideListCommand(nullptr, &tab);
    group->setText(QStringLiteral("Group"));
    addCommand(group, QStringLiteral("Only"));
    tab.addSubCommand(group);
    KRbTabPage page(&tab, nullptr);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    KToolButton* only = buttonWithText(&page, QStringLiteral("Only"));
    QVERIFY(only);
    // findChildren goes through the children in the order they were added, so the first entry is
    // the widget made first. Making the caption after the buttons, or lowering a button in the
    // stacking order, would change the answer.
    const QList<KToolButton*> inGroup = only->parentWidget()->findChildren<KToolButton*>();
    QVERIFY(!inGroup.isEmpty());
    QCOMPARE(inGroup.first()->metaObject()->className(), "KRbLogicGroupButton");
}

// zh_CN is shipped: without a CJK font its texts would draw as empty boxes (the set-up installs
// fonts-noto-cjk).
void TestHostWidgets::chineseTextsHaveAFont()
{
    const QStringList families = QFontDatabase().families(QFontDatabase::SimplifiedChinese);
    QVERIFY2(!families.isEmpty(),
             "no font for Simplified Chinese: install fonts-noto-cjk (scripts/setup.sh)");
    // The first family that claims the writing system is the one examined, and it has to contain
    // the characters used. The loop goes by QChar, which suits these characters because a single
    // QChar holds each of them.
    const QFontMetrics metrics{QFont(families.constFirst())};
    // "Writing" and "Rewrite" as the shipped translation has them.
    for (const QChar c : QString::fromUtf8("\xe5\x86\x99\xe4\xbd\x9c\xe6\x94\xb9\xe5\x86\x99"))
        QVERIFY2(metrics.inFont(c), qPrintable(QString(c)));
}

// The arrows follow the scroll range as soon as it changes, not only after scrolling: a page
// filled while another tab is current, or given more groups while shown, has a usable right
// arrow the moment it shows.
void TestHostWidgets::ribbonArrowsFollowTheRange_data()
{
    QTest::addColumn<bool>("filledWhileHidden");
    QTest::newRow("filled while another tab is current") << true;
    QTest::newRow("filled while shown") << false;
}

void TestHostWidgets::ribbonArrowsFollowTheRange()
{
    QFETCH(bool, filledWhileHidden);
    KRbTabCommand tab(nullptr, nullptr);
    auto* group = new KAutoHideListCommand(nullptr, &tab);
    group->setText(QStringLiteral("Group"));
    addCommand(group, QStringLiteral("One"));
    tab.addSubCommand(group);
    // Declared after the tab, so the stack and its page are destroyed while the commands they show
    // still exist.
    QStackedWidget pages;
    auto* other = new QWidget(&pages);
    auto* page = new KRbTabPage(&tab, &pages);
    pages.addWidget(other);
    pages.addWidget(page);
    pages.setCurrentWidget(filledWhileHidden ? other : static_cast<QWidget*>(page));
    pages.resize(400, 100);
    pages.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pages));
    QToolButton* right = nullptr;
    // The arrows are plain tool buttons inside the page and are recognised by their accessible
    // name, so a change of that wording breaks this test and ribbonScrollsWhenNarrow.
    for (QToolButton* button : page->findChildren<QToolButton*>()) {
        if (button->accessibleName() == QLatin1String("Scroll the ribbon right"))
            right = button;
    }
    QVERIFY(right);

    for (int i = 0; i < 12; ++i)
        addCommand(group, QStringLiteral("Button number %1").arg(i));
    // The page rebuilds itself later, from the event loop. Waiting here lets that happen before
    // the page becomes current, so that in the first row the scroll range really changes while the
    // page is hidden.
    QTest::qWait(50);
    // In the second row the page is current already and this does nothing; the arrow then has to
    // appear because of the added buttons alone.
    pages.setCurrentWidget(page);
    QTRY_VERIFY(right->isVisible());
    QVERIFY(right->isEnabled());
    // The page must scroll its surplus and not push the window wider through its minimum size.
    QCOMPARE(pages.size(), QSize(400, 100));

    // Its size hint is the width that needs no arrows.
    pages.resize(page->sizeHint().width(), 100);
    QTRY_VERIFY(!right->isVisible());
}

namespace {
// A ribbon of two tabs, the second with a group of one button; the first is current.
struct TwoTabs
{
    // The second and button pointers are not owners: the commands hang below the bar and live as
    // long as it does. Index 0 is chosen last so that the second tab has not been shown when a
    // test starts.
    TwoTabs() : bar(nullptr, nullptr)
    {
        bar.addTab(QStringLiteral("CT_Home"), QStringLiteral("Home"));
        second = bar.addTab(QStringLiteral("CT_AI"), QStringLiteral("AI"));
        auto* group = new KAutoHideListCommand(nullptr, second);
        group->setText(QStringLiteral("Group"));
        button = addCommand(group, QStringLiteral("Far"));
        second->addSubCommand(group);
        bar.tabBar()->setCurrentIndex(0);
    }
    // Looks among the pages that already exist and returns null if there is none for the tab.
    // bar.page() builds a missing page, so using it here would spoil the checks that nothing has
    // been built yet.
    KRbTabPage* builtPage(const KRbTabCommand* tab) const
    {
        for (KRbTabPage* page : bar.findChildren<KRbTabPage*>()) {
            if (page->tab() == tab)
                return page;
        }
        return nullptr;
    }

    KRbTabWidget bar;
    KRbTabCommand* second = nullptr;
    KTriggerCommand* button = nullptr;
};
} // namespace

// A tab nobody has looked at costs no widgets: its page comes with its first showing, or when
// someone asks for it.
void TestHostWidgets::tabPageIsBuiltWhenFirstShown()
{
    TwoTabs ribbon;
    QVERIFY(!ribbon.builtPage(ribbon.second));
    QVERIFY(!buttonWithText(&ribbon.bar, QStringLiteral("Far")));

    ribbon.bar.tabBar()->setCurrentIndex(1);
    KRbTabPage* shown = ribbon.builtPage(ribbon.second);
    QVERIFY(shown);
    KToolButton* far = buttonWithText(shown, QStringLiteral("Far"));
    QVERIFY(far);
    QCOMPARE(far->defaultCommand(), ribbon.button);
    // Asking for a page that exists returns it and does not build another.
    QCOMPARE(ribbon.bar.page(ribbon.second), shown);

    // Asked for before it is shown: built then, and the same page when it is shown.
    TwoTabs other;
    KRbTabPage* asked = other.bar.page(other.second);
    QVERIFY(asked);
    QVERIFY(buttonWithText(asked, QStringLiteral("Far")));
    other.bar.tabBar()->setCurrentIndex(1);
    QCOMPARE(other.builtPage(other.second), asked);
    QVERIFY(!other.bar.page(nullptr));
}

// The tab button shows the entry command; the pages, which show the tabs' own commands, stay.
void TestHostWidgets::entryCommandKeepsThePages()
{
    TwoTabs ribbon;
    ribbon.bar.tabBar()->setCurrentIndex(1);
    // The guarded pointers become null if the page or its button is deleted, so the checks after
    // setEntryCommand prove that the same objects survived and not merely that similar ones exist.
    const QPointer<KRbTabPage> page = ribbon.builtPage(ribbon.second);
    const QPointer<KToolButton> far = buttonWithText(page, QStringLiteral("Far"));
    QVERIFY(far);
    KTriggerCommand entry(nullptr, nullptr);
    entry.setText(QStringLiteral("Entry"));

    ribbon.second->setEntryCommand(&entry);
    QVERIFY(page);
    QVERIFY(far);
    QCOMPARE(ribbon.bar.tabBar()->tabButtonAt(1)->text(), QStringLiteral("Entry"));
    QCOMPARE(ribbon.bar.tabBar()->currentIndex(), 1);
}

// Covers both ways a page follows its commands: changes of state are applied to the existing
// widgets at once, while added or removed commands lead to a later rebuild.
void TestHostWidgets::ribbonFollowsCommands()
{
    KRbTabCommand tab(nullptr, nullptr);
    auto* first = new KAutoHideListCommand(nullptr, &tab);
    first->setText(QStringLiteral("First"));
    KTriggerCommand* only = addCommand(first, QStringLiteral("Only"));
    tab.addSubCommand(first);
    tab.addSeparator();
    auto* second = new KAutoHideListCommand(nullptr, &tab);
    second->setText(QStringLiteral("Second"));
    addCommand(second, QStringLiteral("Other"));
    tab.addSubCommand(second);

    KRbTabPage page(&tab, nullptr);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    KToolButton* onlyButton = buttonWithText(&page, QStringLiteral("Only"));
    QVERIFY(onlyButton);
    only->setEnabled(false);
    QVERIFY(!onlyButton->isEnabled());

    // Hiding the group's only command hides the group and the separator it no longer needs.
    only->setVisible(false);
    // The caption and the separator are hidden, not deleted, so they can still be looked up here.
    // isVisibleTo() asks whether something between the widget and the page hides it.
    QVERIFY(!buttonWithText(&page, QStringLiteral("First"))->isVisibleTo(&page));
    QVERIFY(!page.findChildren<KSeparatorWidget*>().at(0)->isVisibleTo(&page));
    only->setVisible(true);
    QVERIFY(buttonWithText(&page, QStringLiteral("First"))->isVisibleTo(&page));
    QVERIFY(page.findChildren<KSeparatorWidget*>().at(0)->isVisibleTo(&page));

    // A command added to a group, or a nested list, rebuilds the page once the filling is done.
    addCommand(second, QStringLiteral("Added"));
    // The rebuild may replace buttons made earlier, so from here on they are looked up afresh and
    // onlyButton is no longer used.
    QTRY_VERIFY(buttonWithText(&page, QStringLiteral("Added")));
    auto* nested = new KAutoHideListCommand(nullptr, second);
    nested->setText(QStringLiteral("Nested"));
    second->addSubCommand(nested);
    // The nested list is empty when it joins its group and therefore hidden. This command makes it
    // visible, so its button has to appear even though the change happened one level further down.
    addCommand(nested, QStringLiteral("Deep"));
    QTRY_VERIFY(buttonWithText(&page, QStringLiteral("Nested")));
    QVERIFY(buttonWithText(&page, QStringLiteral("Nested"))->isVisibleTo(&page));
    tab.clear();
    // Captions count as tool buttons here, so an empty tab must lose those too. The scroll arrows
    // are of another class and do not disturb the check.
    QTRY_VERIFY(page.findChildren<KToolButton*>().isEmpty());
}

void TestHostWidgets::ribbonDropDownOpensExtendedWidget()
{
    KRbTabCommand tab(nullptr, nullptr);
    auto* group = new KAutoHideListCommand(nullptr, &tab);
    group->setText(QStringLiteral("Group"));
    auto* directory = new KAutoHideListCommand(nullptr, group);
    directory->setText(QStringLiteral("Directory"));
    KTriggerCommand* report = addCommand(directory, QStringLiteral("Report"));
    group->addSubCommand(directory);
    auto* service = new DropDownCommand(nullptr, group);
    service->setText(QStringLiteral("Service"));
    group->addSubCommand(service);
    tab.addSubCommand(group);
    // The module's own pocket widget for the service command.
    KRbTabPage page(&tab, nullptr);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    KToolButton* button = buttonWithText(&page, QStringLiteral("Directory"));
    QVERIFY(button);
    // The press alone opens the drop-down; no release is sent. The button has to stay down for as
    // long as the popup is open.
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    // The popup is deleted after it closes, so it is held by a guarded pointer. The deletion is
    // left to the event loop, which is why its end is awaited with QTRY_VERIFY further down.
    QPointer<QWidget> popup = button->popupWidget();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QVERIFY(button->isDown());
    auto* menu = popup->findChild<KMenuWidget*>();
    QVERIFY(menu);
    QCOMPARE(menu->items().size(), 1);
    QSignalSpy spy(report, &KCommand::triggered);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->items().at(0)->geometry().center());
    QCOMPARE(spy.count(), 1);
    QTRY_VERIFY(!popup);
    QVERIFY(!button->isDown());

    // This button has no parent and is never shown. Its popup holds whatever the command's
    // createExtendedWidget returns, here the named label and not a menu.
    KCefPopupMenuButton cefButton(nullptr, service);
    QTest::mousePress(&cefButton, Qt::LeftButton, {}, cefButton.rect().center());
    QVERIFY(cefButton.popupWidget());
    QVERIFY(cefButton.popupWidget()->findChild<QWidget*>(QStringLiteral("dropDownContents")));
    cefButton.popupWidget()->close();
}

void TestHostWidgets::ribbonScrollsWhenNarrow()
{
    KRbTabCommand tab(nullptr, nullptr);
    auto* group = new KAutoHideListCommand(nullptr, &tab);
    group->setText(QStringLiteral("Group"));
    for (int i = 0; i < 12; ++i)
        addCommand(group, QStringLiteral("Button number %1").arg(i));
    for (int i = 0; i < 6; ++i)
        addCommand(group, QStringLiteral("Small %1").arg(i), 2);
    tab.addSubCommand(group);

    KRbTabPage page(&tab, nullptr);
    page.resize(300, 100);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QToolButton* left = nullptr;
    QToolButton* right = nullptr;
    for (QToolButton* button : page.findChildren<QToolButton*>()) {
        if (button->accessibleName() == QLatin1String("Scroll the ribbon left"))
            left = button;
        else if (button->accessibleName() == QLatin1String("Scroll the ribbon right"))
            right = button;
    }
    QVERIFY(left && right);
    QTRY_VERIFY(right->isVisible());
    QVERIFY(left->isVisible());
    // The arrows appear as a pair as soon as the content is too wide. The one pointing to an end
    // already reached is disabled but stays visible, so the space they take does not change while
    // scrolling.
    QVERIFY(!left->isEnabled());
    QVERIFY(right->isEnabled());

    // Nothing is squeezed: every button keeps the width it asks for.
    const QList<KToolButton*> buttons = page.findChildren<KToolButton*>();
    // Twelve large buttons, six small ones and the group's caption make 19.
    QCOMPARE(buttons.size(), 19);
    for (KToolButton* button : buttons)
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));

    KToolButton* last = buttonWithText(&page, QStringLiteral("Small 5"));
    QVERIFY(last);
    // The last button's right edge in page coordinates. It is a lambda so that it is worked out
    // again after the scrolling and after the resize.
    const auto rightEdge = [&] { return last->mapTo(&page, QPoint(last->width(), 0)).x(); };
    QVERIFY(rightEdge() > page.width());
    // Clicks until the arrow disables itself at the end of the range. The limit of 100 turns an
    // arrow that never gets there into a failure instead of an endless loop.
    for (int clicks = 0; right->isEnabled() && clicks < 100; ++clicks)
        right->click();
    QVERIFY(!right->isEnabled());
    QVERIFY(left->isEnabled());
    // At the end the last button has to lie clear of the right arrow, not underneath it.
    QVERIFY(rightEdge() <= right->x());

    page.resize(4000, 100);
    QTRY_VERIFY(!right->isVisible());
    QVERIFY(!left->isVisible());
    QVERIFY(rightEdge() <= page.width());
}

// The name ending in .invalid is reserved and never resolves, so that row fails in the same way
// with or without a network. The last address has a space in its host and a malformed percent
// escape.
void TestHostWidgets::webViewFailurePage_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("unresolvable host") << "https://assistant.example.invalid/";
    QTest::newRow("empty") << "";
    QTest::newRow("not a URL") << "http://exa mple.com/%zz";
}

void TestHostWidgets::webViewFailurePage()
{
    QFETCH(QString, url);
    LogCapture log;
    auto* view = new KCefViewWidget;
    // The guard deletes the view if a check returns early, and lets the test delete it on purpose
    // at the end to see that the manager forgets its name.
    QScopedPointer<KCefViewWidget> guard(view);
    KWebviewParams params;
    params.url = url;
    params.name = QStringLiteral("test_view");
    params.size = QSize(300, 200);
    params.showWaitingPage = true;
    params.showFailedPage = true;
    // Shorter than the 25 seconds the spy waits, so a load that hangs is ended by the view's own
    // time limit before the test gives up.
    params.loadTimeoutMs = 20000;
    QSignalSpy finished(view, &KCefViewWidget::loadFinished);
    view->init(params);
    QCOMPARE(KCoreApplication::getWebviewManager()->getWebviewWidget(QStringLiteral("test_view")),
             view);
    // Even an empty address must not fail inside init(). The wait below reacts to signals that
    // arrive after it starts, so a failure reported earlier would be missed.
    QCOMPARE(view->state(), KCefViewWidget::Loading);
    QVERIFY(finished.wait(25000));
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QCOMPARE(view->state(), KCefViewWidget::Failed);
    QWidget* failed = view->currentPage();
    QVERIFY(failed);
    QVERIFY(failed->findChild<QPushButton*>());
    const QStringList lines = log.texts(QStringLiteral("khost"));
    // A failed load leaves exactly one line in the log. Its beginning is compared with the address
    // as it was given; the reason that follows depends on the error and is left open.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.at(0).startsWith(
                 QStringLiteral("web view test_view could not load \"%1\": ").arg(url)),
             qPrintable(lines.at(0)));

    // Retry loads again and fails again, through a fresh failure page (which may take the old
    // one's address once that is freed).
    const QPointer<QWidget> oldPage(failed);
    // The click may lead to the deletion of the very page that holds the button, so afterwards the
    // old page is used through the guarded pointer alone.
    QTest::mouseClick(failed->findChild<QPushButton*>(), Qt::LeftButton);
    QVERIFY(finished.wait(25000));
    QCOMPARE(view->state(), KCefViewWidget::Failed);
    QVERIFY(view->currentPage());
    QVERIFY(oldPage.isNull() || view->currentPage() != oldPage.data());
    guard.reset();
    QVERIFY(!KCoreApplication::getWebviewManager()->getWebviewWidget(QStringLiteral("test_view")));
}

// Needs a display that draws web pages: CTest runs it under Xvfb as tst_hostwidgets_webengine.
void TestHostWidgets::webViewKeepsLocalPagesLocal()
{
#ifdef KHOST_HAS_WEBENGINE
    // These platforms, or a missing shared OpenGL context, make the test skip before a view is
    // created, because the engine could not draw there.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal") ||
        !QOpenGLContext::globalShareContext())
        QSKIP("this display cannot draw web pages");
    KCefViewWidget view;
    KWebviewParams params;
    params.url = QStringLiteral("about:blank");
    view.init(params);
    // The engine's view is a child of the widget and is reached by its type. Its settings are in
    // place after init(), so a blank page is enough and no load has to finish.
    const auto* engine = view.findChild<QWebEngineView*>();
    QVERIFY(engine);
    const QWebEngineSettings* settings = engine->settings();
    // With both attributes off, a page from the local disk can neither load from the network nor
    // read other local files.
    QVERIFY(!settings->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls));
    QVERIFY(!settings->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
#else
    QSKIP("built without a web engine");
#endif
}

void TestHostWidgets::pluginsSettingsRoundTrip()
{
    QTemporaryDir dir;
    // Redirects the user's INI files to the temporary folder. It must come before the first
    // settings object, because setPath has no effect on objects that already exist.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    {
        // The inner block ends the life of the writing object, whose destructor saves pending
        // changes. The second object then reads the value by its full path, group and key joined
        // by a slash.
        KCCPluginsSettings settings(false);
        settings.beginGroup(QStringLiteral("ktalvoentry"));
        settings.setValue(QStringLiteral("ai_privilege_url"), QStringLiteral("https://a.test/"));
        settings.endGroup();
    }
    KCCPluginsSettings settings(false);
    QVERIFY(settings.fileName().startsWith(dir.path()));
    QVERIFY(settings.fileName().contains(QStringLiteral("Varlo")));
    QCOMPARE(settings.value(QStringLiteral("ktalvoentry/ai_privilege_url")).toString(),
             QStringLiteral("https://a.test/"));
    QVERIFY(settings.value(QStringLiteral("ktalvoentry/missing")).toString().isEmpty());
}

namespace {
// The host editor with its cursor phase in view.
class CursorSequenceEdit : public KxKeySequenceEdit
{
public:
    using KxKeySequenceEdit::isCursorVisible;
    using KxKeySequenceEdit::KxKeySequenceEdit;
};

// Translates the names used in the keySequenceRecords rows. A name that is not in the table gives
// Key_unknown, so a new row may need a new entry here.
Qt::Key keyNamed(const QString& name)
{
    static const QHash<QString, Qt::Key> keys = {
        {"Ctrl", Qt::Key_Control},  {"Shift", Qt::Key_Shift},  {"Alt", Qt::Key_Alt},
        {"K", Qt::Key_K},           {"F5", Qt::Key_F5},        {"Backspace", Qt::Key_Backspace},
        {"Return", Qt::Key_Return}, {"Escape", Qt::Key_Escape}};
    return keys.value(name, Qt::Key_unknown);
}

// Combines names joined by a plus sign into flags. The order makes no difference, so "Shift+Ctrl"
// equals "Ctrl+Shift"; an empty string gives no modifier, and unknown names are ignored.
Qt::KeyboardModifiers modifiersNamed(const QString& names)
{
    Qt::KeyboardModifiers modifiers;
    for (const QString& name : names.split('+', Qt::SkipEmptyParts)) {
        if (name == "Ctrl")
            modifiers |= Qt::ControlModifier;
        else if (name == "Shift")
            modifiers |= Qt::ShiftModifier;
        else if (name == "Alt")
            modifiers |= Qt::AltModifier;
    }
    return modifiers;
}
} // namespace

void TestHostWidgets::switchSizesAndClicks_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("sizeType");
    QTest::addColumn<QSize>("size");
    QTest::newRow("small") << int(Qt::Horizontal) << 1 << QSize(28, 16);
    QTest::newRow("medium") << int(Qt::Horizontal) << 2 << QSize(36, 20);
    // Turning the switch upright swaps the two sides: 28 by 16 becomes 16 by 28.
    QTest::newRow("upright") << int(Qt::Vertical) << 1 << QSize(16, 28);
    QTest::newRow("unknown size type: small") << int(Qt::Horizontal) << 7 << QSize(36, 20);
}

void TestHostWidgets::switchSizesAndClicks()
{
    QFETCH(int, orientation);
    QFETCH(int, sizeType);
    QFETCH(QSize, size);
    KLiteSwitch toggle(Qt::Orientation(orientation), sizeType);
    QCOMPARE(toggle.sizeHint(), size);
    toggle.resize(size);
    toggle.show();
    QSignalSpy toggled(&toggle, &QAbstractButton::toggled);
    QTest::mouseClick(&toggle, Qt::LeftButton);
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.first().first().toBool(), true);
    toggle.setEnabled(false);
    QTest::mouseClick(&toggle, Qt::LeftButton);
    // The click on the disabled switch must leave the count at 1 and thereby the switch in its
    // checked state.
    QCOMPARE(toggled.count(), 1);
    // Grabbing makes the widget paint itself, so this runs the drawing code for a switch that is
    // both checked and disabled.
    QVERIFY(!toggle.grab().isNull());
}

void TestHostWidgets::keySequenceRecords_data()
{
    // A row is a script of tokens separated by spaces. The expected counts cover the whole script,
    // and focus is compared after the last token.
    QTest::addColumn<QString>("keys"); // "press:KEY", "release:KEY", "click:KEY[:MODIFIERS]"
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<int>("changed");
    QTest::addColumn<int>("modified");
    QTest::addColumn<bool>("focused"); // still focused afterwards

    QTest::newRow("with a modifier") << "click:K:Ctrl"
                                     << "Ctrl + K" << 1 << 0 << false;
    // The modifiers are typed as Shift+Ctrl and still come out with Ctrl first, so the order of
    // the text is fixed by the editor.
    QTest::newRow("two modifiers in order") << "click:F5:Shift+Ctrl"
                                            << "Ctrl + Shift + F5" << 1 << 0 << false;
    // The editor adds Ctrl by itself to a bare key, and that completion is what keyModified
    // reports. It is the one row where that count is not 0.
    QTest::newRow("no modifier: completed with Ctrl") << "click:K"
                                                      << "Ctrl + K" << 1 << 1 << false;
    QTest::newRow("double tap") << "press:Ctrl release:Ctrl press:Ctrl"
                                << "Ctrl + Ctrl" << 1 << 0 << false;
    // Two presses without a release between them are a key held down and repeating, which must not
    // pass for a double tap.
    QTest::newRow("held, not tapped twice") << "press:Ctrl press:Ctrl"
                                            << "" << 0 << 0 << true;
    QTest::newRow("two different modifiers") << "press:Ctrl release:Ctrl press:Shift"
                                             << "" << 0 << 0 << true;
    // Counts two changes, one for recording Alt + K and one for clearing it. The first recording
    // ends the focus, and the body restores it before Backspace is sent.
    QTest::newRow("backspace clears, still recording") << "click:K:Alt click:Backspace"
                                                       << "" << 2 << 0 << true;
    QTest::newRow("return finishes") << "click:Return"
                                     << "" << 0 << 0 << false;
    QTest::newRow("escape leaves") << "click:Escape"
                                   << "" << 0 << 0 << false;
}

void TestHostWidgets::keySequenceRecords()
{
    QFETCH(QString, keys);
    QFETCH(QString, recorded);
    QFETCH(int, changed);
    QFETCH(int, modified);
    QFETCH(bool, focused);
    QWidget window;
    auto* edit = new KxKeySequenceEdit(&window);
    window.show();
    // A widget gets the keyboard focus within the active window, so without this hasFocus() could
    // stay false.
    QApplication::setActiveWindow(&window);
    QCOMPARE(edit->defaultText(), QStringLiteral("Ctrl + Ctrl"));
    QSignalSpy keyChanged(edit, &KxKeySequenceEdit::keyChanged);
    QSignalSpy keyModified(edit, &KxKeySequenceEdit::keyModified);
    for (const QString& token : keys.split(' ')) {
        // Backspace is typed again after the focus went: the user clicked back in.
        edit->setFocus();
        const QStringList parts = token.split(':');
        const Qt::Key key = keyNamed(parts.value(1));
        if (parts.first() == "press")
            QTest::keyPress(edit, key);
        else if (parts.first() == "release")
            QTest::keyRelease(edit, key);
        else
            QTest::keyClick(edit, key, modifiersNamed(parts.value(2)));
    }
    QCOMPARE(edit->toString(), recorded);
    QCOMPARE(keyChanged.count(), changed);
    QCOMPARE(keyModified.count(), modified);
    QCOMPARE(edit->hasFocus(), focused);
    // The default text starts as "Ctrl + Ctrl" and is replaced by what was recorded. Rows that end
    // with nothing recorded leave it unchecked.
    if (!recorded.isEmpty())
        QCOMPARE(edit->defaultText(), recorded);
}

void TestHostWidgets::keySequenceCursorBlinksWhileFocused()
{
    QWidget window;
    auto* edit = new CursorSequenceEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    // The only control of the window takes the focus as it opens.
    edit->clearFocus();
    QVERIFY(!edit->isCursorVisible());
    // Focus starts the blinking with the cursor shown. The two waits then see it go off and come
    // back, and losing the focus must hide it at once, whatever the phase.
    edit->setFocus();
    QVERIFY(edit->isCursorVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!edit->isCursorVisible(), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(edit->isCursorVisible(), 2000);
    edit->clearFocus();
    QVERIFY(!edit->isCursorVisible());
}

void TestHostWidgets::toastAnchoredToAWidget()
{
    // The journal is shared by the process and is compared as a whole below, so entries from
    // earlier tests have to go first.
    khostjournal::clear();
    QWidget window;
    window.resize(400, 300);
    window.move(50, 60);
    auto* anchor = new QWidget(&window);
    anchor->setObjectName("anchorPanel");
    anchor->setGeometry(100, 50, 200, 200);
    window.show();
    auto* toast = new KLiteToastWidget(&window, Qt::Tool, QString());
    toast->setText("Saved");
    toast->setMessageType(4);
    toast->setShowStayDuration(50);
    toast->setAnchorOffset(QPoint(0, 36));
    toast->show(anchor, Qt::AlignTop);
    QCOMPARE(
        khostjournal::entries(),
        (QVariantList{QVariantMap{
            {"call", "toast"}, {"text", "Saved"}, {"messageType", 4}, {"anchor", "anchorPanel"}}}));
    QVERIFY(toast->isVisible());
    // The anchor's place is asked for and not computed from the window's move(), since a window
    // manager may put the window elsewhere. The toast is a tool window, so its pos() is in screen
    // coordinates too.
    const QRect anchorOnScreen(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    QCOMPARE(toast->pos().y(), anchorOnScreen.top() + 36);
    // The centres may differ by one pixel, because halving an odd width in whole numbers rounds.
    QVERIFY(qAbs(toast->geometry().center().x() - anchorOnScreen.center().x()) <= 1);
    QTRY_VERIFY_WITH_TIMEOUT(!toast->isVisible(), 2000);

    // Without auto hide it stays; it follows its anchor out of sight.
    toast->setAutoHide(false);
    toast->show(anchor, Qt::AlignTop);
    // Longer than the stay of 50 ms set above, so a toast that still hid itself would be gone by
    // now.
    QTest::qWait(120);
    QVERIFY(toast->isVisible());
    anchor->hide();
    QVERIFY(!toast->isVisible());
    // The toast was last shown at this anchor and must not keep a dangling pointer to it, because
    // the next show() names no anchor.
    delete anchor;
    toast->show(Qt::AlignTop); // the anchor is gone: the parent takes its place
    QVERIFY(toast->isVisible());
}

// The types 1 to 4 are known. The values on either side of that range, 0 and 5, have to leave a
// warning in the log.
void TestHostWidgets::toastMessageTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("warned");
    for (int type = 1; type <= 4; ++type)
        QTest::newRow(qPrintable(QString::number(type))) << type << false;
    QTest::newRow("0") << 0 << true;
    QTest::newRow("5") << 5 << true;
}

void TestHostWidgets::toastMessageTypes()
{
    QFETCH(int, type);
    QFETCH(bool, warned);
    LogCapture log;
    QWidget window;
    // The toast is on the stack and yet a child of the window. Being declared later it is
    // destroyed first and leaves its parent, so the window does not delete it again.
    KLiteToastWidget toast(&window, Qt::Widget, QString());
    toast.setMessageType(type);
    // An unknown type is stored as given, warning or not, and the toast still has to be able to
    // draw itself.
    QCOMPARE(toast.messageType(), type);
    QCOMPARE(!log.texts("khost").isEmpty(), warned);
    toast.resize(toast.sizeHint());
    QVERIFY(!toast.grab().isNull());
}

// Each corner has its own bit in the flag: 1 is the top left, 3 adds the top right, and 12 holds
// the two bottom ones. Together 3 and 12 make 15, the fully rounded case.
void TestHostWidgets::boundPathCorners_data()
{
    QTest::addColumn<int>("corners");
    QTest::addColumn<QList<bool>>("rounded"); // top left, top right, bottom left, bottom right
    QTest::newRow("none") << 0 << QList<bool>{false, false, false, false};
    QTest::newRow("all") << 15 << QList<bool>{true, true, true, true};
    QTest::newRow("top") << 3 << QList<bool>{true, true, false, false};
    QTest::newRow("bottom") << 12 << QList<bool>{false, false, true, true};
    QTest::newRow("top left") << 1 << QList<bool>{true, false, false, false};
}

void TestHostWidgets::boundPathCorners()
{
    QFETCH(int, corners);
    QFETCH(QList<bool>, rounded);
    const QPainterPath path = KDrawHelper::getBoundPath(QRectF(0, 0, 100, 40), 8, corners);
    // The points lie one pixel in from the corners, in the order of the column's flags. With a
    // radius of 8 the arc at the top left is centred on (8, 8), and (1, 1) is about 9.9 away from
    // it, hence outside; a square corner would contain it.
    const QPointF tips[] = {{1.0, 1.0}, {99.0, 1.0}, {1.0, 39.0}, {99.0, 39.0}};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(!path.contains(tips[i]), rounded.at(i));
    QVERIFY(path.contains(QPointF(50, 20)));
}

void TestHostWidgets::liteDialogFrameAndDrag()
{
    KLiteDialog dialog(nullptr, Qt::Dialog);
    dialog.setShadowContentsMargins(QMargins(10, 10, 10, 10));
    dialog.setFrameSize(QSize(300, 200), false);
    // The frame size leaves out the shadow: 300 plus 10 on either side is 320, and 200 plus 10
    // above and below is 220.
    QCOMPARE(dialog.minimumSize(), QSize(320, 220));
    dialog.setDefaultCloseButtonGaps(23, 24);
    dialog.resize(320, 220);
    dialog.move(100, 100);
    dialog.show();
    QCoreApplication::processEvents();
    KLiteCloseButton* close = dialog.defaultCloseButton();
    // The gaps are measured from the box, not from the window. Its right side is at 320 - 10 =
    // 310, and right() names the last column inside a rectangle, so the button ends at 310 - 1 -
    // 23 = 286. Its top is at 10 + 24 = 34.
    QCOMPARE(close->geometry().right(), 310 - 1 - 23);
    QCOMPARE(close->geometry().top(), 10 + 24);

    // Dragging from the box's background moves it; from the shadow it does not.
    const auto drag = [&](const QPoint& from) {
        const QPoint start = dialog.pos();
        QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, from);
        // The move is built by hand so that it carries the pressed left button in its button
        // state, as a real drag does, and a matching screen position.
        QMouseEvent move(QEvent::MouseMove, from + QPoint(15, 5),
                         dialog.mapToGlobal(from) + QPoint(15, 5), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&dialog, &move);
        QTest::mouseRelease(&dialog, Qt::LeftButton, Qt::NoModifier, from + QPoint(15, 5));
        return dialog.pos() - start;
    };
    QCOMPARE(drag(QPoint(40, 100)), QPoint(15, 5));
    // Four pixels from the left edge is still inside the shadow, which is ten pixels wide.
    QCOMPARE(drag(QPoint(4, 100)), QPoint(0, 0));
    dialog.setAreaDragable(false);
    QCOMPARE(drag(QPoint(40, 100)), QPoint(0, 0));

    QSignalSpy rejected(&dialog, &QDialog::rejected);
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(rejected.count(), 1);
    // The close button's click has hidden the dialog, so it is shown again for the second half.
    // Escape has to reject it even when the close button is not there.
    dialog.show();
    dialog.setDefaultCloseButtonVisible(false);
    QVERIFY(close->isHidden());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(rejected.count(), 2);
}

void TestHostWidgets::labelLineHeightAndThemeColour()
{
    KLiteLabel label(nullptr);
    label.applyThemeClass("KTalvoSetting_Text_Description");
    // The same colour that colorFromTheme expects for the secondary text token.
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(0x5f, 0x66, 0x70));
    QCOMPARE(label.font().pixelSize(), 12);
    label.setText("one two three four five six seven eight nine ten eleven twelve");
    label.setWordWrap(true);
    label.setLineHeight(20);
    QVERIFY(label.hasHeightForWidth());
    // A width of 10000 holds the text on one line, so the height is exactly the line height. At 80
    // the text wraps, and the height must be a whole number of lines of 20.
    QCOMPARE(label.heightForWidth(10000), 20);
    const int narrow = label.heightForWidth(80);
    QVERIFY(narrow > 20);
    QCOMPARE(narrow % 20, 0);
    label.setEnabled(false);
    // The comparison can be exact because QColor keeps 16 bits per channel, and 0.4 of 65535 is
    // 26214 without a remainder.
    QCOMPARE(label.palette().color(QPalette::WindowText).alphaF(), 0.4);
    label.resize(80, narrow);
    QVERIFY(!label.grab().isNull());
    // A short wrapped text asks for the width that keeps it on one line, whatever its
    // fractional width rounds to.
    for (const char* text :
         {"QOR AI Setting", "Settings", "QOR AI 设置", "Invoke QOR AI shortcut keys"}) {
        label.setText(QString::fromUtf8(text));
        // A width hint that is even slightly too small would wrap the last word and give 40.
        QCOMPARE(label.heightForWidth(label.sizeHint().width()), 20);
    }
}

void TestHostWidgets::clickableLabelNeedsPressAndRelease()
{
    QWidget window;
    auto* label = new KLiteClickableLabel(&window);
    label->setText("My Cloud Document");
    label->setGeometry(0, 0, 150, 20);
    window.resize(300, 100);
    window.show();
    QSignalSpy clicked(label, &KLiteClickableLabel::labelClicked);
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QTest::mouseClick(label, Qt::RightButton);
    QCOMPARE(clicked.count(), 1);
    // Released away from the label: no click.
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The position is in label coordinates and lies outside its 150 by 20 pixels. The label gets
    // this release because the test sends the event to it directly.
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, QPoint(200, 50));
    QCOMPARE(clicked.count(), 1);
}

void TestHostWidgets::navigationItemRoundFlags()
{
    KLiteSimpleNavigationItem item;
    item.setText("Feedback");
    // 15 | 16 is 31, and just the low four bits are kept, so the flag reads back as 15.
    item.setRoundFlag(15 | 16);
    QCOMPARE(item.roundFlag(), 15);
    item.resize(300, 40);
    item.show();
    QSignalSpy clicked(&item, &QAbstractButton::clicked);
    QTest::mouseClick(&item, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!item.grab().isNull());
}

// The test class is defined in this source file and not in a header, so the code moc generates for
// it has to be included here, after the definition.
KTALVO_TEST_MAIN(TestHostWidgets)
#include "tst_hostwidgets.moc"
