#ifndef FULLFILESYSTEM_H
#define FULLFILESYSTEM_H

#include <QString>

#include <sys/resource.h>

// A folder where writing a file fails part way, as on a full disk, while fill() is in force,
// for this process and the programs it starts. As root a small tmpfs is mounted on the folder
// and fill() leaves one free page; otherwise fill() limits the size of the files written
// (RLIMIT_FSIZE) to kLimit bytes, so a test's files there must be larger than that. Either way
// a lock file still fits and Qt's write of a settings store fails while Qt says it was made.
class FullFileSystem
{
public:
    static constexpr qint64 kLimit = 512;

    // folder must exist and be empty; the mount hides what it holds.
    explicit FullFileSystem(const QString& folder);
    ~FullFileSystem();
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    // From now until ~FullFileSystem or empty(), writes fail. False, with problem(), when they
    // could not be made to.
    bool fill();
    void empty();
    QString problem() const { return m_problem; }
    // Whether the programs a test starts write to the folder only: as root, through the mount.
    // The size limit holds for all their files (their logs too).
    bool isMounted() const { return m_mounted; }

private:
    QString m_folder;
    QString m_problem;
    bool m_mounted = false;
    bool m_limited = false;
    rlimit m_limit = {};
};

#endif // FULLFILESYSTEM_H
