#include "plugins/kplugindownloadworker.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A plug-in folder is small; anything beyond these is refused, not copied.
constexpr qint64 kMaxBytes = qint64(256) * 1024 * 1024;
constexpr int kMaxFiles = 10000;
constexpr int kMaxDepth = 16;
constexpr qint64 kPieceBytes = qint64(4) * 1024;
// An installed plug-in that was put there by hand may be deeper than a download makes one.
constexpr int kMaxRemoveDepth = 64;

struct SourceFile
{
    QString relativePath;
    qint64 size = 0;
    dev_t device = 0;
    ino_t inode = 0;
};

// Closes a descriptor when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0) {
            const int saved = errno;
            ::close(m_fd);
            errno = saved;
        }
        m_fd = fd;
    }

private:
    int m_fd;
};

constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Opens relative ("a/b/file") below the folder root, following no link on the way and waiting
// for nothing: a FIFO or a device opens at once, to be refused by its descriptor's type.
int openBelow(int root, const QString& relative)
{
    const QStringList parts = relative.split(QLatin1Char('/'));
    Descriptor folder;
    int at = root;
    for (int i = 0; i + 1 < parts.size(); ++i) {
        folder.reset(::openat(at, QFile::encodeName(parts.at(i)).constData(), kDirectoryFlags));
        if (folder.get() < 0)
            return -1;
        at = folder.get();
    }
    return ::openat(at, QFile::encodeName(parts.last()).constData(),
                    O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

bool removeBelow(int parent, const char* name, int depth);

// Empties the folder (taking its descriptor), never following a link inside it.
bool removeContents(int fd, int depth)
{
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    // Names first: removing while reading may skip entries.
    QList<QByteArray> names;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.append(QByteArray(entry->d_name));
    }
    bool removed = true;
    for (const QByteArray& name : names)
        removed = removeBelow(::dirfd(dir), name.constData(), depth) && removed;
    ::closedir(dir);
    return removed;
}

// Removes parent/name: a link or a file itself, a folder with everything in it.
bool removeBelow(int parent, const char* name, int depth)
{
    struct stat status;
    if (::fstatat(parent, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (S_ISDIR(status.st_mode)) {
        if (depth >= kMaxRemoveDepth)
            return false;
        const int folder = ::openat(parent, name, kDirectoryFlags);
        // Swapped for a link or a file since it was looked at: that is removed instead.
        if (folder < 0 && (errno == ELOOP || errno == ENOTDIR))
            return ::unlinkat(parent, name, 0) == 0 || errno == ENOENT;
        if (folder < 0 || !removeContents(folder, depth + 1))
            return false;
        return ::unlinkat(parent, name, AT_REMOVEDIR) == 0 || errno == ENOENT;
    }
    return ::unlinkat(parent, name, 0) == 0 || errno == ENOENT;
}

QString changed(const QString& relativePath)
{
    return QStringLiteral("%1 changed on the server while it was downloaded").arg(relativePath);
}
} // namespace

KPluginDownloadWorker::KPluginDownloadWorker(const Task& task) : m_task(task) {}

bool KPluginDownloadWorker::removeTree(const QString& path)
{
    const QFileInfo info(path);
    const Descriptor parent(::open(QFile::encodeName(info.absolutePath()).constData(),
                                   O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent.get() < 0)
        return errno == ENOENT;
    return removeBelow(parent.get(), QFile::encodeName(info.fileName()).constData(), 0);
}

void KPluginDownloadWorker::run()
{
    QString detail;
    const Result result = copy(&detail);
    Q_EMIT finished(result, detail);
}

void KPluginDownloadWorker::cancel()
{
    {
        const std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_cancelled = true;
    }
    m_wake.notify_all();
}

void KPluginDownloadWorker::release()
{
    {
        const std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_released = true;
        // Busy again from now on, not from when the thread wakes: a caller waiting for the
        // download's end must not see it still held.
        m_held = false;
    }
    m_wake.notify_all();
}

void KPluginDownloadWorker::hold()
{
    // Held and released under the one lock, so that nobody sees it held after release().
    std::unique_lock<std::mutex> lock(m_wakeMutex);
    if (m_released)
        return;
    m_held = true;
    m_wake.wait(lock, [this] { return m_cancelled.load() || m_released.load(); });
    m_held = false;
}

bool KPluginDownloadWorker::pause(int milliseconds)
{
    std::unique_lock<std::mutex> lock(m_wakeMutex);
    const auto cancelled = [this] { return m_cancelled.load(); };
    if (milliseconds < 0)
        m_wake.wait(lock, cancelled);
    else
        m_wake.wait_for(lock, std::chrono::milliseconds(milliseconds), cancelled);
    return !m_cancelled;
}

KPluginDownloadWorker::Result KPluginDownloadWorker::copy(QString* detail)
{
    const QString source = QDir(m_task.sourceFolder).filePath(m_task.name);
    // Held open: the files are opened below this folder, not by their paths.
    const Descriptor root(m_task.sourceFolder.isEmpty()
                              ? -1
                              : ::open(QFile::encodeName(source).constData(), kDirectoryFlags));
    if (root.get() < 0) {
        *detail = QStringLiteral("no plug-in %1 in the download folder \"%2\"")
                      .arg(m_task.name, m_task.sourceFolder);
        return Failed;
    }

    // Regular files only: links, FIFOs and devices are never followed or opened.
    QList<SourceFile> files;
    qint64 total = 0;
    const QDir rootDir(source);
    QDirIterator it(source, QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        if (m_cancelled)
            return Cancelled;
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = rootDir.relativeFilePath(info.filePath());
        struct stat status;
        if (relative.count('/') >= kMaxDepth ||
            ::lstat(QFile::encodeName(info.filePath()).constData(), &status) != 0 ||
            !S_ISREG(status.st_mode))
            continue;
        total += status.st_size;
        files.append({relative, status.st_size, status.st_dev, status.st_ino});
        if (files.size() > kMaxFiles || total > kMaxBytes) {
            *detail = QStringLiteral("plug-in %1 is larger than a plug-in may be").arg(m_task.name);
            return Failed;
        }
    }

    const QString staging = QDir(m_task.targetFolder).filePath(m_task.name + ".part");
    const QString target = QDir(m_task.targetFolder).filePath(m_task.name);
    // mkdir, not mkpath: a staging folder that is there again (a link put in its place) is
    // refused rather than written through.
    if (!removeTree(staging) || !QDir().mkpath(m_task.targetFolder) || !QDir().mkdir(staging)) {
        *detail = QStringLiteral("cannot write to \"%1\"").arg(m_task.targetFolder);
        return Failed;
    }

    qint64 done = 0;
    int lastPercent = -1;
    // Failed or Cancelled to stop, Succeeded to go on.
    auto report = [&]() {
        const int percent = total > 0 ? int(done * 100 / total) : 100;
        if (percent != lastPercent) {
            lastPercent = percent;
            Q_EMIT progress(percent);
        }
        if (m_task.failAt >= 0 && percent >= m_task.failAt) {
            *detail = QStringLiteral("the connection to the plug-in server was lost at %1 %")
                          .arg(percent);
            return Failed;
        }
        // A slow network, for people to watch the dialog.
        if (m_task.holdAt >= 0 && percent >= m_task.holdAt)
            hold();
        if (m_task.stepMs > 0)
            pause(m_task.stepMs);
        return m_cancelled ? Cancelled : Succeeded;
    };
    // Pieces end where the download reaches "holdAt" or "failAt", so that it stops at that
    // percentage exactly, not at the end of the piece that passes it.
    auto pieceSize = [&](qint64 left) {
        qint64 size = qMin(kPieceBytes, left);
        for (const int percent : {m_task.holdAt, m_task.failAt}) {
            const qint64 stop = percent >= 0 ? (qint64(percent) * total + 99) / 100 : -1;
            if (stop > done && done + size > stop)
                size = stop - done;
        }
        return size;
    };
    auto abandon = [&](Result result) {
        removeTree(staging);
        return result;
    };

    if (const Result outcome = report(); outcome != Succeeded)
        return abandon(outcome);
    for (const SourceFile& file : files) {
        if (m_cancelled)
            return abandon(Cancelled);
        if (m_task.beforeOpen)
            m_task.beforeOpen(file.relativePath);
        // What is read is what was listed: the same regular file, reached without a link.
        const Descriptor fd(openBelow(root.get(), file.relativePath));
        struct stat status;
        if (fd.get() < 0) {
            *detail = errno == ELOOP || errno == ENOTDIR || errno == ENOENT
                          ? changed(file.relativePath)
                          : QStringLiteral("cannot read %1: %2")
                                .arg(file.relativePath, qt_error_string(errno));
            return abandon(Failed);
        }
        if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
            status.st_dev != file.device || status.st_ino != file.inode ||
            status.st_size != file.size) {
            *detail = changed(file.relativePath);
            return abandon(Failed);
        }
        const QString to = QDir(staging).filePath(file.relativePath);
        QDir().mkpath(QFileInfo(to).absolutePath());
        QFile in;
        QFile out(to);
        if (!in.open(fd.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle) ||
            !out.open(QIODevice::WriteOnly)) {
            *detail = QStringLiteral("cannot copy %1").arg(file.relativePath);
            return abandon(Failed);
        }
        qint64 left = file.size;
        while (left > 0) {
            if (m_cancelled)
                return abandon(Cancelled);
            const QByteArray piece = in.read(pieceSize(left));
            if (piece.isEmpty() || out.write(piece) != piece.size()) {
                *detail = QStringLiteral("cannot copy %1").arg(file.relativePath);
                return abandon(Failed);
            }
            left -= piece.size();
            done += piece.size();
            if (const Result outcome = report(); outcome != Succeeded)
                return abandon(outcome);
        }
        // The last bytes may still wait in the file's buffer: a full disk shows only here.
        if (!out.flush()) {
            *detail = QStringLiteral("cannot copy %1").arg(file.relativePath);
            return abandon(Failed);
        }
    }
    if (m_cancelled)
        return abandon(Cancelled);
    if (!removeTree(target) || !QDir().rename(staging, target)) {
        *detail = QStringLiteral("cannot install into \"%1\"").arg(target);
        return abandon(Failed);
    }
    *detail = target;
    return Succeeded;
}
