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

void mergeRequestParams(const QVariantMap& params, QVariantMap& target)
{
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        if (target.contains(it.key()) && it.value().canConvert<QVariantMap>()) {
            QVariantMap combined = target.value(it.key()).toMap();
            const QVariantMap overlay = it.value().toMap();
            for (auto entry = overlay.constBegin(); entry != overlay.constEnd(); ++entry)
                combined.insert(entry.key(), entry.value());
            target.insert(it.key(), combined);
        } else {
            target.insert(it.key(), it.value());
        }
    }
}
} // namespace ktalvofunctionlookup
