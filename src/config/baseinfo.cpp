#include "config/baseinfo.h"

#include <QStringList>

QVariantMap BaseInfo::toVariantMap() const
{
    QStringList equityTexts;
    for (EquityType equity : equityTypes)
        equityTexts << equityTypeToString(equity);

    return {
        {QStringLiteral("title"), title},
        {QStringLiteral("icon"), iconReference(icon.type, icon.path)},
        {QStringLiteral("content"), content},
        {QStringLiteral("ai_func_key"), aiFuncKey},
        {QStringLiteral("app_id"), appId},
        {QStringLiteral("cmd_id"), cmdId},
        {QStringLiteral("visible"), visible},
        {QStringLiteral("enable"), enable},
        {QStringLiteral("hot_key"), hotKey},
        {QStringLiteral("custom_params"), customParams},
        {QStringLiteral("equity_types"), equityTexts},
        {QStringLiteral("tips"), QVariantMap{{QStringLiteral("title"), tips.title},
                                             {QStringLiteral("content"), tips.content}}},
    };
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
}
