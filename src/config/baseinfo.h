#ifndef BASEINFO_H
#define BASEINFO_H

#include "config/iconinfo.h"
#include "config/ktalvoentrytypes.h"
#include "config/tipsinfo.h"
#include "ktalvoentryglobal.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// The part common to categories, directories and functions.
struct KTALVOENTRY_EXPORT BaseInfo
{
    bool visible = true;
    bool enable = true;
    QString title;   // already translated
    QString content; // already translated
    QString aiFuncKey;
    QString appId;
    QString cmdId;
    QString hotKey;
    IconInfo icon;
    TipsInfo tips;
    QVariantMap customParams;
    QList<EquityType> equityTypes;
    // The node's keys of the vocabulary that no field holds, as read: passed on in the map.
    QVariantMap otherKeys;

    // The twelve configuration keys of the common part and the other keys.
    QVariantMap toVariantMap() const;
    // Forgets the node's identity; appId, cmdId, hotKey and tips are kept.
    void reset();
};

#endif // BASEINFO_H
