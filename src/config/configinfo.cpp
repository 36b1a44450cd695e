#include "config/configinfo.h"

#include "config/categoryinfo.h"
#include "config/directoryinfo.h"
#include "config/functioninfo.h"
#include "config/ktalvokeys.h"

#include <QVariantList>

namespace {
QVariantList childListToVariant(const QList<ConfigInfo>& childList)
{
    QVariantList list;
    list.reserve(childList.size());
    for (const ConfigInfo& child : childList)
        list.append(child.toVariantMap());
    return list;
}
} // namespace

CategoryInfo ConfigInfo::toCategoryInfo() const
{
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
        return map;
    }
    map.insert(ktalvokeys::kType, configTypeToString(type));
    return map;
}
