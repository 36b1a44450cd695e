#include "ktalvofunctionlookup.h"

#include "config/categoryinfo.h"
#include "config/directoryinfo.h"

namespace ktalvofunctionlookup {
FunctionInfo findFuncEntryInfo(const QList<ConfigInfo>& list, const QString& key)
{
    FunctionInfo result;
    for (const ConfigInfo& item : list) {
        switch (item.type) {
        case CategoryType:
            result = findFuncEntryInfo(item.toCategoryInfo().childList, key);
            break;
        case DirectoryType:
            result = findFuncEntryInfo(item.toDirectoryInfo().childList, key);
            break;
        case FunctionType: {
            const FunctionInfo function = item.toFunctionInfo();
            if (function.baseInfo.aiFuncKey.compare(key, Qt::CaseInsensitive) == 0)
                result = function;
            break;
        }
        default:
            continue;
        }
        if (result.isValid())
            return result;
    }
    return result;
}
} // namespace ktalvofunctionlookup
