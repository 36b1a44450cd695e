#ifndef ENTRYINFO_H
#define ENTRYINFO_H

#include "config/configinfo.h"
#include "ktalvoentryglobal.h"

#include <QList>

// The parsed "entry_info" of a configuration: the entry's visibility and its top-level nodes
// in menu order.
struct KTALVOENTRY_EXPORT EntryInfo
{
    bool entryVisible = true;
    QList<ConfigInfo> childList;

    void reset();
};

#endif // ENTRYINFO_H
