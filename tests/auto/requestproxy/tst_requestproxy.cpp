#include "client/apirequestinfo.h"
#include "client/ktalvoclientrequestproxy.h"
#include "ktalvoipcarg.h"
#include "ktestmain.h"
#include "libraries/klibraries.h"
#include "logcapture.h"
#include "profilebuilder.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <memory>

// The JSON table has a column of this type, and QTest::addColumn and QFETCH carry values through
// QVariant, which needs the type declared to the meta-type system.
Q_DECLARE_METATYPE(ApiRequestInfo)

namespace {
const QString kProxyLog = QStringLiteral("KTalvoClientProxyPrivate");
const QString kFixtureLog = QStringLiteral("ktalvoclientfixture");

// Builds the path of a fixture set beside the test program, so the result does not depend on the
// working directory. It needs a live application object, since applicationDirPath() asks for one.
QString fixtureRoot(const QString& variant)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/clientfixtures/") + variant;
}

using Announce = void (*)();

// Calls every listener the loaded recording library holds, as the library would on a change;
// null before the library is loaded.
Announce fixtureAnnounce()
{
    QLibrary* library = KLibraries::getInstance()->item(QStringLiteral("ktalvoclient"));
    // The result is also null when the library is loaded but lacks the symbol, so callers check it
    // before the call. The address is good for as long as the library stays loaded; unloadAll()
    // ends that.
    return library ? reinterpret_cast<Announce>(library->resolve("FixtureAnnounceConfigChanged"))
                   : nullptr;
}

// Makes the smallest useful request. With nothing but the path set, "ext" is {"api_path": "p",
// "use_sse": false}, as the JSON table below shows for fields left alone.
ktalvo::KTalvoIpcArg requestArg()
{
    ApiRequestInfo info;
    info.apiPath = QStringLiteral("p");
    return ktalvo::KTalvoIpcArg(QStringLiteral("__request__"),
                                {{QStringLiteral("ext"), info.toJsonObject()}});
}
} // namespace

class TestRequestProxy : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void requestWithoutLibrary_data();
    void requestWithoutLibrary();
    void requestsShareOneChannel();
    void changeForwardedOnceOnGuiThread_data();
    void changeForwardedOnceOnGuiThread();
    void changeBeforeConfigRequestNotForwarded();
    void destructionUnregistersBeforeDestroyingChannel();
    void destructionAfterTheLibraryIsUnloaded();
    void apiRequestInfoJson_data();
    void apiRequestInfoJson();
};

// QtTest calls this before each row of a table too, so a profile changed by one row does not reach
// the next.
void TestRequestProxy::init()
{
    KLibraries::setAddonsRoot(fixtureRoot(QStringLiteral("recording")));
    ProfileBuilder().apply();
}

void TestRequestProxy::cleanup()
{
    KLibraries::getInstance()->unloadAll();
    KLibraries::setAddonsRoot(QString());
}

void TestRequestProxy::requestWithoutLibrary_data()
{
    QTest::addColumn<bool>("configRequest");
    QTest::addColumn<QString>("label");
    QTest::newRow("getTalvoEntryConfig")
        << true << "KTalvoClientRequestProxyPrivate::getTalvoEntryConfig";
    QTest::newRow("asyncCall") << false << "KTalvoClientRequestProxyPrivate::asyncCall";
}

void TestRequestProxy::requestWithoutLibrary()
{
    QFETCH(bool, configRequest);
    QFETCH(QString, label);
    // Applied over the profile from init(), and before the proxy exists, so that the first request
    // already finds the library missing.
    ProfileBuilder().set(QStringLiteral("missingLibraries"), QJsonArray{"ktalvoclient"}).apply();
    LogCapture log;
    // The braces matter: with round ones the line would declare a function that returns a proxy.
    KTalvoClientRequestProxy proxy{QString()};
    QObject receiver;
    const ktalvo::KTalvoIpcArg arg = requestArg();

    // Three rounds tell a remembered failure from a repeated search: three requests must log three
    // lines, yet the library's load failure may appear once.
    for (int i = 0; i < 3; ++i) {
        if (configRequest)
            QCOMPARE(proxy.getTalvoEntryConfig({{QStringLiteral("component"), "qor"}}),
                     QVariantMap());
        else
            QCOMPARE(proxy.asyncCall(Q_ARG(ktalvo::KTalvoIpcArg, arg), &receiver,
                                     QStringLiteral("onAnswer")),
                     QString());
    }

    const QString line = label + QStringLiteral(" talvochannel nullptr");
    QCOMPARE(log.texts(kProxyLog), QStringList({line, line, line}));
    // The library was looked for once only.
    QCOMPARE(log.count(QStringLiteral("KTalvoClientModule"),
                       QStringLiteral("function: KTalvoClientModule::init, info: load fail")),
             1);
    QCOMPARE(
        log.count(QStringLiteral("khost"), QStringLiteral("library ktalvoclient is not installed")),
        1);
}

void TestRequestProxy::requestsShareOneChannel()
{
    LogCapture log;
    KTalvoClientRequestProxy proxy{QString()};
    QObject receiver;
    const ktalvo::KTalvoIpcArg arg = requestArg();
    const QVariantMap params{{QStringLiteral("component"), "qor"}};

    QCOMPARE(proxy.getTalvoEntryConfig(params), QVariantMap({{"answeredFor", params}}));
    QCOMPARE(
        proxy.asyncCall(Q_ARG(ktalvo::KTalvoIpcArg, arg), &receiver, QStringLiteral("onAnswer")),
        QStringLiteral("fixture-request"));
    QCOMPARE(proxy.getTalvoEntryConfig(params), QVariantMap({{"answeredFor", params}}));

    // The channel and the listener appear once, ahead of the first answer, though three requests
    // were made. A second creation or registration would add a line and break this comparison.
    QCOMPARE(log.texts(kFixtureLog),
             QStringList({"CreateTalvoRequestChannel",
                          "addConfigListener KTalvoClientRequestProxyPrivate",
                          "entryConfig {\"component\":\"qor\"}",
                          "call talvoIpcCall ktalvo::KTalvoIpcArg QObject onAnswer",
                          "entryConfig {\"component\":\"qor\"}"}));
    QVERIFY(log.texts(kProxyLog).isEmpty());

    // A second proxy has a channel of its own.
    KTalvoClientRequestProxy other{QString()};
    other.getTalvoEntryConfig(params);
    QCOMPARE(log.count(kFixtureLog, QStringLiteral("CreateTalvoRequestChannel")), 2);
}

void TestRequestProxy::changeForwardedOnceOnGuiThread_data()
{
    QTest::addColumn<bool>("fromOtherThread");
    QTest::newRow("announced on the GUI thread") << false;
    QTest::newRow("announced from another thread") << true;
}

void TestRequestProxy::changeForwardedOnceOnGuiThread()
{
    QFETCH(bool, fromOtherThread);
    // Two configuration requests come first, because a listener registered again by the second
    // would deliver one change twice.
    KTalvoClientRequestProxy proxy{QString()};
    proxy.getTalvoEntryConfig({});
    proxy.getTalvoEntryConfig({});
    QSignalSpy spy(&proxy, &KTalvoClientRequestProxy::sigFpcEntryConfigChanged);
    // Direct, so that it records the thread the proxy emits on.
    QList<QThread*> deliveredOn;
    connect(
        &proxy, &KTalvoClientRequestProxy::sigFpcEntryConfigChanged, this,
        [&deliveredOn] { deliveredOn << QThread::currentThread(); }, Qt::DirectConnection);

    const Announce announce = fixtureAnnounce();
    QVERIFY(announce);
    if (fromOtherThread) {
        std::unique_ptr<QThread> thread(QThread::create(announce));
        thread->start();
        QVERIFY(thread->wait(5000));
    } else {
        announce();
    }

    // A change announced from another thread arrives through the event loop, so the count is
    // waited for. The 50 ms after it give a second, unwanted delivery time to show up before the
    // count is checked again.
    QTRY_COMPARE(spy.count(), 1);
    QTest::qWait(50);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(deliveredOn, QList<QThread*>{QThread::currentThread()});
}

void TestRequestProxy::changeBeforeConfigRequestNotForwarded()
{
    KTalvoClientRequestProxy proxy{QString()};
    QSignalSpy spy(&proxy, &KTalvoClientRequestProxy::sigFpcEntryConfigChanged);
    QObject receiver;
    const ktalvo::KTalvoIpcArg arg = requestArg();
    // An ordinary call is enough to load the library, so the announce function resolves, but it
    // must not subscribe the proxy to changes. The same announcement after a configuration request
    // does get through.
    proxy.asyncCall(Q_ARG(ktalvo::KTalvoIpcArg, arg), &receiver, QStringLiteral("onAnswer"));
    const Announce announce = fixtureAnnounce();
    QVERIFY(announce);

    announce();
    QTest::qWait(50);
    QCOMPARE(spy.count(), 0);

    proxy.getTalvoEntryConfig({});
    announce();
    QTRY_COMPARE(spy.count(), 1);
}

void TestRequestProxy::destructionUnregistersBeforeDestroyingChannel()
{
    LogCapture log;
    auto proxy = std::make_unique<KTalvoClientRequestProxy>(QString());
    proxy->getTalvoEntryConfig({});
    const Announce announce = fixtureAnnounce();
    QVERIFY(announce);
    // Drops the lines of creation and registration, leaving just those of the destruction to
    // compare. The order matters: a listener still registered while its channel goes could be
    // called too late.
    log.clear();

    proxy.reset();
    QCOMPARE(log.texts(kFixtureLog),
             QStringList(
                 {"removeConfigListener KTalvoClientRequestProxyPrivate", "DestroyTalvoChannel"}));
    // Nothing is left for the library to call.
    announce();
}

void TestRequestProxy::destructionAfterTheLibraryIsUnloaded()
{
    auto proxy = std::make_unique<KTalvoClientRequestProxy>(QString());
    proxy->getTalvoEntryConfig({});
    // Proves that the library was loaded; without it the empty log at the end would say nothing.
    QVERIFY(fixtureAnnounce());
    // The host unloads its libraries before the last entry goes: the channel went with them.
    KLibraries::getInstance()->unloadAll();

    // Capturing starts after the unloading, so a line here could come just from the proxy's
    // destructor.
    LogCapture log;
    proxy.reset();
    QCOMPARE(log.texts(kFixtureLog), QStringList());
}

void TestRequestProxy::apiRequestInfoJson_data()
{
    QTest::addColumn<ApiRequestInfo>("info");
    QTest::addColumn<QJsonObject>("json");

    // A field left alone is missing from the JSON, except use_sse, which is written even when
    // false.
    QTest::newRow("defaults") << ApiRequestInfo() << QJsonObject{{"use_sse", false}};

    ApiRequestInfo post;
    post.apiPath = QStringLiteral("p");
    post.apiMethod = QStringLiteral("POST");
    post.useHttp = 1;
    QTest::newRow("path, method, http")
        << post
        << QJsonObject{
               {"api_path", "p"}, {"api_method", "POST"}, {"use_http", true}, {"use_sse", false}};

    ApiRequestInfo noHttp;
    noHttp.useHttp = 0;
    QTest::newRow("useHttp 0") << noHttp << QJsonObject{{"use_http", false}, {"use_sse", false}};

    // The field is a number but its JSON value is a bool: 0 gives false, 1 and 2 give true, and an
    // untouched one gives no key.
    ApiRequestInfo otherHttp;
    otherHttp.useHttp = 2;
    QTest::newRow("useHttp other than 0")
        << otherHttp << QJsonObject{{"use_http", true}, {"use_sse", false}};

    // Zero is a real timeout and is written, so it must stay distinct from an unset one, which
    // leaves the key out.
    ApiRequestInfo noTimeout;
    noTimeout.timeoutMs = 0;
    QTest::newRow("timeoutMs 0") << noTimeout << QJsonObject{{"timeout_ms", 0}, {"use_sse", false}};

    ApiRequestInfo all;
    all.useSse = true;
    all.useHttp = 0;
    all.timeoutMs = 3000;
    all.apiPath = QStringLiteral("open/api/view/deriri/v1/configures");
    all.apiMethod = QStringLiteral("GET");
    all.component = QStringLiteral("qor");
    all.apiHeader = QJsonObject{{"Accept", "application/json"}};
    QTest::newRow("every field") << all
                                 << QJsonObject{{"use_sse", true},
                                                {"use_http", false},
                                                {"timeout_ms", 3000},
                                                {"api_path", "open/api/view/deriri/v1/configures"},
                                                {"api_method", "GET"},
                                                {"component", "qor"},
                                                {"api_header",
                                                 QJsonObject{{"Accept", "application/json"}}}};
}

void TestRequestProxy::apiRequestInfoJson()
{
    QFETCH(ApiRequestInfo, info);
    QFETCH(QJsonObject, json);
    QCOMPARE(info.toJsonObject(), json);
}

// The test class is declared in a source file, so the output of moc has to be included here for
// its meta-object to be built.
KTALVO_TEST_MAIN(TestRequestProxy)
#include "tst_requestproxy.moc"
