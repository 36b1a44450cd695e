// The host's plug-in services: configuration, the remote plug-in loader, the presentation's AI
// plug-in library and the account SDK library, the configuration centre's plug-in values.
#include "ktestmain.h"
#include "logcapture.h"
#include "profilebuilder.h"

#include "account/ikaccountinterface.h"
#include "account/kaccountsdk.h"
#include "app/kxapplication.h"
#include "config/kcc.h"
#include "config/koperationstrategyproxy.h"
#include "libraries/klibraries.h"
#include "plugins/ikremotepluginloader.h"
#include "plugins/kplugin.h"
#include "plugins/kplugindownloadworker.h"
#include "plugins/kpluginmanager.h"
#include "plugins/kremotepluginloader.h"
#include "plugins/pluginconfig.h"
#include "runtime/khostjournal.h"
#include "runtime/kruntime.h"
#include "usage/kdcinfocdetail.h"
#include "window/kxmainwindow.h"

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QMap>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The log category under which the host's services write; LogCapture is asked for it throughout
// the tests below.
const QString kHost = QStringLiteral("khost");

// "configured" and "present" are independent: a plug-in can be set up for an application without
// being installed, which is the starting point of a download. The same name may be listed once per
// host with different flags.
QJsonObject plugin(const QString& name, const QString& host, bool configured, bool present)
{
    return {{"name", name},
            {"host", host},
            {"version", "1.0"},
            {"state", 0},
            {"configured", configured},
            {"present", present}};
}

// Keeps the order of the journal. Several callers take first() of the result, which needs at least
// one entry, so they wait for the receiver's callback before they ask.
QVariantList journalOf(const QString& call)
{
    QVariantList out;
    for (const QVariant& entry : khostjournal::entries()) {
        if (entry.toMap().value("call") == call)
            out << entry;
    }
    return out;
}

// Receives the loader's callback by name.
class Receiver : public QObject
{
    Q_OBJECT
public:
    // One element per callback, so comparing the whole list also notices a second call.
    QList<bool> results;
public Q_SLOTS:
    void onDone(bool succeeded) { results << succeeded; }
};

// A plug-in server folder with "kdemo" (two files, one nested) and a download profile.
class Server
{
public:
    // The two files make 9000 + 3000 = 12000 bytes. The percentages and byte positions in the rows
    // further down are worked out from this total, so a change of size here changes what those
    // rows test.
    Server()
    {
        QDir(m_dir.path()).mkpath("remote/kdemo/sub");
        write("remote/kdemo/plugin.json", QByteArray(9000, 'a'));
        write("remote/kdemo/sub/data.txt", QByteArray(3000, 'b'));
    }
    // Replaces the content of an existing file. The parent folder must exist already, since
    // opening a file does not create it.
    void write(const QString& name, const QByteArray& data)
    {
        QFile file(path(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(data);
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void apply(const QJsonObject& extra = QJsonObject()) const
    {
        // Values in extra are inserted last and therefore win over the two folders set here.
        QJsonObject remote{{"folder", path("remote")}, {"installFolder", path("installed")}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            remote.insert(it.key(), it.value());
        // "kdemo" is configured for "dek", the application name that init() sets, and is not
        // present.
        ProfileBuilder()
            .set("plugins", QJsonArray{plugin("kdemo", "dek", true, false)})
            .set("remotePlugins", remote)
            .apply();
    }

private:
    // The folder is removed together with the Server, so the object has to outlive the download
    // that uses it.
    QTemporaryDir m_dir;
};

// The factory hands the loader out through the pointer and returns 0 on success; otherwise the
// result here is null. Callers do not release it.
IKRemotePluginLoader* loader()
{
    IKRemotePluginLoader* out = nullptr;
    return zmo_GetKRemotePluginLoader(&out) == 0 ? out : nullptr;
}

// One download of "kdemo" from the server, run on this thread.
struct Download
{
    // Keeps this value if the worker does not report an end.
    int result = -1;
    QString detail;
    QList<int> progress;
};
// beforeOpen is called with each file's path below the plug-in just before the file is opened,
// with the download, which it may cancel.
using BeforeOpen = std::function<void(const QString& relative, KPluginDownloadWorker& download)>;
// Runs the worker without the loader, its thread or its dialog. The signals arrive during run(),
// so the returned value is complete and the tests that use it need no event loop.
Download download(const Server& server, int failAt = -1, const BeforeOpen& beforeOpen = {})
{
    KPluginDownloadWorker::Task task;
    task.name = QStringLiteral("kdemo");
    task.sourceFolder = server.path("remote");
    task.targetFolder = server.path("installed");
    task.failAt = failAt;
    // The task needs the callback before the worker exists, and the callback needs the worker. The
    // lambda captures this pointer by reference, and it is filled in before run() can call the
    // lambda.
    KPluginDownloadWorker* running = nullptr;
    if (beforeOpen)
        task.beforeOpen = [&](const QString& relative) { beforeOpen(relative, *running); };
    KPluginDownloadWorker worker(task);
    running = &worker;
    Download out;
    QObject::connect(&worker, &KPluginDownloadWorker::finished,
                     [&out](int result, const QString& detail) {
                         // These lambdas run directly in the emitting thread, which here is the
                         // caller's own, so out needs no locking.
                         out.result = result;
                         out.detail = detail;
                     });
    QObject::connect(&worker, &KPluginDownloadWorker::progress,
                     [&out](int percent) { out.progress << percent; });
    worker.run();
    return out;
}

// A file of that size that takes no room on the disk.
bool writeSparse(const QString& path, qint64 size)
{
    // Unlike Server::write, this makes the missing parent folders; the deep paths of
    // downloadBounds depend on it.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // resize() sets the length without writing data, so a file of 256 MiB costs next to nothing
    // where the file system supports holes.
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

QByteArray contents(const QString& path)
{
    // A folder or an unreadable file gives an empty array, which is why folders appear in tree()
    // as names with empty contents.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below folder with its contents, links and all, as the test sees them.
QMap<QString, QByteArray> tree(const QString& folder)
{
    QMap<QString, QByteArray> out;
    // System is needed to list dangling links and special files, and Hidden to list dot files.
    // Without FollowSymlinks a link to a folder is listed but not entered.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Relative paths make the maps comparable with each other and with lists written by hand.
        out.insert(QDir(folder).relativeFilePath(path), contents(path));
    }
    return out;
}
} // namespace

// The tests share the loader singleton, the plug-in registry, the applied profile and the journal.
// init() and cleanup() bring the journal, the application name and the profile back to a known
// state around each test.
class TestPluginServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        khostjournal::clear();
        // Server::apply() configures its plug-in for this application, and an empty host name in
        // the tests resolves to it.
        krt::setAppName(QStringLiteral("dek"));
    }
    void cleanup()
    {
        // Applying an empty builder drops the test's settings. Qt Test calls this slot after a
        // failed test as well, so a failure does not carry its profile into the next one.
        ProfileBuilder().apply();
        krt::setAppName(QString());
        khostjournal::clear();
    }

    // An empty host name is the running application, for the registry and the configuration.
    void pluginConfiguration_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("configured");
        QTest::addColumn<bool>("present");
        // The empty name stands for "dek" from init(), so this row must give the same answers as
        // the "named" row.
        QTest::newRow("running application") << QString() << true << false;
        QTest::newRow("named") << "dek" << true << false;
        QTest::newRow("other application") << "qor" << false << false;
        // The "numo" record of the same plug-in is present, while the "dek" record is not; mixing
        // up the hosts would turn one of the two answers around.
        QTest::newRow("installed elsewhere") << "numo" << true << true;
    }
    void pluginConfiguration()
    {
        QFETCH(QString, host);
        QFETCH(bool, configured);
        QFETCH(bool, present);
        // One name under two hosts, so a lookup by name alone cannot give the right answers for
        // all rows.
        ProfileBuilder()
            .set("plugins", QJsonArray{plugin("kdemo", "dek", true, false),
                                       plugin("kdemo", "numo", true, true)})
            .apply();
        QCOMPARE(bool(KPluginManager::getInstance()->getPluginByHostName(host, "kdemo")),
                 configured);
        QCOMPARE(pluginconfig::isPluginConfiged("kdemo", host), configured);
        QString path;
        QCOMPARE(pluginconfig::hasPlugin("kdemo", &path, host), present);
        // The path is checked for an installed plug-in only; with no plug-in the test expects
        // nothing of it.
        if (present)
            QVERIFY(path.endsWith("/kdemo"));
        // An empty plug-in name counts as not configured, whatever the host.
        QVERIFY(!pluginconfig::isPluginConfiged(QString(), host));
    }

    // A download copies the plug-in's files on its own thread, shows its progress, and calls
    // the receiver back on the GUI thread; the plug-in is then installed.
    void downloadSucceeds()
    {
        Server server;
        // A pause of one millisecond per piece, enough to exercise the pausing without slowing the
        // test.
        server.apply({{"stepMs", 1}});
        Receiver receiver;
        bool started = false;
        // The receiver is called on the GUI thread, so it cannot hear of the end before the event
        // loop runs in QTRY_COMPARE below. The checks in between rely on that.
        QCOMPARE(loader()->downloadPlugin("kdemo", &receiver, "onDone", &started), 0L);
        QVERIFY(started);
        bool downloading = false;
        loader()->isPluginDownloading("kdemo", &downloading);
        QVERIFY(downloading);
        QCOMPARE(KPluginManager::getInstance()->getPlugin("kdemo")->state(),
                 KPlugin::kStateDownloading);
        // One at a time.
        bool second = true;
        // Another name is refused too: the limit is one download per loader, not one per plug-in.
        // The flag starts as true, so the loader has to write false into it.
        QVERIFY(loader()->downloadPlugin("kother", &receiver, "onDone", &second) < 0);
        QVERIFY(!second);
        QCOMPARE(loader()->showDownloadDialog(), 0L);
        QProgressDialog* dialog = KRemotePluginLoader::instance()->dialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QString("Plug-in download"));

        // Waits for the callback and at the same time checks that it came once and with true.
        QTRY_COMPARE(receiver.results, QList<bool>{true});
        // The dialog may go a little later than the callback, hence a second wait.
        QTRY_VERIFY(!KRemotePluginLoader::instance()->dialog());
        QCOMPARE(QFile(server.path("installed/kdemo/sub/data.txt")).size(), 3000);
        // Files are gathered in "kdemo.part" first; after a success nothing of that staging folder
        // may remain.
        QVERIFY(!QFileInfo::exists(server.path("installed/kdemo.part")));
        QString path;
        // The profile still says the plug-in is not present, so this answer has to come from the
        // finished download.
        QVERIFY(pluginconfig::hasPlugin("kdemo", &path, QString()));
        QCOMPARE(path, server.path("installed/kdemo"));
        QCOMPARE(KPluginManager::getInstance()->getPlugin("kdemo")->state(), 0);
        const QVariantMap finished = journalOf("downloadFinished").first().toMap();
        QCOMPARE(finished.value("result").toString(), QString("succeeded"));
        QCOMPARE(finished.value("callback").toString(), QString("called"));
        // The refused request for "kother" is journalled as well, which makes two entries.
        QCOMPARE(journalOf("downloadPlugin").size(), 2);
    }

    // Failures and refusals: the receiver hears false, or the download never starts.
    void downloadFails_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<bool>("started");
        // A well-formed name that the server does not have is found out during the download, so it
        // starts and then fails.
        QTest::newRow("not on the server") << "kmissing"
                                           << "onDone" << true;
        // A name that would lead out of the server folder is refused before anything starts.
        QTest::newRow("path as name") << "../kdemo"
                                      << "onDone" << false;
        QTest::newRow("no such slot") << "kdemo"
                                      << "onGone" << false;
    }
    void downloadFails()
    {
        QFETCH(QString, name);
        QFETCH(QString, slot);
        QFETCH(bool, started);
        Server server;
        server.apply();
        LogCapture log;
        Receiver receiver;
        // Set to the opposite of the expected value, so the comparison fails if the loader leaves
        // the flag alone.
        bool wasStarted = !started;
        loader()->downloadPlugin(name, &receiver, slot, &wasStarted);
        QCOMPARE(wasStarted, started);
        if (!started) {
            // A refusal leaves exactly one log line and a journal entry with "started" false. The
            // receiver is not called, so there is nothing to wait for.
            QVERIFY(log.texts(kHost).filter("remote plug-in loader: ").size() == 1);
            QCOMPARE(journalOf("downloadPlugin").first().toMap().value("started"), QVariant(false));
            return;
        }
        QTRY_COMPARE(receiver.results, QList<bool>{false});
        QCOMPARE(journalOf("downloadFinished").first().toMap().value("result").toString(),
                 QString("failed"));
        // The path argument may be null when the caller wants just the yes or no.
        QVERIFY(!pluginconfig::hasPlugin(name, nullptr, QString()));
    }

    // Cancel in the dialog stops a download at once, held at exactly the stated "holdAt"
    // whatever the size of its pieces, or pausing between its pieces; nothing is left behind.
    void downloadCancelled_data()
    {
        // The object goes into the "remotePlugins" profile as it is, so a row can use any key of
        // the loader's settings.
        QTest::addColumn<QJsonObject>("remote");
        QTest::addColumn<int>("extraBytes"); // a file added to the plug-in's 12000 bytes
        QTest::newRow("held at the start") << QJsonObject{{"holdAt", 0}} << 0;
        // The plug-in's 12000 bytes come in pieces of 4 KiB: 34 %, 68 %, ...
        QTest::newRow("held inside a piece") << QJsonObject{{"holdAt", 40}} << 0;
        // 73 % of 12000 bytes is byte 8760, beyond the second piece of 4 KiB, which ends at byte
        // 8192 or 68 %.
        QTest::newRow("held inside another piece") << QJsonObject{{"holdAt", 73}} << 0;
        // 40 % of 12001 bytes is 4800.4: the hold comes after byte 4801, not 4800 (39 %).
        QTest::newRow("held where the percentage falls inside a byte")
            << QJsonObject{{"holdAt", 40}} << 1;
        // Everything is copied but not yet installed, so a cancel must still clear the staging
        // folder.
        QTest::newRow("held with everything copied") << QJsonObject{{"holdAt", 100}} << 0;
        // The pause of ten seconds is longer than the five seconds a QTRY macro waits by default,
        // so the test passes only if the cancel breaks the pause off.
        QTest::newRow("pausing between pieces") << QJsonObject{{"stepMs", 10000}} << 0;
    }
    void downloadCancelled()
    {
        QFETCH(QJsonObject, remote);
        QFETCH(int, extraBytes);
        Server server;
        if (extraBytes > 0)
            server.write("remote/kdemo/extra", QByteArray(extraBytes, 'c'));
        server.apply(remote);
        Receiver receiver;
        bool started = false;
        loader()->downloadPlugin("kdemo", &receiver, "onDone", &started);
        loader()->showDownloadDialog();
        QProgressDialog* dialog = KRemotePluginLoader::instance()->dialog();
        // Reaching the percentage is not enough: the loader must also report that it is no longer
        // busy, which is how it tells that it is holding. The value is then read again to see that
        // it did not move on.
        if (remote.contains("holdAt")) {
            QTRY_COMPARE(dialog->value(), remote.value("holdAt").toInt());
            QTRY_VERIFY(!KRemotePluginLoader::instance()->isBusy()); // held
            QCOMPARE(dialog->value(), remote.value("holdAt").toInt());
        } else {
            // There is no fixed percentage to wait for here; the staging folder shows that the
            // copying has begun.
            QTRY_VERIFY(QFileInfo::exists(server.path("installed/kdemo.part")));
        }
        // As the user does: the dialog's Cancel button.
        QPushButton* cancel = dialog->findChild<QPushButton*>();
        // The button is found by type, so its text is checked as well before it is clicked.
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QString("Cancel"));
        cancel->click();
        // Cancelled, not yet ended: busy again, so that whoever waits sees it end.
        QVERIFY(KRemotePluginLoader::instance()->isBusy());
        QTRY_COMPARE(receiver.results, QList<bool>{false});
        QCOMPARE(journalOf("downloadFinished").first().toMap().value("result").toString(),
                 QString("cancelled"));
        // Starts as another result, so Cancelled must have been written by the call.
        IKRemotePluginLoader::DownloadResult result = IKRemotePluginLoader::DownloadFailed;
        QCOMPARE(loader()->lastDownloadResult(&result), 0L);
        QCOMPARE(result, IKRemotePluginLoader::DownloadCancelled);
        QVERIFY(!QFileInfo::exists(server.path("installed/kdemo")));
        QVERIFY(!QFileInfo::exists(server.path("installed/kdemo.part")));
        // A cancelled plug-in must not stay in the registry of the running application either.
        QVERIFY(!KPluginManager::getInstance()->getPlugin("kdemo"));
    }

    // Only regular files are copied: a FIFO on the server is never opened.
    void downloadSkipsSpecialFiles()
    {
        Server server;
        // Opening a FIFO for reading waits until somebody opens it for writing. A download that
        // tried would hang, and the wait below would run out.
        QVERIFY(mkfifo(QFile::encodeName(server.path("remote/kdemo/pipe")).constData(), 0600) == 0);
        server.apply();
        Receiver receiver;
        bool started = false;
        loader()->downloadPlugin("kdemo", &receiver, "onDone", &started);
        // The special file is passed over without failing the download; the regular files beside
        // it still arrive.
        QTRY_COMPARE(receiver.results, QList<bool>{true});
        QVERIFY(!QFileInfo::exists(server.path("installed/kdemo/pipe")));
        QVERIFY(QFileInfo::exists(server.path("installed/kdemo/plugin.json")));
    }

    // The pieces end where "failAt" falls, also inside a byte: the download reports that
    // percentage last and fails there, whatever the total.
    void downloadFailsAtThePercentageGiven_data()
    {
        QTest::addColumn<int>("failAt");
        QTest::addColumn<int>("extraBytes"); // a file added to the plug-in's 12000 bytes
        // 30 % of 12000 bytes is byte 3600, inside the first piece of 4096 bytes.
        QTest::newRow("inside a piece") << 30 << 0;
        // 30 % of 12001 bytes is 3600.3: byte 3600 is still 29 %.
        QTest::newRow("inside a byte") << 30 << 1;
        // The total is 15997 bytes, and 61 % of it is 9758.17. Byte 9758 is still 60 %, so the
        // failure has to come after byte 9759.
        QTest::newRow("inside a byte of a larger total") << 61 << 3997;
        // Even a failure at the very start reports its percentage first, so the progress list is
        // not empty.
        QTest::newRow("at the start") << 0 << 1;
    }
    void downloadFailsAtThePercentageGiven()
    {
        QFETCH(int, failAt);
        QFETCH(int, extraBytes);
        Server server;
        // With extraBytes 0 this makes an empty file, which leaves the total at 12000.
        server.write("remote/kdemo/extra", QByteArray(extraBytes, 'c'));
        const Download d = download(server, failAt);
        QCOMPARE(d.result, int(KPluginDownloadWorker::Failed));
        QCOMPARE(d.detail,
                 QString("the connection to the plug-in server was lost at %1 %").arg(failAt));
        // last() on an empty list is not allowed, so this check has to come first.
        QVERIFY(!d.progress.isEmpty());
        QCOMPARE(d.progress.last(), failAt);
        QVERIFY(!QFileInfo::exists(server.path("installed/kdemo.part")));
    }

    // "failAt" fails the download at that percentage exactly, as a lost connection would;
    // nothing is installed and nothing is left behind.
    void downloadFailsMidway()
    {
        Server server;
        // The same failure as in the test above, but through the loader with its thread and
        // dialog.
        server.apply({{"failAt", 30}, {"stepMs", 1}});
        Receiver receiver;
        bool started = false;
        loader()->downloadPlugin("kdemo", &receiver, "onDone", &started);
        loader()->showDownloadDialog();
        // QProgressDialog has no signal for a changed value, so the bar inside it is watched
        // instead.
        auto* bar = KRemotePluginLoader::instance()->dialog()->findChild<QProgressBar*>();
        QVERIFY(bar);
        QList<int> values;
        connect(bar, &QProgressBar::valueChanged, [&values](int value) { values << value; });
        QTRY_COMPARE(receiver.results, QList<bool>{false});
        // The bar must have shown 30 before the dialog went; the detail text alone would not prove
        // that.
        QCOMPARE(values.last(), 30);
        const QVariantMap finished = journalOf("downloadFinished").first().toMap();
        QCOMPARE(finished.value("result").toString(), QString("failed"));
        QCOMPARE(finished.value("detail").toString(),
                 QString("the connection to the plug-in server was lost at 30 %"));
        QVERIFY(!QFileInfo::exists(server.path("installed/kdemo")));
        QVERIFY(!QFileInfo::exists(server.path("installed/kdemo.part")));
        // Starts as Succeeded, so a call that writes nothing would be noticed.
        IKRemotePluginLoader::DownloadResult result = IKRemotePluginLoader::DownloadSucceeded;
        QCOMPARE(loader()->lastDownloadResult(&result), 0L);
        QCOMPARE(result, IKRemotePluginLoader::DownloadFailed);
    }

    // A file of the listing that is swapped or changed before it is opened is never read
    // through a link or from a FIFO, and never installed: the download fails. The links lead to
    // the very file or folder that was listed, moved out of the plug-in, so that only the open
    // that follows no link refuses them; a link to itself is told as a change too.
    void downloadReadsOnlyWhatItListed_data()
    {
        QTest::addColumn<QString>("swap");
        QTest::addColumn<QString>("file");
        QTest::newRow("file for a FIFO") << "fifo"
                                         << "plugin.json";
        QTest::newRow("file for a link to it, moved out") << "file link"
                                                          << "plugin.json";
        QTest::newRow("folder for a link to it, moved out") << "folder link"
                                                            << "sub/data.txt";
        QTest::newRow("file for a link to itself") << "file self link"
                                                   << "plugin.json";
        QTest::newRow("folder for a link to itself") << "folder self link"
                                                     << "sub/data.txt";
        // The replacement has the listed size of 9000 bytes too, so comparing sizes is not enough
        // to tell it apart.
        QTest::newRow("file for another file") << "other file"
                                               << "plugin.json";
        // Read up to its listed size it would be installed cut short.
        QTest::newRow("file grown in place") << "grown"
                                             << "plugin.json";
    }
    void downloadReadsOnlyWhatItListed()
    {
        QFETCH(QString, swap);
        QFETCH(QString, file);
        Server server;
        QDir(server.path(".")).mkpath("outside");
        // A bystander next to the files that the link rows move here; it must come through
        // unchanged.
        server.write("outside/unrelated.txt", "kept");
        const QByteArray fifoData("written into the FIFO");
        int fifoFd = -1;
        bool swapped = false;
        // Called just before a file is opened, that is after the listing was made. It acts once,
        // when the row's file has its turn, and lets the other files pass.
        const auto swapFile = [&](const QString& relative, KPluginDownloadWorker&) {
            if (relative != file || swapped)
                return;
            swapped = true;
            const QString pluginPath = server.path("remote/kdemo/plugin.json");
            const QByteArray plugin = QFile::encodeName(pluginPath);
            const QString subPath = server.path("remote/kdemo/sub");
            if (swap == "fifo") {
                ::unlink(plugin.constData());
                ::mkfifo(plugin.constData(), 0600);
                // Held open for writing: a reader would neither block nor miss what is in it.
                fifoFd = ::open(plugin.constData(), O_RDWR | O_NONBLOCK);
                // The data now waits in the FIFO. If the download read from it, some would be
                // missing when the test reads it back at the end.
                QCOMPARE(::write(fifoFd, fifoData.constData(), size_t(fifoData.size())),
                         ssize_t(fifoData.size()));
            } else if (swap == "file link") {
                // The listed file itself moves out and the link leads to it, so following the link
                // would reach the same file with the same size and content.
                QFile::rename(pluginPath, server.path("outside/plugin.json"));
                QFile::link(server.path("outside/plugin.json"), pluginPath);
            } else if (swap == "folder link") {
                QFile::rename(subPath, server.path("outside/sub"));
                QFile::link(server.path("outside/sub"), subPath);
            } else if (swap == "file self link") {
                ::unlink(plugin.constData());
                // The relative target is resolved in the link's own folder, so the link points to
                // itself and cannot be resolved.
                QVERIFY(::symlink("plugin.json", plugin.constData()) == 0);
            } else if (swap == "folder self link") {
                // The folder has to go first, since symlink() fails when the name is taken.
                QDir(subPath).removeRecursively();
                QVERIFY(::symlink("sub", QFile::encodeName(subPath).constData()) == 0);
            } else if (swap == "grown") {
                // The same file grows from 9000 to 9004 bytes, so its identity is unchanged and
                // the size alone gives it away.
                QFile grown(pluginPath);
                QVERIFY(grown.open(QIODevice::Append));
                grown.write("more");
            } else {
                // Written outside the plug-in and then renamed over the listed file, so the name
                // changes in one step from the old file to a different one of equal size.
                server.write("replacement", QByteArray(9000, 'S'));
                ::rename(QFile::encodeName(server.path("replacement")).constData(),
                         plugin.constData());
            }
        };
        // Some rows move files into this folder themselves, so the whole trees would differ; the
        // check below compares just the bystander.
        const QMap<QString, QByteArray> outsideBefore = tree(server.path("outside"));
        const Download d = download(server, -1, swapFile);
        // Without the swap, a failure for some other reason could be taken for the expected one.
        QVERIFY(swapped);
        QCOMPARE(d.result, int(KPluginDownloadWorker::Failed));
        // The message names the path as it was listed, also when the folder above it was swapped:
        // "sub/data.txt", not "sub".
        QCOMPARE(d.detail, file + " changed on the server while it was downloaded");
        QVERIFY(!QFileInfo::exists(server.path("installed/kdemo")));
        QVERIFY(!QFileInfo::exists(server.path("installed/kdemo.part")));
        QCOMPARE(tree(server.path("outside")).value("unrelated.txt"),
                 outsideBefore.value("unrelated.txt"));
        if (fifoFd >= 0) {
            // One byte more than was written, so extra data would be seen. The descriptor is
            // non-blocking, so an emptied FIFO gives an error instead of a hang.
            QByteArray left(fifoData.size() + 1, 0);
            QCOMPARE(::read(fifoFd, left.data(), size_t(left.size())), ssize_t(fifoData.size()));
            QCOMPARE(left.left(fifoData.size()), fifoData);
            ::close(fifoFd);
        }
    }

    // A cancel while the files are copied ends the download as cancelled, also one that comes
    // during the last file when no piece of it is left to notice it.
    void downloadCancelledWhileCopying_data()
    {
        // An empty name means that no file is added and that the cancel comes with the first file
        // opened, whichever it is.
        QTest::addColumn<QString>("emptyFile"); // added to the plug-in, empty
        QTest::addColumn<bool>("onlyFile");     // the plug-in's other files removed
        QTest::newRow("before a file with content") << QString() << false;
        // The plug-in then has zero bytes, so no piece is copied that could notice the cancel; the
        // check has to come after the file.
        QTest::newRow("before the last file, empty") << "empty.txt" << true;
    }
    void downloadCancelledWhileCopying()
    {
        QFETCH(QString, emptyFile);
        QFETCH(bool, onlyFile);
        Server server;
        if (onlyFile) {
            QFile::remove(server.path("remote/kdemo/plugin.json"));
            QDir(server.path("remote/kdemo/sub")).removeRecursively();
        }
        if (!emptyFile.isEmpty())
            server.write("remote/kdemo/" + emptyFile, QByteArray());
        // Counts the files about to be opened. One shows that no further file was started after
        // the cancel.
        int opened = 0;
        const Download d =
            download(server, -1, [&](const QString& relative, KPluginDownloadWorker& worker) {
                ++opened;
                if (emptyFile.isEmpty() || relative == emptyFile)
                    worker.cancel();
            });
        QCOMPARE(opened, 1);
        // Cancelled and Failed are different results; a cancel must not be reported as a failure.
        QCOMPARE(d.result, int(KPluginDownloadWorker::Cancelled));
        QVERIFY(!QFileInfo::exists(server.path("installed/kdemo")));
        QVERIFY(!QFileInfo::exists(server.path("installed/kdemo.part")));
    }

    // A plug-in beyond the documented bounds: more than 256 MiB fails the download before
    // anything is copied; files 16 or more folders deep are left out.
    void downloadBounds_data()
    {
        QTest::addColumn<QStringList>("files"); // added to the plug-in
        QTest::addColumn<qint64>("size");       // of each, sparse
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<bool>("copied"); // the added files, when it succeeds
        const qint64 mib = 1024 * 1024;
        // The plug-in's own 12000 bytes come on top, so the total lies further above the limit
        // than the row's name says.
        QTest::newRow("a file of 256 MiB and a byte")
            << QStringList{"big"} << 256 * mib + 1 << false << false;
        // Each file has 134217729 bytes and is far below the limit by itself; together they pass
        // 268435456. The bound is therefore on the sum, not on the single file.
        QTest::newRow("two files over 256 MiB together")
            << QStringList{"big1", "sub/big2"} << 128 * mib + 1 << false << false;
        QStringList fifteen;
        // Gives "d1" to "d15"; joined with slashes they form the deepest folder path that is still
        // copied.
        for (int i = 1; i <= 15; ++i)
            fifteen << QStringLiteral("d%1").arg(i);
        QTest::newRow("a file 15 folders deep")
            << QStringList{fifteen.join('/') + "/deep.txt"} << qint64(10) << true << true;
        // One folder more, and the file is left out while the download as a whole still succeeds.
        QTest::newRow("a file 16 folders deep")
            << QStringList{fifteen.join('/') + "/d16/deep.txt"} << qint64(10) << true << false;
    }
    void downloadBounds()
    {
        QFETCH(QStringList, files);
        QFETCH(qint64, size);
        QFETCH(bool, succeeds);
        QFETCH(bool, copied);
        Server server;
        for (const QString& file : files)
            QVERIFY(writeSparse(server.path("remote/kdemo/" + file), size));
        const Download d = download(server);
        QCOMPARE(d.result,
                 int(succeeds ? KPluginDownloadWorker::Succeeded : KPluginDownloadWorker::Failed));
        if (!succeeds) {
            QCOMPARE(d.detail, QString("plug-in kdemo is larger than a plug-in may be"));
            // No progress at all shows that the size was checked before the first byte was copied.
            QVERIFY(d.progress.isEmpty());
            QVERIFY(!QFileInfo::exists(server.path("installed/kdemo.part")));
            return;
        }
        // The plug-in's own files arrive in both deep rows, whether or not the added file does.
        QCOMPARE(QFile(server.path("installed/kdemo/plugin.json")).size(), 9000);
        for (const QString& file : files)
            QCOMPARE(QFileInfo::exists(server.path("installed/kdemo/" + file)), copied);
    }

    // A link where the download clears (its staging folder, the installed plug-in, or inside
    // that) is removed itself: what it points to is never touched, nor written through.
    void clearingFollowsNoLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("target"); // below the outside folder
        QTest::addColumn<int>("failAt");
        // Three places for the link, each with a download that succeeds (-1) and one that fails at
        // 50 %, because clearing happens on both ways out.
        for (const char* link : {"kdemo.part", "kdemo", "kdemo/escape"}) {
            QTest::addRow("%s, installed", link) << QString(link) << "keep" << -1;
            QTest::addRow("%s, failed", link) << QString(link) << "keep" << 50;
        }
        // Not there: a look that follows it finds nothing to clear, and the staging folder
        // cannot be made.
        QTest::newRow("kdemo.part dangling, installed") << "kdemo.part"
                                                        << "gone" << -1;
        QTest::newRow("kdemo.part dangling, failed") << "kdemo.part"
                                                     << "gone" << 50;
    }
    void clearingFollowsNoLink()
    {
        QFETCH(QString, link);
        QFETCH(QString, target);
        QFETCH(int, failAt);
        Server server;
        QDir(server.path(".")).mkpath("outside/keep");
        server.write("outside/keep/precious.txt", "kept");
        // Makes the link's parent folder. For "kdemo/escape" that is a real "installed/kdemo",
        // which stands for an earlier installation with a link inside.
        QDir(server.path(".")).mkpath(QFileInfo(server.path("installed/" + link)).path());
        // A link can be made to a target that does not exist, which the "gone" rows use.
        QVERIFY(QFile::link(server.path("outside/" + target), server.path("installed/" + link)));
        // Taken after the setup and compared whole later, so a file written through the link would
        // show as well as one deleted.
        const QMap<QString, QByteArray> outside = tree(server.path("outside"));

        const Download d = download(server, failAt);
        QCOMPARE(d.result, int(failAt < 0 ? KPluginDownloadWorker::Succeeded
                                          : KPluginDownloadWorker::Failed));
        QCOMPARE(tree(server.path("outside")), outside);
        QVERIFY(!QFileInfo::exists(server.path("installed/kdemo.part")));
        // exists() follows links and is false for a dangling one, so a leftover link has to be
        // asked for separately.
        QVERIFY(!QFileInfo(server.path("installed/kdemo.part")).isSymLink());
        if (failAt < 0) {
            const QFileInfo installed(server.path("installed/kdemo"));
            // isDir() is also true for a link to a folder, hence the second condition: the
            // installed plug-in must be a real folder.
            QVERIFY(installed.isDir() && !installed.isSymLink());
            // An exact comparison: a surviving "escape" link would be an additional key. The
            // folder "sub" is listed with empty contents.
            QCOMPARE(tree(server.path("installed/kdemo")),
                     (QMap<QString, QByteArray>{{"plugin.json", QByteArray(9000, 'a')},
                                                {"sub", QByteArray()},
                                                {"sub/data.txt", QByteArray(3000, 'b')}}));
        }
    }

    // The loader going while it downloads, in any state of the download, cancels it, waits for
    // its thread, leaves nothing behind and calls nobody.
    void loaderGoneDuringDownload_data()
    {
        QTest::addColumn<QJsonObject>("remote");
        QTest::newRow("held") << QJsonObject{{"holdAt", 10}};
        // The loader must not wait out the ten seconds either when it goes.
        QTest::newRow("pausing between pieces") << QJsonObject{{"stepMs", 10000}};
    }
    void loaderGoneDuringDownload()
    {
        QFETCH(QJsonObject, remote);
        Server server;
        server.apply(remote);
        Receiver receiver;
        bool started = false;
        loader()->downloadPlugin("kdemo", &receiver, "onDone", &started);
        loader()->showDownloadDialog();
        // A QProgressDialog has the value -1 until its first progress arrives, so 0 or more means
        // that the download has reported.
        QTRY_VERIFY(KRemotePluginLoader::instance()->dialog()->value() >= 0);
        // The staging folder must exist before the loader is deleted; otherwise its absence
        // afterwards would prove nothing.
        QTRY_VERIFY(QFileInfo::exists(server.path("installed/kdemo.part")));
        delete KRemotePluginLoader::instance();
        // Delivers whatever the thread had queued before it ended; a late callback would arrive
        // here and be seen in the results.
        QCoreApplication::processEvents();
        QVERIFY(receiver.results.isEmpty());
        QVERIFY(!QFileInfo::exists(server.path("installed/kdemo.part")));
        QVERIFY(!QFileInfo::exists(server.path("installed/kdemo")));
        QVERIFY(loader()); // a new one is made on demand
    }

    // Each row has one wrong setting and the exact warning for it, so the texts must be changed
    // together with the parser's.
    void remotePluginsProfile_data()
    {
        QTest::addColumn<QJsonObject>("remote");
        QTest::addColumn<QString>("warning");
        QTest::newRow("unknown key") << QJsonObject{{"folders", "x"}}
                                     << "host profile: unknown key \"folders\" in "
                                        "\"remotePlugins\" ignored";
        // 101 is the first value above the allowed range.
        QTest::newRow("holdAt out of range")
            << QJsonObject{{"holdAt", 101}}
            << "host profile: \"remotePlugins\".\"holdAt\" must be a whole number from 0 to 100; "
               "ignored";
        QTest::newRow("folder not text") << QJsonObject{{"folder", 3}}
                                         << "host profile: \"remotePlugins.folder\" must be a "
                                            "folder path; ignored";
    }
    void remotePluginsProfile()
    {
        QFETCH(QJsonObject, remote);
        QFETCH(QString, warning);
        LogCapture log;
        // The profile is parsed but not applied, so the running host keeps its settings.
        const KHostProfile profile =
            KHostProfile::fromJson(QJsonObject{{"remotePlugins", remote}}, "/base");
        QVERIFY2(log.contains(kHost, warning), qPrintable(log.texts(kHost).join('\n')));
        // A refused "holdAt" leaves the default of -1, which lies outside the range 0 to 100 and
        // so cannot be mistaken for a hold.
        QCOMPARE(profile.remotePlugins().holdAt, -1);
    }

    // The presentation's AI plug-in: its two objects open the generation box and journal it.
    void presentationLibrary_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("method");
        QTest::newRow("entry manager") << "KDekTalvoEntryManager"
                                       << "showTalvoAigcBox";
        QTest::newRow("helper") << "KxDekAigcBoxManagerHelper"
                                << "showDekAigcBox";
    }
    void presentationLibrary()
    {
        QFETCH(QString, object);
        QFETCH(QString, method);
        KxMainWindow window(QStringLiteral("dek"));
        // The library puts its dialog into the current window, where findChild() looks for it
        // below.
        KxApplication::instance()->setCurrentMainWindow(&window);
        KLibraries* libraries = KLibraries::getInstance();
        QVERIFY(libraries->load("./addons/kdektalvo/kdektalvo", QString()));
        QVERIFY(libraries->load("./addons/kdektalvo/kdektalvo", QString())); // once
        // Loading the library registers its two objects by name, and callers reach them this way
        // without linking against it.
        QObject* target = KPluginManager::getInstance()->getPluginInstanceObject(object);
        QVERIFY(target);
        const QVariantMap params{{"AigcWidgetBoxType", 1},
                                 {"custom_params", QVariantMap{{"open_position", "slides"}}}};
        // Queued, so the method runs in processEvents() below and not during this call. Q_ARG
        // passes the parameters by their type name, which must match the method's declaration.
        QVERIFY(QMetaObject::invokeMethod(target, method.toLatin1().constData(),
                                          Qt::QueuedConnection, Q_ARG(QVariantMap, params)));
        QCoreApplication::processEvents();
        // One entry, although the library was loaded twice: the second load must not register or
        // connect anything again.
        QCOMPARE(journalOf(method).size(), 1);
        QCOMPARE(journalOf(method).first().toMap().value("params").toMap(), params);
        auto* box = window.findChild<QDialog*>("KDekAigcBox");
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->windowTitle(), QString("AI generation box"));
        auto* tree = box->findChild<QTreeWidget*>();
        // One top-level item per parameter. A QVariantMap is sorted by key and capitals sort
        // first, so item 0 is "AigcWidgetBoxType" and item 1 is "custom_params", whose child holds
        // "open_position".
        QCOMPARE(tree->topLevelItemCount(), 2);
        QCOMPARE(tree->topLevelItem(1)->child(0)->text(1), QString("slides"));

        // Unloading has to take the objects and the open box along, because their code goes with
        // the library.
        libraries->unloadAll();
        QVERIFY(!KPluginManager::getInstance()->getPluginInstanceObject(object));
        QVERIFY(!window.findChild<QDialog*>("KDekAigcBox"));
        // The window lives on this function's stack, so the application must let go of it before
        // it is destroyed.
        KxApplication::instance()->setCurrentMainWindow(nullptr);
    }

    void libraryPathRefused()
    {
        LogCapture log;
        // A ".." is refused at the end of a path and at its start, with one log line for each
        // refusal.
        QVERIFY(!KLibraries::getInstance()->load("./addons/kdektalvo/..", QString()));
        QVERIFY(!KLibraries::getInstance()->load("../outside/kdektalvo", QString()));
        QCOMPARE(log.texts(kHost).size(), 2);
    }

    // The account SDK's library answers from the account service: no user while logged out.
    void accountLibrary()
    {
        // Loaded with QLibrary and looked up by symbol name, the way a client without the headers'
        // link dependency would use it.
        QLibrary library(KLibraries::resolvePath("./addons/kaccountsdk") + "/libkaccountsdk");
        QVERIFY(library.load());
        auto get =
            reinterpret_cast<GetAccountInterfaceFunc>(library.resolve("GetAccountInterface"));
        QVERIFY(get);
        // A null out pointer gives -1; a valid one gives 0 and the interface.
        QCOMPARE(get(nullptr), -1L);
        IKAccountInterface* account = nullptr;
        QCOMPARE(get(&account), 0L);
        QVERIFY(account && !account->getUserInfo());
        KAccountSDK* sdk = KCoreApplication::instance()->getAccountSDK();
        QVERIFY(sdk->getAccount(QString()) && !sdk->getAccount(QString())->isLoggedIn());
        // The login is made through the SDK object and read through the library's interface, which
        // shows that both draw on the same account state.
        sdk->setAccount(true, "u-7");
        QVERIFY(account->getUserInfo());
        QCOMPARE(account->getUserInfo()->userId(), QString("u-7"));
        QCOMPARE(sdk->getAccount(QString())->userId(), QString("u-7"));
        // An empty id asks for the current user, while an id that is not logged in gives null.
        QVERIFY(!sdk->getAccount("someone"));
        // The id is passed along with the logout but must not remain as the user's id.
        sdk->setAccount(false, "u-7");
        QVERIFY(!account->getUserInfo());
        QVERIFY(sdk->getAccount(QString())->userId().isEmpty());
        // Comes last, because the interface pointer must not be used once the library may be
        // unloaded.
        library.unload();
    }

    void configurationCentre()
    {
        ProfileBuilder()
            .set("kcc", QJsonObject{{"plugins/kqorsorva/dockpanelshow", true}})
            .set("deviceId", "device-1")
            .apply();
        QCOMPARE(kcc::pluginPerfix(), QString("plugins/"));
        QCOMPARE(kcc::flushRead("plugins/kqorsorva/dockpanelshow", false), QVariant(true));
        // A missing key returns the given default with its own type, here the number 7.
        QCOMPARE(kcc::flushRead("plugins/other", QVariant(7)), QVariant(7));
        QCOMPARE(KDcInfoCDetail::getUuid(), QString("device-1"));
        // The values must follow a newly applied profile at once, so the same read now returns its
        // default of false.
        ProfileBuilder().apply();
        QCOMPARE(kcc::flushRead("plugins/kqorsorva/dockpanelshow", false), QVariant(false));
        QVERIFY(KDcInfoCDetail::getUuid().isEmpty());
    }

    // Message 516 takes the main window and the scene map, exactly typed.
    void strategyScene()
    {
        KOperationStrategyProxy proxy(QVariantMap(), nullptr);
        QWidget window;
        window.setObjectName("dek-window");
        QWidget* widget = &window;
        const QVariantMap scene{{"scene", "aippt"}, {"from", "toolbar"}};
        // Q_ARG keeps the type as text, and the proxy compares that text. "const QVariantMap&" is
        // accepted here, while the same map passed as "QVariantMap" is refused below.
        QVERIFY(proxy.Invoke(516, Q_ARG(QWidget*, widget), Q_ARG(const QVariantMap&, scene)));
        const QVariantMap entry = journalOf("operationStrategy").first().toMap();
        QCOMPARE(entry.value("window").toString(), QString("dek-window"));
        QCOMPARE(entry.value("args").toMap(), scene);
        // Started after the accepted call, so the exact list below holds the refusal alone.
        LogCapture log;
        QVERIFY(!proxy.Invoke(516, Q_ARG(QWidget*, widget), Q_ARG(QVariantMap, scene)));
        QCOMPARE(log.texts(kHost),
                 QStringList{"operation strategy message 516: argument 2 is \"QVariantMap\", "
                             "expected \"const QVariantMap&\"; nothing done"});
    }
};

// The .moc file included below covers two classes of this source file, Receiver and
// TestPluginServices.
KTALVO_TEST_MAIN(TestPluginServices)
#include "tst_pluginservices.moc"
