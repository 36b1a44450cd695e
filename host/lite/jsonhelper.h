#ifndef JSONHELPER_H
#define JSONHELPER_H

#include "khostglobal.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

// The host lite library's JSON helpers.
class KHOST_EXPORT JsonHelper
{
public:
    // Compact JSON text of the map.
    static QString variantMapSerialize(const QVariantMap& map);
    // The JSON object in the text; empty for text that is not a JSON object.
    static QJsonObject convertByteArrayToQJson(const QByteArray& text);
};

#endif // JSONHELPER_H
