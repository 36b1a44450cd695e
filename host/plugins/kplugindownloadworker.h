#ifndef KPLUGINDOWNLOADWORKER_H
#define KPLUGINDOWNLOADWORKER_H

#include "khostglobal.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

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
        int failAt = -1;      // fail at this percentage, as a lost connection; -1: never
        int stepMs = 0;       // pause after each piece
        // Tests: called on the download's thread just before each file is opened, with its
        // path below the plug-in's folder, so that a file can be swapped at that point.
        std::function<void(const QString& relativePath)> beforeOpen;
    };

    explicit KPluginDownloadWorker(const Task& task);

    // On the download's thread. Never waits on a file: it returns soon after cancel().
    void run();
    // From any thread: the download stops at once, whether it copies, pauses or is held.
    void cancel();
    // From any thread: a download held at the profile's "holdAt" goes on to its end, as a slow
    // network that comes back.
    void release();
    // Paused at the profile's "holdAt", waiting to be cancelled or released.
    bool isHeld() const { return m_held && !m_cancelled; }

    // Removes path, a folder, a file or a link; a link is removed itself, never what it points
    // to, and no link inside a folder is followed either. True when nothing is left.
    static bool removeTree(const QString& path);

Q_SIGNALS:
    void progress(int percent);
    // detail: why it failed, or where the plug-in was installed.
    void finished(int result, const QString& detail);

private:
    Result copy(QString* detail);
    // Waits milliseconds (forever when negative) or until cancelled; false when cancelled.
    bool pause(int milliseconds);
    // At "holdAt": waits until cancelled or released.
    void hold();

    const Task m_task;
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_held{false};
    std::atomic<bool> m_released{false};
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
};

#endif // KPLUGINDOWNLOADWORKER_H
