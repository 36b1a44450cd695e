#ifndef TIPSINFO_H
#define TIPSINFO_H

#include "ktalvoentryglobal.h"

#include <QString>

// The hover tip of a node.
struct KTALVOENTRY_EXPORT TipsInfo
{
    QString title;
    QString content;
};

#endif // TIPSINFO_H
