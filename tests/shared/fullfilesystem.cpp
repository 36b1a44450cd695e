/*
 * Makes writes to a folder run out of room, in one of two ways settled at construction by whether
 * the tmpfs mount worked. fill() then either fills the mount but for one page or lowers the
 * process's file size limit. empty() undoes whichever is in force, and the destructor calls it
 * before unmounting.
 */
#include "fullfilesystem.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {
const char kFiller[] = "/.filler";
constexpr long kPage = 4096;
} // namespace

FullFileSystem::FullFileSystem(const QString& folder) : m_folder(folder)
{
    if (::geteuid() != 0)
        return;
    m_mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0,
                        "size=64k,mode=0755") == 0;
    if (!m_mounted)
        m_problem = QStringLiteral("mount: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
}

FullFileSystem::~FullFileSystem()
{
    empty();
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

bool FullFileSystem::fill()
{
    if (!m_mounted) {
        // A write past the limit fails with EFBIG instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        if (::getrlimit(RLIMIT_FSIZE, &m_limit) != 0)
            return false;
        rlimit lower = m_limit;
        // Only the soft limit drops. The hard one stays, so empty() can raise it again without
        // privileges.
        lower.rlim_cur = kLimit;
        m_limited = ::setrlimit(RLIMIT_FSIZE, &lower) == 0;
        if (!m_limited)
            m_problem =
                QStringLiteral("setrlimit: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return m_limited;
    }
    const QByteArray filler = QFile::encodeName(m_folder) + kFiller;
    struct statvfs space = {};
    if (::statvfs(QFile::encodeName(m_folder).constData(), &space) != 0)
        return false;
    // With 16 free blocks of 4096 bytes the filler takes 65536 - 4096 = 61440 bytes.
    const off_t leave = off_t(space.f_bavail) * off_t(space.f_frsize) - kPage;
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // posix_fallocate() reserves real blocks, where a sparse file would take none, and it rejects
    // a length of 0, hence the test of leave.
    const bool filled = fd >= 0 && (leave <= 0 || ::posix_fallocate(fd, 0, leave) == 0);
    if (fd >= 0)
        ::close(fd);
    if (!filled)
        m_problem = QStringLiteral("could not fill %1").arg(m_folder);
    return filled;
}

void FullFileSystem::empty()
{
    if (m_limited)
        ::setrlimit(RLIMIT_FSIZE, &m_limit);
    m_limited = false;
    if (m_mounted)
        QFile::remove(m_folder + QLatin1String(kFiller));
}
