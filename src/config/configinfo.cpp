/*
 * Gives typed access to the record held in a node's QVariant and exports whole subtrees. The
 * record headers are included here because they themselves need ConfigInfo, which only declares
 * the record types ahead. toVariantMap() and childListToVariant() call each other, one round per
 * level of the tree.
 */
#include "config/configinfo.h"

#include "config/categoryinfo.h"
#include "config/directoryinfo.h"
#include "config/functioninfo.h"
#include "config/ktalvokeys.h"

#include <QVariantList>

namespace {
// A child of unknown kind adds an empty map, so positions are kept: function, unknown, function
// gives three maps, the second empty.
QVariantList childListToVariant(const QList<ConfigInfo>& childList)
{
    QVariantList list;
    list.reserve(childList.size());
    for (const ConfigInfo& child : childList)
        list.append(child.toVariantMap());
    return list;
}

template <typename Record>
const Record& recordOf(const ConfigInfo& node, ConfigType kind)
{
    // One shared instance per record type, so the returned reference stays valid after the call.
    static const Record empty;
    // Both the kind and the stored type must match, because the cast below checks nothing itself.
    if (node.type != kind || node.info.userType() != qMetaTypeId<Record>())
        return empty;
    // The reference points into node.info, so it must not be used after the node is destroyed or
    // its info is changed.
    return *static_cast<const Record*>(node.info.constData());
}
} // namespace

CategoryInfo ConfigInfo::toCategoryInfo() const
{
    // A matching type with a different record inside info still gives a default CategoryInfo.
    return type == CategoryType ? info.value<CategoryInfo>() : CategoryInfo();
}

DirectoryInfo ConfigInfo::toDirectoryInfo() const
{
    return type == DirectoryType ? info.value<DirectoryInfo>() : DirectoryInfo();
}

FunctionInfo ConfigInfo::toFunctionInfo() const
{
    return type == FunctionType ? info.value<FunctionInfo>() : FunctionInfo();
}

const CategoryInfo& ConfigInfo::categoryRecord() const
{
    return recordOf<CategoryInfo>(*this, CategoryType);
}

const DirectoryInfo& ConfigInfo::directoryRecord() const
{
    return recordOf<DirectoryInfo>(*this, DirectoryType);
}

const FunctionInfo& ConfigInfo::functionRecord() const
{
    return recordOf<FunctionInfo>(*this, FunctionType);
}

const QList<ConfigInfo>& ConfigInfo::children() const
{
    static const QList<ConfigInfo> none;
    switch (type) {
    case CategoryType:
        return categoryRecord().childList;
    case DirectoryType:
        return directoryRecord().childList;
    // Functions and unknown kinds end here, so a tree walk can ask any node for its children.
    default:
        return none;
    }
}

QVariantMap ConfigInfo::toVariantMap() const
{
    QVariantMap map;
    switch (type) {
    case FunctionType:
        map = toFunctionInfo().toVariantMap();
        break;
    case DirectoryType: {
        const DirectoryInfo directory = toDirectoryInfo();
        map = directory.baseInfo.toVariantMap();
        map.insert(ktalvokeys::kButtonType, buttonTypeToString(directory.buttonType));
        map.insert(ktalvokeys::kChildList, childListToVariant(directory.childList));
        break;
    }
    case CategoryType: {
        const CategoryInfo category = toCategoryInfo();
        map = category.baseInfo.toVariantMap();
        map.insert(ktalvokeys::kHaveSeparator, category.haveSeparator);
        map.insert(ktalvokeys::kChildList, childListToVariant(category.childList));
        break;
    }
    default:
        // Returns before "type" is added, which keeps the map of an unknown kind empty.
        return map;
    }
    map.insert(ktalvokeys::kType, configTypeToString(type));
    return map;
}
