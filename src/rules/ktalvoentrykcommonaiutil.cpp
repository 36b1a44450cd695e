#include "rules/ktalvoentrykcommonaiutil.h"

#include "common/ktalvolog.h"
#include "config/configtreewalk.h"
#include "config/ktalvokeys.h"

#include "app/kapplication.h"
#include "app/kxapplication.h"
#include "assistant/ktalvomanager.h"
#include "assistant/ktalvoservice.h"
#include "config/kcmc.h"
#include "config/koperationstrategyproxy.h"
#include "lite/kskin.h"
#include "plugins/kappmgr.h"
#include "plugins/kpluginmanager.h"

#include <QStringBuilder>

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
                               .value(ktalvokeys::kCustomParams)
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

using Verdict = KTalvoEntryKCommonAiUtil::Verdict;
using Logging = KTalvoEntryKCommonAiUtil::Logging;

const Verdict kShown;

Verdict reject(Logging logging, const QString& label, const QString& message)
{
    if (logging == Logging::Logged)
        ktalvolog::warning(label, message);
    return Verdict{false, message};
}

// The certified-edition and platform tests write no line of their own.
Verdict rejectSilently(const QString& reason)
{
    return Verdict{false, reason};
}

Verdict appVerdict(const BaseInfo& base, Logging logging)
{
    if (base.appId.isEmpty())
        return reject(logging, kFunctionLabel,
                      QStringLiteral("runApp %1 appId is empty").arg(base.title));
    const KAppMgr* manager = KAppMgr::getInstance();
    if (!manager)
        return reject(logging, kFunctionLabel,
                      QStringLiteral("title %1 appmgr is null").arg(base.title));
    if (!manager->getApp(base.appId))
        return reject(logging, kFunctionLabel,
                      QStringLiteral("appId %1  is not exist").arg(base.appId));
    return kShown;
}

Verdict functionTests(const FunctionInfo& info, const int& equityStatus, const NodeMap& nodeMap,
                      bool isDefaultConfig, const QString& appName, Logging logging)
{
    const BaseInfo& base = info.baseInfo;
    if (!info.isValid())
        return reject(logging, kFunctionLabel, QStringLiteral("childCfg is not Valid"));
    if (!base.visible)
        return reject(logging, kFunctionLabel, QStringLiteral("The FunctionInfo is not visible!"));
    if (!info.pluginName.isEmpty()) {
        const KPluginManager* manager = KPluginManager::getInstance();
        if (!manager || !manager->getPluginByHostName(appName, info.pluginName))
            return reject(logging, kFunctionLabel,
                          QStringLiteral("The %1 is not configured!").arg(info.pluginName));
    }
    if (info.execAction == RunApp) {
        const Verdict app = appVerdict(base, logging);
        if (!app.shown)
            return app;
    }
    if (KTalvoEntryKCommonAiUtil::isAiCertifyEdition() && !isStrategyShown(nodeMap))
        return rejectSilently(
            QStringLiteral("the certified edition (\"AIProductCertify\") shows it only when the "
                           "operation strategy allows its \"ai_show\" value, and it does not"));
    if (kcmc::support(QStringLiteral("IsEulerOSInHwpad")) &&
        info.pluginName == QLatin1String("knumoaitoolbox"))
        return rejectSilently(QStringLiteral("the platform (\"IsEulerOSInHwpad\") has no "
                                             "knumoaitoolbox"));
    if (isDefaultConfig)
        return kShown;
    if (!isEquityMatched(base, equityStatus, nodeMap, appName))
        return reject(logging, kFunctionLabel,
                      QStringLiteral("childCfg equityStatus is not matched"));
    return kShown;
}

Verdict evaluateFunction(const FunctionInfo& info, const int& equityStatus, const NodeMap& nodeMap,
                         bool isDefaultConfig, const QString& appName, Logging logging)
{
    const Verdict verdict =
        functionTests(info, equityStatus, nodeMap, isDefaultConfig, appName, logging);
    if (!verdict.shown && logging == Logging::Logged) {
        const BaseInfo& base = info.baseInfo;
        ktalvolog::warning(kFunctionLabel, QLatin1String("aiFuncKey: ") % base.aiFuncKey %
                                               QLatin1String(" title: ") % base.title %
                                               QLatin1String(" pluginName: ") % info.pluginName);
    }
    return verdict;
}

bool isAnyChildShown(const QList<ConfigInfo>& list, const int& equityStatus, bool isDefaultConfig,
                     const QString& appName, Logging logging);

// Categories and directories differ only in what makes them valid.
template <typename Container>
Verdict containerVerdict(const Container& node, const QString& label, const int& equityStatus,
                         const NodeMap& nodeMap, bool isDefaultConfig, const QString& appName,
                         Logging logging)
{
    const BaseInfo& base = node.baseInfo;
    if (logging == Logging::Logged)
        ktalvolog::info(label, QLatin1String("aiFuncKey: ") % base.aiFuncKey %
                                   QLatin1String(" title: ") % base.title);
    if (!node.isValid())
        return reject(logging, label, QStringLiteral("childCfg is not Valid"));
    if (!base.visible)
        return reject(logging, label, QStringLiteral("The FunctionInfo is not visible!"));
    if (!isDefaultConfig && !isEquityMatched(base, equityStatus, nodeMap, appName))
        return reject(logging, label, QStringLiteral("childCfg equityStatus is not matched"));
    if (!isAnyChildShown(node.childList, equityStatus, isDefaultConfig, appName, logging))
        return reject(logging, label,
                      QStringLiteral("The directoryInfo childList is not visible!"));
    return kShown;
}

Verdict elementVerdict(const ConfigInfo& element, const int& equityStatus, bool isDefaultConfig,
                       const QString& appName, Logging logging)
{
    const NodeMap nodeMap(element);
    switch (element.type) {
    case CategoryType:
        return containerVerdict(element.categoryRecord(), kCategoryLabel, equityStatus, nodeMap,
                                isDefaultConfig, appName, logging);
    case DirectoryType:
        return containerVerdict(element.directoryRecord(), kDirectoryLabel, equityStatus, nodeMap,
                                isDefaultConfig, appName, logging);
    case FunctionType:
        return evaluateFunction(element.functionRecord(), equityStatus, nodeMap, isDefaultConfig,
                                appName, logging);
    default:
        return Verdict{false, QString()};
    }
}

bool isAnyChildShown(const QList<ConfigInfo>& list, const int& equityStatus, bool isDefaultConfig,
                     const QString& appName, Logging logging)
{
    if (list.isEmpty()) {
        if (logging == Logging::Logged)
            ktalvolog::info(kChildEntryLabel, QStringLiteral("childCfgList isEmpty"));
        return false;
    }
    // A container's own verdict already looked at its children.
    return walkConfigTree(list, [&](const ConfigInfo& element, const ConfigInfo*) {
        return elementVerdict(element, equityStatus, isDefaultConfig, appName, logging).shown
                   ? WalkStep::Stop
                   : WalkStep::Skip;
    });
}
} // namespace

bool KTalvoEntryKCommonAiUtil::isFunctionVisible(const FunctionInfo& info, const int& equityStatus,
                                                 const QVariantMap& nodeMap, bool isDefaultConfig,
                                                 const QString& appName)
{
    return evaluateFunction(info, equityStatus, NodeMap(nodeMap), isDefaultConfig, appName,
                            Logging::Logged)
        .shown;
}

bool KTalvoEntryKCommonAiUtil::isDirectoryVisible(const DirectoryInfo& dir, const int& equityStatus,
                                                  const QVariantMap& nodeMap, bool isDefaultConfig,
                                                  const QString& appName)
{
    return containerVerdict(dir, kDirectoryLabel, equityStatus, NodeMap(nodeMap), isDefaultConfig,
                            appName, Logging::Logged)
        .shown;
}

bool KTalvoEntryKCommonAiUtil::isCategoryVisible(const CategoryInfo& cat, const int& equityStatus,
                                                 const QVariantMap& nodeMap, bool isDefaultConfig,
                                                 const QString& appName)
{
    return containerVerdict(cat, kCategoryLabel, equityStatus, NodeMap(nodeMap), isDefaultConfig,
                            appName, Logging::Logged)
        .shown;
}

bool KTalvoEntryKCommonAiUtil::isFunctionVisible(const FunctionInfo& info, const int& equityStatus,
                                                 const ConfigInfo& node, bool isDefaultConfig,
                                                 const QString& appName)
{
    return evaluateFunction(info, equityStatus, NodeMap(node), isDefaultConfig, appName,
                            Logging::Logged)
        .shown;
}

bool KTalvoEntryKCommonAiUtil::isDirectoryVisible(const DirectoryInfo& dir, const int& equityStatus,
                                                  const ConfigInfo& node, bool isDefaultConfig,
                                                  const QString& appName)
{
    return containerVerdict(dir, kDirectoryLabel, equityStatus, NodeMap(node), isDefaultConfig,
                            appName, Logging::Logged)
        .shown;
}

bool KTalvoEntryKCommonAiUtil::isCategoryVisible(const CategoryInfo& cat, const int& equityStatus,
                                                 const ConfigInfo& node, bool isDefaultConfig,
                                                 const QString& appName)
{
    return containerVerdict(cat, kCategoryLabel, equityStatus, NodeMap(node), isDefaultConfig,
                            appName, Logging::Logged)
        .shown;
}

bool KTalvoEntryKCommonAiUtil::isExistChildEntryVisible(const QList<ConfigInfo>& list,
                                                        const int& equityStatus,
                                                        bool isDefaultConfig,
                                                        const QString& appName)
{
    return isAnyChildShown(list, equityStatus, isDefaultConfig, appName, Logging::Logged);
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
    // Only through shown containers (never empty: an empty one is not valid).
    return walkConfigTree(list, [&](const ConfigInfo& element, const ConfigInfo*) {
        if (!elementVerdict(element, equityStatus, isDefaultConfig, appName, Logging::Logged).shown)
            return WalkStep::Skip;
        if (element.type != FunctionType)
            return WalkStep::Descend;
        return element.functionRecord().execAction == OpenTaskPanel ? WalkStep::Stop
                                                                    : WalkStep::Skip;
    });
}

KTalvoEntryKCommonAiUtil::Verdict
KTalvoEntryKCommonAiUtil::functionVerdict(const FunctionInfo& info, const int& equityStatus,
                                          const ConfigInfo& node, bool isDefaultConfig,
                                          const QString& appName, Logging logging)
{
    return ::evaluateFunction(info, equityStatus, NodeMap(node), isDefaultConfig, appName, logging);
}

KTalvoEntryKCommonAiUtil::Verdict
KTalvoEntryKCommonAiUtil::directoryVerdict(const DirectoryInfo& dir, const int& equityStatus,
                                           const ConfigInfo& node, bool isDefaultConfig,
                                           const QString& appName, Logging logging)
{
    return containerVerdict(dir, kDirectoryLabel, equityStatus, NodeMap(node), isDefaultConfig,
                            appName, logging);
}

KTalvoEntryKCommonAiUtil::Verdict
KTalvoEntryKCommonAiUtil::categoryVerdict(const CategoryInfo& cat, const int& equityStatus,
                                          const ConfigInfo& node, bool isDefaultConfig,
                                          const QString& appName, Logging logging)
{
    return containerVerdict(cat, kCategoryLabel, equityStatus, NodeMap(node), isDefaultConfig,
                            appName, logging);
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
