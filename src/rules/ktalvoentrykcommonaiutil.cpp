#include "rules/ktalvoentrykcommonaiutil.h"

#include "common/ktalvolog.h"

#include "kapplication.h"
#include "kappmgr.h"
#include "kcmc.h"
#include "koperationstrategyproxy.h"
#include "kpluginmanager.h"
#include "kskin.h"
#include "ktalvomanager.h"
#include "ktalvoservice.h"
#include "kxapplication.h"

namespace {
const QString kFunctionLabel = QStringLiteral("KTalvoEntryKCommonAiUtil::isFunctionVisible");
const QString kDirectoryLabel = QStringLiteral("KTalvoEntryKCommonAiUtil::isDirectoryVisible");
const QString kCategoryLabel = QStringLiteral("KTalvoEntryKCommonAiUtil::isCategoryVisible");
const QString kChildEntryLabel =
    QStringLiteral("KTalvoEntryKCommonAiUtil::isExistChildEntryVisible");
const QString kOpenTaskPanelLabel =
    QStringLiteral("KTalvoEntryKCommonAiUtil::isExistOpenTaskPanelFunction");
const QString kPluginVersionLabel = QStringLiteral("KTalvoEntryKCommonAiUtil::getPluginVersion");

// The operation-strategy question "may a node with this ai_show strategy show".
const int kAiShowStrategyMessage = 0xA03;

// The node as the host judges it as a whole. Only the admission query and the strategy check
// read it, and a container's map holds its whole subtree, so a node taken from a child list
// builds it on first demand instead of up front.
class NodeMap
{
public:
    explicit NodeMap(const QVariantMap& map) : m_map(&map) {}
    explicit NodeMap(const ConfigInfo& node) : m_node(&node) {}
    NodeMap(const NodeMap&) = delete;
    NodeMap& operator=(const NodeMap&) = delete;

    const QVariantMap& get() const
    {
        if (!m_map) {
            m_built = m_node->toVariantMap();
            m_map = &m_built;
        }
        return *m_map;
    }

private:
    const ConfigInfo* m_node = nullptr;
    mutable QVariantMap m_built;
    mutable const QVariantMap* m_map = nullptr;
};

bool isNodeAdmitted(const NodeMap& nodeMap, const QString& appName)
{
    const KxApplication* app = KxApplication::instance();
    if (!app)
        return false;
    if (const KTalvoService* service = app->getTalvoService(appName))
        return service->isNodeAdmitted(nodeMap.get());
    if (const KTalvoManager* manager = app->getTalvoManager(appName))
        return manager->isNodeAdmitted(nodeMap.get());
    return false;
}

// The user's equity phase offers the node, or else the host admits it.
bool isEquityMatched(const BaseInfo& base, const int& equityStatus, const NodeMap& nodeMap,
                     const QString& appName)
{
    for (const EquityType equity : base.equityTypes) {
        if (equity & equityStatus)
            return true;
    }
    return isNodeAdmitted(nodeMap, appName);
}

// A certified edition shows a node with an "ai_show" strategy only when the operations team
// lets it; without their service it stays hidden.
bool isStrategyShown(const NodeMap& nodeMap)
{
    const QString aiShow = nodeMap.get()
                               .value(QStringLiteral("custom_params"))
                               .toMap()
                               .value(QStringLiteral("ai_show"))
                               .toString();
    if (aiShow.isEmpty())
        return true;
    const KxApplication* app = KxApplication::instance();
    KOperationStrategyProxy* proxy = app ? app->getOperationStrategyProxy() : nullptr;
    if (!proxy)
        return false;
    bool shown = false;
    if (!proxy->Invoke(kAiShowStrategyMessage, Q_RETURN_ARG(bool, shown),
                       Q_ARG(const QString&, aiShow)))
        return false;
    return shown;
}

bool isAppAvailable(const BaseInfo& base)
{
    if (base.appId.isEmpty()) {
        ktalvolog::warning(kFunctionLabel,
                           QStringLiteral("runApp %1 appId is empty").arg(base.title));
        return false;
    }
    const KAppMgr* manager = KAppMgr::getInstance();
    if (!manager) {
        ktalvolog::warning(kFunctionLabel,
                           QStringLiteral("title %1 appmgr is null").arg(base.title));
        return false;
    }
    if (!manager->getApp(base.appId)) {
        ktalvolog::warning(kFunctionLabel,
                           QStringLiteral("appId %1  is not exist").arg(base.appId));
        return false;
    }
    return true;
}

// Logs the reason of a rejection, except for the edition and platform tests, which have none.
bool passesFunctionTests(const FunctionInfo& info, const int& equityStatus, const NodeMap& nodeMap,
                         bool isDefaultConfig, const QString& appName)
{
    const BaseInfo& base = info.baseInfo;
    if (!info.isValid()) {
        ktalvolog::warning(kFunctionLabel, QStringLiteral("childCfg is not Valid"));
        return false;
    }
    if (!base.visible) {
        ktalvolog::warning(kFunctionLabel, QStringLiteral("The FunctionInfo is not visible!"));
        return false;
    }
    if (!info.pluginName.isEmpty()) {
        const KPluginManager* manager = KPluginManager::getInstance();
        if (!manager || !manager->getPluginByHostName(appName, info.pluginName)) {
            ktalvolog::warning(kFunctionLabel,
                               QStringLiteral("The %1 is not configured!").arg(info.pluginName));
            return false;
        }
    }
    if (info.execAction == RunApp && !isAppAvailable(base))
        return false;
    if (KTalvoEntryKCommonAiUtil::isAiCertifyEdition() && !isStrategyShown(nodeMap))
        return false;
    if (kcmc::support(QStringLiteral("IsEulerOSInHwpad")) &&
        info.pluginName == QLatin1String("knumoaitoolbox"))
        return false;
    if (isDefaultConfig)
        return true;
    if (!isEquityMatched(base, equityStatus, nodeMap, appName)) {
        ktalvolog::warning(kFunctionLabel, QStringLiteral("childCfg equityStatus is not matched"));
        return false;
    }
    return true;
}

bool isFunctionShown(const FunctionInfo& info, const int& equityStatus, const NodeMap& nodeMap,
                     bool isDefaultConfig, const QString& appName)
{
    if (passesFunctionTests(info, equityStatus, nodeMap, isDefaultConfig, appName))
        return true;
    const BaseInfo& base = info.baseInfo;
    ktalvolog::warning(kFunctionLabel, QStringLiteral("aiFuncKey: %1 title: %2 pluginName: %3")
                                           .arg(base.aiFuncKey, base.title, info.pluginName));
    return false;
}

// Categories and directories differ only in what makes them valid.
template <typename Container>
bool isContainerShown(const Container& node, const QString& label, const int& equityStatus,
                      const NodeMap& nodeMap, bool isDefaultConfig, const QString& appName)
{
    const BaseInfo& base = node.baseInfo;
    ktalvolog::info(label,
                    QStringLiteral("aiFuncKey: %1 title: %2").arg(base.aiFuncKey, base.title));
    if (!node.isValid()) {
        ktalvolog::warning(label, QStringLiteral("childCfg is not Valid"));
        return false;
    }
    if (!base.visible) {
        ktalvolog::warning(label, QStringLiteral("The FunctionInfo is not visible!"));
        return false;
    }
    if (!isDefaultConfig && !isEquityMatched(base, equityStatus, nodeMap, appName)) {
        ktalvolog::warning(label, QStringLiteral("childCfg equityStatus is not matched"));
        return false;
    }
    if (!KTalvoEntryKCommonAiUtil::isExistChildEntryVisible(node.childList, equityStatus,
                                                            isDefaultConfig, appName)) {
        ktalvolog::warning(label, QStringLiteral("The directoryInfo childList is not visible!"));
        return false;
    }
    return true;
}
} // namespace

bool KTalvoEntryKCommonAiUtil::isFunctionVisible(const FunctionInfo& info, const int& equityStatus,
                                                 const QVariantMap& nodeMap, bool isDefaultConfig,
                                                 const QString& appName)
{
    return isFunctionShown(info, equityStatus, NodeMap(nodeMap), isDefaultConfig, appName);
}

bool KTalvoEntryKCommonAiUtil::isDirectoryVisible(const DirectoryInfo& dir, const int& equityStatus,
                                                  const QVariantMap& nodeMap, bool isDefaultConfig,
                                                  const QString& appName)
{
    return isContainerShown(dir, kDirectoryLabel, equityStatus, NodeMap(nodeMap), isDefaultConfig,
                            appName);
}

bool KTalvoEntryKCommonAiUtil::isCategoryVisible(const CategoryInfo& cat, const int& equityStatus,
                                                 const QVariantMap& nodeMap, bool isDefaultConfig,
                                                 const QString& appName)
{
    return isContainerShown(cat, kCategoryLabel, equityStatus, NodeMap(nodeMap), isDefaultConfig,
                            appName);
}

bool KTalvoEntryKCommonAiUtil::isFunctionVisible(const FunctionInfo& info, const int& equityStatus,
                                                 const ConfigInfo& node, bool isDefaultConfig,
                                                 const QString& appName)
{
    return isFunctionShown(info, equityStatus, NodeMap(node), isDefaultConfig, appName);
}

bool KTalvoEntryKCommonAiUtil::isDirectoryVisible(const DirectoryInfo& dir, const int& equityStatus,
                                                  const ConfigInfo& node, bool isDefaultConfig,
                                                  const QString& appName)
{
    return isContainerShown(dir, kDirectoryLabel, equityStatus, NodeMap(node), isDefaultConfig,
                            appName);
}

bool KTalvoEntryKCommonAiUtil::isCategoryVisible(const CategoryInfo& cat, const int& equityStatus,
                                                 const ConfigInfo& node, bool isDefaultConfig,
                                                 const QString& appName)
{
    return isContainerShown(cat, kCategoryLabel, equityStatus, NodeMap(node), isDefaultConfig,
                            appName);
}

bool KTalvoEntryKCommonAiUtil::isExistChildEntryVisible(const QList<ConfigInfo>& list,
                                                        const int& equityStatus,
                                                        bool isDefaultConfig,
                                                        const QString& appName)
{
    if (list.isEmpty()) {
        ktalvolog::info(kChildEntryLabel, QStringLiteral("childCfgList isEmpty"));
        return false;
    }
    for (const ConfigInfo& element : list) {
        const NodeMap nodeMap(element);
        bool shown = false;
        switch (element.type) {
        case CategoryType:
            shown = isContainerShown(element.toCategoryInfo(), kCategoryLabel, equityStatus,
                                     nodeMap, isDefaultConfig, appName);
            break;
        case DirectoryType:
            shown = isContainerShown(element.toDirectoryInfo(), kDirectoryLabel, equityStatus,
                                     nodeMap, isDefaultConfig, appName);
            break;
        case FunctionType:
            shown = isFunctionShown(element.toFunctionInfo(), equityStatus, nodeMap,
                                    isDefaultConfig, appName);
            break;
        default:
            break;
        }
        if (shown)
            return true;
    }
    return false;
}

bool KTalvoEntryKCommonAiUtil::isExistOpenTaskPanelFunction(const QList<ConfigInfo>& list,
                                                            const int& equityStatus,
                                                            bool isDefaultConfig,
                                                            const QString& appName)
{
    if (list.isEmpty()) {
        ktalvolog::info(kOpenTaskPanelLabel, QStringLiteral("childCfgList isEmpty"));
        return false;
    }
    for (const ConfigInfo& element : list) {
        const NodeMap nodeMap(element);
        switch (element.type) {
        case CategoryType: {
            const CategoryInfo cat = element.toCategoryInfo();
            if (isContainerShown(cat, kCategoryLabel, equityStatus, nodeMap, isDefaultConfig,
                                 appName) &&
                isExistOpenTaskPanelFunction(cat.childList, equityStatus, isDefaultConfig, appName))
                return true;
            break;
        }
        case DirectoryType: {
            const DirectoryInfo dir = element.toDirectoryInfo();
            if (isContainerShown(dir, kDirectoryLabel, equityStatus, nodeMap, isDefaultConfig,
                                 appName) &&
                isExistOpenTaskPanelFunction(dir.childList, equityStatus, isDefaultConfig, appName))
                return true;
            break;
        }
        case FunctionType: {
            const FunctionInfo info = element.toFunctionInfo();
            if (isFunctionShown(info, equityStatus, nodeMap, isDefaultConfig, appName) &&
                info.execAction == OpenTaskPanel)
                return true;
            break;
        }
        default:
            break;
        }
    }
    return false;
}

QString KTalvoEntryKCommonAiUtil::getPluginVersion(const QString& name)
{
    const KPluginManager* manager = KPluginManager::getInstance();
    const QObject* plugin = manager ? manager->getPlugin(name) : nullptr;
    if (!plugin) {
        ktalvolog::warning(kPluginVersionLabel, QStringLiteral("plugin obj is null"));
        return QString();
    }
    return plugin->property("version").toString();
}

bool KTalvoEntryKCommonAiUtil::isAiCertifyEdition()
{
    return kcmc::support(QStringLiteral("AIProductCertify"));
}

bool KTalvoEntryKCommonAiUtil::isUseCotFunction(const FunctionInfo& info)
{
    return info.baseInfo.aiFuncKey == QLatin1String("ai_use_cot");
}

bool KTalvoEntryKCommonAiUtil::isMemberServiceFunction(const FunctionInfo& info)
{
    return info.baseInfo.aiFuncKey == QLatin1String("member_service");
}

QIcon KTalvoEntryKCommonAiUtil::loadThemedIcon(QObject* owner, const QString& path)
{
    const KCoreApplication* app = KCoreApplication::instance();
    if (!app || !owner)
        return QIcon();
    const QIcon icon = KApplication::loadIcon(path);
    KSkin* skin = app->skin();
    if (!skin)
        return icon;
    skin->registerIconColorGroup(owner, QStringLiteral("Default"));
    return skin->colorBoundIcon(owner, icon);
}
