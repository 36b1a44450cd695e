/*
 * Checks which configuration an AI entry ends up with: the online file, a default from the
 * assistant, the module's own resource, or nothing. A typical test writes JSON files into a
 * temporary folder, applies a host profile that names them and only then builds an EntryFixture,
 * because the entry has already loaded its configuration when the fixture's constructor returns.
 * The outcome is read back as top-level keys plus the isDefaultConfig flag, and captured log lines
 * tell the paths apart. Later tests rewrite the online file under a living entry and wait for the
 * reload, while the last one searches parsed data without any entry.
 */
#include "configbuilder.h"
#include "entryfixture.h"
#include "ktestmain.h"
#include "logcapture.h"
#include "profilebuilder.h"

#include "entry/krbtalvocommand.h"
#include "entry/ktalvoentryconfig.h"

#include "config/kuiaientryconfig.h"
#include "plugins/kpluginmanager.h"
#include "ribbon/krbsubtabbar.h"
#include "ribbon/krbtabcommand.h"
#include "window/kxmainwindow.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {
const QString kEntry = QStringLiteral("ktalvoentry");
const QString kNoChannel =
    QStringLiteral("KTalvoClientRequestProxyPrivate::getTalvoEntryConfig talvochannel nullptr");

using configbuilder::document;

// Offers the function in a single equity phase. The tests run with equityStatus 2, for which
// "public_test" functions are offered, while "commercial_test" and "beta_test" ones are not.
QJsonObject function(const QString& key, const QString& equity,
                     const QString& action = QStringLiteral("notify_business"))
{
    return configbuilder::function(key,
                                   {{"exec_action", action}, {"equity_types", QJsonArray{equity}}});
}

// Names all three phases used here, so a category is never left out for its own phase and its
// visibility depends on its children. The type parameter gives a "directory" the same shape.
QJsonObject category(const QString& key, const QJsonArray& children,
                     const QString& type = QStringLiteral("category"))
{
    return configbuilder::node(
        type, key,
        {{"equity_types", QJsonArray{"beta_test", "public_test", "commercial_test"}},
         {"child_list", children}});
}

QList<ConfigInfo> parsed(const QJsonObject& doc)
{
    KUIAIEntryConfig config(doc.toVariantMap());
    return config.entryInfo().childList;
}

// Reads the entry's current map, so it shows the configuration in force at the moment of the call.
// Nested keys are left out, and a map without "child_list" gives an empty list, which the tests
// take as no configuration.
QStringList topKeys(const KRbTalvoCommand* entry)
{
    QStringList keys;
    for (const QVariant& node : entry->entryConfigMap().value("child_list").toList())
        keys << node.toMap().value("ai_func_key").toString();
    return keys;
}

// The files a host profile names, in a folder of their own.
class Files
{
public:
    // Writing the same name again replaces the earlier file; the tests use this to change the
    // online configuration under a living entry. The path is returned even if the file could not
    // be opened.
    QString write(const QString& name, const QJsonObject& object)
    {
        const QString path = m_dir.filePath(name);
        // QSaveFile writes beside the target and renames on commit, so a reader that watches the
        // path meets the old or the new content, never a half-written document.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QJsonDocument(object).toJson());
            file.commit();
        }
        return path;
    }
    QString dir() const { return m_dir.path(); }

private:
    // Deletes the folder with the object. Tests declare Files before the fixture, so the files
    // outlive the entry that reads them.
    QTemporaryDir m_dir;
};
} // namespace

class TestEntryConfigRetrieval : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test and every data row. The empty profile keeps one row's features,
    // companion and file paths from reaching the next.
    void cleanup() { ProfileBuilder().apply(); }

    void sourceOfTheConfiguration_data()
    {
        // QFETCH finds columns by name and type at run time, so a change here must be repeated in
        // the test below; the compiler does not notice a mismatch.
        QTest::addColumn<QJsonObject>("online"); // empty: no online configuration
        QTest::addColumn<QString>("assistant");  // "service", "manager" or empty
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<bool>("fallbackLogged");

        const QJsonObject visible =
            document({category("online_cat", {function("online_fn", "public_test")})});
        const QJsonObject outsideEquity =
            document({category("online_cat", {function("online_fn", "commercial_test")})});
        QTest::newRow("online with a visible function")
            << visible << "service" << QStringList{"online_cat"} << false << false;
        QTest::newRow("online outside the equity phase: the service's default")
            << outsideEquity << "service" << QStringList{"default_cat"} << true << true;
        QTest::newRow("no online configuration: the manager's default")
            << QJsonObject() << "manager" << QStringList{"default_cat"} << true << true;
        // The flag is true although no key was found: it says that the online configuration was
        // not taken, not that a default exists.
        QTest::newRow("nothing anywhere: empty")
            << QJsonObject() << QString() << QStringList() << true << true;
    }

    void sourceOfTheConfiguration()
    {
        QFETCH(QJsonObject, online);
        QFETCH(QString, assistant);
        QFETCH(QStringList, keys);
        QFETCH(bool, isDefault);
        QFETCH(bool, fallbackLogged);

        Files files;
        ProfileBuilder profile;
        profile.support("AiGlobalEntry").companion({{"equityStatus", 2}});
        // An empty object leaves the setting out altogether, which is a different case from a file
        // that offers nothing, as in defaultNeverSticks.
        if (!online.isEmpty())
            profile.set("onlineConfig", files.write("online.json", online));
        if (!assistant.isEmpty()) {
            // A default in the equity phase the user is not in: taken without a test.
            const QString path = files.write(
                "default.json",
                document({category("default_cat", {function("default_fn", "commercial_test")})}));
            profile.set("assistant", QJsonObject{{"qor", QJsonObject{{"kind", assistant},
                                                                     {"defaultConfig", path}}}});
        }
        profile.apply(files.dir());

        // Capturing starts before the fixture is built, since the load happens during construction
        // and its lines would otherwise be missed.
        LogCapture log;
        EntryFixture e(QStringLiteral("qor"), EntryFixture::Connected);
        QCOMPARE(e.entry->equityStatus(), 2);
        QCOMPARE(topKeys(e.entry), keys);
        QCOMPARE(e.entry->isDefaultConfig(), isDefault);
        QVERIFY(log.contains(kEntry, "func: `anonymous-namespace'::getEntryConfig, info: "
                                     "equityStatus: 2"));
        // Expected in the rows without an online file too, so the line means that nothing visible
        // came from online, not that a file was read and rejected.
        QCOMPARE(log.contains(kEntry, "func: `anonymous-namespace'::getEntryConfig, info: "
                                      "isExistChildEntryVisible false"),
                 fallbackLogged);
    }

    // Loads one entry three times. The online file first offers nothing, so the default is taken;
    // then it offers "online_cat", which replaces the default; then it offers "newer_cat", and
    // "online_cat" stays. Only a default is looked at again by a plain load.
    void defaultNeverSticks()
    {
        Files files;
        const QString online = files.write("online.json", document({}));
        const QString fallback = files.write(
            "default.json", document({category("default_cat", {function("f", "public_test")})}));
        ProfileBuilder()
            .support("AiGlobalEntry")
            .companion({{"equityStatus", 2}})
            .set("onlineConfig", online)
            .set("assistant", QJsonObject{{"qor", QJsonObject{{"kind", "service"},
                                                              {"defaultConfig", fallback}}}})
            .apply();
        EntryFixture e(QStringLiteral("qor"), EntryFixture::Connected);
        QVERIFY(e.entry->isDefaultConfig());
        // The online configuration now offers something: the next load takes it.
        files.write("online.json",
                    document({category("online_cat", {function("o", "public_test")})}));
        e.entry->loadEntryConfig();
        QCOMPARE(topKeys(e.entry), QStringList{"online_cat"});
        QVERIFY(!e.entry->isDefaultConfig());
        // A usable online configuration stays until it is reset.
        files.write("online.json",
                    document({category("newer_cat", {function("n", "public_test")})}));
        // The test runs no event loop between writing the file and this call, so the result shows
        // what loadEntryConfig itself does, apart from the reload on file changes tested in
        // onlineChangeReloadsOnTheGuiThread.
        e.entry->loadEntryConfig();
        QCOMPARE(topKeys(e.entry), QStringList{"online_cat"});
    }

    void xaEdition_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<bool>("fromResource");
        QTest::newRow("qor reads the module's resource") << "qor" << true;
        QTest::newRow("dek asks the assistant service") << "dek" << false;
    }

    void xaEdition()
    {
        QFETCH(QString, app);
        QFETCH(bool, fromResource);
        Files files;
        const QString fallback = files.write(
            "default.json",
            document({category("service_cat", {function("service_fn", "public_test")})}));
        // Without the client library any online request would say so in the log.
        ProfileBuilder()
            .support("AiGlobalEntry")
            .support("AIProductCertify")
            .companion({{"equityStatus", 2}})
            .set("missingLibraries", QJsonArray{"ktalvoclient"})
            .set("assistant",
                 QJsonObject{{app, QJsonObject{{"kind", "service"}, {"defaultConfig", fallback}}}})
            .apply();
        LogCapture log;
        EntryFixture e(app, EntryFixture::Connected);
        QVERIFY(!log.contains("KTalvoClientProxyPrivate", kNoChannel));
        QVERIFY(e.entry->isDefaultConfig());
        if (fromResource) {
            // Checked first because the comparison below would also hold for two empty lists.
            QVERIFY(!topKeys(e.entry).isEmpty());
            QVERIFY(!topKeys(e.entry).contains("service_cat"));
            // The expected keys come from the resource itself, run through the same parser, so
            // editing the resource does not break the test.
            QCOMPARE(topKeys(e.entry), [] {
                QStringList keys;
                for (const ConfigInfo& item : parsed(QJsonObject::fromVariantMap(
                         ktalvoentryconfig::loadXaDefaultEntryConfig("qor"))))
                    keys << item.toVariantMap().value("ai_func_key").toString();
                return keys;
            }());
        } else {
            QCOMPARE(topKeys(e.entry), QStringList{"service_cat"});
        }
    }

    void xaResourceOfAnUnknownApplicationIsEmpty()
    {
        QVERIFY(ktalvoentryconfig::loadXaDefaultEntryConfig("nosuchapp").isEmpty());
    }

    void withoutClientLibraryEveryRequestSaysSo()
    {
        ProfileBuilder()
            .support("AiGlobalEntry")
            .companion({{"equityStatus", 2}})
            .set("missingLibraries", QJsonArray{"ktalvoclient"})
            .apply();
        LogCapture log;
        EntryFixture e(QStringLiteral("qor"), EntryFixture::Connected);
        e.entry->resetEntryRelativeData();
        // Counts from before the fixture was built, so it covers the first load and the reset
        // together. A load that skipped the library, or asked it twice, would change the number.
        QCOMPARE(log.count("KTalvoClientProxyPrivate", kNoChannel), 2);
        QVERIFY(e.entry->isDefaultConfig());
    }

    void resetTellsTheCompanionTwice()
    {
        Files files;
        const QString online = files.write(
            "online.json",
            document({category("c", {function("pane", "public_test", "open_taskpanel")})}));
        ProfileBuilder()
            .support("AiGlobalEntry")
            .companion({{"equityStatus", 2}})
            .set("onlineConfig", online)
            .apply();
        EntryFixture e(QStringLiteral("qor"), EntryFixture::Connected);
        // Attached after construction, so only the signals of the reset below are counted.
        QSignalSpy spy(e.entry.data(), &KRbTalvoCommand::sigExistTaskPanelAIFuncChanged);
        e.entry->resetEntryRelativeData();
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0), QVariantList({true, QString("qor_tabbarAIEntry_visible")}));
        QCOMPARE(spy.at(1), spy.at(0));
        // The companion hears it through the forwarding connection.
        QVariantList journal;
        QMetaObject::invokeMethod(
            KPluginManager::getInstance()->getPluginInstanceObject("ktalvoentrylite"), "journal",
            Q_RETURN_ARG(QVariantList, journal));
        int forwarded = 0;
        for (const QVariant& call : journal)
            forwarded += call.toMap().value("method") == "sigExistTaskPanelAIFuncChanged";
        // The journal was not cleared after the fixture was built and may hold earlier signals,
        // hence at least two here where the spy asks for exactly two.
        QVERIFY(forwarded >= 2);
    }

    void onlineChangeReloadsOnTheGuiThread()
    {
        Files files;
        const QString online = files.write(
            "online.json", document({category("first", {function("f", "public_test")})}));
        ProfileBuilder()
            .support("AiGlobalEntry")
            .companion({{"equityStatus", 2}})
            .set("onlineConfig", online)
            .apply();
        EntryFixture e(QStringLiteral("qor"), EntryFixture::Connected);
        QCOMPARE(topKeys(e.entry), QStringList{"first"});
        // The AI tab is current: the configuration reloads at once all the same.
        e.ribbon.tabBar()->setCurrentIndex(e.ribbon.aiTabIndex());
        files.write("online.json", document({category("second", {function("s", "public_test")})}));
        // The macro runs the event loop between attempts, which is what lets a reload reach this
        // thread; a plain comparison right after the write would still see "first".
        QTRY_COMPARE_WITH_TIMEOUT(topKeys(e.entry), QStringList{"second"}, 10000);
    }

    // A FIFO as the online configuration stalls neither the entry nor the library's watch,
    // and the entry (with its channel) goes without waiting.
    void fifoAsOnlineConfigStallsNothing()
    {
        Files files;
        const QString fifo = files.dir() + QStringLiteral("/online.json");
        // Opening a FIFO for reading normally blocks until someone opens it for writing, and
        // nobody does here. Code that simply opened the path would hang inside the fixture's
        // constructor.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        ProfileBuilder()
            .support("AiGlobalEntry")
            .companion({{"equityStatus", 2}})
            .set("onlineConfig", fifo)
            .apply();
        LogCapture log;
        // Becomes null when the entry is destroyed. The inner block ends the fixture's life early,
        // so the last check can see that the entry went away without hanging.
        QPointer<KRbTalvoCommand> gone;
        {
            EntryFixture e(QStringLiteral("qor"), EntryFixture::Connected);
            gone = e.entry;
            QVERIFY(log.contains(
                QStringLiteral("ktalvoclient"),
                QStringLiteral("cannot read online configuration %1: not a regular file")
                    .arg(fifo)));
            QCOMPARE(topKeys(e.entry), QStringList());

            // A regular file then takes over the same name, so the watch must cope with a path
            // whose kind has changed.
            QVERIFY(QFile::remove(fifo));
            files.write("online.json",
                        document({category("later", {function("l", "public_test")})}));
            QTRY_COMPARE_WITH_TIMEOUT(topKeys(e.entry), QStringList{"later"}, 10000);
        }
        QVERIFY(!gone);
    }

    void rebuildWaitsWhileTheTabIsCurrent()
    {
        Files files;
        const QString online = files.write(
            "online.json", document({category("first", {function("f", "public_test")})}));
        ProfileBuilder()
            .support("AiGlobalEntry")
            .companion({{"equityStatus", 2}})
            .set("onlineConfig", online)
            .apply();
        EntryFixture e(QStringLiteral("qor"), EntryFixture::Connected);
        KRbTabCommand* tab = e.ribbon.aiTab();
        QCOMPARE(tab->count(), 1);
        // A guarded pointer, because the rebuild deletes the old command: it shows both that the
        // command survives while the tab is current and that it is gone afterwards.
        const QPointer<KCommand> built = tab->subCommand(0);
        QCOMPARE(built->property("id").toString(), QString("first"));

        e.ribbon.tabBar()->setCurrentIndex(e.ribbon.aiTabIndex());
        QSignalSpy rebuilt(tab, &KListCommand::subCommandsChanged);
        files.write("online.json", document({category("second", {function("s", "public_test")})}));
        QTRY_COMPARE_WITH_TIMEOUT(topKeys(e.entry), QStringList{"second"}, 10000);
        // The user is looking at the tab: its commands stay.
        QVERIFY(built);
        QCOMPARE(tab->subCommand(0), built.data());
        QCOMPARE(rebuilt.count(), 0);

        // Leaving the tab carries out the postponed rebuild within this call. No event loop runs
        // before the next check, so the old command must be deleted directly, not by a deferred
        // deletion.
        e.ribbon.tabBar()->setCurrentIndex(0);
        QVERIFY(!built);
        QCOMPARE(tab->count(), 1);
        QCOMPARE(tab->subCommand(0)->property("id").toString(), QString("second"));
        // How many signals one rebuild sends is left open; what counts is that the number does not
        // grow afterwards.
        const int afterSwitch = rebuilt.count();
        // Once: further tab changes rebuild nothing.
        e.ribbon.tabBar()->setCurrentIndex(1);
        e.ribbon.tabBar()->setCurrentIndex(0);
        QCOMPARE(rebuilt.count(), afterSwitch);
    }

    void firstValidTaskPaneFunction_data()
    {
        QTest::addColumn<QJsonArray>("top");
        QTest::addColumn<QString>("found");
        QTest::addColumn<bool>("nestedCategoryWarning");

        const QJsonObject pane = function("F", "public_test", "open_taskpanel");
        // F would qualify by itself, but it lies in category B inside category A. It is passed
        // over with a warning, and the result has an empty key.
        QTest::newRow("category in category is skipped")
            << QJsonArray{category("A", {category("B", {pane})})} << QString() << true;
        QTest::newRow("category inside a directory is allowed")
            << QJsonArray{category("D", {category("C", {pane})}, "directory")} << "F" << false;
        // N comes first but has the default action "notify_business", so it is passed over. F and
        // G both open the pane, and the earlier one wins.
        QTest::newRow("first in document order")
            << QJsonArray{category("A", {function("N", "public_test"), pane,
                                         function("G", "public_test", "open_taskpanel")})}
            << "F" << false;
        QTest::newRow("outside the equity phase is not offered")
            << QJsonArray{category("A", {function("X", "beta_test", "open_taskpanel")})}
            << QString() << false;
        QJsonObject disabled = pane;
        disabled.insert("enable", false);
        QTest::newRow("disabled is not offered")
            << QJsonArray{category("A", {disabled})} << QString() << false;
    }

    void firstValidTaskPaneFunction()
    {
        QFETCH(QJsonArray, top);
        QFETCH(QString, found);
        QFETCH(bool, nestedCategoryWarning);
        LogCapture log;
        // The equity status is passed as 2 directly, so no profile or entry takes part. When
        // nothing fits, the returned record has an empty key.
        const FunctionInfo info = ktalvoentryconfig::getFirstValidFuncEntryInfo(
            parsed(document(top)), 2, false, true, "qor");
        QCOMPARE(info.baseInfo.aiFuncKey, found);
        QCOMPARE(log.contains(kEntry, "func: `anonymous-namespace'::getFirstValidFuncEntryInfo, "
                                      "warning: The CategoryInfo is in CategoryInfo!"),
                 nestedCategoryWarning);
    }
};

// The Q_OBJECT class is defined in this source file, so the moc output has to be included after
// it; otherwise its meta-object would be missing at link time.
KTALVO_TEST_MAIN(TestEntryConfigRetrieval)
#include "tst_entryconfigretrieval.moc"
