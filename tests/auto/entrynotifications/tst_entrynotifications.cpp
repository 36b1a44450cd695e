// The entry's events to the assistant and its pane request on their own: a fake window (a pane
// command, a container, the web-view manager's answers), no main window and no ribbon.
#include "fakehostquery.h"
#include "functionrecord.h"
#include "ktestmain.h"
#include "logcapture.h"
#include "selfdestroyingcommand.h"

#include "entry/ktalvoentrynotifications.h"

#include "assistant/ktalvomanager.h"
#include "command/ktriggercommand.h"
#include "taskpane/kxtaskpanecontainer.h"

#include <QLabel>
#include <QPointer>

#include <memory>

namespace {
// Cut from each captured line so the expected logs hold just the tail, and put back in front where
// a test looks for one full line.
const QString kPaneLabel =
    QStringLiteral("func: KRbTalvoCommand::notifyKtaskpaneltalvoEntryClick, info: ");

// A request without the key gives an empty string, so its journal line simply ends after the
// colon.
QString key(const QVariantMap& params)
{
    return params.value(QStringLiteral("ai_func_key")).toString();
}
} // namespace

// The assistant's pane command: counts its triggers and keeps the caller it was given.
class PaneCommand : public KTriggerCommand
{
public:
    using KTriggerCommand::KTriggerCommand;
    int count = 0;
    QString caller;

protected:
    void onTriggered() override
    {
        ++count;
        // Copied during the trigger because the property is gone once paneClick returns;
        // paneRequest checks that it is no longer valid by then.
        caller = property("_Caller_").toString();
    }
};

// The entry's side: its window (or none), the web view's state, and a journal of what the flow
// asked of it ("notify:EVENT@ID:KEY", "switch:KEY").
struct FakeWindow
{
    // The lambdas in entry() read these fields when they are called, so a test can change them
    // after the flow has been built.
    bool window = true;
    bool inited = false;
    KCefViewManager::WebViewInitState state = KCefViewManager::Unknown;
    QString talvoId = QStringLiteral("view-1");
    bool webViewExists = false;
    bool containerShows = true;
    bool withManager = true;
    QStringList journal;
    QVariantMap lastNotified;
    std::unique_ptr<QObject> object{new QObject};
    // Guarded because a command may be deleted by a test or delete itself while triggered. The
    // pointer then turns null, which makes the delete in the destructor harmless.
    QPointer<KCommand> pane{new PaneCommand(nullptr, nullptr)};
    std::unique_ptr<KTalvoManager> manager{new KTalvoManager(QVariantMap(), nullptr)};
    std::unique_ptr<KxTaskPaneContainer> container{new KxTaskPaneContainer};
    FakeHostQuery host;
    // Must stay below object and host: members are initialised in declaration order, and entry()
    // copies object.get() at that moment. Members are destroyed in reverse, so the flow also goes
    // before the container and manager that its callbacks hand out.
    KTalvoEntryNotifications flow{host, entry()};

    // The guarded pointer doesn't own the command, so it is deleted here. This body runs before
    // any member is destroyed, while the flow and the container still exist.
    ~FakeWindow() { delete pane.data(); }

    // Builds a new set of callbacks on each call, so a test can alter its copy and give it to a
    // second flow. Each lambda captures this: the window must outlive every flow made from it and
    // must not be copied or moved. appName and object are plain values, fixed at the time of the
    // call.
    KTalvoEntryNotifications::Entry entry()
    {
        KTalvoEntryNotifications::Entry e;
        e.appName = QStringLiteral("qor");
        e.object = object.get();
        // An event is written as "notify:TYPE@ID:KEY". An event sent without a view id leaves
        // nothing between the @ and the colon, which is what events() expects.
        e.notify = [this](const QString& id, const QString& type, const QVariantMap& params) {
            journal << QStringLiteral("notify:%1@%2:%3").arg(type, id, key(params));
            lastNotified = params;
        };
        e.hasWindow = [this] { return window; };
        e.paneCommand = [this] { return pane.data(); };
        e.paneContainer = [this] { return container.get(); };
        // The id and the state are filled in even when the answer is false, since a request that
        // has to wait needs both: the state to know that it waits, the id to know whose reply to
        // accept.
        e.webViewInited = [this](QString* id, const QVariantMap&,
                                 KCefViewManager::WebViewInitState* s) {
            *id = talvoId;
            *s = state;
            return inited;
        };
        e.talvoManager = [this] { return withManager ? manager.get() : nullptr; };
        e.existingWebView = [this] {
            return QVariantMap{{QStringLiteral("isExistTaskPanelTalvoWebView"), webViewExists}};
        };
        e.createAndSwitchWebView = [this](const QVariantMap& params) {
            journal << QStringLiteral("switch:") + key(params);
        };
        e.showPaneContainer = [this] { return containerShows; };
        return e;
    }

    // Gives -1 when the command is gone or is of another class, so a missing command can't pass
    // for one that was triggered 0 times.
    int triggers() const
    {
        auto* counting = dynamic_cast<PaneCommand*>(pane.data());
        return counting ? counting->count : -1;
    }
    // Emits the manager's signal, then runs the event loop, because the flow receives the reply
    // through a queued delivery. Without processEvents the journal would be compared before the
    // answer had arrived.
    void reply(const QString& id, const QString& type = "ai_talvo_reply_register_success")
    {
        Q_EMIT manager->sigNotifyEvent(id, type, QVariantMap());
        QCoreApplication::processEvents();
    }
};

// Qt Test runs a slot once for each row of the matching _data slot, and each run builds its own
// FakeWindow, so no journal or trigger count carries over between rows. Q_OBJECT in a .cpp file
// needs the .moc include at the end.
class TestEntryNotifications : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Which way a pane request goes, by the web view's state.
    void paneRequest_data()
    {
        QTest::addColumn<bool>("inited");
        // The state travels through the table as an int, which needs no metatype registration for
        // the enum, and is cast back in the test.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("webViewExists");
        QTest::addColumn<QString>("app");
        QTest::addColumn<QStringList>("journal");
        QTest::addColumn<int>("triggers");
        const int unknown = KCefViewManager::Unknown;
        QTest::newRow("ready view: told, pane not triggered")
            << true << unknown << false << "qor"
            << QStringList{"notify:ai_globalentrypanel_click_web@view-1:ai_write"} << 0;
        QTest::newRow("ready view in pdf without an active item: triggered too")
            << true << unknown << false << "pdf"
            << QStringList{"notify:ai_globalentrypanel_click_web@view-1:ai_write"} << 1;
        QTest::newRow("no view yet: pane triggered")
            << false << unknown << false << "qor" << QStringList() << 1;
        QTest::newRow("view exists elsewhere: switched to, pane triggered")
            << false << unknown << true << "qor" << QStringList{"switch:ai_write"} << 1;
        // webViewExists is true here on purpose: the row above switches to such a view, while this
        // one expects an empty journal, so the pending script object takes precedence over the
        // switch.
        QTest::newRow("script object not registered: waits, pane triggered")
            << false << int(KCefViewManager::Uninit_JsTalvoObjUnRegistered) << true << "qor"
            << QStringList() << 1;
    }

    void paneRequest()
    {
        QFETCH(bool, inited);
        QFETCH(int, state);
        QFETCH(bool, webViewExists);
        QFETCH(QString, app);
        QFETCH(QStringList, journal);
        QFETCH(int, triggers);
        FakeWindow w;
        w.inited = inited;
        w.state = KCefViewManager::WebViewInitState(state);
        w.webViewExists = webViewExists;
        // The application name is copied into the entry, so changing it takes a second flow built
        // from the altered copy. The window's own flow stays idle in this test.
        KTalvoEntryNotifications::Entry entry = w.entry();
        entry.appName = app;
        KTalvoEntryNotifications flow(w.host, entry);
        flow.paneClick({{"ai_func_key", "ai_write"}});
        QCOMPARE(w.journal, journal);
        QCOMPARE(w.triggers(), triggers);
        // Nothing of the trigger's caller stays on the pane command.
        QVERIFY(!w.pane->property("_Caller_").isValid());
    }

    // What the pane command is told of the request before it is triggered.
    void paneProperties_data()
    {
        // The source is picked in the order open_position, __trigger_source__, entry, then
        // "unknown". With entry "toolbar" and trigger source "shortcut" the result is "shortcut";
        // adding open_position "tab_vip" makes it "tab_vip".
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("plugin");
        QTest::newRow("nothing named") << QVariantMap() << "unknown"
                                       << "kwebqortalvo";
        QTest::newRow("entry") << QVariantMap{{"entry", "toolbar"}} << "toolbar"
                               << "kwebqortalvo";
        QTest::newRow("trigger source over entry")
            << QVariantMap{{"entry", "toolbar"}, {"__trigger_source__", "shortcut"}} << "shortcut"
            << "kwebqortalvo";
        QTest::newRow("position over both") << QVariantMap{{"entry", "toolbar"},
                                                           {"__trigger_source__", "shortcut"},
                                                           {"open_position", "tab_vip"}}
                                            << "tab_vip"
                                            << "kwebqortalvo";
        QTest::newRow("plug-in named") << QVariantMap{{"plugin_name", "kaidekcover"}} << "unknown"
                                       << "kaidekcover";
    }

    void paneProperties()
    {
        QFETCH(QVariantMap, params);
        QFETCH(QString, source);
        QFETCH(QString, plugin);
        FakeWindow w;
        // The nested entry differs from the outer one to keep the two apart: in the "entry" row
        // the outer "toolbar" becomes the trigger source, while the nested "doc_assistant" becomes
        // the pane's entry property.
        params.insert(
            "RunningParams",
            QVariantMap{{"entry", "doc_assistant"}, {"action", "polish"}, {"preset_data", "text"}});
        w.flow.paneClick(params);
        QCOMPARE(w.pane->property("__trigger_source__").toString(), source);
        QCOMPARE(w.pane->property("plugin_name").toString(), plugin);
        QCOMPARE(w.pane->property("entry").toString(), QStringLiteral("doc_assistant"));
        QCOMPARE(w.pane->property("action").toString(), QStringLiteral("polish"));
        QCOMPARE(w.pane->property("preset_data").toString(), QStringLiteral("text"));
        // The entry's class name is the caller while the pane command runs.
        QCOMPARE(static_cast<PaneCommand*>(w.pane.data())->caller, QStringLiteral("QObject"));
    }

    // Where the pane request stops before the trigger, and what it logs.
    void paneRequestStops_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("no window")
            << "window" << QStringList{"notify ktaskpaneltalvo ai entry click"};
        QTest::newRow("no container")
            << "container" << QStringList{"notify ktaskpaneltalvo ai entry click"};
        QTest::newRow("container refuses to show")
            << "show" << QStringList{"notify ktaskpaneltalvo ai entry click"};
        QTest::newRow("pane shown already")
            << "shown"
            << QStringList{"notify ktaskpaneltalvo ai entry click", "AI Tab Has Openned"};
        QTest::newRow("script object pending without a manager")
            << "manager"
            << QStringList{"notify ktaskpaneltalvo ai entry click",
                           "webstate:  Uninit_JsTalvoObjUnRegistered", "getTalvoManager:  null"};
    }

    void paneRequestStops()
    {
        QFETCH(QString, stop);
        QFETCH(QStringList, log);
        FakeWindow w;
        KTalvoEntryNotifications::Entry entry = w.entry();
        if (stop == "window")
            w.window = false;
        // The callback itself is cleared, not made to answer null, so this has to happen before
        // the flow below is built from the entry.
        if (stop == "container")
            entry.paneContainer = nullptr;
        if (stop == "show")
            w.containerShows = false;
        // Both settings are needed: the state makes the flow ask for the manager, and withManager
        // makes that answer null.
        if (stop == "manager") {
            w.state = KCefViewManager::Uninit_JsTalvoObjUnRegistered;
            w.withManager = false;
        }
        // Declared after the window so that it is destroyed first. A container that had taken the
        // page as its child would otherwise delete an object living on the stack.
        QLabel page;
        if (stop == "shown")
            QVERIFY(w.container->showItem(w.pane.data(), &page));
        KTalvoEntryNotifications flow(w.host, entry);
        // Started after the setup, so that showing the page in the container can't add lines to
        // the expected log.
        LogCapture capture;
        flow.paneClick({{"ai_func_key", "ai_write"}});
        QStringList lines;
        for (const QString& line : capture.texts("ktalvoentry"))
            lines << QString(line).remove(kPaneLabel);
        QCOMPARE(lines, log);
        QCOMPARE(w.triggers(), 0);
        // Shows how far the request got. Without a window or a manager it ends before the
        // parameters are put on the pane command; the other three stops come after that, with the
        // key already set.
        QCOMPARE(w.pane->property("ai_func_key").isValid(), stop != "window" && stop != "manager");
    }

    // A pane request waiting for its view's script object: only that view's register reply
    // is its answer, it is answered once, and it ends with its entry.
    void waitsForItsOwnView_data()
    {
        QTest::addColumn<QString>("waitingId");
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<QStringList>("journal");
        // The %1 is filled with the id of the view that must be told, so "view-1" gives
        // "notify:ai_globalentrypanel_click_web@view-1:ai_write".
        const QString told = "notify:ai_globalentrypanel_click_web@%1:ai_write";
        QTest::newRow("its view") << "view-1" << QStringList{"view-1"}
                                  << QStringList{told.arg("view-1")};
        QTest::newRow("another window's view, then its own")
            << "view-1" << QStringList{"view-2", "view-1"} << QStringList{told.arg("view-1")};
        QTest::newRow("answered once")
            << "view-1" << QStringList{"view-1", "view-1"} << QStringList{told.arg("view-1")};
        QTest::newRow("another event of its view")
            << "view-1" << QStringList{"view-1:ai_talvo_other"} << QStringList();
        // With an empty id there is nothing to match, so view-3 is accepted as the answer. The
        // later reply from view-1 then finds no request waiting, and the journal keeps one line.
        QTest::newRow("unnamed view: the first reply")
            << "" << QStringList{"view-3", "view-1"} << QStringList{told.arg("view-3")};
    }

    void waitsForItsOwnView()
    {
        QFETCH(QString, waitingId);
        QFETCH(QStringList, replies);
        QFETCH(QStringList, journal);
        FakeWindow w;
        w.state = KCefViewManager::Uninit_JsTalvoObjUnRegistered;
        w.talvoId = waitingId;
        w.flow.paneClick({{"ai_func_key", "ai_write"}});
        // From here on the journal holds just what the replies cause.
        w.journal.clear();
        for (const QString& reply : replies) {
            // "view-1:ai_talvo_other" splits into an id and an event type; a plain "view-1" has
            // one part and is sent with the default register reply.
            const QStringList parts = reply.split(':');
            if (parts.size() == 2)
                w.reply(parts[0], parts[1]);
            else
                w.reply(reply);
        }
        QCOMPARE(w.journal, journal);
    }

    void waitEndsWithTheEntry()
    {
        FakeWindow w;
        w.state = KCefViewManager::Uninit_JsTalvoObjUnRegistered;
        w.flow.paneClick({{"ai_func_key", "ai_write"}});
        // The signal is emitted directly below because reply() would process events at once and
        // leave no gap in which to destroy the entry's object.
        w.journal.clear();
        // The reply is queued: the entry goes between its emission and its delivery.
        Q_EMIT w.manager->sigNotifyEvent("view-1", "ai_talvo_reply_register_success",
                                         QVariantMap());
        w.object.reset();
        QCoreApplication::processEvents();
        QCOMPARE(w.journal, QStringList());
    }

    void paneGoneInItsTrigger()
    {
        FakeWindow w;
        // The flow looks the command up through the guarded pointer on each request, so it finds
        // the replacement without being rebuilt.
        delete w.pane.data();
        w.pane = new SelfDestroyingCommand(nullptr, nullptr);
        LogCapture capture;
        w.flow.paneClick({{"ai_func_key", "ai_write"}});
        // The pointer clears itself when the command is destroyed, so null here proves that the
        // trigger ran. The log line checked next shows that the request reached that point.
        QVERIFY(!w.pane);
        QVERIFY(capture.contains("ktalvoentry", kPaneLabel + "trigger ai takspanelcmd"));
    }

    // The pane request when the document's web view exists.
    void interceptedClick_data()
    {
        QTest::addColumn<QVariantMap>("answer");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QStringList>("journal");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("triggers");
        const QVariantMap params{{"ai_func_key", "ai_write"}, {"entry", "toolbar"}};
        const QStringList told{"notify:ai_globalentrypanel_click_web@view-9:ai_write"};
        // A view id alone doesn't intercept, and neither does the flag alone in the next row. Both
        // fall back to the pane request, which triggers the command once and notifies no view.
        QTest::newRow("not intercepting: the pane request")
            << QVariantMap{{"talvoId", "view-9"}} << params << QStringList() << "toolbar" << 1;
        QTest::newRow("intercepting without a view id: the pane request")
            << QVariantMap{{"open_intercept", true}} << params << QStringList() << "toolbar" << 1;
        QTest::newRow("intercepting: the view told, the pane given the entry")
            << QVariantMap{{"open_intercept", true}, {"talvoId", "view-9"}} << params << told
            << "toolbar" << 0;
        QVariantMap sourced = params;
        sourced.insert("__trigger_source__", "shortcut");
        QTest::newRow("intercepting: the trigger source over the entry")
            << QVariantMap{{"open_intercept", true}, {"talvoId", "view-9"}} << sourced << told
            << "shortcut" << 0;
        // Unlike the plain pane request, which falls back to "unknown", this path leaves the
        // source unset, and an unset property reads as an empty string.
        QTest::newRow("intercepting without an entry: no source")
            << QVariantMap{{"open_intercept", true}, {"talvoId", "view-9"}}
            << QVariantMap{{"ai_func_key", "ai_write"}} << told << "" << 0;
    }

    void interceptedClick()
    {
        QFETCH(QVariantMap, answer);
        QFETCH(QVariantMap, params);
        QFETCH(QStringList, journal);
        QFETCH(QString, source);
        QFETCH(int, triggers);
        FakeWindow w;
        w.flow.interceptedClick(answer, params);
        QCOMPARE(w.journal, journal);
        QCOMPARE(w.pane->property("__trigger_source__").toString(), source);
        // The function key reaches the pane command on both paths, even when the command isn't
        // triggered.
        QCOMPARE(w.pane->property("ai_func_key").toString(), QStringLiteral("ai_write"));
        QCOMPARE(w.triggers(), triggers);
    }

    // Clicks, hovers and setting changes: one event each, with the function's record.
    void events_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("log");
        // An invalid QVariant stands for "no hover status": value() returns one for a missing key,
        // so the click and setting rows check that the key is absent, while the hover rows expect
        // true or false.
        QTest::addColumn<QVariant>("hover");
        QTest::newRow("click")
            << "click"
            << "ai_globalentrypanel_click_pc"
            << "func: KRbTalvoCommand::notifyTalvoEntryClick, info: notify talvo "
               "ai entry click"
            << QVariant();
        QTest::newRow("setting") << "setting"
                                 << "ai_globalentrypanel_setting_changed_pc"
                                 << "func: KRbTalvoCommand::notifyTalvoSettingChanged, info: "
                                    "notify talvo setting changed"
                                 << QVariant();
        const QString hoverLog =
            "func: KRbTalvoCommand::notifyTalvoEntryHover, info: notify talvo ai entry hover";
        QTest::newRow("enter") << "enter"
                               << "ai_globalentrypanel_hover_pc" << hoverLog << QVariant(true);
        QTest::newRow("leave") << "leave"
                               << "ai_globalentrypanel_hover_pc" << hoverLog << QVariant(false);
    }

    void events()
    {
        QFETCH(QString, kind);
        QFETCH(QString, event);
        QFETCH(QString, log);
        QFETCH(QVariant, hover);
        FakeWindow w;
        LogCapture capture;
        const FunctionInfo info = functionRecord("ai_write", 0);
        if (kind == "click")
            w.flow.entryClick(info.toVariantMap());
        else if (kind == "setting")
            w.flow.settingChanged(info.toVariantMap());
        else
            w.flow.hovered(info, kind == "enter");
        // These events are addressed to no particular view, so the id part is empty, as in
        // "notify:ai_globalentrypanel_click_pc@:ai_write".
        QCOMPARE(w.journal, QStringList{"notify:" + event + "@:ai_write"});
        QCOMPARE(w.lastNotified.value("ai_func_hover_status"), hover);
        QCOMPARE(w.lastNotified.value("plugin_name").toString(), QStringLiteral("ktaskpaneltalvo"));
        QCOMPARE(capture.texts("ktalvoentry"), QStringList{log});
        QCOMPARE(w.triggers(), 0);
    }

    void hidePane()
    {
        FakeWindow w;
        // Shown and checked first, so that both final checks would fail if hidePane did nothing.
        w.pane->setVisible(true);
        w.pane->setCheckedHint(true);
        w.window = false; // the command is found through its own lookup, window or not
        w.flow.hidePane();
        QVERIFY(!w.pane->isVisible());
        QVERIFY(!w.pane->isChecked());
    }
};

KTALVO_TEST_MAIN(TestEntryNotifications)
#include "tst_entrynotifications.moc"
