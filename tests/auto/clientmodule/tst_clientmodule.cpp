#include "client/ktalvoclientmodule.h"
#include "ktestmain.h"
#include "libraries/klibraries.h"
#include "logcapture.h"
#include "profilebuilder.h"

#include <QJsonArray>

namespace {
const QString kModuleLog = QStringLiteral("KTalvoClientModule");
const QString kFixtureLog = QStringLiteral("ktalvoclientfixture");
const QString kLoadFail = QStringLiteral("function: KTalvoClientModule::init, info: load fail");

// The addons root holding <variant>/ktalvosdk/libktalvoclient.so.
QString fixtureRoot(const QString& variant)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/clientfixtures/") + variant;
}

// Matches by prefix because the registry's "cannot load library ktalvoclient: " line goes on with
// a reason that the table leaves open.
int countStartingWith(const QStringList& texts, const QString& prefix)
{
    int n = 0;
    for (const QString& text : texts)
        n += text.startsWith(prefix) ? 1 : 0;
    return n;
}
} // namespace

class TestClientModule : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void initialisesOnce_data();
    void initialisesOnce();
    void requestChannelExportLookedUpOnEveryCall();
};

void TestClientModule::cleanup()
{
    // Qt runs cleanup after each data row, so one row's build is unloaded before the next row
    // points the root at another variant.
    KLibraries::getInstance()->unloadAll();
    KLibraries::setAddonsRoot(QString());
    ProfileBuilder().apply();
}

void TestClientModule::initialisesOnce_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QJsonArray>("missingLibraries");
    QTest::addColumn<bool>("initOk");
    QTest::addColumn<QStringList>("moduleLines");
    // Written by the host's registry on every load attempt; empty when it writes none.
    QTest::addColumn<QString>("registryLine");
    QTest::addColumn<bool>("channelMade");

    QTest::newRow("not installed")
        << "recording" << QJsonArray{QStringLiteral("ktalvoclient")} << false
        << QStringList{kLoadFail} << "library ktalvoclient is not installed" << false;
    QTest::newRow("no library file") << "absent" << QJsonArray() << false << QStringList{kLoadFail}
                                     << "cannot load library ktalvoclient: " << false;
    // The library is found here, so there is no load-fail line: init answers false without logging
    // from the module.
    QTest::newRow("without GetErrorMessage")
        << "nogeterrormessage" << QJsonArray() << false << QStringList() << QString() << false;
    // A build without the create export still initialises; the gap shows only as a null channel.
    QTest::newRow("without CreateTalvoRequestChannel")
        << "norequestchannel" << QJsonArray() << true << QStringList() << QString() << false;
    QTest::newRow("complete") << "recording" << QJsonArray() << true << QStringList() << QString()
                              << true;
}

void TestClientModule::initialisesOnce()
{
    QFETCH(QString, variant);
    QFETCH(QJsonArray, missingLibraries);
    QFETCH(bool, initOk);
    QFETCH(QStringList, moduleLines);
    QFETCH(QString, registryLine);
    QFETCH(bool, channelMade);

    KLibraries::setAddonsRoot(fixtureRoot(variant));
    ProfileBuilder().set(QStringLiteral("missingLibraries"), missingLibraries).apply();
    LogCapture log;
    KTalvoClientModule module;

    // The repeated call must give the same answer without a second attempt: a row that fails to
    // load expects one kLoadFail line and one registry line after both calls.
    QCOMPARE(module.init(), initOk);
    QCOMPARE(module.init(), initOk);
    for (int i = 0; i < 2; ++i) {
        ktalvo::KTalvoRequestChannel* channel = module.createRequestChannel();
        QCOMPARE(channel != nullptr, channelMade);
        if (channel)
            module.destroyChannel(channel);
    }

    QCOMPARE(log.texts(kModuleLog), moduleLines);
    if (!registryLine.isEmpty())
        QCOMPARE(countStartingWith(log.texts(QStringLiteral("khost")), registryLine), 1);
    // The loop makes two rounds, so a complete build logs two creations and two destructions, and
    // the other rows log none.
    const int channels = channelMade ? 2 : 0;
    QCOMPARE(log.count(kFixtureLog, QStringLiteral("CreateTalvoRequestChannel")), channels);
    QCOMPARE(log.count(kFixtureLog, QStringLiteral("DestroyTalvoChannel")), channels);
}

void TestClientModule::requestChannelExportLookedUpOnEveryCall()
{
    KLibraries::setAddonsRoot(fixtureRoot(QStringLiteral("norequestchannel")));
    ProfileBuilder().apply();
    KTalvoClientModule module;
    QVERIFY(module.init());
    QVERIFY(!module.createRequestChannel());
    QVERIFY(!module.createRequestChannel());

    // The registry's library object now holds a build that has the export: a module that
    // remembered the first miss would still answer null.
    QLibrary* library = KLibraries::getInstance()->item(QStringLiteral("ktalvoclient"));
    QVERIFY(library);
    library->unload();
    // The same QLibrary object is pointed at another file, so the module meets the new build
    // through the registry without init running again.
    library->setFileName(fixtureRoot(QStringLiteral("recording")) +
                         QStringLiteral("/ktalvosdk/ktalvoclient"));
    QVERIFY2(library->load(), qPrintable(library->errorString()));

    // Capturing starts after the swap, and the fixture must then log exactly one creation.
    LogCapture log;
    ktalvo::KTalvoRequestChannel* channel = module.createRequestChannel();
    QVERIFY(channel);
    QCOMPARE(log.texts(kFixtureLog), QStringList{QStringLiteral("CreateTalvoRequestChannel")});
    // The module's destroy function belongs to the build that was unloaded.
    auto destroy =
        reinterpret_cast<ktalvo::DestroyTalvoChannelFunc>(library->resolve("DestroyTalvoChannel"));
    QVERIFY(destroy);
    destroy(channel);
}

KTALVO_TEST_MAIN(TestClientModule)
#include "tst_clientmodule.moc"
