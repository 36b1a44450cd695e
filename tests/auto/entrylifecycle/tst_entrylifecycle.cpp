#include "companionjournal.h"
#include "configbuilder.h"
#include "entryfixture.h"
#include "ktestmain.h"
#include "logcapture.h"
#include "profilebuilder.h"

#include "common/ktalvoresourcedata.h"
#include "config/kuiaientryconfig.h"
#include "entry/knumotalvocommand.h"
#include "entry/kqortalvocommand.h"
#include "entry/krbtalvocommand.h"

#include "account/kaccountsdk.h"
#include "account/kcloudsvrproxy.h"
#include "account/kloginnotifier.h"
#include "app/kapplication.h"
#include "app/kapptranslators.h"
#include "app/ktipsclientmgr.h"
#include "app/kxapplication.h"
#include "command/kseparatorcommand.h"
#include "config/kentrycontrol.h"
#include "libraries/klibraries.h"
#include "lite/klite.h"
#include "lite/klitetoastwidget.h"
#include "lite/kskin.h"
#include "plugins/kpluginmanager.h"
#include "ribbon/krbsubtabbar.h"
#include "ribbon/krbtabcommand.h"
#include "ribbon/kseparatorwidget.h"
#include "runtime/khostjournal.h"
#include "window/kxmainwindow.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QResource>
#include <QTemporaryDir>
#include <QtEndian>
#include <memory>
#include <vector>

#include <sys/stat.h>

namespace {
// Serves both as the name under which the entry registers with the plugin manager and as the
// category its log lines are filtered by.
const QString kEntry = QStringLiteral("ktalvoentry");
// Key of a visibility decision for the "qor" application. A decision carrying another
// application's key is ignored, so the tests that use this one need a "qor" entry.
const QString kKey = QStringLiteral("qor_tabbarAIEntry_visible");

// An older companion: it has the signals, but no getEntryVisible.
class LegacyCompanion : public QObject
{
    Q_OBJECT
public:
    // The value 1 differs from the 0 an unconnected entry reports, so a test can tell from
    // equityStatus() alone whether the entry connected to this object.
    Q_INVOKABLE int getEquityStatus() { return 1; }

Q_SIGNALS:
    // Carries the key and the decision, the same pair that onEntryVisibleChanged() takes.
    void sigEntryVisibleChanged(const QString&, bool);
    void sigEquityStatusChanged(int);
};

// Builds the canned answers of the companion. The visibility is nested under kKey, so these
// answers speak for "qor" only; the default equity 2 is the status for which the "public_test"
// nodes of a configuration are built.
QVariantMap companionAnswers(bool entryVisible, int equity = 2)
{
    return {{"equityStatus", equity}, {"entryVisible", QVariantMap{{kKey, entryVisible}}}};
}

using companionjournal::companion;

// Makes a configuration node limited to one equity phase.
QJsonObject node(const QString& type, const QString& key, const QString& equity,
                 const QJsonArray& children = QJsonArray())
{
    QJsonObject overrides{{"equity_types", QJsonArray{equity}}};
    // A node without children gets no "child_list" at all, instead of an empty one.
    if (!children.isEmpty())
        overrides.insert("child_list", children);
    return configbuilder::node(type, key, overrides);
}

using configbuilder::document;

// One category per equity phase, each with a function of that phase: the tab names the phase
// it was built for.
QJsonObject phaseConfig()
{
    QJsonArray top;
    // The loop variable is a QString on purpose: with a plain char pointer, "cat_" + phase would
    // not compile. For "beta_test" this gives the category "cat_beta_test" holding the function
    // "fn_beta_test".
    for (const QString phase : {"beta_test", "public_test", "commercial_test"})
        top << node("category", "cat_" + phase, phase, {node("function", "fn_" + phase, phase)});
    return document(top);
}

// The ids of the tab's commands, separators left out.
QStringList tabIds(const KRbTabCommand* tab)
{
    QStringList ids;
    for (KCommand* command : tab->subCommands()) {
        // A separator is recognised by its class, not by its id, so the result stays the same
        // whether or not the tab puts separators between its commands. Use count() on the tab
        // where they matter.
        if (!qobject_cast<KSeparatorCommand*>(command))
            ids << command->property("id").toString();
    }
    return ids;
}

// Filters the host journal down to its toasts. The whole entries are returned, so a comparison
// covers the text and would also notice an extra field.
QVariantList toastCalls()
{
    QVariantList toasts;
    for (const QVariant& entry : khostjournal::entries()) {
        if (entry.toMap().value("call") == "toast")
            toasts << entry;
    }
    return toasts;
}

// Reports a login the way each kind of installation does: the intranet through the login
// notifier's signal, the ordinary one by setting an account in the account SDK.
void emitLogin(bool intranet)
{
    if (intranet)
        Q_EMIT KxApplication::instance()->getLoginNotifier()->signalLoginStatusChanged();
    else
        KCoreApplication::instance()->getAccountSDK()->setAccount(true, "u1");
}

// The word processor's own entry class, as the host creates it for "qor".
using QorEntry = EntryFixtureT<KQorTalvoCommand>;

// An entry whose base class takes the cloud service's broadcasts, as a host's may.
class VellEntryCommand : public KQorTalvoCommand
{
    Q_OBJECT
public:
    using KQorTalvoCommand::KQorTalvoCommand;
    // Messages in order of arrival; a broadcast connected twice would show up as a duplicate.
    QStringList broadcasts;
public Q_SLOTS:
    // The entry finds this slot through the meta-object, so it has to stay a slot under this name;
    // KQorTalvoCommand used as it stands takes no broadcast.
    void onAIReportFromVell(const QString& message) { broadcasts << message; }
};

// An entry whose configuration names its window: one function "ai_tagged" titled so.
class TaggedEntryCommand : public KQorTalvoCommand
{
    Q_OBJECT
public:
    using KQorTalvoCommand::KQorTalvoCommand;
    // Sends the title through the real configuration parser, so the entry holds the same kind of
    // data as after a normal load. Giving each window its own title lets a test see which entry
    // answered a query.
    void tag(const QString& title)
    {
        const QJsonObject function = configbuilder::function(
            "ai_tagged", {{"title", title}, {"exec_action", "open_taskpanel"}});
        KUIAIEntryConfig config(configbuilder::documentMap({function}));
        setEntryInfo(config.entryInfo(), false);
    }
};

// Qt's own warnings while it lives.
class QtWarnings
{
public:
    // Takes over the process-wide handler and remembers the one it replaces. The previous handler
    // is kept in one static, so instances must not be nested.
    QtWarnings() { s_previous = qInstallMessageHandler(&QtWarnings::handle); }
    ~QtWarnings() { qInstallMessageHandler(s_previous); }
    // Static because a Qt message handler is a plain function without an object. The list
    // therefore outlives the instance, and a test has to clear it before it starts to listen.
    static QStringList& messages()
    {
        static QStringList list;
        return list;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        // Only warnings are collected, but every message is passed on below, so the test's own
        // output loses nothing.
        if (type == QtWarningMsg)
            messages() << text;
        // The new handler is active before the constructor has stored the old one, so a message
        // arriving in between would find null here.
        if (s_previous)
            s_previous(type, context, text);
    }
    static QtMessageHandler s_previous;
};
QtMessageHandler QtWarnings::s_previous = nullptr;
} // namespace

// Each slot builds its own profile and fixture; what they share is the process-wide host state,
// which cleanup() resets, and the directory for configuration and logo files.
class TestEntryLifecycle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after every test function and every data row, also after a failed one, so
    // no row inherits the profile of the row before it.
    void cleanup()
    {
        // An invalid QVariant removes a dynamic property, which is not the same as setting it to
        // false: the next entry finds no property at all.
        QCoreApplication::instance()->setProperty("disableaientry", QVariant());
        ProfileBuilder().apply();
    }

    void visibleKeyFromApplicationName_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("key");
        QTest::newRow("qor") << "qor"
                             << "qor_tabbarAIEntry_visible";
        // The key is built from the name in lower case, while appName() still returns it as the
        // host gave it: "Qor" stays "Qor" but yields "qor_...".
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
        // Stops at creation, since the name must be known before initialisation and the key is
        // checked after it.
        EntryFixture f(app, EntryFixture::Created);
        QCOMPARE(f.entry->appName(), app);
        QVERIFY(f.init());
        QCOMPARE(f.entry->visibleKey(), key);
    }

    // Follows one start in two steps: what is in place as soon as initialisation returns, and what
    // is added by the next turn of the event loop. Equity status 4 is used because it differs from
    // both the initial 0 and the usual 2.
    void initialisationRegistersAndConnects()
    {
        ProfileBuilder().support("AiGlobalEntry").companion(companionAnswers(true, 4)).apply();
        // Must exist before the fixture, or the lines written during start-up would be missed.
        LogCapture log;
        QorEntry f(QStringLiteral("qor"), QorEntry::Initialised);

        KPluginManager* manager = KPluginManager::getInstance();
        QCOMPARE(manager->getPluginInstanceObject(kEntry), f.entry.data());
        QVERIFY(companion());
        QVERIFY(KLibraries::getInstance()->item("ktalvoentrylite"));
        QVERIFY(f.entry->isEnabled());
        QVERIFY(f.entry->isVisible());
        // Equity status and tips wait for the event loop.
        QCOMPARE(f.entry->equityStatus(), 0);
        QVERIFY(tipsClientMgrInstance()->bindings().isEmpty());
        // Runs the calls that initialisation queued. Everything checked above this line must hold
        // without it.
        QCoreApplication::processEvents();
        QCOMPARE(f.entry->equityStatus(), 4);
        QVERIFY(log.contains(kEntry, "func: KRbTalvoCommand::resetEntryRelativeData, info: "
                                     "m_equityStatus: 4"));
        const auto bindings = tipsClientMgrInstance()->bindings();
        // Exactly one binding, so the entry's button is not registered for tips twice.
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
        // Separates two ways of being visible: because the companion said so, or by default
        // without it being asked.
        QTest::addColumn<bool>("companionAsked");

        // The companion would answer false, yet the entry shows. Only an entry that never puts the
        // question can pass this row.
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
        // Without AiGlobalEntry outside the intranet the entry decides for itself, so the
        // companion's "true" is neither fetched nor used.
        QTest::newRow("no AiGlobalEntry: hidden though the companion says true")
            << ProfileBuilder().companion(companionAnswers(true)) << false << false;
        // Both sides have to agree: the companion is asked and says true, but the host's entry
        // control still wins.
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

    // Compares the same decision at three levels: the command, the entry's own state and the tab
    // button. They are updated separately, so one can lag behind the others.
    void visibilityAtConnection()
    {
        QFETCH(ProfileBuilder, profile);
        QFETCH(bool, visible);
        QFETCH(bool, companionAsked);
        profile.apply();
        QorEntry f;
        QCOMPARE(f.entry->isVisible(), visible);
        QCOMPARE(f.entry->entryVisible(), visible);
        // isVisibleTo() asks whether the button would show if the window did, so the result does
        // not depend on the window being on screen.
        QCOMPARE(
            f.ribbon.tabBar()->tabButtonAt(f.ribbon.aiTabIndex())->isVisibleTo(f.ribbon.window()),
            visible);
        QCOMPARE(companionjournal::methods().contains("getEntryVisible"), companionAsked);
        // Being hidden does not disable the entry here; the profiles of these rows lack the
        // feature that ties the two together.
        QVERIFY(f.entry->isEnabled());
    }

    // With the manager control on, the entry would ask the companion, but none can be loaded. It
    // has to log that and stay shown instead of hiding.
    void companionAbsent()
    {
        ProfileBuilder().support("AiGlobalEntry").support("TalvoEntryMgrControl").apply();
        LogCapture log;
        QorEntry f;
        QVERIFY(log.contains(kEntry, "KRbTalvoCommand::initTalvoEntry load ktalvoentrylite error"));
        QVERIFY(!companion());
        QVERIFY(f.entry->entryVisible());
        QVERIFY(f.entry->isVisible());

        // Without companion the visibility stays; the application property still disables.
        QCoreApplication::instance()->setProperty("disableaientry", true);
        // Setting the property alone has no effect that this test relies on; update() is what
        // reads it.
        f.entry->update();
        QVERIFY(!f.entry->isEnabled());
        QVERIFY(f.entry->isVisible());
        QCoreApplication::instance()->setProperty("disableaientry", false);
        f.entry->update();
        QVERIFY(f.entry->isEnabled());
    }

    // The companion library loads, but its object is announced only later. Until then the entry is
    // shown by default, and the late answer "false" must still hide it.
    void companionRegistersLate()
    {
        QVariantMap answers = companionAnswers(false, 1);
        answers.insert("registerLate", true);
        ProfileBuilder()
            .support("AiGlobalEntry")
            .support("TalvoEntryMgrControl")
            .companion(answers)
            .apply();
        QorEntry f(QStringLiteral("qor"), QorEntry::Initialised);
        QVERIFY(!companion());
        QVERIFY(f.entry->isVisible());
        // The registration arrives through the event loop, so these checks poll; plain comparisons
        // would run too early.
        QTRY_VERIFY(companion());
        QTRY_COMPARE(f.entry->equityStatus(), 1);
        QVERIFY(!f.entry->isVisible());
        // Visibility is asked before equity status. Only the first two calls are compared, so
        // later queries do not affect the result.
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

    // Takes the announcement apart from the registration, so the name in the signal can differ
    // from the name in the registry.
    void registrationNameMatchesWithoutCase()
    {
        QFETCH(QString, name);
        QFETCH(bool, connected);
        ProfileBuilder().support("AiGlobalEntry").support("TalvoEntryMgrControl").apply();
        QorEntry f;
        LegacyCompanion legacy;
        KPluginManager* manager = KPluginManager::getInstance();
        // The registry finds objects by their exact name; the announcement is what may differ.
        {
            // Silences the manager's own signal. Otherwise the registration itself would connect
            // the entry under the exact name, and the "other name" row would see 1 instead of 0.
            const QSignalBlocker quiet(manager);
            manager->registerPluginInstanceObject(QStringLiteral("ktalvoentrylite"), &legacy);
        }
        Q_EMIT manager->pluginInstanceObjectRegisted(name);
        // The equity query is queued by the connection, so without this turn both rows would still
        // read 0.
        QCoreApplication::processEvents();
        // A connected companion is asked for the equity status one turn later.
        QCOMPARE(f.entry->equityStatus(), connected ? 1 : 0);
        // The companion lives on the stack. It must leave the registry before the function
        // returns, or the registry would keep a pointer to a dead object.
        manager->unRegisterPluginInstanceObject(QStringLiteral("ktalvoentrylite"));
    }

    void companionWithoutGetEntryVisible()
    {
        ProfileBuilder().support("AiGlobalEntry").support("TalvoEntryMgrControl").apply();
        LegacyCompanion legacy;
        // Registered before the entry is built, so the entry finds this object at start-up and has
        // no need to load the library.
        KPluginManager::getInstance()->registerPluginInstanceObject("ktalvoentrylite", &legacy);
        QorEntry f;
        // Connecting defaults to shown, a later re-query to hidden.
        QVERIFY(f.entry->isVisible());
        // Stands for a change in the host's entry control, which makes the entry ask again. The
        // same missing method now leads to the other default.
        f.entry->onEntryControlUpdate(false, QString(), QString());
        QVERIFY(!f.entry->isVisible());
        KPluginManager::getInstance()->unRegisterPluginInstanceObject("ktalvoentrylite");
    }

    void reQueryWithoutControlShowsWithoutAsking()
    {
        ProfileBuilder().support("AiGlobalEntry").companion(companionAnswers(false)).apply();
        QorEntry f;
        // Hides the entry first, so that the re-query has something to change.
        f.entry->onEntryVisibleChanged(kKey, false);
        QVERIFY(!f.entry->isVisible());
        // Without the manager control a re-query falls back to shown. The companion's answer in
        // the profile is false, so the entry becoming visible already shows that it was not used.
        f.entry->onEntryControlUpdate(false, QString(), QString());
        QVERIFY(f.entry->isVisible());
        QVERIFY(!companionjournal::methods().contains("getEntryVisible"));
    }

    // The cloud broadcast is connected only to an entry that has a slot for it; without one Qt
    // has nothing to warn of.
    void cloudBroadcastNeedsASlot()
    {
        ProfileBuilder().support("AiGlobalEntry").companion().set("cloudService", true).apply();
        // Messages of earlier tests may still be in the static list.
        QtWarnings::messages().clear();
        QtWarnings warnings;
        // Both kinds of entry are alive at the broadcast: the plain one must cause no connect
        // warning, the other must get the message exactly once.
        QorEntry plain;
        EntryFixtureT<VellEntryCommand> withSlot;
        QObject* broadcaster = KxApplication::instance()->getCloudSvrProxy()->vellEventObject();
        QVERIFY(QMetaObject::invokeMethod(broadcaster, "signal_broadcast", Q_ARG(QString, "m1")));
        QCOMPARE(withSlot.entry->broadcasts, QStringList{"m1"});
        // Qt starts its warnings about failed connections with "QObject::connect", so other
        // warnings do not fail the test.
        QCOMPARE(QtWarnings::messages().filter("QObject::connect"), QStringList());
    }

    // Of several windows' entries only the current window's answers a companion query, once,
    // whichever entry connected last.
    void companionQueryAnsweredByTheCurrentWindow_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QVariantList>("args");
        const QVariantList key{"ai_tagged"};
        // Two queries times three positions of the current window make six rows. The position
        // matters because the entry that connected last could otherwise overwrite the answer of
        // the right one.
        for (const char* query :
             {"sigQueryFunctionInfo", "sigGetFirstValidTaskPanelFuncEntryInfo"}) {
            // Only the function query takes an argument, the key of the function that each
            // window's configuration holds.
            const QVariantList args =
                QString(query) == "sigQueryFunctionInfo" ? key : QVariantList();
            QTest::addRow("%s, first window", query) << 0 << QString(query) << args;
            QTest::addRow("%s, middle window", query) << 1 << QString(query) << args;
            QTest::addRow("%s, last window", query) << 2 << QString(query) << args;
        }
    }

    // Builds three windows whose entries differ only in the title of their function, makes one
    // window current and lets the companion put its query once.
    void companionQueryAnsweredByTheCurrentWindow()
    {
        QFETCH(int, current);
        QFETCH(QString, signal);
        QFETCH(QVariantList, args);
        // In the public test, where the first pane function of the configuration is offered.
        ProfileBuilder().support("AiGlobalEntry").companion({{"equityStatus", 2}}).apply();
        // The first fixture unloads the libraries: the other windows go before it.
        struct Windows
        {
            std::vector<std::unique_ptr<EntryFixtureT<TaggedEntryCommand>>> list;
            // Runs also when a failed check leaves the function early. For three windows the loop
            // deletes 2 and then 1; index 0 is left to the vector. With no window in the list the
            // condition fails at once, so the wrapped index is never used.
            ~Windows()
            {
                for (size_t i = list.size(); i-- > 1;)
                    delete list.at(i)->ribbon.window();
            }
        } owner;
        auto& windows = owner.list;
        for (int i = 0; i < 3; ++i) {
            windows.push_back(std::make_unique<EntryFixtureT<TaggedEntryCommand>>());
            windows.back()->entry->tag(QStringLiteral("window %1").arg(i));
        }
        // Set after all windows exist, so creating a later one cannot change which is current.
        KxApplication::instance()->setCurrentMainWindow(
            windows.at(size_t(current))->ribbon.window());
        const QString title = QStringLiteral("window %1").arg(current);
        QVariantMap answer;
        // The companion emits the named signal and returns the map that the slots have filled in,
        // so the call gives back the answer directly.
        QVERIFY(QMetaObject::invokeMethod(companion(), "emitSignalByName",
                                          Q_RETURN_ARG(QVariantMap, answer), Q_ARG(QString, signal),
                                          Q_ARG(QVariantList, args)));
        // A wrong entry answering last would put its own title here, such as "window 2" where
        // "window 0" is current.
        QCOMPARE(answer.value("filled").toMap().value("title").toString(), title);
    }

    // The library is loaded once per process, so a second entry must connect to the companion that
    // is already there.
    void secondWindowFindsCompanionLoaded()
    {
        ProfileBuilder().support("AiGlobalEntry").companion().apply();
        LogCapture log;
        QorEntry first;
        QPointer<KxMainWindow> secondWindow = new KxMainWindow("qor");
        auto* secondTab = new KRbTabCommand(secondWindow.data(), secondWindow.data());
        auto* second = new KQorTalvoCommand(secondWindow.data(), secondTab);
        // Called by name through the meta-object, as the start of initialisation for an entry that
        // no fixture drives.
        QVERIFY(QMetaObject::invokeMethod(second, "delayInit"));
        QVERIFY(log.contains(kEntry, "KRbTalvoCommand::initTalvoEntry ktalvoentrylite has loaded"));
        // One line in total, written by the second entry; the first one's successful load logs
        // nothing under that name.
        QCOMPARE(log.texts(kEntry).filter("initTalvoEntry").size(), 1);
        // Both entries are connected to the one companion.
        QVERIFY(QMetaObject::invokeMethod(companion(), "sigEquityStatusChanged", Q_ARG(int, 1)));
        QCOMPARE(log.texts(kEntry).filter("equityStatus changed").size(), 2);
        // The second window has to go before the first fixture, whose destruction unloads the
        // libraries.
        delete secondWindow.data();
    }

    // Checks the resources while an entry lives and again after the inner block has destroyed it.
    // The language is set to zh_CN because only a real translation differs from its source text.
    void resourcesRegisteredAndWithdrawn()
    {
        ProfileBuilder().support("AiGlobalEntry").companion().set("language", "zh_CN").apply();
        const QString mui = KRbTalvoCommand::entryMuiPath();
        // A missing resource directory is reported here with its path, ahead of the less telling
        // failures below.
        QVERIFY2(QFile::exists(mui + "default/icons.data"), qPrintable(mui));
        KSkin* skin = KCoreApplication::instance()->skin();
        KAppTranslators* translators = KCoreApplication::instance()->translator();
        {
            QorEntry f(QStringLiteral("qor"), QorEntry::Initialised);
            QVERIFY(QFile::exists(":/icons/QorTalvoEntry.svg"));
            QVERIFY(QFile::exists(":/cfgs/xa/entry_qor.json"));
            QVERIFY(skin->hasSubPackage("ktalvoentry"));
            // The path is compared too, since a package of that name could come from somewhere
            // else.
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

    // A binary resource file is registered only when every offset in it stays inside it: a
    // damaged one is named and refused, not followed by Qt into memory that is not its own.
    void damagedResourceFileIsRefused_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason"); // empty: accepted
        QTest::newRow("as shipped") << "none"
                                    << "";
        QTest::newRow("empty") << "empty"
                               << "not a resource file";
        QTest::newRow("another version") << "version"
                                         << "not a resource file (version 9)";
        QTest::newRow("header cut short") << "header"
                                          << "damaged (its header is cut short)";
        QTest::newRow("tree past the end") << "tree"
                                           << "damaged (an offset of its header is past its end)";
        QTest::newRow("last node cut") << "lastNode"
                                       << "damaged (a folder's children are past its end)";
        QTest::newRow("a folder that is its own child")
            << "loop"
            << "damaged (a folder names an earlier node as its child)";
        QTest::newRow("a file's contents past the end")
            << "payload"
            << "damaged (a file's contents are past its end)";
        QTest::newRow("an empty name: a path back to its folder")
            << "emptyName"
            << "damaged (a name is empty, \".\", \"..\" or holds a \"/\")";
        QTest::newRow("a name \"..\"")
            << "dotDot"
            << "damaged (a name is empty, \".\", \"..\" or holds a \"/\")";
        QTest::newRow("zstd") << "zstd"
                              << "damaged (a file is compressed with zstd, which the module "
                                 "does not check)";
    }

    // Applies one kind of damage to a copy of the shipped file and checks the verdict, the message
    // and the returned bytes.
    void damagedResourceFileIsRefused()
    {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        QFile shipped(KRbTalvoCommand::entryMuiPath() + "default/icons.data");
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QByteArray bytes = shipped.readAll();
        // Reads a big-endian 32-bit number at a byte offset, the byte order of Qt's binary
        // resources. It refers to the bytes, not to a copy, so it sees changes already made.
        const auto word = [&](int at) {
            return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData()) + at);
        };
        const auto setWord = [&](int at, quint32 value) {
            qToBigEndian(value, reinterpret_cast<uchar*>(bytes.data()) + at);
        };
        // The header holds the offset of the tree at byte 8 and that of the names at byte 16. Tree
        // and first file are located before any damage, while the offsets can still be relied on.
        const int tree = int(word(8));
        // In such a node, bytes 0 to 3 give the place of the name, bytes 4 and 5 the flags, and
        // the word at byte 10 the first child of a folder or the contents of a file.
        const int node = 22; // a node of version 2 and 3
        // The root folder's first child is a folder too (":/icons"), whose first child is a file.
        const int firstFile = tree + int(word(tree + node + 10)) * node;
        // Each branch breaks one rule and leaves the rest intact, so that the expected message is
        // the first to apply. "loop" makes the root its own child by naming node 0. "dotDot"
        // writes a whole name entry: two bytes of length, four of hash, then two UTF-16
        // characters. Its size 10 is passed explicitly because the bytes contain zeros. "none"
        // matches no branch.
        if (damage == "empty")
            bytes.clear();
        else if (damage == "version")
            setWord(4, 9);
        else if (damage == "header")
            bytes.truncate(22);
        else if (damage == "tree")
            setWord(8, quint32(bytes.size()));
        else if (damage == "lastNode")
            bytes.chop(1);
        else if (damage == "loop")
            setWord(tree + 10, 0);
        else if (damage == "payload")
            setWord(firstFile + 10, quint32(bytes.size()));
        else if (damage == "emptyName")
            bytes[int(word(16) + word(firstFile)) + 1] = 0; // the length's low byte
        else if (damage == "dotDot")
            bytes.replace(int(word(16) + word(firstFile)), 10,
                          QByteArray("\0\2\0\0\0\0\0.\0.", 10));
        else if (damage == "zstd")
            bytes[firstFile + 5] = char(bytes.at(firstFile + 5) | 0x04);
        QTemporaryDir dir;
        QFile damaged(dir.filePath("icons.data"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(bytes);
        // Closed before reading, so that buffered bytes are on disk.
        damaged.close();
        QByteArray data;
        QString error;
        QCOMPARE(ktalvoresourcedata::read(damaged.fileName(), &data, &error), reason.isEmpty());
        QCOMPARE(error, reason);
        // A refused file must leave the caller's buffer empty, so nobody can go on to register
        // half-checked data.
        QCOMPARE(data, reason.isEmpty() ? bytes : QByteArray());
    }

    // Any one byte of the tree changed: the file is refused, or Qt can read every file in it.
    void resourceFileWithAByteChangedIsRefusedOrSound()
    {
        QFile shipped(KRbTalvoCommand::entryMuiPath() + "default/icons.data");
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        const QByteArray original = shipped.readAll();
        const int tree = int(qFromBigEndian<quint32>(original.constData() + 8));
        QTemporaryDir dir;
        const QString name = dir.filePath("icons.data");
        int accepted = 0;
        for (int at = tree; at < original.size(); ++at) {
            // The smallest value, a large positive one and all bits set: they push offsets and
            // counts to both ends of their range. The casts keep the list to one type, char.
            for (const char value : {char(0x00), char(0x7f), char(0xff)}) {
                // Starts from the untouched bytes each time, so exactly one byte can differ. Where
                // the byte already has the value, the file is the shipped one.
                QByteArray bytes = original;
                bytes[at] = value;
                QFile file(name);
                // WriteOnly truncates, so the one file name can be reused for every attempt.
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(bytes);
                file.close();
                QByteArray data;
                QString error;
                if (!ktalvoresourcedata::read(name, &data, &error))
                    continue;
                ++accepted;
                // Qt does not copy registered data. The array has to outlive the registration,
                // which ends below within the same turn of the loop.
                const auto* root = reinterpret_cast<const uchar*>(data.constData());
                // Mounted under a root of its own, so its names cannot mix with resources already
                // registered.
                QVERIFY(QResource::registerResource(root, "/probe"));
                {
                    // The block ends the iterator and the files before the root is withdrawn:
                    // unregisterResource() returns false while something still refers to the data.
                    QDirIterator all(":/probe", QDir::Files, QDirIterator::Subdirectories);
                    while (all.hasNext()) {
                        QFile inside(all.next());
                        if (inside.open(QIODevice::ReadOnly))
                            inside.readAll();
                    }
                }
                QVERIFY2(QResource::unregisterResource(root, "/probe"),
                         qPrintable(QStringLiteral("byte %1 as %2").arg(at).arg(int(value))));
            }
        }
        QVERIFY(accepted > 0); // the names' hashes and times may change freely
    }

    void translationStaysWhileAnotherWindowsEntryLives()
    {
        ProfileBuilder().support("AiGlobalEntry").companion().set("language", "zh_CN").apply();
        const QString mui = KRbTalvoCommand::entryMuiPath();
        KAppTranslators* translators = KCoreApplication::instance()->translator();
        QorEntry first(QStringLiteral("qor"), QorEntry::Initialised);
        {
            // Destroyed at the end of the block, taking its tab and entry with it, while the first
            // entry lives on.
            KxMainWindow secondWindow("qor");
            auto* secondTab = new KRbTabCommand(&secondWindow, &secondWindow);
            auto* second = new KQorTalvoCommand(&secondWindow, secondTab);
            QVERIFY(QMetaObject::invokeMethod(second, "delayInit"));
        }
        // The translator is shared by all entries, so the end of one must not remove it from the
        // others.
        QVERIFY(translators->isInstalled(mui));
        QVERIFY(QCoreApplication::translate("KRbTalvoCommand", "deep think") != "deep think");
    }

    // An existing package of the same name is not replaced while the entry lives, but the entry's
    // destruction removes it by name all the same.
    void skinThatHasThePackageKeepsItsOwnUntilDestruction()
    {
        KSkin* skin = KCoreApplication::instance()->skin();
        skin->addSubPackage("ktalvoentry", "/elsewhere", QString());
        {
            QorEntry f(QStringLiteral("qor"), QorEntry::Initialised);
            QCOMPARE(skin->subPackageDir("ktalvoentry"), QString("/elsewhere"));
        }
        QVERIFY(!skin->hasSubPackage("ktalvoentry"));
    }

    void entryControlChangeIsFollowed()
    {
        ProfileBuilder().support("AiGlobalEntry").companion().apply();
        QorEntry f;
        QVERIFY(f.entry->isVisible());
        // No call to update() follows: the entry must react to the change notice on its own, in
        // both directions.
        kentrycontrol::setEntryNeedHide("cmd/qor/KTalvo", true);
        QVERIFY(!f.entry->isVisible());
        kentrycontrol::setEntryNeedHide("cmd/qor/KTalvo", false);
        QVERIFY(f.entry->isVisible());
    }

    // Every row ends in one visibility query; they differ in what comes before it. Only an
    // intranet login that finds the tab empty loads the configuration again.
    void loginChange_data()
    {
        QTest::addColumn<bool>("intranet");
        QTest::addColumn<bool>("emptyTab");
        QTest::addColumn<QStringList>("logged"); // after "PrivilegesInfo: "

        QTest::newRow("account login: visibility re-query only") << false << false << QStringList();
        QTest::newRow("intranet, tab with commands: visibility re-query only")
            << true << false << QStringList{"QORAI RbCommand children count: 3, hasChildren: 1"};
        QTest::newRow("intranet, empty tab: configuration and tab before the re-query")
            << true << true
            << QStringList{"QORAI RbCommand children count: 0, hasChildren: 0",
                           "QORAI RbCommand has no children, excuting resetEntryRelativeData()"};
    }

    void loginChange()
    {
        QFETCH(bool, intranet);
        QFETCH(bool, emptyTab);
        QFETCH(QStringList, logged);
        const QJsonObject config = document({node("category", "cat_one", "public_test",
                                                  {node("function", "fn_one", "public_test")}),
                                             node("category", "cat_two", "public_test",
                                                  {node("function", "fn_two", "public_test")})});
        ProfileBuilder profile;
        // The manager control is what makes an ordinary entry ask the companion. In the intranet
        // it asks anyway, so the feature is left out there.
        profile.support("AiGlobalEntry")
            .support("TalvoEntryMgrControl", !intranet)
            .set("onlineConfig", writeJson("login.json", config))
            .companion(companionAnswers(true));
        if (intranet)
            profile.featureBits(klite::kIntranetVersion7);
        profile.apply();
        QorEntry f;
        KRbTabCommand* tab = f.ribbon.aiTab();
        const QStringList built{"cat_one", "cat_two"};
        QCOMPARE(tabIds(tab), built);
        // Emptied before the observer below is connected, so this change is not recorded as part
        // of a rebuild.
        if (emptyTab)
            tab->clear();
        // Becomes null if the command is deleted, which shows whether the tab was rebuilt even
        // when the new ids equal the old ones.
        const QPointer<KCommand> kept = tab->count() ? tab->subCommand(0) : nullptr;
        // Start-up has already asked, so only the difference from these counts belongs to the
        // login.
        const int asked = companionjournal::methods().count("getEntryVisible");
        const int equityAsked = companionjournal::methods().count("getEquityStatus");
        // Holds, for each change of the tab, how many visibility queries had been made by then.
        // That is how the order of rebuild and query is checked.
        QList<int> askedWhileBuilding;
        // Context of the connection. It is declared after the list and after the fixture, so it
        // dies before both: the lambda can neither write to a dead list nor be called while the
        // tab is torn down.
        const QObject watch;
        QObject::connect(tab, &KListCommand::subCommandsChanged, &watch, [&askedWhileBuilding] {
            askedWhileBuilding << companionjournal::methods().count("getEntryVisible");
        });
        LogCapture log;

        emitLogin(intranet);

        QStringList lines;
        for (const QString& line : logged)
            lines << "func: KRbTalvoCommand::onLoginStatusChanged, info: PrivilegesInfo: " + line;
        QCOMPARE(log.texts(kEntry).filter("PrivilegesInfo"), lines);
        QCOMPARE(companionjournal::methods().count("getEntryVisible"), asked + 1);
        // Rebuilding the tab needs the equity status, so it is asked again only when the tab was
        // empty.
        QCOMPARE(companionjournal::methods().count("getEquityStatus"),
                 equityAsked + (emptyTab ? 1 : 0));
        QCOMPARE(tabIds(tab), built);
        if (emptyTab) {
            QVERIFY(!askedWhileBuilding.isEmpty());
            // At the last change of the tab no new visibility query had been made, so the rebuild
            // was complete before the entry asked whether to show.
            QCOMPARE(askedWhileBuilding.last(), asked);
        } else {
            QVERIFY(kept);
            QCOMPARE(tab->subCommand(0), kept.data());
            // A tab that had commands is not touched at all, not even rebuilt with the same
            // content.
            QCOMPARE(askedWhileBuilding, QList<int>());
        }
    }

    // The entry's parent is a plain list instead of a ribbon tab. The login then finds no tab to
    // check, logs that and still goes on to the visibility query.
    void intranetLoginWithoutTabParent()
    {
        ProfileBuilder()
            .featureBits(klite::kIntranetVersion7)
            .companion(companionAnswers(true))
            .apply();
        RibbonWindow ribbon;
        KListCommand group(ribbon.window(), nullptr);
        QPointer<KQorTalvoCommand> entry = new KQorTalvoCommand(ribbon.window(), &group);
        QVERIFY(QMetaObject::invokeMethod(entry, "delayInit"));
        // Lets the queued work of start-up finish, so its queries are part of the count taken
        // next.
        QorEntry::settle();
        const int asked = companionjournal::methods().count("getEntryVisible");
        LogCapture log;
        emitLogin(true);
        QCOMPARE(log.texts(kEntry).filter("PrivilegesInfo"),
                 QStringList{"func: KRbTalvoCommand::onLoginStatusChanged, info: PrivilegesInfo: "
                             "IntranetVersion7 is support, but failed to get QOR AI RbCommand"});
        QCOMPARE(companionjournal::methods().count("getEntryVisible"), asked + 1);
        QVERIFY(entry);
    }

    // The status in the signal is only a notice; the entry fetches the real one from the
    // companion. Here the signal says 4 and the companion 1, so the tab must be built for the beta
    // phase.
    void equityChangeRebuildsWithTheCompanionsStatus()
    {
        ProfileBuilder profile;
        profile.support("AiGlobalEntry")
            .set("onlineConfig", writeJson("phases.json", phaseConfig()))
            .companion(companionAnswers(true, 2))
            .apply();
        LogCapture log;
        QorEntry f;
        KRbTabCommand* tab = f.ribbon.aiTab();
        QCOMPARE(tabIds(tab), QStringList{"cat_public_test"});
        // Still points to the public test's category; it turning null shows that the rebuild
        // deletes the old commands instead of only taking them out of the list.
        const QPointer<KCommand> before = tab->subCommand(0);
        // The companion has moved on to the beta phase; its signal names another status.
        profile.companion(companionAnswers(true, 1)).apply();
        QVERIFY(QMetaObject::invokeMethod(companion(), "sigEquityStatusChanged", Q_ARG(int, 4)));
        QCOMPARE(f.entry->equityStatus(), 1);
        QVERIFY(log.contains(kEntry, "func: KRbTalvoCommand::onEquityStatusChanged, info: "
                                     "equityStatus changed, old: 2, new: 4"));
        QVERIFY(!before);
        QCOMPARE(tabIds(tab), QStringList{"cat_beta_test"});
    }

    void toastsAreIndependent()
    {
        ProfileBuilder().support("AiGlobalEntry").companion().apply();
        QorEntry f;
        // Start-up entries are dropped, so the journal holds just what this test causes.
        khostjournal::clear();
        QWidget* view = f.ribbon.window()->getActiveView();
        QVERIFY(view);
        for (const QString text : {"first", "second"})
            QVERIFY(QMetaObject::invokeMethod(f.entry, "showToast", Q_ARG(QString, text)));

        // Direct children only, which also checks that the toasts are parented to the active view
        // itself.
        const QList<KLiteToastWidget*> toasts =
            view->findChildren<KLiteToastWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(toasts.size(), 2);
        QCOMPARE(toastCalls(), QVariantList({QVariantMap{{"call", "toast"}, {"text", "first"}},
                                             QVariantMap{{"call", "toast"}, {"text", "second"}}}));
        QStringList texts;
        for (KLiteToastWidget* toast : toasts) {
            texts << toast->text();
            QVERIFY(toast->isVisible());
            QCOMPARE(toast->messageType(), 1);
            QCOMPARE(toast->showStayDuration(), 5000);
            QCOMPARE(toast->alignment(), Qt::Alignment(Qt::AlignTop));
            QCOMPARE(toast->windowType(), Qt::Tool);
            QCOMPARE(toast->styleClass(), QString());
        }
        // The order of the children is not part of what is tested, so the texts are sorted before
        // they are compared.
        texts.sort();
        QCOMPARE(texts, QStringList({"first", "second"}));

        QPointer<KLiteToastWidget> first = toasts.at(0);
        QPointer<KLiteToastWidget> second = toasts.at(1);
        // A toast deletes itself once hidden, but not necessarily at once, hence the polling. The
        // other toast must remain visible meanwhile.
        first->hide();
        QTRY_VERIFY(!first);
        QVERIFY(second);
        QVERIFY(second->isVisible());
        second->hide();
        QTRY_VERIFY(!second);
    }

    // Without a current main window there is no view to attach a toast to. The text is dropped:
    // nothing is journalled and no parentless widget is left behind.
    void toastWithoutMainWindow()
    {
        ProfileBuilder().support("AiGlobalEntry").companion().apply();
        QorEntry f;
        khostjournal::clear();
        KxApplication::instance()->setCurrentMainWindow(nullptr);
        QVERIFY(QMetaObject::invokeMethod(f.entry, "showToast", Q_ARG(QString, "lost")));
        QCOMPARE(toastCalls(), QVariantList());
        for (QWidget* widget : QApplication::allWidgets())
            QVERIFY(!qobject_cast<KLiteToastWidget*>(widget));
    }

    void iconNameTakesEffectAtTheNextShow_data()
    {
        QTest::addColumn<bool>("byLogin"); // else a visibility decision of the companion
        QTest::newRow("visibility decision") << false;
        QTest::newRow("intranet login") << true;
    }

    // Setting the icon name only stores it. The command changes its icon the next time it is
    // shown, by whichever way that happens.
    void iconNameTakesEffectAtTheNextShow()
    {
        QFETCH(bool, byLogin);
        ProfileBuilder profile;
        profile.support("AiGlobalEntry").companion(companionAnswers(true));
        if (byLogin)
            profile.featureBits(klite::kIntranetVersion7);
        profile.apply();
        QorEntry f;
        // Copies of one icon share a cache key, so equal keys mean the same loaded icon without
        // comparing pixels.
        const qint64 standard = KApplication::loadIcon("QorTalvoEntry").cacheKey();
        const qint64 other = KApplication::loadIcon("ai_summary").cacheKey();
        QVERIFY(standard != other);
        QCOMPARE(f.entry->icon().cacheKey(), standard);
        QVERIFY(QMetaObject::invokeMethod(f.entry, "updateIntranetAIEntryIconOnLoginChange",
                                          Q_ARG(QString, "ai_summary")));
        // Checked before anything shows the entry again; an immediate change of the icon would
        // fail here.
        QCOMPARE(f.entry->icon().cacheKey(), standard);
        if (byLogin)
            emitLogin(true);
        else
            f.entry->onEntryVisibleChanged(kKey, true);
        QCOMPARE(f.entry->icon().cacheKey(), other);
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
        // Visibility and enabling are separate by default, so a refused entry stays enabled.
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
        // With this feature the enabled state follows visibility: this row is shown and therefore
        // enabled although the property says disabled, and the next one is hidden and therefore
        // disabled.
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
        EntryFixture f(app);
        // Set after the entry has started, so the result comes from the update() call below and
        // not from start-up.
        QCoreApplication::instance()->setProperty("disableaientry", disableProperty);
        f.entry->update();
        QCOMPARE(f.entry->isEnabled(), enabled);
        QCOMPARE(f.entry->isVisible(), visible);
    }

    void separatorFollowsTheEntry_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("separatorIndex"); // -1: no separator follows
        // The expected index is the position of the separator in the tab list of the given layout.
        QTest::newRow("always-show separator in front") << int(RibbonWindow::Standard) << 2;
        QTest::newRow("ordinary separator stays") << int(RibbonWindow::PlainSeparator) << -1;
        QTest::newRow("nearest always-show separator further left")
            << int(RibbonWindow::SeparatorFarAway) << 1;
        QTest::newRow("entry tab first") << int(RibbonWindow::AiFirst) << -1;
    }

    // Hiding the entry must hide the one separator that belongs to it and no other; showing the
    // entry brings it back.
    void separatorFollowsTheEntry()
    {
        QFETCH(int, layout);
        QFETCH(int, separatorIndex);
        ProfileBuilder().support("AiGlobalEntry").companion().apply();
        QorEntry f(QStringLiteral("qor"), QorEntry::Started, RibbonWindow::Layout(layout));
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
            // Index -1 equals no position, so in those rows every separator has to stay visible.
            QCOMPARE(separator->isVisible(), i != separatorIndex);
            // The widget in the bar is checked beside the command, since the gap the user sees is
            // drawn by the widget.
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

    // Hides the entry while its tab is current, once after coming from another tab and once with
    // no tab before it.
    void hidingTheCurrentEntryTabMovesAway()
    {
        QFETCH(bool, fromHome);
        QFETCH(int, expected);
        ProfileBuilder().support("AiGlobalEntry").companion().apply();
        QorEntry f;
        KRbSubTabBar* bar = f.ribbon.tabBar();
        if (!fromHome)
            bar->setCurrentIndex(-1);
        bar->setCurrentIndex(1); // Insert, so that home must be searched for
        bar->setCurrentIndex(f.ribbon.aiTabIndex());
        if (!fromHome) {
            // previousIdx -1: the AI tab was made current from no tab at all
            bar->setCurrentIndex(-1);
            // Going through -1 first makes "none" the previous tab: the sequence is 1, -1, entry
            // tab, so previousIdx() is -1 rather than 1.
            bar->setCurrentIndex(f.ribbon.aiTabIndex());
        }
        QVERIFY(f.entry->isEntryTabCurrent());
        if (!fromHome)
            QCOMPARE(bar->previousIdx(), -1);

        f.entry->onEntryVisibleChanged(kKey, false);
        // Coming from tab 1, the bar goes to home at index 0 and not back to tab 1. With no
        // previous tab it is left with none current.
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
        // Keys are compared without regard to case, so this decision still reaches the "qor"
        // entry.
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
        // The profile names no companion. Elsewhere a decision is dropped without one, so the
        // entry staying visible is the special case of this edition.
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
        EntryFixture f(app);
        // Start from the opposite state so that an ignored decision is visible.
        f.entry->setVisible(!decision || visible);
        f.entry->onEntryVisibleChanged(key, decision);
        QCOMPARE(f.entry->isVisible(), visible);
    }

    // A decision that arrives while no companion is registered is logged and dropped, even though
    // its key fits.
    void decisionWithoutCompanionKeepsState()
    {
        ProfileBuilder().support("AiGlobalEntry").apply();
        LogCapture log;
        QorEntry f;
        f.entry->onEntryVisibleChanged(kKey, false);
        QVERIFY(f.entry->entryVisible());
        QVERIFY(f.entry->isVisible());
        QVERIFY(log.contains(kEntry, "KRbTalvoCommand::onEntryVisibleChanged obj is nullptr"));
    }

    void brandChangesOnlyTheTabButton_data()
    {
        QTest::addColumn<QVariantMap>("brand");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("logoShown");
        // The entry's warning, %1 the logo; empty: none.
        QTest::addColumn<QString>("warning");
        QTest::newRow("name") << QVariantMap{{"name", "Helper"}} << "Helper" << false << QString();
        QTest::newRow("unloadable logo and empty name keep defaults")
            << QVariantMap{{"logo", "/no/such/logo.svg"}, {"name", ""}} << "AI" << false
            << QString();
        QTest::newRow("no brand") << QVariantMap() << "AI" << false << QString();
        // Written while the rows are set up. The directory belongs to the test object, so the path
        // is still valid when the row runs.
        const QString logo = writeFile(
            "logo.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                        "<rect width=\"16\" height=\"16\" fill=\"#ff0000\"/></svg>");
        QTest::newRow("svg logo shows on the button")
            << QVariantMap{{"logo", logo}} << "AI" << true << QString();
        // The image readers would wait for a writer on the FIFO and never return.
        const QString fifo = m_files.filePath("logo-fifo.svg");
        // exists() looks the FIFO up without opening it, so this check cannot block on it.
        if (!QFileInfo::exists(fifo) && ::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
            qFatal("cannot make %s", qPrintable(fifo));
        // The wording must match the entry's warning letter for letter, as the whole line is
        // compared.
        const QString refused = QStringLiteral(
            "func: `anonymous-namespace'::logoIcon, warning: brand logo %1 is not a regular file "
            "of at most 16 MiB; taking the default icon");
        QTest::newRow("FIFO logo keeps the default icon")
            << QVariantMap{{"logo", fifo}, {"name", "Helper"}} << "Helper" << false
            << refused.arg(fifo);
        QTest::newRow("device logo keeps the default icon")
            << QVariantMap{{"logo", "/dev/zero"}} << "AI" << false << refused.arg("/dev/zero");
    }

    void brandChangesOnlyTheTabButton()
    {
        QFETCH(QVariantMap, brand);
        QFETCH(QString, text);
        QFETCH(bool, logoShown);
        QFETCH(QString, warning);
        ProfileBuilder().support("AiGlobalEntry").companion({{"brand", brand}}).apply();
        LogCapture log;
        QorEntry f;
        QAbstractButton* button = f.entry->entryTabButton();
        QCOMPARE(button->text(), text);
        // The brand goes to the button only; the command keeps its own text, "Helper" on the
        // button or not.
        QCOMPARE(f.entry->text(), QString("AI"));
        // Without a usable logo the button carries the command's icon itself, so the keys are
        // equal; a loaded logo is another icon with another key.
        QCOMPARE(button->icon().cacheKey() == f.entry->icon().cacheKey(), !logoShown);
        if (logoShown) {
            const QImage painted = button->icon().pixmap(QSize(16, 16)).toImage();
            QVERIFY(!painted.isNull());
            // The test logo is a plain red square, so its middle pixel proves that the logo was
            // really drawn.
            QCOMPARE(painted.pixelColor(8, 8), QColor(Qt::red));
        }
        const QStringList refusals = log.texts(kEntry).filter("brand logo");
        QCOMPARE(refusals, warning.isEmpty() ? QStringList() : QStringList{warning});
    }

    void hidingShowListHoldsUntilAnotherShows_data()
    {
        QTest::addColumn<bool>("byEntryControl"); // else by update()
        QTest::newRow("update") << false;
        QTest::newRow("entry control change") << true;
    }

    void hidingShowListHoldsUntilAnotherShows()
    {
        QFETCH(bool, byEntryControl);
        // The show list of the configuration names only "chat_pdf", which does not call for the
        // entry in "dek", so the entry ends up hidden after start-up.
        ProfileBuilder()
            .support("AiGlobalEntry")
            .value("CommercialCategory", "isXaVersion", true)
            .set("operationStrategy", QJsonObject{{"showList", QJsonArray{"chat_pdf"}}})
            .companion()
            .apply();
        EntryFixture f("dek");
        // Makes the entry work out its visibility again. The second way switches the host's
        // control on and off, ending with "not hidden", which alone would show the entry.
        const auto reQuery = [&f, byEntryControl] {
            if (!byEntryControl) {
                f.entry->update();
                return;
            }
            kentrycontrol::setEntryNeedHide("cmd/dek/KTalvo", true);
            kentrycontrol::setEntryNeedHide("cmd/dek/KTalvo", false);
        };
        // The list takes effect after start-up through the event loop, so the first hidden state
        // has to be waited for.
        QTRY_VERIFY(!f.entry->isVisible());
        reQuery();
        QVERIFY(!f.entry->isVisible());
        QVERIFY(!f.entry->entryVisible());

        // A list that concerns this application lifts the earlier decision, and the re-query must
        // then keep the entry shown.
        f.entry->onAiShowListChanged({"aigc_presentation"});
        QVERIFY(f.entry->isVisible());
        reQuery();
        QVERIFY(f.entry->isVisible());

        f.entry->onAiShowListChanged({"chat_doc"});
        QVERIFY(!f.entry->isVisible());
        reQuery();
        QVERIFY(!f.entry->isVisible());
    }

    // Announcing the same companion twice must not double the connections, which would show as
    // repeated commands, log lines or forwarded signals.
    void companionRegisteringAgainConnectsOnce()
    {
        QVariantMap answers = companionAnswers(true, 2);
        answers.insert("registerLate", true);
        ProfileBuilder()
            .support("AiGlobalEntry")
            .set("onlineConfig", writeJson("again.json", phaseConfig()))
            .companion(answers)
            .apply();
        LogCapture log;
        QorEntry f(QStringLiteral("qor"), QorEntry::Initialised);
        KRbTabCommand* tab = f.ribbon.aiTab();
        QTRY_COMPARE(tabIds(tab), QStringList{"cat_public_test"});
        // Separators are counted too, so one added by a second build would be noticed although
        // tabIds() leaves it out.
        const int count = tab->count();

        KPluginManager::getInstance()->registerPluginInstanceObject("ktalvoentrylite", companion());
        QorEntry::settle();
        QCOMPARE(tab->count(), count);
        QCOMPARE(tabIds(tab), QStringList{"cat_public_test"});

        QVERIFY(QMetaObject::invokeMethod(companion(), "sigEquityStatusChanged", Q_ARG(int, 2)));
        // One emission, one line: a second connection would log it twice.
        QCOMPARE(log.texts(kEntry).filter("equityStatus changed").size(), 1);
        QCOMPARE(tab->count(), count);
        // Empties the companion's journal, so the next comparison sees only the signal sent below.
        QVERIFY(QMetaObject::invokeMethod(companion(), "clearJournal"));
        Q_EMIT f.entry->sigExistTaskPanelAIFuncChanged(false, kKey);
        QCOMPARE(companionjournal::calls("sigExistTaskPanelAIFuncChanged"),
                 QList<QVariantList>{QVariantList({false, kKey})});
    }

    void registrationsStayWhileAnEntryLives_data()
    {
        QTest::addColumn<bool>("firstClosedFirst");
        QTest::newRow("first window closed first") << true;
        QTest::newRow("second window closed first") << false;
    }

    // Two entries share one set of registrations. Closing either window must leave them in place
    // for the other; closing the last one withdraws them.
    void registrationsStayWhileAnEntryLives()
    {
        QFETCH(bool, firstClosedFirst);
        ProfileBuilder().support("AiGlobalEntry").companion().set("language", "zh_CN").apply();
        QorEntry first(QStringLiteral("qor"), QorEntry::Initialised);
        QPointer<KxMainWindow> secondWindow = new KxMainWindow("qor");
        auto* secondTab = new KRbTabCommand(secondWindow.data(), secondWindow.data());
        QPointer<KQorTalvoCommand> second = new KQorTalvoCommand(secondWindow.data(), secondTab);
        QVERIFY(QMetaObject::invokeMethod(second, "delayInit"));
        // The plugin name has passed to the entry that was initialised last.
        verifyRegistered(second);

        // The windows are deleted, not the entries: each takes its tab and entry with it, as
        // closing a window does.
        QPointer<KxMainWindow> closed =
            firstClosedFirst ? first.ribbon.window() : secondWindow.data();
        QPointer<KQorTalvoCommand> survivor = firstClosedFirst ? second : first.entry;
        delete closed.data();
        QVERIFY(survivor);
        // If the closed window held the name, the survivor must have taken it over.
        verifyRegistered(survivor);
        // A failed comparison inside the helper returns only from the helper, so the test has to
        // stop itself here.
        if (QTest::currentTestFailed())
            return;

        delete survivor->host();
        QVERIFY(!survivor);
        verifyRegistered(nullptr);
    }

private:
    // Returns the full path of the written file. An existing file of that name is overwritten.
    QString writeFile(const QString& name, const QByteArray& contents)
    {
        QFile file(m_files.filePath(name));
        // A failure ends the program: QVERIFY returns without a value and cannot be used in a
        // function that returns one.
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
        return file.fileName();
    }

    QString writeJson(const QString& name, const QJsonObject& object)
    {
        return writeFile(name, QJsonDocument(object).toJson());
    }

    // The module's registrations stand for this entry, or are all withdrawn for null.
    void verifyRegistered(const QObject* entry)
    {
        const QString mui = KRbTalvoCommand::entryMuiPath();
        KSkin* skin = KCoreApplication::instance()->skin();
        // Null turns every expectation below into its opposite, so one set of checks serves for
        // both states.
        const bool present = entry;
        // For null this requires that the name leads to no object at all.
        QCOMPARE(KPluginManager::getInstance()->getPluginInstanceObject(kEntry), entry);
        QCOMPARE(skin->hasSubPackage("ktalvoentry"), present);
        if (present)
            QCOMPARE(skin->subPackageDir("ktalvoentry"), mui + "default/theme");
        QCOMPARE(KCoreApplication::instance()->translator()->isInstalled(mui), present);
        QCOMPARE(QCoreApplication::translate("KRbTalvoCommand", "deep think") != "deep think",
                 present);
        QCOMPARE(QFile::exists(":/icons/QorTalvoEntry.svg"), present);
    }

    // Removed together with the test object, so the files last across all tests and their data
    // functions.
    QTemporaryDir m_files;
};

// The moc file is included after the classes because they are declared with Q_OBJECT in a source
// file, where the generated code needs their full definitions.
KTALVO_TEST_MAIN(TestEntryLifecycle)
#include "tst_entrylifecycle.moc"
