#include "client/apirequestinfo.h"
#include "client/ktalvoclientmodule.h"
#include "ktalvoipcarg.h"
#include "ktalvoipcresult.h"
#include "ktestmain.h"
#include "libraries/klibraries.h"
#include "logcapture.h"
#include "profilebuilder.h"
#include "runtime/khostjournal.h"
#include "runtime/kruntime.h"

#include <QDir>
#include <QJsonArray>
#include <QMutex>
#include <QSemaphore>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

#include <sys/stat.h>

namespace {
const QString kLibraryLog = QStringLiteral("ktalvoclient");
// Long enough for an announcement that should not come to have come.
const int kQuietMs = 400;
const QVariantMap kQor{{QStringLiteral("component"), QStringLiteral("qor")}};

// A request channel of the real library, handed back when it goes out of scope.
class Channel
{
public:
    Channel()
    {
        if (m_module.init())
            m_channel = m_module.createRequestChannel();
    }
    ~Channel()
    {
        if (m_channel)
            m_module.destroyChannel(m_channel);
    }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    ktalvo::KTalvoRequestChannel* get() const { return m_channel; }
    ktalvo::KTalvoRequestChannel* operator->() const { return m_channel; }

private:
    KTalvoClientModule m_module;
    ktalvo::KTalvoRequestChannel* m_channel = nullptr;
};

// Counts the announcements a listener receives and the threads they come from.
class Listener
{
public:
    ktalvo::KTalvoRequestChannel::ConfigCallback callback()
    {
        return [this] {
            QMutexLocker lock(&m_mutex);
            m_threads << QThread::currentThread();
        };
    }
    QList<QThread*> threads() const
    {
        QMutexLocker lock(&m_mutex);
        return m_threads;
    }
    int count() const { return threads().size(); }
    QObject* owner() { return &m_owner; }

private:
    mutable QMutex m_mutex;
    QList<QThread*> m_threads;
    QObject m_owner;
};

void writeFile(const QString& fileName, const QByteArray& contents)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(contents), qint64(contents.size()));
}

ktalvo::KTalvoIpcArg requestTo(const QString& apiPath)
{
    ApiRequestInfo info;
    info.useHttp = 1;
    info.apiPath = apiPath;
    info.apiMethod = QStringLiteral("POST");
    return ktalvo::KTalvoIpcArg(QStringLiteral("__request__"),
                                {{QStringLiteral("data"), QJsonObject{{"ids", QJsonArray{283}}}},
                                 {QStringLiteral("ext"), info.toJsonObject()}});
}

QJsonObject answers()
{
    return QJsonObject{
        {"answers",
         QJsonObject{
             {"p/text", QJsonObject{{"code", 0}, {"data", "{\"items\":[]}"}}},
             {"p/object",
              QJsonObject{{"code", 0},
                          {"data", QJsonObject{{"items", QJsonArray{QJsonObject{
                                                             {"id", 283}, {"value", "1"}}}}}}}},
             {"p/array", QJsonObject{{"code", 0}, {"data", QJsonArray{1, 2}}}},
             {"p/refused", QJsonObject{{"code", 7}, {"data", "denied"}}},
             {"p/nodata", QJsonObject{{"code", 0}}},
         }}};
}
} // namespace

using ktalvo::KTalvoIpcResult;

// Receives answers; the entry names the result type without its namespace, so both
// spellings are exercised.
class QualifiedReceiver : public QObject
{
    Q_OBJECT
public:
    QStringList ids;
    QList<ktalvo::KTalvoIpcResult> results;
public Q_SLOTS:
    void onAnswer(QString id, ktalvo::KTalvoIpcResult result)
    {
        ids << id;
        results << result;
    }
    void onText(QString id) { ids << id; }
};

class ShortReceiver : public QObject
{
    Q_OBJECT
public:
    QStringList ids;
    QList<KTalvoIpcResult> results;
public Q_SLOTS:
    void onAnswer(QString id, KTalvoIpcResult result)
    {
        ids << id;
        results << result;
    }
};

class TestClientLib : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void exports();
    void entryConfig_data();
    void entryConfig();
    void entryConfigFollowsProfile();
    void entryConfigByComponent_data();
    void entryConfigByComponent();
    void componentFileWatched();
    void specialFilesAreNotServed_data();
    void specialFilesAreNotServed();
    void fifoDoesNotStopTheWatch_data();
    void fifoDoesNotStopTheWatch();
    void changeAnnouncedFromLibraryThread_data();
    void changeAnnouncedFromLibraryThread();
    void removedListenerNotCalled();
    void removalWaitsForAnnouncementUnderWay();
    void destroyedChannelAnnouncesNothing();
    void callAnswersThroughNamedSlot_data();
    void callAnswersThroughNamedSlot();
    void callRefused_data();
    void callRefused();
    void malformedRequestRefused_data();
    void malformedRequestRefused();
    void cancelledCallNotAnswered();
    void destroyedReceiverGetsNothing();
    void unloadTakesTheLiveChannels();
};

void TestClientLib::cleanup()
{
    ProfileBuilder().apply();
}

void TestClientLib::exports()
{
    Channel channel;
    QVERIFY(channel.get());
    QLibrary* library = KLibraries::getInstance()->item(QStringLiteral("ktalvoclient"));
    QVERIFY(library);
    for (const char* name : {"CreateTalvoSessionChannel", "CreateTalvoRequestChannel",
                             "DestroyTalvoChannel", "GetErrorMessage", "InitErrorMessageResource"})
        QVERIFY2(library->resolve(name), name);

    auto init = reinterpret_cast<ktalvo::InitErrorMessageResourceFunc>(
        library->resolve("InitErrorMessageResource"));
    auto message =
        reinterpret_cast<ktalvo::GetErrorMessageFunc>(library->resolve("GetErrorMessage"));
    init();
    QVERIFY(qstrlen(message(-1)) > 0);
    QVERIFY(qstrcmp(message(0), message(-1)) != 0);
}

void TestClientLib::entryConfig_data()
{
    QTest::addColumn<bool>("configured");
    // Null: no file at the configured path.
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QVariantMap>("expected");
    // Empty: nothing may be logged. %1 is the file's path.
    QTest::addColumn<QString>("warning");

    QTest::newRow("object") << true << QByteArray(R"({"entryVisible": true, "childList": []})")
                            << QVariantMap{{"entryVisible", true}, {"childList", QVariantList()}}
                            << QString();
    QTest::newRow("no file configured") << false << QByteArray("{}") << QVariantMap() << QString();
    QTest::newRow("file missing") << true << QByteArray() << QVariantMap()
                                  << "cannot read online configuration %1: ";
    QTest::newRow("malformed") << true << QByteArray(R"({"entryVisible": )") << QVariantMap()
                               << "online configuration %1 is not a JSON object: ";
    QTest::newRow("malformed on its second line")
        << true << QByteArray("{\"entryVisible\": true,\n \"childList\": ]}") << QVariantMap()
        << "online configuration %1 is not a JSON object: a value was expected at 2:15";
    QTest::newRow("empty file") << true << QByteArray("") << QVariantMap()
                                << "online configuration %1 is not a JSON object: ";
    QTest::newRow("array") << true << QByteArray("[1, 2]") << QVariantMap()
                           << "online configuration %1 is not a JSON object: top level is not an "
                              "object";
}

void TestClientLib::entryConfig()
{
    QFETCH(bool, configured);
    QFETCH(QByteArray, contents);
    QFETCH(QVariantMap, expected);
    QFETCH(QString, warning);

    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("online.json"));
    if (!contents.isNull())
        writeFile(fileName, contents);
    ProfileBuilder profile;
    if (configured)
        profile.set(QStringLiteral("onlineConfig"), fileName);
    profile.apply();
    Channel channel;
    QVERIFY(channel.get());
    LogCapture log;

    QCOMPARE(channel->entryConfig({{QStringLiteral("component"), "qor"}}), expected);

    const QStringList lines = log.texts(kLibraryLog);
    if (warning.isEmpty()) {
        QCOMPARE(lines, QStringList());
    } else {
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(warning.arg(fileName)), qPrintable(lines.first()));
    }
}

void TestClientLib::entryConfigFollowsProfile()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("a.json"), R"({"name": "a"})");
    writeFile(dir.filePath("b.json"), R"({"name": "b"})");
    ProfileBuilder().set(QStringLiteral("onlineConfig"), dir.filePath("a.json")).apply();
    Channel channel;
    QVERIFY(channel.get());
    QCOMPARE(channel->entryConfig(kQor), QVariantMap({{"name", "a"}}));

    ProfileBuilder().set(QStringLiteral("onlineConfig"), dir.filePath("b.json")).apply();
    QCOMPARE(channel->entryConfig(kQor), QVariantMap({{"name", "b"}}));

    ProfileBuilder().apply();
    QCOMPARE(channel->entryConfig(kQor), QVariantMap());
}

void TestClientLib::entryConfigByComponent_data()
{
    // "single": the string form; "per app": {"qor": qor.json, "numo": numo.json}.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QVariantMap>("request");
    QTest::addColumn<QVariantMap>("expected");
    // Empty: nothing may be logged.
    QTest::addColumn<QString>("warning");

    const QVariantMap single{{"file", "single"}};
    const QString noComponent =
        QStringLiteral("entryConfig: the request names no \"component\"; nothing served");
    QTest::newRow("single file, any application")
        << "single" << QVariantMap{{"component", "numo"}} << single << QString();
    QTest::newRow("no component") << "single" << QVariantMap() << QVariantMap() << noComponent;
    QTest::newRow("empty component")
        << "single" << QVariantMap{{"component", ""}} << QVariantMap() << noComponent;
    QTest::newRow("component not text")
        << "single" << QVariantMap{{"component", 3}} << QVariantMap() << noComponent;
    QTest::newRow("not an application")
        << "single" << QVariantMap{{"component", "Qor"}} << QVariantMap()
        << "entryConfig: \"component\" \"Qor\" is not an application of the suite; nothing "
           "served";
    QTest::newRow("per app: its own file") << "per app" << QVariantMap{{"component", "numo"}}
                                           << QVariantMap{{"file", "numo"}} << QString();
    QTest::newRow("per app: another file") << "per app" << QVariantMap{{"component", "qor"}}
                                           << QVariantMap{{"file", "qor"}} << QString();
    QTest::newRow("per app: application without a file")
        << "per app" << QVariantMap{{"component", "pdf"}} << QVariantMap() << QString();
    QTest::newRow("per app: no component")
        << "per app" << QVariantMap() << QVariantMap() << noComponent;
}

void TestClientLib::entryConfigByComponent()
{
    QFETCH(QString, form);
    QFETCH(QVariantMap, request);
    QFETCH(QVariantMap, expected);
    QFETCH(QString, warning);

    QTemporaryDir dir;
    writeFile(dir.filePath("single.json"), R"({"file": "single"})");
    writeFile(dir.filePath("qor.json"), R"({"file": "qor"})");
    writeFile(dir.filePath("numo.json"), R"({"file": "numo"})");
    const QJsonValue online =
        form == QLatin1String("single")
            ? QJsonValue(dir.filePath("single.json"))
            : QJsonValue(QJsonObject{{"qor", "qor.json"}, {"numo", "numo.json"}});
    ProfileBuilder().set(QStringLiteral("onlineConfig"), online).apply(dir.path());
    Channel channel;
    QVERIFY(channel.get());
    LogCapture log;

    QCOMPARE(channel->entryConfig(request), expected);
    QCOMPARE(log.texts(kLibraryLog), warning.isEmpty() ? QStringList() : QStringList{warning});
    if (!warning.isEmpty())
        QCOMPARE(channel->lastError(), warning);
}

void TestClientLib::componentFileWatched()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("qor.json"), R"({"file": "qor"})");
    writeFile(dir.filePath("numo.json"), R"({"file": "numo"})");
    ProfileBuilder()
        .set(QStringLiteral("onlineConfig"),
             QJsonObject{{"qor", "qor.json"}, {"numo", "numo.json"}})
        .apply(dir.path());
    // A new channel watches the running application's file.
    krt::setAppName(QStringLiteral("qor"));
    Channel channel;
    krt::setAppName(QString());
    QVERIFY(channel.get());
    Listener listener;
    channel->addConfigListener(listener.owner(), listener.callback());
    QCOMPARE(channel->entryConfig({{"component", "numo"}}), QVariantMap({{"file", "numo"}}));
    // The switch to numo's file is announced; wait for it before changing files.
    QTRY_COMPARE(listener.count(), 1);

    writeFile(dir.filePath("qor.json"), R"({"file": "qor 2"})");
    QTest::qWait(kQuietMs);
    QCOMPARE(listener.count(), 1);
    writeFile(dir.filePath("numo.json"), R"({"file": "numo 2"})");
    QTRY_COMPARE(listener.count(), 2);
    channel->removeConfigListener(listener.owner(), listener.callback());
}

// Opening a FIFO waits for a writer and a device never ends: neither the GUI thread, which
// reads the configuration, nor the library's thread, which watches it, may be held up.
void TestClientLib::specialFilesAreNotServed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO") << "fifo"
                          << "not a regular file";
    QTest::newRow("folder") << "folder"
                            << "not a regular file";
    QTest::newRow("device") << "device"
                            << "not a regular file";
    QTest::newRow("over 16 MiB") << "large"
                                 << "larger than 16 MiB";
}

void TestClientLib::specialFilesAreNotServed()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString fileName = dir.filePath(QStringLiteral("online.json"));
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(fileName).constData(), 0600), 0);
    else if (kind == "folder")
        QVERIFY(QDir().mkpath(fileName));
    else if (kind == "device")
        fileName = QStringLiteral("/dev/zero");
    else if (kind == "large")
        writeFile(fileName, "{" + QByteArray(16 * 1024 * 1024, ' ') + "}");
    ProfileBuilder().set(QStringLiteral("onlineConfig"), fileName).apply();
    Channel channel;
    QVERIFY(channel.get());
    LogCapture log;

    QCOMPARE(channel->entryConfig(kQor), QVariantMap());
    const QString warning =
        QStringLiteral("cannot read online configuration %1: %2").arg(fileName, reason);
    QCOMPARE(log.texts(kLibraryLog), QStringList{warning});
    QCOMPARE(channel->lastError(), warning);
}

void TestClientLib::fifoDoesNotStopTheWatch_data()
{
    QTest::addColumn<bool>("fromTheStart"); // else the profile names the FIFO later
    QTest::newRow("FIFO from the start") << true;
    QTest::newRow("FIFO named later") << false;
}

void TestClientLib::fifoDoesNotStopTheWatch()
{
    QFETCH(bool, fromTheStart);
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("online.json"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    writeFile(dir.filePath("first.json"), R"({"v": 1})");
    ProfileBuilder()
        .set(QStringLiteral("onlineConfig"), fromTheStart ? fifo : dir.filePath("first.json"))
        .apply();
    Channel channel;
    QVERIFY(channel.get());
    Listener listener;
    channel->addConfigListener(listener.owner(), listener.callback());
    int announced = 0;
    if (!fromTheStart) {
        ProfileBuilder().set(QStringLiteral("onlineConfig"), fifo).apply();
        QTRY_COMPARE(listener.count(), 1);
        announced = 1;
    }
    QCOMPARE(channel->entryConfig(kQor), QVariantMap());

    // The watch goes on: the FIFO replaced by a file, then that file rewritten.
    QVERIFY(QFile::remove(fifo));
    writeFile(fifo, R"({"v": 2})");
    QTRY_COMPARE(listener.count(), announced + 1);
    QCOMPARE(channel->entryConfig(kQor), QVariantMap({{"v", 2}}));
    writeFile(fifo, R"({"v": 3})");
    QTRY_COMPARE(listener.count(), announced + 2);
    QCOMPARE(channel->entryConfig(kQor), QVariantMap({{"v", 3}}));
    channel->removeConfigListener(listener.owner(), listener.callback());
}

void TestClientLib::changeAnnouncedFromLibraryThread_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("announcements");
    QTest::addColumn<QVariantMap>("servedAfter");

    QTest::newRow("written in place") << "in place" << 1 << QVariantMap{{"v", 2}};
    QTest::newRow("replaced by rename") << "rename" << 1 << QVariantMap{{"v", 3}};
    QTest::newRow("replaced twice in a burst") << "rename twice" << 1 << QVariantMap{{"v", 4}};
    QTest::newRow("removed") << "remove" << 1 << QVariantMap();
    QTest::newRow("profile names another file") << "profile" << 1 << QVariantMap{{"v", 5}};
    QTest::newRow("another file of the folder") << "neighbour" << 0 << QVariantMap{{"v", 1}};
}

void TestClientLib::changeAnnouncedFromLibraryThread()
{
    QFETCH(QString, change);
    QFETCH(int, announcements);
    QFETCH(QVariantMap, servedAfter);

    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("online.json"));
    writeFile(fileName, R"({"v": 1})");
    ProfileBuilder().set(QStringLiteral("onlineConfig"), fileName).apply();
    Channel channel;
    QVERIFY(channel.get());
    Listener listener;
    channel->addConfigListener(listener.owner(), listener.callback());

    const auto replace = [&](const QByteArray& contents) {
        const QString temporary = fileName + QStringLiteral(".tmp");
        writeFile(temporary, contents);
        QCOMPARE(std::rename(QFile::encodeName(temporary).constData(),
                             QFile::encodeName(fileName).constData()),
                 0);
    };
    if (change == QLatin1String("in place")) {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Several writes, as a slow writer makes them: one announcement for the lot.
        for (const char* part : {"{\"v\"", ": ", "2}"}) {
            file.write(part);
            file.flush();
            QThread::msleep(10);
        }
    } else if (change == QLatin1String("rename")) {
        replace(R"({"v": 3})");
    } else if (change == QLatin1String("rename twice")) {
        replace(R"({"v": 3})");
        QThread::msleep(10);
        replace(R"({"v": 4})");
    } else if (change == QLatin1String("remove")) {
        QVERIFY(QFile::remove(fileName));
    } else if (change == QLatin1String("profile")) {
        writeFile(dir.filePath("other.json"), R"({"v": 5})");
        ProfileBuilder().set(QStringLiteral("onlineConfig"), dir.filePath("other.json")).apply();
    } else if (change == QLatin1String("neighbour")) {
        writeFile(dir.filePath("neighbour.json"), R"({"v": 9})");
    }

    if (announcements > 0)
        QTRY_COMPARE(listener.count(), announcements);
    QTest::qWait(kQuietMs);
    QCOMPARE(listener.count(), announcements);
    for (QThread* thread : listener.threads())
        QVERIFY(thread != QThread::currentThread());
    QCOMPARE(channel->entryConfig(kQor), servedAfter);

    // The watch follows a replaced file: a later in-place write is announced too.
    if (change != QLatin1String("remove")) {
        const QString served =
            change == QLatin1String("profile") ? dir.filePath("other.json") : fileName;
        writeFile(served, R"({"v": 6})");
        QTRY_COMPARE(listener.count(), announcements + 1);
    }
    channel->removeConfigListener(listener.owner(), listener.callback());
}

void TestClientLib::removedListenerNotCalled()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("online.json"));
    writeFile(fileName, R"({"v": 1})");
    ProfileBuilder().set(QStringLiteral("onlineConfig"), fileName).apply();
    Channel channel;
    QVERIFY(channel.get());
    Listener removed;
    Listener kept;
    channel->addConfigListener(removed.owner(), removed.callback());
    channel->addConfigListener(kept.owner(), kept.callback());
    channel->removeConfigListener(removed.owner(), removed.callback());

    writeFile(fileName, R"({"v": 2})");
    QTRY_COMPARE(kept.count(), 1);
    QCOMPARE(removed.count(), 0);

    channel->removeConfigListener(kept.owner(), kept.callback());
    writeFile(fileName, R"({"v": 3})");
    QTest::qWait(kQuietMs);
    QCOMPARE(kept.count(), 1);
}

void TestClientLib::removalWaitsForAnnouncementUnderWay()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("online.json"));
    writeFile(fileName, R"({"v": 1})");
    ProfileBuilder().set(QStringLiteral("onlineConfig"), fileName).apply();
    QSemaphore entered;
    std::atomic<bool> removed{false};
    std::atomic<int> lateCalls{0};
    Channel channel;
    QVERIFY(channel.get());
    // A slow listener keeps the announcement under way while the others are removed; some of
    // them come after it in the announcement.
    QObject slow;
    channel->addConfigListener(&slow, [&entered] {
        entered.release();
        QThread::msleep(200);
    });
    std::vector<std::unique_ptr<QObject>> owners;
    for (int i = 0; i < 8; ++i) {
        owners.push_back(std::make_unique<QObject>());
        channel->addConfigListener(owners.back().get(), [&] {
            if (removed)
                ++lateCalls;
        });
    }

    writeFile(fileName, R"({"v": 2})");
    QVERIFY(entered.tryAcquire(1, 5000));
    for (const auto& owner : owners)
        channel->removeConfigListener(owner.get(), {});
    removed = true;
    channel->removeConfigListener(&slow, {});
    QTest::qWait(kQuietMs);
    QCOMPARE(lateCalls.load(), 0);
}

void TestClientLib::destroyedChannelAnnouncesNothing()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("online.json"));
    writeFile(fileName, R"({"v": 1})");
    ProfileBuilder().set(QStringLiteral("onlineConfig"), fileName).apply();
    Listener listener;
    {
        Channel channel;
        QVERIFY(channel.get());
        channel->addConfigListener(listener.owner(), listener.callback());
        writeFile(fileName, R"({"v": 2})");
    }
    writeFile(fileName, R"({"v": 3})");
    QTest::qWait(kQuietMs);
    QCOMPARE(listener.count(), 0);
}

void TestClientLib::callAnswersThroughNamedSlot_data()
{
    QTest::addColumn<QString>("apiPath");
    QTest::addColumn<int>("code");
    QTest::addColumn<QVariantMap>("values");

    QTest::newRow("text data") << "p/text" << 0 << QVariantMap{{"data", "{\"items\":[]}"}};
    QTest::newRow("object data as JSON text")
        << "p/object" << 0 << QVariantMap{{"data", "{\"items\":[{\"id\":283,\"value\":\"1\"}]}"}};
    QTest::newRow("array data as JSON text") << "p/array" << 0 << QVariantMap{{"data", "[1,2]"}};
    QTest::newRow("error code") << "p/refused" << 7 << QVariantMap{{"data", "denied"}};
    QTest::newRow("without data") << "p/nodata" << 0 << QVariantMap();
    QTest::newRow("unknown path") << "p/unknown" << -1 << QVariantMap();
}

void TestClientLib::callAnswersThroughNamedSlot()
{
    QFETCH(QString, apiPath);
    QFETCH(int, code);
    QFETCH(QVariantMap, values);
    ProfileBuilder().set(QStringLiteral("clientLibrary"), answers()).apply();
    Channel channel;
    QVERIFY(channel.get());
    QualifiedReceiver qualified;
    ShortReceiver shortSpelled;
    const ktalvo::KTalvoIpcArg arg = requestTo(apiPath);

    const QString first =
        channel->call(QStringLiteral("talvoIpcCall"), Q_ARG(const ktalvo::KTalvoIpcArg&, arg),
                      &qualified, QStringLiteral("onAnswer"));
    const QString second =
        channel->call(QStringLiteral("talvoIpcCall"), Q_ARG(ktalvo::KTalvoIpcArg, arg),
                      &shortSpelled, QStringLiteral("onAnswer"));
    QVERIFY(!first.isEmpty());
    QVERIFY(second != first);
    // Answers come later, never inside call().
    QCOMPARE(qualified.ids.size() + shortSpelled.ids.size(), 0);

    QTRY_COMPARE(qualified.ids, QStringList{first});
    QTRY_COMPARE(shortSpelled.ids, QStringList{second});
    for (const ktalvo::KTalvoIpcResult& result : qualified.results + shortSpelled.results) {
        QCOMPARE(result.code, code);
        QCOMPARE(result.values, values);
    }
}

void TestClientLib::callRefused_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("ipcArgument");
    QTest::addColumn<bool>("withReceiver");
    QTest::addColumn<QString>("slot");

    QTest::newRow("other method") << "talvoCall"
                                  << "__request__" << true << true << "onAnswer";
    QTest::newRow("other kind") << "talvoIpcCall"
                                << "__stream__" << true << true << "onAnswer";
    QTest::newRow("argument of another type") << "talvoIpcCall"
                                              << "__request__" << false << true << "onAnswer";
    QTest::newRow("no receiver") << "talvoIpcCall"
                                 << "__request__" << true << false << "onAnswer";
    QTest::newRow("no such slot") << "talvoIpcCall"
                                  << "__request__" << true << true << "onMissing";
    QTest::newRow("slot without a result argument") << "talvoIpcCall"
                                                    << "__request__" << true << true << "onText";
}

void TestClientLib::callRefused()
{
    QFETCH(QString, method);
    QFETCH(QString, kind);
    QFETCH(bool, ipcArgument);
    QFETCH(bool, withReceiver);
    QFETCH(QString, slot);
    ProfileBuilder().set(QStringLiteral("clientLibrary"), answers()).apply();
    Channel channel;
    QVERIFY(channel.get());
    QualifiedReceiver receiver;
    ktalvo::KTalvoIpcArg arg = requestTo(QStringLiteral("p/text"));
    arg.kind = kind;
    const QVariantMap notAnArg = arg.params;
    LogCapture log;

    const QGenericArgument argument = ipcArgument ? QGenericArgument("ktalvo::KTalvoIpcArg", &arg)
                                                  : QGenericArgument("QVariantMap", &notAnArg);
    const QString id = channel->call(method, argument, withReceiver ? &receiver : nullptr, slot);

    QCOMPARE(id, QString());
    QCOMPARE(log.texts(kLibraryLog).size(), 1);
    QVERIFY(!channel->lastError().isEmpty());
    QTest::qWait(50);
    QCOMPARE(receiver.ids, QStringList());
}

void TestClientLib::malformedRequestRefused_data()
{
    QTest::addColumn<QVariantMap>("params");
    QTest::addColumn<QString>("reason");
    const QVariantMap good = requestTo(QStringLiteral("p/text")).params;
    const QJsonObject ext = good.value("ext").toJsonObject();
    const auto with = [&good](const QString& key, const QVariant& value) {
        QVariantMap params = good;
        params.insert(key, value);
        return params;
    };
    const auto extWith = [&with, &ext](const QString& key, const QJsonValue& value) {
        QJsonObject changed = ext;
        if (value.isUndefined())
            changed.remove(key);
        else
            changed.insert(key, value);
        return with("ext", changed);
    };
    QTest::newRow("well formed") << good << QString();
    QTest::newRow("no data") << QVariantMap{{"ext", ext}} << "\"data\" must be a QJsonObject";
    QTest::newRow("data as text") << with("data", QStringLiteral("{\"ids\": [283]}"))
                                  << "\"data\" must be a QJsonObject";
    QTest::newRow("data as a variant map") << with("data", QVariantMap{{"ids", QVariantList{283}}})
                                           << "\"data\" must be a QJsonObject";
    QTest::newRow("ext as a variant map")
        << with("ext", ext.toVariantMap()) << "\"ext\" must be a QJsonObject";
    QTest::newRow("another parameter")
        << with("body", QJsonObject()) << "unknown parameter \"body\"";
    QTest::newRow("no use_sse") << extWith("use_sse", QJsonValue::Undefined)
                                << "has no \"use_sse\"";
    QTest::newRow("no api_path") << extWith("api_path", QJsonValue::Undefined)
                                 << "has no \"api_path\"";
    QTest::newRow("use_http as a number") << extWith("use_http", 1) << "\"use_http\" has the wrong";
    QTest::newRow("empty method") << extWith("api_method", "") << "\"api_method\" has the wrong";
    QTest::newRow("fractional timeout") << extWith("timeout_ms", 1.5) << "\"timeout_ms\" has the";
    QTest::newRow("timeout") << extWith("timeout_ms", 0) << QString();
    QTest::newRow("misspelt key") << extWith("apiPath", "p/text") << "unknown key \"apiPath\"";
}

// A request the library could not send is refused, and kept as it arrived.
void TestClientLib::malformedRequestRefused()
{
    QFETCH(QVariantMap, params);
    QFETCH(QString, reason);
    ProfileBuilder().set(QStringLiteral("clientLibrary"), answers()).apply();
    khostjournal::clear();
    Channel channel;
    QVERIFY(channel.get());
    QualifiedReceiver receiver;
    const ktalvo::KTalvoIpcArg arg(QStringLiteral("__request__"), params);
    LogCapture log;

    const QString id =
        channel->call(QStringLiteral("talvoIpcCall"), Q_ARG(ktalvo::KTalvoIpcArg, arg), &receiver,
                      QStringLiteral("onAnswer"));

    const QVariantList kept = khostjournal::clientRequests();
    QCOMPARE(kept.size(), 1);
    const QVariantMap request = kept.first().toMap();
    QCOMPARE(request.keys(), (QStringList{"data", "ext", "kind"}));
    QCOMPARE(request.value("kind").toString(), QString("__request__"));
    QCOMPARE(request.value("data"), params.value("data"));
    QCOMPARE(request.value("ext"), params.value("ext"));
    if (reason.isEmpty()) {
        QVERIFY(!id.isEmpty());
        QTRY_COMPARE(receiver.ids, QStringList{id});
        return;
    }
    QCOMPARE(id, QString());
    QCOMPARE(log.texts(kLibraryLog).size(), 1);
    const QString line = log.texts(kLibraryLog).first();
    QVERIFY2(line.startsWith("call: malformed request: ") && line.contains(reason),
             qPrintable(line));
    QTest::qWait(50);
    QCOMPARE(receiver.ids, QStringList());
}

void TestClientLib::cancelledCallNotAnswered()
{
    ProfileBuilder().set(QStringLiteral("clientLibrary"), answers()).apply();
    Channel channel;
    QVERIFY(channel.get());
    QualifiedReceiver receiver;
    const ktalvo::KTalvoIpcArg arg = requestTo(QStringLiteral("p/text"));
    const QString cancelled =
        channel->call(QStringLiteral("talvoIpcCall"), Q_ARG(ktalvo::KTalvoIpcArg, arg), &receiver,
                      QStringLiteral("onAnswer"));
    const QString answered =
        channel->call(QStringLiteral("talvoIpcCall"), Q_ARG(ktalvo::KTalvoIpcArg, arg), &receiver,
                      QStringLiteral("onAnswer"));

    QVERIFY(channel->cancel(cancelled));
    QVERIFY(!channel->cancel(cancelled));
    QTRY_COMPARE(receiver.ids, QStringList{answered});
    QVERIFY(!channel->cancel(answered));
}

void TestClientLib::destroyedReceiverGetsNothing()
{
    ProfileBuilder().set(QStringLiteral("clientLibrary"), answers()).apply();
    Channel channel;
    QVERIFY(channel.get());
    const ktalvo::KTalvoIpcArg arg = requestTo(QStringLiteral("p/text"));
    auto* gone = new QualifiedReceiver;
    QualifiedReceiver alive;
    QVERIFY(!channel
                 ->call(QStringLiteral("talvoIpcCall"), Q_ARG(ktalvo::KTalvoIpcArg, arg), gone,
                        QStringLiteral("onAnswer"))
                 .isEmpty());
    delete gone;
    const QString id =
        channel->call(QStringLiteral("talvoIpcCall"), Q_ARG(ktalvo::KTalvoIpcArg, arg), &alive,
                      QStringLiteral("onAnswer"));
    QTRY_COMPARE(alive.ids, QStringList{id});
}

// The host may unload the library while a channel it handed out is alive: the channel's thread
// and code live in the library, so the library takes the channel with it, and a later change of
// the file reaches nothing (rather than code that is no longer mapped).
void TestClientLib::unloadTakesTheLiveChannels()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("online.json"));
    writeFile(fileName, R"({"v": 1})");
    ProfileBuilder().set(QStringLiteral("onlineConfig"), fileName).apply();
    Listener listener;
    KTalvoClientModule module;
    QVERIFY(module.init());
    ktalvo::KTalvoRequestChannel* channel = module.createRequestChannel();
    QVERIFY(channel);
    channel->addConfigListener(listener.owner(), listener.callback());
    QCOMPARE(channel->entryConfig(kQor), (QVariantMap{{QStringLiteral("v"), 1}}));

    KLibraries::getInstance()->unloadAll();
    QVERIFY(!module.isLibraryLoaded());
    writeFile(fileName, R"({"v": 2})");
    QTest::qWait(kQuietMs);
    QCOMPARE(listener.count(), 0);
}

KTALVO_TEST_MAIN(TestClientLib)
#include "tst_clientlib.moc"
