/*
 * Drives an AI entry through its slots and checks what leaves it: calls in the companion's
 * journal, calls in the host's journal and log lines. A click is handed to the companion through a
 * queued triggerTalvo call; a show request coming back picks a function record and runs its
 * action, which ends in an assistant event, an application, a host command or the task pane. The
 * journals outlive single steps, so tests clear them before the step they measure. The usual order
 * is to apply the profile, build the fixture, run the event loop for the start-up turns, act, and
 * run the loop again for queued calls.
 */
#include "companionjournal.h"
#include "entryfixture.h"
#include "functionrecord.h"
#include "ktestmain.h"
#include "logcapture.h"
#include "modaldialogs.h"
#include "profilebuilder.h"
#include "selfdestroyingcommand.h"

#include "config/ktalvoentrytypes.h"
#include "config/kuiaientryconfig.h"
#include "entry/krbtalvocommand.h"
#include "entry/ktalvofunctionlookup.h"

#include "app/kxapplication.h"
#include "assistant/ktalvoservice.h"
#include "command/kcommand.h"
#include "command/kcommands.h"
#include "command/ktriggercommand.h"
#include "plugins/kpluginmanager.h"
#include "runtime/khostjournal.h"
#include "taskpane/kxtaskpanecontainer.h"
#include "window/kxmainwindow.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QPointer>
#include <QTemporaryDir>

namespace {
const QString kEntry = QStringLiteral("ktalvoentry");
// Has to match the logged text exactly: showRequestChoosesTheRecord selects lines by this prefix
// and cuts it off, and with another prefix it would collect nothing.
const QString kShowLabel = QStringLiteral("func: KRbTalvoCommand::onShowQORTalvoAI, info: ");

using companionjournal::calls;
using companionjournal::companion;

// Malformed JSON raises no error here. QJsonDocument then gives an empty object, so a slip in a
// test's raw string shows up as functions that are not found.
QList<ConfigInfo> parse(const QByteArray& json)
{
    KUIAIEntryConfig config(QJsonDocument::fromJson(json).object().toVariantMap());
    return config.entryInfo().childList;
}

// A file the client library serves as the online entry configuration.
class OnlineConfig
{
public:
    // The file is closed when the constructor ends, so its content is complete before a test
    // applies the profile that names it.
    explicit OnlineConfig(const QByteArray& json)
    {
        QFile file(fileName());
        if (file.open(QIODevice::WriteOnly))
            file.write(json);
    }
    QString fileName() const { return m_dir.filePath(QStringLiteral("online.json")); }

private:
    // Removes the folder together with the object. Tests therefore declare their OnlineConfig
    // before the fixture, which keeps the file in place as long as the entry lives.
    QTemporaryDir m_dir;
};

// One category for the public test holding these functions, each visible and enabled.
QByteArray publicFunctions(const QByteArray& functions)
{
    // The text is spliced between the brackets of the child list, so callers pass objects
    // separated by commas, without an array around them. "public_test" goes with the equityStatus
    // 2 that the profiles set.
    return R"({"entry_info": {"child_list": [{"type": "category", "visible": true,
        "equity_types": ["public_test"], "child_list": [)" +
           functions + "]}]}}";
}

// A function that notifies the assistant, one that starts an app-centre application and one
// that triggers a host command; each carries its own "source" parameter.
const QByteArray kDispatchFunctions = publicFunctions(
    R"({"type": "function", "ai_func_key": "ai_notify", "title": "Notify", "visible": true,
        "enable": true, "equity_types": ["public_test"], "exec_action": "notify_business",
        "custom_params": {"source": "configured"}},
       {"type": "function", "ai_func_key": "ai_translate", "title": "Translate",
        "visible": true, "enable": true, "equity_types": ["public_test"],
        "exec_action": "run_app", "app_id": "ai_translate_app",
        "custom_params": {"source": "configured", "app_action": "translate"}})");

// The word processor with one document whose assistant web view is ready, an assistant
// service, the app centre's "ai_translate_app", and the configuration online.
ProfileBuilder dispatchProfile(const OnlineConfig& config, QVariantMap companionAnswers)
{
    // Inserted last, so it replaces any equityStatus in the answers passed in; without it the
    // "public_test" functions would not be offered. The map is a copy, and the caller's stays as
    // it was. The profile is returned unapplied, and the caller has to apply it before building
    // the fixture.
    companionAnswers.insert("equityStatus", 2);
    ProfileBuilder profile;
    profile.support("AiGlobalEntry")
        .companion(companionAnswers)
        .set("onlineConfig", config.fileName())
        .set("apps", QJsonArray{"ai_translate_app"})
        .set("assistant", QJsonObject{{"qor", QJsonObject{{"kind", "service"}}}})
        .set("documents", QJsonArray{QJsonObject{{"id", 1}}})
        .set("taskPane", QJsonObject{{"webViews", QJsonArray{QJsonObject{{"document", 0}}}}});
    return profile;
}

// Does nothing without a companion, so accessCheck can call it in its "no companion" row as well.
void clearCompanionJournal()
{
    if (QObject* c = companion())
        QMetaObject::invokeMethod(c, "clearJournal");
}

// One short line per host journal entry: the call and what it was about.
QStringList hostCalls()
{
    // Shortens each entry to what the rows compare. An event with the type
    // "ai_globalentrypanel_click_pc" whose custom parameters hold "source" = "configured" becomes
    // "notifyEvent ai_globalentrypanel_click_pc configured". Without a source the trailing word
    // and its space are left out. The source tells a remembered record from one found in the
    // configuration.
    QStringList out;
    for (const QVariant& element : khostjournal::entries()) {
        const QVariantMap entry = element.toMap();
        const QString call = entry.value("call").toString();
        if (call == "notifyEvent") {
            const QString source = entry.value("params")
                                       .toMap()
                                       .value("custom_params")
                                       .toMap()
                                       .value("source")
                                       .toString();
            out << (call + ' ' + entry.value("eventType").toString() +
                    (source.isEmpty() ? QString() : ' ' + source));
        } else if (call == "trigger") {
            out << call + ' ' + entry.value("command").toString();
        } else if (call == "runAppByCmdObj") {
            out << call + ' ' + entry.value("args").toMap().value("appId").toString();
        } else if (call == "invokeTargetCmdMethod") {
            out << call + ' ' + entry.value("args").toMap().value("invokeMethod").toString();
        } else {
            // A call without a branch of its own still leaves its name, so an unexpected one makes
            // the comparison fail.
            out << call;
        }
    }
    return out;
}

// The variant's type matters where a by-name receiver converts nothing.
bool sameTyped(const QVariant& actual, const QVariant& expected)
{
    // Equality of variants may convert between numeric types, so an int 3 equals a double 3.0;
    // comparing userType as well rules that out. It also separates a property that was never set,
    // an invalid variant, from one set to an empty string, which triggerCmd depends on.
    return actual.userType() == expected.userType() && actual == expected;
}
} // namespace

class TestEntryDispatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The common starting point is the entry feature and a companion with its default answers.
        // A test that needs something else applies a profile of its own before it builds the
        // fixture, and that one counts instead.
        ProfileBuilder().support("AiGlobalEntry").companion().apply();
        // Cleared after the profile is applied, so anything recorded on the way does not count
        // towards the test.
        khostjournal::clear();
    }
    void cleanup()
    {
        ProfileBuilder().apply();
        khostjournal::clear();
    }

    void handOffOrigin_data()
    {
        // The rows fix the order in which the origin is decided. A menu search caller beats the
        // pdf context menu, which beats the document assistant tab; a shortcut caller beats the
        // vip tab position. Values that match none of these, including ones in another letter
        // case, end as "toolbar".
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("entrance");
        QTest::addColumn<QString>("openPosition"); // empty: none in the custom parameters
        QTest::addColumn<QString>("expected");

        QTest::newRow("ribbon click") << "qor"
                                      << ""
                                      << ""
                                      << ""
                                      << "toolbar";
        QTest::newRow("vip tab position") << "qor"
                                          << ""
                                          << ""
                                          << "tab_vip"
                                          << "tab_vip";
        QTest::newRow("other position") << "qor"
                                        << ""
                                        << ""
                                        << "elsewhere"
                                        << "toolbar";
        QTest::newRow("pdf context menu") << "pdf"
                                          << ""
                                          << "ViewRightMenu"
                                          << ""
                                          << "rightclick";
        QTest::newRow("qor context menu is the toolbar") << "qor"
                                                         << ""
                                                         << "ViewRightMenu"
                                                         << ""
                                                         << "toolbar";
        QTest::newRow("shortcut wins over the vip tab") << "qor"
                                                        << "KShortcut"
                                                        << ""
                                                        << "tab_vip"
                                                        << "shortcut";
        QTest::newRow("menu search") << "qor"
                                     << "KMenuWidgetTriggerItemQA_Mouse_Clicked"
                                     << ""
                                     << ""
                                     << "toolbar_search";
        QTest::newRow("document assistant tab") << "qor"
                                                << "qor_document_assistant_tab"
                                                << ""
                                                << ""
                                                << "qor_document_assistant_tab";
        QTest::newRow("search wins over the pdf context menu")
            << "pdf"
            << "KMenuWidgetTriggerItemQA_Mouse_Clicked"
            << "ViewRightMenu"
            << ""
            << "toolbar_search";
        QTest::newRow("pdf context menu wins over the document assistant tab")
            << "pdf"
            << "qor_document_assistant_tab"
            << "ViewRightMenu"
            << ""
            << "rightclick";
        QTest::newRow("caller compared exactly") << "qor"
                                                 << "kshortcut"
                                                 << ""
                                                 << ""
                                                 << "toolbar";
        QTest::newRow("vip position compared exactly") << "qor"
                                                       << ""
                                                       << ""
                                                       << "TAB_VIP"
                                                       << "toolbar";
    }

    void handOffOrigin()
    {
        QFETCH(QString, app);
        QFETCH(QString, caller);
        QFETCH(QString, entrance);
        QFETCH(QString, openPosition);
        QFETCH(QString, expected);
        EntryFixture e(app, EntryFixture::Initialised);
        // Runs the start-up turns the fixture left queued, so that the next round of the event
        // loop delivers what the click itself has queued.
        QCoreApplication::processEvents();
        // The caller travels as a dynamic property of the entry, not as an argument, and has to be
        // in place before the click that reads it.
        e.entry->setProperty("_Caller_", caller);
        e.entry->setEntrance(entrance);
        QVariantMap custom{{"ai_theme", "public"}};
        // The key is left out, not set to an empty text, since the custom parameters are compared
        // as a whole below.
        if (!openPosition.isEmpty())
            custom.insert("open_position", openPosition);
        e.entry->onAiFuncCalled(functionRecord("ai_polish", -1, custom));
        // Queued: the companion runs it after the click has returned.
        QVERIFY(calls("triggerTalvo").isEmpty());
        QCoreApplication::processEvents();
        const QList<QVariantList> triggers = calls("triggerTalvo");
        QCOMPARE(triggers.size(), 1);
        QCOMPARE(triggers.first().value(0).toString(), e.ribbon.window()->objectName());
        QCOMPARE(triggers.first().value(1).toString(), app + "_tabbarAIEntry_visible");
        const QVariantMap params = triggers.first().value(2).toMap();
        // QMap returns its keys sorted, so the expected list has to be in alphabetical order.
        // Comparing the whole list also catches an additional key.
        QCOMPARE(params.keys(),
                 (QStringList{"ai_func_key", "custom_params", "entry", "plugin_name"}));
        QCOMPARE(params.value("entry").toString(), expected);
        QCOMPARE(params.value("ai_func_key").toString(), QString("ai_polish"));
        QCOMPARE(params.value("plugin_name").toString(), QString("ktaskpaneltalvo"));
        QCOMPARE(params.value("custom_params").toMap(), custom);
        // The hand-off changes nothing in the entry.
        QCOMPARE(e.entry->property("_Caller_").toString(), caller);
    }

    // The caller the companion names becomes the function's position and decides the entry.
    void companionCallerDecidesTheEntry_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no caller") << ""
                                   << "toolbar";
        QTest::newRow("vip tab") << "tab_vip"
                                 << "tab_vip";
        QTest::newRow("shortcut") << "KShortcut"
                                  << "shortcut";
        QTest::newRow("menu search") << "KMenuWidgetTriggerItemQA_Mouse_Clicked"
                                     << "toolbar_search";
        QTest::newRow("document assistant tab") << "qor_document_assistant_tab"
                                                << "qor_document_assistant_tab";
        QTest::newRow("another caller") << "ribbon_more"
                                        << "toolbar";
    }

    void companionCallerDecidesTheEntry()
    {
        QFETCH(QString, caller);
        QFETCH(QString, expected);
        const OnlineConfig config(publicFunctions(
            R"({"type": "function", "ai_func_key": "ai_polish", "title": "Polish",
                "visible": true, "equity_types": ["public_test"], "custom_params": {"k": 1}})"));
        dispatchProfile(config, {{"answerShowRequest", false}}).apply();
        EntryFixture e("qor", EntryFixture::Initialised);
        QCoreApplication::processEvents();
        QVERIFY(companion());
        // Emits the companion's signal by name, with argument types that have to match its
        // signature. The connection is direct: the next line finds the caller already stored
        // before the event loop has run. Only the hand-off itself waits for the loop.
        QMetaObject::invokeMethod(companion(), "sigTriggerAiFunc", Q_ARG(QString, caller),
                                  Q_ARG(QString, "ai_polish"));
        QCOMPARE(e.entry->property("_Caller_").toString(), caller);
        QCoreApplication::processEvents();
        const QList<QVariantList> triggers = calls("triggerTalvo");
        QCOMPARE(triggers.size(), 1);
        const QVariantMap params = triggers.first().value(2).toMap();
        QCOMPARE(params.value("entry").toString(), expected);
        // A number read from JSON does not come back as an int, but variants of different numeric
        // types compare by value, so an int 1 serves here.
        QVariantMap custom{{"k", 1}};
        // Without a caller the custom parameters stay as configured; no empty "open_position" is
        // added.
        if (!caller.isEmpty())
            custom.insert("open_position", caller);
        QCOMPARE(params.value("custom_params").toMap(), custom);
    }

    void companionRequestKeepsItsCaller()
    {
        const OnlineConfig config(publicFunctions(
            R"({"type": "function", "ai_func_key": "ai_polish", "title": "Polish",
                "visible": true, "equity_types": ["public_test"], "custom_params": {"k": 1}})"));
        ProfileBuilder()
            .support("AiGlobalEntry")
            .companion({{"equityStatus", 2}})
            .set("onlineConfig", config.fileName())
            .apply();
        EntryFixture e("qor", EntryFixture::Initialised);
        QCoreApplication::processEvents();
        // The function is found although the key is in capitals, and the record's own spelling
        // "ai_polish" is what gets handed over.
        e.entry->onTriggerAiFunc("tab_vip", "AI_POLISH");
        QCoreApplication::processEvents();
        // The companion's journal keeps growing during this test, so the newest call is taken
        // rather than the only one.
        QVariantMap params = calls("triggerTalvo").last().value(2).toMap();
        QCOMPARE(params.value("ai_func_key").toString(), QString("ai_polish"));
        QCOMPARE(params.value("entry").toString(), QString("tab_vip"));
        QCOMPARE(params.value("custom_params").toMap(),
                 (QVariantMap{{"k", 1}, {"open_position", "tab_vip"}}));

        // "_Caller_" stays until the next request through the companion.
        e.entry->onTriggerAiFunc("KShortcut", "ai_polish");
        QCOMPARE(e.entry->property("_Caller_").toString(), QString("KShortcut"));
        QCoreApplication::processEvents();
        // A direct click does not set "_Caller_", so the "KShortcut" of the request before it
        // still decides the entry.
        e.entry->onAiFuncCalled(functionRecord("ai_expand"));
        QCoreApplication::processEvents();
        params = calls("triggerTalvo").last().value(2).toMap();
        QCOMPARE(params.value("ai_func_key").toString(), QString("ai_expand"));
        QCOMPARE(params.value("entry").toString(), QString("shortcut"));
        // A function clicked later still counts as the shortcut's.
        e.entry->onAiFuncCalled(functionRecord("ai_polish", -1, {{"open_position", "tab_vip"}}));
        QCoreApplication::processEvents();
        QCOMPARE(calls("triggerTalvo").last().value(2).toMap().value("entry").toString(),
                 QString("shortcut"));

        // An unknown key hands over a default record.
        e.entry->onTriggerAiFunc(QString(), "no_such_function");
        QCoreApplication::processEvents();
        params = calls("triggerTalvo").last().value(2).toMap();
        QCOMPARE(params.value("ai_func_key").toString(), QString());
        // The empty caller was stored although no function was found, which ends the effect of the
        // earlier shortcut.
        QCOMPARE(e.entry->property("_Caller_").toString(), QString());
    }

    // The hand-off is queued; a window closed before it runs reaches the companion as null.
    void handOffAfterTheWindowIsGone()
    {
        EntryFixture e("qor", EntryFixture::Initialised);
        QCoreApplication::processEvents();
        e.entry->onAiFuncCalled(functionRecord("ai_polish"));
        QVERIFY(calls("triggerTalvo").isEmpty());
        // Takes the entry with it while the hand-off is still queued. The call must therefore
        // carry everything it needs and may not go back to the entry.
        delete e.ribbon.window();
        QVERIFY(e.entry.isNull());
        QCoreApplication::processEvents();
        const QList<QVariantList> triggers = calls("triggerTalvo");
        QCOMPARE(triggers.size(), 1);
        // Only the window is looked up again when the call runs and arrives as an invalid variant.
        // The entry id and the parameters were fixed at the click and arrive unchanged.
        QVERIFY(!triggers.first().value(0).isValid());
        QCOMPARE(triggers.first().value(1).toString(), QString("qor_tabbarAIEntry_visible"));
        QCOMPARE(triggers.first().value(2).toMap().value("ai_func_key").toString(),
                 QString("ai_polish"));
        // The companion's answer finds no entry; nothing else happens.
        QCoreApplication::processEvents();
        QVERIFY(khostjournal::entries().isEmpty());
    }

    void settingsFunctionOpensTheCompanionsPage_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("as configured") << "ai_func_setting";
        QTest::newRow("in capitals") << "AI_FUNC_SETTING";
    }

    void settingsFunctionOpensTheCompanionsPage()
    {
        QFETCH(QString, key);
        LogCapture log;
        EntryFixture e("dek", EntryFixture::Initialised);
        QCoreApplication::processEvents();
        e.entry->onAiFuncCalled(functionRecord(key));
        QCoreApplication::processEvents();
        // The settings key takes a path of its own before the ordinary hand-off. Both rows expect
        // the same page, so the key is matched without regard to letter case.
        QVERIFY(calls("triggerTalvo").isEmpty());
        const QList<QVariantList> pages = calls("showAISettingWidget");
        QCOMPARE(pages.size(), 1);
        QCOMPARE(
            pages.first().value(0).toMap(),
            (QVariantMap{{"method", "showAISettingWidget"},
                         {"extraArg", QVariantMap{{"component", "dek"}, {"pos", "toolbar"}}}}));
        QVERIFY(log.contains(kEntry, "func: `anonymous-namespace'::invokeAISetting, info: show ai "
                                     "settingWidget"));
    }

    void settingsFunctionInTheIntranet()
    {
        ProfileBuilder().featureBits(0x40000).companion().apply();
        LogCapture log;
        EntryFixture e("qor", EntryFixture::Initialised);
        QCoreApplication::processEvents();
        // The dialog runs modally: the call returns once it is closed.
        Qt::WindowFlags flags;
        // Starts with a value that differs from the expected one, so the check below fails if the
        // callback never ran.
        Qt::WindowModality modality = Qt::NonModal;
        // Installed before the click, because onAiFuncCalled does not return while the dialog is
        // open. Flags and modality are copied out inside the callback, as the dialog may no longer
        // exist when the call returns.
        ModalDialogs dialogs([&](QWidget* dialog) {
            flags = dialog->windowFlags();
            modality = dialog->windowModality();
        });
        e.entry->onAiFuncCalled(functionRecord("ai_func_setting"));
        QCOMPARE(dialogs.seen(), QStringList{"KTalvoSetting"});
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        QCOMPARE(modality, Qt::ApplicationModal);
        QCoreApplication::processEvents();
        // Neither companion path may be taken in addition to the dialog, even after the event loop
        // has run.
        QVERIFY(calls("showAISettingWidget").isEmpty());
        QVERIFY(calls("triggerTalvo").isEmpty());
    }

    void withoutCompanionTheFunctionIsRememberedOnly()
    {
        // Replaces the profile from init with one that has no companion. The click then finds no
        // object to call and has to log that and return.
        ProfileBuilder().support("AiGlobalEntry").apply();
        LogCapture log;
        EntryFixture e("qor", EntryFixture::Initialised);
        QCoreApplication::processEvents();
        e.entry->onAiFuncCalled(functionRecord("ai_polish"));
        QVERIFY(log.contains(kEntry, "KRbTalvoCommand::triggerEntryliteTalvo obj  is nullptr"));
    }

    void companionQueries()
    {
        const OnlineConfig config(publicFunctions(
            R"({"type": "function", "ai_func_key": "notify", "title": "N", "visible": true,
                "enable": true, "equity_types": ["public_test"], "exec_action": "notify_business"},
               {"type": "function", "ai_func_key": "pane", "title": "P", "visible": true,
                "enable": true, "equity_types": ["public_test"], "exec_action": "open_taskpanel"})"));
        ProfileBuilder()
            .support("AiGlobalEntry")
            .companion({{"equityStatus", 2}})
            .set("onlineConfig", config.fileName())
            .apply();
        EntryFixture e("qor", EntryFixture::Initialised);
        QCoreApplication::processEvents();
        QVariantMap result;
        // The answer is written through the reference into the local map, so it is complete when
        // invokeMethod returns. The argument type is spelled with its reference because the signal
        // is matched by type name.
        QMetaObject::invokeMethod(companion(), "sigQueryFunctionInfo", Q_ARG(QString, "NOTIFY"),
                                  Q_ARG(QVariantMap&, result));
        QCOMPARE(result.value("ai_func_key").toString(), QString("notify"));
        QCOMPARE(result.size(), 16);
        QMetaObject::invokeMethod(companion(), "sigQueryFunctionInfo", Q_ARG(QString, "unknown"),
                                  Q_ARG(QVariantMap&, result));
        // The same map is passed again with the earlier answer still in it. An unknown key must
        // overwrite it with a full default record of 16 entries, otherwise "notify" would remain.
        QCOMPARE(result.value("ai_func_key").toString(), QString());
        QCOMPARE(result.size(), 16);
        QMetaObject::invokeMethod(companion(), "sigGetFirstValidTaskPanelFuncEntryInfo",
                                  Q_ARG(QVariantMap&, result));
        // "notify" comes first in the configuration but has another action, so the search goes on
        // to the first function that opens the pane.
        QCOMPARE(result.value("ai_func_key").toString(), QString("pane"));
    }

    // Which record a show request runs, by the request's key and the remembered function.
    void showRequestChoosesTheRecord_data()
    {
        QTest::addColumn<bool>("remember"); // "ai_notify" with "source" = "remembered"
        QTest::addColumn<QVariantList>("requests");
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QStringList>("host");

        const QString same = "aiFuncKey is same with curr saved";
        const QString other = "aiFuncKey is not same with curr saved";
        const QString clickPc = "notifyEvent ai_globalentrypanel_click_pc";
        const QVariantMap notify{{"ai_func_key", "ai_notify"}};
        // The first request takes the remembered record and uses it up. The second asks for the
        // same key, finds nothing remembered and falls back to the configuration, so the sources
        // read "remembered", then "configured".
        QTest::newRow("remembered function, once")
            << true << QVariantList{notify, notify} << QStringList{same, other}
            << QStringList{clickPc + " remembered", clickPc + " configured"};
        QTest::newRow("nothing remembered") << false << QVariantList{notify} << QStringList{other}
                                            << QStringList{clickPc + " configured"};
        // The remembered key is compared exactly, so "AI_NOTIFY" does not match it, while the
        // lookup in the configuration ignores letter case and finds the function. The remembered
        // record is not used up by this and serves the second request.
        QTest::newRow("capitals are not the remembered key")
            << true << QVariantList{QVariantMap{{"ai_func_key", "AI_NOTIFY"}}, notify}
            << QStringList{other, same}
            << QStringList{clickPc + " configured", clickPc + " remembered"};
        // A remembered function is no substitute for a key that cannot be found: neither the
        // remembered nor a default record runs.
        QTest::newRow("unknown key runs nothing")
            << true << QVariantList{QVariantMap{{"ai_func_key", "ai_unknown"}}}
            << QStringList{other} << QStringList();
        // Without a key the remembered function is passed over too, which shows in the event: it
        // ends without a source, where the remembered record would add "remembered".
        QTest::newRow("empty key opens the pane")
            << true << QVariantList{QVariantMap{{"entry", "toolbar"}}}
            << QStringList{"aiFuncKey is empty"}
            << QStringList{"invokeTargetCmdMethod checkExistTaskPanelTalvoWebView",
                           "notifyEvent ai_globalentrypanel_click_web"};
        // The action comes from the function's configuration. "run_app" in the request does not
        // turn the notification into the start of an application.
        QTest::newRow("the request's exec_action is not the action")
            << false
            << QVariantList{QVariantMap{{"ai_func_key", "ai_notify"}, {"exec_action", "run_app"}}}
            << QStringList{other} << QStringList{clickPc + " configured"};
        QTest::newRow("app function runs its app")
            << false << QVariantList{QVariantMap{{"ai_func_key", "ai_translate"}}}
            << QStringList{other} << QStringList{"runAppByCmdObj ai_translate_app"};
        // The flag overrides the function's own action: the pane opens instead of the application,
        // but the event still carries the function's record, hence "configured".
        QTest::newRow("forced pane for an app function")
            << false
            << QVariantList{QVariantMap{{"ai_func_key", "ai_translate"},
                                        {"ai_force_open_taskpanel", true}}}
            << QStringList{other}
            << QStringList{"invokeTargetCmdMethod checkExistTaskPanelTalvoWebView",
                           "notifyEvent ai_globalentrypanel_click_web configured"};
        // The flag arrives as text here. A QVariant holding "false" converts to the bool false, so
        // a mere test for the key's presence would give the wrong result.
        QTest::newRow("\"false\" forces nothing")
            << false
            << QVariantList{QVariantMap{{"ai_func_key", "ai_translate"},
                                        {"ai_force_open_taskpanel", "false"}}}
            << QStringList{other} << QStringList{"runAppByCmdObj ai_translate_app"};
        QTest::newRow("forced pane for the remembered function")
            << true
            << QVariantList{QVariantMap{{"ai_func_key", "ai_notify"},
                                        {"ai_force_open_taskpanel", true}}}
            << QStringList{same}
            << QStringList{"invokeTargetCmdMethod checkExistTaskPanelTalvoWebView",
                           "notifyEvent ai_globalentrypanel_click_web remembered"};
    }

    void showRequestChoosesTheRecord()
    {
        QFETCH(bool, remember);
        QFETCH(QVariantList, requests);
        QFETCH(QStringList, choices);
        QFETCH(QStringList, host);
        const OnlineConfig config(kDispatchFunctions);
        // The companion's own answer is turned off, so the show requests are only those the loop
        // below makes.
        dispatchProfile(config, {{"answerShowRequest", false}}).apply();
        EntryFixture e("qor", EntryFixture::Initialised);
        QCoreApplication::processEvents();
        if (remember) {
            e.entry->onAiFuncCalled(
                functionRecord("ai_notify", NotifyBusiness, {{"source", "remembered"}}));
            // Delivers the click's hand-off before the journal is cleared, so that only the
            // effects of the show requests are compared.
            QCoreApplication::processEvents();
        }
        khostjournal::clear();
        LogCapture log;
        for (const QVariant& request : requests)
            e.entry->onShowQORTalvoAI(request.toMap());
        QStringList chosen;
        // Other lines may carry the same label; only those that report the choice of the record
        // are kept, cut down to the text the rows list.
        for (const QString& line : log.texts(kEntry)) {
            if (line.startsWith(kShowLabel + "aiFuncKey"))
                chosen << line.mid(kShowLabel.size());
        }
        QCOMPARE(chosen, choices);
        QCOMPARE(hostCalls(), host);
    }

    // Without a key the pane opens for a default record, the request overlaid on it.
    void showRequestWithoutKey()
    {
        const OnlineConfig config(kDispatchFunctions);
        dispatchProfile(config, {{"answerShowRequest", false}}).apply();
        EntryFixture e("qor", EntryFixture::Initialised);
        QCoreApplication::processEvents();
        khostjournal::clear();
        clearCompanionJournal();
        e.entry->onShowQORTalvoAI({{"entry", "shortcut"},
                                   {"open_position", "tab_vip"},
                                   {"custom_params", QVariantMap{{"from", "x"}}}});

        const QList<QVariantList> checks = calls("checkAIAccess");
        QCOMPARE(checks.size(), 1);
        // The position is read from the request's top level, where the overlay puts it beside the
        // record's own entries.
        QCOMPARE(checks.first().value(0).toMap().value("open_position").toString(),
                 QString("tab_vip"));
        const QVariantList clicks = journalOf("notifyEvent");
        QCOMPARE(clicks.size(), 1);
        const QVariantMap dispatch = clicks.first().toMap().value("params").toMap();
        // Lists the record's 16 entries, with "custom_params" filled from the request, plus
        // "entry" and "open_position", which exist only in the request: 18 keys in all.
        const QVariantMap expected{{"title", ""},
                                   {"icon", ""},
                                   {"content", ""},
                                   {"ai_func_key", ""},
                                   {"app_id", ""},
                                   {"cmd_id", ""},
                                   {"visible", true},
                                   {"enable", true},
                                   {"hot_key", ""},
                                   {"custom_params", QVariantMap{{"from", "x"}}},
                                   {"equity_types", QStringList()},
                                   {"tips", QVariantMap{{"title", ""}, {"content", ""}}},
                                   {"exec_action", "open_taskpanel"},
                                   {"plugin_name", ""},
                                   {"button_type", ""},
                                   {"is_switch", false},
                                   {"entry", "shortcut"},
                                   {"open_position", "tab_vip"}};
        // The key lists are compared first, so a missing or additional entry fails here. The loop
        // then compares the values one by one and names the key that differs.
        QCOMPARE(dispatch.keys(), expected.keys());
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
            QVERIFY2(dispatch.value(it.key()) == it.value(), qPrintable(it.key()));
    }

    // The show request acts for the entry's own window, also while another window is current:
    // it answers what that window asked.
    void showRequestActsForItsOwnWindow()
    {
        const OnlineConfig config(kDispatchFunctions);
        dispatchProfile(config, {{"answerShowRequest", false}}).apply();
        EntryFixture e("qor", EntryFixture::Initialised);
        QCoreApplication::processEvents();
        KxMainWindow other(QStringLiteral("qor"));
        // Makes the current window differ from the entry's own, so code that asked the application
        // for the current window would act for the wrong one.
        KxApplication::instance()->setCurrentMainWindow(&other);
        khostjournal::clear();
        clearCompanionJournal();
        LogCapture log;
        e.entry->onShowQORTalvoAI({{"ai_func_key", "ai_notify"}});
        QVERIFY(log.texts(kEntry).filter("mainWindow").isEmpty());
        const QVariantList events = journalOf("notifyEvent");
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first().toMap().value("eventType").toString(),
                 QString("ai_globalentrypanel_click_pc"));
        // Set back while the other window still exists. It was declared after the fixture and is
        // destroyed first, and the application should not go on naming it as current.
        KxApplication::instance()->setCurrentMainWindow(e.ribbon.window());
    }

    void mergeRequestParams_data()
    {
        // Each entry of the request goes over the target's entry of the same name. If both are
        // maps, their contents are merged one level deep; in other cases the request's value takes
        // the place of the old one. Entries found only in the target stay.
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QVariantMap>("target");
        QTest::addColumn<QVariantMap>("expected");

        QTest::newRow("custom parameters add to the function's")
            << QVariantMap{{"custom_params", QVariantMap{{"from", "float_bar"}}}}
            << QVariantMap{{"title", "T"}, {"custom_params", QVariantMap{{"app_action", "open"}}}}
            << QVariantMap{
                   {"title", "T"},
                   {"custom_params", QVariantMap{{"app_action", "open"}, {"from", "float_bar"}}}};
        // Traced: "a" changes from 1 to 9, "b" stays 2, and "nested" is replaced as a whole, so
        // {"x": 1} becomes {"y": 2} and not a map with both.
        QTest::newRow("one level deep only")
            << QVariantMap{{"custom_params",
                            QVariantMap{{"nested", QVariantMap{{"y", 2}}}, {"a", 9}}}}
            << QVariantMap{{"custom_params",
                            QVariantMap{{"nested", QVariantMap{{"x", 1}}}, {"a", 1}, {"b", 2}}}}
            << QVariantMap{{"custom_params",
                            QVariantMap{{"nested", QVariantMap{{"y", 2}}}, {"a", 9}, {"b", 2}}}};
        QTest::newRow("top-level value replaced")
            << QVariantMap{{"exec_action", "run_app"}}
            << QVariantMap{{"exec_action", "notify_business"}, {"title", "T"}}
            << QVariantMap{{"exec_action", "run_app"}, {"title", "T"}};
        QTest::newRow("non-map value over a map")
            << QVariantMap{{"custom_params", "text"}}
            << QVariantMap{{"custom_params", QVariantMap{{"a", 1}}}}
            << QVariantMap{{"custom_params", "text"}};
        QTest::newRow("map over a non-map")
            << QVariantMap{{"entry", QVariantMap{{"k", 1}}}} << QVariantMap{{"entry", "toolbar"}}
            << QVariantMap{{"entry", QVariantMap{{"k", 1}}}};
        // Merging an empty map changes nothing, whereas replacing the value would have emptied the
        // function's parameters.
        QTest::newRow("empty map keeps the function's")
            << QVariantMap{{"custom_params", QVariantMap()}}
            << QVariantMap{{"custom_params", QVariantMap{{"a", 1}}}}
            << QVariantMap{{"custom_params", QVariantMap{{"a", 1}}}};
        QTest::newRow("new keys")
            << QVariantMap{{"entry", "shortcut"}, {"extra", QVariantMap{{"k", 1}}}}
            << QVariantMap{{"title", "T"}}
            << QVariantMap{{"title", "T"}, {"entry", "shortcut"}, {"extra", QVariantMap{{"k", 1}}}};
        QTest::newRow("empty request")
            << QVariantMap() << QVariantMap{{"title", "T"}} << QVariantMap{{"title", "T"}};
    }

    void mergeRequestParams()
    {
        QFETCH(QVariantMap, params);
        QFETCH(QVariantMap, target);
        QFETCH(QVariantMap, expected);
        // Works on the target in place, so the fetched column value itself is compared afterwards.
        ktalvofunctionlookup::mergeRequestParams(params, target);
        QCOMPARE(target, expected);
        // Equality alone does not settle the stored type, so it is compared separately. In rows
        // without "custom_params" both sides are invalid variants, and the types agree as well.
        QCOMPARE(target.value("custom_params").userType(),
                 expected.value("custom_params").userType());
    }

    // What each action reaches: the assistant, the companion, the app centre, a host command.
    void execAiFuncAction_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QVariantList>("host");
        QTest::addColumn<QStringList>("companionCalls");

        const QVariantMap notify{{"ai_func_key", "ai_notify"}, {"entry", "toolbar"}};
        QTest::newRow("notify business")
            << int(NotifyBusiness) << notify
            << QVariantList{QVariantMap{{"call", "notifyEvent"},
                                        {"via", "service"},
                                        {"talvoId", ""},
                                        {"eventType", "ai_globalentrypanel_click_pc"},
                                        {"params", notify}}}
            << QStringList();
        // No host call is expected because the test's companion never answers the access check,
        // and the pane waits for that answer. The request to the companion is the only visible
        // effect.
        QTest::newRow("open task panel")
            << int(OpenTaskPanel) << QVariantMap{{"ai_func_key", "ai_pane"}} << QVariantList()
            << QStringList{"checkAIAccess"};
        // The application call names all its entries even when the function gives nothing for
        // them: missing values stay invalid variants, and only the action becomes an empty text.
        const QVariantMap app{{"app_id", "ai_translate_app"}};
        QTest::newRow("run app") << int(RunApp) << app
                                 << QVariantList{QVariantMap{
                                        {"call", "runAppByCmdObj"},
                                        {"args", QVariantMap{{"appId", "ai_translate_app"},
                                                             {"appCmdObj", QVariant()},
                                                             {"action", ""},
                                                             {"FunctionInfo", app},
                                                             {"entrance", QVariant()},
                                                             {"_APP_SRC_", QVariant()}}}}}
                                 << QStringList();
        QTest::newRow("trigger command")
            << int(TriggerCmd) << QVariantMap{{"cmd_id", "TpTypesetting"}}
            << QVariantList{QVariantMap{{"call", "trigger"},
                                        {"command", "TpTypesetting"},
                                        {"properties", QVariantMap()}}}
            << QStringList();
        // This action, like the two values below that stand for no known action, passes without
        // any call to the host or the companion.
        QTest::newRow("run plugin") << int(RunPlugin) << app << QVariantList() << QStringList();
        QTest::newRow("no action") << -1 << app << QVariantList() << QStringList();
        QTest::newRow("unknown action") << 5 << app << QVariantList() << QStringList();
    }

    void execAiFuncAction()
    {
        QFETCH(int, action);
        QFETCH(QVariantMap, params);
        QFETCH(QVariantList, host);
        QFETCH(QStringList, companionCalls);
        const OnlineConfig config(kDispatchFunctions);
        // A companion that stays silent keeps the pane from opening, so the OpenTaskPanel row ends
        // at the access check.
        dispatchProfile(config, {{"aiAccess", "never"}}).apply();
        EntryFixture e("qor", EntryFixture::Initialised);
        QCoreApplication::processEvents();
        khostjournal::clear();
        clearCompanionJournal();
        e.entry->execAiFuncAction(action, params);
        // Compares the whole journal, so any further call fails the row just as a missing one
        // does.
        QCOMPARE(khostjournal::entries(), host);
        QCOMPARE(companionjournal::methods(), companionCalls);
    }

    // The app centre's call: six entries, whatever the function's parameters hold.
    void runApp_data()
    {
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QVariantMap>("expected"); // empty: no call

        const QVariantMap full{{"app_id", "ai_translate_app"},
                               {"custom_params", QVariantMap{{"app_action", "translate"},
                                                             {"appCmdObj", QVariantMap{{"cmd", 1}}},
                                                             {"run_app_entrance", "ribbon"},
                                                             {"open_position", "tab_vip"},
                                                             {"other", true}}}};
        // Three custom parameters change their names on the way: "app_action" becomes "action",
        // "run_app_entrance" becomes "entrance" and "open_position" becomes "_APP_SRC_". "other"
        // gets no entry of its own but is still present in "FunctionInfo", which holds the
        // parameters as given.
        QTest::newRow("every parameter")
            << full
            << QVariantMap{{"appId", "ai_translate_app"}, {"appCmdObj", QVariantMap{{"cmd", 1}}},
                           {"action", "translate"},       {"FunctionInfo", full},
                           {"entrance", "ribbon"},        {"_APP_SRC_", "tab_vip"}};
        const QVariantMap bare{{"app_id", "ai_translate_app"}};
        QTest::newRow("without custom parameters")
            << bare << QVariantMap{{"appId", "ai_translate_app"},
                                   {"appCmdObj", QVariant()},
                                   {"action", ""},
                                   {"FunctionInfo", bare},
                                   {"entrance", QVariant()},
                                   {"_APP_SRC_", QVariant()}};
        // The action 7 is turned into the text "7", while 3 and 4 pass through as numbers. The
        // typed comparison in the test is what tells these cases apart.
        const QVariantMap numeric{
            {"app_id", "ai_translate_app"},
            {"custom_params",
             QVariantMap{{"app_action", 7}, {"run_app_entrance", 3}, {"open_position", 4}}}};
        QTest::newRow("the action as text, the rest as given")
            << numeric
            << QVariantMap{
                   {"appId", "ai_translate_app"}, {"appCmdObj", QVariant()}, {"action", "7"},
                   {"FunctionInfo", numeric},     {"entrance", 3},           {"_APP_SRC_", 4}};
        QTest::newRow("unknown application")
            << QVariantMap{{"app_id", "no_such_app"}} << QVariantMap();
        QTest::newRow("no application") << QVariantMap() << QVariantMap();
        // Application ids are compared exactly, unlike function keys, for which letter case does
        // not count.
        QTest::newRow("id in other letter case")
            << QVariantMap{{"app_id", "AI_TRANSLATE_APP"}} << QVariantMap();
    }

    void runApp()
    {
        QFETCH(QVariantMap, params);
        QFETCH(QVariantMap, expected);
        const OnlineConfig config(kDispatchFunctions);
        dispatchProfile(config, {}).apply();
        EntryFixture e("qor", EntryFixture::Initialised);
        QCoreApplication::processEvents();
        khostjournal::clear();
        LogCapture log;
        e.entry->runApp(params);
        // Also holds for an unknown or missing application: the entry returns without a log line
        // and without a call.
        QVERIFY(log.texts(kEntry).isEmpty());
        const QVariantList runs = journalOf("runAppByCmdObj");
        // An empty expected map stands for no call at all, so the whole host journal has to be
        // empty and there are no arguments to compare.
        if (expected.isEmpty()) {
            QVERIFY(khostjournal::entries().isEmpty());
            return;
        }
        QCOMPARE(runs.size(), 1);
        const QVariantMap args = runs.first().toMap().value("args").toMap();
        QCOMPARE(args.keys(), expected.keys());
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
            QVERIFY2(sameTyped(args.value(it.key()), it.value()), qPrintable(it.key()));
    }

    // A host command carries the request's caller only while it is triggered.
    void triggerCmd_data()
    {
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QVariant>("earlierCaller"); // invalid: none
        QTest::addColumn<QVariantList>("triggers");  // the properties each trigger saw
        QTest::addColumn<QVariant>("callerAfter");

        const QVariantMap from{{"cmd_id", "TpTypesetting"},
                               {"custom_params", QVariantMap{{"from", "ai_typeset"}}}};
        // The caller is set before the trigger and cleared after it by storing an empty text. The
        // property therefore exists afterwards, which is why a typed empty string is expected here
        // and not an invalid variant.
        QTest::newRow("caller during the trigger")
            << from << QVariant() << QVariantList{QVariantMap{{"_Caller_", "ai_typeset"}}}
            << QVariant(QString(""));
        // The earlier value is not restored: after the trigger the property is empty, just as it
        // is without an earlier caller.
        QTest::newRow("caller replaces an earlier one")
            << from << QVariant("earlier") << QVariantList{QVariantMap{{"_Caller_", "ai_typeset"}}}
            << QVariant(QString(""));
        // An empty "from" neither sets nor clears anything, so the command is triggered with the
        // caller it already had and keeps it.
        QTest::newRow("empty caller leaves the command's")
            << QVariantMap{{"cmd_id", "TpTypesetting"},
                           {"custom_params", QVariantMap{{"from", ""}}}}
            << QVariant("earlier") << QVariantList{QVariantMap{{"_Caller_", "earlier"}}}
            << QVariant("earlier");
        QTest::newRow("no custom parameters")
            << QVariantMap{{"cmd_id", "PdfFullTextTranslate"}} << QVariant()
            << QVariantList{QVariantMap()} << QVariant();
        // The earlier caller sits on "TpTypesetting", which this row does not name. It has to stay
        // untouched, and so it does in the row without an id.
        QTest::newRow("unknown command")
            << QVariantMap{{"cmd_id", "NoSuchCommand"},
                           {"custom_params", QVariantMap{{"from", "ai_typeset"}}}}
            << QVariant("earlier") << QVariantList() << QVariant("earlier");
        QTest::newRow("no command id")
            << QVariantMap{{"custom_params", QVariantMap{{"from", "ai_typeset"}}}}
            << QVariant("earlier") << QVariantList() << QVariant("earlier");
    }

    void triggerCmd()
    {
        QFETCH(QVariantMap, params);
        QFETCH(QVariant, earlierCaller);
        QFETCH(QVariantList, triggers);
        QFETCH(QVariant, callerAfter);
        EntryFixture e("qor", EntryFixture::Initialised);
        QCoreApplication::processEvents();
        KCommand* command = e.ribbon.window()->commands()->command("TpTypesetting");
        QVERIFY(command);
        if (earlierCaller.isValid())
            command->setProperty("_Caller_", earlierCaller);
        khostjournal::clear();
        e.entry->triggerCmd(params);
        QVariantList seen;
        // Collects the properties recorded at the time of each trigger; by the time the test
        // looks, the caller has already been cleared on the command itself.
        for (const QVariant& entry : journalOf("trigger"))
            seen << entry.toMap().value("properties");
        QCOMPARE(seen, triggers);
        QVERIFY(sameTyped(command->property("_Caller_"), callerAfter));
        // The triggers are the only host calls allowed, so something else done on the side fails
        // the row.
        QCOMPARE(hostCalls().size(), triggers.size());
    }

    // A host command's trigger may take the command away (its window closing): the caller is
    // then not cleared on it.
    void triggerCmdDestroyedByItsTrigger()
    {
        EntryFixture e("qor", EntryFixture::Initialised);
        QCoreApplication::processEvents();
        KxMainWindow* window = e.ribbon.window();
        // The guarded pointer shows that the command really is destroyed during its trigger. The
        // entry needs the same kind of guard, because clearing the caller through a plain pointer
        // would write to freed memory.
        QPointer<KCommand> command = new SelfDestroyingCommand(window, window);
        window->commands()->addCommand(QStringLiteral("GoneOnTrigger"), command);
        e.entry->triggerCmd(
            {{"cmd_id", "GoneOnTrigger"}, {"custom_params", QVariantMap{{"from", "ai_typeset"}}}});
        QVERIFY(!command);
        // Only the command goes; the entry that triggered it lives on.
        QVERIFY(e.entry);
    }

    // The host command is the entry's own window's, also while another window is current.
    void triggerCmdOfItsOwnWindow()
    {
        EntryFixture e("qor", EntryFixture::Initialised);
        QCoreApplication::processEvents();
        KxMainWindow other(QStringLiteral("qor"));
        KxApplication::instance()->setCurrentMainWindow(&other);
        khostjournal::clear();
        // Both windows have a command with this id, so each gets a spy: one shows that the right
        // command ran, the other that the current window's did not.
        QSignalSpy own(e.ribbon.window()->commands()->command("TpTypesetting"),
                       &KTriggerCommand::triggered);
        QSignalSpy others(other.commands()->command("TpTypesetting"), &KTriggerCommand::triggered);
        e.entry->triggerCmd({{"cmd_id", "TpTypesetting"}});
        QCOMPARE(own.size(), 1);
        QCOMPARE(others.size(), 0);
        // The other window is destroyed at the end of the test, ahead of the fixture, so the
        // entry's own window is made current again first.
        KxApplication::instance()->setCurrentMainWindow(e.ribbon.window());
    }

    // The companion's access answer opens the pane or not; the pending request goes either way
    // unless the companion never answers.
    void accessCheck_data()
    {
        QTest::addColumn<QString>("mode"); // "": no companion
        QTest::addColumn<bool>("laterAllowed");
        QTest::addColumn<bool>("openAtOnce");
        QTest::addColumn<bool>("openAfterTheLoop");
        QTest::addColumn<QVariantList>("callbacks");
        // The pane's "__trigger_source__" after a later onOpenTaskPanelCheckAIAccess(true, {}):
        // "unknown" when nothing was pending any more.
        QTest::addColumn<QString>("laterSource");

        const QString slot = "onOpenTaskPanelCheckAIAccess";
        // One callback, a list of three: braces alone would copy the inner list with clang.
        QTest::newRow("allow") << "allow" << true << true << true
                               << QVariantList{QVariant(QVariantList{slot, true, "called"})}
                               << "unknown";
        // A refusal given at once comes without a callback. The pending request is dropped all the
        // same, so the later permission finds nothing and the source is "unknown".
        QTest::newRow("refuse") << "refuse" << true << false << false << QVariantList()
                                << "unknown";
        // The request survives until the answer comes in through the event loop: closed right
        // after the call, open after one round. It is then used up, so a second permission finds
        // nothing pending.
        QTest::newRow("later, allowed")
            << "later" << true << false << true
            << QVariantList{QVariant(QVariantList{slot, true, "called"})} << "unknown";
        QTest::newRow("later, refused")
            << "later" << false << false << false
            << QVariantList{QVariant(QVariantList{slot, false, "called"})} << "unknown";
        // With no answer the request stays pending, and the permission given at the end of the
        // test still finds its "toolbar_search".
        QTest::newRow("never") << "never" << true << false << false << QVariantList()
                               << "toolbar_search";
        // Nobody could be asked, yet the request is kept exactly as with a companion that never
        // answers.
        QTest::newRow("no companion")
            << "" << true << false << false << QVariantList() << "toolbar_search";
    }

    void accessCheck()
    {
        QFETCH(QString, mode);
        QFETCH(bool, laterAllowed);
        QFETCH(bool, openAtOnce);
        QFETCH(bool, openAfterTheLoop);
        QFETCH(QVariantList, callbacks);
        QFETCH(QString, laterSource);
        ProfileBuilder profile;
        profile.support("AiGlobalEntry").set("documents", QJsonArray{QJsonObject{{"id", 1}}});
        // An empty mode means that companion() is not called on the profile, so the entry finds
        // none at all.
        if (!mode.isEmpty())
            profile.companion({{"aiAccess", mode}, {"aiAccessLaterAllowed", laterAllowed}});
        profile.apply();
        EntryFixture e("qor", EntryFixture::Initialised);
        QCoreApplication::processEvents();
        KxTaskPaneContainer* container = e.ribbon.window()->taskpaneContainer();
        khostjournal::clear();
        clearCompanionJournal();

        e.entry->execAiFuncAction(OpenTaskPanel,
                                  {{"ai_func_key", "ai_pane"}, {"entry", "toolbar_search"}});
        // Checked before the event loop runs. Only "allow" has opened the pane here, so its
        // callback must have arrived inside the call itself.
        QCOMPARE(journalOf("trigger").size(), openAtOnce ? 1 : 0);
        QCoreApplication::processEvents();
        QCOMPARE(journalOf("trigger").size(), openAfterTheLoop ? 1 : 0);
        // In these rows the container reports 2 once the pane is open and 0 while it is not.
        QCOMPARE(container->GetVisible(), openAfterTheLoop ? 2 : 0);
        if (!mode.isEmpty()) {
            const QList<QVariantList> checks = calls("checkAIAccess");
            QCOMPARE(checks.size(), 1);
            // The companion is given the class and slot by name for its answer, so renaming either
            // one breaks the callback without a compiler error.
            QCOMPARE(checks.first().value(1).toString(), QString("KRbTalvoCommand"));
            QCOMPARE(checks.first().value(2).toString(), QString("onOpenTaskPanelCheckAIAccess"));
            QVariantList answered;
            // Each callback is wrapped in a variant of its own. Appending the list directly would
            // add its elements one by one and flatten the result.
            for (const QVariantList& callback : calls("checkAIAccessCallback"))
                answered << QVariant(callback);
            QCOMPARE(answered, callbacks);
        }

        // Probes whether a request is still pending. The empty parameters name no source, so a
        // source other than "unknown" on the pane's command can come only from the request kept
        // earlier.
        e.entry->onOpenTaskPanelCheckAIAccess(true, {});
        KCommand* pane = e.ribbon.window()->commands()->command("TpTalvo");
        QCOMPARE(pane->property("__trigger_source__").toString(), laterSource);
    }

    // The six entries of the access request.
    void accessRequest_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QVariantMap>("expected");

        // Three entries are built from the application's name: for "qor" they are
        // "qor_tabbarAIEntry_visible", "qor-qor-pc" and "qor_qor_historical", and for "dek" the
        // middle one is "qor-dek-pc". The leading "qor" of the last two is fixed and does not
        // follow the application.
        QTest::newRow("word processor, no position")
            << "qor" << QVariantMap{{"ai_func_key", "ai_pane"}}
            << QVariantMap{{"entryId", "qor_tabbarAIEntry_visible"},
                           {"comp", "qor"},
                           {"open_position", "toolbar"},
                           {"product_name", "qor-qor-pc"},
                           {"ai_type", "AI_assistant"},
                           {"intention_code", "qor_qor_historical"}};
        QTest::newRow("presentation, vip tab")
            << "dek" << QVariantMap{{"open_position", "tab_vip"}}
            << QVariantMap{{"entryId", "dek_tabbarAIEntry_visible"},
                           {"comp", "dek"},
                           {"open_position", "tab_vip"},
                           {"product_name", "qor-dek-pc"},
                           {"ai_type", "AI_assistant"},
                           {"intention_code", "qor_dek_historical"}};
        // An empty position is treated like a missing one and becomes "toolbar".
        QTest::newRow("empty position") << "numo" << QVariantMap{{"open_position", ""}}
                                        << QVariantMap{{"entryId", "numo_tabbarAIEntry_visible"},
                                                       {"comp", "numo"},
                                                       {"open_position", "toolbar"},
                                                       {"product_name", "qor-numo-pc"},
                                                       {"ai_type", "AI_assistant"},
                                                       {"intention_code", "qor_numo_historical"}};
        // Here a position inside "custom_params" is ignored, whereas the hand-off tested in
        // handOffOrigin reads it from exactly there.
        QTest::newRow("only the top-level position counts")
            << "pdf" << QVariantMap{{"custom_params", QVariantMap{{"open_position", "tab_vip"}}}}
            << QVariantMap{{"entryId", "pdf_tabbarAIEntry_visible"},
                           {"comp", "pdf"},
                           {"open_position", "toolbar"},
                           {"product_name", "qor-pdf-pc"},
                           {"ai_type", "AI_assistant"},
                           {"intention_code", "qor_pdf_historical"}};
    }

    void accessRequest()
    {
        QFETCH(QString, app);
        QFETCH(QVariantMap, params);
        QFETCH(QVariantMap, expected);
        ProfileBuilder().support("AiGlobalEntry").companion({{"aiAccess", "never"}}).apply();
        EntryFixture e(app, EntryFixture::Initialised);
        QCoreApplication::processEvents();
        clearCompanionJournal();
        // The companion never answers in this test, so true means that the question was asked, not
        // that access was granted.
        QVERIFY(e.entry->openTaskPanelCheckAIAccess(params));
        const QList<QVariantList> checks = calls("checkAIAccess");
        QCOMPARE(checks.size(), 1);
        QCOMPARE(checks.first().value(0).toMap(), expected);
    }

    void accessAnsweredAfterTheEntryIsGone()
    {
        ProfileBuilder()
            .support("AiGlobalEntry")
            .companion({{"aiAccess", "later"}})
            .set("documents", QJsonArray{QJsonObject{{"id", 1}}})
            .apply();
        EntryFixture e("qor", EntryFixture::Initialised);
        QCoreApplication::processEvents();
        clearCompanionJournal();
        khostjournal::clear();
        e.entry->execAiFuncAction(OpenTaskPanel, {{"ai_func_key", "ai_pane"}});
        // Deletes the entry between the question and the queued answer; the window stays, so its
        // pane can be checked afterwards.
        delete e.entry.data();
        QCoreApplication::processEvents();
        QList<QVariantList> answered = calls("checkAIAccessCallback");
        QCOMPARE(answered.size(), 1);
        // The answer does go out and allows access, but it finds no receiver, so nothing is
        // triggered and the pane stays closed.
        QCOMPARE(answered.first(),
                 (QVariantList{"onOpenTaskPanelCheckAIAccess", true, "receiver gone"}));
        QVERIFY(journalOf("trigger").isEmpty());
        QCOMPARE(e.ribbon.window()->taskpaneContainer()->GetVisible(), 0);
    }

    // What the entry set going waits in the event loop; the entry goes first. Nothing may reach
    // it, and nothing is done in its name.
    void queuedStepAfterTheEntryIsGone_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("start-up turns") << "start-up";
        QTest::newRow("the strategy service's show list") << "show list";
        QTest::newRow("the companion's show request") << "show request";
    }

    void queuedStepAfterTheEntryIsGone()
    {
        QFETCH(QString, step);
        ProfileBuilder profile;
        profile.support("AiGlobalEntry").companion();
        // Only this step needs the strategy service, together with the settings under which the
        // entry subscribes to it. It runs as "dek", the same setting as in
        // showListArrivesFromTheStrategyService.
        if (step == "show list")
            profile.support("CommonNumoTalvoAI")
                .value("CommercialCategory", "isXaVersion", true)
                .set("operationStrategy", QJsonObject{{"showList", QJsonArray{"chat_pdf"}}});
        profile.apply();
        EntryFixture e(step == "show list" ? "dek" : "qor", EntryFixture::Initialised);
        // Decides what is still queued when the entry is deleted. For "start-up" nothing has run
        // yet, so the start-up turns themselves are waiting. For "show list" this one round
        // subscribes to the service and leaves its answer in the queue.
        if (step != "start-up")
            QCoreApplication::processEvents();
        if (step == "show request") {
            e.entry->onAiFuncCalled(functionRecord("ai_polish"));
            // Delivers the hand-off and no more: the companion has been called once, and its show
            // request is still waiting when the entry is deleted.
            QCoreApplication::processEvents();
            QCOMPARE(calls("triggerTalvo").size(), 1);
        }
        // Starts just before the deletion, so lines from building the fixture or from the click do
        // not count.
        LogCapture log;
        delete e.entry.data();
        EntryFixture::settle();
        QCoreApplication::processEvents();
        // The answer to a window that closed opens nothing, and the log says why.
        QCOMPARE(log.texts(kEntry),
                 step == "show request"
                     ? QStringList{"func: KRbTalvoCommand::onShowQORTalvoAI, info: the window that "
                                   "asked for ai_polish is closed; nothing opens"}
                     : QStringList());
        QVERIFY(khostjournal::entries().isEmpty());
    }

    void findFunction_data()
    {
        // The lists are given as raw JSON so that rows can leave out fields such as the title.
        QTest::addColumn<QByteArray>("children");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("foundTitle"); // empty: a default record

        const QByteArray twoCategories =
            R"([{"type": "category", "child_list": [{"type": "function", "ai_func_key": "k",
                 "title": "first"}]},
                {"type": "category", "child_list": [{"type": "function", "ai_func_key": "k",
                 "title": "second"}]}])";
        // Both functions have the same key. The search goes through the tree in document order and
        // ends at the first one, without reporting the duplicate.
        QTest::newRow("first in document order") << twoCategories << "k"
                                                 << "first";
        QTest::newRow("letter case aside") << twoCategories << "K"
                                           << "first";
        QTest::newRow("inside a directory")
            << QByteArray(R"([{"type": "category", "child_list": [{"type": "directory",
                 "title": "d", "child_list": [{"type": "function", "ai_func_key": "deep",
                 "title": "deep"}]}]}])")
            << "deep"
            << "deep";
        // The record has no title, and isValid() is false for it just as for a key that was not
        // found, so a caller cannot tell the two cases apart by validity.
        QTest::newRow("a titleless match does not end the search")
            << QByteArray(R"([{"type": "category", "child_list": [{"type": "function",
                 "ai_func_key": "k"}]}, {"type": "category", "child_list": []}])")
            << "k"
            << "";
        QTest::newRow("no match") << twoCategories << "other"
                                  << "";
    }

    void findFunction()
    {
        QFETCH(QByteArray, children);
        QFETCH(QString, key);
        QFETCH(QString, foundTitle);
        const QList<ConfigInfo> list = parse(R"({"entry_info": {"child_list": )" + children + "}}");
        const FunctionInfo found = ktalvofunctionlookup::findFuncEntryInfo(list, key);
        QCOMPARE(found.baseInfo.title, foundTitle);
        QCOMPARE(found.isValid(), !foundTitle.isEmpty());
    }

    void hoverIsToldToTheAssistant()
    {
        ProfileBuilder()
            .support("AiGlobalEntry")
            .companion()
            .set("assistant", QJsonObject{{"qor", QJsonObject{{"kind", "service"}}}})
            .apply();
        EntryFixture e("qor", EntryFixture::Initialised);
        QCoreApplication::processEvents();
        const FunctionInfo info = functionRecord("ai_polish");
        e.entry->onAiFuncHover(info);
        e.entry->onAiFuncLeave(info);
        // Read from the service itself and not from the host journal. Both calls have been
        // recorded without a round of the event loop in between.
        const QVariantList events = KxApplication::instance()->getTalvoService("qor")->events();
        QCOMPARE(events.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const QVariantMap event = events.at(i).toMap();
            QCOMPARE(event.value("eventType").toString(), QString("ai_globalentrypanel_hover_pc"));
            QCOMPARE(event.value("talvoId").toString(), QString());
            const QVariantMap params = event.value("params").toMap();
            // The record's 16 entries plus "ai_func_hover_status".
            QCOMPARE(params.size(), 17);
            QCOMPARE(params.value("ai_func_key").toString(), QString("ai_polish"));
            // Hovering and leaving send the same event type; only this flag differs, true for the
            // first event and false for the second.
            QCOMPARE(params.value("ai_func_hover_status").toBool(), i == 0);
        }
    }

    void showList_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QStringList>("showList");
        QTest::addColumn<bool>("shown");
        // "all" shows the entry without naming an application, while "chat_doc" shows it in the
        // word processor but not in the spreadsheet or the presentation.
        QTest::newRow("all, spreadsheet") << "numo" << QStringList{"all"} << true;
        QTest::newRow("chat_doc, word processor") << "qor" << QStringList{"chat_doc"} << true;
        QTest::newRow("chat_doc, spreadsheet") << "numo" << QStringList{"chat_doc"} << false;
        QTest::newRow("chat_doc, presentation") << "dek" << QStringList{"chat_doc"} << false;
        // The profile from init does not support DEKBeautify, so a key that depends on it does not
        // show the entry.
        QTest::newRow("slides without DEKBeautify")
            << "qor" << QStringList{"ai_slides|doc_ppt"} << false;
        QTest::newRow("pdf key") << "pdf" << QStringList{"aigc_pdf"} << true;
    }

    void showList()
    {
        QFETCH(QString, app);
        QFETCH(QStringList, showList);
        QFETCH(bool, shown);
        EntryFixture e(app, EntryFixture::Initialised);
        QCoreApplication::processEvents();
        // The slot takes a QVariantList, so the row's strings are wrapped one by one.
        QVariantList list;
        for (const QString& key : showList)
            list << key;
        QCOMPARE(e.entry->isInAiShowList(list), shown);
    }

    void showListArrivesFromTheStrategyService()
    {
        ProfileBuilder()
            .support("AiGlobalEntry")
            .support("CommonNumoTalvoAI")
            .value("CommercialCategory", "isXaVersion", true)
            .set("operationStrategy", QJsonObject{{"showList", QJsonArray{"chat_pdf"}}})
            .companion()
            .apply();
        EntryFixture e("dek", EntryFixture::Initialised);
        QCoreApplication::processEvents();
        // The entry is still shown after one round of the event loop, which proves that the list
        // hides it later and not the start-up.
        QVERIFY(e.entry->isVisible());
        // Subscribed one turn after connecting; answered one turn later.
        QTRY_VERIFY(!e.entry->isVisible());
    }

    // Other plug-ins reach the entry by these names; a renamed or retyped slot breaks them
    // without a compiler error.
    void metaObjectInterface_data()
    {
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<int>("type");
        // Type and access are carried as plain int, so the enums of QMetaMethod need no
        // registration as meta types.
        QTest::addColumn<int>("access");

        const int slot = QMetaMethod::Slot;
        const int method = QMetaMethod::Method;
        const int pub = QMetaMethod::Public;
        const struct
        {
            const char* signature;
            int type;
            int access;
        } rows[] = {
            {"sigExistTaskPanelAIFuncChanged(bool, const QString&)", QMetaMethod::Signal, pub},
            {"onShowQORTalvoAI(const QVariantMap&)", slot, pub},
            {"onOpenTaskPanelCheckAIAccess(bool, const QVariantMap&)", slot, pub},
            {"updateTaskPanelTalvoVisible(bool)", method, pub},
            {"onTriggerAiFunc(const QString&, const QString&)", slot, pub},
            {"onReportAIFuncClick(const FunctionInfo&, const QString&)", slot, pub},
            {"onAiFuncCalled(const FunctionInfo&)", slot, pub},
            {"onGetFirstValidTaskPanelFuncEntryInfo(QVariantMap&)", slot, pub},
            {"onQueryFunctionInfo(const QString&, QVariantMap&)", slot, pub},
            {"onEntryVisibleChanged(const QString&, bool)", slot, pub},
            {"onCertificationFinish(bool)", slot, pub},
            {"onLoginStatusChanged()", slot, pub},
            {"onEquityStatusChanged(int)", slot, pub},
            {"updateIntranetAIEntryIconOnLoginChange(const QString&)", method, pub},
            {"showToast(const QString&)", method, pub},
            {"onAiFuncHovered(const FunctionInfo&, bool)", slot, pub},
            {"onAiFuncHover(const FunctionInfo&)", slot, pub},
            {"onAiFuncLeave(const FunctionInfo&)", slot, pub},
            {"notifyTalvoEntryClick(const QVariantMap&)", slot, pub},
            {"notifyKtaskpaneltalvoEntryClick(const QVariantMap&)", slot, pub},
            {"notifyTalvoSettingChanged(const QVariantMap&)", slot, pub},
            {"onShowAISettingsOnIntranet()", slot, pub},
            {"onGetDeepseekConfigInIntranet(const QString&, const ktalvo::KTalvoIpcResult&)", slot,
             pub},
            {"onAIBrandCfgChanged(const QVariantMap&)", slot, pub},
            {"onCategoryChanged()", slot, pub},
            {"onAiShowListChanged(const QVariantList&)", slot, pub},
            {"updateTalvoRbTabCmd()", method, pub},
            {"onFpcEntryConfigChanged()", slot, pub},
            {"resetEntryRelativeData()", method, pub},
            {"onPluginInstanceObjectRegisted(const QString&)", slot, pub},
            {"onEntryControlUpdate(bool, const QString&, const QString&)", slot, pub},
            {"delayInit()", slot, int(QMetaMethod::Protected)},
            {"bindTips()", slot, pub},
        };
        // The signatures are written as in the declaration and normalised here, since
        // indexOfMethod compares normalised text: "const QString&" becomes "QString", while
        // "QVariantMap&" keeps its reference. The readable form remains as the row's name.
        for (const auto& row : rows)
            QTest::newRow(row.signature)
                << QMetaObject::normalizedSignature(row.signature) << row.type << row.access;
    }

    void metaObjectInterface()
    {
        QFETCH(QByteArray, signature);
        QFETCH(int, type);
        QFETCH(int, access);
        const QMetaObject* meta = &KRbTalvoCommand::staticMetaObject;
        // Gives -1 if no method has exactly this name and these argument types, so a changed
        // argument is reported just like a missing method.
        const int index = meta->indexOfMethod(signature.constData());
        QVERIFY2(index >= 0, signature.constData());
        const QMetaMethod found = meta->method(index);
        QCOMPARE(int(found.methodType()), type);
        // A call by name through the meta-object also reaches a protected slot such as
        // delayInit(), so a change of access would go unnoticed there; this comparison catches it.
        QCOMPARE(int(found.access()), access);
        // Declared by the entry itself, not inherited from the host's command.
        QVERIFY(index >= meta->methodOffset());
    }
};

KTALVO_TEST_MAIN(TestEntryDispatch)
#include "tst_entrydispatch.moc"
