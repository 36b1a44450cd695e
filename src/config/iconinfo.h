#ifndef ICONINFO_H
#define ICONINFO_H

#include "config/ktalvoentrytypes.h"
#include "ktalvoentryglobal.h"

#include <QString>

// An icon reference of a node; the path is without its scheme prefix.
struct KTALVOENTRY_EXPORT IconInfo
{
    IconType type = IconType(-1);
    QString path;
};

#endif // ICONINFO_H
