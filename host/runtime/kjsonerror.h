#ifndef KJSONERROR_H
#define KJSONERROR_H

#include "khostglobal.h"

#include <QByteArray>
#include <QJsonParseError>
#include <QString>

// Where a JSON text breaks, as an author finds it in an editor: Qt's reader gives a byte offset.
namespace kjsonerror {
// "LINE:COLUMN" of the character at byte offset in text, both from 1; the column counts
// characters, not bytes. An offset at or past the end names the last character.
KHOST_EXPORT QString position(const QByteArray& text, int offset);

// Qt's reason and the character the reader stopped at: "unterminated object at 3:14".
KHOST_EXPORT QString describe(const QByteArray& text, const QJsonParseError& error);
} // namespace kjsonerror

#endif // KJSONERROR_H
