#ifndef KPLUGINDOWNLOADWORKER_H
#define KPLUGINDOWNLOADWORKER_H

#include "khostglobal.h"

#include <QObject>
#include <QString>
#include <atomic>

// One download of the remote plug-in loader, run on a thread of its own: copies the regular
// files of <source>/<name> into <target>/<name> piece by piece, reporting progress. Nothing
// it copies is loaded or run.
class KHOST_EXPORT KPluginDownloadWorker : public QObject
{
    Q_OBJECT
public:
    enum Result
    {
        Succeeded,
        Failed,
        Cancelled
    };
    Q_ENUM(Result)

    struct Task
    {
        QString name;
        QString sourceFolder; // holds one folder per plug-in
        QString targetFolder; // receives the plug-in's folder
        int holdAt = -1;      // pause at this percentage until cancelled; -1: never
        int stepMs = 0;       // pause after each piece
    };

    explicit KPluginDownloadWorker(const Task& task);

    // On the download's thread.
    void run();
    // From any thread: the download stops at its next piece.
    void cancel() { m_cancelled = true; }
    // Paused at the profile's "holdAt", waiting to be cancelled.
    bool isHeld() const { return m_held; }

Q_SIGNALS:
    void progress(int percent);
    // detail: why it failed, or where the plug-in was installed.
    void finished(int result, const QString& detail);

private:
    Result copy(QString* detail);

    const Task m_task;
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_held{false};
};

#endif // KPLUGINDOWNLOADWORKER_H
