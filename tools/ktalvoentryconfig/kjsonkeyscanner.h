#ifndef KJSONKEYSCANNER_H
#define KJSONKEYSCANNER_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// Reads a JSON text that QJsonDocument has accepted once more, for what Qt's reader resolves
// silently: keys repeated within one object (it keeps the last) and text that RFC 8259 and
// editors refuse (raw control characters in strings, invalid escapes, numbers such as "1." or
// ".5", a byte-order mark). Also finds where each value is written.
class KJsonKeyScanner
{
public:
    KJsonKeyScanner() = delete;

    // A value's place: members joined by '/', array elements as "[i]"
    // ("entry_info/child_list[2]/title"); empty for the top-level value.
    struct Repeat
    {
        QString path; // the object's place
        QString key;
        int offset; // the repeated key's opening quote
    };

    struct Deviation
    {
        QString path; // the object or element it is in
        QString key;  // the member whose value it is in; empty for an element or a key
        int offset;   // of the offending character or number
        QString message;
        QString fix;
    };

    struct Scan
    {
        QList<Repeat> repeats;
        QList<Deviation> deviations;
        // Each value's place -> the byte offset of its key (members) or of itself (elements).
        QHash<QString, int> offsets;
    };

    static Scan scan(const QByteArray& json);
};

#endif // KJSONKEYSCANNER_H
