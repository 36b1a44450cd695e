/*
 * Checks that the entry commands of several main windows of one application stay apart, so that a
 * request, a pane function, a download or a tab rebuild takes effect in the window it belongs to.
 * Each test applies a host profile first, then builds a Windows object, then acts on it through
 * triggered commands, entry methods or by-name calls on the companion. Results are read back from
 * the companion's journal, the host's journal, the captured log and the pane command's ai_func_key
 * property. Much of the work is queued, so tests let the event loop run, mainly through
 * Windows::settle(), before they compare.
 */
#include "companionjournal.h"
#include "configbuilder.h"
#include "entryfixture.h"
#include "ktestmain.h"
#include "logcapture.h"
#include "modaldialogs.h"
#include "profilebuilder.h"
#include "ribbonwindow.h"

#include "entry/kdektalvocommand.h"
#include "entry/knumotalvocommand.h"
#include "entry/kqortalvocommand.h"
#include "entry/krbtalvocommand.h"
#include "entry/ktalvotaskpane.h"

#include "app/kxapplication.h"
#include "assistant/ktalvomanager.h"
#include "command/kcommands.h"
#include "command/klistcommand.h"
#include "plugins/kpluginmanager.h"
#include "ribbon/krbtabcommand.h"
#include "runtime/khostjournal.h"
#include "runtime/kruntime.h"
#include "window/kxmainwindow.h"
#include "window/kxtaskpaneplugincommand.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace {
using companionjournal::companion;

// A builder holding the shipped default profile, for a test to change before it applies it.
ProfileBuilder shippedProfile()
{
    // The values are copied key by key. A test that changes one field of a nested object therefore
    // takes the whole object from shipped(), inserts its field and sets the object again, as is
    // done below for "companion".
    ProfileBuilder builder;
    const QJsonObject shipped = ProfileBuilder::shipped();
    for (auto it = shipped.begin(); it != shipped.end(); ++it)
        builder.set(it.key(), it.value());
    return builder;
}

// The shipped profile in the intranet deployment: every application's default configuration
// has the settings function, which opens the module's own dialog there.
void applyIntranetProfile()
{
    shippedProfile().featureBits(0x40000).apply();
}

// The application name picks the class: "qor", "dek" and "numo" have a subclass of their own, and
// any other name, such as "pdf" in the settings test, gets the base KRbTalvoCommand.
KRbTalvoCommand* newEntry(const QString& app, KxMainWindow* window, KRbTabCommand* tab)
{
    if (app == QLatin1String("qor"))
        return new KQorTalvoCommand(window, tab);
    if (app == QLatin1String("dek"))
        return new KDekTalvoCommand(window, tab);
    if (app == QLatin1String("numo"))
        return new KNumoTalvoCommand(window, tab);
    return new KRbTalvoCommand(window, tab);
}

// The AI tab's command with that "id", searched through the whole tab.
// The function the window's assistant pane was last asked to show; invalid when none.
QVariant paneFunction(KxMainWindow* window)
{
    // A missing pane command and a pane without the property give the same invalid value, so
    // comparing with QVariant() asks whether nothing was shown in this window.
    const KCommand* pane = window->commands()->command(QStringLiteral("TpTalvo"));
    return pane ? pane->property("ai_func_key") : QVariant();
}

// Depth-first search in the order of subCommands(): a command is compared before its own children,
// and the first match wins. The result is a plain pointer that a rebuild of the tab can delete, so
// callers that cross a rebuild keep it in a QPointer and search again.
KCommand* findCommand(const KListCommand* list, const QString& id)
{
    for (KCommand* command : list->subCommands()) {
        if (command->property("id").toString() == id)
            return command;
        // A list can itself carry the wanted id, so it is compared above before it is entered
        // here.
        if (const auto* subList = qobject_cast<const KListCommand*>(command)) {
            if (KCommand* found = findCommand(subList, id))
                return found;
        }
    }
    return nullptr;
}

// Several main windows of one application, each with its entry as the host makes it; window 0
// is current. A window closed by the test leaves a null behind.
class Windows
{
public:
    // Builds in three stages: every window with its entry, then the current window, then delayInit
    // on the entries. An entry that starts therefore finds the other windows and a current window
    // in place.
    Windows(const QString& app, int count)
    {
        // Set before the first RibbonWindow is made, so that the windows are built while the
        // application already has its name.
        krt::setAppName(app);
        for (int i = 0; i < count; ++i) {
            m_ribbons.push_back(std::make_unique<RibbonWindow>(app));
            RibbonWindow& ribbon = *m_ribbons.back();
            KRbTalvoCommand* entry = newEntry(app, ribbon.window(), ribbon.aiTab());
            entry->setText(QStringLiteral("AI"));
            ribbon.aiTab()->setEntryCommand(entry);
            // Held as a QPointer because the entry dies with its window; entry(i) is then null
            // instead of dangling.
            m_entries.emplace_back(entry);
        }
        setCurrent(0);
        // On the same thread invokeMethod calls the slot directly, so the entries start one after
        // another in window order; what they queue is handled by settle() below.
        for (const QPointer<KRbTalvoCommand>& entry : m_entries)
            QMetaObject::invokeMethod(entry, "delayInit");
        settle();
    }

    ~Windows()
    {
        // Every window goes before the first ribbon unloads the libraries.
        for (const auto& ribbon : m_ribbons)
            delete ribbon->window();
        // The windows are already deleted here, so destroying the ribbons in vector order cannot
        // unload code that a later window still needs.
        m_ribbons.clear();
        // The name is shared by the whole process and must not reach the next test.
        krt::setAppName(QString());
    }

    // Three passes let queued calls run, and also the calls that those queue in turn. It does not
    // wait for timers or other threads: the download test needs QTRY_COMPARE for that.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Indexes follow the order of creation and stay fixed: closing window 0 does not turn window 1
    // into window 0. An index outside the count given to the constructor makes at() throw.
    KxMainWindow* window(int i) const { return m_ribbons.at(size_t(i))->window(); }
    KRbTabCommand* tab(int i) const { return m_ribbons.at(size_t(i))->aiTab(); }
    KRbTalvoCommand* entry(int i) const { return m_entries.at(size_t(i)); }
    void setCurrent(int i) const { KxApplication::instance()->setCurrentMainWindow(window(i)); }
    // Deletes the window at once instead of sending a close event, so its entry and tab are gone
    // when this returns, even in the middle of a dialog's event loop.
    void close(int i) const { delete window(i); }

private:
    // Owns the ribbons; the windows are deleted separately, by close() or by the destructor.
    std::vector<std::unique_ptr<RibbonWindow>> m_ribbons;
    std::vector<QPointer<KRbTalvoCommand>> m_entries;
};
} // namespace

// Holds no state of its own. The applied profile belongs to the process and outlasts a test, so a
// new test has to apply its own before it constructs Windows.
class TestMultiWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Tests compare exact numbers of journal entries, so entries of an earlier row must not be
    // counted.
    void init() { khostjournal::clear(); }

    // The settings dialog's exec() runs everything else: what happens inside it may delete the
    // function command that opened it, its tab, its window or the companion. None of it crashes,
    // and a dialog whose window closed is closed with it.
    void settingsDialogSurvivesItsLoop_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("event");
        // Four applications times five events make 20 rows. "pdf" is the one that runs the base
        // entry class.
        for (const char* app : {"qor", "dek", "numo", "pdf"}) {
            for (const char* event : {"equity rebuild", "entry hidden", "online configuration",
                                      "window closes", "companion goes"})
                QTest::addRow("%s, %s", app, event) << QString(app) << QString(event);
        }
    }

    void settingsDialogSurvivesItsLoop()
    {
        QFETCH(QString, app);
        QFETCH(QString, event);
        applyIntranetProfile();
        Windows windows(app, 2);
        // A QPointer, because some of the events delete this command while its own trigger() is
        // still running; the test reads the pointer afterwards.
        const QPointer<KCommand> function = findCommand(windows.tab(0), "ai_func_setting");
        QVERIFY(function);
        const QPointer<KRbTalvoCommand> entry = windows.entry(0);
        // Starts as true, so the "window closes" row can pass only if the callback ran and stored
        // false.
        bool dialogOpenAfterEvent = true;
        // The callback runs while the dialog is open, with function->trigger() still on the stack.
        // Each branch thus changes the surroundings of code that has yet to return.
        ModalDialogs dialogs([&](QWidget* dialog) {
            if (event == "equity rebuild") {
                QMetaObject::invokeMethod(companion(), "sigEquityStatusChanged", Q_ARG(int, 4));
            } else if (event == "entry hidden") {
                QMetaObject::invokeMethod(companion(), "sigEntryVisibleChanged",
                                          Q_ARG(QString, entry->visibleKey()), Q_ARG(bool, false));
            } else if (event == "online configuration") {
                QMetaObject::invokeMethod(entry, "onFpcEntryConfigChanged");
            } else if (event == "window closes") {
                windows.close(0);
            } else {
                // Taken off the registry before it is deleted, so that a lookup of
                // "ktalvoentrylite" cannot return a deleted object. The QPointer turns the delete
                // into a no-op should the object be gone by then.
                QPointer<QObject> gone = companion();
                KPluginManager::getInstance()->unRegisterPluginInstanceObject("ktalvoentrylite");
                delete gone.data();
            }
            // Settling inside the callback makes the queued reactions run while the dialog's loop
            // is still active, which is the situation under test.
            Windows::settle();
            dialogOpenAfterEvent = dialog->isVisible();
        });
        // Returns when the dialog has ended, so the checks below see the state after the nested
        // loop has unwound.
        function->trigger();
        QCOMPARE(dialogs.seen(), QStringList{"KTalvoSetting"});
        QCOMPARE(dialogOpenAfterEvent, event != "window closes");
        QCOMPARE(bool(entry), event != "window closes");
        // A rebuild replaces the tab's commands but keeps the entry, while closing the window
        // takes both. For the other three events the test makes no statement about the old
        // command.
        if (event == "equity rebuild" || event == "window closes")
            QVERIFY(!function);
        // The other window goes on as before.
        QVERIFY(windows.entry(1));
        QVERIFY(findCommand(windows.tab(1), "ai_func_setting"));
    }

    // The companion's show request goes back to the window whose click handed the function
    // off, whichever window is current by then; a window closed meanwhile opens nothing, and
    // the log says why.
    void showRequestGoesBackToTheWindowThatAsked_data()
    {
        // The row names the window that is current when the companion replies, not the one that
        // asks: window 0 asks in all four rows.
        QTest::addColumn<int>("current"); // -1: none
        QTest::addColumn<bool>("askerCloses");
        QTest::newRow("asking window current") << 0 << false;
        QTest::newRow("another window current") << 1 << false;
        QTest::newRow("no window current") << -1 << false;
        QTest::newRow("asking window closed") << 1 << true;
    }

    void showRequestGoesBackToTheWindowThatAsked()
    {
        QFETCH(int, current);
        QFETCH(bool, askerCloses);
        QJsonObject answers = ProfileBuilder::shipped().value("companion").toObject();
        // With this off, the test itself plays the companion's reply further down, after it has
        // closed or switched windows.
        answers.insert("answerShowRequest", false);
        shippedProfile().set("companion", answers).apply();
        Windows windows("qor", 2);
        findCommand(windows.tab(0), "ai_summary")->trigger();
        Windows::settle();
        // Exactly one hand-off must be on record before the windows change; otherwise the later
        // request would have no click to go back to.
        QCOMPARE(companionjournal::calls("triggerTalvo").size(), 1);
        if (askerCloses)
            windows.close(0);
        // Switched between the hand-off and the reply, so an entry that looks up the current
        // window at reply time would pick the wrong one.
        KxApplication::instance()->setCurrentMainWindow(current < 0 ? nullptr
                                                                    : windows.window(current));
        LogCapture log;
        // The request names the function but no window, so the way back to window 0 has to come
        // from what was remembered at the click.
        const QVariantMap request{{"ai_func_key", "ai_summary"}};
        QMetaObject::invokeMethod(companion(), "sigShowQORTalvoAI", Q_ARG(QVariantMap, request));
        Windows::settle();
        if (askerCloses) {
            // Window 1 is current in this row and could show the function, yet it must stay
            // untouched because it did not ask.
            QCOMPARE(paneFunction(windows.window(1)), QVariant());
            QVERIFY(log.contains("ktalvoentry", "func: KRbTalvoCommand::onShowQORTalvoAI, info: "
                                                "the window that asked for ai_summary is "
                                                "closed; nothing opens"));
            return;
        }
        QCOMPARE(paneFunction(windows.window(0)), QVariant("ai_summary"));
        QCOMPARE(paneFunction(windows.window(1)), QVariant());
        // A missing current main window must not be reported either; this matters in the row with
        // -1.
        QVERIFY(log.texts("ktalvoentry").filter("mainWindow").isEmpty());
    }

    // With no current main window the entry of the window that was current last answers the
    // companion's queries and carries out its requests, once.
    void noCurrentWindow()
    {
        shippedProfile().apply();
        Windows windows("qor", 3);
        // Window 1 is neither the first nor the last one made, so choosing an end of the list
        // instead of the window that was current last would be noticed.
        windows.setCurrent(1);
        KxApplication::instance()->setCurrentMainWindow(nullptr);
        QVariantMap answer;
        // The answer comes back through the return argument, so the query has to be answered
        // before this call returns; no settle() could help here.
        QMetaObject::invokeMethod(companion(), "emitSignalByName",
                                  Q_RETURN_ARG(QVariantMap, answer),
                                  Q_ARG(QString, "sigQueryFunctionInfo"),
                                  Q_ARG(QVariantList, QVariantList{"ai_summary"}));
        QCOMPARE(answer.value("filled").toMap().value("ai_func_key").toString(),
                 QString("ai_summary"));
        // Three entries exist when this signal is emitted, so a missing choice among them would
        // show as more than one hand-off below.
        QMetaObject::invokeMethod(companion(), "sigTriggerAiFunc", Q_ARG(QString, ""),
                                  Q_ARG(QString, "ai_polish"));
        Windows::settle();
        const QList<QVariantList> handOffs = companionjournal::calls("triggerTalvo");
        QCOMPARE(handOffs.size(), 1);
        // The first argument of the recorded call is the object name of the window that handed the
        // function off.
        QCOMPARE(handOffs.first().value(0).toString(), windows.window(1)->objectName());
    }

    // The suite's by-name calls on "ktalvoentry" reach every window's entry, also after the
    // registered one's window closed and the registration moved on.
    void byNameCallsReachEveryEntry_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("closeRegistered");
        // Four methods, each with and without closing the registered entry's window, make eight
        // rows.
        for (const char* method :
             {"resetEntryRelativeData", "updateTalvoRbTabCmd", "updateTaskPanelTalvoVisible",
              "updateIntranetAIEntryIconOnLoginChange"}) {
            QTest::addRow("%s", method) << QString(method) << false;
            QTest::addRow("%s, registered window closed", method) << QString(method) << true;
        }
    }

    void byNameCallsReachEveryEntry()
    {
        QFETCH(QString, method);
        QFETCH(bool, closeRegistered);
        shippedProfile().apply();
        Windows windows("qor", 3);
        KPluginManager* plugins = KPluginManager::getInstance();
        // One entry is registered under this name. Which window it belongs to is not assumed; the
        // loop below finds out by comparing pointers.
        QObject* registered = plugins->getPluginInstanceObject("ktalvoentry");
        QVERIFY(registered);
        QList<QPointer<KRbTalvoCommand>> live;
        for (int i = 0; i < 3; ++i) {
            if (closeRegistered && windows.entry(i) == registered)
                windows.close(i);
            else
                live << windows.entry(i);
        }
        QCOMPARE(live.size(), closeRegistered ? 2 : 3);
        // Asked for again, because the earlier pointer dangles once its window is closed. The new
        // one must belong to a window that is still open.
        registered = plugins->getPluginInstanceObject("ktalvoentry");
        QVERIFY(live.contains(qobject_cast<KRbTalvoCommand*>(registered)));

        // What shows that a call reached an entry.
        QList<QPointer<KCommand>> oldCommands;
        // The entry's parent is the command list to search. If the tab is rebuilt, these old
        // commands are deleted and their QPointers become null.
        for (const QPointer<KRbTalvoCommand>& entry : live)
            oldCommands << findCommand(qobject_cast<KListCommand*>(entry->parent()), "ai_summary");
        QJsonObject answers = ProfileBuilder::shipped().value("companion").toObject();
        // Changed after the windows have started, so an entry reports status 1 only when it reads
        // the status anew.
        answers.insert("equityStatus", 1);
        shippedProfile().set("companion", answers).apply();
        // Start-up may have recorded signals too; the count at the end must cover just the call
        // under test.
        QMetaObject::invokeMethod(companion(), "clearJournal");

        // invokeMethod matches the argument types as well as the name and returns false without a
        // match, so the two methods with a parameter need branches of their own.
        if (method == "updateTaskPanelTalvoVisible")
            QVERIFY(QMetaObject::invokeMethod(registered, "updateTaskPanelTalvoVisible",
                                              Q_ARG(bool, true)));
        else if (method == "updateIntranetAIEntryIconOnLoginChange")
            QVERIFY(QMetaObject::invokeMethod(registered, "updateIntranetAIEntryIconOnLoginChange",
                                              Q_ARG(QString, "QorTalvoEntryLogin")));
        else
            QVERIFY(QMetaObject::invokeMethod(registered, method.toLatin1().constData()));

        for (int i = 0; i < live.size(); ++i) {
            const KRbTalvoCommand* entry = live.at(i);
            if (method == "resetEntryRelativeData")
                QCOMPARE(entry->equityStatus(), 1);
            else if (method == "updateTalvoRbTabCmd")
                QVERIFY(!oldCommands.at(i));
            else if (method == "updateIntranetAIEntryIconOnLoginChange")
                QCOMPARE(entry->entryIconName(), QString("QorTalvoEntryLogin"));
        }
        // One signal for each live entry: three, or two when the registered window was closed.
        if (method == "updateTaskPanelTalvoVisible")
            QCOMPARE(companionjournal::calls("sigExistTaskPanelAIFuncChanged").size(), live.size());
    }

    // Pane requests waiting in two windows for their documents' web views: each register reply
    // sends only the clicks of its own view's window, to that view.
    void waitingViewsGetTheirOwnClicks()
    {
        // The web views name their document by position, 0 and 1, not by the ids 1 and 2. Both
        // stay in the "waiting" state, so clicks are held back until a register reply arrives.
        ProfileBuilder()
            .support("AiGlobalEntry")
            .companion()
            .set("documents",
                 QJsonArray{QJsonObject{{"id", 1}, {"active", true}}, QJsonObject{{"id", 2}}})
            .set("assistant", QJsonObject{{"qor", QJsonObject{{"kind", "manager"}}}})
            .set("taskPane",
                 QJsonObject{
                     {"webViews", QJsonArray{QJsonObject{{"document", 0}, {"state", "waiting"}},
                                             QJsonObject{{"document", 1}, {"state", "waiting"}}}}})
            .apply();
        Windows windows("qor", 2);
        // Puts window 1 on the second document, so that the two windows wait for different views.
        windows.window(1)->setDocumentIndex(1);
        // Each window's waiting view: the one of the document it shows.
        QStringList views;
        for (int i = 0; i < 2; ++i) {
            const QString document = ktalvotaskpane::getCurrentDocumentId(windows.entry(i));
            auto* pane = qobject_cast<KxTaskPanePluginCommand*>(
                windows.window(i)->commands()->command("TpTalvo"));
            QVERIFY(pane);
            for (const QVariant& view : pane->webViews()) {
                if (view.toMap().value("docId").toString() == document)
                    views << view.toMap().value("talvoId").toString();
            }
        }
        // views.at(i) stands for window i, which holds as long as each window found exactly one
        // view; with a missing one the indexes below would be off.
        QCOMPARE(views.size(), 2);
        QVERIFY(views.at(0) != views.at(1));
        // The entry values mark the window of the click, so the journal shows whose click reached
        // which view.
        windows.entry(0)->notifyKtaskpaneltalvoEntryClick({{"entry", "first"}});
        windows.entry(1)->notifyKtaskpaneltalvoEntryClick({{"entry", "second"}});
        KTalvoManager* manager = KxApplication::instance()->getTalvoManager("qor");
        QVERIFY(manager);
        // The clicks each view was sent: {talvoId: entries}.
        const auto clicks = [] {
            // The whole map is compared later: a click sent to the wrong view would appear as an
            // extra key, and a click sent twice as a longer list.
            QMap<QString, QStringList> out;
            for (const QVariant& element : khostjournal::entries()) {
                const QVariantMap event = element.toMap();
                if (event.value("call") == "notifyEvent" &&
                    event.value("eventType") == "ai_globalentrypanel_click_web")
                    out[event.value("talvoId").toString()]
                        << event.value("params").toMap().value("entry").toString();
            }
            return out;
        };
        khostjournal::clear();
        // Window 1's view answers first although window 0 clicked first. A queue emptied in click
        // order would send "first" to the wrong view here.
        Q_EMIT manager->sigNotifyEvent(views.at(1), "ai_talvo_reply_register_success", {});
        Windows::settle();
        QCOMPARE(clicks(), (QMap<QString, QStringList>{{views.at(1), {"second"}}}));
        // Cleared again so that the second comparison holds just what the second reply sent; a
        // repeated "second" would show.
        khostjournal::clear();
        Q_EMIT manager->sigNotifyEvent(views.at(0), "ai_talvo_reply_register_success", {});
        Windows::settle();
        QCOMPARE(clicks(), (QMap<QString, QStringList>{{views.at(0), {"first"}}}));
    }

    // A presentation plug-in downloaded for window 0 shows its function in window 0, though
    // window 1 became current while it ran; a window closed meanwhile shows nothing, and the
    // loader says why.
    void downloadFinishesInTheWindowThatAsked_data()
    {
        QTest::addColumn<bool>("askerCloses");
        QTest::newRow("another window current") << false;
        QTest::newRow("asking window closed") << true;
    }

    void downloadFinishesInTheWindowThatAsked()
    {
        QFETCH(bool, askerCloses);
        // Declared before the windows and so destroyed after them: the server and install folders
        // outlast everything that uses them.
        QTemporaryDir space;
        QDir(space.path()).mkpath("remote/kdektalvo");
        QFile payload(space.filePath("remote/kdektalvo/plugin.json"));
        QVERIFY(payload.open(QIODevice::WriteOnly));
        // 20000 bytes do not fit in one piece of 4 KiB but take five, and "stepMs" pauses between
        // pieces, which leaves time to close or switch windows.
        payload.write(QByteArray(20000, 'x'));
        payload.close();
        const QJsonObject function = configbuilder::function(
            "dek_ai_reading", {{"exec_action", "open_taskpanel"}, {"plugin_name", "kdektalvo"}});
        QFile online(space.filePath("online.json"));
        QVERIFY(online.open(QIODevice::WriteOnly));
        online.write(QJsonDocument(configbuilder::document({function})).toJson());
        online.close();
        // A plug-in that is configured but not present has to be downloaded before its function
        // can be shown; below that is "kdektalvo" alone.
        const auto plugin = [](const QString& name, bool present) {
            return QJsonObject{{"name", name}, {"host", "dek"},      {"version", "2.5.0"},
                               {"state", 0},   {"configured", true}, {"present", present}};
        };
        ProfileBuilder()
            .support("AiGlobalEntry")
            .companion({{"equityStatus", 2}})
            .set("onlineConfig", space.filePath("online.json"))
            .set("documents", QJsonArray{QJsonObject{{"id", 7}}})
            .set("plugins", QJsonArray{plugin("ktalvoentry", true), plugin("ktaskpaneltalvo", true),
                                       plugin("kdektalvo", false)})
            .set("remotePlugins", QJsonObject{{"folder", space.filePath("remote")},
                                              {"installFolder", space.filePath("installed")},
                                              {"stepMs", 20}})
            .set("assistant", QJsonObject{{"dek", QJsonObject{{"kind", "service"}}}})
            .apply();
        Windows windows("dek", 2);
        LogCapture log;
        // Called on window 0's entry directly, while window 0 is current. The check after it needs
        // no waiting, as the start of the download is journalled during the call.
        windows.entry(0)->onShowQORTalvoAI({{"ai_func_key", "dek_ai_reading"}});
        QCOMPARE(journalOf("downloadPlugin").size(), 1);
        if (askerCloses)
            windows.close(0);
        windows.setCurrent(1);
        // The copying ends on another thread, so this waits with a time limit instead of settling
        // a fixed number of times.
        QTRY_COMPARE(journalOf("downloadFinished").size(), 1);
        Windows::settle();
        QCOMPARE(paneFunction(windows.window(1)), QVariant());
        if (askerCloses) {
            QVERIFY(log.contains("khost", "plug-in kdektalvo: the requester of the download is "
                                          "gone; nothing is shown"));
            return;
        }
        QCOMPARE(paneFunction(windows.window(0)), QVariant("dek_ai_reading"));
    }

    // A presentation window opened in the background starts as quietly as the current one.
    void backgroundWindowsStartQuietly()
    {
        shippedProfile().apply();
        // Captures from before the windows exist, because the messages in question would come from
        // their start-up.
        LogCapture log;
        Windows windows("dek", 3);
        QCOMPARE(log.texts("ktalvoentry").filter(", error: "), QStringList());
    }

    // The spreadsheet's "AI in Cells" switch shows the host's state in every build of the tab,
    // not only in the first.
    void spreadsheetSwitchAfterARebuild()
    {
        shippedProfile().apply();
        Windows windows("numo", 1);
        const QPointer<KCommand> first = findCommand(windows.tab(0), "ai_numo_cell_entry");
        QVERIFY(first);
        QMetaObject::invokeMethod(companion(), "sigEquityStatusChanged", Q_ARG(int, 2));
        // The old command must really be gone; otherwise the search below could find it again and
        // say nothing about the rebuilt tab.
        QVERIFY(!first);
        const KCommand* rebuilt = findCommand(windows.tab(0), "ai_numo_cell_entry");
        QVERIFY(rebuilt);
        QVERIFY(rebuilt->isChecked());
    }
};

// The .moc file is included after this because the Q_OBJECT class is defined in a source file, not
// in a header.
KTALVO_TEST_MAIN(TestMultiWindow)
#include "tst_multiwindow.moc"
