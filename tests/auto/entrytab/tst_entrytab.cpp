// The entry's AI tab on its own: a lone header bar (no main window, no plug-ins), the entry
// given as callables.
#include "fakehostquery.h"
#include "ktestmain.h"

#include "entry/ktalvoentrytab.h"

#include "command/kseparatorcommand.h"
#include "ribbon/krbsubtabbar.h"
#include "ribbon/krbtabcommand.h"
#include "ribbon/krbtabwidget.h"
#include "ribbon/kseparatorwidget.h"

#include <QAbstractButton>
#include <QPixmap>

#include <memory>

// A header bar "Home | (separator) | AI | View" or as asked, the entry standing under the AI
// tab, and a journal of the builds ("build:N" with N commands of the tab cleared first).
struct FakeEntry
{
    KRbTabWidget headerBar{nullptr, nullptr};
    KRbTabCommand* home = nullptr;
    KSeparatorCommand* separator = nullptr;
    KRbTabCommand* ai = nullptr;
    KRbTabCommand* view = nullptr;
    bool shown = true;
    QObject companion;
    FakeHostQuery host;
    QStringList journal;
    QIcon entryIcon;

    explicit FakeEntry(bool withHome = true, bool alwaysShownSeparator = true)
    {
        home = headerBar.addTab(withHome ? "CT_Home" : "CT_Insert", "Home");
        separator = headerBar.addSeparator(alwaysShownSeparator);
        ai = headerBar.addTab("CT_AI", "AI");
        view = headerBar.addTab("CT_View", "View");
        QPixmap red(16, 16);
        red.fill(Qt::red);
        entryIcon = QIcon(red);
    }

    KTalvoEntryTab::Entry entry()
    {
        KTalvoEntryTab::Entry e;
        e.tab = [this]() -> KCommand* { return ai; };
        e.headerBar = [this] { return &headerBar; };
        e.setVisible = [this](bool visible) { shown = visible; };
        e.icon = [this] { return entryIcon; };
        e.text = [] { return QStringLiteral("Assistant"); };
        e.buildCommands = [this](KRbTabCommand* tab) {
            journal << QStringLiteral("build:%1").arg(tab ? tab->count() : -1);
            tab->addSubCommand(new KCommand(nullptr, nullptr));
        };
        e.built = [this] { journal << "built"; };
        return e;
    }

    int indexOf(KCommand* tab) const { return headerBar.tabListCommand()->indexOf(tab); }
    void makeCurrent(KCommand* tab) { headerBar.tabBar()->setCurrentIndex(indexOf(tab)); }
    int current() const { return headerBar.tabBar()->currentIndex(); }
    QWidget* separatorWidget() const { return headerBar.tabBar()->tabWidgetAt(indexOf(separator)); }
};

class TestEntryTab : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Which tab is current after the entry hides while its tab is.
    void hidingLeavesTheTab_data()
    {
        QTest::addColumn<bool>("withHome");
        QTest::addColumn<bool>("cameFromView");
        QTest::addColumn<bool>("aiCurrent");
        QTest::addColumn<QString>("current");
        QTest::newRow("to the home tab") << true << true << true << "CT_Home";
        QTest::newRow("none without a home tab") << false << true << true << "";
        QTest::newRow("none when no tab was current before") << true << false << true << "";
        QTest::newRow("another tab current: it stays") << true << true << false << "CT_View";
    }

    void hidingLeavesTheTab()
    {
        QFETCH(bool, withHome);
        QFETCH(bool, cameFromView);
        QFETCH(bool, aiCurrent);
        QFETCH(QString, current);
        FakeEntry e(withHome);
        if (cameFromView)
            e.makeCurrent(e.view);
        if (aiCurrent)
            e.makeCurrent(e.ai);
        KTalvoEntryTab tab(e.host, e.entry());
        QCOMPARE(tab.isCurrent(), aiCurrent);
        tab.applyEntryVisible(false);
        QVERIFY(!e.shown);
        const int index = e.current();
        QCOMPARE(index < 0
                     ? QString()
                     : e.headerBar.tabListCommand()->subCommand(index)->property("id").toString(),
                 current);
    }

    // The always-shown separator before the tab follows the entry, command and widget; another
    // separator is left alone.
    void separatorFollows_data()
    {
        QTest::addColumn<bool>("alwaysShown");
        QTest::newRow("always shown") << true;
        QTest::newRow("plain") << false;
    }

    void separatorFollows()
    {
        QFETCH(bool, alwaysShown);
        FakeEntry e(true, alwaysShown);
        e.headerBar.show();
        KTalvoEntryTab tab(e.host, e.entry());
        QVERIFY(e.separatorWidget()->isVisible());
        tab.applyEntryVisible(false);
        QCOMPARE(e.separator->isVisible(), !alwaysShown);
        QCOMPARE(e.separatorWidget()->isVisible(), !alwaysShown);
        tab.applyEntryVisible(true);
        QVERIFY(e.shown);
        QVERIFY(e.separator->isVisible());
        QVERIFY(e.separatorWidget()->isVisible());
    }

    void withoutHeaderBar()
    {
        FakeEntry e;
        KTalvoEntryTab::Entry entry = e.entry();
        entry.headerBar = [] { return nullptr; };
        KTalvoEntryTab tab(e.host, entry);
        QVERIFY(!tab.isCurrent());
        QVERIFY(!tab.tabButton());
        tab.applyEntryVisible(false);
        QVERIFY(!e.shown);
        // The command still follows; the bar's widgets are not there to follow.
        QVERIFY(!e.separator->isVisible());
        tab.applyBrand({{"name", "Helper"}});
        tab.configurationChanged();
        QCOMPARE(e.journal, (QStringList{"build:0", "built"}));
    }

    void tabButton()
    {
        FakeEntry e;
        KTalvoEntryTab tab(e.host, e.entry());
        QAbstractButton* button = tab.tabButton();
        QVERIFY(button);
        QCOMPARE(button, e.headerBar.tabBar()->tabButtonAt(e.indexOf(e.ai)));
    }

    // A changed configuration rebuilds the tab at once unless it is current; then when another
    // tab becomes current, once.
    void rebuildWaitsWhileCurrent_data()
    {
        QTest::addColumn<bool>("aiCurrent");
        QTest::addColumn<QStringList>("atOnce");
        QTest::addColumn<QStringList>("afterSwitch");
        const QStringList rebuilt{"build:0", "built"};
        QTest::newRow("not current") << false << rebuilt << rebuilt;
        QTest::newRow("current") << true << QStringList() << rebuilt;
    }

    void rebuildWaitsWhileCurrent()
    {
        QFETCH(bool, aiCurrent);
        QFETCH(QStringList, atOnce);
        QFETCH(QStringList, afterSwitch);
        FakeEntry e;
        e.ai->addSubCommand(new KCommand(nullptr, nullptr));
        if (aiCurrent)
            e.makeCurrent(e.ai);
        KTalvoEntryTab tab(e.host, e.entry());
        tab.configurationChanged();
        QCOMPARE(e.journal, atOnce);
        QCOMPARE(tab.isRebuildPending(), aiCurrent);
        // Still current: nothing yet.
        tab.categoryChanged();
        QCOMPARE(e.journal, atOnce);
        e.makeCurrent(e.view);
        tab.categoryChanged();
        tab.categoryChanged();
        QCOMPARE(e.journal, afterSwitch);
        QVERIFY(!tab.isRebuildPending());
        QCOMPARE(e.ai->count(), 1);
    }

    // The brand on the tab's button, and the entry's own icon and text back when it goes.
    void brandAndDefaults()
    {
        FakeEntry e;
        e.host.instanceObject("ktalvoentrylite", &e.companion);
        KTalvoEntryTab tab(e.host, e.entry());
        tab.initBrand(); // the fake companion has no brand to give: the entry's own text
        QAbstractButton* button = tab.tabButton();
        QCOMPARE(button->text(), QStringLiteral("Assistant"));
        tab.applyBrand({{"name", "Helper"}, {"logo", "/no/such/logo.png"}});
        QCOMPARE(button->text(), QStringLiteral("Helper"));
        QCOMPARE(button->icon().cacheKey(), e.entryIcon.cacheKey());
        tab.applyBrand({{"name", ""}});
        QCOMPARE(button->text(), QStringLiteral("Assistant"));
        tab.applyBrand({{"name", "Helper"}});
        tab.applyBrand(QVariantMap());
        QCOMPARE(button->text(), QStringLiteral("Assistant"));
        QCOMPARE(button->icon().cacheKey(), e.entryIcon.cacheKey());
    }
};

KTALVO_TEST_MAIN(TestEntryTab)
#include "tst_entrytab.moc"
