#include "companionjournal.h"
#include "ktestmain.h"
#include "logcapture.h"
#include "profilebuilder.h"
#include "ribbonwindow.h"

#include "entry/knumotalvocommand.h"
#include "entry/kqortalvocommand.h"
#include "entry/krbtalvocommand.h"

#include "kaccountsdk.h"
#include "kapptranslators.h"
#include "kentrycontrol.h"
#include "klibraries.h"
#include "klite.h"
#include "kpluginmanager.h"
#include "krbsubtabbar.h"
#include "krbtabcommand.h"
#include "kseparatorcommand.h"
#include "kseparatorwidget.h"
#include "kskin.h"
#include "ktipsclientmgr.h"
#include "kxmainwindow.h"

#include <QAbstractButton>
#include <QFile>
#include <QPointer>

namespace {
const QString kEntry = QStringLiteral("ktalvoentry");
const QString kKey = QStringLiteral("qor_tabbarAIEntry_visible");

// An older companion: it has the signals, but no getEntryVisible.
class LegacyCompanion : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE int getEquityStatus() { return 1; }

Q_SIGNALS:
    void sigEntryVisibleChanged(const QString&, bool);
    void sigEquityStatusChanged(int);
};

QVariantMap companionAnswers(bool entryVisible, int equity = 2)
{
    return {{"equityStatus", equity}, {"entryVisible", QVariantMap{{kKey, entryVisible}}}};
}

using companionjournal::companion;

// One window, its AI tab and an entry of the given class, initialised as the host does.
template <typename Command = KQorTalvoCommand>
struct EntryFixture
{
    explicit EntryFixture(const QString& app = QStringLiteral("qor"),
                          RibbonWindow::Layout layout = RibbonWindow::Standard)
        : ribbon(app, layout), entry(new Command(ribbon.window(), ribbon.aiTab()))
    {
        entry->setText(QStringLiteral("AI"));
        ribbon.aiTab()->setEntryCommand(entry);
    }
    void init() { QVERIFY(QMetaObject::invokeMethod(entry, "delayInit")); }
    void initAndSettle()
    {
        init();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    RibbonWindow ribbon;
    QPointer<Command> entry;
};
} // namespace

class TestEntryLifecycle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        QCoreApplication::instance()->setProperty("disableaientry", QVariant());
        ProfileBuilder().apply();
    }

    void visibleKeyFromApplicationName_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("key");
        QTest::newRow("qor") << "qor"
                             << "qor_tabbarAIEntry_visible";
        QTest::newRow("capitals") << "Qor"
                                  << "qor_tabbarAIEntry_visible";
        QTest::newRow("numo") << "numo"
                              << "numo_tabbarAIEntry_visible";
        QTest::newRow("pdf") << "pdf"
                             << "pdf_tabbarAIEntry_visible";
    }

    void visibleKeyFromApplicationName()
    {
        QFETCH(QString, app);
        QFETCH(QString, key);
        EntryFixture<KRbTalvoCommand> f(app);
        QCOMPARE(f.entry->appName(), app);
        f.init();
        QCOMPARE(f.entry->visibleKey(), key);
    }

    void initialisationRegistersAndConnects()
    {
        ProfileBuilder().support("AiGlobalEntry").companion(companionAnswers(true, 4)).apply();
        LogCapture log;
        EntryFixture<> f;
        f.init();

        KPluginManager* manager = KPluginManager::getInstance();
        QCOMPARE(manager->getPluginInstanceObject(kEntry), f.entry.data());
        QVERIFY(companion());
        QVERIFY(KLibraries::getInstance()->item("ktalvoentrylite"));
        QVERIFY(f.entry->isEnabled());
        QVERIFY(f.entry->isVisible());
        // Equity status and tips wait for the event loop.
        QCOMPARE(f.entry->equityStatus(), 0);
        QVERIFY(tipsClientMgrInstance()->bindings().isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(f.entry->equityStatus(), 4);
        QVERIFY(log.contains(kEntry, "func: KRbTalvoCommand::resetEntryRelativeData, info: "
                                     "m_equityStatus: 4"));
        const auto bindings = tipsClientMgrInstance()->bindings();
        QCOMPARE(bindings.size(), 1);
        QCOMPARE(bindings.first().first, 2);
        QCOMPARE(bindings.first().second, f.entry->entryTabButton());
        QVERIFY(f.entry->entryTabButton());
        // The entry shows its own icon once the companion said it is visible.
        QVERIFY(!f.entry->icon().isNull());
    }

    void visibilityAtConnection_data()
    {
        QTest::addColumn<ProfileBuilder>("profile");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("companionAsked");

        QTest::newRow("no control: companion not asked")
            << ProfileBuilder().support("AiGlobalEntry").companion(companionAnswers(false)) << true
            << false;
        QTest::newRow("entry manager control: companion hides")
            << ProfileBuilder()
                   .support("AiGlobalEntry")
                   .support("TalvoEntryMgrControl")
                   .companion(companionAnswers(false))
            << false << true;
        QTest::newRow("entry manager control: companion shows")
            << ProfileBuilder()
                   .support("AiGlobalEntry")
                   .support("TalvoEntryMgrControl")
                   .companion(companionAnswers(true))
            << true << true;
        QTest::newRow("intranet: asked, shown without AiGlobalEntry")
            << ProfileBuilder()
                   .featureBits(klite::kIntranetVersion7)
                   .companion(companionAnswers(true))
            << true << true;
        QTest::newRow("intranet: companion hides") << ProfileBuilder()
                                                          .featureBits(klite::kIntranetVersion7)
                                                          .companion(companionAnswers(false))
                                                   << false << true;
        QTest::newRow("no AiGlobalEntry: hidden though the companion says true")
            << ProfileBuilder().companion(companionAnswers(true)) << false << false;
        QTest::newRow("entry control hides though the companion says true")
            << ProfileBuilder()
                   .support("AiGlobalEntry")
                   .support("TalvoEntryMgrControl")
                   .entryHidden("cmd/qor/KTalvo")
                   .companion(companionAnswers(true))
            << false << true;
        QTest::newRow("entry control of another application does not hide")
            << ProfileBuilder()
                   .support("AiGlobalEntry")
                   .entryHidden("cmd/numo/KTalvo")
                   .companion(companionAnswers(true))
            << true << false;
    }

    void visibilityAtConnection()
    {
        QFETCH(ProfileBuilder, profile);
        QFETCH(bool, visible);
        QFETCH(bool, companionAsked);
        profile.apply();
        EntryFixture<> f;
        f.initAndSettle();
        QCOMPARE(f.entry->isVisible(), visible);
        QCOMPARE(f.entry->entryVisible(), visible);
        QCOMPARE(
            f.ribbon.tabBar()->tabButtonAt(f.ribbon.aiTabIndex())->isVisibleTo(f.ribbon.window()),
            visible);
        QCOMPARE(companionjournal::methods().contains("getEntryVisible"), companionAsked);
        QVERIFY(f.entry->isEnabled());
    }

    void companionAbsent()
    {
        ProfileBuilder().support("AiGlobalEntry").support("TalvoEntryMgrControl").apply();
        LogCapture log;
        EntryFixture<> f;
        f.initAndSettle();
        QVERIFY(log.contains(kEntry, "KRbTalvoCommand::initTalvoEntry load ktalvoentrylite error"));
        QVERIFY(!companion());
        QVERIFY(f.entry->entryVisible());
        QVERIFY(f.entry->isVisible());

        // Without companion the visibility stays; the application property still disables.
        QCoreApplication::instance()->setProperty("disableaientry", true);
        f.entry->update();
        QVERIFY(!f.entry->isEnabled());
        QVERIFY(f.entry->isVisible());
        QCoreApplication::instance()->setProperty("disableaientry", false);
        f.entry->update();
        QVERIFY(f.entry->isEnabled());
    }

    void companionRegistersLate()
    {
        QVariantMap answers = companionAnswers(false, 1);
        answers.insert("registerLate", true);
        ProfileBuilder()
            .support("AiGlobalEntry")
            .support("TalvoEntryMgrControl")
            .companion(answers)
            .apply();
        EntryFixture<> f;
        f.init();
        QVERIFY(!companion());
        QVERIFY(f.entry->isVisible());
        QTRY_VERIFY(companion());
        QTRY_COMPARE(f.entry->equityStatus(), 1);
        QVERIFY(!f.entry->isVisible());
        QCOMPARE(companionjournal::methods().mid(0, 2),
                 QStringList({"getEntryVisible", "getEquityStatus"}));
    }

    void registrationNameMatchesWithoutCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("connected");
        QTest::newRow("other case") << "KTalvoEntryLite" << true;
        QTest::newRow("other name") << "ktalvoentrylite2" << false;
    }

    void registrationNameMatchesWithoutCase()
    {
        QFETCH(QString, name);
        QFETCH(bool, connected);
        ProfileBuilder().support("AiGlobalEntry").support("TalvoEntryMgrControl").apply();
        EntryFixture<> f;
        f.initAndSettle();
        LegacyCompanion legacy;
        KPluginManager::getInstance()->registerPluginInstanceObject(name, &legacy);
        QCoreApplication::processEvents();
        // A connected companion is asked for the equity status one turn later.
        QCOMPARE(f.entry->equityStatus(), connected ? 1 : 0);
        KPluginManager::getInstance()->unRegisterPluginInstanceObject(name);
    }

    void companionWithoutGetEntryVisible()
    {
        ProfileBuilder().support("AiGlobalEntry").support("TalvoEntryMgrControl").apply();
        LegacyCompanion legacy;
        KPluginManager::getInstance()->registerPluginInstanceObject("ktalvoentrylite", &legacy);
        EntryFixture<> f;
        f.initAndSettle();
        // Connecting defaults to shown, a later re-query to hidden.
        QVERIFY(f.entry->isVisible());
        f.entry->onEntryControlUpdate(false, QString(), QString());
        QVERIFY(!f.entry->isVisible());
        KPluginManager::getInstance()->unRegisterPluginInstanceObject("ktalvoentrylite");
    }

    void reQueryWithoutControlShowsWithoutAsking()
    {
        ProfileBuilder().support("AiGlobalEntry").companion(companionAnswers(false)).apply();
        EntryFixture<> f;
        f.initAndSettle();
        f.entry->onEntryVisibleChanged(kKey, false);
        QVERIFY(!f.entry->isVisible());
        f.entry->onEntryControlUpdate(false, QString(), QString());
        QVERIFY(f.entry->isVisible());
        QVERIFY(!companionjournal::methods().contains("getEntryVisible"));
    }

    void secondWindowFindsCompanionLoaded()
    {
        ProfileBuilder().support("AiGlobalEntry").companion().apply();
        LogCapture log;
        EntryFixture<> first;
        first.initAndSettle();
        QPointer<KxMainWindow> secondWindow = new KxMainWindow("qor");
        auto* secondTab = new KRbTabCommand(secondWindow.data(), secondWindow.data());
        auto* second = new KQorTalvoCommand(secondWindow.data(), secondTab);
        QVERIFY(QMetaObject::invokeMethod(second, "delayInit"));
        QVERIFY(log.contains(kEntry, "KRbTalvoCommand::initTalvoEntry ktalvoentrylite has loaded"));
        QCOMPARE(log.texts(kEntry).filter("initTalvoEntry").size(), 1);
        // Both entries are connected to the one companion.
        QVERIFY(QMetaObject::invokeMethod(companion(), "sigEquityStatusChanged", Q_ARG(int, 1)));
        QCOMPARE(log.texts(kEntry).filter("equityStatus changed").size(), 2);
        delete secondWindow.data();
    }

    void resourcesRegisteredAndWithdrawn()
    {
        ProfileBuilder().support("AiGlobalEntry").companion().set("language", "zh_CN").apply();
        const QString mui = KRbTalvoCommand::entryMuiPath();
        QVERIFY2(QFile::exists(mui + "default/icons.data"), qPrintable(mui));
        KSkin* skin = KCoreApplication::instance()->skin();
        KAppTranslators* translators = KCoreApplication::instance()->translator();
        {
            EntryFixture<> f;
            f.init();
            QVERIFY(QFile::exists(":/icons/QorTalvoEntry.svg"));
            QVERIFY(QFile::exists(":/cfgs/xa/entry_qor.json"));
            QVERIFY(skin->hasSubPackage("ktalvoentry"));
            QCOMPARE(skin->subPackageDir("ktalvoentry"), mui + "default/theme");
            QVERIFY(translators->isInstalled(mui));
            QVERIFY(QCoreApplication::translate("KRbTalvoCommand", "deep think") != "deep think");
        }
        QVERIFY(!QFile::exists(":/icons/QorTalvoEntry.svg"));
        QVERIFY(!QFile::exists(":/cfgs/xa/entry_qor.json"));
        QVERIFY(!skin->hasSubPackage("ktalvoentry"));
        QVERIFY(!translators->isInstalled(mui));
        QVERIFY(!KPluginManager::getInstance()->getPluginInstanceObject(kEntry));
    }

    void translationStaysWhileAnotherWindowsEntryLives()
    {
        ProfileBuilder().support("AiGlobalEntry").companion().set("language", "zh_CN").apply();
        const QString mui = KRbTalvoCommand::entryMuiPath();
        KAppTranslators* translators = KCoreApplication::instance()->translator();
        EntryFixture<> first;
        first.init();
        {
            KxMainWindow secondWindow("qor");
            auto* secondTab = new KRbTabCommand(&secondWindow, &secondWindow);
            auto* second = new KQorTalvoCommand(&secondWindow, secondTab);
            QVERIFY(QMetaObject::invokeMethod(second, "delayInit"));
        }
        QVERIFY(translators->isInstalled(mui));
        QVERIFY(QCoreApplication::translate("KRbTalvoCommand", "deep think") != "deep think");
    }

    void skinThatHasThePackageKeepsItsOwnUntilDestruction()
    {
        KSkin* skin = KCoreApplication::instance()->skin();
        skin->addSubPackage("ktalvoentry", "/elsewhere", QString());
        {
            EntryFixture<> f;
            f.init();
            QCOMPARE(skin->subPackageDir("ktalvoentry"), QString("/elsewhere"));
        }
        QVERIFY(!skin->hasSubPackage("ktalvoentry"));
    }

    void entryControlChangeIsFollowed()
    {
        ProfileBuilder().support("AiGlobalEntry").companion().apply();
        EntryFixture<> f;
        f.initAndSettle();
        QVERIFY(f.entry->isVisible());
        kentrycontrol::setEntryNeedHide("cmd/qor/KTalvo", true);
        QVERIFY(!f.entry->isVisible());
        kentrycontrol::setEntryNeedHide("cmd/qor/KTalvo", false);
        QVERIFY(f.entry->isVisible());
    }

    void loginChangeReQueries()
    {
        ProfileBuilder()
            .support("AiGlobalEntry")
            .support("TalvoEntryMgrControl")
            .companion(companionAnswers(true))
            .apply();
        EntryFixture<> f;
        f.initAndSettle();
        const int asked = companionjournal::methods().count("getEntryVisible");
        KCoreApplication::instance()->getAccountSDK()->setAccount(true, "u1");
        QCOMPARE(companionjournal::methods().count("getEntryVisible"), asked + 1);
    }

    void equityChangeRereadsTheCompanion()
    {
        ProfileBuilder().support("AiGlobalEntry").companion(companionAnswers(true, 2)).apply();
        LogCapture log;
        EntryFixture<> f;
        f.initAndSettle();
        QVERIFY(QMetaObject::invokeMethod(companion(), "sigEquityStatusChanged", Q_ARG(int, 4)));
        QCOMPARE(f.entry->equityStatus(), 2);
        QVERIFY(log.contains(kEntry, "func: KRbTalvoCommand::onEquityStatusChanged, info: "
                                     "equityStatus changed, old: 2, new: 4"));
    }

    void update_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<ProfileBuilder>("profile");
        QTest::addColumn<bool>("disableProperty");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("visible");

        const QVariantMap shown = {{"equityStatus", 2}};
        QTest::newRow("qor shown and enabled")
            << "qor" << ProfileBuilder().support("AiGlobalEntry").companion(shown) << false << true
            << true;
        QTest::newRow("application disables the entry")
            << "qor" << ProfileBuilder().support("AiGlobalEntry").companion(shown) << true << false
            << true;
        QTest::newRow("pdf host refuses: hidden, still enabled")
            << "pdf"
            << ProfileBuilder()
                   .support("AiGlobalEntry")
                   .set("pdfAiEntryVisible", false)
                   .companion(shown)
            << false << true << false;
        QTest::newRow("pdf host refuses with DisablePDFEBookAIEntry: hidden and disabled")
            << "pdf"
            << ProfileBuilder()
                   .support("AiGlobalEntry")
                   .support("DisablePDFEBookAIEntry")
                   .set("pdfAiEntryVisible", false)
                   .companion(shown)
            << false << false << false;
        QTest::newRow("DisablePDFEBookAIEntry overrides the application property")
            << "qor"
            << ProfileBuilder()
                   .support("AiGlobalEntry")
                   .support("DisablePDFEBookAIEntry")
                   .companion(shown)
            << true << true << true;
        QTest::newRow("DisablePDFEBookAIEntry disables a hidden entry")
            << "numo" << ProfileBuilder().support("DisablePDFEBookAIEntry").companion(shown)
            << false << false << false;
    }

    void update()
    {
        QFETCH(QString, app);
        QFETCH(ProfileBuilder, profile);
        QFETCH(bool, disableProperty);
        QFETCH(bool, enabled);
        QFETCH(bool, visible);
        profile.apply();
        EntryFixture<KRbTalvoCommand> f(app);
        f.initAndSettle();
        QCoreApplication::instance()->setProperty("disableaientry", disableProperty);
        f.entry->update();
        QCOMPARE(f.entry->isEnabled(), enabled);
        QCOMPARE(f.entry->isVisible(), visible);
    }

    void separatorFollowsTheEntry_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("separatorIndex"); // -1: no separator follows
        QTest::newRow("always-show separator in front") << int(RibbonWindow::Standard) << 2;
        QTest::newRow("ordinary separator stays") << int(RibbonWindow::PlainSeparator) << -1;
        QTest::newRow("nearest always-show separator further left")
            << int(RibbonWindow::SeparatorFarAway) << 1;
        QTest::newRow("entry tab first") << int(RibbonWindow::AiFirst) << -1;
    }

    void separatorFollowsTheEntry()
    {
        QFETCH(int, layout);
        QFETCH(int, separatorIndex);
        ProfileBuilder().support("AiGlobalEntry").companion().apply();
        EntryFixture<> f("qor", RibbonWindow::Layout(layout));
        f.initAndSettle();
        KListCommand* list = f.ribbon.tabList();
        KRbSubTabBar* bar = f.ribbon.tabBar();
        QList<KSeparatorCommand*> separators;
        for (KCommand* command : list->subCommands()) {
            if (auto* s = qobject_cast<KSeparatorCommand*>(command))
                separators << s;
        }

        f.entry->onEntryVisibleChanged(kKey, false);
        for (int i = 0; i < list->count(); ++i) {
            auto* separator = qobject_cast<KSeparatorCommand*>(list->subCommand(i));
            if (!separator)
                continue;
            QCOMPARE(separator->isVisible(), i != separatorIndex);
            QCOMPARE(bar->tabWidgetAt(i)->isVisibleTo(f.ribbon.window()), i != separatorIndex);
        }
        f.entry->onEntryVisibleChanged(kKey, true);
        for (KSeparatorCommand* separator : separators)
            QVERIFY(separator->isVisible());
        if (separatorIndex >= 0)
            QVERIFY(bar->tabWidgetAt(separatorIndex)->isVisibleTo(f.ribbon.window()));
    }

    void hidingTheCurrentEntryTabMovesAway_data()
    {
        QTest::addColumn<bool>("fromHome");
        QTest::addColumn<int>("expected"); // -2: the home tab
        QTest::newRow("came from a tab: home becomes current") << true << -2;
        QTest::newRow("no tab before: none becomes current") << false << -1;
    }

    void hidingTheCurrentEntryTabMovesAway()
    {
        QFETCH(bool, fromHome);
        QFETCH(int, expected);
        ProfileBuilder().support("AiGlobalEntry").companion().apply();
        EntryFixture<> f;
        f.initAndSettle();
        KRbSubTabBar* bar = f.ribbon.tabBar();
        if (!fromHome)
            bar->setCurrentIndex(-1);
        bar->setCurrentIndex(1); // Insert, so that home must be searched for
        bar->setCurrentIndex(f.ribbon.aiTabIndex());
        if (!fromHome) {
            // previousIdx -1: the AI tab was made current from no tab at all
            bar->setCurrentIndex(-1);
            bar->setCurrentIndex(f.ribbon.aiTabIndex());
        }
        QVERIFY(f.entry->isEntryTabCurrent());
        if (!fromHome)
            QCOMPARE(bar->previousIdx(), -1);

        f.entry->onEntryVisibleChanged(kKey, false);
        QCOMPARE(bar->currentIndex(), expected == -2 ? 0 : expected);
        QVERIFY(!f.entry->isEntryTabCurrent());
    }

    void visibilityDecisions_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<ProfileBuilder>("profile");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("decision");
        QTest::addColumn<bool>("visible");

        const ProfileBuilder plain = ProfileBuilder().support("AiGlobalEntry").companion();
        QTest::newRow("key in other case is applied")
            << "qor" << plain << "QOR_TabbarAIEntry_Visible" << false << false;
        QTest::newRow("another application's key is ignored")
            << "qor" << plain << "numo_tabbarAIEntry_visible" << false << true;
        QTest::newRow("xa spreadsheet without CommonNumoTalvoAI hides")
            << "numo"
            << ProfileBuilder()
                   .support("AiGlobalEntry")
                   .value("CommercialCategory", "isXaVersion", true)
            << "numo_tabbarAIEntry_visible" << true << false;
        QTest::newRow("xa spreadsheet with CommonNumoTalvoAI needs no companion")
            << "numo"
            << ProfileBuilder()
                   .support("AiGlobalEntry")
                   .support("CommonNumoTalvoAI")
                   .value("CommercialCategory", "isXaVersion", true)
            << "numo_tabbarAIEntry_visible" << true << true;
    }

    void visibilityDecisions()
    {
        QFETCH(QString, app);
        QFETCH(ProfileBuilder, profile);
        QFETCH(QString, key);
        QFETCH(bool, decision);
        QFETCH(bool, visible);
        profile.apply();
        EntryFixture<KRbTalvoCommand> f(app);
        f.initAndSettle();
        // Start from the opposite state so that an ignored decision is visible.
        f.entry->setVisible(!decision || visible);
        f.entry->onEntryVisibleChanged(key, decision);
        QCOMPARE(f.entry->isVisible(), visible);
    }

    void decisionWithoutCompanionKeepsState()
    {
        ProfileBuilder().support("AiGlobalEntry").apply();
        LogCapture log;
        EntryFixture<> f;
        f.initAndSettle();
        f.entry->onEntryVisibleChanged(kKey, false);
        QVERIFY(f.entry->entryVisible());
        QVERIFY(f.entry->isVisible());
        QVERIFY(log.contains(kEntry, "KRbTalvoCommand::onEntryVisibleChanged obj is nullptr"));
    }

    void brandChangesOnlyTheTabButton_data()
    {
        QTest::addColumn<QVariantMap>("brand");
        QTest::addColumn<QString>("text");
        QTest::newRow("name") << QVariantMap{{"name", "Helper"}} << "Helper";
        QTest::newRow("unloadable logo and empty name keep defaults")
            << QVariantMap{{"logo", "/no/such/logo.svg"}, {"name", ""}} << "AI";
        QTest::newRow("no brand") << QVariantMap() << "AI";
    }

    void brandChangesOnlyTheTabButton()
    {
        QFETCH(QVariantMap, brand);
        QFETCH(QString, text);
        ProfileBuilder().support("AiGlobalEntry").companion({{"brand", brand}}).apply();
        EntryFixture<> f;
        f.initAndSettle();
        QAbstractButton* button = f.entry->entryTabButton();
        QCOMPARE(button->text(), text);
        QCOMPARE(f.entry->text(), QString("AI"));
        QCOMPARE(button->icon().cacheKey() == f.entry->icon().cacheKey(), true);
    }
};

KTALVO_TEST_MAIN(TestEntryLifecycle)
#include "tst_entrylifecycle.moc"
