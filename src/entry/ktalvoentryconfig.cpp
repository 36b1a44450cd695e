#include "ktalvoentryconfig.h"

#include "client/ktalvoclientrequestproxy.h"
#include "common/ktalvodeployment.h"
#include "common/ktalvolog.h"
#include "common/ktalvosdkhostquery.h"
#include "config/configtreewalk.h"
#include "config/entryinfo.h"
#include "config/kuiaientryconfig.h"
#include "rules/ktalvoentrykcommonaiutil.h"

#include "app/kxapplication.h"
#include "assistant/ktalvomanager.h"
#include "assistant/ktalvoservice.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace ktalvoentryconfig {
EntryConfigResult getEntryConfig(KTalvoClientRequestProxy* proxy, int equityStatus,
                                 const QString& appName)
{
    const QString label = ktalvolog::localLabel("getEntryConfig");
    KUIAIEntryConfig online(getOnlineEntryConfig(proxy, appName));
    const EntryInfo& onlineInfo = online.entryInfo();
    ktalvolog::info(label, QStringLiteral("equityStatus: %1").arg(equityStatus));

    EntryConfigResult result;
    if (KTalvoEntryKCommonAiUtil::isExistChildEntryVisible(
            KTalvoSdkHostQuery::instance(), onlineInfo.childList, equityStatus, false, appName)) {
        result.entryVisible = onlineInfo.entryVisible;
        result.childList = onlineInfo.childList;
        return result;
    }
    ktalvolog::info(label, QStringLiteral("isExistChildEntryVisible false"));
    KUIAIEntryConfig fallback(getDefaultEntryConfig(appName));
    const EntryInfo& defaultInfo = fallback.entryInfo();
    result.usedDefault = true;
    result.entryVisible = defaultInfo.entryVisible;
    result.childList = defaultInfo.childList;
    return result;
}

QVariantMap getOnlineEntryConfig(KTalvoClientRequestProxy* proxy, const QString& appName)
{
    ktalvolog::info(ktalvolog::localLabel("getOnlineEntryConfig"), QString());
    if (ktalvodeployment::isAiCertifyEdition(KTalvoSdkHostQuery::instance()) || !proxy)
        return QVariantMap();
    return proxy->getTalvoEntryConfig({{QStringLiteral("component"), appName}});
}

QVariantMap getDefaultEntryConfig(const QString& appName)
{
    ktalvolog::info(ktalvolog::localLabel("getDefaultEntryConfig"), QString());
    if (ktalvodeployment::isAiCertifyEdition(KTalvoSdkHostQuery::instance()) &&
        appName != QLatin1String("dek"))
        return loadXaDefaultEntryConfig(appName);
    KxApplication* app = KTalvoSdkHostQuery::instance().application();
    if (!app)
        return QVariantMap();
    if (KTalvoService* service = app->getTalvoService(appName))
        return service->getDefaultEntryConfig(true, QVariantMap());
    if (KTalvoManager* manager = app->getTalvoManager(appName))
        return manager->getDefaultEntryConfig(true, QVariantMap());
    return QVariantMap();
}

QVariantMap loadXaDefaultEntryConfig(const QString& appName)
{
    QFile file(QStringLiteral(":/cfgs/xa/entry_%1.json").arg(appName));
    if (!file.open(QIODevice::ReadOnly))
        return QVariantMap();
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    // Text that does not parse yields a null document, so it ends in an empty map just as a root
    // array does.
    return doc.isObject() ? doc.object().toVariantMap() : QVariantMap();
}

FunctionInfo getFirstValidFuncEntryInfo(const QList<ConfigInfo>& list, int equityStatus,
                                        bool isDefaultConfig, bool allowCategory,
                                        const QString& appName)
{
    const FunctionInfo* found = nullptr;
    walkConfigTree(list, [&](const ConfigInfo& node, const ConfigInfo* parent) {
        switch (node.type) {
        case CategoryType:
            // A category may sit in a directory, never directly in another category.
            if (parent ? parent->type == CategoryType : !allowCategory) {
                ktalvolog::warning(ktalvolog::localLabel("getFirstValidFuncEntryInfo"),
                                   QStringLiteral("The CategoryInfo is in CategoryInfo!"));
                return WalkStep::Skip;
            }
            return WalkStep::Descend;
        case DirectoryType:
            return WalkStep::Descend;
        case FunctionType: {
            const FunctionInfo& function = node.functionRecord();
            if (function.execAction == OpenTaskPanel && function.baseInfo.enable &&
                KTalvoEntryKCommonAiUtil::isFunctionVisible(
                    KTalvoSdkHostQuery::instance(), function, equityStatus, function.toVariantMap(),
                    isDefaultConfig, appName)) {
                found = &function;
                return WalkStep::Stop;
            }
            return WalkStep::Skip;
        }
        default:
            return WalkStep::Skip;
        }
    });
    return found ? *found : FunctionInfo();
}
} // namespace ktalvoentryconfig
