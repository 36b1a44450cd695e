#include "account/kaccountsdk.h"
#include "app/kapplication.h"
#include "app/kapptranslators.h"
#include "app/kcoreapplication.h"
#include "app/kxapplication.h"
#include "assistant/ktalvomanager.h"
#include "assistant/ktalvoservice.h"
#include "command/kcommands.h"
#include "command/klistcommand.h"
#include "command/kxhostcommand.h"
#include "config/kccpluginssettings.h"
#include "config/kdomainmgr.h"
#include "config/kentrycontrol.h"
#include "config/kfpccomb.h"
#include "config/knc.h"
#include "config/koperationstrategyproxy.h"
#include "config/ksettingsstore.h"
#include "countingcommand.h"
#include "eventcapture.h"
#include "ktestmain.h"
#include "libraries/klibraries.h"
#include "lite/klitetoastwidget.h"
#include "lite/kliteuires.h"
#include "lite/kskin.h"
#include "logcapture.h"
#include "plugins/kappcenterdelegate.h"
#include "plugins/kpluginmanager.h"
#include "profilebuilder.h"
#include "ribbon/kmenuwidget.h"
#include "ribbon/ktoolbutton.h"
#include "runtime/kgotouri.h"
#include "runtime/khostjournal.h"
#include "runtime/kpicture.h"
#include "runtime/kprocess.h"
#include "runtime/kruntime.h"
#include "taskpane/kcefviewmanager.h"
#include "taskpane/kcefviewwidget.h"
#include "taskpane/kxtaskpaneapiadapter.h"
#include "taskpane/kxtaskpanecontainer.h"
#include "unwritablepath.h"
#include "usage/kdcinfoc.h"
#include "usage/kdcinfocdetail.h"
#include "window/kxcoreapplication.h"
#include "window/kxcorewindow.h"
#include "window/kxdocument.h"
#include "window/kxmainwindow.h"
#include "window/kxsubwindow.h"
#include "window/kxtaskpaneplugincommand.h"

#include <QDataStream>
#include <QHBoxLayout>
#include <QLabel>
#include <QLockFile>
#include <QMetaEnum>
#include <QPainter>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kHost = QStringLiteral("khost");

QString objectId(const void* object)
{
    return QString::number(qint64(quintptr(object)));
}

QJsonArray twoDocuments()
{
    return QJsonArray{QJsonObject{{"id", 11}, {"name", "Report"}, {"active", true}},
                      QJsonObject{{"id", 12}}};
}

// The profile the pane tests share: two documents, the first active, a word processor whose
// assistant is a manager, and the given "taskPane" object.
void applyPaneProfile(const QJsonObject& taskPane = QJsonObject(), bool loggedIn = false)
{
    ProfileBuilder profile;
    profile.set("documents", twoDocuments())
        .set("assistant", QJsonObject{{"qor", QJsonObject{{"kind", "manager"}}}})
        .set("account", QJsonObject{{"loggedIn", loggedIn}});
    if (!taskPane.isEmpty())
        profile.set("taskPane", taskPane);
    profile.apply();
}

// A word-processor main window, the current one, with the pane profile applied first.
class PaneFixture
{
public:
    explicit PaneFixture(const QJsonObject& taskPane = QJsonObject())
    {
        applyPaneProfile(taskPane);
        window = std::make_unique<KxMainWindow>(QStringLiteral("qor"));
        KxApplication::instance()->setCurrentMainWindow(window.get());
        khostjournal::clear();
    }

    KxTaskPanePluginCommand* pane() const
    {
        return qobject_cast<KxTaskPanePluginCommand*>(
            window->commands()->command(QStringLiteral("TpTalvo")));
    }
    KxTaskPaneContainer* container() const { return window->taskpaneContainer(); }
    QString docId(int index) const
    {
        return objectId(KxApplication::instance()->coreApplication()->document(index));
    }
    QString viewId(int index) const { return objectId(window->subWindow(index)->coreWindow()); }
    QVariant ask(const QString& method, const QVariantMap& entries = QVariantMap()) const
    {
        QVariantMap request = entries;
        request.insert(QStringLiteral("invokeMethod"), method);
        return pane()->invokeTargetCmdMethodWithReturnArg(request);
    }
    QString talvoIdOf(int index) const
    {
        for (const QVariant& view : pane()->webViews()) {
            if (view.toMap().value("docId") == docId(index))
                return view.toMap().value("talvoId").toString();
        }
        return QString();
    }

    std::unique_ptr<KxMainWindow> window;
};

QVariantMap queryOf(const QString& url)
{
    QVariantMap items;
    for (const auto& item : QUrlQuery(QUrl(url)).queryItems(QUrl::FullyDecoded))
        items.insert(item.first, item.second);
    return items;
}

QVariantList journalCalls(const QString& call)
{
    QVariantList out;
    for (const QVariant& entry : khostjournal::entries()) {
        if (entry.toMap().value("call") == call)
            out << entry;
    }
    return out;
}

// A receiver of the operation strategy's show list.
class ShowListReceiver : public QObject
{
    Q_OBJECT
public:
    QVariantList received;
    int calls = 0;
public Q_SLOTS:
    void onAiShowListChanged(const QVariantList& list)
    {
        received = list;
        ++calls;
    }
};

// The watcher a module registers with the entry control.
class HiddenReceiver : public QObject
{
    Q_OBJECT
public:
    QVariantList calls;
public Q_SLOTS:
    void onEntryHidden(bool hidden, const QString& key, const QString& appName)
    {
        calls << QVariant(QVariantList{hidden, key, appName});
    }
};
} // namespace

class TestHostStandIns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void windowDocumentFollowsProfile();
    void windowCommands();
    void paneCheckExist_data();
    void paneCheckExist();
    void paneCreateAndSwitch();
    void paneSwitchRefused_data();
    void paneSwitchRefused();
    void paneUnknownMethod_data();
    void paneUnknownMethod();
    void paneTriggerShowsThePage();
    void paneLoadedPageGoneBeforeItIsTold();
    void paneViewsGoWithTheProfile();
    void containerTriState_data();
    void containerTriState();
    void containerPageDestroyed();
    void containerWidthFollowsItsPage_data();
    void containerWidthFollowsItsPage();
    void webviewInitState_data();
    void webviewInitState();
    void taskPaneProfileRefusals_data();
    void taskPaneProfileRefusals();
    void journalOfHostCalls();
    void appCenterUnknownMethod();
    void toastShowsAndHides();
    void toastRefusesBadInput();
    void toastKeepsItsTextWhole_data();
    void toastKeepsItsTextWhole();

    void usageSinkKeepsEveryArgument_data();
    void usageSinkKeepsEveryArgument();
    void strategyArgumentTypes_data();
    void strategyArgumentTypes();
    void namesAreExact();
    void commandNeedsLogin_data();
    void commandNeedsLogin();
    void skinIconNeedsColorGroup();
    void picturesAreDecodedAtTheDrawnSize_data();
    void picturesAreDecodedAtTheDrawnSize();
    void iconFilesAreReadOnlyWhenRegular_data();
    void iconFilesAreReadOnlyWhenRegular();
    void resourceIconsAreDrawnAtTheDrawnSize_data();
    void resourceIconsAreDrawnAtTheDrawnSize();
    void resourceIconModes_data();
    void resourceIconModes();
    void assistantDefaultConfigReadOnlyWhenRegular();
    void assistantDefaultConfigFollowsItsFile_data();
    void assistantDefaultConfigFollowsItsFile();
    void settingsStoreFilesAreQtsFiles();
    void settingsStoreOpensOnlyRegularFiles_data();
    void settingsStoreOpensOnlyRegularFiles();
    void settingsStoreWriteThatFailsIsTakenBack();
    void journalsKeepTheLastEntries();
    void settingsStoreLockOfALiveProcess_data();
    void settingsStoreLockOfALiveProcess();
    void relativeAddonsRootStandsBesideTheProgram_data();
    void relativeAddonsRootStandsBesideTheProgram();

    void checkUrl_data();
    void checkUrl();
    void featureRecords();
    void vuzeroKeepsWhatIsWritten();
    void dialogServicesFromTheProfile();
    void dialogServicesRefuseBadProfiles_data();
    void dialogServicesRefuseBadProfiles();
    void pagesAndStartPageCommands();
    void anotherAccountIsAnnounced();
    void standInsKeepWhatTheyAreGiven();
    void modulesTextsOutliveTheModule();

private:
    QTemporaryDir m_addons;
};

void TestHostStandIns::initTestCase()
{
    // The companion's page, so that the pane finds it installed.
    QVERIFY(m_addons.isValid());
    QVERIFY(QDir(m_addons.path()).mkpath(QStringLiteral("ktalvoentrylite/web")));
    QFile page(m_addons.filePath(QStringLiteral("ktalvoentrylite/web/assistant.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><body>assistant</body></html>");
    page.close();
    KLibraries::setAddonsRoot(m_addons.path());
}

void TestHostStandIns::cleanupTestCase()
{
    KLibraries::setAddonsRoot(QString());
    ProfileBuilder().apply();
}

void TestHostStandIns::init()
{
    khostjournal::clear();
}

void TestHostStandIns::windowDocumentFollowsProfile()
{
    PaneFixture f;
    KxMainWindow* window = f.window.get();
    // The default is the active document.
    QCOMPARE(window->documentIndex(), 0);
    KxSubWindow* subWindow = window->currentSubWindow();
    QVERIFY(subWindow && subWindow->coreWindow());
    QCOMPARE(subWindow->coreWindow()->document()->docId(), quint64(11));
    QCOMPARE(subWindow->coreWindow()->document()->name(), QStringLiteral("Report"));
    QCOMPARE(window->getActiveView()->objectName(), QStringLiteral("documentArea"));

    window->setDocumentIndex(1);
    QCOMPARE(window->currentSubWindow()->coreWindow()->document()->docId(), quint64(12));
    QCOMPARE(window->currentSubWindow()->coreWindow()->document()->name(),
             QStringLiteral("Document 12"));

    // New documents replace the old ones; the views look them up again, never dangle.
    KxCoreWindow* second = window->currentSubWindow()->coreWindow();
    ProfileBuilder()
        .set("documents", QJsonArray{QJsonObject{{"id", 21}}, QJsonObject{{"id", 22}}})
        .apply();
    QCOMPARE(second->document()->docId(), quint64(22));
    ProfileBuilder().set("documents", QJsonArray{QJsonObject{{"id", 31}}}).apply();
    QVERIFY(!second->document());
    QVERIFY(!window->currentSubWindow());

    window->setDocumentIndex(-1);
    QVERIFY(!window->currentSubWindow());
    window->setDocumentIndex(0);
    QCOMPARE(window->currentSubWindow()->coreWindow()->document()->docId(), quint64(31));
    ProfileBuilder().apply();
    QVERIFY(!window->currentSubWindow());

    // The page shows the document, a grey desk around it.
    applyPaneProfile();
    window->resize(1000, 500);
    const QImage page = window->getActiveView()->grab().toImage();
    QCOMPARE(page.pixelColor(3, 3), QColor(0xe3, 0xe5, 0xe8));
    QCOMPARE(page.pixelColor(page.width() / 2, 30), QColor(Qt::white));
}

void TestHostStandIns::windowCommands()
{
    PaneFixture f;
    KCommands* commands = f.window->commands();
    QVERIFY(f.pane());
    QVERIFY(!f.pane()->needLogin());
    for (const char* id :
         {"TpTypesetting", "PdfFullTextTranslate", "DekSmartBeautify", "NumoSmartChart"}) {
        KCommand* command = commands->command(QLatin1String(id));
        QVERIFY2(qobject_cast<KxHostCommand*>(command), id);
        QCOMPARE(command->host(), f.window.get());
        QVERIFY(command->needLogin());
    }
    QVERIFY(!commands->command(QStringLiteral("tptalvo")));

    // A host command journals every dynamic property it carries when triggered.
    KCommand* typesetting = commands->command(QStringLiteral("TpTypesetting"));
    QSignalSpy triggered(typesetting, &KCommand::triggered);
    typesetting->setProperty("_Caller_", QStringLiteral("ai_layout"));
    typesetting->setProperty("preset", QVariantMap{{"a", 1}});
    typesetting->trigger();
    typesetting->setProperty("_Caller_", QVariant());
    typesetting->trigger();
    QCOMPARE(triggered.count(), 2);
    QCOMPARE(khostjournal::entries(),
             (QVariantList{
                 QVariantMap{{"call", "trigger"},
                             {"command", "TpTypesetting"},
                             {"properties", QVariantMap{{"_Caller_", "ai_layout"},
                                                        {"preset", QVariantMap{{"a", 1}}}}}},
                 QVariantMap{{"call", "trigger"},
                             {"command", "TpTypesetting"},
                             {"properties", QVariantMap{{"preset", QVariantMap{{"a", 1}}}}}}}));
}

void TestHostStandIns::paneCheckExist_data()
{
    QTest::addColumn<QJsonObject>("taskPane");
    QTest::addColumn<int>("askedDocument");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("intercept");
    QTest::addColumn<bool>("hasTalvoId");

    QTest::newRow("no web view") << QJsonObject() << 0 << false << false << false;
    QTest::newRow("the document's view, intercepting")
        << QJsonObject{{"openIntercept", true},
                       {"webViews", QJsonArray{QJsonObject{{"document", 0}}}}}
        << 0 << true << true << true;
    QTest::newRow("a view of another document only")
        << QJsonObject{{"webViews", QJsonArray{QJsonObject{{"document", 1}}}}} << 0 << true << false
        << false;
    QTest::newRow("a waiting view counts")
        << QJsonObject{{"webViews", QJsonArray{QJsonObject{{"document", 1}, {"state", "waiting"}}}}}
        << 1 << true << false << true;
}

void TestHostStandIns::paneCheckExist()
{
    QFETCH(QJsonObject, taskPane);
    QFETCH(int, askedDocument);
    QFETCH(bool, exists);
    QFETCH(bool, intercept);
    QFETCH(bool, hasTalvoId);
    PaneFixture f(taskPane);
    LogCapture log;

    const QVariantMap args{{"invokeMethod", "checkExistTaskPanelTalvoWebView"},
                           {"docId", f.docId(askedDocument)}};
    const QVariant answer = f.pane()->invokeTargetCmdMethodWithReturnArg(args);
    QCOMPARE(answer.toMap(),
             (QVariantMap{{"isExistTaskPanelTalvoWebView", exists},
                          {"open_intercept", intercept},
                          {"talvoId", hasTalvoId ? f.talvoIdOf(askedDocument) : QString()}}));
    if (hasTalvoId)
        QVERIFY(!f.talvoIdOf(askedDocument).isEmpty());
    QCOMPARE(khostjournal::entries(),
             QVariantList{QVariantMap({{"call", "invokeTargetCmdMethod"}, {"args", args}})});
    QCOMPARE(log.texts(kHost), QStringList());

    // The document id is text; anything else is refused.
    const QVariant refused = f.ask("checkExistTaskPanelTalvoWebView", {{"docId", 11}});
    QVERIFY(!refused.isValid());
    QCOMPARE(log.texts(kHost),
             QStringList{"task pane TpTalvo: \"checkExistTaskPanelTalvoWebView\" needs \"docId\" "
                         "as text, got int; no answer"});
}

void TestHostStandIns::paneCreateAndSwitch()
{
    PaneFixture f;
    LogCapture log;
    const QVariantMap request{{"ai_func_key", "ai_polish"}, {"entry", "toolbar"}};
    const QVariantMap created = f.ask("createTalvoWebView", request).toMap();
    QCOMPARE(created.value("success"), QVariant(true));
    QCOMPARE(created.value("docId").toString(), f.docId(0));
    QCOMPARE(created.value("docViewId").toString(), f.viewId(0));
    const QString talvoId = created.value("talvoId").toString();
    QCOMPARE(talvoId, f.talvoIdOf(0));
    KCefViewWidget* view = f.pane()->webView(f.docId(0));
    QVERIFY(view);
    QCOMPARE(queryOf(view->params().url).value("ai_func_key"), QVariant("ai_polish"));
    QCOMPARE(f.container()->GetVisible(), 0);

    // The document has its view: asking again makes no second one.
    QCOMPARE(f.ask("createTalvoWebView", request).toMap(), created);
    QCOMPARE(f.pane()->webViews().size(), 1);

    QVariantMap switchRequest = created;
    switchRequest.insert("invokeMethod", "switchTalvoWebView");
    f.pane()->invokeTargetCmdMethod(switchRequest);
    QCOMPARE(f.container()->GetVisible(), 2);
    QVERIFY(f.container()->activeItem());
    QCOMPARE(f.container()->activeItem()->command(), f.pane());
    QCOMPARE(f.container()->activeItem()->widget(), view);
    QCOMPARE(log.texts(kHost), QStringList());
    QCOMPARE(journalCalls("invokeTargetCmdMethod").size(), 3);
    QCOMPARE(journalCalls("invokeTargetCmdMethod").last().toMap().value("args"),
             QVariant(switchRequest));

    // A window showing no document makes no view.
    f.window->setDocumentIndex(-1);
    QCOMPARE(f.ask("createTalvoWebView", request).toMap(), QVariantMap({{"success", false}}));
    QCOMPARE(log.texts(kHost),
             QStringList{"task pane TpTalvo: \"createTalvoWebView\": no web view for the "
                         "window's document"});
}

void TestHostStandIns::paneSwitchRefused_data()
{
    QTest::addColumn<QString>("docKey");
    QTest::addColumn<QVariant>("docValue");
    QTest::addColumn<QString>("talvoKey");
    QTest::addColumn<QVariant>("talvoValue");
    QTest::addColumn<QString>("warning");

    // "DOC0"/"DOC1": the id text of that document; "VIEW0"/"VIEW1": its web view's id.
    QTest::newRow("unknown view") << "docId" << QVariant("DOC0") << "talvoId"
                                  << QVariant("talvo-none")
                                  << "\"switchTalvoWebView\": no web view \"talvo-none\" for "
                                     "document DOC0; nothing shown";
    QTest::newRow("another document's view")
        << "docId" << QVariant("DOC0") << "talvoId" << QVariant("VIEW1")
        << "\"switchTalvoWebView\": no web view \"VIEW1\" for document DOC0; nothing shown";
    QTest::newRow("no view id") << "docId" << QVariant("DOC0") << "" << QVariant()
                                << "\"switchTalvoWebView\" needs \"talvoId\" as text, got none; "
                                   "no answer";
    QTest::newRow("document id not text")
        << "docId" << QVariant(11) << "talvoId" << QVariant("VIEW0")
        << "\"switchTalvoWebView\" needs \"docId\" as text, got int; no answer";
}

void TestHostStandIns::paneSwitchRefused()
{
    QFETCH(QString, docKey);
    QFETCH(QVariant, docValue);
    QFETCH(QString, talvoKey);
    QFETCH(QVariant, talvoValue);
    QFETCH(QString, warning);
    PaneFixture f(QJsonObject{
        {"webViews", QJsonArray{QJsonObject{{"document", 0}}, QJsonObject{{"document", 1}}}}});
    const auto expand = [&](QString text) {
        return text.replace("DOC0", f.docId(0))
            .replace("VIEW0", f.talvoIdOf(0))
            .replace("VIEW1", f.talvoIdOf(1));
    };
    QVariantMap request{{"invokeMethod", "switchTalvoWebView"}};
    request.insert(docKey, docValue.userType() == QMetaType::QString
                               ? QVariant(expand(docValue.toString()))
                               : docValue);
    if (!talvoKey.isEmpty())
        request.insert(talvoKey, expand(talvoValue.toString()));
    LogCapture log;
    f.pane()->invokeTargetCmdMethod(request);
    QCOMPARE(f.container()->GetVisible(), 0);
    QVERIFY(!f.container()->activeItem());
    QCOMPARE(log.texts(kHost), QStringList{"task pane TpTalvo: " + expand(warning)});
}

void TestHostStandIns::paneUnknownMethod_data()
{
    QTest::addColumn<QVariant>("method");
    QTest::addColumn<bool>("withReturn");
    QTest::addColumn<QString>("named");

    QTest::newRow("unknown name") << QVariant("openTalvoWebView") << true << "openTalvoWebView";
    QTest::newRow("letter case differs")
        << QVariant("CreateTalvoWebView") << true << "CreateTalvoWebView";
    QTest::newRow("no method") << QVariant() << true << "";
    QTest::newRow("method not text")
        << QVariant(QStringList{"createTalvoWebView"}) << true << "createTalvoWebView";
    QTest::newRow("unknown name, no return")
        << QVariant("openTalvoWebView") << false << "openTalvoWebView";
}

void TestHostStandIns::paneUnknownMethod()
{
    QFETCH(QVariant, method);
    QFETCH(bool, withReturn);
    QFETCH(QString, named);
    PaneFixture f;
    QVariantMap request{{"docId", f.docId(0)}};
    if (method.isValid())
        request.insert("invokeMethod", method);
    LogCapture log;
    if (withReturn)
        QVERIFY(!f.pane()->invokeTargetCmdMethodWithReturnArg(request).isValid());
    else
        f.pane()->invokeTargetCmdMethod(request);
    QCOMPARE(log.texts(kHost),
             QStringList{
                 QStringLiteral("task pane TpTalvo: unknown method \"%1\"; no answer").arg(named)});
    QCOMPARE(khostjournal::entries(),
             QVariantList{QVariantMap({{"call", "invokeTargetCmdMethod"}, {"args", request}})});
    QVERIFY(f.pane()->webViews().isEmpty());
}

// A page that had loaded is told loaded from the event loop; a view closed by then is not.
void TestHostStandIns::paneLoadedPageGoneBeforeItIsTold()
{
    PaneFixture f;
    KxTaskPanePluginCommand* pane = f.pane();
    QSignalSpy loaded(pane, &KxTaskPanePluginCommand::loadFinished);
    pane->trigger();
    QVERIFY(loaded.wait(5000));
    QCoreApplication::processEvents();
    loaded.clear();

    pane->trigger();
    QCOMPARE(loaded.count(), 0);
    delete pane->webView(f.docId(0));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(loaded.count(), 0);
    QVERIFY(!pane->webView(f.docId(0)));
}

void TestHostStandIns::paneTriggerShowsThePage()
{
    PaneFixture f;
    KxTaskPanePluginCommand* pane = f.pane();
    QSignalSpy loaded(pane, &KxTaskPanePluginCommand::loadFinished);
    QSignalSpy triggered(pane, &KCommand::triggered);
    pane->setProperty("ai_func_key", QStringLiteral("ai_summary"));
    pane->setProperty("__trigger_source__", QStringLiteral("toolbar"));
    pane->setProperty("entry", QStringLiteral("tab_vip"));
    pane->setProperty("action", QStringLiteral("summarize & share"));
    pane->setProperty("plugin_name", QStringLiteral("kwebqortalvo"));
    pane->setProperty("_Caller_", QStringLiteral("KQorTalvoCommand"));
    pane->trigger();

    const QVariantMap properties{{"ai_func_key", "ai_summary"},
                                 {"__trigger_source__", "toolbar"},
                                 {"entry", "tab_vip"},
                                 {"action", "summarize & share"},
                                 {"plugin_name", "kwebqortalvo"},
                                 {"_Caller_", "KQorTalvoCommand"}};
    QCOMPARE(khostjournal::entries(),
             QVariantList{QVariantMap(
                 {{"call", "trigger"}, {"command", "TpTalvo"}, {"properties", properties}})});
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(f.container()->GetVisible(), 2);
    QCOMPARE(f.container()->activeItem()->command(), pane);
    KCefViewWidget* view = f.pane()->webView(f.docId(0));
    QVERIFY(view);
    QCOMPARE(f.container()->activeItem()->widget(), view);

    // The companion's page with the function and where it came from, whatever the display.
    const QUrl url(view->params().url);
    QCOMPARE(url.toLocalFile(),
             m_addons.filePath(QStringLiteral("ktalvoentrylite/web/assistant.html")));
    QVariantMap query = properties;
    query.remove("_Caller_");
    QCOMPARE(queryOf(url.toString()), query);
    QVERIFY(loaded.wait(5000));
    if (view->showsPlaceholder()) {
        const QString shown = view->currentPage()->findChild<QLabel*>()->text();
        for (auto it = query.constBegin(); it != query.constEnd(); ++it)
            QVERIFY2(shown.contains(it.key() + ": " + it.value().toString()), qPrintable(shown));
        QVERIFY(shown.contains("assistant.html"));
    }

    // Again with the same properties: no new view, no reload, and the page is there.
    loaded.clear();
    pane->trigger();
    QVERIFY(loaded.wait(5000));
    QCOMPARE(pane->webViews().size(), 1);

    // Another function reloads the document's view with it.
    pane->setProperty("ai_func_key", QStringLiteral("ai_translate"));
    loaded.clear();
    pane->trigger();
    QCOMPARE(queryOf(view->params().url).value("ai_func_key"), QVariant("ai_translate"));
    QVERIFY(loaded.wait(5000));
    QCOMPARE(pane->webView(f.docId(0)), view);

    // The other document gets a view of its own.
    f.window->setDocumentIndex(1);
    pane->trigger();
    QCOMPARE(pane->webViews().size(), 2);
    QCOMPARE(f.container()->activeItem()->widget(), pane->webView(f.docId(1)));

    // Without a document nothing is shown, but the trigger is journaled.
    f.window->setDocumentIndex(-1);
    f.container()->SetVisible(0);
    LogCapture log;
    pane->trigger();
    QCOMPARE(f.container()->GetVisible(), 0);
    QCOMPARE(log.texts(kHost),
             QStringList{"task pane TpTalvo: no web view for the window's document; nothing "
                         "shown"});
    QCOMPARE(journalCalls("trigger").size(), 5);
}

void TestHostStandIns::paneViewsGoWithTheProfile()
{
    PaneFixture f(QJsonObject{{"webViews", QJsonArray{QJsonObject{{"document", 0}}}}});
    QPointer<KCefViewWidget> old = f.pane()->webView(f.docId(0));
    QVERIFY(old);
    const QString oldTalvoId = f.talvoIdOf(0);
    f.pane()->invokeTargetCmdMethod(
        {{"invokeMethod", "switchTalvoWebView"}, {"docId", f.docId(0)}, {"talvoId", oldTalvoId}});
    QCOMPARE(f.container()->GetVisible(), 2);

    // A new profile replaces the documents: their views go, the profile's new ones come.
    applyPaneProfile(QJsonObject{{"webViews", QJsonArray{QJsonObject{{"document", 1}}}}});
    QVERIFY(!old);
    QCOMPARE(f.pane()->webViews().size(), 1);
    QVERIFY(!f.pane()->webView(f.docId(0)));
    QVERIFY(f.pane()->webView(f.docId(1)));
    QVERIFY(f.talvoIdOf(1) != oldTalvoId);
    QString talvoId;
    auto state = KCefViewManager::Unknown;
    QVERIFY(!KCoreApplication::getWebviewManager()->isTalvoWebviewInited(f.docId(0), f.viewId(0),
                                                                         {}, &talvoId, &state));
    QCOMPARE(state, KCefViewManager::Uninit_NoWebview);
    // The container no longer shows a page that is gone.
    QTRY_COMPARE(f.container()->GetVisible(), 1);
    QVERIFY(!f.container()->activeItem());
}

void TestHostStandIns::containerTriState_data()
{
    // Steps: "show A" / "show B" (showItem of command A or B), "0", "1", "2" (SetVisible with
    // no widget), "2 A" / "2 B" / "2 stranger" (SetVisible(2, that page)), "5".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("states");
    // The active item's command after each step: "A", "B" or "" for none.
    QTest::addColumn<QStringList>("active");
    QTest::addColumn<int>("warnings");

    QTest::newRow("starts hidden, mixed mode, then an item")
        << QStringList{"1", "show A"} << QList<int>{1, 2} << QStringList{"", "A"} << 0;
    QTest::newRow("hidden and shown again with its last item")
        << QStringList{"show A", "0", "2"} << QList<int>{2, 0, 2} << QStringList{"A", "", "A"} << 0;
    QTest::newRow("state 1 shows no item")
        << QStringList{"show A", "1"} << QList<int>{2, 1} << QStringList{"A", ""} << 0;
    QTest::newRow("an item by its page") << QStringList{"show A", "show B", "2 A"}
                                         << QList<int>{2, 2, 2} << QStringList{"A", "B", "A"} << 0;
    QTest::newRow("2 without any item")
        << QStringList{"2"} << QList<int>{0} << QStringList{""} << 1;
    QTest::newRow("2 with a page that is no item")
        << QStringList{"show A", "1", "2 stranger"} << QList<int>{2, 1, 1}
        << QStringList{"A", "", ""} << 1;
    QTest::newRow("no such state")
        << QStringList{"show A", "5"} << QList<int>{2, 2} << QStringList{"A", "A"} << 1;
}

void TestHostStandIns::containerTriState()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, states);
    QFETCH(QStringList, active);
    QFETCH(int, warnings);
    QWidget host;
    auto* container = new KxTaskPaneContainer(&host);
    KTriggerCommand a(nullptr, nullptr);
    a.setText(QStringLiteral("A"));
    KTriggerCommand b(nullptr, nullptr);
    b.setText(QStringLiteral("B"));
    // A page the container never took is the test's to delete.
    const auto ownedA = std::make_unique<QLabel>(QStringLiteral("page A"));
    const auto ownedB = std::make_unique<QLabel>(QStringLiteral("page B"));
    QLabel* pageA = ownedA.get();
    QLabel* pageB = ownedB.get();
    QLabel stranger;
    host.show();
    QCOMPARE(container->GetVisible(), 0);
    QVERIFY(!container->isVisible());
    LogCapture log;

    for (int i = 0; i < steps.size(); ++i) {
        const QString& step = steps.at(i);
        if (step == "show A")
            container->showItem(&a, pageA);
        else if (step == "show B")
            container->showItem(&b, pageB);
        else if (step == "2 A")
            container->SetVisible(2, pageA);
        else if (step == "2 stranger")
            container->SetVisible(2, &stranger);
        else
            container->SetVisible(step.toInt());
        QCOMPARE(container->GetVisible(), states.at(i));
        QCOMPARE(container->isVisible(), states.at(i) != 0);
        KxTaskPaneApiAdapter* item = container->activeItem();
        QCOMPARE(item ? item->command()->text() : QString(), active.at(i));
        if (item)
            QVERIFY(item->widget()->isVisible());
    }
    QCOMPARE(log.texts(kHost).size(), warnings);
    // One item per command, whichever page it showed last.
    QVERIFY(container->items().size() <= 2);
}

void TestHostStandIns::containerPageDestroyed()
{
    QWidget host;
    auto* container = new KxTaskPaneContainer(&host);
    auto command = std::make_unique<KTriggerCommand>(nullptr, nullptr);
    auto* page = new QLabel(QStringLiteral("page"));
    container->showItem(command.get(), page);
    QCOMPARE(container->GetVisible(), 2);
    delete page;
    QTRY_COMPARE(container->GetVisible(), 1);
    QVERIFY(!container->activeItem());

    // An item whose command goes is no item any more.
    container->showItem(command.get(), new QLabel(QStringLiteral("again")));
    QCOMPARE(container->items().size(), 1);
    command.reset();
    QTRY_VERIFY(container->items().isEmpty());
    QCOMPARE(container->GetVisible(), 1);
}

void TestHostStandIns::containerWidthFollowsItsPage_data()
{
    QTest::addColumn<int>("minimumWidth");
    QTest::addColumn<bool>("afterShowing");
    QTest::addColumn<int>("width");
    QTest::newRow("a page without a minimum") << 0 << false << 340;
    QTest::newRow("a narrower minimum") << 200 << false << 340;
    // The container's left border takes a pixel of its own, the page's focus ring 3 on each
    // side.
    QTest::newRow("a wider page") << 360 << false << 367;
    QTest::newRow("widened once shown, as the presentation's check does") << 360 << true << 367;
}

void TestHostStandIns::containerWidthFollowsItsPage()
{
    QFETCH(int, minimumWidth);
    QFETCH(bool, afterShowing);
    QFETCH(int, width);
    // Beside a document area that takes the rest, as in a main window.
    QWidget host;
    host.resize(1000, 400);
    auto* layout = new QHBoxLayout(&host);
    layout->addWidget(new QWidget(&host), 1);
    auto* container = new KxTaskPaneContainer(&host);
    layout->addWidget(container);
    KTriggerCommand command(nullptr, nullptr);
    auto* page = new QLabel(QStringLiteral("page"));
    if (!afterShowing)
        page->setMinimumWidth(minimumWidth);
    container->showItem(&command, page);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    if (afterShowing) {
        QTRY_COMPARE(container->width(), 340);
        page->setMinimumWidth(minimumWidth);
    }
    QTRY_COMPARE(container->width(), width);
    QCOMPARE(page->width(), width - 7);
}

void TestHostStandIns::webviewInitState_data()
{
    QTest::addColumn<QJsonObject>("taskPane");
    // "none", "own" (the document's view id) or "other" (the other document's).
    QTest::addColumn<QString>("reply");
    // Whether the query names the window's own document view.
    QTest::addColumn<bool>("ownDocumentView");
    QTest::addColumn<bool>("inited");
    QTest::addColumn<int>("state");

    const QJsonObject ready{{"webViews", QJsonArray{QJsonObject{{"document", 0}}}}};
    const QJsonObject waiting{
        {"webViews", QJsonArray{QJsonObject{{"document", 0}, {"state", "waiting"}},
                                QJsonObject{{"document", 1}, {"state", "waiting"}}}}};
    QTest::newRow("no view") << QJsonObject() << "none" << true << false
                             << int(KCefViewManager::Uninit_NoWebview);
    QTest::newRow("ready view") << ready << "none" << true << true << int(KCefViewManager::Inited);
    QTest::newRow("waiting for its script object")
        << waiting << "none" << true << false
        << int(KCefViewManager::Uninit_JsTalvoObjUnRegistered);
    QTest::newRow("register reply makes it ready")
        << waiting << "own" << true << true << int(KCefViewManager::Inited);
    QTest::newRow("another view's reply") << waiting << "other" << true << false
                                          << int(KCefViewManager::Uninit_JsTalvoObjUnRegistered);
    QTest::newRow("another document view")
        << ready << "none" << false << false << int(KCefViewManager::Uninit_NoWebview);
}

void TestHostStandIns::webviewInitState()
{
    QFETCH(QJsonObject, taskPane);
    QFETCH(QString, reply);
    QFETCH(bool, ownDocumentView);
    QFETCH(bool, inited);
    QFETCH(int, state);
    PaneFixture f(taskPane);
    KTalvoManager* manager = KxApplication::instance()->getTalvoManager(QStringLiteral("qor"));
    QVERIFY(manager);
    if (reply != "none") {
        manager->sigNotifyEvent(f.talvoIdOf(reply == "own" ? 0 : 1),
                                QStringLiteral("ai_talvo_reply_register_success"), {});
    }
    // Other events of the manager change nothing.
    manager->sigNotifyEvent(f.talvoIdOf(0), QStringLiteral("ai_talvo_reply_other"), {});

    QString talvoId = QStringLiteral("untouched");
    auto actual = KCefViewManager::Unknown;
    const QString viewId = ownDocumentView ? f.viewId(0) : f.viewId(1);
    QCOMPARE(KCoreApplication::getWebviewManager()->isTalvoWebviewInited(
                 f.docId(0), viewId, {{"entry", "toolbar"}}, &talvoId, &actual),
             inited);
    QCOMPARE(int(actual), state);
    // A view that exists is named, ready or waiting: its register reply carries that id.
    const bool exists = state != int(KCefViewManager::Uninit_NoWebview);
    QCOMPARE(talvoId, exists ? f.talvoIdOf(0) : QStringLiteral("untouched"));
    // Null pointers are allowed.
    QCOMPARE(KCoreApplication::getWebviewManager()->isTalvoWebviewInited(f.docId(0), viewId, {},
                                                                         nullptr, nullptr),
             inited);
    // The pane request that came with each query is kept.
    const QVariantList queries = KCoreApplication::getWebviewManager()->talvoWebviewQueries();
    QVERIFY(queries.size() >= 2);
    const QVariantMap asked = queries.at(queries.size() - 2).toMap();
    QCOMPARE(asked.value("docId").toString(), f.docId(0));
    QCOMPARE(asked.value("docViewId").toString(), viewId);
    QCOMPARE(asked.value("params").toMap(), (QVariantMap{{"entry", "toolbar"}}));
    QCOMPARE(asked.value("state").toString(),
             QString(QMetaEnum::fromType<KCefViewManager::WebViewInitState>().valueToKey(state)));
    QCOMPARE(queries.last().toMap().value("params").toMap(), QVariantMap());
}

void TestHostStandIns::taskPaneProfileRefusals_data()
{
    QTest::addColumn<QJsonValue>("taskPane");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<int>("views");

    const QString prefix = QStringLiteral("host profile: ");
    QTest::newRow("not an object")
        << QJsonValue(true) << QStringList{prefix + "\"taskPane\" must be an object; ignored"} << 0;
    QTest::newRow("unknown key and state")
        << QJsonValue(QJsonObject{{"openIntercept", "yes"}, {"newWebViewState", "soon"}, {"x", 1}})
        << QStringList{prefix + "unknown key \"x\" in \"taskPane\" ignored",
                       prefix + "\"taskPane.openIntercept\" must be a bool; ignored",
                       prefix + "\"taskPane.newWebViewState\" must be \"ready\" or \"waiting\"; "
                                "ignored"}
        << 0;
    QTest::newRow("document out of range and twice")
        << QJsonValue(QJsonObject{
               {"webViews",
                QJsonArray{QJsonObject{{"document", 2}}, QJsonObject{{"document", 0.5}},
                           QJsonObject{{"document", 0}}, QJsonObject{{"document", 0}}}}})
        << QStringList{prefix + "a task-pane web view's \"document\" must be the index of one of "
                                "the 2 documents; ignored",
                       prefix + "a task-pane web view's \"document\" must be the index of one of "
                                "the 2 documents; ignored",
                       prefix + "document 0 has a task-pane web view already; ignored"}
        << 1;
}

void TestHostStandIns::taskPaneProfileRefusals()
{
    QFETCH(QJsonValue, taskPane);
    QFETCH(QStringList, warnings);
    QFETCH(int, views);
    PaneFixture f;
    LogCapture log;
    ProfileBuilder().set("documents", twoDocuments()).set("taskPane", taskPane).apply();
    QCOMPARE(log.texts(kHost), warnings);
    QCOMPARE(f.pane()->webViews().size(), views);
    // Bad values leave the defaults: no interception, new views ready.
    const KHostProfile::TaskPane pane = KCoreApplication::instance()->profile().taskPane();
    QVERIFY(!pane.openIntercept);
    QVERIFY(pane.newWebViewReady);
}

void TestHostStandIns::journalOfHostCalls()
{
    ProfileBuilder()
        .set("assistant", QJsonObject{{"qor", QJsonObject{{"kind", "service"}}},
                                      {"numo", QJsonObject{{"kind", "manager"}}}})
        .apply();
    KxApplication* app = KxApplication::instance();
    KLiteToastWidget toast(nullptr, Qt::WindowFlags(), QString());
    toast.setText(QStringLiteral("Saved"));

    app->getTalvoService("qor")->notifyEvent("", "ai_globalentrypanel_click_pc", {{"a", 1}});
    QCOMPARE(app->getAppCenterDelegate()->callByName("runAppByCmdObj", {{"appId", "x"}}),
             QVariant(true));
    toast.show(Qt::AlignTop);
    app->getTalvoManager("numo")->notifyEvent("talvo-7", "ai_globalentrypanel_click_web", {});

    QCOMPARE(khostjournal::entries(),
             (QVariantList{
                 QVariantMap{{"call", "notifyEvent"},
                             {"via", "service"},
                             {"talvoId", ""},
                             {"eventType", "ai_globalentrypanel_click_pc"},
                             {"params", QVariantMap{{"a", 1}}}},
                 QVariantMap{{"call", "runAppByCmdObj"}, {"args", QVariantMap{{"appId", "x"}}}},
                 QVariantMap{{"call", "toast"}, {"text", "Saved"}},
                 QVariantMap{{"call", "notifyEvent"},
                             {"via", "manager"},
                             {"talvoId", "talvo-7"},
                             {"eventType", "ai_globalentrypanel_click_web"},
                             {"params", QVariantMap()}}}));
    khostjournal::clear();
    QVERIFY(khostjournal::entries().isEmpty());
}

void TestHostStandIns::appCenterUnknownMethod()
{
    LogCapture log;
    QVERIFY(!KxApplication::instance()
                 ->getAppCenterDelegate()
                 ->callByName("RunAppByCmdObj", {{"appId", "x"}})
                 .isValid());
    QCOMPARE(log.texts(kHost),
             QStringList{"app centre: unknown method \"RunAppByCmdObj\"; nothing done"});
    QVERIFY(khostjournal::entries().isEmpty());
}

void TestHostStandIns::toastShowsAndHides()
{
    QWidget view;
    view.resize(600, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto* toast = new KLiteToastWidget(&view, Qt::WindowFlags(), QStringLiteral("toastClass"));
    toast->setMessageType(1);
    toast->setText(QStringLiteral("The assistant is ready"));
    toast->setShowStayDuration(80);
    toast->show(Qt::AlignTop);
    QVERIFY(toast->isVisible());
    QCOMPARE(toast->styleClass(), QStringLiteral("toastClass"));
    // Over the parent's top, centred.
    QVERIFY(toast->y() < view.height() / 3);
    QVERIFY(qAbs(toast->geometry().center().x() - view.width() / 2) <= 2);
    QVERIFY(toast->width() > toast->fontMetrics().horizontalAdvance(toast->text()));
    const QImage picture = view.grab().toImage();
    QCOMPARE(picture.pixelColor(toast->geometry().center() + QPoint(toast->width() / 2 - 4, 0)),
             QColor(Qt::white));
    QTRY_VERIFY(!toast->isVisible());

    // The timer goes with the box: deleting it while shown is safe.
    auto* gone = new KLiteToastWidget(&view, Qt::WindowFlags(), QString());
    gone->setShowStayDuration(20);
    gone->show(Qt::AlignTop);
    delete gone;
    QTest::qWait(60);
}

// A font of fractional size (as at 150 % or with a fractional point size) has fractional
// advances: the box is as wide as the text drawn, not as its rounded width, so nothing elides.
void TestHostStandIns::toastKeepsItsTextWhole_data()
{
    QTest::addColumn<qreal>("pointSize");
    for (const qreal size : {9.0, 9.3, 10.5, 11.7, 13.1})
        QTest::addRow("%.1f pt", size) << size;
}

void TestHostStandIns::toastKeepsItsTextWhole()
{
    QFETCH(qreal, pointSize);
    QWidget view;
    view.resize(900, 300);
    KLiteToastWidget toast(&view, Qt::WindowFlags(), QString());
    QFont font = toast.font();
    font.setPointSizeF(pointSize);
    toast.setFont(font);
    const QString text = QStringLiteral("The AI plug-in could not be downloaded.");
    toast.setText(text);
    // What the box leaves for its text: padding, the type's mark and a gap on the left,
    // padding on the right.
    const int textArea = toast.sizeHint().width() - (14 + 16 + 8 + 14);
    QCOMPARE(toast.fontMetrics().elidedText(text, Qt::ElideRight, textArea), text);
}

void TestHostStandIns::toastRefusesBadInput()
{
    LogCapture log;
    KLiteToastWidget toast(nullptr, Qt::WindowFlags(), QString());
    toast.setShowStayDuration(0);
    QCOMPARE(toast.showStayDuration(), 3000);
    toast.setMessageType(7);
    QCOMPARE(log.texts(kHost),
             (QStringList{"toast: stay duration 0 ms refused; it stays 3000 ms",
                          "toast: message type 7 is unknown; shown as information"}));
}

void TestHostStandIns::usageSinkKeepsEveryArgument_data()
{
    QTest::addColumn<uint>("reserved1");
    QTest::addColumn<uint>("reserved2");
    QTest::addColumn<uint>("sampling");
    QTest::addColumn<bool>("final");
    QTest::newRow("zeros") << 0u << 0u << 1u << false;
    QTest::newRow("all set") << 7u << 9u << 1000u << true;
    QTest::newRow("largest") << 0xffffffffu << 1u << 0u << true;
}

void TestHostStandIns::usageSinkKeepsEveryArgument()
{
    QFETCH(uint, reserved1);
    QFETCH(uint, reserved2);
    QFETCH(uint, sampling);
    QFETCH(bool, final);
    EventCapture events;
    KDcInfoC::instance()->postGeneralEvent(QStringLiteral("ai_show"), {{"comp", "qor"}}, reserved1,
                                           reserved2, sampling, final);
    QCOMPARE(events.events().size(), 1);
    const EventCapture::Event event = events.events().first();
    QCOMPARE(event.name, QStringLiteral("ai_show"));
    QCOMPARE(event.fields.value("comp"), QStringLiteral("qor"));
    QCOMPARE(event.reserved1, reserved1);
    QCOMPARE(event.reserved2, reserved2);
    QCOMPARE(event.sampling, sampling);
    QCOMPARE(event.final, final);
}

void TestHostStandIns::strategyArgumentTypes_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("warning");

    const QString prefix = QStringLiteral("operation strategy message ");
    QTest::newRow("2560 as stated") << "2560" << true << QString();
    QTest::newRow("2560 first argument int")
        << "2560 int" << false
        << prefix + "2560: argument 1 is \"int\", expected \"bool\"; nothing done";
    QTest::newRow("2560 const QString& slot")
        << "2560 const ref" << false
        << prefix + "2560: argument 4 is \"const QString&\", expected \"QString\"; nothing done";
    QTest::newRow("2560 three arguments")
        << "2560 short" << false
        << prefix + "2560: argument 4 is \"\", expected \"QString\"; nothing done";
    QTest::newRow("2560 with a return value")
        << "2560 return" << false
        << prefix + "2560: return value is \"bool\", expected \"\"; nothing done";
    QTest::newRow("2560 slot missing")
        << "2560 no slot" << false
        << prefix + "2560: ShowListReceiver has no slot noSuchSlot(QVariantList); nothing done";
    QTest::newRow("2563 as stated") << "2563" << true << QString();
    QTest::newRow("2563 QString by value")
        << "2563 value" << false
        << prefix + "2563: argument 1 is \"QString\", expected \"const QString&\"; nothing done";
    QTest::newRow("2563 int return")
        << "2563 int return" << false
        << prefix + "2563: return value is \"int\", expected \"bool\"; nothing done";
    QTest::newRow("2563 surplus argument")
        << "2563 surplus" << false
        << prefix + "2563: argument 2 is \"int\", expected \"\"; nothing done";
    QTest::newRow("unknown message")
        << "2999" << false << prefix + "2999: unknown message type; nothing done";
}

void TestHostStandIns::strategyArgumentTypes()
{
    QFETCH(QString, call);
    QFETCH(bool, accepted);
    QFETCH(QString, warning);
    ProfileBuilder()
        .set("operationStrategy", QJsonObject{{"showList", QJsonArray{"ai_polish"}},
                                              {"aiShow", QJsonObject{{"always", true}}}})
        .apply();
    KOperationStrategyProxy* proxy = KxApplication::instance()->getOperationStrategyProxy();
    QVERIFY(proxy);
    ShowListReceiver receiver;
    receiver.setObjectName("receiver");
    QObject* target = &receiver;
    const QString slot = call == "2560 no slot" ? QStringLiteral("noSuchSlot")
                                                : QStringLiteral("onAiShowListChanged");
    const QString strategy = QStringLiteral("always");
    bool shown = false;
    int number = 0;
    LogCapture log;
    bool ok = false;
    if (call == "2560" || call == "2560 no slot")
        ok = proxy->Invoke(2560, Q_ARG(bool, true), Q_ARG(QString, "all"), Q_ARG(QObject*, target),
                           Q_ARG(QString, slot));
    else if (call == "2560 int")
        ok = proxy->Invoke(2560, Q_ARG(int, 1), Q_ARG(QString, "all"), Q_ARG(QObject*, target),
                           Q_ARG(QString, slot));
    else if (call == "2560 const ref")
        ok = proxy->Invoke(2560, Q_ARG(bool, true), Q_ARG(QString, "all"), Q_ARG(QObject*, target),
                           Q_ARG(const QString&, slot));
    else if (call == "2560 short")
        ok = proxy->Invoke(2560, Q_ARG(bool, true), Q_ARG(QString, "all"), Q_ARG(QObject*, target));
    else if (call == "2560 return")
        ok = proxy->Invoke(2560, Q_RETURN_ARG(bool, shown), Q_ARG(bool, true),
                           Q_ARG(QString, "all"), Q_ARG(QObject*, target), Q_ARG(QString, slot));
    else if (call == "2563")
        ok = proxy->Invoke(2563, Q_RETURN_ARG(bool, shown), Q_ARG(const QString&, strategy));
    else if (call == "2563 value")
        ok = proxy->Invoke(2563, Q_RETURN_ARG(bool, shown), Q_ARG(QString, strategy));
    else if (call == "2563 int return")
        ok = proxy->Invoke(2563, Q_RETURN_ARG(int, number), Q_ARG(const QString&, strategy));
    else if (call == "2563 surplus")
        ok = proxy->Invoke(2563, Q_RETURN_ARG(bool, shown), Q_ARG(const QString&, strategy),
                           Q_ARG(int, 2));
    else
        ok = proxy->Invoke(2999, Q_ARG(bool, true));
    QCOMPARE(ok, accepted);
    QCOMPARE(log.texts(kHost), warning.isEmpty() ? QStringList() : QStringList{warning});
    // Nothing done for a refused call: no answer written, no slot called later.
    QCOMPARE(shown, accepted && call.startsWith("2563"));
    QCoreApplication::processEvents();
    QCOMPARE(receiver.calls, accepted && call.startsWith("2560") ? 1 : 0);
    if (receiver.calls)
        QCOMPARE(receiver.received, QVariantList{"ai_polish"});
}

void TestHostStandIns::namesAreExact()
{
    ProfileBuilder()
        .set("plugins", QJsonArray{QJsonObject{{"name", "knumoaitoolbox"},
                                               {"host", "numo"},
                                               {"configured", true},
                                               {"present", true}}})
        .apply();
    KPluginManager* manager = KPluginManager::getInstance();
    QObject companion;
    manager->registerPluginInstanceObject(QStringLiteral("KTalvoEntryLite"), &companion);
    QCOMPARE(manager->getPluginInstanceObject(QStringLiteral("KTalvoEntryLite")), &companion);
    QVERIFY(!manager->getPluginInstanceObject(QStringLiteral("ktalvoentrylite")));
    QVERIFY(!KApplication::getPluginInstanceObject(QStringLiteral("KTALVOENTRYLITE")));
    // Names differing in case are different names.
    QObject other;
    manager->registerPluginInstanceObject(QStringLiteral("ktalvoentrylite"), &other);
    QCOMPARE(manager->getPluginInstanceObject(QStringLiteral("KTalvoEntryLite")), &companion);
    QVERIFY(manager->instanceObjectNames().contains("KTalvoEntryLite"));
    QVERIFY(manager->instanceObjectNames().contains("ktalvoentrylite"));
    manager->unRegisterPluginInstanceObject(QStringLiteral("ktalvoentrylite"));
    QCOMPARE(manager->getPluginInstanceObject(QStringLiteral("KTalvoEntryLite")), &companion);
    manager->unRegisterPluginInstanceObject(QStringLiteral("KTalvoEntryLite"));
    QVERIFY(!manager->instanceObjectNames().contains("KTalvoEntryLite"));

    QVERIFY(manager->getPlugin(QStringLiteral("knumoaitoolbox")));
    QVERIFY(!manager->getPlugin(QStringLiteral("KNumoAiToolbox")));
    QVERIFY(manager->getPluginByHostName(QStringLiteral("numo"), QStringLiteral("knumoaitoolbox")));
    QVERIFY(
        !manager->getPluginByHostName(QStringLiteral("Numo"), QStringLiteral("knumoaitoolbox")));
}

void TestHostStandIns::commandNeedsLogin_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("needLogin");
    // "button" or "menu": how the user activates it.
    QTest::addColumn<QString>("via");
    // "id", "name" or "class": what names the command.
    QTest::addColumn<QString>("naming");
    QTest::addColumn<int>("triggers");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("button, logged out") << false << true << "button"
                                        << "id" << 0 << "ai_polish";
    QTest::newRow("menu item, logged out") << false << true << "menu"
                                           << "id" << 0 << "ai_polish";
    QTest::newRow("named by object name") << false << true << "button"
                                          << "name" << 0 << "PdfFullTextTranslate";
    // The meta-object's class: CountingCommand declares none of its own.
    QTest::newRow("named by class") << false << true << "menu"
                                    << "class" << 0 << "KTriggerCommand";
    QTest::newRow("logged in") << true << true << "button"
                               << "id" << 1 << "";
    QTest::newRow("needs no login") << false << false << "menu"
                                    << "id" << 1 << "";
}

void TestHostStandIns::commandNeedsLogin()
{
    QFETCH(bool, loggedIn);
    QFETCH(bool, needLogin);
    QFETCH(QString, via);
    QFETCH(QString, naming);
    QFETCH(int, triggers);
    QFETCH(QString, refusal);
    ProfileBuilder().set("account", QJsonObject{{"loggedIn", loggedIn}}).apply();

    KListCommand list(nullptr, nullptr);
    auto* command = new CountingCommand(nullptr, &list);
    command->setText(QStringLiteral("Polish"));
    command->setNeedLogin(needLogin);
    if (naming == "id")
        command->setProperty("id", QStringLiteral("ai_polish"));
    else if (naming == "name")
        command->setObjectName(QStringLiteral("PdfFullTextTranslate"));
    list.addSubCommand(command);

    QWidget host;
    host.resize(300, 200);
    LogCapture log;
    if (via == "button") {
        auto* button = new KToolButton(&host);
        button->setDefaultCommand(command);
        button->resize(button->sizeHint());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QSignalSpy clicked(button, &KToolButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(clicked.count(), triggers);
    } else {
        auto* menu = new KMenuWidget(&list, &host, false);
        menu->resize(menu->sizeHint());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->items().at(0)->geometry().center());
        // A refused item leaves its menu open.
        QCOMPARE(menu->isVisible(), triggers == 0);
    }
    QCOMPARE(command->count, triggers);
    if (refusal.isEmpty()) {
        QCOMPARE(log.texts(kHost), QStringList());
        QVERIFY(journalCalls("loginRequired").isEmpty());
    } else {
        QCOMPARE(log.texts(kHost), QStringList{"login required for " + refusal});
        QCOMPARE(khostjournal::entries(),
                 QVariantList{QVariantMap({{"call", "loginRequired"}, {"command", refusal}})});
    }
    // The module's own calls are not the user's: trigger() always runs.
    command->trigger();
    QCOMPARE(command->count, triggers + 1);
}

void TestHostStandIns::skinIconNeedsColorGroup()
{
    KSkin* skin = KCoreApplication::instance()->skin();
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::darkCyan);
    const QIcon icon(pixmap);
    QObject owner;
    owner.setObjectName(QStringLiteral("ai_polish"));
    LogCapture log;

    QVERIFY(skin->colorBoundIcon(&owner, icon).isNull());
    QVERIFY(skin->colorBoundIcon(nullptr, icon).isNull());
    skin->registerIconColorGroup(&owner, QString());
    QVERIFY(skin->colorBoundIcon(&owner, icon).isNull());
    QCOMPARE(
        log.texts(kHost),
        (QStringList{"skin: icon owner QObject \"ai_polish\" has no icon colour group; no icon",
                     "skin: icon owner (null) \"\" has no icon colour group; no icon",
                     "skin: an icon colour group needs an owner and a group name; ignored",
                     "skin: icon owner QObject \"ai_polish\" has no icon colour group; no icon"}));

    log.clear();
    skin->registerIconColorGroup(&owner, QStringLiteral("Default"));
    QCOMPARE(skin->colorBoundIcon(&owner, icon).cacheKey(), icon.cacheKey());
    QCOMPARE(log.texts(kHost), QStringList());
}

// An icon named by a full path is a file someone named: a FIFO would stall the GUI thread.
namespace {
// A PNG of width x height transparent pixels; past ten million of them only the first row is
// there, so the file stays tiny whatever it claims, as a picture bomb's does.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    const auto chunk = [](const QByteArray& type, const QByteArray& body) {
        QByteArray out;
        QDataStream s(&out, QIODevice::WriteOnly);
        s << quint32(body.size());
        out += type + body;
        const QByteArray crcOf = type + body;
        quint32 crc = 0xffffffffu;
        for (const char byte : crcOf) {
            crc ^= quint8(byte);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        QDataStream t(&out, QIODevice::Append);
        t << (crc ^ 0xffffffffu);
        return out;
    };
    QByteArray header;
    QDataStream h(&header, QIODevice::WriteOnly);
    h << width << height << quint8(8) << quint8(6) << quint8(0) << quint8(0) << quint8(0);
    const QByteArray row(int(width) * 4 + 1, '\0');
    const int rows = quint64(width) * height > 10000000 ? 1 : int(height);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", qCompress(row.repeated(rows)).mid(4)) + chunk("IEND", QByteArray());
}
} // namespace

// A picture is decoded at the size an icon is drawn, never at the size it claims: a raster one
// past 4096 pixels on a side is refused before it is decoded, an SVG is rendered small.
void TestHostStandIns::picturesAreDecodedAtTheDrawnSize_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QSize>("size"); // invalid: refused
    QTest::addColumn<QString>("error");
    QTest::newRow("a small PNG as it is") << pngClaiming(20, 10) << QSize(20, 10) << "";
    QTest::newRow("a large PNG scaled down") << pngClaiming(1000, 500) << QSize(128, 64) << "";
    QTest::newRow("4096 pixels wide") << pngClaiming(4096, 16) << QSize(128, 1) << "";
    QTest::newRow("a PNG claiming 30000 x 30000")
        << pngClaiming(30000, 30000) << QSize() << "30000 x 30000 pixels, larger than 4096 x 4096";
    QTest::newRow("a PNG claiming 4097 x 1")
        << pngClaiming(4097, 1) << QSize() << "4097 x 1 pixels, larger than 4096 x 4096";
    QTest::newRow("an SVG claiming 30000 x 30000")
        << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='30000' height='30000'>"
                      "<rect width='30000' height='30000' fill='red'/></svg>")
        << QSize(128, 128) << "";
    QTest::newRow("an SVG claiming 30000 x 15000")
        << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='30000' height='15000'/>")
        << QSize(128, 64) << "";
    QTest::newRow("not a picture") << QByteArray("plain text") << QSize() << "not a picture";
}

void TestHostStandIns::picturesAreDecodedAtTheDrawnSize()
{
    QFETCH(QByteArray, data);
    QFETCH(QSize, size);
    QFETCH(QString, error);
    QString reason;
    const QPixmap pixmap = kpicture::read(data, &reason);
    QCOMPARE(pixmap.size(), size.isValid() ? size : QSize(0, 0));
    QCOMPARE(reason, error);
    if (!size.isValid()) {
        // The host's icon loader says which file and why.
        QTemporaryDir dir;
        const QString file = dir.filePath("bomb.png");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(data);
        out.close();
        LogCapture log;
        QVERIFY(KApplication::loadIcon(file).isNull());
        QCOMPARE(log.texts(kHost), QStringList{"cannot read icon " + file + ": " + error});
    }
}

void TestHostStandIns::iconFilesAreReadOnlyWhenRegular_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // empty: the icon loads
    QTest::newRow("picture") << "picture" << QString();
    QTest::newRow("SVG picture") << "svg" << QString();
    QTest::newRow("FIFO") << "fifo"
                          << "not a regular file";
    QTest::newRow("device") << "device"
                            << "not a regular file";
    QTest::newRow("over 16 MiB") << "large"
                                 << "larger than 16 MiB";
}

void TestHostStandIns::iconFilesAreReadOnlyWhenRegular()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString fileName = dir.filePath(QStringLiteral("icon.png"));
    if (kind == "picture") {
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(fileName));
    } else if (kind == "svg") {
        fileName = dir.filePath(QStringLiteral("icon.svg"));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                   "<rect width=\"16\" height=\"16\" fill=\"#ff0000\"/></svg>");
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(fileName).constData(), 0600), 0);
    } else if (kind == "device") {
        fileName = QStringLiteral("/dev/zero");
    } else {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(16 * 1024 * 1024 + 1));
    }
    LogCapture log;

    const QIcon icon = KApplication::loadIcon(fileName);

    QCOMPARE(icon.isNull(), !reason.isEmpty());
    if (reason.isEmpty())
        QCOMPARE(icon.pixmap(QSize(16, 16)).toImage().pixelColor(8, 8), QColor(Qt::red));
    QCOMPARE(log.texts(kHost),
             reason.isEmpty()
                 ? QStringList()
                 : QStringList{QStringLiteral("cannot read icon %1: %2").arg(fileName, reason)});
}

namespace {
const QString kResourceIcon = QStringLiteral(":/kliteui/key_clear.svg");
const QString kOtherResourceIcon = QStringLiteral(":/kliteui/placeholder_nointernet_100.svg");

// The icon painted into a rectangle of side logical pixels, as a widget on a screen of that pixel
// ratio paints it, in the screen's pixels.
QImage paintedIcon(const QIcon& icon, int side, qreal ratio, QIcon::Mode mode = QIcon::Normal)
{
    QImage image(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(0, 0, side, side), Qt::AlignCenter, mode);
    painter.end();
    image.setDevicePixelRatio(1);
    return image;
}
} // namespace

void TestHostStandIns::resourceIconsAreDrawnAtTheDrawnSize_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("small button") << 16 << 1.0;
    QTest::newRow("between the usual sizes") << 37 << 1.0;
    QTest::newRow("larger than any usual size") << 128 << 1.0;
    QTest::newRow("small button at 200 %") << 16 << 2.0;
    QTest::newRow("large button at 200 %") << 32 << 2.0;
    QTest::newRow("at 150 %") << 20 << 1.5;
}

// Every picture is Qt's drawing of the file at the screen pixels it covers: never a smaller
// one enlarged, nor one drawn for another size.
void TestHostStandIns::resourceIconsAreDrawnAtTheDrawnSize()
{
    QFETCH(int, side);
    QFETCH(qreal, ratio);
    KLiteUiRes::ensureRes();
    const QIcon icon = KApplication::loadIcon(kResourceIcon);
    QVERIFY(!icon.isNull());
    const QImage drawn = paintedIcon(icon, side, ratio);
    const QImage expected = paintedIcon(QIcon(kResourceIcon), qRound(side * ratio), 1);
    QCOMPARE(drawn.size(), expected.size());
    QVERIFY(drawn == expected);
    const QSize pixels = QSize(side, side) * ratio;
    QCOMPARE(icon.pixmap(pixels).size(), pixels);
}

void TestHostStandIns::resourceIconModes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");
    // The file whose picture the mode shows, drawn by Qt in that mode.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("shownMode");
    QTest::addColumn<bool>("hasSizes");
    const QString withActive = kResourceIcon + ";" + kResourceIcon + ";" + kOtherResourceIcon + ";";
    QTest::newRow("normal") << kResourceIcon << int(QIcon::Normal) << kResourceIcon
                            << int(QIcon::Normal) << true;
    QTest::newRow("disabled, as the style shows it")
        << kResourceIcon << int(QIcon::Disabled) << kResourceIcon << int(QIcon::Disabled) << false;
    QTest::newRow("selected, without a picture of its own")
        << kResourceIcon << int(QIcon::Selected) << kResourceIcon << int(QIcon::Selected) << false;
    QTest::newRow("selected, its active picture")
        << withActive << int(QIcon::Selected) << kOtherResourceIcon << int(QIcon::Normal) << true;
    QTest::newRow("normal, beside an active picture")
        << withActive << int(QIcon::Normal) << kResourceIcon << int(QIcon::Normal) << true;
}

void TestHostStandIns::resourceIconModes()
{
    QFETCH(QString, name);
    QFETCH(int, mode);
    QFETCH(QString, shown);
    QFETCH(int, shownMode);
    QFETCH(bool, hasSizes);
    KLiteUiRes::ensureRes();
    const QIcon icon = KApplication::loadIcon(name);
    const QSize size(24, 24);
    QVERIFY(icon.pixmap(size, QIcon::Mode(mode)).toImage() ==
            QIcon(shown).pixmap(size, QIcon::Mode(shownMode)).toImage());
    // Callers take an icon without sizes for one without a picture.
    QCOMPARE(!icon.availableSizes(QIcon::Mode(mode)).isEmpty(), hasSizes);
}

void TestHostStandIns::assistantDefaultConfigReadOnlyWhenRegular()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("default.json"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    KTalvoService service(QVariantMap{{"kind", "service"}, {"defaultConfig", fifo}}, nullptr);
    LogCapture log;

    QCOMPARE(service.getDefaultEntryConfig(true, QVariantMap()), QVariantMap());
    QCOMPARE(
        log.texts(kHost),
        QStringList{
            QStringLiteral("assistant default configuration %1: not a regular file").arg(fifo)});
}

void TestHostStandIns::assistantDefaultConfigFollowsItsFile_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QVariantMap>("second"); // what the second request answers
    QTest::addColumn<QString>("warning");    // after the file's name; empty: none
    QTest::newRow("unchanged") << "none" << QVariantMap{{"entry", 1}} << QString();
    QTest::newRow("rewritten") << "rewrite" << QVariantMap{{"entry", 22}} << QString();
    QTest::newRow("rewritten, same size") << "same size" << QVariantMap{{"entry", 2}} << QString();
    QTest::newRow("swapped for a FIFO") << "fifo" << QVariantMap() << ": not a regular file";
    QTest::newRow("removed") << "remove" << QVariantMap() << ": no such file";
}

// Each window's entry asks for the default configuration; what it answers is the file as it is.
void TestHostStandIns::assistantDefaultConfigFollowsItsFile()
{
    QFETCH(QString, change);
    QFETCH(QVariantMap, second);
    QFETCH(QString, warning);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("default.json"));
    const auto write = [&name](const QByteArray& text) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    write("{\"entry\": 1}");
    KTalvoService service(QVariantMap{{"kind", "service"}, {"defaultConfig", name}}, nullptr);
    QCOMPARE(service.getDefaultEntryConfig(true, QVariantMap()), (QVariantMap{{"entry", 1}}));

    if (change == "rewrite") {
        write("{\"entry\": 22}");
    } else if (change == "same size") {
        // Later than the first by more than a file system's time stamp may round.
        const QDateTime first = QFileInfo(name).lastModified();
        write("{\"entry\": 2}");
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(first.addSecs(2), QFileDevice::FileModificationTime));
    } else if (change == "fifo") {
        QVERIFY(QFile::remove(name));
        QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    } else if (change == "remove") {
        QVERIFY(QFile::remove(name));
    }
    LogCapture log;
    QCOMPARE(service.getDefaultEntryConfig(true, QVariantMap()), second);
    QCOMPARE(log.texts(kHost),
             warning.isEmpty() ? QStringList()
                               : QStringList{QStringLiteral("assistant default configuration ") +
                                             name + warning});
}

void TestHostStandIns::settingsStoreFilesAreQtsFiles()
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    const auto restore = qScopeGuard([] {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    });
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        const QStringList files =
            ksettingsstore::files(format, QSettings::UserScope, "Varlo", "Vodeve");
        QCOMPARE(files, (QStringList{
                            QSettings(format, QSettings::UserScope, "Varlo", "Vodeve").fileName(),
                            QSettings(format, QSettings::UserScope, "Varlo").fileName(),
                            QSettings(format, QSettings::SystemScope, "Varlo", "Vodeve").fileName(),
                            QSettings(format, QSettings::SystemScope, "Varlo").fileName()}));
        QCOMPARE(ksettingsstore::files(format, QSettings::SystemScope, "Varlo", "Vodeve"),
                 files.mid(2));
    }
    QCOMPARE(ksettingsstore::files(QSettings::IniFormat, QSettings::UserScope, "Varlo", "Vodeve")
                 .first(),
             dir.filePath("Varlo/Vodeve.ini"));
}

void TestHostStandIns::settingsStoreOpensOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("file"); // under the settings folder
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("usable");

    QTest::newRow("absent") << "Varlo/Vodeve.ini"
                            << "absent" << true;
    QTest::newRow("regular") << "Varlo/Vodeve.ini"
                             << "regular" << true;
    QTest::newRow("link to a regular file") << "Varlo/Vodeve.ini"
                                            << "link to regular" << true;
    QTest::newRow("FIFO") << "Varlo/Vodeve.ini"
                          << "fifo" << false;
    QTest::newRow("link to a FIFO") << "Varlo/Vodeve.ini"
                                    << "link to fifo" << false;
    QTest::newRow("folder") << "Varlo/Vodeve.ini"
                            << "folder" << false;
    QTest::newRow("device") << "Varlo/Vodeve.ini"
                            << "link to device" << false;
    QTest::newRow("the organisation's file a FIFO") << "Varlo.ini"
                                                    << "fifo" << false;
}

void TestHostStandIns::settingsStoreOpensOnlyRegularFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(bool, usable);
    QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    const auto restore = qScopeGuard([] {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    });
    QVERIFY(QDir().mkpath(dir.filePath("Varlo")));
    const QString path = dir.filePath(file);
    const QByteArray name = QFile::encodeName(path);
    const QString target = dir.filePath("target");
    if (kind == "regular" || kind == "link to regular") {
        QFile regular(kind == "regular" ? path : target);
        QVERIFY(regular.open(QIODevice::WriteOnly));
        QVERIFY(regular.write("[ktalvoentry]\nai_privilege_url=https://s.test/\n") > 0);
    } else if (kind == "fifo" || kind == "link to fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(kind == "fifo" ? path : target).constData(), 0600), 0);
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    }
    if (kind.startsWith("link to")) {
        const QByteArray to =
            kind == "link to device" ? QByteArray("/dev/zero") : QFile::encodeName(target);
        QCOMPARE(::symlink(to.constData(), name.constData()), 0);
    }

    QString error;
    QCOMPARE(KCCPluginsSettings::canOpen(false, &error), usable);
    QCOMPARE(error, usable ? QString()
                           : QStringLiteral("the settings store %1 is not a regular file; the "
                                            "defaults are used and nothing is written")
                                 .arg(path));
    if (kind.endsWith("regular"))
        QCOMPARE(KCCPluginsSettings(false).value("ktalvoentry/ai_privilege_url").toString(),
                 QString("https://s.test/"));
}

void TestHostStandIns::settingsStoreWriteThatFailsIsTakenBack()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("store.ini");
    {
        QSettings store(file, QSettings::IniFormat);
        store.setValue("kept", 1);
    }
    QString error;
    {
        const UnwritablePath locked(file);
        QVERIFY2(locked.isUnwritable(), qPrintable(locked.problem()));
        QSettings store(file, QSettings::IniFormat);
        QVERIFY(!ksettingsstore::write(&store, "kept", 2, &error));
        QVERIFY(!ksettingsstore::write(&store, "added", 3, &error));
        QCOMPARE(error, QStringLiteral("cannot save the settings store %1: the file or its folder "
                                       "is not writable")
                            .arg(file));
        // Another reader of the file in this process gets what the file holds.
        QSettings reader(file, QSettings::IniFormat);
        QCOMPARE(reader.value("kept").toInt(), 1);
        QVERIFY(!reader.contains("added"));
    }
    QSettings store(file, QSettings::IniFormat);
    QVERIFY(ksettingsstore::write(&store, "kept", 4, &error));
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("[General]\nkept=4\n"));
}

// A long run keeps the last 10,000 entries of each record and counts those that went.
void TestHostStandIns::journalsKeepTheLastEntries()
{
    khostjournal::clear();
    for (int n = 0; n < 10005; ++n) {
        khostjournal::record({{"call", "test"}, {"n", n}});
        if (n < 10001)
            khostjournal::recordClientRequest({{"kind", "test"}, {"n", n}});
    }
    QCOMPARE(khostjournal::entries().size(), 10000);
    QCOMPARE(khostjournal::droppedEntries(), 5);
    QCOMPARE(khostjournal::entries().first().toMap().value("n").toInt(), 5);
    QCOMPARE(khostjournal::entries().last().toMap().value("n").toInt(), 10004);
    QCOMPARE(khostjournal::clientRequests().size(), 10000);
    QCOMPARE(khostjournal::droppedClientRequests(), 1);
    QCOMPARE(khostjournal::clientRequests().first().toMap().value("n").toInt(), 1);
    khostjournal::clear();
    QCOMPARE(khostjournal::droppedEntries(), 0);
    QCOMPARE(khostjournal::droppedClientRequests(), 0);
}

// A lock file left by a killed run whose process number now names a live process of the same
// name (this one), which Qt alone waits for without end: a change waits two seconds at most
// and is then not saved. A lock naming a live process of another name is a dead writer's.
void TestHostStandIns::settingsStoreLockOfALiveProcess_data()
{
    QTest::addColumn<bool>("thisProcess"); // else the first process, of another name
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("saved");
    QTest::newRow("this process, just now") << true << 0 << false;
    QTest::newRow("this process, a minute ago") << true << 60 << false;
    QTest::newRow("another program") << false << 0 << true;
}

void TestHostStandIns::settingsStoreLockOfALiveProcess()
{
    QFETCH(bool, thisProcess);
    QFETCH(int, ageSeconds);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    const QString file = dir.filePath("store.ini");
    {
        QSettings store(file, QSettings::IniFormat);
        store.setValue("kept", 1);
    }
    QByteArray contents;
    {
        QLockFile made(dir.filePath("made.lock"));
        QVERIFY(made.lock());
        QFile lockFile(dir.filePath("made.lock"));
        QVERIFY(lockFile.open(QIODevice::ReadOnly));
        contents = lockFile.readAll();
    }
    if (!thisProcess)
        contents = "1" + contents.mid(contents.indexOf('\n'));
    QFile left(file + ".lock");
    QVERIFY(left.open(QIODevice::WriteOnly));
    QCOMPARE(left.write(contents), contents.size());
    QVERIFY(left.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                             QFileDevice::FileModificationTime));
    left.close();

    QSettings store(file, QSettings::IniFormat);
    QString error;
    QVERIFY2(ksettingsstore::write(&store, "kept", 2, &error) == saved, qPrintable(error));
    QCOMPARE(QSettings(file, QSettings::IniFormat).value("kept").toInt(), saved ? 2 : 1);
    QCOMPARE(error, saved ? QString()
                          : QStringLiteral("cannot save the settings store %1: another program "
                                           "holds its lock %1.lock")
                                .arg(file));
}

// KHOST_ADDONS_DIR=addons must not load whatever "addons" folder the user stands in.
void TestHostStandIns::relativeAddonsRootStandsBesideTheProgram_data()
{
    QTest::addColumn<bool>("fromEnvironment"); // else KLibraries::setAddonsRoot
    QTest::newRow("KHOST_ADDONS_DIR") << true;
    QTest::newRow("setAddonsRoot") << false;
}

void TestHostStandIns::relativeAddonsRootStandsBesideTheProgram()
{
    QFETCH(bool, fromEnvironment);
    const QString decoy = QStringLiteral("decoy-addons");
    QVERIFY(!QFileInfo::exists(QCoreApplication::applicationDirPath() + '/' + decoy));
    // A working library in the working directory's folder of that name.
    QTemporaryDir workingDir;
    QVERIFY(QDir(workingDir.path()).mkpath(decoy + "/ktalvosdk"));
    QVERIFY(QFile::copy(qEnvironmentVariable("KHOST_ADDONS_DIR") + "/ktalvosdk/libktalvoclient.so",
                        workingDir.filePath(decoy + "/ktalvosdk/libktalvoclient.so")));
    const QString previousDir = QDir::currentPath();
    const QByteArray previousRoot = qgetenv("KHOST_ADDONS_DIR");
    const auto restore = qScopeGuard([&] {
        QDir::setCurrent(previousDir);
        qputenv("KHOST_ADDONS_DIR", previousRoot);
        KLibraries::setAddonsRoot(m_addons.path());
    });
    QVERIFY(QDir::setCurrent(workingDir.path()));
    KLibraries::setAddonsRoot(QString());
    if (fromEnvironment)
        qputenv("KHOST_ADDONS_DIR", decoy.toUtf8());
    else
        KLibraries::setAddonsRoot(decoy);
    LogCapture log;

    QCOMPARE(KLibraries::addonsRoot(), QCoreApplication::applicationDirPath() + '/' + decoy);
    QVERIFY(!KLibraries::getInstance()->loadPluginByDllName(QStringLiteral("ktalvosdk"),
                                                            QStringLiteral("ktalvoclient"),
                                                            QStringLiteral("./addons/ktalvosdk")));
    QVERIFY(!KLibraries::getInstance()->item(QStringLiteral("ktalvoclient")));
    QCOMPARE(log.texts(kHost).size(), 1);
    QVERIFY2(log.texts(kHost).first().startsWith("cannot load library ktalvoclient: "),
             qPrintable(log.texts(kHost).first()));
}

void TestHostStandIns::checkUrl_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("https") << "https://example.com/a?b=c" << true;
    QTest::newRow("http with a port") << "http://example.com:8080/" << true;
    QTest::newRow("scheme in capitals") << "HTTPS://EXAMPLE.COM/" << true;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("custom scheme") << "vodeve://open" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no host") << "https:///path" << false;
    QTest::newRow("user information") << "https://user:secret@example.com/" << false;
    QTest::newRow("not an address") << "https://exa mple.com/" << false;
}

void TestHostStandIns::checkUrl()
{
    QFETCH(QString, address);
    QFETCH(bool, accepted);
    QCOMPARE(ksafe::KProcess::checkUrl(address), accepted);
}

void TestHostStandIns::featureRecords()
{
    LogCapture log;
    ProfileBuilder()
        .set("featureConfig",
             QJsonObject{{"41553", QJsonArray{QJsonObject{{"enable_guidance_upload", true}},
                                              QJsonValue::Null, "{not json"}},
                         {"x", QJsonArray()},
                         {"7", "not an array"}})
        .apply();
    QCOMPARE(log.texts(kHost),
             (QStringList{"host profile: \"featureConfig.7\" must be an array of items under a "
                          "record number; ignored",
                          "host profile: \"featureConfig.x\" must be an array of items under a "
                          "record number; ignored"}));
    KFpccomb* store = KFpccomb::getInstance();
    QVERIFY(store);
    QCOMPARE(KFpccomb::getInstance(), store);
    QVERIFY(!store->getData(7));
    QVERIFY(!store->getData(1));
    const QSharedPointer<KFpccombData> record = store->getData(41553);
    QVERIFY(record);
    QCOMPARE(record->id(), 41553);
    const auto items = record->items();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0)->jsonText(), QString("{\"enable_guidance_upload\":true}"));
    QVERIFY(!items.at(1));
    QCOMPARE(items.at(2)->jsonText(), QString("{not json"));
}

void TestHostStandIns::vuzeroKeepsWhatIsWritten()
{
    ProfileBuilder()
        .set("vuzero", QJsonObject{{"common_ai", QJsonObject{{"data", QJsonObject{{"kept", 1}}}}}})
        .apply();
    QObject receiver;
    receiver.setObjectName("receiver");
    QCOMPARE(knc::getNCDataInLocalCache("common_ai", {{"p", "1"}}, &receiver, "onData"),
             (QJsonObject{{"kept", 1}}));
    QVERIFY(knc::setVuzeroConfigSwitch("common_ai", true, nullptr, QString()));
    QVERIFY(!knc::setVuzeroConfigSwitch("common_ai", true, nullptr, QString()));
    QVERIFY(knc::setVuzeroConfigData("common_ai", "1.0", QJsonObject{{"written", true}}, {},
                                     nullptr, QString()));
    QCOMPARE(knc::getNCDataInLocalCache("common_ai", {}, nullptr, QString()),
             (QJsonObject{{"written", true}}));
    QCOMPARE(knc::state().value("common_ai").toMap().value("version").toString(), QString("1.0"));
    QCOMPARE(knc::getNCDataInLocalCache("unknown", {}, nullptr, QString()), QJsonObject());
    const QVariantList journal = khostjournal::entries();
    QCOMPARE(journal.size(), 6);
    QCOMPARE(journal.first().toMap(), (QVariantMap{{"call", "getNCDataInLocalCache"},
                                                   {"name", "common_ai"},
                                                   {"params", QVariantMap{{"p", "1"}}},
                                                   {"receiver", "receiver"},
                                                   {"slot", "onData"}}));
    QCOMPARE(journal.at(3).toMap().value("data").toMap(), (QVariantMap{{"written", true}}));
    // A profile set again is the state afresh.
    ProfileBuilder().apply();
    QCOMPARE(knc::getNCDataInLocalCache("common_ai", {}, nullptr, QString()), QJsonObject());
}

void TestHostStandIns::dialogServicesFromTheProfile()
{
    ProfileBuilder().apply();
    KxApplication* app = KxApplication::instance();
    QVERIFY(!app->getDomainMgr());
    QCOMPARE(KDcInfoCDetail::getVersion(), QString("12.1.0.23542"));
    QVERIFY(!KDcInfoCDetail::getGuid().isEmpty());
    QVERIFY(app->isOpenUrlInAppSupported());

    ProfileBuilder()
        .set("domains", QJsonObject{{"nubo", "https://nubo.example.com"}})
        .set("client", QJsonObject{{"version", "9.9"}, {"mc", "m"}, {"guid", "g"}, {"hdid", "h"}})
        .set("application", QJsonObject{{"openPagesInApp", false}})
        .apply();
    QVERIFY(app->getDomainMgr());
    QCOMPARE(app->getDomainMgr()->getDomainUrl("nubo"), QString("https://nubo.example.com"));
    QCOMPARE(app->getDomainMgr()->getDomainUrl("other"), QString());
    QCOMPARE((QStringList{KDcInfoCDetail::getVersion(), KDcInfoCDetail::getMC(),
                          KDcInfoCDetail::getGuid(), KDcInfoCDetail::getHdid()}),
             (QStringList{"9.9", "m", "g", "h"}));
    QVERIFY(!app->isOpenUrlInAppSupported());
}

void TestHostStandIns::dialogServicesRefuseBadProfiles_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("warning");
    QTest::newRow("client key") << "client" << QJsonValue(QJsonObject{{"versoin", "1"}})
                                << "host profile: unknown key \"versoin\" in \"client\" ignored";
    QTest::newRow("application key")
        << "application" << QJsonValue(QJsonObject{{"pages", true}})
        << "host profile: unknown key \"pages\" in \"application\" ignored";
    QTest::newRow("application result")
        << "application" << QJsonValue(QJsonObject{{"openPageResult", 0.5}})
        << "host profile: \"application\".\"openPageResult\" must be a whole number from "
           "-1000000 to 1000000; ignored";
    QTest::newRow("vuzero key")
        << "vuzero" << QJsonValue(QJsonObject{{"common_ai", QJsonObject{{"dat", 1}}}})
        << "host profile: unknown key \"dat\" in \"vuzero\".\"common_ai\" ignored";
    QTest::newRow("domains") << "domains" << QJsonValue("nubo")
                             << "host profile: \"domains\" must be an object; ignored";
    QTest::newRow("settings folder") << "settingsDir" << QJsonValue(3)
                                     << "host profile: \"settingsDir\" must be a folder path; "
                                        "ignored";
}

void TestHostStandIns::dialogServicesRefuseBadProfiles()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, warning);
    LogCapture log;
    ProfileBuilder().set(key, value).apply();
    QCOMPARE(log.texts(kHost), QStringList{warning});
}

void TestHostStandIns::pagesAndStartPageCommands()
{
    ProfileBuilder()
        .set("application", QJsonObject{{"openPageResult", -2}, {"promeCommandResult", 3}})
        .apply();
    KxApplication* app = KxApplication::instance();
    QVERIFY(!app->opensExternalPages());
    QCOMPARE(app->openUrlInApp("https://a.example/", 0), -2);
    QCOMPARE(app->SendPromeCommand("klaunchboard add /{}"), 3);
    // Outside an interactive run nothing reaches the system's browser; the call is recorded.
    QVERIFY(gotoUri("https://b.example/"));
    QCOMPARE(khostjournal::entries(),
             (QVariantList{
                 QVariantMap{{"call", "openUrlInApp"}, {"url", "https://a.example/"}, {"flags", 0}},
                 QVariantMap{{"call", "SendPromeCommand"}, {"command", "klaunchboard add /{}"}},
                 QVariantMap{{"call", "gotoUri"}, {"uri", "https://b.example/"}}}));
}

void TestHostStandIns::anotherAccountIsAnnounced()
{
    KAccountSDK* account = KCoreApplication::instance()->getAccountSDK();
    account->setAccount(false, QString());
    QSignalSpy changed(account, &KAccountSDK::currentAccountChanged);
    QSignalSpy login(account, &KAccountSDK::loginInfoChanged);
    account->setAccount(true, QString()); // logged in, nobody else
    QCOMPARE(changed.count(), 0);
    account->setAccount(true, "u1");
    account->setAccount(false, "u1");
    account->setAccount(true, "u2");
    QCOMPARE(changed.count(), 2);
    QCOMPARE(login.count(), 4);
    account->setAccount(false, QString());
}

// What a plug-in passes and the suite would act on stays visible: the account listener's
// plug-in, the library's package, each window's own name.
void TestHostStandIns::standInsKeepWhatTheyAreGiven()
{
    KAccountSDK* account = KCoreApplication::instance()->getAccountSDK();
    QObject receiver;
    QVERIFY(account->connectToLoginInfoChanged("kmyplugin", &receiver, SLOT(deleteLater())));
    QVERIFY(!account->connectToLoginInfoChanged("kother", nullptr, SLOT(deleteLater())));
    const QVariantList listeners = account->loginListeners();
    QVERIFY(listeners.size() >= 2);
    QCOMPARE(listeners.at(listeners.size() - 2).toMap(), (QVariantMap{{"pluginName", "kmyplugin"},
                                                                      {"receiver", "QObject"},
                                                                      {"slot", "1deleteLater()"},
                                                                      {"connected", true}}));
    QCOMPARE(listeners.last().toMap(), (QVariantMap{{"pluginName", "kother"},
                                                    {"receiver", QVariant()},
                                                    {"slot", "1deleteLater()"},
                                                    {"connected", false}}));

    KLibraries* libraries = KLibraries::getInstance();
    const int before = libraries->pluginLoads().size();
    QVERIFY(!libraries->loadPluginByDllName("kpackage", "knosuchlibrary", "./addons/knosuch"));
    QVERIFY(!libraries->load(QStringLiteral("knosuchaddon"))); // the host's own: not a request
    QCOMPARE(libraries->pluginLoads().mid(before),
             (QVariantList{QVariantMap{{"packageName", "kpackage"},
                                       {"dllName", "knosuchlibrary"},
                                       {"path", "./addons/knosuch"},
                                       {"loaded", false}}}));

    const std::unique_ptr<KxMainWindow> first(new KxMainWindow("qor"));
    const std::unique_ptr<KxMainWindow> second(new KxMainWindow("qor"));
    QVERIFY(first->objectName().startsWith("qor-window-"));
    QVERIFY(second->objectName().startsWith("qor-window-"));
    QVERIFY(first->objectName() != second->objectName());
}

// What a module handed the host stays usable, and destroyable, once the module is unloaded: a
// host that kept the module's literal texts reads unmapped memory here.
void TestHostStandIns::modulesTextsOutliveTheModule()
{
    KCoreApplication* app = KCoreApplication::instance();
    KLibraries* libraries = KLibraries::getInstance();
    const QString holder = QStringLiteral(KHOST_HOLDER_DIR);
    QVERIFY(libraries->loadPluginByDllName(QStringLiteral("khostholder"),
                                           QStringLiteral("khostholder"), holder));
    using HandOver = void (*)(QObject*, KCefViewWidget*);
    const auto handOver = reinterpret_cast<HandOver>(
        libraries->item(QStringLiteral("khostholder"))->resolve("khostHolderHandOver"));
    QVERIFY(handOver);
    HiddenReceiver receiver;
    KCefViewWidget view;
    {
        LogCapture log; // the sub-package's folder does not exist
        handOver(&receiver, &view);
    }
    libraries->unloadAll();
    QVERIFY(!libraries->item(QStringLiteral("khostholder")));

    kentrycontrol::setEntryNeedHide(QStringLiteral("cmd/qor/holder"), true);
    QCOMPARE(receiver.calls,
             QVariantList{QVariant(QVariantList{true, "cmd/qor/holder", krt::appName()})});
    const QIcon icon =
        KApplication::loadIcon(QStringLiteral(":/kliteui/placeholder_nointernet_100.svg"));
    QVERIFY(!icon.isNull());
    KPluginManager* plugins = KPluginManager::getInstance();
    QVERIFY(plugins->instanceObjectNames().contains(QStringLiteral("khostholder")));
    QCOMPARE(app->skin()->subPackageDir(QStringLiteral("holdertheme")),
             QStringLiteral("/nonexistent/theme"));
    QCOMPARE(app->skin()->iconColorGroup(&receiver), QStringLiteral("HolderGroup"));
    KCefViewManager* views = KCoreApplication::getWebviewManager();
    QCOMPARE(views->getWebviewWidget(QStringLiteral("holderview")), &view);
    QVERIFY(views->isTalvoWebviewReady(QStringLiteral("holdertalvo")));

    // Withdrawn by the test as the module would have done; the entries go with their keys.
    kentrycontrol::setEntryNeedHide(QStringLiteral("cmd/qor/holder"), false);
    plugins->unRegisterPluginInstanceObject(QStringLiteral("khostholder"));
    app->skin()->removeSubPackage(QStringLiteral("holdertheme"));
    app->translator()->uninstallTranslation(QStringLiteral("/nonexistent/mui"));
    views->unregisterWebviewWidget(QStringLiteral("holderview"));
}

KTALVO_TEST_MAIN(TestHostStandIns)
#include "tst_hoststandins.moc"
