#ifndef DIRECTORYINFO_H
#define DIRECTORYINFO_H

#include "config/baseinfo.h"
#include "config/configinfo.h"
#include "config/ktalvoentrytypes.h"
#include "ktalvoentryglobal.h"

#include <QList>
#include <QMetaType>

// A sub-menu; it may hold nodes of any kind.
struct KTALVOENTRY_EXPORT DirectoryInfo
{
    BaseInfo baseInfo;
    QList<ConfigInfo> childList;
    ButtonType buttonType = ButtonType(-1);

    // A sub-menu is offered only with a title and something valid to open.
    bool isValid() const;
};

Q_DECLARE_METATYPE(DirectoryInfo)

#endif // DIRECTORYINFO_H
