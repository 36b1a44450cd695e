/*
 * Runs one plug-in download at a time. downloadPlugin checks the request, starts a worker on a new
 * thread and returns while the copy goes on; the worker's signals come back to onProgress and
 * onFinished. A non-null m_worker marks a running download from the accepted request until
 * onFinished, which takes down thread and worker, updates the registry and calls the receiver's
 * slot last. Without a configured install folder, files go to a temporary folder that lives as
 * long as the loader, and removeStaleFolders clears those left by processes that are gone.
 */
#include "plugins/kremotepluginloader.h"

#include "lite/klitebutton.h"
#include "logger/kxloggerlite.h"
#include "plugins/kplugindownloadworker.h"
#include "plugins/kpluginmanager.h"
#include "runtime/khostcontext.h"
#include "runtime/khostjournal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaEnum>
#include <QMetaObject>
#include <QProgressBar>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <climits>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kModule = QStringLiteral("khost");
// The temporary download folder of process %1, followed by QTemporaryDir's six characters.
const QString kStagingName = QStringLiteral("khost-plugins-%1-");
constexpr long kOk = 0;
constexpr long kInvalidArgument = -1;
constexpr long kNoApplication = -2;
constexpr long kNothingToShow = -3;

// Turns null by itself when the application object deletes the loader, so instance() never returns
// a dead one.
QPointer<KRemotePluginLoader> g_loader;

// A plug-in name names one folder: no path, nothing that climbs out.
bool isPluginName(const QString& name)
{
    // The name becomes a folder below both the source and the target: "a/b" would reach deeper,
    // ".." would climb out and "." would mean the whole folder.
    return !name.isEmpty() && !name.contains('/') && !name.contains('\\') &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

QString resultText(int result)
{
    // The enumerator's own name in lower case, so Cancelled is journaled as "cancelled".
    const QMetaEnum results = QMetaEnum::fromType<KPluginDownloadWorker::Result>();
    return QString::fromLatin1(results.valueToKey(result)).toLower();
}
} // namespace

long zmo_GetKRemotePluginLoader(IKRemotePluginLoader** loader)
{
    if (!loader)
        return kInvalidArgument;
    *loader = KRemotePluginLoader::instance();
    return *loader ? kOk : kNoApplication;
}

KRemotePluginLoader::KRemotePluginLoader(QObject* parent) : QObject(parent) {}

KRemotePluginLoader::~KRemotePluginLoader()
{
    // Cancelling comes before waiting, since a held download would otherwise never end. The worker
    // is deleted only after its thread has stopped, because run() still uses it.
    if (m_worker)
        m_worker->cancel();
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
    delete m_worker;
    // The dialog's parent is a window and not the loader, so it is deleted here; the pointer is
    // already null when the dialog was closed before.
    delete m_dialog.data();
}

KRemotePluginLoader* KRemotePluginLoader::instance()
{
    // Goes with the application object, as its services do.
    if (!g_loader && KHostContext::instance())
        g_loader = new KRemotePluginLoader(QCoreApplication::instance());
    return g_loader;
}

long KRemotePluginLoader::isPluginDownloading(const QString& name, bool* downloading)
{
    if (!downloading)
        return kInvalidArgument;
    *downloading = m_worker && m_plugin == name;
    return kOk;
}

long KRemotePluginLoader::downloadPlugin(const QString& name, QObject* receiver,
                                         const QString& slotName, bool* started)
{
    if (!started)
        return kInvalidArgument;
    *started = false;
    // The text doubles as the verdict: empty means accepted, and the first check that fails
    // decides it. The slot is looked up by its full signature, so "onDone" must exist as
    // "onDone(bool)".
    QString refusal;
    if (!isPluginName(name))
        refusal = QStringLiteral("%1 is not a plug-in name").arg(KxLoggerLite::quoted(name));
    else if (!receiver || receiver->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(
                              qPrintable(slotName + "(bool)"))) < 0)
        refusal = QStringLiteral("no receiver with a slot %1(bool)").arg(slotName);
    else if (m_worker)
        refusal = QStringLiteral("plug-in %1 is being downloaded").arg(m_plugin);
    // Asked only when the other checks have passed, because installFolder() may create a folder on
    // disk.
    const QString folder = refusal.isEmpty() ? installFolder() : QString();
    if (refusal.isEmpty() && folder.isEmpty())
        refusal = QStringLiteral("no folder to install into");

    // Refused requests are journaled too, with "started" false.
    khostjournal::record(
        {{QStringLiteral("call"), QStringLiteral("downloadPlugin")},
         {QStringLiteral("plugin"), name},
         {QStringLiteral("receiver"),
          receiver ? QVariant(QLatin1String(receiver->metaObject()->className())) : QVariant()},
         {QStringLiteral("slot"), slotName},
         {QStringLiteral("started"), refusal.isEmpty()}});
    if (!refusal.isEmpty()) {
        KxLoggerLite::writeWarning(
            kModule, QStringLiteral("remote plug-in loader: %1; nothing downloaded").arg(refusal));
        return kInvalidArgument;
    }

    const KHostProfile::RemotePlugins remote = KHostContext::instance()->profile().remotePlugins();
    // The loader outlives the module that asked: it keeps no text that lives in the module.
    m_plugin = khostjournal::ownedString(name);
    m_receiver = receiver;
    m_slotName = khostjournal::ownedString(slotName);
    m_percent = 0;
    KPluginDownloadWorker::Task task;
    task.name = m_plugin;
    task.sourceFolder = remote.folder;
    task.targetFolder = folder;
    task.holdAt = remote.holdAt;
    task.failAt = remote.failAt;
    task.stepMs = remote.stepMs;
    m_worker = new KPluginDownloadWorker(task);
    // The worker's signals are raised on the download's thread while the loader lives on another,
    // so Qt queues them and both handlers run in the loader's own event loop.
    connect(m_worker, &KPluginDownloadWorker::progress, this, &KRemotePluginLoader::onProgress);
    connect(m_worker, &KPluginDownloadWorker::finished, this, &KRemotePluginLoader::onFinished);
    // The thread gets its own copy of the pointer, so it never reads m_worker, which the loader
    // changes on its side.
    KPluginDownloadWorker* worker = m_worker;
    m_thread = QThread::create([worker] { worker->run(); });
    // Marked before the thread starts, so the former state is saved before the end of the download
    // asks for it.
    if (KPluginManager* manager = KPluginManager::getInstance())
        manager->setDownloading(m_plugin, true);
    KxLoggerLite::writeInfo(kModule, QStringLiteral("downloading plug-in %1").arg(name));
    m_thread->start();
    *started = true;
    return kOk;
}

long KRemotePluginLoader::showDownloadDialog()
{
    khostjournal::record({{QStringLiteral("call"), QStringLiteral("showDownloadDialog")},
                          {QStringLiteral("plugin"), m_worker ? QVariant(m_plugin) : QVariant()}});
    if (!m_worker)
        return kNothingToShow;
    // A closed dialog has deleted itself and left m_dialog null, so a new one is built; one that
    // is still there is reused.
    if (!m_dialog) {
        const KHostContext* host = KHostContext::instance();
        m_dialog = new QProgressDialog(host ? host->currentWindow() : nullptr);
        m_dialog->setObjectName(QStringLiteral("KRemotePluginDownloadDialog"));
        // The plug-in's name is an id for the suite, not for its users: nobody sees or hears it.
        m_dialog->setWindowTitle(tr("Plug-in download"));
        m_dialog->setLabelText(tr("Downloading the AI plug-in…"));
        if (auto* bar = m_dialog->findChild<QProgressBar*>())
            bar->setAccessibleName(tr("Download progress"));
        // The kit's button, whose focus ring shows where the keys are.
        auto* cancelButton = new KLiteButton(2, m_dialog);
        cancelButton->applyThemeClass(QStringLiteral("KLiteButton_General"));
        m_dialog->setCancelButton(cancelButton);
        m_dialog->setCancelButtonText(tr("Cancel"));
        m_dialog->setRange(0, 100);
        // With auto-close or auto-reset, the dialog would reset itself at 100 percent, before the
        // worker has reported its end. Closing is left to onFinished.
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setMinimumDuration(0);
        // On a modal dialog setValue() processes events, so onFinished could run in the middle of
        // onProgress. Non-modal avoids that.
        m_dialog->setWindowModality(Qt::NonModal);
        m_dialog->setAttribute(Qt::WA_DeleteOnClose);
        // QProgressDialog also emits canceled() when its window is closed, so closing it stops the
        // download just as the button does.
        connect(m_dialog.data(), &QProgressDialog::canceled, this, &KRemotePluginLoader::cancel);
    }
    // A dialog opened halfway starts at the last reported percentage, not at 0.
    m_dialog->setValue(m_percent);
    m_dialog->show();
    return kOk;
}

long KRemotePluginLoader::lastDownloadResult(DownloadResult* result)
{
    if (!result)
        return kInvalidArgument;
    // Stays -1 until a first download has ended. Starting another does not reset it, so during a
    // download the answer is about the one before.
    if (m_lastResult < 0)
        return kNothingToShow;
    *result = DownloadResult(m_lastResult);
    return kOk;
}

bool KRemotePluginLoader::isBusy() const
{
    return m_worker && !m_worker->isHeld();
}

void KRemotePluginLoader::cancel()
{
    // This only asks. m_worker stays set until onFinished arrives, and until then a new download
    // is still refused.
    if (m_worker)
        m_worker->cancel();
}

void KRemotePluginLoader::release()
{
    if (m_worker)
        m_worker->release();
}

bool KRemotePluginLoader::isHeld() const
{
    return m_worker && m_worker->isHeld();
}

void KRemotePluginLoader::onProgress(int percent)
{
    m_percent = percent;
    if (m_dialog)
        m_dialog->setValue(percent);
}

void KRemotePluginLoader::onFinished(int result, const QString& detail)
{
    // The finished signal can arrive while run() is still returning, and a QThread must not be
    // deleted while it runs.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    delete m_worker;
    m_worker = nullptr;
    // Closing emits canceled() and so calls cancel(), which finds m_worker already null and does
    // nothing. Keep the close after the worker's removal.
    if (m_dialog)
        m_dialog->close();

    // The callback may start the next download: this one is taken out first.
    const QString plugin = m_plugin;
    const QPointer<QObject> receiver = m_receiver;
    const QString slotName = m_slotName;
    m_receiver.clear();
    const bool succeeded = result == KPluginDownloadWorker::Succeeded;
    // Translates the worker's result into the interface's enum; whatever is neither success nor
    // cancellation counts as failed.
    m_lastResult = succeeded                                    ? DownloadSucceeded
                   : result == KPluginDownloadWorker::Cancelled ? DownloadCancelled
                                                                : DownloadFailed;
    // The registry is brought up to date before the callback, so a slot that looks the plug-in up
    // finds it installed. On success, detail holds its folder.
    if (KPluginManager* manager = KPluginManager::getInstance()) {
        if (succeeded)
            manager->setInstalled(plugin, detail);
        else
            manager->setDownloading(plugin, false);
    }
    if (succeeded)
        KxLoggerLite::writeInfo(kModule, QStringLiteral("plug-in %1 downloaded").arg(plugin));
    else
        KxLoggerLite::writeWarning(kModule,
                                   QStringLiteral("plug-in %1 not downloaded: %2")
                                       .arg(plugin, result == KPluginDownloadWorker::Cancelled
                                                        ? QStringLiteral("cancelled")
                                                        : detail));

    // Journaled before the callback, whose show flow journals what follows.
    khostjournal::record({{QStringLiteral("call"), QStringLiteral("downloadFinished")},
                          {QStringLiteral("plugin"), plugin},
                          {QStringLiteral("result"), resultText(result)},
                          {QStringLiteral("detail"), succeeded ? QString() : detail},
                          {QStringLiteral("callback"),
                           receiver ? QStringLiteral("called") : QStringLiteral("receiver gone")}});
    // The receiver may have gone while the download ran (its window closed, say).
    if (receiver)
        QMetaObject::invokeMethod(receiver.data(), slotName.toUtf8().constData(),
                                  Qt::DirectConnection, Q_ARG(bool, succeeded));
    else
        KxLoggerLite::writeInfo(kModule,
                                QStringLiteral("plug-in %1: the requester of the download is gone; "
                                               "nothing is shown")
                                    .arg(plugin));
}

void KRemotePluginLoader::removeStaleFolders()
{
    // Matches "khost-plugins-4321-aB3xY9" and captures 4321; a suffix that is not exactly six
    // letters or digits is left alone.
    static const QRegularExpression pattern(
        QStringLiteral("^khost-plugins-(\\d+)-[A-Za-z0-9]{6}$"));
    const QDir temporary(QDir::tempPath());
    const QStringList names =
        temporary.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = pattern.match(name);
        bool number = false;
        const qint64 pid = match.hasMatch() ? match.captured(1).toLongLong(&number) : 0;
        // Number is false when the digits overflow 64 bits. Process 0 would make kill() address
        // the caller's own group, and a value above INT_MAX would be cut to some other process:
        // 4294967297 would become 1.
        if (!number || pid <= 0 || pid == QCoreApplication::applicationPid() || pid > INT_MAX)
            continue;
        // A live process (or one of another user) may still be downloading into it.
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        const QString path = temporary.filePath(name);
        // lstat() describes the entry itself, so a link bearing such a name is no directory and
        // stays, as does a folder of another user.
        struct stat status = {};
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0 ||
            !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
            continue;
        KPluginDownloadWorker::removeTree(path);
    }
}

QString KRemotePluginLoader::installFolder()
{
    const KHostContext* host = KHostContext::instance();
    const QString configured = host ? host->profile().remotePlugins().installFolder : QString();
    if (!configured.isEmpty())
        return configured;
    // Made on first need and shared by later downloads. QTemporaryDir removes the folder when the
    // loader goes, which is after the destructor has stopped the worker.
    if (!m_temporaryFolder)
        m_temporaryFolder = std::make_unique<QTemporaryDir>(
            QDir(QDir::tempPath())
                .filePath(kStagingName.arg(QCoreApplication::applicationPid()) +
                          QStringLiteral("XXXXXX")));
    // An empty result means the folder could not be created, and downloadPlugin then refuses the
    // request.
    return m_temporaryFolder->isValid() ? m_temporaryFolder->path() : QString();
}
