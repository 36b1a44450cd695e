#ifndef CONFIGINFO_H
#define CONFIGINFO_H

#include "config/ktalvoentrytypes.h"
#include "ktalvoentryglobal.h"

#include <QList>
#include <QVariant>
#include <QVariantMap>

struct CategoryInfo;
struct DirectoryInfo;
struct FunctionInfo;

// One element of a child list: the node's kind and its record. Elements of an unknown kind
// (type -1, null info) keep their place in the list; consumers skip them.
struct KTALVOENTRY_EXPORT ConfigInfo
{
    ConfigType type = ConfigType(-1);
    QVariant info;

    // The record when type names its kind, otherwise a default record.
    CategoryInfo toCategoryInfo() const;
    DirectoryInfo toDirectoryInfo() const;
    FunctionInfo toFunctionInfo() const;
    // The same records in place, without a copy: for walks that only read them. An empty
    // record when type does not name the record's kind.
    const CategoryInfo& categoryRecord() const;
    const DirectoryInfo& directoryRecord() const;
    const FunctionInfo& functionRecord() const;
    // The children of a category or a directory; an empty list for any other node.
    const QList<ConfigInfo>& children() const;

    // The node and its subtree under the configuration keys, with "type"; empty for an
    // unknown kind.
    QVariantMap toVariantMap() const;
};

#endif // CONFIGINFO_H
