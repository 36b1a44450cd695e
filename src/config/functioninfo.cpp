#include "config/functioninfo.h"

bool FunctionInfo::isValid() const
{
    return !baseInfo.title.isEmpty() && !baseInfo.aiFuncKey.isEmpty();
}

QVariantMap FunctionInfo::toVariantMap() const
{
    QVariantMap map = baseInfo.toVariantMap();
    map.insert(QStringLiteral("exec_action"), execActionToString(execAction));
    map.insert(QStringLiteral("plugin_name"), pluginName);
    map.insert(QStringLiteral("button_type"), buttonTypeToString(buttonType));
    map.insert(QStringLiteral("is_switch"), isSwitch);
    return map;
}

void FunctionInfo::reset()
{
    baseInfo.reset();
    execAction = ExecAction(-1);
    pluginName.clear();
    isSwitch = false;
}
