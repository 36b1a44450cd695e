/*
 * Tests what a click on an entry does to the assistant's task pane: whether a web view is told of
 * it, whether the pane is triggered, and which properties the pane command is left with. A test
 * applies a profile describing documents, views and assistant, builds a window with an entry from
 * it, sends the request, and then reads the host journal, the log and the state of the container.
 * The journal is shared by the whole process, so it is emptied after setup and between steps to
 * keep earlier calls out of the comparison. A view that is not ready yet gets its click later
 * through the event loop, which the tests run by hand.
 */
#include "companionjournal.h"
#include "entryfixture.h"
#include "ktestmain.h"
#include "logcapture.h"
#include "profilebuilder.h"
#include "selfdestroyingcommand.h"

#include "config/ktalvoentrytypes.h"
#include "entry/kqortalvocommand.h"
#include "entry/krbtalvocommand.h"

#include "app/kxapplication.h"
#include "assistant/ktalvomanager.h"
#include "command/kcommand.h"
#include "command/kcommands.h"
#include "command/kxhostcommand.h"
#include "runtime/khostjournal.h"
#include "taskpane/kxtaskpaneapiadapter.h"
#include "taskpane/kxtaskpanecontainer.h"
#include "window/kxmainwindow.h"
#include "window/kxtaskpaneplugincommand.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>

namespace {
// The log module of the entry; messages of other modules stay out of the comparisons.
const QString kEntry = QStringLiteral("ktalvoentry");
// The prefix of the messages logged by the click handler, which tells them from other lines of the
// same module.
const QString kClickLabel =
    QStringLiteral("func: KRbTalvoCommand::notifyKtaskpaneltalvoEntryClick, info: ");
// The event by which a waiting view reports that its script object is registered.
const QString kRegistered = QStringLiteral("ai_talvo_reply_register_success");

// The pane's surroundings: two documents, the window showing the first; the assistant as a
// "manager", a "service" or none; the pane's web views: "none", "ready" or "waiting" for the
// shown document, or "other" (a ready one for the other document only).
void applyPaneProfile(const QString& app, const QString& views, const QString& assistant,
                      bool openIntercept = false, bool withCompanion = false)
{
    // The tests apply their profile before they build a PaneFixture, so the window and the entry
    // start in the surroundings described here.
    ProfileBuilder profile;
    profile.support("AiGlobalEntry")
        .set("documents",
             QJsonArray{QJsonObject{{"id", 1}, {"active", true}}, QJsonObject{{"id", 2}}});
    // With an empty kind the profile says nothing about an assistant at all.
    if (!assistant.isEmpty())
        profile.set("assistant", QJsonObject{{app, QJsonObject{{"kind", assistant}}}});
    QJsonObject pane{{"openIntercept", openIntercept}};
    // "document" is a position in the list above, not an id: 0 is the shown document with id 1,
    // and 1 is the other one with id 2. "none" matches no branch and leaves the pane without
    // views.
    if (views == "ready")
        pane.insert("webViews", QJsonArray{QJsonObject{{"document", 0}}});
    else if (views == "waiting")
        pane.insert("webViews", QJsonArray{QJsonObject{{"document", 0}, {"state", "waiting"}}});
    else if (views == "other")
        pane.insert("webViews", QJsonArray{QJsonObject{{"document", 1}}});
    profile.set("taskPane", pane);
    if (withCompanion)
        profile.companion();
    profile.apply();
}

// An entry in a window of the application, started, with the host journal emptied.
template <class Command = KRbTalvoCommand>
struct PaneFixtureT
{
    // The member f is built before this body runs, so clearing here drops whatever the start of
    // the window and the entry put into the journal.
    explicit PaneFixtureT(const QString& app = QStringLiteral("qor")) : f(app)
    {
        khostjournal::clear();
    }

    // The pane command is looked up on every call and not kept, so a command replaced in the
    // window is noticed. The cast gives null if the command has another class.
    KxTaskPanePluginCommand* pane() const
    {
        return qobject_cast<KxTaskPanePluginCommand*>(
            f.ribbon.window()->commands()->command(QStringLiteral("TpTalvo")));
    }
    KxTaskPaneContainer* container() const { return f.ribbon.window()->taskpaneContainer(); }
    // The id of the pane's web view of the document the window shows.
    QString shownViewId() const
    {
        // The "ready" and "waiting" profiles list a single view, the one of the shown document, so
        // the first is the right one. Without views the id is empty.
        const QVariantList views = pane()->webViews();
        return views.isEmpty() ? QString() : views.first().toMap().value("talvoId").toString();
    }
    // The manager serving the window's application. Tests that emit its signal need the profile
    // with the "manager" kind; with a "service" the entry finds none.
    KTalvoManager* manager() const
    {
        return KxApplication::instance()->getTalvoManager(f.ribbon.window()->appName());
    }

    // Owns the window and the entry, so both go away with the fixture.
    EntryFixtureT<Command> f;
};
using PaneFixture = PaneFixtureT<>;

// One short line per host journal entry; the web view ids of notifications as given.
QStringList hostCalls()
{
    // Shortens entries to what the tests compare, in the order of the calls: a trigger of the pane
    // becomes "trigger TpTalvo", and a notification names its event and the view it went to. Calls
    // of other kinds appear by name alone.
    QStringList out;
    for (const QVariant& element : khostjournal::entries()) {
        const QVariantMap entry = element.toMap();
        const QString call = entry.value("call").toString();
        if (call == "notifyEvent")
            out << call + ' ' + entry.value("eventType").toString() + " to " +
                       entry.value("talvoId").toString();
        else if (call == "trigger")
            out << call + ' ' + entry.value("command").toString();
        else if (call == "invokeTargetCmdMethod")
            out << call + ' ' + entry.value("args").toMap().value("invokeMethod").toString();
        else
            out << call;
    }
    return out;
}

// Puts the click handler's prefix before each message, so expected lists can be written without
// it.
QStringList labelled(const QStringList& messages)
{
    QStringList lines;
    for (const QString& message : messages)
        lines << kClickLabel + message;
    return lines;
}

// Data functions run before there is a window, so they write "@view" and the test fills in the
// real id here. The list is taken by value, so the fetched row stays as it was.
QStringList withView(QStringList lines, const QString& viewId)
{
    lines.replaceInStrings("@view", viewId);
    return lines;
}
} // namespace

// Each test function covers one situation the click can meet: a ready view, a waiting one, none,
// an intercepting one, or a pane that is already open or goes away.
class TestTaskPane : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { khostjournal::clear(); }
    void cleanup()
    {
        // The journal is emptied after the profile is put back, so calls recorded while applying
        // it do not reach the next test.
        ProfileBuilder().apply();
        khostjournal::clear();
    }

    // A ready web view is told of the click; the pane itself is triggered only in the PDF view
    // without an active item.
    void readyWebView_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<bool>("triggered");
        QTest::newRow("word processor") << "qor" << false;
        QTest::newRow("pdf without an active item") << "pdf" << true;
    }

    void readyWebView()
    {
        QFETCH(QString, app);
        QFETCH(bool, triggered);
        applyPaneProfile(app, "ready", "manager");
        PaneFixture p(app);
        const QString viewId = p.shownViewId();
        QVERIFY(!viewId.isEmpty());
        LogCapture log;
        const QVariantMap request{{"ai_func_key", "ai_pane"}, {"entry", "toolbar"}};
        // The request is handled within this call; nothing below runs the event loop first.
        p.f.entry->notifyKtaskpaneltalvoEntryClick(request);

        // The whole journal is compared, so a ready view must get exactly one notification, with
        // the request unchanged, and must not be searched for or created.
        QVariantList expected{QVariantMap{{"call", "notifyEvent"},
                                          {"via", "manager"},
                                          {"talvoId", viewId},
                                          {"eventType", "ai_globalentrypanel_click_web"},
                                          {"params", request}}};
        // The request's "entry" ends up as "__trigger_source__". The pane's own "entry" is
        // emptied, as that value comes from the running parameters, which this request lacks.
        const QVariantMap properties{{"__trigger_source__", "toolbar"},
                                     {"entry", ""},
                                     {"action", ""},
                                     {"ai_func_key", "ai_pane"},
                                     {"plugin_name", "kwebqortalvo"}};
        // "_Caller_" is there at the moment of the trigger and gone afterwards, hence the separate
        // map for the journal entry.
        if (triggered) {
            QVariantMap during = properties;
            during.insert("_Caller_", "KRbTalvoCommand");
            expected << QVariantMap{
                {"call", "trigger"}, {"command", "TpTalvo"}, {"properties", during}};
        }
        QCOMPARE(khostjournal::entries(), expected);
        QCOMPARE(KxHostCommand::dynamicProperties(p.pane()), properties);
        // 0 stands for a hidden container, 1 for one shown without an item and 2 for one showing a
        // pane, as containerState below spells out. Without a trigger the container stays at 1.
        QCOMPARE(p.container()->GetVisible(), triggered ? 2 : 1);
        // The second message is logged in both rows, so it does not prove a trigger; the journal
        // comparison above decides that.
        QCOMPARE(log.texts(kEntry).filter(kClickLabel),
                 labelled({"notify ktaskpaneltalvo ai entry click", "trigger ai takspanelcmd"}));
    }

    // The pane's trigger may take the pane away (its window closing): the entry then leaves
    // it alone.
    void paneDestroyedByItsTrigger()
    {
        applyPaneProfile("pdf", "ready", "manager");
        PaneFixture p("pdf");
        KxMainWindow* window = p.f.ribbon.window();
        // The QPointer turns null when the command is deleted, which is how the test sees that the
        // trigger really destroyed it.
        QPointer<KCommand> pane = new SelfDestroyingCommand(window, window);
        // Takes the place of the window's pane command under the same name, so the entry finds
        // this one when it looks the pane up.
        window->commands()->addCommand(QStringLiteral("TpTalvo"), pane);
        LogCapture log;
        p.f.entry->notifyKtaskpaneltalvoEntryClick({{"ai_func_key", "ai_pane"}});
        QVERIFY(!pane);
        // Just the first message is fixed here; the trigger message is counted separately below,
        // wherever it comes in the log.
        QCOMPARE(log.texts(kEntry).filter(kClickLabel).mid(0, 1),
                 labelled({"notify ktaskpaneltalvo ai entry click"}));
        // The entry has to get through its trigger step once without touching the deleted command.
        QCOMPARE(log.count(kEntry, kClickLabel + "trigger ai takspanelcmd"), 1);
    }

    // A view waiting for its script object gets the click once the manager says it registered.
    void waitingWebViewHearsTheRegistration()
    {
        applyPaneProfile("qor", "waiting", "manager");
        PaneFixture p;
        const QString viewId = p.shownViewId();
        QVERIFY(p.manager());
        LogCapture log;
        const QVariantMap first{{"ai_func_key", "ai_first"}, {"entry", "toolbar"}};
        const QVariantMap second{{"ai_func_key", "ai_second"}, {"entry", "shortcut"}};
        p.f.entry->notifyKtaskpaneltalvoEntryClick(first);
        p.f.entry->notifyKtaskpaneltalvoEntryClick(second);
        // Logged once per request: the second click finds the view still waiting and is queued
        // beside the first.
        QCOMPARE(log.count(kEntry, kClickLabel + "webstate:  Uninit_JsTalvoObjUnRegistered"), 2);
        // The first request opens the pane, the second finds it open.
        QCOMPARE(hostCalls(), QStringList{"trigger TpTalvo"});
        QCOMPARE(log.count(kEntry, kClickLabel + "AI Tab Has Openned"), 1);
        khostjournal::clear();

        // Other events leave the requests waiting.
        Q_EMIT p.manager()->sigNotifyEvent(viewId, "ai_talvo_reply_other", {});
        // Runs the event loop so that a delivery wrongly queued by the other event would show up
        // in the check below.
        QCoreApplication::processEvents();
        QVERIFY(khostjournal::entries().isEmpty());

        Q_EMIT p.manager()->sigNotifyEvent(viewId, kRegistered, {});
        // Delivered from the event loop, not inside the manager's emission.
        QVERIFY(khostjournal::entries().isEmpty());
        QCoreApplication::processEvents();
        // Both requests are delivered, oldest first, each with its own parameters; the later one
        // does not replace the earlier one.
        QVariantList expected;
        for (const QVariantMap& request : {first, second}) {
            expected << QVariantMap{{"call", "notifyEvent"},
                                    {"via", "manager"},
                                    {"talvoId", viewId},
                                    {"eventType", "ai_globalentrypanel_click_web"},
                                    {"params", request}};
        }
        QCOMPARE(khostjournal::entries(), expected);

        // No handler remains for a later reply.
        khostjournal::clear();
        // The same event once more: had a connection stayed behind, the old clicks would be sent
        // to the view a second time.
        Q_EMIT p.manager()->sigNotifyEvent(viewId, kRegistered, {});
        QCoreApplication::processEvents();
        QVERIFY(khostjournal::entries().isEmpty());
    }

    // A waiting view needs the manager's signal to learn of the registration. With a service in
    // its place the click is given up: no call to the host, no property on the pane, and the
    // container stays hidden.
    void waitingWebViewWithoutManager()
    {
        applyPaneProfile("qor", "waiting", "service");
        PaneFixture p;
        LogCapture log;
        p.f.entry->notifyKtaskpaneltalvoEntryClick({{"ai_func_key", "ai_pane"}});
        // The whole log of the module is compared, so the handler has to stop right after finding
        // no manager.
        QCOMPARE(log.texts(kEntry),
                 labelled({"notify ktaskpaneltalvo ai entry click",
                           "webstate:  Uninit_JsTalvoObjUnRegistered", "getTalvoManager:  null"}));
        QVERIFY(khostjournal::entries().isEmpty());
        QVERIFY(KxHostCommand::dynamicProperties(p.pane()).isEmpty());
        QCOMPARE(p.container()->GetVisible(), 0);
    }

    // The waiting click belongs to the entry: an entry gone takes it along.
    void waitingWebViewAfterTheEntryIsGone_data()
    {
        QTest::addColumn<bool>("beforeTheReply"); // else between the reply and its delivery
        QTest::newRow("before the reply") << true;
        QTest::newRow("between the reply and its delivery") << false;
    }

    void waitingWebViewAfterTheEntryIsGone()
    {
        QFETCH(bool, beforeTheReply);
        applyPaneProfile("qor", "waiting", "manager");
        PaneFixture p;
        const QString viewId = p.shownViewId();
        p.f.entry->notifyKtaskpaneltalvoEntryClick({{"ai_func_key", "ai_pane"}});
        khostjournal::clear();
        // First row: the entry is deleted while its click waits, so the reply meets no receiver.
        if (beforeTheReply)
            delete p.f.entry.data();
        // The reply only queues the delivery, which leaves a gap before processEvents() in which
        // the entry can still go away.
        Q_EMIT p.manager()->sigNotifyEvent(viewId, kRegistered, {});
        // Second row: the delivery is already queued. Qt drops queued calls to an object that has
        // been destroyed, so this works as long as the entry is the receiver of the connection.
        if (!beforeTheReply)
            delete p.f.entry.data();
        QVERIFY(p.f.entry.isNull());
        QCoreApplication::processEvents();
        // Looks at notifications alone, as other calls made while the entry is deleted do not
        // matter here.
        QVERIFY(journalOf("notifyEvent").isEmpty());
    }

    // Without a view for the shown document, one is made when the pane already has another; the
    // pane then shows it and is not triggered again.
    void webViewOfTheShownDocument_data()
    {
        QTest::addColumn<QString>("views");
        QTest::addColumn<QStringList>("host");
        QTest::addColumn<QStringList>("messages");

        // The pane has no view at all, so after the search it is opened by a trigger.
        QTest::newRow("no view") << "none"
                                 << QStringList{"invokeTargetCmdMethod "
                                                "checkExistTaskPanelTalvoWebView",
                                                "trigger TpTalvo"}
                                 << QStringList();
        // The search finds a pane with a view of another document, so a view is made and switched
        // to. There is no "trigger TpTalvo" here, and the success message confirms the creation.
        QTest::newRow("a view of another document")
            << "other"
            << QStringList{"invokeTargetCmdMethod checkExistTaskPanelTalvoWebView",
                           "invokeTargetCmdMethod createTalvoWebView",
                           "invokeTargetCmdMethod switchTalvoWebView"}
            << QStringList{"func: `anonymous-namespace'::createAndSwitchTalvoWebView, info: "
                           "createTalvoWebView success"};
    }

    void webViewOfTheShownDocument()
    {
        QFETCH(QString, views);
        QFETCH(QStringList, host);
        QFETCH(QStringList, messages);
        applyPaneProfile("qor", views, "manager");
        PaneFixture p;
        LogCapture log;
        const QVariantMap request{{"ai_func_key", "ai_pane"}, {"entry", "toolbar"}};
        p.f.entry->notifyKtaskpaneltalvoEntryClick(request);
        QCOMPARE(hostCalls(), host);
        for (const QString& message : messages)
            QVERIFY2(log.contains(kEntry, message), qPrintable(message));
        // The creation request carries the pane request's entries.
        for (const QVariant& entry : journalOf("invokeTargetCmdMethod")) {
            const QVariantMap args = entry.toMap().value("args").toMap();
            // Searching and switching go through the same host call, so the creation is picked out
            // by its method name before the arguments are compared.
            if (args.value("invokeMethod") == "createTalvoWebView") {
                QVariantMap expected = request;
                expected.insert("invokeMethod", "createTalvoWebView");
                QCOMPARE(args, expected);
            }
        }
        // Either way ends with the container showing the pane, whether by the trigger or by the
        // switch.
        QCOMPARE(p.container()->GetVisible(), 2);
    }

    // A profile without documents: neither the check for a ready view nor the search for an
    // existing one has anything to work on. Both log a warning, and the click still opens the
    // pane.
    void noDocument()
    {
        ProfileBuilder().support("AiGlobalEntry").apply();
        PaneFixture p;
        LogCapture log;
        p.f.entry->notifyKtaskpaneltalvoEntryClick({{"entry", "toolbar"}});
        QCOMPARE(hostCalls(), QStringList{"trigger TpTalvo"});
        QVERIFY(log.contains(kEntry, "func: `anonymous-namespace'::isTalvoWebviewInited, "
                                     "warning: kSubWnd is null"));
        QVERIFY(log.contains(kEntry, "func: `anonymous-namespace'::checkExistTalvoWebView, "
                                     "warning: docId is empty"));
    }

    // The pane request opens the pane of the entry's own window, also while another window is
    // current: the request came from there.
    void paneOfItsOwnWindow()
    {
        applyPaneProfile("qor", "none", "manager");
        PaneFixture p;
        KxMainWindow other(QStringLiteral("qor"));
        KxApplication::instance()->setCurrentMainWindow(&other);
        // Emptied again because a second window was built and made current since the fixture
        // cleared the journal.
        khostjournal::clear();
        LogCapture log;
        p.f.entry->notifyKtaskpaneltalvoEntryClick({{"entry", "toolbar"}});
        // The entry must not log anything about a main window, although its own is not the current
        // one.
        QVERIFY(log.texts(kEntry).filter("mainWindow").isEmpty());
        QCOMPARE(hostCalls().filter("trigger"), QStringList{"trigger TpTalvo"});
        QCOMPARE(KxHostCommand::dynamicProperties(p.pane()).value("__trigger_source__").toString(),
                 QString("toolbar"));
        // The current window's container stays hidden, which shows that the trigger went to the
        // entry's window and not merely to a pane of the same name.
        QCOMPARE(other.taskpaneContainer()->GetVisible(), 0);
        // The second window is destroyed on return, before the fixture, so the current window is
        // set back while both still exist.
        KxApplication::instance()->setCurrentMainWindow(p.f.ribbon.window());
    }

    // What the container shows decides whether the pane is triggered.
    void containerState_data()
    {
        QTest::addColumn<QString>("shown"); // "nothing", "empty", "assistant", "another pane"
        QTest::addColumn<bool>("triggered");
        QTest::addColumn<QList<int>>("states"); // the container's state changes on the way

        // Goes from hidden to shown (1), then to showing an item (2).
        QTest::newRow("hidden container") << "nothing" << true << QList<int>{1, 2};
        QTest::newRow("container without item") << "empty" << true << QList<int>{2};
        // The container already shows an item, so replacing it changes no state, yet the pane has
        // to be triggered.
        QTest::newRow("another pane shown") << "another pane" << true << QList<int>();
        QTest::newRow("the assistant shown") << "assistant" << false << QList<int>();
    }

    void containerState()
    {
        QFETCH(QString, shown);
        QFETCH(bool, triggered);
        QFETCH(QList<int>, states);
        applyPaneProfile("qor", "none", "manager");
        PaneFixture p;
        // Brings the container into its starting state; "nothing" needs no step, as it starts
        // hidden.
        if (shown == "empty")
            p.container()->SetVisible(1);
        else if (shown == "assistant")
            p.pane()->trigger();
        else if (shown == "another pane")
            p.container()->showItem(p.f.ribbon.window()->commands()->command("TpTypesetting"),
                                    new QLabel(QStringLiteral("typesetting")));
        // Drops the trigger that prepared the "assistant" row, which would otherwise be counted as
        // one made by the click.
        khostjournal::clear();
        QList<int> seen;
        // Connected after the preparation, so seen holds just the changes the click causes.
        connect(p.container(), &KxTaskPaneContainer::visibleStateChanged, this,
                [&seen](int state) { seen << state; });
        LogCapture log;
        p.f.entry->notifyKtaskpaneltalvoEntryClick({{"entry", "toolbar"}});
        QCOMPARE(journalOf("trigger").size(), triggered ? 1 : 0);
        QCOMPARE(seen, states);
        QCOMPARE(p.container()->GetVisible(), 2);
        // The two messages exclude each other: the handler reports either that the pane is open
        // already or that it triggers it.
        QCOMPARE(log.contains(kEntry, kClickLabel + "AI Tab Has Openned"), !triggered);
        QCOMPARE(log.contains(kEntry, kClickLabel + "trigger ai takspanelcmd"), triggered);
        // Holds in every row, also when another pane was showing before: the click always ends
        // with the assistant's pane as the active item.
        QCOMPARE(p.container()->activeItem()->command(), p.pane());
        // The properties are set before the container is looked at.
        QCOMPARE(p.pane()->property("__trigger_source__").toString(), QString("toolbar"));
    }

    // The properties the pane command carries when it is triggered.
    void paneProperties_data()
    {
        QTest::addColumn<QVariantMap>("request");
        QTest::addColumn<QString>("earlierKey"); // the pane's "ai_func_key" before; empty: none
        QTest::addColumn<QVariantMap>("expected");

        // What the pane carries when the request says nothing about these keys: empty entry and
        // action, the default plug-in and the class of the entry.
        const QVariantMap base{{"entry", ""},
                               {"action", ""},
                               {"plugin_name", "kwebqortalvo"},
                               {"_Caller_", "KRbTalvoCommand"}};
        // Adds entries to a copy of the base; an entry with the same key takes the place of the
        // base's.
        auto with = [base](const QVariantMap& more) {
            QVariantMap map = base;
            for (auto it = more.constBegin(); it != more.constEnd(); ++it)
                map.insert(it.key(), it.value());
            return map;
        };
        // With no source in the request at all, "unknown" is set and the property is not left out.
        QTest::newRow("empty request")
            << QVariantMap() << "" << with({{"__trigger_source__", "unknown"}});
        QTest::newRow("entry") << QVariantMap{{"entry", "toolbar"}} << ""
                               << with({{"__trigger_source__", "toolbar"}});
        QTest::newRow("trigger source replaces the entry")
            << QVariantMap{{"entry", "toolbar"}, {"__trigger_source__", "float_bar"}} << ""
            << with({{"__trigger_source__", "float_bar"}});
        QTest::newRow("trigger source without entry")
            << QVariantMap{{"__trigger_source__", "float_bar"}} << ""
            << with({{"__trigger_source__", "float_bar"}});
        // The source is chosen by rank: "open_position", then "__trigger_source__", then "entry".
        // With "toolbar", "float_bar" and "tab_vip" all given, the pane gets "tab_vip".
        QTest::newRow("open position wins") << QVariantMap{{"entry", "toolbar"},
                                                           {"__trigger_source__", "float_bar"},
                                                           {"open_position", "tab_vip"}}
                                            << "" << with({{"__trigger_source__", "tab_vip"}});
        // The two "entry" values go different ways: the outer "toolbar" becomes the trigger
        // source, while "doc_tail" from the running parameters becomes the pane's "entry". Their
        // other values are passed on under their own names, nested maps included.
        QTest::newRow("running parameters and plug-in")
            << QVariantMap{{"entry", "toolbar"},
                           {"ai_func_key", "ai_summary"},
                           {"plugin_name", "kwebpdftalvo"},
                           {"RunningParams", QVariantMap{{"entry", "doc_tail"},
                                                         {"action", "summarize"},
                                                         {"preset_data", QVariantMap{{"n", 3}}}}}}
            << ""
            << QVariantMap{
                   {"__trigger_source__", "toolbar"}, {"entry", "doc_tail"},
                   {"action", "summarize"},           {"preset_data", QVariantMap{{"n", 3}}},
                   {"ai_func_key", "ai_summary"},     {"plugin_name", "kwebpdftalvo"},
                   {"_Caller_", "KRbTalvoCommand"}};
        // An empty plug-in name counts as none, so the default from the base stays.
        QTest::newRow("empty plug-in name")
            << QVariantMap{{"entry", "toolbar"}, {"plugin_name", ""}} << ""
            << with({{"__trigger_source__", "toolbar"}});
        // An empty key in the request does not overwrite the one the pane already has, so
        // "ai_earlier" is still there at the trigger.
        QTest::newRow("empty key keeps the pane's")
            << QVariantMap{{"entry", "toolbar"}, {"ai_func_key", ""}} << "ai_earlier"
            << with({{"__trigger_source__", "toolbar"}, {"ai_func_key", "ai_earlier"}});
    }

    void paneProperties()
    {
        QFETCH(QVariantMap, request);
        QFETCH(QString, earlierKey);
        QFETCH(QVariantMap, expected);
        applyPaneProfile("qor", "none", "manager");
        PaneFixture p;
        // Set on the pane directly, as if left by an earlier click.
        if (!earlierKey.isEmpty())
            p.pane()->setProperty("ai_func_key", earlierKey);
        p.f.entry->notifyKtaskpaneltalvoEntryClick(request);
        const QVariantList triggers = journalOf("trigger");
        QCOMPARE(triggers.size(), 1);
        // The journal holds the properties as they were during the trigger, the only moment at
        // which "_Caller_" can be seen.
        QCOMPARE(triggers.first().toMap().value("properties").toMap(), expected);
        // The caller is there only for the trigger.
        QVariantMap after = expected;
        after.remove("_Caller_");
        QCOMPARE(KxHostCommand::dynamicProperties(p.pane()), after);
    }

    // The caller's name depends on the class of the entry and is not fixed: the same request from
    // a KRbTalvoCommand gives "KRbTalvoCommand".
    void callerIsTheEntrysClass()
    {
        applyPaneProfile("qor", "none", "manager");
        PaneFixtureT<KQorTalvoCommand> p;
        p.f.entry->notifyKtaskpaneltalvoEntryClick({{"entry", "toolbar"}});
        const QVariantList triggers = journalOf("trigger");
        QCOMPARE(triggers.size(), 1);
        QCOMPARE(triggers.first().toMap().value("properties").toMap().value("_Caller_").toString(),
                 QString("KQorTalvoCommand"));
    }

    // A view that intercepts the opening is told of the click instead of the pane opening.
    void interceptedClick_data()
    {
        QTest::addColumn<QVariantMap>("answer");
        QTest::addColumn<QVariantMap>("request");
        QTest::addColumn<QStringList>("host");
        QTest::addColumn<QVariantMap>("properties"); // the pane's afterwards

        // Interception takes both "open_intercept" and a view id to notify; the last two rows take
        // away one of them each.
        const QVariantMap intercepting{{"isExistTaskPanelTalvoWebView", true},
                                       {"open_intercept", true},
                                       {"talvoId", "talvo-x"}};
        const QString told = "notifyEvent ai_globalentrypanel_click_web to talvo-x";
        // When the request has an entry, the stale caller is removed from the pane and the trigger
        // source is set, here to "float_bar", which ranks above "toolbar".
        QTest::newRow("entry and trigger source")
            << intercepting
            << QVariantMap{{"ai_func_key", "ai_pane"},
                           {"entry", "toolbar"},
                           {"__trigger_source__", "float_bar"}}
            << QStringList{told}
            << QVariantMap{{"ai_func_key", "ai_pane"}, {"__trigger_source__", "float_bar"}};
        QTest::newRow("entry only")
            << intercepting << QVariantMap{{"entry", "shortcut"}} << QStringList{told}
            << QVariantMap{{"__trigger_source__", "shortcut"}};
        // Without an entry the pane gets the key and nothing else: the request's own trigger
        // source is not copied, and the stale caller stays.
        QTest::newRow("without entry the caller stays")
            << intercepting
            << QVariantMap{{"ai_func_key", "ai_pane"}, {"__trigger_source__", "float_bar"}}
            << QStringList{told} << QVariantMap{{"ai_func_key", "ai_pane"}, {"_Caller_", "stale"}};
        // The ordinary way of a click: the host is asked for a view, and then the pane is
        // triggered.
        const QStringList opened{"invokeTargetCmdMethod checkExistTaskPanelTalvoWebView",
                                 "trigger TpTalvo"};
        // The ordinary way also removes the stale caller once the trigger is over, so "_Caller_"
        // is missing here.
        const QVariantMap openedProperties{{"__trigger_source__", "toolbar"},
                                           {"entry", ""},
                                           {"action", ""},
                                           {"ai_func_key", "ai_pane"},
                                           {"plugin_name", "kwebqortalvo"}};
        const QVariantMap request{{"ai_func_key", "ai_pane"}, {"entry", "toolbar"}};
        QTest::newRow("not intercepting") << QVariantMap{{"isExistTaskPanelTalvoWebView", true},
                                                         {"open_intercept", false},
                                                         {"talvoId", "talvo-x"}}
                                          << request << opened << openedProperties;
        // There is no view that could be told, so the click takes the ordinary way even though the
        // answer asks to intercept.
        QTest::newRow("intercepting without a view id")
            << QVariantMap{{"isExistTaskPanelTalvoWebView", true},
                           {"open_intercept", true},
                           {"talvoId", ""}}
            << request << opened << openedProperties;
    }

    void interceptedClick()
    {
        QFETCH(QVariantMap, answer);
        QFETCH(QVariantMap, request);
        QFETCH(QStringList, host);
        QFETCH(QVariantMap, properties);
        applyPaneProfile("qor", "none", "manager");
        PaneFixture p;
        // A value left on the pane beforehand shows which ways of handling the click remove the
        // caller and which leave it.
        p.pane()->setProperty("_Caller_", "stale");
        p.f.entry->notifyInterceptedEntryClick(answer, request);
        QCOMPARE(hostCalls(), host);
        const QVariantList told = journalOf("notifyEvent");
        // The rows that open the pane notify nobody, so there are no parameters to compare for
        // them.
        if (!told.isEmpty())
            QCOMPARE(told.first().toMap().value("params").toMap(), request);
        QCOMPARE(KxHostCommand::dynamicProperties(p.pane()), properties);
    }

    // After the companion allowed it: the web view is asked about first unless the request
    // comes from the web.
    void paneRequestAfterTheAccessAnswer_data()
    {
        QTest::addColumn<QString>("views");
        QTest::addColumn<bool>("openIntercept");
        QTest::addColumn<bool>("fromWeb");
        QTest::addColumn<QStringList>("host"); // "@view": the shown document's view

        const QString check = "invokeTargetCmdMethod checkExistTaskPanelTalvoWebView";
        const QString told = "notifyEvent ai_globalentrypanel_click_web to @view";
        // The search is made twice: first to ask whether a view intercepts, then again by the
        // ordinary pane request that follows.
        QTest::newRow("no view") << "none" << false << false
                                 << QStringList{check, check, "trigger TpTalvo"};
        // A request from the web skips the question about intercepting, which leaves one search.
        QTest::newRow("no view, from the web")
            << "none" << false << true << QStringList{check, "trigger TpTalvo"};
        // The intercepting view is told directly; the next row reaches the same calls through the
        // ordinary request, which finds the view ready.
        QTest::newRow("ready view, intercepting")
            << "ready" << true << false << QStringList{check, told};
        QTest::newRow("ready view, not intercepting")
            << "ready" << false << false << QStringList{check, told};
        // Without the question about intercepting, the ready view is told at once and no search is
        // made.
        QTest::newRow("ready view intercepting, from the web")
            << "ready" << true << true << QStringList{told};
    }

    void paneRequestAfterTheAccessAnswer()
    {
        QFETCH(QString, views);
        QFETCH(bool, openIntercept);
        QFETCH(bool, fromWeb);
        QFETCH(QStringList, host);
        // The last argument adds the companion, whose answer lets the request through to the pane.
        applyPaneProfile("qor", views, "manager", openIntercept, true);
        PaneFixture p;
        QVariantMap request{{"ai_func_key", "ai_pane"}, {"entry", "toolbar"}};
        if (fromWeb)
            request.insert("isCallFromWeb", true);
        p.f.entry->execAiFuncAction(OpenTaskPanel, request);
        // The calls are compared right after the action, without running the event loop, so the
        // companion's answer has to arrive within it. The rows without a view contain no "@view",
        // so an empty id does no harm there.
        QCOMPARE(hostCalls(), withView(host, p.shownViewId()));
        // The view gets the request as it was sent, including "isCallFromWeb" where that is set.
        for (const QVariant& entry : journalOf("notifyEvent"))
            QCOMPARE(entry.toMap().value("params").toMap(), request);
    }

    void certificationFinish_data()
    {
        QTest::addColumn<bool>("succeeded");
        QTest::addColumn<QStringList>("messages");
        // A failed certification hides the pane and unchecks its command; a successful one leaves
        // both alone and logs nothing.
        QTest::newRow("failed") << false
                                << QStringList{"func: KRbTalvoCommand::hideTaskPaneTalvo, info: "
                                               "hideTaskPaneTalvo",
                                               "func: KRbTalvoCommand::hideTaskPaneTalvo, info: "
                                               "hide taskpane talvo"};
        QTest::newRow("succeeded") << true << QStringList();
    }

    void certificationFinish()
    {
        QFETCH(bool, succeeded);
        QFETCH(QStringList, messages);
        applyPaneProfile("qor", "none", "manager", false, true);
        PaneFixture p;
        // Shown and checked beforehand, so that a change by the signal can be seen and the
        // "succeeded" row has something to keep.
        p.pane()->setVisible(true);
        p.pane()->setCheckedHint(true);
        LogCapture log;
        QVariantMap answer;
        // The companion emits its signal by name, with the arguments packed in a list. The call
        // returns after the emission, so the effects can be checked at once.
        QMetaObject::invokeMethod(
            companionjournal::companion(), "emitSignalByName", Q_RETURN_ARG(QVariantMap, answer),
            Q_ARG(QString, "sigCertificationFinish"), Q_ARG(QVariantList, QVariantList{succeeded}));
        QCOMPARE(answer, QVariantMap());
        // The whole log of the module is compared: two lines for the failure, none for the
        // success.
        QCOMPARE(log.texts(kEntry), messages);
        QCOMPARE(p.pane()->isVisible(), succeeded);
        QCOMPARE(p.pane()->isChecked(), succeeded);
    }
};

// The .moc file is included after the class because Q_OBJECT stands in a .cpp file; without it the
// meta-object code would be missing at link time.
KTALVO_TEST_MAIN(TestTaskPane)
#include "tst_taskpane.moc"
