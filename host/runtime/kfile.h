#ifndef KFILE_H
#define KFILE_H

#include "khostglobal.h"

#include <QByteArray>
#include <QString>

// Reading files that people name (profiles, configurations, scripts, icons). Such a name may
// be a FIFO, a device or something huge: none of them may hang a thread or fill the memory.
namespace kfile {
// Far beyond any profile, configuration or icon a person writes (docs/host-profile.md).
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

// Reads fileName whole when it is a regular file of at most maxSize bytes. Otherwise returns
// false with *error set to the reason: "no such file", "not a regular file", "larger than
// N MiB" or the system's own text. Never waits: the file is looked at before it is opened,
// opened without blocking and looked at again once open, so a name swapped for a FIFO in
// between is refused too. Names are of the file system; Qt resources (":/...") are not read.
KHOST_EXPORT bool readRegularFile(const QString& fileName, qint64 maxSize, QByteArray* contents,
                                  QString* error);

// Whether fileName is absent or a regular file, for a file that another reader (QSettings)
// opens afterwards with a plain, blocking open. Looked at and opened as readRegularFile does,
// so a FIFO or a device is refused without waiting. On false *error is "not a regular file" or
// the system's own text.
KHOST_EXPORT bool isRegularOrAbsent(const QString& fileName, QString* error);
} // namespace kfile

#endif // KFILE_H
