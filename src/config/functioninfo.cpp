/*
 * Validates, exports and resets a function node, whose map is the common one from BaseInfo plus
 * its action, plug-in, button and switch keys.
 */
#include "config/functioninfo.h"

#include "config/ktalvokeys.h"

bool FunctionInfo::isValid() const
{
    return !baseInfo.title.isEmpty() && !baseInfo.aiFuncKey.isEmpty();
}

QVariantMap FunctionInfo::toVariantMap() const
{
    QVariantMap map = baseInfo.toVariantMap();
    map.insert(ktalvokeys::kExecAction, execActionToString(execAction));
    map.insert(ktalvokeys::kPluginName, pluginName);
    map.insert(ktalvokeys::kButtonType, buttonTypeToString(buttonType));
    map.insert(ktalvokeys::kIsSwitch, isSwitch);
    return map;
}

void FunctionInfo::reset()
{
    // appId, cmdId, hotKey and tips survive this call.
    baseInfo.reset();
    execAction = ExecAction(-1);
    pluginName.clear();
    isSwitch = false;
}
