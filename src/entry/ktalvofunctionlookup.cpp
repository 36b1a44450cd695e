#include "ktalvofunctionlookup.h"

#include "config/configtreewalk.h"

namespace ktalvofunctionlookup {
FunctionInfo findFuncEntryInfo(const QList<ConfigInfo>& list, const QString& key)
{
    // Without a usable match the answer is what the search last held: a titleless function of
    // that key when it is the last match in the last container entered, else a default record.
    const FunctionInfo* last = nullptr;
    walkConfigTree(list, [&](const ConfigInfo& node, const ConfigInfo*) {
        switch (node.type) {
        case CategoryType:
        case DirectoryType:
            last = nullptr;
            return WalkStep::Descend;
        case FunctionType: {
            const FunctionInfo& function = node.functionRecord();
            if (function.baseInfo.aiFuncKey.compare(key, Qt::CaseInsensitive) != 0)
                return WalkStep::Skip;
            last = &function;
            return function.isValid() ? WalkStep::Stop : WalkStep::Skip;
        }
        default:
            return WalkStep::Skip;
        }
    });
    return last ? *last : FunctionInfo();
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
