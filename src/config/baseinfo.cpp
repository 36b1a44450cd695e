#include "config/baseinfo.h"

#include "config/ktalvokeys.h"

#include <QStringList>

QVariantMap BaseInfo::toVariantMap() const
{
    QStringList equityTexts;
    for (EquityType equity : equityTypes)
        equityTexts << equityTypeToString(equity);

    QVariantMap map{
        {ktalvokeys::kTitle, title},
        {ktalvokeys::kIcon, iconReference(icon.type, icon.path)},
        {ktalvokeys::kContent, content},
        {ktalvokeys::kAiFuncKey, aiFuncKey},
        {ktalvokeys::kAppId, appId},
        {ktalvokeys::kCmdId, cmdId},
        {ktalvokeys::kVisible, visible},
        {ktalvokeys::kEnable, enable},
        {ktalvokeys::kHotKey, hotKey},
        {ktalvokeys::kCustomParams, customParams},
        {ktalvokeys::kEquityTypes, equityTexts},
        {ktalvokeys::kTips,
         QVariantMap{{ktalvokeys::kTitle, tips.title}, {ktalvokeys::kContent, tips.content}}},
    };
    // Never a key of a field: the parser keeps only the keys no field took.
    for (auto it = otherKeys.cbegin(); it != otherKeys.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

void BaseInfo::reset()
{
    visible = true;
    enable = true;
    title.clear();
    content.clear();
    aiFuncKey.clear();
    icon = IconInfo();
    customParams.clear();
    equityTypes.clear();
    otherKeys.clear();
}
