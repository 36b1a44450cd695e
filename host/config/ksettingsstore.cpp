#include "ksettingsstore.h"

#include "kfile.h"

#include <QDir>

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

QString reason(QSettings::Status status)
{
    return status == QSettings::FormatError
               ? QStringLiteral("the file is malformed and is kept as it is")
               : QStringLiteral("the file or its folder is not writable");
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
    const bool held = store->contains(key);
    const QVariant before = store->value(key);
    store->setValue(key, value);
    store->sync();
    const QSettings::Status status = store->status();
    if (status == QSettings::NoError)
        return true;
    // Qt keeps what it could not write as a pending change of the file, shared by every
    // QSettings of that file in the process: take it back.
    if (held)
        store->setValue(key, before);
    else
        store->remove(key);
    *error = QStringLiteral("cannot save the settings store %1: %2")
                 .arg(store->fileName(), reason(status));
    return false;
}
