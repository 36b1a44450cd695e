#ifndef KTALVOCONFIGWATCHER_H
#define KTALVOCONFIGWATCHER_H

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class QFileSystemWatcher;
class QTimer;

// Lives in the library's thread and watches the online configuration file. Editors and scripts
// write in place or replace the file by rename, so the file and its folder are both watched
// and a burst of events settles into one announcement.
class KTalvoConfigWatcher : public QObject
{
    Q_OBJECT
public:
    explicit KTalvoConfigWatcher(std::function<void()> announce);

    // Must run in the watcher's thread. With announceChange the switch to another file is
    // announced even when the contents are the same.
    void watch(const QString& fileName, bool announceChange);

private:
    void onPathChanged();
    void onSettled();
    void rearmFile();
    QByteArray fingerprint() const;

    std::function<void()> m_announce;
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_settle = nullptr;
    QString m_fileName;
    QByteArray m_fingerprint;
    bool m_fileSwitched = false;
};

#endif // KTALVOCONFIGWATCHER_H
