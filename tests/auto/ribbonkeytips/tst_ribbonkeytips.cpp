/*
 * Types key tips into a small ribbon with real key events and checks which tips show, which
 * characters are pending, which popups are open and which commands ran. KeyTipRibbon builds and
 * shows the window, press() sends each key to whatever popup or window is active at that moment,
 * and shown(), keyTips() and the commands' counters are read afterwards. Most cases are rows of
 * one table; the other tests cover tab clicks, keys and clicks that end the tips, label geometry
 * and the bindings given to assistive technology. Each test builds a fixture of its own, so no
 * state passes between rows except popups, which cleanup() closes.
 */
#include "countingcommand.h"
#include "ktestmain.h"
#include "ribbonwindow.h"

#include "command/klistcommand.h"
#include "ribbon/kaccessible.h"
#include "ribbon/kmenuwidget.h"
#include "ribbon/kmenuwidgetitem.h"
#include "ribbon/krbkeytips.h"
#include "ribbon/krbsubtabbar.h"
#include "ribbon/krbtabcommand.h"
#include "ribbon/krbtabpage.h"
#include "ribbon/krbtabwidget.h"
#include "ribbon/ktoolbutton.h"
#include "window/kxmainwindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QKeySequence>

namespace {
// The ribbon a test types on: Home (H), Insert (N) and the AI tab (A), whose one group holds
// Summarize (S), the drop-down Rewrite (R: Polish P, Expand E, and More M with Shorter S),
// Two (Y1), Three (Y2) and Plain, which has no tip.
struct KeyTipRibbon
{
    RibbonWindow ribbon;
    CountingCommand* summarize = nullptr;
    KListCommand* rewrite = nullptr;
    CountingCommand* polish = nullptr;
    CountingCommand* shorter = nullptr;
    CountingCommand* two = nullptr;
    CountingCommand* plain = nullptr;
    CountingCommand* homeTabClicks = nullptr;

    // Text, spaceHint and tip are set before addSubCommand(), so whatever that call sets off
    // already finds the command complete. An empty tip leaves the keyTip property unset instead of
    // storing an empty string, which is how Plain comes to have none.
    template <typename T>
    static T* add(KListCommand* list, const QString& text, const QString& tip, int spaceHint = 2)
    {
        auto* command = new T(list->host(), list);
        command->setNeedLogin(false);
        command->setText(text);
        command->setProperty("spaceHint", spaceHint);
        if (!tip.isEmpty())
            command->setProperty("keyTip", tip);
        list->addSubCommand(command);
        return command;
    }

    KeyTipRibbon()
    {
        // Tips go to tabs by position. The third is empty, so that tab gets no property and the
        // expected tab tips are H, N, A. value(i) yields an empty string past the end of the list,
        // so further tabs are skipped and at(i) stays in range.
        const QStringList tabTips{"H", "N", QString(), "A"};
        for (int i = 0; i < ribbon.tabList()->count(); ++i) {
            if (!tabTips.value(i).isEmpty())
                ribbon.tabList()->subCommand(i)->setProperty("keyTip", tabTips.at(i));
        }
        auto* group = add<KListCommand>(ribbon.aiTab(), QStringLiteral("Writing"), QString());
        summarize =
            add<CountingCommand>(group, QStringLiteral("Summarize"), QStringLiteral("S"), 3);
        rewrite = add<KListCommand>(group, QStringLiteral("Rewrite"), QStringLiteral("R"));
        polish = add<CountingCommand>(rewrite, QStringLiteral("Polish"), QStringLiteral("P"));
        add<CountingCommand>(rewrite, QStringLiteral("Expand"), QStringLiteral("E"));
        auto* more = add<KListCommand>(rewrite, QStringLiteral("More"), QStringLiteral("M"));
        // S is used twice, here and for Summarize, at different levels: "Alt, A, S" must run
        // Summarize and "Alt, A, R, M, S" must run Shorter.
        shorter = add<CountingCommand>(more, QStringLiteral("Shorter"), QStringLiteral("S"));
        // Y1 and Y2 share their first character, so a typed Y can only narrow the choice and a
        // second character must decide.
        two = add<CountingCommand>(group, QStringLiteral("Two"), QStringLiteral("Y1"));
        add<CountingCommand>(group, QStringLiteral("Three"), QStringLiteral("Y2"));
        plain = add<CountingCommand>(group, QStringLiteral("Plain"), QString());
        ribbon.window()->resize(900, 360);
        ribbon.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(ribbon.window()));
        // press() looks for the active window and its focus widget, so the window must be active
        // before the first key. Focus starts in the view, which otherKeysAndClicksEndTheTips()
        // relies on when it checks that Tab moved it.
        ribbon.window()->activateWindow();
        ribbon.window()->getActiveView()->setFocus();
        QCoreApplication::sendPostedEvents();
    }

    KRbKeyTips* keyTips() const { return ribbon.window()->keyTips(); }

    QStringList shown() const
    {
        QStringList tips;
        for (const KRbKeyTipLayer::Tip& tip : keyTips()->shownTips())
            tips << tip.text;
        return tips;
    }

    KToolButton* button(const KCommand* command) const
    {
        // Several buttons may carry the same default command, so the visible one is taken; the tab
        // that holds it must therefore be showing when this is called.
        for (KToolButton* each : ribbon.window()->findChildren<KToolButton*>()) {
            if (each->defaultCommand() == command && each->isVisible())
                return each;
        }
        return nullptr;
    }

    // The keys as a user presses them, in Qt's portable text; "Alt" alone is that key.
    static void press(const QString& keys)
    {
        // "Alt, A, R" becomes three presses. The target is looked up again for each key because
        // the key before may have opened or closed a popup: after R, the next key has to go to the
        // drop-down.
        for (const QString& key : keys.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
            QWidget* window = QApplication::activePopupWidget();
            if (!window)
                window = QApplication::activeWindow();
            QVERIFY(window);
            QWidget* target = window->focusWidget() ? window->focusWidget() : window;
            if (key == QLatin1String("Alt")) {
                QTest::keyClick(target, Qt::Key_Alt);
                continue;
            }
            // A parsed combination holds key and modifiers in one integer. "Shift+A" is split by
            // the mask into Key_A and ShiftModifier, the two arguments keyClick() wants.
            const int combination = QKeySequence::fromString(key)[0];
            QTest::keyClick(target, Qt::Key(combination & ~Qt::KeyboardModifierMask),
                            Qt::KeyboardModifiers(combination & Qt::KeyboardModifierMask));
            QCoreApplication::sendPostedEvents();
        }
    }
};

// Compares the whole window type with Popup, so tool tips, whose type value includes the Popup
// bits, do not count. An open sub-menu counts beside its drop-down, which gives 2 for "Alt, A, R,
// M".
int openPopups()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += widget->isVisible() && widget->windowType() == Qt::Popup ? 1 : 0;
    return count;
}
} // namespace

// The key tips of the host's ribbon, typed as a keyboard user types them.
class TestRibbonKeyTips : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { kaccessible::install(); }

    void cleanup()
    {
        // Closing the topmost popup makes the one beneath it active, so the loop runs until none
        // is left. Qt Test calls this after failed rows too, which keeps an open menu from taking
        // the next row's keys.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    void typedAsTheUserTypes_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("popups");
        // What ran: Summarize, Polish, Shorter, Two.
        QTest::addColumn<QList<int>>("triggered");
        const QList<int> none{0, 0, 0, 0};
        // The three levels in the order the tips are listed, since QCOMPARE on string lists is
        // sensitive to order. Plain is absent from the controls because it has no tip.
        const QStringList tabs{"H", "N", "A"};
        const QStringList controls{"S", "R", "Y1", "Y2"};
        const QStringList rows{"P", "E", "M"};
        QTest::newRow("Alt shows the tabs' tips") << "Alt" << tabs << "" << 0 << none;
        QTest::newRow("so does F10") << "F10" << tabs << "" << 0 << none;
        QTest::newRow("a tab's tip shows its controls'") << "Alt, A" << controls << "" << 0 << none;
        QTest::newRow("Alt with a tab's letter goes straight there")
            << "Alt+A" << controls << "" << 0 << none;
        QTest::newRow("a control's tip clicks it")
            << "Alt, A, S" << QStringList() << "" << 0 << QList<int>{1, 0, 0, 0};
        QTest::newRow("shifted, the letter is the same")
            << "Alt, Shift+A, Shift+S" << QStringList() << "" << 0 << QList<int>{1, 0, 0, 0};
        QTest::newRow("a drop-down opens with tips on its rows")
            << "Alt, A, R" << rows << "" << 1 << none;
        QTest::newRow("a row's tip chooses it")
            << "Alt, A, R, P" << QStringList() << "" << 0 << QList<int>{0, 1, 0, 0};
        QTest::newRow("a sub-menu opens on its rows' tips")
            << "Alt, A, R, M" << QStringList{"S"} << "" << 2 << none;
        QTest::newRow("and its row's tip chooses it")
            << "Alt, A, R, M, S" << QStringList() << "" << 0 << QList<int>{0, 0, 1, 0};
        QTest::newRow("a first character narrows the tips")
            << "Alt, A, Y" << QStringList{"Y1", "Y2"} << "Y" << 0 << none;
        QTest::newRow("the second one clicks")
            << "Alt, A, Y, 1" << QStringList() << "" << 0 << QList<int>{0, 0, 0, 1};
        QTest::newRow("Esc forgets a first character")
            << "Alt, A, Y, Escape" << controls << "" << 0 << none;
        QTest::newRow("Esc closes the sub-menu only")
            << "Alt, A, R, M, Escape" << rows << "" << 1 << none;
        QTest::newRow("Esc closes the drop-down")
            << "Alt, A, R, Escape" << controls << "" << 0 << none;
        QTest::newRow("Esc goes back to the tabs") << "Alt, A, Escape" << tabs << "" << 0 << none;
        QTest::newRow("Esc on the tabs ends") << "Alt, Escape" << QStringList() << "" << 0 << none;
        QTest::newRow("Alt again ends") << "Alt, Alt" << QStringList() << "" << 0 << none;
        QTest::newRow("F10 again ends") << "Alt, A, F10" << QStringList() << "" << 0 << none;
        QTest::newRow("a letter that is no tip ends")
            << "Alt, A, Q" << QStringList() << "" << 0 << none;
        // After Y, a 7 matches neither Y1 nor Y2 and ends the tips; the S that follows must then
        // not run Summarize, hence the zero counts.
        QTest::newRow("so does a wrong second character")
            << "Alt, A, Y, 7, S" << QStringList() << "" << 0 << none;
        QTest::newRow("the tips are gone after a click")
            << "Alt, A, S, S" << QStringList() << "" << 0 << QList<int>{1, 0, 0, 0};
        QTest::newRow("Alt with a letter that is no tab's shows nothing")
            << "Alt+Q" << QStringList() << "" << 0 << none;
    }

    void typedAsTheUserTypes()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, shown);
        QFETCH(QString, typed);
        QFETCH(int, popups);
        QFETCH(QList<int>, triggered);
        KeyTipRibbon fixture;
        fixture.press(keys);
        QCOMPARE(fixture.shown(), shown);
        QCOMPARE(fixture.keyTips()->typed(), typed);
        QCOMPARE(openPopups(), popups);
        const QList<int> counts{fixture.summarize->count, fixture.polish->count,
                                fixture.shorter->count, fixture.two->count};
        QCOMPARE(counts, triggered);
        QCOMPARE(fixture.plain->count, 0);
    }

    // Choosing a tab by its tip is a click on its button; the current tab is passed through.
    void aTabsTipClicksItsButton()
    {
        KeyTipRibbon fixture;
        KRbSubTabBar* bar = fixture.ribbon.tabBar();
        int clicks = 0;
        connect(bar->tabButtonAt(1), &QAbstractButton::clicked, [&clicks] { ++clicks; });
        fixture.press(QStringLiteral("Alt, N"));
        QCOMPARE(bar->currentIndex(), 1);
        QCOMPARE(clicks, 1);
        QCOMPARE(fixture.keyTips()->level(), KRbKeyTips::Level::None);
        // Bar index 1 is current by now, so the same keys must leave the click count at 1.
        fixture.press(QStringLiteral("Alt, N"));
        QCOMPARE(clicks, 1);
    }

    // Any other key puts the tips away and then does what it does; so does the pointer.
    void otherKeysAndClicksEndTheTips()
    {
        KeyTipRibbon fixture;
        fixture.press(QStringLiteral("Alt, A"));
        fixture.press(QStringLiteral("Tab"));
        QCOMPARE(fixture.keyTips()->level(), KRbKeyTips::Level::None);
        QVERIFY(QApplication::focusWidget() != fixture.ribbon.window()->getActiveView());

        fixture.press(QStringLiteral("Alt, A"));
        // Proves that tips are up before the mouse click; without it the level check after the
        // click would pass even if "Alt, A" had shown nothing.
        QVERIFY(!fixture.shown().isEmpty());
        QTest::mouseClick(fixture.button(fixture.summarize), Qt::LeftButton);
        QCOMPARE(fixture.keyTips()->level(), KRbKeyTips::Level::None);
        QCOMPARE(fixture.summarize->count, 1);
    }

    // The labels stand at the leading edge of small controls, mirrored right to left, and at
    // the middle of a large one.
    void labelsStandWhereTheyAreRead_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }

    void labelsStandWhereTheyAreRead()
    {
        QFETCH(Qt::LayoutDirection, direction);
        KeyTipRibbon fixture;
        fixture.ribbon.window()->setLayoutDirection(direction);
        QCoreApplication::sendPostedEvents();
        fixture.press(QStringLiteral("Alt, A"));
        auto* layer = fixture.ribbon.window()->findChild<KRbKeyTipLayer*>();
        QVERIFY(layer && layer->isVisible());
        QWidget* window = fixture.ribbon.window();
        for (const KRbKeyTipLayer::Tip& tip : layer->tips()) {
            const QRect label = layer->labelRect(tip);
            // The control's origin is mapped to the window so that its rectangle can be compared
            // with the label's in the same coordinates.
            const QRect control(tip.control->mapTo(window, QPoint(0, 0)), tip.control->size());
            QVERIFY2(label.intersects(control), qPrintable(tip.text));
            QVERIFY(label.height() >= tip.control->fontMetrics().height());
            // Summarize was added with a spaceHint of 3 and the others with 2; its label is
            // centred, while the rest must lie within 8 pixels of the leading edge.
            if (tip.text == QLatin1String("S")) {
                QCOMPARE(label.center().x(), control.center().x());
                continue;
            }
            if (direction == Qt::LeftToRight)
                QVERIFY2(qAbs(label.left() - control.left()) < 8, qPrintable(tip.text));
            else
                QVERIFY2(qAbs(label.right() - control.right()) < 8, qPrintable(tip.text));
        }
    }

    // A screen reader gets each control's tip and the keys from the window with its action.
    void keyBindingsCarryTheTips()
    {
        KeyTipRibbon fixture;
        // No key is pressed before the first four checks: bindings must be readable while no tips
        // show. The AI tab has to be current, because button() finds visible buttons only.
        fixture.ribbon.tabBar()->setCurrentIndex(fixture.ribbon.aiTabIndex());
        // The "no action" marker keeps a widget without an action apart from one whose action has
        // no keys, the empty list expected of Plain.
        const auto bindings = [](QWidget* widget) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QAccessibleActionInterface* actions =
                accessible ? accessible->actionInterface() : nullptr;
            if (!actions || actions->actionNames().isEmpty())
                return QStringList{QStringLiteral("no action")};
            return actions->keyBindingsForAction(actions->actionNames().first());
        };
        // The first entry is the tip itself, the second the way there from the window. A
        // two-character tip is spelled as two keys there, so Y1 ends in "Y, 1".
        QCOMPARE(bindings(fixture.ribbon.tabBar()->tabButtonAt(0)), (QStringList{"H", "Alt, H"}));
        QCOMPARE(bindings(fixture.button(fixture.rewrite)), (QStringList{"R", "Alt, A, R"}));
        QCOMPARE(bindings(fixture.button(fixture.two)), (QStringList{"Y1", "Alt, A, Y, 1"}));
        QCOMPARE(bindings(fixture.button(fixture.plain)), QStringList());

        fixture.press(QStringLiteral("Alt, A, R, M"));
        auto* menu = QApplication::activePopupWidget()->findChild<KMenuWidget*>();
        QVERIFY(menu);
        QCOMPARE(bindings(menu->items().first()), (QStringList{"S", "Alt, A, R, M, S"}));
    }
};

KTALVO_TEST_MAIN(TestRibbonKeyTips)
#include "tst_ribbonkeytips.moc"
