#ifndef KJSONERROR_H
#define KJSONERROR_H

#include "khostglobal.h"

#include <QByteArray>
#include <QJsonParseError>
#include <QString>

// Where a JSON text breaks and why, as an author finds it in an editor. Qt's reader gives a
// byte offset that lies one character early for some errors and a reason that can mislead
// ("illegal number" for a quote); the text is read again to find the fault itself.
namespace kjsonerror {
// "LINE:COLUMN" of the character at byte offset in text, both from 1; the column counts
// characters, not bytes. An offset at or past the end names the place after the last character.
KHOST_EXPORT QString position(const QByteArray& text, int offset);

struct Fault
{
    int offset = 0;     // the byte the fault begins at; the text's size when the text ends early
    QString reason;     // "a comma or } was expected"
    bool syntax = true; // false: the text is JSON, but its top level is not an array or object
};

// The first fault in the text that Qt's reader refused with error. The reader's own leniencies
// (a "1." number, a raw tab in a string, "\x") are no fault here: lint reports those.
KHOST_EXPORT Fault locate(const QByteArray& text, const QJsonParseError& error);

// The fault's reason and place: "a comma or } was expected at 3:14".
KHOST_EXPORT QString describe(const QByteArray& text, const QJsonParseError& error);
} // namespace kjsonerror

#endif // KJSONERROR_H
