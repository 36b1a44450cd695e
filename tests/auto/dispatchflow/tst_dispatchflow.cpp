// The entry's dispatch on its own: a configuration of its own, a fake companion, app centre and
// window commands; no main window and no ribbon.
#include "configbuilder.h"
#include "fakehostquery.h"
#include "functionrecord.h"
#include "ktestmain.h"
#include "logcapture.h"
#include "selfdestroyingcommand.h"

#include "config/kuiaientryconfig.h"
#include "entry/ktalvoentrydispatch.h"
#include "entry/ktalvoentryevents.h"
#include "entry/ktalvoshowrequest.h"

#include "command/kcommands.h"
#include "command/ktriggercommand.h"
#include "lite/klite.h"

#include <QPointer>

// The companion's hand-off, journaled ("triggerTalvo:KEY@VISIBLEKEY").
class FakeCompanion : public QObject
{
    Q_OBJECT
public:
    // Each element joins the function's key taken from params with the key argument, which is the
    // entry's visible key: "triggerTalvo:ai_write@qor_tabbarAIEntry_visible".
    QStringList calls;
    QVariantMap lastParams;
    QPointer<QWidget> lastWindow;
    // Invokable, so the method can be called by name through the meta-object, without the caller
    // knowing this class.
    Q_INVOKABLE void triggerTalvo(QWidget* window, const QString& key, const QVariantMap& params)
    {
        calls << QStringLiteral("triggerTalvo:%1@%2")
                     .arg(params.value("ai_func_key").toString(), key);
        lastParams = params;
        lastWindow = window;
    }
};

// A host command that keeps the caller it was triggered with.
class CallerCommand : public KTriggerCommand
{
public:
    using KTriggerCommand::KTriggerCommand;
    // One element per trigger, an empty string when no caller was set, so the length also tells
    // how often the command ran.
    QStringList callers;

protected:
    // The property is read during the trigger because triggerCmd() expects it to be empty again
    // afterwards; reading it later would miss the caller.
    void onTriggered() override { callers << property("_Caller_").toString(); }
};

// The entry's side: its configuration ("ai_write" opening the pane, "ai_app" running an app),
// its "_Caller_", the deployment, a journal of what the flow asked ("handedOff:KEY",
// "settings:own", "settings:companion", "app:CALL").
struct FakeEntry
{
    bool shown = true;
    bool hasDocument = true;
    quint64 document = 1;
    QString caller;
    FakeCompanion companion;
    QWidget window;
    KCommands commands;
    QStringList journal;
    QVariantMap appCall;
    FakeHostQuery host;
    KTalvoEntryEvents configuration{host, KTalvoEntryEvents::Entry()};
    KTalvoShowRequest showRequest{KTalvoShowRequest::Entry()};
    // Declared last on purpose: the flow takes the host, the configuration and the show request by
    // reference or pointer, so they must be built before it and outlive it. entry() runs in this
    // initialiser, but its callbacks read the other members only when the flow calls them.
    KTalvoEntryDispatch flow{host, entry(), &configuration, &showRequest};

    FakeEntry()
    {
        // The flow already exists here, so the companion and the app are registered after its
        // construction. It has to look them up when it is used, which handOffWithoutCompanion()
        // also depends on.
        host.instanceObject("ktalvoentrylite", &companion).app("app-1");
        const QJsonObject write = configbuilder::function(
            "ai_write", {{"exec_action", "open_taskpanel"},
                         {"custom_params", QJsonObject{{"open_position", "right_panel"}}}});
        const QJsonObject app = configbuilder::function("ai_app", {{"exec_action", "run_app"}});
        KUIAIEntryConfig config(configbuilder::documentMap({write, app}));
        // The flag false stands for an online configuration, true for a default one; queries()
        // shows the difference in which functions are offered.
        configuration.setEntryInfo(config.entryInfo(), false);
    }

    // The callbacks capture this, so the FakeEntry must stay where it was built for as long as the
    // flow holds them. Its QObject members already rule out a copy.
    KTalvoEntryDispatch::Entry entry()
    {
        KTalvoEntryDispatch::Entry e;
        e.appName = QStringLiteral("qor");
        e.visibleKey = [] { return QStringLiteral("qor_tabbarAIEntry_visible"); };
        e.entrance = [] { return QStringLiteral("Ribbon"); };
        e.caller = [this] { return caller; };
        e.setCaller = [this](const QString& c) { caller = c; };
        e.isShown = [this] { return shown; };
        // The document number is returned even when there is no document, so the caller has to
        // look at *has before using it.
        e.activeDocument = [this](bool* has) {
            *has = hasDocument;
            return document;
        };
        e.window = [this] { return &window; };
        e.handedOff = [this](const QString& key) { journal << "handedOff:" + key; };
        e.runSettings = [this] { journal << "settings:own"; };
        e.companionSettings = [this] { journal << "settings:companion"; };
        e.runAppByCmdObj = [this](const QVariantMap& call) {
            // The journal keeps just the id, enough to see that the app was run; the complete call
            // goes to appCall, which runApp() compares as a whole.
            journal << "app:" + call.value("appId").toString();
            appCall = call;
        };
        e.windowCommands = [this] { return &commands; };
        return e;
    }
};

// Each test builds its own FakeEntry, so journals and callers start empty. What reportAiShow()
// remembers is the exception, as it holds for the process.
class TestDispatchFlow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Where a chosen function goes: the companion, or the settings of the deployment.
    void choose_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("intranet");
        QTest::addColumn<QStringList>("journal");
        QTest::addColumn<QStringList>("companionCalls");
        QTest::newRow("function: handed off")
            << "ai_write" << false << QStringList{"handedOff:ai_write"}
            << QStringList{"triggerTalvo:ai_write@qor_tabbarAIEntry_visible"};
        QTest::newRow("settings: the companion's")
            << "ai_func_setting" << false << QStringList{"settings:companion"} << QStringList();
        QTest::newRow("settings in the intranet: the module's own")
            << "ai_func_setting" << true << QStringList{"settings:own"} << QStringList();
        // The intranet makes this row telling: were the comparison exact, the key would be treated
        // as an ordinary function and handed to the companion.
        QTest::newRow("settings compared without case")
            << "AI_Func_Setting" << true << QStringList{"settings:own"} << QStringList();
    }

    void choose()
    {
        QFETCH(QString, key);
        QFETCH(bool, intranet);
        QFETCH(QStringList, journal);
        QFETCH(QStringList, companionCalls);
        FakeEntry e;
        // The deployment has to be set before choose(), which decides on it.
        if (intranet)
            e.host.features(klite::kIntranetVersion7);
        LogCapture log;
        e.flow.choose(functionRecord(key, 0));
        // The hand-off reaches the companion from the event loop.
        QCOMPARE(e.companion.calls, QStringList());
        // Delivers the posted call; without it the first row would find no companion call. For the
        // settings rows it shows that nothing arrives late either.
        QCoreApplication::processEvents();
        QCOMPARE(e.journal, journal);
        QCOMPARE(e.companion.calls, companionCalls);
        // Chosen either way: the show request waits for it.
        QCOMPARE(e.showRequest.currentFuncInfo().baseInfo.aiFuncKey, key);
        // Only the start of the first line is compared, so the text of the record itself is not
        // pinned.
        QVERIFY(log.texts("ktalvoentry")
                    .first()
                    .startsWith("func: KRbTalvoCommand::onAiFuncCalled, info: {"));
    }

    // The caller is translated on its way: "KShortcut" goes in and the companion receives
    // "shortcut" as "entry". The window is compared by address, so it must be the entry's own.
    void handOffCarriesTheWindowAndCaller()
    {
        FakeEntry e;
        e.caller = QStringLiteral("KShortcut");
        e.flow.choose(functionRecord("ai_write", 0));
        QCoreApplication::processEvents();
        QCOMPARE(e.companion.lastWindow.data(), &e.window);
        QCOMPARE(e.companion.lastParams.value("entry").toString(), QStringLiteral("shortcut"));
    }

    void handOffWithoutCompanion()
    {
        FakeEntry e;
        // Replaces the companion the constructor registered. The flow must then drop the request
        // and log it, without reporting "handedOff:ai_write". The event loop is not run, as the
        // refusal has to show at once.
        e.host.instanceObject("ktalvoentrylite", nullptr);
        LogCapture log;
        e.flow.choose(functionRecord("ai_write", 0));
        QCOMPARE(e.journal, QStringList());
        // The two spaces after "obj" belong to the expected message and must stay.
        QVERIFY(
            log.contains("ktalvoentry", "KRbTalvoCommand::triggerEntryliteTalvo obj  is nullptr"));
    }

    // The companion's request: the configured function, the caller as its position.
    void triggerAiFunc_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("position");
        QTest::newRow("caller named") << "qor_document_assistant_tab"
                                      << "qor_document_assistant_tab";
        QTest::newRow("no caller: the configured position") << ""
                                                            << "right_panel";
    }

    void triggerAiFunc()
    {
        QFETCH(QString, caller);
        QFETCH(QString, position);
        FakeEntry e;
        // A caller left from before, so the row with an empty one proves that it is overwritten
        // and not kept.
        e.caller = QStringLiteral("earlier");
        e.flow.triggerAiFunc(caller, "ai_write");
        QCOMPARE(e.caller, caller);
        const FunctionInfo& chosen = e.showRequest.currentFuncInfo();
        QCOMPARE(chosen.baseInfo.aiFuncKey, QStringLiteral("ai_write"));
        // Only the key was passed in, so the action shows that the record came from the
        // configuration.
        QCOMPARE(chosen.execAction, OpenTaskPanel);
        // A named caller replaces the configured "right_panel"; an empty one leaves it in place.
        QCOMPARE(chosen.baseInfo.customParams.value("open_position").toString(), position);
    }

    void runApp_data()
    {
        QTest::addColumn<QString>("appId");
        QTest::addColumn<QStringList>("journal");
        QTest::newRow("known app") << "app-1" << QStringList{"app:app-1"};
        // FakeEntry registers "app-1" alone with the host, so this id must be refused before
        // anything runs.
        QTest::newRow("unknown app") << "app-2" << QStringList();
        QTest::newRow("no app id") << "" << QStringList();
    }

    void runApp()
    {
        QFETCH(QString, appId);
        FakeEntry e;
        QFETCH(QStringList, journal);
        const QVariantMap custom{{"appCmdObj", "cmd"},
                                 {"app_action", "open"},
                                 {"run_app_entrance", "ribbon"},
                                 {"open_position", "tab_vip"}};
        const QVariantMap params{{"app_id", appId}, {"custom_params", custom}};
        e.flow.runApp(params);
        QCOMPARE(e.journal, journal);
        if (journal.isEmpty())
            return;
        // The custom parameters are lifted to the top level, three under new names: "app_action"
        // becomes "action", "run_app_entrance" becomes "entrance" and "open_position" becomes
        // "_APP_SRC_". The unchanged request travels along as "FunctionInfo". Comparing complete
        // maps also catches a surplus key.
        const QVariantMap expected{{"appId", appId},       {"appCmdObj", "cmd"},
                                   {"action", "open"},     {"FunctionInfo", params},
                                   {"entrance", "ribbon"}, {"_APP_SRC_", "tab_vip"}};
        QCOMPARE(e.appCall, expected);
    }

    // A host command of the window, with the request's "from" as its caller while it runs.
    void triggerCmd_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("callers");
        QTest::newRow("with a caller") << "FileSave"
                                       << "ai_tab" << QStringList{"ai_tab"};
        // A list holding one empty string means one trigger without a caller; the empty lists
        // below mean the command did not run.
        QTest::newRow("without") << "FileSave"
                                 << "" << QStringList{""};
        QTest::newRow("unknown command") << "NoSuch"
                                         << "ai_tab" << QStringList();
        QTest::newRow("no id") << ""
                               << "ai_tab" << QStringList();
    }

    void triggerCmd()
    {
        QFETCH(QString, id);
        QFETCH(QString, from);
        QFETCH(QStringList, callers);
        FakeEntry e;
        CallerCommand command(nullptr, nullptr);
        e.commands.addCommand("FileSave", &command);
        e.flow.triggerCmd({{"cmd_id", id}, {"custom_params", QVariantMap{{"from", from}}}});
        QCOMPARE(command.callers, callers);
        // The caller must be gone once the trigger returns, or a later trigger from elsewhere
        // would still carry it.
        QCOMPARE(command.property("_Caller_").toString(), QString());
    }

    void triggerCmdGoneInItsTrigger()
    {
        FakeEntry e;
        // The command is destroyed while it is being triggered, so the flow may not touch it
        // afterwards, not even to clear "_Caller_". The QPointer turns null on destruction and
        // lets the test see that it happened.
        QPointer<KCommand> command = new SelfDestroyingCommand(nullptr, nullptr);
        e.commands.addCommand("WindowClose", command);
        e.flow.triggerCmd(
            {{"cmd_id", "WindowClose"}, {"custom_params", QVariantMap{{"from", "ai_tab"}}}});
        QVERIFY(!command);
    }

    // The entry's show: once per document for the whole process, only when shown with a
    // document.
    void reportAiShow()
    {
        const QString shown = QStringLiteral("KRbTalvoCommand::reportAiShow ai_show success");
        LogCapture log;
        FakeEntry first;
        FakeEntry second;
        // Both entries share one document, with a number other than the default 1, since reported
        // documents are remembered beyond a single entry.
        first.document = second.document = 0x5151;
        first.shown = false;
        first.flow.reportAiShow();
        first.hasDocument = false;
        first.shown = true;
        first.flow.reportAiShow();
        // The two refused calls must not use up the document either: if they did, the next valid
        // call would log nothing and the count would stay at 0.
        QCOMPARE(log.count("ktalvoentry", shown), 0);
        first.hasDocument = true;
        first.flow.reportAiShow();
        first.flow.reportAiShow();
        second.flow.reportAiShow();
        // Three valid calls from two entries for document 0x5151 give one line; the new number
        // 0x5152 then adds the second.
        QCOMPARE(log.count("ktalvoentry", shown), 1);
        second.document = 0x5152;
        second.flow.reportAiShow();
        QCOMPARE(log.count("ktalvoentry", shown), 2);
    }

    // The companion's queries, from the configuration as it stands.
    void queries()
    {
        FakeEntry e;
        QCOMPARE(e.flow.functionInfo("ai_app").value("ai_func_key").toString(),
                 QStringLiteral("ai_app"));
        QCOMPARE(e.flow.functionInfo("no_such").value("ai_func_key").toString(), QString());
        // The pane's function is in the public-test phase: not offered at equity 0 by an online
        // configuration, offered by a default one.
        QCOMPARE(e.flow.firstValidTaskPanelFunc().value("ai_func_key").toString(), QString());
        // The same record is set again and just the flag changes, so the different answer below
        // comes from the flag alone.
        e.configuration.setEntryInfo(e.configuration.entryInfo(), true);
        QCOMPARE(e.flow.firstValidTaskPanelFunc().value("ai_func_key").toString(),
                 QStringLiteral("ai_write"));
    }
};

// The moc include below is needed because the Q_OBJECT classes are defined in this source file and
// not in a header.
KTALVO_TEST_MAIN(TestDispatchFlow)
#include "tst_dispatchflow.moc"
