// The entry's events and configuration on their own: a fake companion, a fake tab and host
// switches, no main window and no ribbon.
#include "configbuilder.h"
#include "fakehostquery.h"
#include "ktestmain.h"
#include "logcapture.h"

#include "config/kuiaientryconfig.h"
#include "entry/ktalvoentryevents.h"

#include "lite/klite.h"

#include <QRegularExpression>

namespace {
const QString kKey = QStringLiteral("qor_tabbarAIEntry_visible");

QList<ConfigInfo> paneFunctions()
{
    const QJsonObject function =
        configbuilder::function("ai_write", {{"exec_action", "open_taskpanel"}});
    return KUIAIEntryConfig(configbuilder::documentMap({function})).entryInfo().childList;
}

// The entry's own lines, without the rules' verdicts.
QStringList entryLines(const LogCapture& log)
{
    return log.texts("ktalvoentry").filter(QRegularExpression("^func: KRbTalvoCommand::"));
}
} // namespace

// The companion's answers for the equity status and the entry's visibility.
class FakeCompanion : public QObject
{
    Q_OBJECT
public:
    int equity = 2;
    bool visible = true;
    Q_INVOKABLE int getEquityStatus() { return equity; }
    Q_INVOKABLE bool getEntryVisible(const QString& key) { return key == kKey && visible; }
};

// The entry's side: the deployment, the tab, the host's switches, and a journal of what the
// flow asked of it ("fetch:EQUITY", "exists:0|1", "reset", "rebuild", "build", "apply:0|1",
// "icon:NAME", "refresh", "enabled:0|1", "report").
struct FakeEntry
{
    QString app = QStringLiteral("qor");
    bool xa = false;
    bool controlled = false;
    bool intranet = false;
    bool withCompanion = true;
    bool fetchDefault = false;
    int tabChildren = 3;
    bool shown = true;
    bool pdfHostVisible = true;
    bool disabled = false;
    bool disablePdfEBook = false;
    FakeCompanion companion;
    FakeHostQuery host;
    QStringList journal;

    // The host of the deployment asked for, the AI entry switched on.
    const FakeHostQuery& hostQuery()
    {
        host = FakeHostQuery();
        host.switchOn("AiGlobalEntry");
        if (xa)
            host.configBool("CommercialCategory", "isXaVersion", true);
        if (controlled)
            host.switchOn("TalvoEntryMgrControl");
        if (intranet)
            host.features(klite::kIntranetVersion7);
        if (disablePdfEBook)
            host.switchOn("DisablePDFEBookAIEntry");
        if (withCompanion)
            host.instanceObject("ktalvoentrylite", &companion);
        return host;
    }

    KTalvoEntryEvents::Entry entry()
    {
        KTalvoEntryEvents::Entry e;
        e.appName = app;
        e.visibleKey = [] { return kKey; };
        e.fetchConfig = [this](int equity) {
            journal << QStringLiteral("fetch:%1").arg(equity);
            ktalvoentryconfig::EntryConfigResult result;
            result.childList = paneFunctions();
            result.usedDefault = fetchDefault;
            return result;
        };
        e.taskPanelFuncExists = [this](bool exists) {
            journal << QStringLiteral("exists:%1").arg(int(exists));
        };
        e.configurationReset = [this] { journal << "reset"; };
        e.rebuildTab = [this] { journal << "rebuild"; };
        e.buildTab = [this] { journal << "build"; };
        e.tabChildCount = [this] { return tabChildren; };
        e.applyVisible = [this](bool visible) {
            journal << QStringLiteral("apply:%1").arg(int(visible));
            shown = visible;
        };
        e.isShown = [this] { return shown; };
        e.setEnabled = [this](bool enabled) {
            journal << QStringLiteral("enabled:%1").arg(int(enabled));
        };
        e.showIcon = [this](const QString& name) { journal << "icon:" + name; };
        e.refreshCoreElements = [this] { journal << "refresh"; };
        e.hostPdfVisible = [this](bool& visible) { visible = pdfHostVisible; };
        e.disabledByApplication = [this] { return disabled; };
        e.reportShow = [this] { journal << "report"; };
        return e;
    }
};

class TestEntryEvents : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A configuration is fetched when none is loaded or the loaded one is a default; the
    // companion hears each time whether a function opens the pane.
    void load_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("wasDefault");
        QTest::addColumn<QStringList>("journal");
        QTest::newRow("nothing loaded") << false << false << QStringList{"fetch:0", "exists:0"};
        QTest::newRow("online one loaded") << true << false << QStringList{"exists:0"};
        QTest::newRow("default one loaded: asked again")
            << true << true << QStringList{"fetch:0", "exists:0"};
    }

    void load()
    {
        QFETCH(bool, loaded);
        QFETCH(bool, wasDefault);
        QFETCH(QStringList, journal);
        FakeEntry e;
        KTalvoEntryEvents flow(e.hostQuery(), e.entry());
        if (loaded) {
            EntryInfo info;
            info.childList = paneFunctions();
            flow.setEntryInfo(info, wasDefault);
        }
        flow.load();
        QCOMPARE(e.journal, journal);
        QCOMPARE(flow.entryInfo().childList.size(), 1);
    }

    // The equity status read again decides whether the pane's function is offered (the
    // fixture's function is in the public-test phase, outside phase 0; a default configuration
    // offers it in any phase).
    void reloadAsksTheCompanion_data()
    {
        QTest::addColumn<bool>("withCompanion");
        QTest::addColumn<bool>("fetchDefault");
        QTest::addColumn<int>("equity");
        QTest::addColumn<QString>("exists");
        QTest::newRow("companion") << true << false << 2 << "exists:1";
        QTest::newRow("no companion: equity 0") << false << false << 0 << "exists:0";
        QTest::newRow("no companion, default configuration") << false << true << 0 << "exists:1";
    }

    void reloadAsksTheCompanion()
    {
        QFETCH(bool, withCompanion);
        QFETCH(bool, fetchDefault);
        QFETCH(int, equity);
        QFETCH(QString, exists);
        FakeEntry e;
        e.withCompanion = withCompanion;
        e.fetchDefault = fetchDefault;
        KTalvoEntryEvents flow(e.hostQuery(), e.entry());
        LogCapture log;
        flow.reload();
        QCOMPARE(e.journal,
                 (QStringList{"reset", QStringLiteral("fetch:%1").arg(equity), exists, exists}));
        QCOMPARE(flow.equityStatus(), equity);
        QCOMPARE(flow.isDefaultConfig(), fetchDefault);
        QCOMPARE(entryLines(log),
                 QStringList{QStringLiteral("func: KRbTalvoCommand::resetEntryRelativeData, info: "
                                            "m_equityStatus: %1")
                                 .arg(equity)});
        // A loaded configuration is thrown away by the next reload.
        e.journal.clear();
        flow.reload();
        QVERIFY(e.journal.contains(QStringLiteral("fetch:%1").arg(equity)));
    }

    void configurationMap()
    {
        FakeEntry e;
        KTalvoEntryEvents flow(e.hostQuery(), e.entry());
        flow.load();
        const QVariantMap map = flow.entryConfigMap();
        QCOMPARE(map.value("entry_visible").toBool(), true);
        const QVariantList children = map.value("child_list").toList();
        QCOMPARE(children.size(), 1);
        QCOMPARE(children[0].toMap().value("ai_func_key").toString(), QStringLiteral("ai_write"));
    }

    // The companion's decision for a key, as the entry follows it.
    void visibleChanged_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<bool>("xa");
        QTest::addColumn<bool>("withCompanion");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("hostKeeps");
        QTest::addColumn<QStringList>("journal");
        QTest::newRow("shown") << "qor" << false << true << kKey << true << false
                               << QStringList{"icon:QorTalvoEntry", "apply:1"};
        QTest::newRow("hidden") << "qor" << false << true << kKey << false << false
                                << QStringList{"apply:0"};
        QTest::newRow("key compared without case")
            << "qor" << false << true << kKey.toUpper() << false << false << QStringList{"apply:0"};
        QTest::newRow("another key") << "qor" << false << true << "dek_tabbarAIEntry_visible"
                                     << false << false << QStringList();
        QTest::newRow("no companion: nothing")
            << "qor" << false << false << kKey << true << false << QStringList();
        QTest::newRow("xa edition: no companion needed, no icon")
            << "qor" << true << false << kKey << true << false << QStringList{"apply:1"};
        QTest::newRow("host keeps its state: the word processor refreshes")
            << "qor" << false << true << kKey << false << true << QStringList{"apply:0", "refresh"};
        QTest::newRow("host keeps its state elsewhere: no refresh")
            << "numo" << false << true << kKey << false << true << QStringList{"apply:0"};
    }

    void visibleChanged()
    {
        QFETCH(QString, app);
        QFETCH(bool, xa);
        QFETCH(bool, withCompanion);
        QFETCH(QString, key);
        QFETCH(bool, visible);
        QFETCH(bool, hostKeeps);
        QFETCH(QStringList, journal);
        FakeEntry e;
        e.app = app;
        e.xa = xa;
        e.withCompanion = withCompanion;
        KTalvoEntryEvents::Entry entry = e.entry();
        if (hostKeeps)
            entry.applyVisible = [&e](bool v) {
                e.journal << QStringLiteral("apply:%1").arg(int(v));
            };
        e.shown = !visible;
        KTalvoEntryEvents flow(e.hostQuery(), entry);
        LogCapture log;
        flow.visibleChanged(key, visible);
        QCOMPARE(e.journal, journal);
        if (!withCompanion && !xa)
            QCOMPARE(log.texts("ktalvoentry"),
                     QStringList{"KRbTalvoCommand::onEntryVisibleChanged obj is nullptr"});
    }

    void iconNameFollowsLogin()
    {
        FakeEntry e;
        KTalvoEntryEvents flow(e.hostQuery(), e.entry());
        flow.setEntryIconName("IntranetTalvoEntry");
        flow.visibleChanged(kKey, true);
        QCOMPARE(e.journal.first(), QStringLiteral("icon:IntranetTalvoEntry"));
        QCOMPARE(flow.entryIconName(), QStringLiteral("IntranetTalvoEntry"));
    }

    // A show list without the application hides the entry until the next list.
    void showListHolds()
    {
        FakeEntry e;
        KTalvoEntryEvents flow(e.hostQuery(), e.entry());
        flow.showListChanged({QStringLiteral("no_such_feature")});
        QVERIFY(!flow.entryVisible());
        QVERIFY(e.journal.contains("rebuild"));
        QCOMPARE(e.journal.first(), QStringLiteral("reset"));
        flow.visibleChanged(kKey, true);
        QVERIFY(!flow.entryVisible());
        flow.entryControlUpdate();
        QVERIFY(!flow.entryVisible());
        flow.showListChanged({QStringLiteral("all")});
        QVERIFY(flow.entryVisible());
    }

    void entryControl_data()
    {
        QTest::addColumn<bool>("controlled");
        QTest::addColumn<bool>("withCompanion");
        QTest::addColumn<bool>("companionSays");
        QTest::addColumn<QStringList>("journal");
        QTest::newRow("not controlled: shown")
            << false << true << false << QStringList{"icon:QorTalvoEntry", "apply:1"};
        QTest::newRow("controlled: the companion's decision")
            << true << true << false << QStringList{"apply:0"};
        QTest::newRow("controlled, shown")
            << true << true << true << QStringList{"icon:QorTalvoEntry", "apply:1"};
        QTest::newRow("controlled without a companion: nothing")
            << true << false << true << QStringList();
    }

    void entryControl()
    {
        QFETCH(bool, controlled);
        QFETCH(bool, withCompanion);
        QFETCH(bool, companionSays);
        QFETCH(QStringList, journal);
        FakeEntry e;
        e.controlled = controlled;
        e.withCompanion = withCompanion;
        e.companion.visible = companionSays;
        KTalvoEntryEvents flow(e.hostQuery(), e.entry());
        flow.entryControlUpdate();
        QCOMPARE(e.journal, journal);
    }

    // The host's periodic update, after the visibility is asked again.
    void update_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<bool>("pdfHostVisible");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("disablePdfEBook");
        QTest::addColumn<QStringList>("journal");
        const QStringList shown{"icon:QorTalvoEntry", "apply:1"};
        QTest::newRow("plain") << "qor" << true << false << false
                               << shown + QStringList{"enabled:1", "report"};
        QTest::newRow("application disables the entry")
            << "qor" << true << true << false << shown + QStringList{"enabled:0", "report"};
        QTest::newRow("pdf: the host hides it")
            << "pdf" << false << false << false << shown + QStringList{"apply:0", "enabled:1"};
        QTest::newRow("pdf e-book switch: hidden with the host")
            << "pdf" << false << false << true
            << shown + QStringList{"apply:0", "enabled:1", "enabled:0", "apply:0"};
        QTest::newRow("e-book switch outside pdf: the entry's own state")
            << "qor" << false << false << true
            << shown + QStringList{"enabled:1", "enabled:1", "apply:1", "report"};
    }

    void update()
    {
        QFETCH(QString, app);
        QFETCH(bool, pdfHostVisible);
        QFETCH(bool, disabled);
        QFETCH(bool, disablePdfEBook);
        QFETCH(QStringList, journal);
        FakeEntry e;
        e.app = app;
        e.pdfHostVisible = pdfHostVisible;
        e.disabled = disabled;
        e.disablePdfEBook = disablePdfEBook;
        KTalvoEntryEvents flow(e.hostQuery(), e.entry());
        flow.update();
        QCOMPARE(e.journal, journal);
    }

    void equityChanged()
    {
        FakeEntry e;
        KTalvoEntryEvents flow(e.hostQuery(), e.entry());
        flow.reload();
        e.companion.equity = 4;
        e.journal.clear();
        LogCapture log;
        flow.equityChanged(4);
        QCOMPARE(flow.equityStatus(), 4);
        QCOMPARE(e.journal.first(), QStringLiteral("reset"));
        QCOMPARE(e.journal.last(), QStringLiteral("rebuild"));
        QCOMPARE(entryLines(log).first(),
                 QStringLiteral("func: KRbTalvoCommand::onEquityStatusChanged, info: "
                                "equityStatus changed, old: 2, new: 4"));
    }

    // Login: outside the intranet only the visibility; in it, an empty tab is built again.
    void loginChanged_data()
    {
        QTest::addColumn<bool>("intranet");
        QTest::addColumn<int>("children");
        QTest::addColumn<bool>("reloaded");
        QTest::addColumn<QString>("built");
        QTest::addColumn<QStringList>("log");
        const QString prefix =
            "func: KRbTalvoCommand::onLoginStatusChanged, info: PrivilegesInfo: ";
        QTest::newRow("outside the intranet") << false << 0 << false << "" << QStringList();
        QTest::newRow("no tab") << true << -1 << false << ""
                                << QStringList{prefix + "IntranetVersion7 is support, but failed "
                                                        "to get QOR AI RbCommand"};
        QTest::newRow("tab with commands")
            << true << 3 << false << ""
            << QStringList{prefix + "QORAI RbCommand children count: 3, hasChildren: 1"};
        QTest::newRow("empty tab: built again")
            << true << 0 << true << "build"
            << QStringList{
                   prefix + "QORAI RbCommand children count: 0, hasChildren: 0",
                   prefix + "QORAI RbCommand has no children, excuting "
                            "resetEntryRelativeData()",
                   "func: KRbTalvoCommand::resetEntryRelativeData, info: m_equityStatus: 2"};
    }

    void loginChanged()
    {
        QFETCH(bool, intranet);
        QFETCH(int, children);
        QFETCH(bool, reloaded);
        QFETCH(QString, built);
        QFETCH(QStringList, log);
        FakeEntry e;
        e.intranet = intranet;
        e.tabChildren = children;
        KTalvoEntryEvents flow(e.hostQuery(), e.entry());
        LogCapture capture;
        flow.loginChanged();
        QCOMPARE(entryLines(capture), log);
        QCOMPARE(e.journal.contains("reset"), reloaded);
        QCOMPARE(e.journal.contains("build"), !built.isEmpty());
        // The visibility is asked again in every case.
        QCOMPARE(e.journal.last(), QStringLiteral("apply:1"));
    }
};

KTALVO_TEST_MAIN(TestEntryEvents)
#include "tst_entryevents.moc"
