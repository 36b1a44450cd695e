#include "runtime/kfile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kChunk = 64 * 1024;

QString tooLarge(qint64 maxSize)
{
    return maxSize % kMiB == 0 ? QStringLiteral("larger than %1 MiB").arg(maxSize / kMiB)
                               : QStringLiteral("larger than %1 bytes").arg(maxSize);
}

bool refuse(QString* error, const QString& reason)
{
    *error = reason;
    return false;
}

// Opens path for reading when it is a regular file of at most maxSize bytes; -1 with *error set
// otherwise. The name is looked at before the open (opening a FIFO waits for a writer, reading
// a device may never end) and the descriptor after it, so a swap in between is refused too.
int openRegular(const QByteArray& path, qint64 maxSize, struct stat* status, QString* error)
{
    if (path.isEmpty() || ::stat(path.constData(), status) != 0) {
        refuse(error, path.isEmpty() || errno == ENOENT ? QStringLiteral("no such file")
                                                        : qt_error_string(errno));
        return -1;
    }
    if (!S_ISREG(status->st_mode)) {
        refuse(error, QStringLiteral("not a regular file"));
        return -1;
    }
    if (status->st_size > maxSize) {
        refuse(error, tooLarge(maxSize));
        return -1;
    }
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        refuse(error, qt_error_string(errno));
        return -1;
    }
    if (::fstat(fd, status) != 0 || !S_ISREG(status->st_mode)) {
        ::close(fd);
        refuse(error, QStringLiteral("not a regular file"));
        return -1;
    }
    return fd;
}
} // namespace

bool kfile::readRegularFile(const QString& fileName, qint64 maxSize, QByteArray* contents,
                            QString* error)
{
    struct stat status;
    const int fd = openRegular(QFile::encodeName(fileName), maxSize, &status, error);
    if (fd < 0)
        return false;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(error, file.errorString());
    }
    // Read in chunks: the file may have grown since it was looked at.
    QByteArray data;
    data.reserve(int(status.st_size));
    QByteArray chunk(int(kChunk), Qt::Uninitialized);
    qint64 got = 0;
    while ((got = file.read(chunk.data(), kChunk)) > 0) {
        if (data.size() + got > maxSize)
            return refuse(error, tooLarge(maxSize));
        data.append(chunk.constData(), int(got));
    }
    if (got < 0)
        return refuse(error, file.errorString());
    *contents = data;
    return true;
}

bool kfile::isRegularOrAbsent(const QString& fileName, QString* error)
{
    const QByteArray path = QFile::encodeName(fileName);
    struct stat status;
    if (!path.isEmpty() && ::stat(path.constData(), &status) != 0 &&
        (errno == ENOENT || errno == ENOTDIR))
        return true;
    const int fd = openRegular(path, std::numeric_limits<qint64>::max(), &status, error);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}
