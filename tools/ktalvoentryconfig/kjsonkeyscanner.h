#ifndef KJSONKEYSCANNER_H
#define KJSONKEYSCANNER_H

#include <QByteArray>
#include <QList>
#include <QString>

// Finds keys repeated within one JSON object, which QJsonDocument resolves silently by keeping
// the last. Reads the text itself; meant for documents QJsonDocument has accepted.
class KJsonKeyScanner
{
public:
    KJsonKeyScanner() = delete;

    struct Repeat
    {
        // The object's place: members joined by '/', array elements as "[i]"
        // ("entry_info/child_list[2]"); empty for the top-level object.
        QString path;
        QString key;
    };

    static QList<Repeat> repeatedKeys(const QByteArray& json);
};

#endif // KJSONKEYSCANNER_H
