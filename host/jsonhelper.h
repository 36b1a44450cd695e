#ifndef JSONHELPER_H
#define JSONHELPER_H

#include "khostglobal.h"

#include <QString>
#include <QVariantMap>

// The host lite library's JSON helpers.
class KHOST_EXPORT JsonHelper
{
public:
    // Compact JSON text of the map.
    static QString variantMapSerialize(const QVariantMap& map);
};

#endif // JSONHELPER_H
