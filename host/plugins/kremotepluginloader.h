#ifndef KREMOTEPLUGINLOADER_H
#define KREMOTEPLUGINLOADER_H

#include "khostglobal.h"
#include "plugins/ikremotepluginloader.h"

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <memory>

class KPluginDownloadWorker;

class QTemporaryDir;
class QThread;

// The application's remote plug-in loader: downloads a plug-in from the profile's
// "remotePlugins" folder on a thread of its own, one download at a time, and shows its
// progress in a dialog that can cancel it. Each step is journaled: "downloadPlugin",
// "showDownloadDialog", "downloadFinished".
class KHOST_EXPORT KRemotePluginLoader : public QObject, public IKRemotePluginLoader
{
    Q_OBJECT
public:
    explicit KRemotePluginLoader(QObject* parent);
    // A running download is cancelled and waited for, which is prompt in every state of the
    // download; nobody is called back.
    ~KRemotePluginLoader() override;

    // Made on first use, owned by the application object; null without one.
    static KRemotePluginLoader* instance();

    long isPluginDownloading(const QString& name, bool* downloading) override;
    long downloadPlugin(const QString& name, QObject* receiver, const QString& slotName,
                        bool* started) override;
    long showDownloadDialog() override;
    long lastDownloadResult(DownloadResult* result) override;

    // A download runs that is not held at the profile's "holdAt".
    bool isBusy() const;
    // A download runs, held or not.
    bool isDownloading() const { return m_worker != nullptr; }
    // The dialog while it is shown; null otherwise.
    QProgressDialog* dialog() const { return m_dialog; }
    // Stops the running download as the dialog's Cancel does.
    void cancel();
    // A download held at the profile's "holdAt" goes on to its end.
    void release();
    // A download runs and is held at the profile's "holdAt".
    bool isHeld() const;

    // Without an install folder in the profile, downloads go to a temporary folder of this
    // process, QDir::tempPath()/khost-plugins-PID-XXXXXX, which a killed run leaves behind.
    // Removes those of processes that are gone: folders of this user only, by that name,
    // never through a link. The application object calls it when it starts.
    static void removeStaleFolders();

private:
    void onProgress(int percent);
    void onFinished(int result, const QString& detail);
    QString installFolder();

    QString m_plugin;
    QPointer<QObject> m_receiver;
    QString m_slotName;
    QThread* m_thread = nullptr;
    KPluginDownloadWorker* m_worker = nullptr;
    QPointer<QProgressDialog> m_dialog;
    int m_percent = 0;
    int m_lastResult = -1;
    std::unique_ptr<QTemporaryDir> m_temporaryFolder;
};

#endif // KREMOTEPLUGINLOADER_H
