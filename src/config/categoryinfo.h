#ifndef CATEGORYINFO_H
#define CATEGORYINFO_H

#include "config/baseinfo.h"
#include "config/configinfo.h"
#include "ktalvoentryglobal.h"

#include <QList>
#include <QMetaType>

// A top-level group of the menu; it may hold nodes of any kind.
struct KTALVOENTRY_EXPORT CategoryInfo
{
    bool haveSeparator = false; // carried along; the menu builder places separators itself
    BaseInfo baseInfo;
    QList<ConfigInfo> childList;

    // A group needs no title, only something valid inside.
    bool isValid() const;
};

Q_DECLARE_METATYPE(CategoryInfo)

#endif // CATEGORYINFO_H
