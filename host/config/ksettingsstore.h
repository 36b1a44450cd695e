#ifndef KSETTINGSSTORE_H
#define KSETTINGSSTORE_H

#include "khostglobal.h"

#include <QSettings>
#include <QStringList>

// The suite's settings stores are QSettings files under the user's (and the machine's) settings
// folders. Qt opens them with a plain, blocking open, so a FIFO there would freeze the thread
// that constructs the QSettings; and Qt reports a failed write only through status(), keeping
// the unsaved value in its cache for the next reader of the same file.
namespace ksettingsstore {
// The files Qt reads for the store, in Qt's order: with the user scope the user's file of the
// application, then of the organisation, then the machine's two; with the system scope the
// machine's two. Qt's current paths (QSettings::setPath, the test locations) are honoured.
KHOST_EXPORT QStringList files(QSettings::Format format, QSettings::Scope scope,
                               const QString& organization, const QString& application);

// Whether a QSettings for the store may be constructed: each of its files is a regular file or
// absent. Never waits. On false *error names the file, e.g. "the settings store
// /home/u/.config/Varlo/Vodeve.conf is not a regular file; the defaults are used and nothing
// is written"; the caller keeps to its defaults and writes nothing.
KHOST_EXPORT bool canOpen(QSettings::Format format, QSettings::Scope scope,
                          const QString& organization, const QString& application, QString* error);

// Sets key to value and writes the store at once. On false *error names the store's file and
// the reason, and the store (and every later reader of its file) again gives back what it held
// before. Nothing is written to a malformed file; a lock that names a live process is waited for
// two seconds at most, then the change is not saved; a write
// that Qt reports as made is read back, and when the file does not hold what was meant (a full
// disk) its previous bytes are put back.
KHOST_EXPORT bool write(QSettings* store, const QString& key, const QVariant& value,
                        QString* error);
} // namespace ksettingsstore

#endif // KSETTINGSSTORE_H
