#include "ktalvoconfigwatcher.h"

#include "runtime/kfile.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace {
// Long enough to cover a write-then-rename or a chunked write, short enough to feel immediate.
const int kSettleMs = 100;
} // namespace

KTalvoConfigWatcher::KTalvoConfigWatcher(std::function<void()> announce)
    : m_announce(std::move(announce))
{
}

void KTalvoConfigWatcher::watch(const QString& fileName, bool announceChange)
{
    // Created here rather than in the constructor so that they belong to this thread.
    if (!m_watcher) {
        m_watcher = new QFileSystemWatcher(this);
        connect(m_watcher, &QFileSystemWatcher::fileChanged, this,
                &KTalvoConfigWatcher::onPathChanged);
        connect(m_watcher, &QFileSystemWatcher::directoryChanged, this,
                &KTalvoConfigWatcher::onPathChanged);
        m_settle = new QTimer(this);
        m_settle->setSingleShot(true);
        m_settle->setInterval(kSettleMs);
        connect(m_settle, &QTimer::timeout, this, &KTalvoConfigWatcher::onSettled);
    }
    const QStringList watched = m_watcher->files() + m_watcher->directories();
    if (!watched.isEmpty())
        m_watcher->removePaths(watched);

    m_fileName = fileName;
    m_fingerprint = fingerprint();
    if (!m_fileName.isEmpty()) {
        const QString folder = QFileInfo(m_fileName).absolutePath();
        if (QFileInfo(folder).isDir())
            m_watcher->addPath(folder);
        rearmFile();
    }
    if (announceChange) {
        m_fileSwitched = true;
        m_settle->start();
    }
}

void KTalvoConfigWatcher::onPathChanged()
{
    rearmFile();
    m_settle->start();
}

void KTalvoConfigWatcher::onSettled()
{
    rearmFile();
    const QByteArray current = fingerprint();
    // Other files of the folder change too; only a change of this file's contents counts.
    if (!m_fileSwitched && current == m_fingerprint)
        return;
    m_fileSwitched = false;
    m_fingerprint = current;
    m_announce();
}

void KTalvoConfigWatcher::rearmFile()
{
    // A file replaced by rename is a new inode: the old watch would stay on the old one.
    if (m_watcher->files().contains(m_fileName))
        m_watcher->removePath(m_fileName);
    if (!m_fileName.isEmpty() && QFileInfo::exists(m_fileName))
        m_watcher->addPath(m_fileName);
}

QByteArray KTalvoConfigWatcher::fingerprint() const
{
    // A file that cannot be served has no contents; this thread must never wait on it.
    QByteArray contents;
    QString error;
    if (m_fileName.isEmpty() ||
        !kfile::readRegularFile(m_fileName, kfile::kMaxFileSize, &contents, &error))
        return QByteArray();
    return QCryptographicHash::hash(contents, QCryptographicHash::Sha1);
}
