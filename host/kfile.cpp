/*
 * Reads a whole file into memory, provided it is a regular file no larger than the given limit.
 * The path is checked before opening, the descriptor after it, and the size once more while
 * reading. On any failure the reason goes to *error and *contents is left untouched.
 */
#include "kfile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kChunk = 64 * 1024;

QString tooLarge(qint64 maxSize)
{
    // 2097152 gives "larger than 2 MiB"; 1000 is no multiple of a MiB and is given in bytes.
    return maxSize % kMiB == 0 ? QStringLiteral("larger than %1 MiB").arg(maxSize / kMiB)
                               : QStringLiteral("larger than %1 bytes").arg(maxSize);
}

bool refuse(QString* error, const QString& reason)
{
    *error = reason;
    return false;
}
} // namespace

bool kfile::readRegularFile(const QString& fileName, qint64 maxSize, QByteArray* contents,
                            QString* error)
{
    const QByteArray path = QFile::encodeName(fileName);
    struct stat status;
    if (path.isEmpty() || ::stat(path.constData(), &status) != 0) {
        return refuse(error, path.isEmpty() || errno == ENOENT ? QStringLiteral("no such file")
                                                               : qt_error_string(errno));
    }
    // Opening a FIFO waits for a writer; reading a device may never end.
    if (!S_ISREG(status.st_mode))
        return refuse(error, QStringLiteral("not a regular file"));
    if (status.st_size > maxSize)
        return refuse(error, tooLarge(maxSize));

    // The path may have become a FIFO since stat; O_NONBLOCK keeps the open from waiting on it.
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return refuse(error, qt_error_string(errno));
    QFile file;
    // Asks the opened file itself, since the path may name another one by now.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return refuse(error, QStringLiteral("not a regular file"));
    }
    // Until this succeeds the descriptor must be closed by hand; afterwards the QFile closes it on
    // every return.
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
        // Tested before appending, so data stays within maxSize.
        if (data.size() + got > maxSize)
            return refuse(error, tooLarge(maxSize));
        data.append(chunk.constData(), int(got));
    }
    // Zero is the end of the file, a negative count a read error.
    if (got < 0)
        return refuse(error, file.errorString());
    *contents = data;
    return true;
}
