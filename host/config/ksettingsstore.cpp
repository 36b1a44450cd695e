#include "config/ksettingsstore.h"

#include "runtime/kfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// An organisation no store is kept under: a QSettings for it shows where Qt keeps its files
// without reading a real store.
const QString kProbe = QStringLiteral(".ksettingsstore-probe");

// The folder (with its trailing separator) and the file name extension of scope's files.
void whereQtKeeps(QSettings::Format format, QSettings::Scope scope, QString* folder,
                  QString* extension)
{
    const QString probe = QSettings(format, scope, kProbe).fileName();
    const int at = probe.lastIndexOf(kProbe);
    *folder = probe.left(at);
    *extension = probe.mid(at + kProbe.size());
}

// A writer holds the store's lock for as long as one write takes.
constexpr int kLockWaitMs = 2000;

QString reason(QSettings::Status status)
{
    return status == QSettings::FormatError
               ? QStringLiteral("the file is malformed and is kept as it is")
               : QStringLiteral("the file or its folder is not writable");
}

QString cannotSave(const QString& file, const QString& why)
{
    return QStringLiteral("cannot save the settings store %1: %2").arg(file, why);
}

// Qt's sync takes the store's lock with no time limit, and a lock file that names a live
// process of the same name (left by a killed run whose number came back) is never stale to
// it. Taking the lock here first, for a bounded time, then letting it go makes Qt's own lock
// immediate; a lock of a dead process or of another program is stale and is removed.
bool lockIsFree(const QString& file, QString* why)
{
    if (!QFileInfo(file).absoluteDir().exists())
        return true; // nobody holds a lock in a folder Qt has yet to make
    QLockFile lock(file + QStringLiteral(".lock"));
    if (lock.tryLock(kLockWaitMs))
        return true;
    *why = lock.error() == QLockFile::LockFailedError
               ? QStringLiteral("another program holds its lock %1.lock").arg(file)
               : reason(QSettings::AccessError);
    return false;
}

// What the file held before a write, to put back when the write left something else. A second
// name keeps the old bytes without copying them, and putting them back is a rename, which needs
// no free space; where a second name is refused the bytes are kept in memory.
class PreviousFile
{
public:
    explicit PreviousFile(const QString& file)
        : m_file(file)
        , m_link(file + QStringLiteral(".previous.%1").arg(QCoreApplication::applicationPid()))
    {
        m_existed = QFileInfo::exists(file);
        if (!m_existed)
            return;
        QFile::remove(m_link); // a run of this process number that was killed
        m_linked =
            ::link(QFile::encodeName(file).constData(), QFile::encodeName(m_link).constData()) == 0;
        QString unread;
        if (!m_linked)
            kfile::readRegularFile(file, kfile::kMaxFileSize, &m_bytes, &unread);
    }
    ~PreviousFile()
    {
        if (m_linked)
            QFile::remove(m_link);
    }
    PreviousFile(const PreviousFile&) = delete;
    PreviousFile& operator=(const PreviousFile&) = delete;

    bool putBack()
    {
        if (!m_existed)
            return !QFileInfo::exists(m_file) || QFile::remove(m_file);
        if (m_linked) {
            m_linked = ::rename(QFile::encodeName(m_link).constData(),
                                QFile::encodeName(m_file).constData()) != 0;
            return !m_linked;
        }
        QSaveFile out(m_file);
        return out.open(QIODevice::WriteOnly) && out.write(m_bytes) == m_bytes.size() &&
               out.flush() && out.commit();
    }

private:
    QString m_file;
    QString m_link;
    QByteArray m_bytes;
    bool m_existed = false;
    bool m_linked = false;
};

QVariantMap contents(const QSettings& store)
{
    QVariantMap values;
    for (const QString& key : store.allKeys())
        values.insert(key, store.value(key));
    return values;
}

// Makes Qt read the file again: it does so when the file's time or size differs from what it
// saw when it last read or wrote it, and otherwise trusts its cache.
void reread(QSettings* store)
{
    struct stat info = {};
    const QByteArray name = QFile::encodeName(store->fileName());
    if (::stat(name.constData(), &info) == 0) {
        timespec times[2] = {info.st_atim, info.st_mtim};
        times[1].tv_sec -= 1;
        ::utimensat(AT_FDCWD, name.constData(), times, 0);
    }
    store->sync();
}
} // namespace

QStringList ksettingsstore::files(QSettings::Format format, QSettings::Scope scope,
                                  const QString& organization, const QString& application)
{
    QStringList names;
    QList<QSettings::Scope> scopes{QSettings::SystemScope};
    if (scope == QSettings::UserScope)
        scopes.prepend(QSettings::UserScope);
    for (const QSettings::Scope each : scopes) {
        QString folder;
        QString extension;
        whereQtKeeps(format, each, &folder, &extension);
        if (!application.isEmpty())
            names << folder + organization + QDir::separator() + application + extension;
        names << folder + organization + extension;
    }
    return names;
}

bool ksettingsstore::canOpen(QSettings::Format format, QSettings::Scope scope,
                             const QString& organization, const QString& application,
                             QString* error)
{
    for (const QString& file : files(format, scope, organization, application)) {
        QString problem;
        if (!kfile::isRegularOrAbsent(file, &problem)) {
            *error = QStringLiteral("the settings store %1 is %2; the defaults are used and "
                                    "nothing is written")
                         .arg(file, problem == QLatin1String("not a regular file")
                                        ? problem
                                        : QStringLiteral("unreadable (%1)").arg(problem));
            return false;
        }
    }
    return true;
}

bool ksettingsstore::write(QSettings* store, const QString& key, const QVariant& value,
                           QString* error)
{
    const QString file = store->fileName();
    // Qt would write what it could parse and drop the rest. Only the QSettings that parsed the
    // file says it is malformed; later ones of the same file share that parse.
    reread(store);
    if (store->status() == QSettings::FormatError) {
        *error = cannotSave(file, reason(QSettings::FormatError));
        return false;
    }
    QString why;
    if (!lockIsFree(file, &why)) {
        *error = cannotSave(file, why);
        return false;
    }
    const bool held = store->contains(key);
    const QVariant before = store->value(key);
    PreviousFile previous(file);
    store->setValue(key, value);
    const QVariantMap meant = contents(*store);
    store->sync();
    const QSettings::Status status = store->status();
    if (status != QSettings::NoError) {
        // Qt keeps what it could not write as a pending change of the file, shared by every
        // QSettings of that file in the process: take it back.
        if (held)
            store->setValue(key, before);
        else
            store->remove(key);
        *error = cannotSave(file, reason(status));
        return false;
    }
    // Qt reports a write that failed on a full disk as made, after it has put the short file
    // in the store's place: read it back as the next reader would.
    reread(store);
    if (contents(*store) == meant)
        return true;
    const bool restored = previous.putBack();
    reread(store);
    *error = cannotSave(file, restored ? QStringLiteral("the file could not be written in full "
                                                        "(is the disk full?); it is kept as "
                                                        "it was")
                                       : QStringLiteral("the file could not be written in full "
                                                        "(is the disk full?), nor put back as "
                                                        "it was"));
    return false;
}
