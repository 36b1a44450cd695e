#ifndef KTALVORESOURCEDATA_H
#define KTALVORESOURCEDATA_H

#include "ktalvoentryglobal.h"

#include <QByteArray>
#include <QString>

// The module's binary resource files (rcc -binary) are read like any file a person names and
// checked whole before Qt sees them: Qt follows the offsets of a registered resource without
// checking them, so a damaged file would crash the first look-up of an icon.
namespace ktalvoresourcedata {
// Far beyond the module's icons and configurations.
constexpr qint64 kMaxSize = 16 * 1024 * 1024;

// Reads fileName (a regular file of at most kMaxSize bytes, never waiting) into *data when
// it is a well-formed binary resource: its header, and every node, name and payload of its
// tree within the file. Otherwise false with *error the reason ("no such file", "not a
// regular file", "not a resource file", "damaged: ...").
KTALVOENTRY_EXPORT bool read(const QString& fileName, QByteArray* data, QString* error);
} // namespace ktalvoresourcedata

#endif // KTALVORESOURCEDATA_H
