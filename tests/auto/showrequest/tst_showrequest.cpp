// The show request's flow on its own: plain values, a fake companion and a fake entry, no main
// window and no ribbon.
#include "functionrecord.h"
#include "ktestmain.h"
#include "logcapture.h"

#include "config/ktalvoentrytypes.h"
#include "entry/ktalvoshowrequest.h"

#include <QJsonDocument>
#include <QPointer>

namespace {
// QVariantMap keeps its keys sorted, so two maps with the same content give the same JSON text
// whatever the order of insertion, nested maps included. Comparing text rather than maps also
// makes a failed QCOMPARE print both sides readably.
QString text(const QVariantMap& map)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(map).toJson(QJsonDocument::Compact));
}
} // namespace

// The companion's access check: answers at once (Allow), later through the receiver's slot by
// name (Later), or refuses (Refuse). Keeps every request.
class FakeCompanion : public QObject
{
    Q_OBJECT
public:
    enum Mode
    {
        Allow,
        Later,
        Refuse
    };
    // With Later as the default, a test that never calls answer() leaves its pane request pending
    // and can inspect it.
    Mode mode = Later;
    QList<QVariantMap> requests;
    // The companion does not own the receiver. QPointer turns null if the object is destroyed
    // before a late answer.
    QPointer<QObject> receiver;
    QString slotName;

    // The flow gets this object as a plain QObject*, so it has to be reachable through the
    // meta-object. Name and parameter types are therefore part of the contract.
    Q_INVOKABLE bool checkAIAccess(const QVariantMap& request, QObject* answerTo,
                                   const QString& slot)
    {
        requests.append(request);
        receiver = answerTo;
        slotName = slot;
        if (mode == Allow)
            answer(true);
        // True in Later mode means that the question was taken, not that access was granted. In
        // Allow mode answer() has already run by now, inside the caller's own call, so the caller
        // must store its pending parameters before it asks.
        return mode != Refuse;
    }
    void answer(bool allowed)
    {
        // A direct call means the slot has finished when answer() returns, so tests can check the
        // journal right after it. The argument types must match the slot's bool and QVariantMap,
        // or the lookup by name fails.
        QMetaObject::invokeMethod(receiver, slotName.toLatin1().constData(), Qt::DirectConnection,
                                  Q_ARG(bool, allowed), Q_ARG(QVariantMap, QVariantMap()));
    }
};

// Takes the companion's answer by name, as the entry does.
class AccessReceiver : public QObject
{
    Q_OBJECT
public:
    KTalvoShowRequest* request = nullptr;
public Q_SLOTS:
    // The map is not used, but has to stay in the signature because answer() passes two arguments.
    void onOpenTaskPanelCheckAIAccess(bool allowed, const QVariantMap&)
    {
        request->onOpenTaskPanelCheckAIAccess(allowed);
    }
};

// The entry's side: a configuration, a window that is current or not, and a journal of what
// the flow asked of it ("lookup:KEY", "notify:KEY", "runApp:KEY", "triggerCmd:KEY",
// "webView", "intercepted:KEY", "pane:KEY").
struct FakeEntry
{
    QList<FunctionInfo> configured;
    bool window = true;
    bool webViewExists = false;
    FakeCompanion companion;
    AccessReceiver receiver;
    QStringList journal;
    // Set by the callables that action() builds. Pane and web view calls leave it as it was.
    QVariantMap lastDispatch;
    // Runs inside the pane request, as a handler that starts another one would.
    std::function<void()> duringPaneClick;
    // Declared last on purpose: members are built in order, so the companion, receiver and journal
    // exist when entry() runs. The callables capture this, so a FakeEntry must not be copied or
    // moved.
    KTalvoShowRequest request{entry()};

    FakeEntry() { receiver.request = &request; }

    KTalvoShowRequest::Entry entry()
    {
        KTalvoShowRequest::Entry e;
        e.appName = QStringLiteral("qor");
        e.visibleKey = [] { return QStringLiteral("qor_tabbarAIEntry_visible"); };
        // Matches without regard to case and returns the first hit, or a default record when there
        // is none. The key is journalled as asked for, before the search, so a failed lookup shows
        // up too.
        e.configuredFunction = [this](const QString& key) {
            journal << QStringLiteral("lookup:") + key;
            for (const FunctionInfo& info : configured)
                if (info.baseInfo.aiFuncKey.compare(key, Qt::CaseInsensitive) == 0)
                    return info;
            return FunctionInfo();
        };
        e.hasMainWindow = [this] { return window; };
        e.companion = [this]() -> QObject* { return &companion; };
        e.accessReceiver = &receiver;
        e.notifyBusiness = action(QStringLiteral("notify:"));
        e.runApp = action(QStringLiteral("runApp:"));
        e.triggerCmd = action(QStringLiteral("triggerCmd:"));
        // Journals the question itself, so tests can tell whether the flow looked for a web view
        // at all, not just what it did with the reply.
        e.existingWebView = [this] {
            journal << QStringLiteral("webView");
            return QVariantMap{{QStringLiteral("isExistTaskPanelTalvoWebView"), webViewExists},
                               {QStringLiteral("talvoId"), QStringLiteral("view-1")}};
        };
        // Adds the id from the web view's answer to the key, for example "intercepted:k@view-1",
        // which proves that the answer map was passed on along with the request.
        e.interceptedClick = [this](const QVariantMap& answer, const QVariantMap& params) {
            journal << QStringLiteral("intercepted:") + key(params) + QLatin1Char('@') +
                           answer.value(QStringLiteral("talvoId")).toString();
        };
        // The entry is written before the hook runs, so a request started inside the hook is
        // journalled after the one that started it.
        e.paneClick = [this](const QVariantMap& params) {
            journal << QStringLiteral("pane:") + key(params);
            if (duringPaneClick)
                duringPaneClick();
        };
        return e;
    }

    // The name is captured by value because the callable outlives the argument it was given.
    std::function<void(const QVariantMap&)> action(const QString& name)
    {
        return [this, name](const QVariantMap& params) {
            journal << name + key(params);
            lastDispatch = params;
        };
    }
    static QString key(const QVariantMap& params)
    {
        return params.value(QStringLiteral("ai_func_key")).toString();
    }
};

// The slots share no state: each builds its own FakeEntry or a bare Entry, so they can run in any
// order or singly. A slot ending in _data supplies the rows for the slot of the same name.
class TestShowRequest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void handOff_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("entrance");
        QTest::addColumn<QVariantMap>("customParams");
        QTest::addColumn<QString>("entry");
        // Reused in rows where a caller or entrance is set too, to show that these take precedence
        // over the position: with "KShortcut" the result is "shortcut", not "tab_vip".
        const QVariantMap vip{{"open_position", "tab_vip"}};
        QTest::newRow("ribbon") << "qor"
                                << ""
                                << "" << QVariantMap() << "toolbar";
        QTest::newRow("vip tab") << "qor"
                                 << ""
                                 << "" << vip << "tab_vip";
        QTest::newRow("other position")
            << "qor"
            << ""
            << "" << QVariantMap{{"open_position", "right_panel"}} << "toolbar";
        QTest::newRow("menu search") << "qor"
                                     << "KMenuWidgetTriggerItemQA_Mouse_Clicked"
                                     << "" << vip << "toolbar_search";
        QTest::newRow("shortcut wins over the vip tab") << "qor"
                                                        << "KShortcut"
                                                        << "" << vip << "shortcut";
        QTest::newRow("pdf context menu") << "pdf"
                                          << ""
                                          << "ViewRightMenu" << vip << "rightclick";
        // The same entrance counts only for the pdf app; here it is ignored and, with no position
        // given, the default "toolbar" remains.
        QTest::newRow("context menu outside pdf") << "qor"
                                                  << ""
                                                  << "ViewRightMenu" << QVariantMap() << "toolbar";
        QTest::newRow("document assistant tab") << "qor"
                                                << "qor_document_assistant_tab"
                                                << "" << vip << "qor_document_assistant_tab";
        QTest::newRow("callers are compared by case") << "qor"
                                                      << "kshortcut"
                                                      << "" << QVariantMap() << "toolbar";
    }

    void handOff()
    {
        QFETCH(QString, app);
        QFETCH(QString, caller);
        QFETCH(QString, entrance);
        QFETCH(QVariantMap, customParams);
        QFETCH(QString, entry);
        // Just the name is filled in, so handOffParams() has to work without any of the callables.
        KTalvoShowRequest::Entry plain;
        plain.appName = app;
        KTalvoShowRequest request(plain);
        request.choose(functionRecord("ai_write", OpenTaskPanel, customParams));
        const QVariantMap expected{{"ai_func_key", "ai_write"},
                                   {"custom_params", customParams},
                                   {"plugin_name", "ktaskpaneltalvo"},
                                   {"entry", entry}};
        QCOMPARE(text(request.handOffParams(caller, entrance)), text(expected));
        // Handing over changes nothing: the function waits for the show request.
        QCOMPARE(request.currentFuncInfo().baseInfo.aiFuncKey, QStringLiteral("ai_write"));
    }

    // Which function a show request runs, and what stays chosen afterwards.
    void selection_data()
    {
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<bool>("window");
        QTest::addColumn<QStringList>("journal");
        QTest::addColumn<QString>("stillChosen");
        // No lookup in the journal: the saved record is run directly, and that use clears the
        // choice.
        QTest::newRow("the chosen function") << QVariantMap{{"ai_func_key", "ai_chosen"}} << true
                                             << QStringList{"notify:ai_chosen"} << "";
        QTest::newRow("another configured function")
            << QVariantMap{{"ai_func_key", "ai_app"}} << true
            << QStringList{"lookup:ai_app", "runApp:ai_app"} << "ai_chosen";
        // The two comparisons differ. The saved key is matched exactly, so "AI_CHOSEN" misses it
        // and goes to the lookup, which ignores case and finds the record. The dispatched key
        // keeps the request's spelling, and the choice stays.
        QTest::newRow("the chosen key is compared by case")
            << QVariantMap{{"ai_func_key", "AI_CHOSEN"}} << true
            << QStringList{"lookup:AI_CHOSEN", "notify:AI_CHOSEN"} << "ai_chosen";
        QTest::newRow("an unknown key runs nothing")
            << QVariantMap{{"ai_func_key", "ai_unknown"}} << true
            << QStringList{"lookup:ai_unknown"} << "ai_chosen";
        // The journal stays empty although the pane is requested, because the companion has not
        // answered yet; selection() counts the access check instead. The choice is used up all the
        // same.
        QTest::newRow("forced open")
            << QVariantMap{{"ai_func_key", "ai_chosen"}, {"ai_force_open_taskpanel", true}} << true
            << QStringList() << "";
        // The window is checked first: there is no lookup, no access check, and the choice is kept
        // for a later request.
        QTest::newRow("without its window")
            << QVariantMap{{"ai_func_key", "ai_chosen"}} << false << QStringList() << "ai_chosen";
    }

    void selection()
    {
        QFETCH(QVariantMap, params);
        QFETCH(bool, window);
        QFETCH(QStringList, journal);
        QFETCH(QString, stillChosen);
        FakeEntry e;
        e.window = window;
        // The chosen function is configured as well, so a missing "lookup:" entry shows that the
        // saved record was used and not merely that the lookup failed.
        e.configured = {functionRecord("ai_chosen", NotifyBusiness),
                        functionRecord("ai_app", RunApp)};
        e.request.choose(functionRecord("ai_chosen", NotifyBusiness));
        e.request.show(params);
        QCOMPARE(e.journal, journal);
        QCOMPARE(e.request.currentFuncInfo().baseInfo.aiFuncKey, stillChosen);
        const bool opensPane = params.value("ai_force_open_taskpanel").toBool() && window;
        QCOMPARE(e.companion.requests.size(), opensPane ? 1 : 0);
    }

    // A request without a key goes to the pane and does not use up the chosen function, unlike a
    // forced open that names it.
    void emptyKeyOpensThePane()
    {
        FakeEntry e;
        e.request.choose(functionRecord("ai_chosen", NotifyBusiness));
        e.request.show(QVariantMap{{"open_position", "tab_vip"}});
        QCOMPARE(e.journal, QStringList());
        QCOMPARE(e.companion.requests.size(), 1);
        QCOMPARE(e.request.pendingPaneParams().value("open_position").toString(),
                 QStringLiteral("tab_vip"));
        QCOMPARE(e.request.currentFuncInfo().baseInfo.aiFuncKey, QStringLiteral("ai_chosen"));
    }

    // The request's parameters add to the function's own, one level deep; the action run is
    // the record's, whatever the request says.
    void mergedDispatch()
    {
        FakeEntry e;
        e.request.choose(functionRecord("ai_chosen", RunApp, {{"app_action", "open"}}));
        e.request.show(QVariantMap{{"ai_func_key", "ai_chosen"},
                                   {"custom_params", QVariantMap{{"from", "menu"}}},
                                   {"exec_action", "notify_business"},
                                   {"app_id", "app-7"}});
        // The record says RunApp, so that runs even though the request carries "notify_business".
        QCOMPARE(e.journal, QStringList{"runApp:ai_chosen"});
        // Both sides survive the merge: "app_action" from the record and "from" from the request.
        // A plain overwrite of custom_params would lose the first.
        QCOMPARE(text(e.lastDispatch.value("custom_params").toMap()),
                 text({{"app_action", "open"}, {"from", "menu"}}));
        QCOMPARE(e.lastDispatch.value("exec_action").toString(), QStringLiteral("notify_business"));
        QCOMPARE(e.lastDispatch.value("app_id").toString(), QStringLiteral("app-7"));
    }

    void execAiFuncAction_data()
    {
        // An int rather than the enum, so that rows can hold values outside it, such as -1 and 99.
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("journal");
        QTest::addColumn<int>("accessChecks");
        QTest::newRow("notify") << int(NotifyBusiness) << QStringList{"notify:k"} << 0;
        QTest::newRow("task pane") << int(OpenTaskPanel) << QStringList() << 1;
        QTest::newRow("run app") << int(RunApp) << QStringList{"runApp:k"} << 0;
        QTest::newRow("host command") << int(TriggerCmd) << QStringList{"triggerCmd:k"} << 0;
        QTest::newRow("plug-in") << int(RunPlugin) << QStringList() << 0;
        QTest::newRow("none") << -1 << QStringList() << 0;
        QTest::newRow("unknown") << 99 << QStringList() << 0;
    }

    void execAiFuncAction()
    {
        QFETCH(int, action);
        QFETCH(QStringList, journal);
        QFETCH(int, accessChecks);
        FakeEntry e;
        e.request.execAiFuncAction(action, {{"ai_func_key", "k"}});
        QCOMPARE(e.journal, journal);
        QCOMPARE(e.companion.requests.size(), accessChecks);
    }

    void accessRequest_data()
    {
        // A QVariant can be invalid, which accessRequest() takes as "leave the key out". That
        // keeps an absent position apart from one present but empty.
        QTest::addColumn<QVariant>("position");
        QTest::addColumn<QString>("expected");
        QTest::newRow("given") << QVariant("tab_vip") << "tab_vip";
        QTest::newRow("absent") << QVariant() << "toolbar";
        QTest::newRow("empty") << QVariant("") << "toolbar";
    }

    void accessRequest()
    {
        QFETCH(QVariant, position);
        QFETCH(QString, expected);
        FakeEntry e;
        QVariantMap params{{"ai_func_key", "k"}};
        if (position.isValid())
            params.insert("open_position", position);
        QVERIFY(e.request.openTaskPanelCheckAIAccess(params));
        QCOMPARE(e.companion.requests.size(), 1);
        QCOMPARE(text(e.companion.requests.first()),
                 text({{"entryId", "qor_tabbarAIEntry_visible"},
                       {"comp", "qor"},
                       {"open_position", expected},
                       {"product_name", "qor-qor-pc"},
                       {"ai_type", "AI_assistant"},
                       {"intention_code", "qor_qor_historical"}}));
        QCOMPARE(e.companion.receiver.data(), static_cast<QObject*>(&e.receiver));
        QCOMPARE(e.companion.slotName, QStringLiteral("onOpenTaskPanelCheckAIAccess"));
        // The "toolbar" fallback goes into the companion's request alone; the pending parameters
        // stay as the caller gave them.
        QCOMPARE(text(e.request.pendingPaneParams()), text(params));
    }

    // What the companion's answer opens, and that the waiting request is gone afterwards.
    void accessAnswer_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("later");
        QTest::addColumn<bool>("webViewExists");
        QTest::addColumn<bool>("fromWeb");
        QTest::addColumn<bool>("returned");
        QTest::addColumn<QStringList>("journal");
        QTest::newRow("allowed at once") << int(FakeCompanion::Allow) << false << false << false
                                         << true << QStringList{"webView", "pane:k"};
        QTest::newRow("allowed later") << int(FakeCompanion::Later) << true << false << false
                                       << true << QStringList{"webView", "pane:k"};
        QTest::newRow("the document's web view exists")
            << int(FakeCompanion::Later) << true << true << false << true
            << QStringList{"webView", "intercepted:k@view-1"};
        // A web view exists here as well, yet the journal has no "webView": a call from the web
        // page goes to the pane without asking.
        QTest::newRow("asked by the web page")
            << int(FakeCompanion::Later) << true << true << true << true << QStringList{"pane:k"};
        QTest::newRow("refused") << int(FakeCompanion::Refuse) << false << false << false << false
                                 << QStringList();
    }

    void accessAnswer()
    {
        QFETCH(int, mode);
        QFETCH(bool, later);
        QFETCH(bool, webViewExists);
        QFETCH(bool, fromWeb);
        QFETCH(bool, returned);
        QFETCH(QStringList, journal);
        FakeEntry e;
        e.companion.mode = FakeCompanion::Mode(mode);
        e.webViewExists = webViewExists;
        QVariantMap params{{"ai_func_key", "k"}};
        if (fromWeb)
            params.insert("isCallFromWeb", true);
        QCOMPARE(e.request.openTaskPanelCheckAIAccess(params), returned);
        if (later) {
            // Nothing may happen before the answer, not even the search for a web view.
            QCOMPARE(e.journal, QStringList());
            e.companion.answer(true);
        }
        QCOMPARE(e.journal, journal);
        QVERIFY(e.request.pendingPaneParams().isEmpty());
    }

    // The call itself succeeds because the companion took the question. The later denial drops the
    // pending parameters without looking for a web view.
    void accessDeniedLater()
    {
        FakeEntry e;
        QVERIFY(e.request.openTaskPanelCheckAIAccess({{"ai_func_key", "k"}}));
        e.companion.answer(false);
        QCOMPARE(e.journal, QStringList());
        QVERIFY(e.request.pendingPaneParams().isEmpty());
    }

    void withoutCompanion()
    {
        KTalvoShowRequest::Entry plain;
        plain.appName = QStringLiteral("qor");
        // A window is reported so that show() gets past that check and reaches the callables that
        // were left out.
        plain.hasMainWindow = [] { return true; };
        KTalvoShowRequest request(plain);
        QVERIFY(!request.openTaskPanelCheckAIAccess({{"ai_func_key", "k"}}));
        // No callable given: nothing runs, nothing breaks.
        request.execAiFuncAction(NotifyBusiness, {});
        request.show({{"ai_func_key", "k"}});
        // This answer arrives with no request waiting, which must be harmless too.
        request.onOpenTaskPanelCheckAIAccess(true);
    }

    // A pane request that starts another one: the new request waits, the answered one is gone.
    void requestStartedDuringTheAnswer()
    {
        FakeEntry e;
        bool started = false;
        // The flag stops the second pane click from starting a third request.
        e.duringPaneClick = [&e, &started] {
            if (!started) {
                started = true;
                e.request.openTaskPanelCheckAIAccess({{"ai_func_key", "second"}});
            }
        };
        QVERIFY(e.request.openTaskPanelCheckAIAccess({{"ai_func_key", "first"}}));
        e.companion.answer(true);
        QCOMPARE(e.journal, (QStringList{"webView", "pane:first"}));
        // This holds only if the pending parameters are cleared before the pane click. Clearing
        // them afterwards would wipe out "second", which was stored during that click.
        QCOMPARE(e.request.pendingPaneParams().value("ai_func_key").toString(),
                 QStringLiteral("second"));
        e.companion.answer(true);
        QCOMPARE(e.journal, (QStringList{"webView", "pane:first", "webView", "pane:second"}));
    }

    void resetForgetsTheChoice()
    {
        FakeEntry e;
        // Configured with a different action from the chosen record, so the journal shows which of
        // the two ran: "triggerCmd" after the reset, where the forgotten choice would have given
        // "notify".
        e.configured = {functionRecord("ai_chosen", TriggerCmd)};
        e.request.choose(functionRecord("ai_chosen", NotifyBusiness));
        e.request.reset();
        QVERIFY(e.request.currentFuncInfo().baseInfo.aiFuncKey.isEmpty());
        e.request.show({{"ai_func_key", "ai_chosen"}});
        QCOMPARE(e.journal, (QStringList{"lookup:ai_chosen", "triggerCmd:ai_chosen"}));
    }

    void showIsLogged()
    {
        FakeEntry e;
        e.request.choose(functionRecord("ai_chosen", NotifyBusiness));
        // Created after choose(), so that the count covers what show() writes.
        LogCapture log;
        e.request.show({{"ai_func_key", "ai_chosen"}});
        const QStringList texts = log.texts(QStringLiteral("ktalvoentry"));
        QCOMPARE(texts.size(), 3);
        const QString label = QStringLiteral("func: KRbTalvoCommand::onShowQORTalvoAI, info: ");
        QVERIFY(texts.at(0).startsWith(label));
        QVERIFY(texts.at(0).contains(QStringLiteral("ai_chosen")));
        QCOMPARE(texts.at(1), label + QStringLiteral("aiFuncKey is same with curr saved"));
        QVERIFY(texts.at(2).startsWith(label));
    }
};

// The Q_OBJECT classes are defined in this .cpp, so the moc output has to be included after them.
KTALVO_TEST_MAIN(TestShowRequest)
#include "tst_showrequest.moc"
