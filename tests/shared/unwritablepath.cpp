/*
 * Takes write permission from a path in up to two steps, probing the result after each, and undoes
 * in the destructor what it recorded in m_mode and m_immutable. A path that stat cannot read
 * leaves both at their defaults, so nothing is restored.
 */
#include "unwritablepath.h"

#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool writable(const QByteArray& path)
{
    return ::access(path.constData(), W_OK) == 0;
}
} // namespace

UnwritablePath::UnwritablePath(const QString& path) : m_path(path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    if (::stat(name.constData(), &status) != 0)
        return;
    // Keeps the set-id and sticky bits too: 0644 becomes 0444 and returns to 0644.
    m_mode = status.st_mode & 07777;
    ::chmod(name.constData(), m_mode & ~unsigned(S_IWUSR | S_IWGRP | S_IWOTH));
    if (writable(name))
        m_immutable = setImmutable(true);
    m_unwritable = !writable(name);
}

UnwritablePath::~UnwritablePath()
{
    // This comes first because the kernel refuses chmod on an immutable file.
    if (m_immutable)
        setImmutable(false);
    if (m_mode != 0)
        ::chmod(QFile::encodeName(m_path).constData(), m_mode);
}

QString UnwritablePath::problem() const
{
    return QStringLiteral("%1 stays writable (neither its permissions nor the immutable "
                          "attribute stop this process)")
        .arg(m_path);
}

bool UnwritablePath::setImmutable(bool on) const
{
    // O_NONBLOCK keeps a FIFO without a writer from blocking the open.
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}
