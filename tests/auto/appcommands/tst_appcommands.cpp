/*
 * Drives the assistant entry commands of three applications (dek, qor and numo) through fixture
 * windows and checks the log lines, journal entries and usage events they leave behind. Each test
 * writes a profile with ProfileBuilder, applies it, then builds the entry fixture, so the command
 * starts with its settings in place. The test calls a slot of the command, lets the event loop run
 * where work is queued or downloaded, and reads the recorders. The host journal is shared by all
 * tests and is therefore cleared around each one. The account SDK is loaded once at the start and
 * stays available to the tests that follow.
 */
#include "companionjournal.h"
#include "configbuilder.h"
#include "entryfixture.h"
#include "eventcapture.h"
#include "ktestmain.h"
#include "logcapture.h"
#include "profilebuilder.h"

#include "config/ktalvoentrytypes.h"
#include "entry/kdektalvocommand.h"
#include "entry/knumotalvocommand.h"
#include "entry/kqortalvocommand.h"
#include "entry/ktalvoaccountsdk.h"

#include "app/kxapplication.h"
#include "command/kcommands.h"
#include "libraries/klibraries.h"
#include "lite/jsonhelper.h"
#include "lite/klitetoastwidget.h"
#include "plugins/kpluginmanager.h"
#include "plugins/kremotepluginloader.h"
#include "runtime/khostjournal.h"
#include "runtime/kruntime.h"
#include "taskpane/kxtaskpaneapiadapter.h"
#include "taskpane/kxtaskpanecontainer.h"
#include "window/kxmainwindow.h"
#include "window/kxtaskpaneplugincommand.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <dlfcn.h>

namespace {
// Serves both as the log category the entry writes under and as the plug-in name expected in the
// "sorva_show" event.
const QString kEntry = QStringLiteral("ktalvoentry");
// The serialized parameters follow this prefix directly, so it can be used alone to detect a base
// show or with parameters appended to match one exactly.
const QString kBaseShow = QStringLiteral("func: KRbTalvoCommand::onShowQORTalvoAI, info: ");
const QString kOpeningBox =
    QStringLiteral("function: KDekTalvoCommand::showTalvoAiWidget, info: opening dekaigcbox");

using companionjournal::calls;

// The configuration, served online, for the public test; nodes of one category per array.
QByteArray configOf(std::initializer_list<QJsonArray> categories)
{
    QJsonArray list;
    // Each inner array becomes a category of its own, all of them named "cat". A call with two
    // arrays therefore yields two categories, which numoShowWalk needs to see the walk go past the
    // first one.
    for (const QJsonArray& category : categories)
        list.append(configbuilder::category("cat", category));
    return QJsonDocument(configbuilder::document(list)).toJson();
}

// Builds one function node. "custom_params" is written even when it is empty, while "plugin_name"
// is left out for an empty plugin, so such a node has no such key rather than an empty value.
QJsonObject fn(const QString& key, const QString& plugin, const QString& action,
               const QJsonObject& custom = QJsonObject())
{
    QJsonObject f =
        configbuilder::function(key, {{"exec_action", action}, {"custom_params", custom}});
    if (!plugin.isEmpty())
        f.insert("plugin_name", plugin);
    // The run-app node names the same application that dekProfile lists under "apps"; change the
    // two together.
    if (action == "run_app")
        f.insert("app_id", "ai_translate_app");
    return f;
}

// Describes a plug-in to the profile. With present set to false it is still configured but not
// installed, which is the state that makes the presentation entry start a download.
QJsonObject plugin(const QString& name, const QString& host, bool present = true)
{
    return {{"name", name}, {"host", host},       {"version", "2.5.0"},
            {"state", 0},   {"configured", true}, {"present", present}};
}

// The online configuration in a folder of its own, with a plug-in server folder beside it.
class Workspace
{
public:
    // Writes the configuration and the server folder at once, so both exist before a profile that
    // points to them is applied. A file that cannot be opened is passed over silently and shows up
    // later as a failing test.
    explicit Workspace(const QByteArray& config)
    {
        QFile file(m_dir.filePath("online.json"));
        if (file.open(QIODevice::WriteOnly))
            file.write(config);
        // Creates "remote" and "kdektalvo" in one go; the payload below cannot be opened for
        // writing unless its folder exists.
        QDir(m_dir.path()).mkpath("remote/kdektalvo");
        QFile payload(m_dir.filePath("remote/kdektalvo/plugin.json"));
        // The 20000 bytes are filler. The download tests look at whether plugin.json arrives under
        // "installed", not at what is in it.
        if (payload.open(QIODevice::WriteOnly))
            payload.write(QByteArray(20000, 'x'));
    }
    // Only joins names to the folder and does not check that the result exists. The tests use this
    // for "installed", which the constructor does not create, and for "nowhere", which is meant to
    // be absent.
    QString path(const QString& name) const { return m_dir.filePath(name); }

private:
    // Removes the folder and its contents when the workspace is destroyed. The tests declare the
    // workspace before the fixture, so the fixture goes first and the command does not outlive its
    // files.
    QTemporaryDir m_dir;
};

// The presentation's profile: the companion, one document, the presentation plug-ins; the
// assistant service for "dek" when asked for.
ProfileBuilder dekProfile(const Workspace& space, bool dekPresent, bool service)
{
    // Returned by value and not yet applied, so that a test can add or replace settings before
    // calling apply(). The document's two identifiers reappear in the click reports as "icv-7" and
    // "cf-7".
    ProfileBuilder profile;
    profile.support("AiGlobalEntry")
        .companion({{"equityStatus", 2}})
        .set("onlineConfig", space.path("online.json"))
        .set("apps", QJsonArray{"ai_translate_app"})
        .set("documents",
             QJsonArray{
                 QJsonObject{{"id", 7}, {"cloudFileId", "cf-7"}, {"integrityCheckValue", "icv-7"}}})
        .set("plugins", QJsonArray{plugin("ktalvoentry", "dek"), plugin("ktaskpaneltalvo", "dek"),
                                   plugin("kdektalvo", "dek", dekPresent)})
        .set("remotePlugins", QJsonObject{{"folder", space.path("remote")},
                                          {"installFolder", space.path("installed")}});
    // Without this setting the generation box is expected through the library's helper and is
    // journalled as "showDekAigcBox" instead of "showTalvoAigcBox".
    if (service)
        profile.set("assistant", QJsonObject{{"dek", QJsonObject{{"kind", "service"}}}});
    return profile;
}

// The theme function carries its own "open_position", "slides", which wins over the entry named in
// a request. The reading function has none, so there the request's entry decides. The translate
// and content functions have no plug-in name, which leads them along other routes.
const QByteArray kDekConfig = configOf(
    {QJsonArray{fn("dek_ai_reading", "kdektalvo", "open_taskpanel"),
                fn("ai_dek_check_ppt", "kdektalvo", "open_taskpanel"),
                fn("ai_dek_theme_to_ppt", "kdektalvo", "run_plugin", {{"open_position", "slides"}}),
                fn("ai_dek_translate", "", "run_app", {{"app_action", "translate"}}),
                fn("dek_content_generate", "", "notify_business")}});

// The base's show flow ran with exactly these parameters.
QString baseShowLine(const QVariantMap& params)
{
    // Matches the whole line, so a parameter added, dropped or changed on the way to the base
    // makes the comparison fail. Use it where a request must arrive untouched.
    return kBaseShow + JsonHelper::variantMapSerialize(params);
}

// Looks at the prefix alone and so accepts a show with any parameters. The negative checks rely on
// that: no base show of any kind may have been logged.
bool baseShowRan(const LogCapture& log)
{
    for (const QString& text : log.texts(kEntry)) {
        if (text.startsWith(kBaseShow))
            return true;
    }
    return false;
}

// Keeps the events in the order they were sent, which lets numoShowWalk pair neighbouring events
// by index.
QList<EventCapture::Event> eventsNamed(const EventCapture& events, const QStringList& names)
{
    QList<EventCapture::Event> out;
    for (const EventCapture::Event& event : events.events()) {
        if (names.contains(event.name))
            out << event;
    }
    return out;
}

// Makes the description of a clicked function that the report slot takes. The title simply repeats
// the key, and a plug-in name left out stays a null string, as in the "none" row of
// numoClickReport.
FunctionInfo clicked(const QString& key, const QString& pluginName = QString(),
                     const QVariantMap& custom = QVariantMap())
{
    FunctionInfo info;
    info.baseInfo.aiFuncKey = key;
    info.baseInfo.title = key;
    info.baseInfo.customParams = custom;
    info.pluginName = pluginName;
    return info;
}

bool isLoaded(const char* library)
{
    // RTLD_NOLOAD makes dlopen return a handle only if the library is already in the process, so
    // the question does not change the answer. With a plain RTLD_LAZY the check itself would load
    // the library.
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    // A successful dlopen raises the library's reference count even with RTLD_NOLOAD; closing the
    // handle gives that reference back.
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}
} // namespace

// Qt Test calls initTestCase once, then init and cleanup around every data row of every test. A
// function ending in "_data" fills the table for the test of the same name, and QFETCH reads the
// columns by name and exact type.
class TestAppCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The order of the checks matters. The library must be absent before the first look-up, and
    // absent again after it, to show that looking does not load it. Only then is it loaded, and it
    // is left loaded for the rest of the run.
    void initTestCase()
    {
        // The entry only finds the account SDK in the process, never loads it.
        QVERIFY(!isLoaded(ktalvoaccountsdk::kLibraryFile));
        QVERIFY(!ktalvoaccountsdk::findLoadedAccountInterface(ktalvoaccountsdk::kLibraryFile));
        QVERIFY(!isLoaded(ktalvoaccountsdk::kLibraryFile));
        // As the suite does at start: then the entry's once-per-process look-up finds it.
        QVERIFY(KLibraries::getInstance()->load(QStringLiteral("kaccountsdk")));
        QVERIFY(ktalvoaccountsdk::findLoadedAccountInterface(ktalvoaccountsdk::kLibraryFile));
        // Finding the interface does not imply a user: nobody is logged in at this point, and the
        // id has to be empty rather than an error.
        QVERIFY(ktalvoaccountsdk::currentUserId().isEmpty());
    }
    void init() { khostjournal::clear(); }
    // Runs after the test function has returned, also when a check in it failed, so the fixture
    // and the workspace are already destroyed here. Applying an empty profile keeps one test's
    // settings from being carried into the next.
    void cleanup()
    {
        ProfileBuilder().apply();
        khostjournal::clear();
    }

    // Run-app functions and "kaidekcover" requests go to the base as received; the new-file
    // page opens kdektalvo functions at "homepage_aigenerate".
    void dekShowRoutes_data()
    {
        // Rows with "unmerged" set expect the base to log the very map that was passed in. The
        // others expect the function's configured values merged in, and check the resulting
        // "open_position".
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<bool>("unmerged");
        QTest::addColumn<QString>("openPosition");
        QTest::newRow("run_app") << QVariantMap{{"ai_func_key", "ai_dek_translate"},
                                                {"entry", "toolbar"}}
                                 << true << QString();
        QTest::newRow("kaidekcover")
            << QVariantMap{{"ai_func_key", "dek_ai_reading"}, {"plugin_name", "kaidekcover"}}
            << true << QString();
        QTest::newRow("newfile") << QVariantMap{{"ai_func_key", "dek_ai_reading"},
                                                {"entry", "newfile"}}
                                 << false << "homepage_aigenerate";
        // With no position configured for the function, the request's entry is used as it stands:
        // "toolbar" in, "toolbar" out. The row above shows the one entry that is translated to
        // another name.
        QTest::newRow("toolbar") << QVariantMap{{"ai_func_key", "dek_ai_reading"},
                                                {"entry", "toolbar"}}
                                 << false << "toolbar";
        // "kwebqortalvo" is the presentation's own whatever the key; not configured, so no
        // download: the base shows it.
        QTest::newRow("kwebqortalvo")
            << QVariantMap{{"ai_func_key", "ai_dek_theme_to_ppt"}, {"plugin_name", "kwebqortalvo"}}
            << false << "slides";
    }
    // Follows a request that should end in the base's show flow. The profile has the plug-in
    // installed and the service on, so neither a download nor a generation box has an excuse to
    // appear.
    void dekShowRoutes()
    {
        QFETCH(QVariantMap, params);
        QFETCH(bool, unmerged);
        QFETCH(QString, openPosition);
        Workspace space(kDekConfig);
        dekProfile(space, true, true).apply();
        LogCapture log;
        EntryFixtureT<KDekTalvoCommand> f(QStringLiteral("dek"));
        f.entry->onShowQORTalvoAI(params);
        // Box calls are queued, so the loop has to turn once before their absence below means
        // anything.
        QCoreApplication::processEvents();

        QVERIFY(baseShowRan(log));
        // An unmerged request is compared by its logged text. For a merged one the row states just
        // the position, which is read back from the entry's parameters.
        if (unmerged)
            QVERIFY(log.contains(kEntry, baseShowLine(params)));
        else
            QCOMPARE(f.entry->showParams().value("open_position").toString(), openPosition);
        QVERIFY(journalOf("showTalvoAigcBox").isEmpty());
        QVERIFY(journalOf("downloadPlugin").isEmpty());
    }

    // A presentation function whose plug-in is configured but not installed is downloaded
    // first, with the dialog; the base shows it when the download ends.
    void dekDownloadThenShow()
    {
        // Covers the whole life of a successful download: start, dialog, finish, the delayed show,
        // and a second request that finds the plug-in installed.
        Workspace space(kDekConfig);
        dekProfile(space, false, true).apply();
        EntryFixtureT<KDekTalvoCommand> f(QStringLiteral("dek"));
        LogCapture log;
        f.entry->onShowQORTalvoAI({{"ai_func_key", "dek_ai_reading"}, {"entry", "toolbar"}});

        // These checks run before the event loop does, so they see the state at the moment the
        // slot returned: the download has started and its dialog exists, but the base has not been
        // asked to show anything.
        QCOMPARE(journalOf("downloadPlugin").size(), 1);
        const QVariantMap started = journalOf("downloadPlugin").first().toMap();
        QCOMPARE(started.value("plugin").toString(), QString("kdektalvo"));
        // The loader calls the entry back through this slot name. dekDownloadOutcomeUnknown
        // invokes the same slot by name, so renaming it affects both.
        QCOMPARE(started.value("slot").toString(), QString("onDownloadFinish"));
        QVERIFY(started.value("started").toBool());
        QCOMPARE(journalOf("showDownloadDialog").size(), 1);
        QVERIFY(KRemotePluginLoader::instance()->dialog());
        QVERIFY(!baseShowRan(log));

        // QTRY_COMPARE runs the event loop while it waits, and that is what lets the download
        // advance. A plain QCOMPARE here would read the journal too early.
        QTRY_COMPARE(journalOf("downloadFinished").size(), 1);
        QCOMPARE(journalOf("downloadFinished").first().toMap().value("result").toString(),
                 QString("succeeded"));
        QVERIFY(baseShowRan(log));
        QVERIFY(QFile::exists(space.path("installed/kdektalvo/plugin.json")));
        // Installed now: the next request is shown at once.
        khostjournal::clear();
        // Both recorders are emptied before the second request. Otherwise the first download would
        // still be in the journal, and the first base show would satisfy the check below by
        // itself.
        log.clear();
        f.entry->onShowQORTalvoAI({{"ai_func_key", "dek_ai_reading"}, {"entry", "toolbar"}});
        QVERIFY(journalOf("downloadPlugin").isEmpty());
        QVERIFY(baseShowRan(log));
    }

    // A plug-in that did not arrive opens nothing; a failure, unlike the user's Cancel, is told
    // in a toast over the window.
    void dekDownloadNotShown_data()
    {
        QTest::addColumn<QJsonObject>("remote"); // over the profile's "remotePlugins"
        QTest::addColumn<QString>("result");
        QTest::newRow("failed midway") << QJsonObject{{"failAt", 50}} << "failed";
        // The name is resolved inside the workspace by the test, giving a folder that was not
        // created there, so the download has nothing to fetch.
        QTest::newRow("not on the server") << QJsonObject{{"folder", "nowhere"}} << "failed";
        // Holding the download at 50 keeps it from finishing before the test gets to cancel it.
        QTest::newRow("cancelled") << QJsonObject{{"holdAt", 50}} << "cancelled";
    }
    void dekDownloadNotShown()
    {
        QFETCH(QJsonObject, remote);
        QFETCH(QString, result);
        Workspace space(kDekConfig);
        // Starts from the same two folders as dekProfile, because the whole "remotePlugins" object
        // is handed over again and the row contributes just its differences.
        QJsonObject remotePlugins{{"folder", space.path("remote")},
                                  {"installFolder", space.path("installed")}};
        // Lays the row over the defaults. {"failAt": 50} keeps both folders and adds a key, while
        // {"folder": "nowhere"} replaces the server folder with the path of "nowhere" in the
        // workspace. The folder is the one value turned into a path; others are copied as they
        // are.
        for (auto it = remote.begin(); it != remote.end(); ++it)
            remotePlugins.insert(it.key(), it.key() == "folder"
                                               ? QJsonValue(space.path(it.value().toString()))
                                               : it.value());
        dekProfile(space, false, true).set("remotePlugins", remotePlugins).apply();
        EntryFixtureT<KDekTalvoCommand> f(QStringLiteral("dek"));
        LogCapture log;
        f.entry->onShowQORTalvoAI({{"ai_func_key", "dek_ai_reading"}, {"entry", "toolbar"}});
        QCOMPARE(journalOf("downloadPlugin").size(), 1);
        if (result == "cancelled") {
            // Waits until the dialog shows at least 50 before cancelling, so the cancel arrives in
            // the middle of a download that has really made progress.
            QTRY_VERIFY(KRemotePluginLoader::instance()->dialog()->value() >= 50);
            KRemotePluginLoader::instance()->cancel();
        }

        QTRY_COMPARE(journalOf("downloadFinished").size(), 1);
        QCOMPARE(journalOf("downloadFinished").first().toMap().value("result").toString(), result);
        // By now the finish has been journalled, so a base show that followed the failed download
        // would have been logged.
        QVERIFY(!baseShowRan(log));
        QVERIFY(journalOf("trigger").isEmpty());
        const QString text("The AI plug-in could not be downloaded.");
        const QVariantList toasts = journalOf("toast");
        // Searches the children of the main window, so a toast created without that window as an
        // ancestor would not be found, even if it had been journalled.
        auto* toast = f.ribbon.window()->findChild<KLiteToastWidget*>();
        if (result == "cancelled") {
            QVERIFY(toasts.isEmpty());
            QVERIFY(!toast);
        } else {
            // Exactly one toast is expected for a failure, both as a journal entry and as a
            // visible widget with the same text.
            QCOMPARE(toasts.size(), 1);
            QCOMPARE(toasts.first().toMap().value("text").toString(), text);
            QVERIFY(toast && toast->isVisible());
            QCOMPARE(toast->text(), text);
        }
        // Checks the plug-in's folder and not just its file: after a failure or a cancel not even
        // a partly filled folder may remain, as it could be mistaken for an installed plug-in.
        QVERIFY(!QFile::exists(space.path("installed/kdektalvo")));
    }

    // A download whose end the loader cannot tell (a loader made anew has no last result) is
    // not taken for the user's Cancel: the toast says the plug-in did not come.
    void dekDownloadOutcomeUnknown()
    {
        Workspace space(kDekConfig);
        dekProfile(space, false, true).apply();
        EntryFixtureT<KDekTalvoCommand> f(QStringLiteral("dek"));
        // Deleting the loader after the fixture is built leaves the entry to ask a new loader for
        // the result, and that one has not run any download.
        delete KRemotePluginLoader::instance();
        // Invoked from the object's own thread, the slot runs directly, so the toast is in the
        // journal as soon as the call returns and no event loop is needed. The false argument
        // reports that the download did not succeed.
        QVERIFY(QMetaObject::invokeMethod(f.entry, "onDownloadFinish", Q_ARG(bool, false)));
        const QVariantList toasts = journalOf("toast");
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().toMap().value("text").toString(),
                 QString("The AI plug-in could not be downloaded."));
        QVERIFY(journalOf("trigger").isEmpty());
    }

    // The entry may go while its download runs: nobody is called back, nothing crashes.
    void dekEntryGoneDuringDownload()
    {
        Workspace space(kDekConfig);
        ProfileBuilder profile = dekProfile(space, false, true);
        profile.set("remotePlugins", QJsonObject{{"folder", space.path("remote")},
                                                 {"installFolder", space.path("installed")},
                                                 {"holdAt", 50}});
        profile.apply();
        {
            // The inner block exists to destroy the entry while the download is held at 50. The
            // dialog check proves that the download was still under way at that point.
            EntryFixtureT<KDekTalvoCommand> f(QStringLiteral("dek"));
            f.entry->onShowQORTalvoAI({{"ai_func_key", "dek_ai_reading"}});
            QVERIFY(KRemotePluginLoader::instance()->dialog());
        }
        // The loader outlives the entry, so it can still be cancelled. It has to finish its own
        // work, journal the result and notice that the receiver of the callback no longer exists.
        KRemotePluginLoader::instance()->cancel();
        QTRY_COMPARE(journalOf("downloadFinished").size(), 1);
        const QVariantMap finished = journalOf("downloadFinished").first().toMap();
        QCOMPARE(finished.value("result").toString(), QString("cancelled"));
        QCOMPARE(finished.value("callback").toString(), QString("receiver gone"));
        QVERIFY(!QFile::exists(space.path("installed/kdektalvo")));
    }

    // A function of another plug-in opens the generation box, through the assistant service's
    // "KDekTalvoEntryManager" or, without it, the library's helper.
    void dekAigcBox_data()
    {
        // "service" selects which side opens the box, "xa" turns on the edition that also sends an
        // operation scene, and "call" is the journal entry expected. The edition changes the
        // scenes but not the way the box is opened.
        QTest::addColumn<bool>("service");
        QTest::addColumn<bool>("xa");
        QTest::addColumn<QString>("call");
        QTest::newRow("service") << true << false << "showTalvoAigcBox";
        QTest::newRow("helper") << false << false << "showDekAigcBox";
        QTest::newRow("xa edition") << true << true << "showTalvoAigcBox";
    }
    void dekAigcBox()
    {
        QFETCH(bool, service);
        QFETCH(bool, xa);
        QFETCH(QString, call);
        Workspace space(kDekConfig);
        ProfileBuilder profile = dekProfile(space, true, service);
        // These settings are added after dekProfile and before apply(), so they belong to this row
        // alone.
        if (xa) {
            profile.value("CommercialCategory", "isXaVersion", true)
                .set("operationStrategy", QJsonObject());
        }
        profile.apply();
        EntryFixtureT<KDekTalvoCommand> f(QStringLiteral("dek"));
        if (service) // The presentation's plug-in is running, as the suite loads it.
            QVERIFY(KLibraries::getInstance()->load(QStringLiteral("kdektalvo")));
        LogCapture log;
        // The theme key goes to the box although it is configured for "kdektalvo", just like the
        // reading key that goes to the base. In dekShowRoutes the same theme key reaches the base
        // once the request names "kwebqortalvo".
        f.entry->onShowQORTalvoAI({{"ai_func_key", "ai_dek_theme_to_ppt"},
                                   {"entry", "newpage"},
                                   {"__trigger_source__", "ribbon_more"}});
        // The announcement is logged before the slot returns, while the box call itself waits in
        // the event queue. The two checks together fix that order.
        QVERIFY(log.contains(kEntry, kOpeningBox));
        QVERIFY(journalOf(call).isEmpty()); // queued: after the current event
        QCoreApplication::processEvents();

        QCOMPARE(journalOf(call).size(), 1);
        // The parameters handed to the box are the merged ones plus three flags. The request gave
        // entry "newpage" and no plug-in name; "slides" and "kdektalvo" come from the configured
        // function.
        const QVariantMap params = journalOf(call).first().toMap().value("params").toMap();
        QCOMPARE(params.value("AigcWidgetBoxType"), QVariant(1));
        QCOMPARE(params.value("updateTalvo"), QVariant(true));
        QCOMPARE(params.value("showDownloadDialog"), QVariant(true));
        QCOMPARE(params.value("open_position").toString(), QString("slides"));
        QCOMPARE(params.value("plugin_name").toString(), QString("kdektalvo"));
        QVERIFY(!baseShowRan(log));
        // The trigger source travels separately from the box parameters: it is left as a dynamic
        // property on the pane's command, where code running later can read it.
        KCommand* pane = f.ribbon.window()->commands()->command("TpTalvo");
        QCOMPARE(pane->property("__trigger_source__").toString(), QString("ribbon_more"));

        const QVariantList scenes = journalOf("operationStrategy");
        QCOMPARE(scenes.size(), xa ? 1 : 0);
        if (xa) {
            QCOMPARE(scenes.first().toMap().value("message").toInt(), 516);
            // "from" is the request's own entry, "newpage", and not the merged "open_position",
            // which is "slides" for this function.
            QCOMPARE(scenes.first().toMap().value("args").toMap(),
                     (QVariantMap{{"scene", "aippt"}, {"from", "newpage"}}));
        }
    }

    // A box call queued for an object that goes before it runs is dropped.
    void dekAigcBoxTargetGone()
    {
        Workspace space(kDekConfig);
        dekProfile(space, true, false).apply();
        EntryFixtureT<KDekTalvoCommand> f(QStringLiteral("dek"));
        f.entry->onShowQORTalvoAI({{"ai_func_key", "dek_content_generate"}});
        // The helper is destroyed between queuing and delivery. Qt discards the events posted to a
        // QObject when that object is destroyed, so the loop below finds nothing to call.
        delete KPluginManager::getInstance()->getPluginInstanceObject("KxDekAigcBoxManagerHelper");
        QCoreApplication::processEvents();
        QVERIFY(journalOf("showDekAigcBox").isEmpty());
    }

    // Outside the presentation nothing happens after the parameters are merged.
    void dekOtherApplication()
    {
        Workspace space(kDekConfig);
        dekProfile(space, true, true).apply();
        // The command of the presentation is built for a "qor" window here, with everything else
        // as in a working presentation profile. That leaves the application name as the one reason
        // for doing nothing.
        EntryFixtureT<KDekTalvoCommand> f(QStringLiteral("qor"));
        LogCapture log;
        f.entry->onShowQORTalvoAI({{"ai_func_key", "dek_ai_reading"}, {"entry", "newfile"}});
        QCoreApplication::processEvents();
        // Shows that the early stop comes after the merge: the entry "newfile" has already been
        // turned into its position name.
        QCOMPARE(f.entry->showParams().value("open_position").toString(),
                 QString("homepage_aigenerate"));
        QVERIFY(!baseShowRan(log));
        QVERIFY(!log.contains(kEntry, kOpeningBox));
    }

    // Tests the slot that continues after a user check. With false it must neither log nor open a
    // box; with true it opens the box with whatever parameters the entry holds. The service is
    // off, so the helper's journal name applies.
    void dekUserAitrigger()
    {
        Workspace space(kDekConfig);
        dekProfile(space, true, false).apply();
        EntryFixtureT<KDekTalvoCommand> f(QStringLiteral("dek"));
        LogCapture log;
        QVERIFY(QMetaObject::invokeMethod(f.entry, "afterDekTalvoHandleUserAitrigger",
                                          Q_ARG(bool, false)));
        // A box opened by mistake would be queued, so it has to be given the chance to appear
        // before the journal is checked for it.
        QCoreApplication::processEvents();
        QVERIFY(log.texts(kEntry).isEmpty());
        QVERIFY(journalOf("showDekAigcBox").isEmpty());

        // Before any request: an empty map, so no "open_position"; the box gets the flags.
        QVERIFY(QMetaObject::invokeMethod(f.entry, "afterDekTalvoHandleUserAitrigger",
                                          Q_ARG(bool, true)));
        QCoreApplication::processEvents();
        QCOMPARE(journalOf("showDekAigcBox").size(), 1);
        QCOMPARE(journalOf("showDekAigcBox").first().toMap().value("params").toMap(),
                 (QVariantMap{{"AigcWidgetBoxType", 1},
                              {"updateTalvo", true},
                              {"showDownloadDialog", true}}));
    }

    // The pane is widened when its page finishes loading for "ai_dek_check_ppt" only.
    void dekPaneWidened_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("widened");
        QTest::newRow("ppt check") << "ai_dek_check_ppt" << true;
        QTest::newRow("reading") << "dek_ai_reading" << false;
    }
    void dekPaneWidened()
    {
        QFETCH(QString, key);
        QFETCH(bool, widened);
        Workspace space(kDekConfig);
        dekProfile(space, true, true).apply();
        EntryFixtureT<KDekTalvoCommand> f(QStringLiteral("dek"));
        f.entry->onShowQORTalvoAI({{"ai_func_key", key}});
        QCoreApplication::processEvents();
        KxTaskPaneApiAdapter* item = f.ribbon.window()->taskpaneContainer()->activeItem();
        QVERIFY(item && item->widget());
        // Compares a yes-or-no answer: the "ppt check" row needs exactly 360, while for "reading"
        // any other minimum width will do.
        QCOMPARE(item->widget()->minimumWidth() == 360, widened);
    }

    // A window that is not current when its command is made is hooked by the factory.
    void dekPaneHookedByFactory()
    {
        Workspace space(kDekConfig);
        dekProfile(space, true, true).apply();
        EntryFixtureT<KDekTalvoCommand> f(QStringLiteral("dek"),
                                          EntryFixtureT<KDekTalvoCommand>::Created);
        // A second window is made current while the late command is constructed, then the first is
        // restored. The command thus misses its window at construction and depends on the
        // connectTaskPane calls that follow.
        KxMainWindow other(QStringLiteral("dek"));
        KxApplication::instance()->setCurrentMainWindow(&other);
        auto* late = new KDekTalvoCommand(f.ribbon.window(), f.ribbon.aiTab());
        KxApplication::instance()->setCurrentMainWindow(f.ribbon.window());
        late->connectTaskPane(f.ribbon.window());
        late->connectTaskPane(f.ribbon.window()); // once per pane
        // The late command is not the fixture's own, so its delayed initialization is invoked here
        // by hand and settled before the first request is made.
        QVERIFY(QMetaObject::invokeMethod(late, "delayInit"));
        EntryFixtureT<KDekTalvoCommand>::settle();
        late->onShowQORTalvoAI({{"ai_func_key", "ai_dek_check_ppt"}});
        QCoreApplication::processEvents();
        KxTaskPaneApiAdapter* item = f.ribbon.window()->taskpaneContainer()->activeItem();
        QVERIFY(item && item->widget());
        QCOMPARE(item->widget()->minimumWidth(), 360);
    }

    void dekClickReport_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariantMap>("custom");
        QTest::addColumn<QString>("aiType");
        QTest::newRow("single page")
            << "ai_dek_single_ppt" << QVariantMap() << "generate_single_page";
        // The same key as in the row above; the custom parameter alone turns the report from a
        // single page into several pages.
        QTest::newRow("more pages")
            << "ai_dek_single_ppt" << QVariantMap{{"defaultpagetype", "more"}}
            << "generate_multi_page";
        QTest::newRow("picture") << "dek_ai_generate_img" << QVariantMap() << "generate_picture";
        QTest::newRow("theme") << "ai_dek_theme_to_ppt" << QVariantMap() << "generate_ppt";
        // A key without a type of its own falls back to "QOR_AI". The row below shows that keys
        // are compared with case, so an upper-case spelling counts as unlisted.
        QTest::newRow("unlisted") << "dek_ai_reading" << QVariantMap() << "QOR_AI";
        QTest::newRow("case differs") << "AI_DEK_SINGLE_PPT" << QVariantMap() << "QOR_AI";
    }
    // Sends one click and compares the complete set of fields, so adding, removing or renaming a
    // field in the report requires a change here as well.
    void dekClickReport()
    {
        QFETCH(QString, key);
        QFETCH(QVariantMap, custom);
        QFETCH(QString, aiType);
        Workspace space(kDekConfig);
        dekProfile(space, true, true).apply();
        EntryFixtureT<KDekTalvoCommand> f(QStringLiteral("dek"));
        EventCapture events;
        f.entry->onReportAIFuncClick(clicked(key, "kdektalvo", custom), "menu");
        QCOMPARE(events.names(), QStringList{"ai_click"});
        const EventCapture::Event event = events.events().first();
        QCOMPARE(event.sampling, 1u);
        // The values come from different places. The position is the slot's second argument, the
        // function name is the clicked key, the two document values come from document 7, and the
        // plug-in name and version are those of the entry, not of the clicked "kdektalvo".
        QCOMPARE(event.fields, (QHash<QString, QString>{{"comp", "dek"},
                                                        {"ai_app", ""},
                                                        {"open_position", "menu"},
                                                        {"ai_type", aiType},
                                                        {"rp", "1"},
                                                        {"ai_theme", "public"},
                                                        {"entry_type", "collection"},
                                                        {"function_name", key},
                                                        {"integritycheckvalue", "icv-7"},
                                                        {"cloud_file_id", "cf-7"},
                                                        {"plugin_name", "ktalvoentry"},
                                                        {"plugin_version", "2.5.0"}}));
    }

    void dekClickWithoutDocument()
    {
        Workspace space(kDekConfig);
        ProfileBuilder profile = dekProfile(space, true, true);
        // Replaces the one document with an empty list. The click would be reported otherwise,
        // since its key is among the listed ones.
        profile.set("documents", QJsonArray()).apply();
        EntryFixtureT<KDekTalvoCommand> f(QStringLiteral("dek"));
        EventCapture events;
        f.entry->onReportAIFuncClick(clicked("ai_dek_single_ppt"), "menu");
        QVERIFY(events.names().isEmpty());
    }

    // Layout functions are reported under the word processor's names; typesetting ones add
    // "ai_funcclick"; generation functions are not reported at all.
    void qorClickReport_data()
    {
        // An empty "reported" means that no event is sent, and an empty "functionCode" means that
        // the click is sent without the typesetting event. The test reads both columns that way
        // when it builds its expectations.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("reported");
        QTest::addColumn<QString>("intention");
        QTest::addColumn<QString>("functionCode");
        QTest::addColumn<QString>("funcName");
        const QString layout = "qor_qor_layout_typedoc";
        QTest::newRow("official") << "QOR_layout_typeDoc_official"
                                  << "layout_official" << layout
                                  << "QOR_layout_typeDoc_sTheme_Official"
                                  << "choose_official_template";
        QTest::newRow("paper") << "QOR_layout_typeDoc_paper"
                               << "layout_university" << layout
                               << "QOR_layout_typeDoc_sTheme_thesis"
                               << "choose_university_template";
        QTest::newRow("general") << "QOR_layout_typeDoc_Gen"
                                 << "layout_general" << layout << "QOR_layout_typeDoc_sTheme_Common"
                                 << "ai_typesetting";
        // The layout function is also accepted under its reported name, and gives the same result
        // as the key in the row above.
        QTest::newRow("general by name")
            << "layout_general"
            << "layout_general" << layout << "QOR_layout_typeDoc_sTheme_Common"
            << "ai_typesetting";
        // Has an intention but no function code: it counts as a layout function, yet no
        // typesetting event follows the click.
        QTest::newRow("more") << "QOR_layout_typeDoc"
                              << "layout_more" << layout << QString() << QString();
        // In the wrong case the key matches no layout function, so it is reported unchanged and
        // without an intention, like any other function.
        QTest::newRow("case differs")
            << "qor_layout_typedoc_official"
            << "qor_layout_typedoc_official" << QString() << QString() << QString();
        QTest::newRow("generation")
            << "qor_generate_article" << QString() << QString() << QString() << QString();
        QTest::newRow("content") << "content_generate" << QString() << QString() << QString()
                                 << QString();
        QTest::newRow("doc to ppt")
            << "ai_doctoppt" << QString() << QString() << QString() << QString();
        QTest::newRow("other") << "ai_polish"
                               << "ai_polish" << QString() << QString() << QString();
    }
    void qorClickReport()
    {
        QFETCH(QString, key);
        QFETCH(QString, reported);
        QFETCH(QString, intention);
        QFETCH(QString, functionCode);
        QFETCH(QString, funcName);
        ProfileBuilder()
            .set("documents",
                 QJsonArray{QJsonObject{
                     {"id", 3}, {"cloudFileId", "cf-3"}, {"integrityCheckValue", "icv-3"}}})
            .apply();
        EntryFixtureT<KQorTalvoCommand> f(QStringLiteral("qor"));
        EventCapture events;
        f.entry->onReportAIFuncClick(clicked(key), "toolbar");

        // The list fixes the order as well as the number of events: the click comes first and the
        // typesetting event second, which is why the latter is read at index 1 below.
        QStringList expected;
        if (!reported.isEmpty())
            expected << "ai_click";
        if (!functionCode.isEmpty())
            expected << "ai_funcclick";
        QCOMPARE(events.names(), expected);
        if (reported.isEmpty())
            return;
        const EventCapture::Event click = events.events().first();
        QCOMPARE(click.fields.value("function_name"), reported);
        QCOMPARE(click.fields.value("intention_code"), intention);
        // QHash::value gives an empty string for a missing field too, so the comparison above
        // cannot tell a missing intention from an empty one. This check requires the field to be
        // left out when there is none.
        QCOMPARE(click.fields.contains("intention_code"), !intention.isEmpty());
        if (functionCode.isEmpty())
            return;
        const EventCapture::Event typesetting = events.events().at(1);
        QCOMPARE(typesetting.sampling, 1u);
        QCOMPARE(typesetting.fields, (QHash<QString, QString>{{"comp", "qor"},
                                                              {"integritycheckvalue", "icv-3"},
                                                              {"cloud_file_id", "cf-3"},
                                                              {"open_position", "toolbar"},
                                                              {"intention_code", intention},
                                                              {"function_code", functionCode},
                                                              {"func_name", funcName},
                                                              {"rp", "1"}}));
    }

    // The trigger asks the companion for the chain-of-thought switch first; without it the
    // base trigger runs alone.
    void qorTrigger_data()
    {
        QTest::addColumn<bool>("companion");
        QTest::newRow("companion") << true;
        QTest::newRow("no companion") << false;
    }
    // The two events are the same in both rows, so the companion affects the question asked of it
    // and not what the base trigger reports.
    void qorTrigger()
    {
        QFETCH(bool, companion);
        ProfileBuilder profile;
        profile.set("documents", QJsonArray{QJsonObject{{"id", 4}}});
        if (companion)
            profile.companion();
        profile.apply();
        EntryFixtureT<KQorTalvoCommand> f(QStringLiteral("qor"));
        EventCapture events;
        f.entry->trigger();
        QCOMPARE(calls("getGlobalCotSwitchVisibleAsync").size(), companion ? 1 : 0);
        QCOMPARE(events.names(), (QStringList{"ai_click", "ai_funcshow"}));
    }

    // The show walk: categories, directories skipped, the settings function skipped, the
    // spreadsheet's renamed functions.
    void numoShowWalk_data()
    {
        // Showing the analysis function under its other brand takes both a logged-in user and the
        // dock panel switch. Each of the first two rows lacks one of them and expects the plain
        // list.
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("dockPanel");
        QTest::addColumn<QStringList>("shown");
        const QStringList plain{"numo_show ai_formula",         "ai_show ai_formula",
                                "numo_show insightandquery",    "ai_show insightandquery",
                                "numo_show numo_assistant",     "ai_show numo_assistant",
                                "numo_show ai_table_translate", "ai_show ai_table_translate"};
        QStringList branded = plain;
        // Turns the eight plain entries into seven: index 2 becomes the single branded event, and
        // index 3, the "ai_show" that belonged to the replaced one, is removed. A change to the
        // order of the plain list must be followed here.
        branded.replace(2, "sorva_show analysis_assistant");
        branded.removeAt(3);
        QTest::newRow("logged out, dock panel on") << false << true << plain;
        QTest::newRow("logged in, dock panel off") << true << false << plain;
        QTest::newRow("logged in, dock panel on") << true << true << branded;
    }
    void numoShowWalk()
    {
        QFETCH(bool, loggedIn);
        QFETCH(bool, dockPanel);
        QFETCH(QStringList, shown);
        // Of the seven functions four are shown. The one in the directory, the settings function
        // and the one whose plug-in is missing from the profile's list are passed over. Two of the
        // four are shown under other names: "ai_function" as "ai_formula" and "analysis_assistant"
        // as "insightandquery".
        const Workspace space(configOf(
            {QJsonArray{
                 fn("ai_function", "knumoaitoolbox", "run_plugin", {{"ai_theme", "formula"}}),
                 fn("analysis_assistant", "ktaskpaneltalvo", "open_taskpanel"),
                 configbuilder::directory("dir", {fn("in_directory", "", "notify_business")},
                                          {{"title", "Dir"}}),
                 fn("ai_func_setting", "", "notify_business"),
                 fn("unconfigured", "kotherplugin", "notify_business")},
             QJsonArray{fn("numo_assistant", "ktaskpaneltalvo", "open_taskpanel",
                           {{"ai_app", "assistant"}, {"ai_type", "chat"}}),
                        fn("ai_table_translate", "knumoaitoolbox", "notify_business")}}));
        ProfileBuilder()
            .support("AiGlobalEntry")
            .companion({{"equityStatus", 2}})
            .set("onlineConfig", space.path("online.json"))
            .set("documents",
                 QJsonArray{QJsonObject{
                     {"id", 5}, {"cloudFileId", "cf-5"}, {"integrityCheckValue", "icv-5"}}})
            .set("plugins",
                 QJsonArray{plugin("ktalvoentry", "numo"), plugin("ktaskpaneltalvo", "numo"),
                            plugin("knumoaitoolbox", "numo")})
            .set("account", QJsonObject{{"loggedIn", loggedIn}, {"userId", "u-42"}})
            .set("deviceId", "device-9")
            .set("kcc", QJsonObject{{"plugins/kqorsorva/dockpanelshow", dockPanel}})
            .apply();
        krt::setAppName(QStringLiteral("numo"));
        EntryFixtureT<KNumoTalvoCommand> f(QStringLiteral("numo"));
        EventCapture events;
        f.entry->trigger();
        // The name is global to the process and is reset before the first check, because a failing
        // QCOMPARE returns from the function at once and would leave it set for later tests.
        krt::setAppName(QString());

        const QList<EventCapture::Event> shows =
            eventsNamed(events, {"numo_show", "ai_show", "sorva_show"});
        QStringList names;
        // A set drops duplicates, so its final size tells whether every "numo_show" had an id of
        // its own.
        QSet<QString> ids;
        for (int i = 0; i < shows.size(); ++i) {
            const EventCapture::Event& event = shows.at(i);
            // All shows are sampled at 1000 and say so in "rp" as "3_1000", unlike the clicks,
            // which have sampling 1 and "rp" set to "1".
            QCOMPARE(event.sampling, 1000u);
            QCOMPARE(event.fields.value("rp"), QString("3_1000"));
            // This event is labelled with the function name of its successor, which makes the
            // walk's pairing part of the test: each "numo_show" must be directly followed by its
            // "ai_show".
            if (event.name == "numo_show") {
                // Named by the ai_show that follows it.
                names << event.name + ' ' + shows.at(i + 1).fields.value("function_name");
                const QString id = event.fields.value("unique_id");
                QVERIFY(QRegularExpression("^[0-9A-F]{32}$").match(id).hasMatch());
                ids.insert(id);
                QCOMPARE(event.fields.value("cloud_file_id"), QString("cf-5"));
            } else if (event.name == "ai_show") {
                names << event.name + ' ' + event.fields.value("function_name");
            } else {
                // The branded event carries no function name, so the label is written out here and
                // the full set of fields is compared instead.
                names << "sorva_show analysis_assistant";
                QCOMPARE(event.fields, (QHash<QString, QString>{{"ai_app", "talvochat"},
                                                                {"position", "toolbar"},
                                                                {"comp", "numo"},
                                                                {"ai_theme", "talvochat"},
                                                                {"plug_version_name", kEntry},
                                                                {"plug_version", "2.5.0"},
                                                                {"rp", "3_1000"}}));
            }
        }
        QCOMPARE(names, shown);
        // The plain list needs four different ids and the branded one three, since the branded
        // event has none.
        QCOMPARE(ids.size(), names.filter("numo_show").size());
        // Then the base trigger.
        QCOMPARE(events.names().mid(shows.size()), (QStringList{"ai_click", "ai_funcshow"}));

        const EventCapture::Event& formula = shows.at(0);
        QCOMPARE(formula.fields.value("device_id"), QString("device-9"));
        // The profile has the user id "u-42" in every row, but it may be reported only while the
        // user is logged in.
        QCOMPARE(formula.fields.value("user_id"), loggedIn ? QString("u-42") : QString());
        QCOMPARE(formula.fields.value("ai_theme"), QString("formula"));
        QCOMPARE(formula.fields.value("position"), QString("toolbar"));
        QCOMPARE(formula.fields.value("dt"), QDate::currentDate().toString("yyyy-MM-dd"));
        // The time stamp is in milliseconds, so the tolerance of 60000 is one minute, enough for a
        // slow run while still catching a value given in seconds.
        QVERIFY(qAbs(formula.fields.value("time_stamp").toLongLong() -
                     QDateTime::currentMSecsSinceEpoch()) < 60000);
        // The branded row ends here; the remaining field checks are made in the two rows that keep
        // the plain list.
        if (!names.contains("ai_show insightandquery"))
            return;
        // The loop added one label per show, so an index into the names is also valid for the
        // events.
        const int analysis = names.indexOf("ai_show insightandquery");
        // The analysis function counts as a standalone entry, while the assistant checked below
        // belongs to the collection.
        QCOMPARE(shows.at(analysis).fields.value("entry_type"), QString("standalone"));
        const EventCapture::Event assistant = shows.at(names.indexOf("ai_show numo_assistant"));
        QCOMPARE(assistant.fields, (QHash<QString, QString>{{"comp", "numo"},
                                                            {"open_position", "toolbar"},
                                                            {"position", "toolbar"},
                                                            {"ai_theme", ""},
                                                            {"function_name", "numo_assistant"},
                                                            {"ai_app", "assistant"},
                                                            {"ai_type", "chat"},
                                                            {"integritycheckvalue", "icv-5"},
                                                            {"cloud_file_id", "cf-5"},
                                                            {"entry_type", "collection"},
                                                            {"rp", "3_1000"}}));
    }

    // Without a document no show is sent; the intranet edition asks the companion for the
    // chain-of-thought switch, others do not.
    void numoTrigger_data()
    {
        QTest::addColumn<bool>("document");
        QTest::addColumn<bool>("intranet");
        QTest::newRow("no document") << false << false;
        QTest::newRow("intranet") << true << true;
    }
    // The configuration holds a single function, so one shown function accounts for both events
    // expected when a document is open, the "numo_show" and its "ai_show".
    void numoTrigger()
    {
        QFETCH(bool, document);
        QFETCH(bool, intranet);
        const Workspace space(
            configOf({QJsonArray{fn("ai_table_translate", "knumoaitoolbox", "notify_business")}}));
        ProfileBuilder profile;
        profile.support("AiGlobalEntry")
            .companion({{"equityStatus", 2}})
            .set("onlineConfig", space.path("online.json"))
            .set("plugins", QJsonArray{plugin("knumoaitoolbox", "numo")})
            .featureBits(intranet ? 0x40000 : 0);
        // When this is skipped the profile has no "documents" setting at all, and the show walk
        // then has to send nothing.
        if (document)
            profile.set("documents", QJsonArray{QJsonObject{{"id", 6}}});
        profile.apply();
        krt::setAppName(QStringLiteral("numo"));
        EntryFixtureT<KNumoTalvoCommand> f(QStringLiteral("numo"));
        EventCapture events;
        f.entry->trigger();
        krt::setAppName(QString());
        QCOMPARE(eventsNamed(events, {"numo_show", "ai_show"}).size(), document ? 2 : 0);
        QCOMPARE(calls("getGlobalCotSwitchVisibleAsync").size(), intranet ? 1 : 0);
    }

    // Clicks are reported for the spreadsheet's two AI plug-ins only.
    void numoClickReport_data()
    {
        QTest::addColumn<QString>("pluginName");
        QTest::addColumn<bool>("reported");
        QTest::newRow("toolbox") << "knumoaitoolbox" << true;
        QTest::newRow("pane") << "ktaskpaneltalvo" << true;
        QTest::newRow("other") << "kdektalvo" << false;
        QTest::newRow("none") << QString() << false;
    }
    // Every row clicks the same key and varies just the plug-in name, which shows that the name
    // alone decides whether the click is reported.
    void numoClickReport()
    {
        QFETCH(QString, pluginName);
        QFETCH(bool, reported);
        ProfileBuilder()
            .set("documents",
                 QJsonArray{QJsonObject{
                     {"id", 8}, {"cloudFileId", "cf-8"}, {"integrityCheckValue", "icv-8"}}})
            .apply();
        krt::setAppName(QStringLiteral("numo"));
        EntryFixtureT<KNumoTalvoCommand> f(QStringLiteral("numo"));
        EventCapture events;
        f.entry->onReportAIFuncClick(
            clicked("ai_function", pluginName, {{"ai_theme", "formula"}, {"ai_type", "fx"}}),
            "menu");
        krt::setAppName(QString());
        if (!reported) {
            QVERIFY(events.names().isEmpty());
            return;
        }
        QCOMPARE(events.names(), QStringList{"ai_click"});
        // The theme and type are taken from the function's custom parameters, and "position"
        // repeats "open_position". The key is reported as "ai_function" here, although the show
        // walk calls the same function "ai_formula".
        QCOMPARE(events.events().first().fields,
                 (QHash<QString, QString>{{"ai_app", ""},
                                          {"comp", "numo"},
                                          {"function_name", "ai_function"},
                                          {"open_position", "menu"},
                                          {"ai_theme", "formula"},
                                          {"ai_type", "fx"},
                                          {"position", "menu"},
                                          {"entry_type", "collection"},
                                          {"rp", "1"},
                                          {"integritycheckvalue", "icv-8"},
                                          {"cloud_file_id", "cf-8"}}));
    }
};

// The class is declared in a source file, so the moc output included below must be compiled with
// it; without that include its meta-object would be missing at link time.
KTALVO_TEST_MAIN(TestAppCommands)
#include "tst_appcommands.moc"
