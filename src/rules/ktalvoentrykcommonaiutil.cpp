/*
 * Decides whether a configured category, directory or function is shown, by an ordered chain of
 * tests that ends at the first failure. The public bool and Verdict methods are thin wrappers that
 * pair the node with its map, built on demand, and hand both to the same helpers, so the two forms
 * decide alike. Containers and children recurse into each other: a container needs a shown child,
 * and a child is judged by the rules of its own type. The equity status, default-configuration
 * flag and logging mode pass down unchanged.
 */
#include "rules/ktalvoentrykcommonaiutil.h"

#include "common/ktalvodeployment.h"
#include "common/ktalvolog.h"
#include "config/configtreewalk.h"
#include "config/ktalvokeys.h"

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

// The node as the host judges it as a whole. Only the admission query and the strategy check
// read it, and a container's map holds its whole subtree, so a node taken from a child list
// builds it on first demand instead of up front.
class NodeMap
{
public:
    // Both constructors keep only the address of their argument, so the map or node must outlive
    // this object.
    explicit NodeMap(const QVariantMap& map) : m_map(&map) {}
    explicit NodeMap(const ConfigInfo& node) : m_node(&node) {}
    // After a build m_map points at this object's own m_built; a copied pointer would still refer
    // to the original's member.
    NodeMap(const NodeMap&) = delete;
    NodeMap& operator=(const NodeMap&) = delete;

    // A null m_map means a node was given and its map is not built yet. The first call builds it
    // and redirects m_map, so later readers in the same verdict share one build.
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

// The user's equity phase offers the node, or else the host admits it.
bool isEquityMatched(const KTalvoHostQuery& host, const BaseInfo& base, const int& equityStatus,
                     const NodeMap& nodeMap, const QString& appName)
{
    // Types are tested as bits of the status: a type of 4 matches a status of 6, since 4 & 6 is 4,
    // while a type of 1 gives 0 and does not. One overlap is enough; an empty list leaves the
    // decision to the host.
    for (const EquityType equity : base.equityTypes) {
        if (equity & equityStatus)
            return true;
    }
    // Passed as a callback so that the map is built only when the host calls it. The callback
    // holds nodeMap by reference and must not be kept beyond this call.
    return host.isNodeAdmitted(appName, [&nodeMap] { return nodeMap.get(); });
}

// A certified edition shows a node with an "ai_show" strategy only when the operations team
// lets it; without their service it stays hidden.
bool isStrategyShown(const KTalvoHostQuery& host, const NodeMap& nodeMap)
{
    // Reading the strategy needs the map, so this forces the build. A key missing at either level
    // ends as an empty string, which below means no restriction, and the host is not asked.
    const QString aiShow = nodeMap.get()
                               .value(ktalvokeys::kCustomParams)
                               .toMap()
                               .value(QStringLiteral("ai_show"))
                               .toString();
    return aiShow.isEmpty() || host.isAiShowAllowed(aiShow);
}

using Verdict = KTalvoEntryKCommonAiUtil::Verdict;
using Logging = KTalvoEntryKCommonAiUtil::Logging;

const Verdict kShown;

// Logging decides only whether the line is written. The reason is returned in both modes, so a
// silent verdict explains itself as fully as a logged one.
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

// A shown result means only that the application is present; functionTests() still runs its
// remaining tests. A missing application manager and a missing application give different reasons.
Verdict appVerdict(const KTalvoHostQuery& host, const BaseInfo& base, Logging logging)
{
    if (base.appId.isEmpty())
        return reject(logging, kFunctionLabel,
                      QStringLiteral("runApp %1 appId is empty").arg(base.title));
    switch (host.appPresence(base.appId)) {
    case KTalvoHostQuery::AppPresence::NoAppManager:
        return reject(logging, kFunctionLabel,
                      QStringLiteral("title %1 appmgr is null").arg(base.title));
    case KTalvoHostQuery::AppPresence::Absent:
        return reject(logging, kFunctionLabel,
                      QStringLiteral("appId %1  is not exist").arg(base.appId));
    case KTalvoHostQuery::AppPresence::Present:
        break;
    }
    return kShown;
}

// The first failing test supplies the reason, so the order matters: a function that is both marked
// invisible and lacks its plug-in is reported as not visible. The record's own validity and
// visibility come before any question to the host, and equity comes last because a default
// configuration stops just before it.
Verdict functionTests(const KTalvoHostQuery& host, const FunctionInfo& info,
                      const int& equityStatus, const NodeMap& nodeMap, bool isDefaultConfig,
                      const QString& appName, Logging logging)
{
    const BaseInfo& base = info.baseInfo;
    if (!info.isValid())
        return reject(logging, kFunctionLabel, QStringLiteral("childCfg is not Valid"));
    if (!base.visible)
        return reject(logging, kFunctionLabel, QStringLiteral("The FunctionInfo is not visible!"));
    if (!info.pluginName.isEmpty()) {
        if (!host.isPluginConfigured(appName, info.pluginName))
            return reject(logging, kFunctionLabel,
                          QStringLiteral("The %1 is not configured!").arg(info.pluginName));
    }
    // Only RunApp needs an application id; for other actions an empty appId does not matter.
    if (info.execAction == RunApp) {
        const Verdict app = appVerdict(host, base, logging);
        if (!app.shown)
            return app;
    }
    // The edition is asked first, so on other editions the strategy is not read and the map is not
    // built here.
    if (ktalvodeployment::isAiCertifyEdition(host) && !isStrategyShown(host, nodeMap))
        return rejectSilently(
            QStringLiteral("the certified edition (\"AIProductCertify\") shows it only when the "
                           "operation strategy allows its \"ai_show\" value, and it does not"));
    if (ktalvodeployment::isEulerOSInHwpad(host) &&
        info.pluginName == QLatin1String("knumoaitoolbox"))
        return rejectSilently(QStringLiteral("the platform (\"IsEulerOSInHwpad\") has no "
                                             "knumoaitoolbox"));
    // This skips the host's admission as well as the equity bits, since isEquityMatched() holds
    // both. The tests above still bind a default configuration.
    if (isDefaultConfig)
        return kShown;
    if (!isEquityMatched(host, base, equityStatus, nodeMap, appName))
        return reject(logging, kFunctionLabel,
                      QStringLiteral("childCfg equityStatus is not matched"));
    return kShown;
}

// Wraps functionTests() so that a logged rejection, whichever return it took, is followed by one
// line naming the node. After rejectSilently() that line is the only one the function's tests
// write.
Verdict evaluateFunction(const KTalvoHostQuery& host, const FunctionInfo& info,
                         const int& equityStatus, const NodeMap& nodeMap, bool isDefaultConfig,
                         const QString& appName, Logging logging)
{
    const Verdict verdict =
        functionTests(host, info, equityStatus, nodeMap, isDefaultConfig, appName, logging);
    if (!verdict.shown && logging == Logging::Logged) {
        const BaseInfo& base = info.baseInfo;
        ktalvolog::warning(kFunctionLabel, QLatin1String("aiFuncKey: ") % base.aiFuncKey %
                                               QLatin1String(" title: ") % base.title %
                                               QLatin1String(" pluginName: ") % info.pluginName);
    }
    return verdict;
}

// Declared ahead because containerVerdict() calls it, and it leads back to containerVerdict()
// through elementVerdict() for each nested container.
bool isAnyChildShown(const KTalvoHostQuery& host, const QList<ConfigInfo>& list,
                     const int& equityStatus, bool isDefaultConfig, const QString& appName,
                     Logging logging);

// Categories and directories differ only in what makes them valid.
template <typename Container>
Verdict containerVerdict(const KTalvoHostQuery& host, const Container& node, const QString& label,
                         const int& equityStatus, const NodeMap& nodeMap, bool isDefaultConfig,
                         const QString& appName, Logging logging)
{
    const BaseInfo& base = node.baseInfo;
    if (logging == Logging::Logged)
        ktalvolog::info(label, QLatin1String("aiFuncKey: ") % base.aiFuncKey %
                                   QLatin1String(" title: ") % base.title);
    if (!node.isValid())
        return reject(logging, label, QStringLiteral("childCfg is not Valid"));
    if (!base.visible)
        return reject(logging, label, QStringLiteral("The FunctionInfo is not visible!"));
    // Tested before the children, so a container that fails here rejects its whole subtree without
    // a walk.
    if (!isDefaultConfig && !isEquityMatched(host, base, equityStatus, nodeMap, appName))
        return reject(logging, label, QStringLiteral("childCfg equityStatus is not matched"));
    // With three children all hidden the container is hidden too; one shown child is enough to
    // keep it.
    if (!isAnyChildShown(host, node.childList, equityStatus, isDefaultConfig, appName, logging))
        return reject(logging, label,
                      QStringLiteral("The directoryInfo childList is not visible!"));
    return kShown;
}

Verdict elementVerdict(const KTalvoHostQuery& host, const ConfigInfo& element,
                       const int& equityStatus, bool isDefaultConfig, const QString& appName,
                       Logging logging)
{
    const NodeMap nodeMap(element);
    switch (element.type) {
    case CategoryType:
        return containerVerdict(host, element.categoryRecord(), kCategoryLabel, equityStatus,
                                nodeMap, isDefaultConfig, appName, logging);
    case DirectoryType:
        return containerVerdict(host, element.directoryRecord(), kDirectoryLabel, equityStatus,
                                nodeMap, isDefaultConfig, appName, logging);
    case FunctionType:
        return evaluateFunction(host, element.functionRecord(), equityStatus, nodeMap,
                                isDefaultConfig, appName, logging);
    // An element of another type counts as hidden, with neither a reason nor a log line, and its
    // siblings are still judged.
    default:
        return Verdict{false, QString()};
    }
}

bool isAnyChildShown(const KTalvoHostQuery& host, const QList<ConfigInfo>& list,
                     const int& equityStatus, bool isDefaultConfig, const QString& appName,
                     Logging logging)
{
    if (list.isEmpty()) {
        if (logging == Logging::Logged)
            ktalvolog::info(kChildEntryLabel, QStringLiteral("childCfgList isEmpty"));
        return false;
    }
    // A container's own verdict already looked at its children.
    return walkConfigTree(list, [&](const ConfigInfo& element, const ConfigInfo*) {
        // Stop ends the walk with true, so siblings after the first shown child are neither tested
        // nor logged. For children that are hidden, hidden and shown, the third one ends it.
        return elementVerdict(host, element, equityStatus, isDefaultConfig, appName, logging).shown
                   ? WalkStep::Stop
                   : WalkStep::Skip;
    });
}
} // namespace

// The record tests read info, while the host's admission and the strategy test read nodeMap, so
// both arguments must describe the same node.
bool KTalvoEntryKCommonAiUtil::isFunctionVisible(const KTalvoHostQuery& host,
                                                 const FunctionInfo& info, const int& equityStatus,
                                                 const QVariantMap& nodeMap, bool isDefaultConfig,
                                                 const QString& appName)
{
    return evaluateFunction(host, info, equityStatus, NodeMap(nodeMap), isDefaultConfig, appName,
                            Logging::Logged)
        .shown;
}

bool KTalvoEntryKCommonAiUtil::isDirectoryVisible(const KTalvoHostQuery& host,
                                                  const DirectoryInfo& dir, const int& equityStatus,
                                                  const QVariantMap& nodeMap, bool isDefaultConfig,
                                                  const QString& appName)
{
    return containerVerdict(host, dir, kDirectoryLabel, equityStatus, NodeMap(nodeMap),
                            isDefaultConfig, appName, Logging::Logged)
        .shown;
}

bool KTalvoEntryKCommonAiUtil::isCategoryVisible(const KTalvoHostQuery& host,
                                                 const CategoryInfo& cat, const int& equityStatus,
                                                 const QVariantMap& nodeMap, bool isDefaultConfig,
                                                 const QString& appName)
{
    return containerVerdict(host, cat, kCategoryLabel, equityStatus, NodeMap(nodeMap),
                            isDefaultConfig, appName, Logging::Logged)
        .shown;
}

bool KTalvoEntryKCommonAiUtil::isFunctionVisible(const KTalvoHostQuery& host,
                                                 const FunctionInfo& info, const int& equityStatus,
                                                 const ConfigInfo& node, bool isDefaultConfig,
                                                 const QString& appName)
{
    return evaluateFunction(host, info, equityStatus, NodeMap(node), isDefaultConfig, appName,
                            Logging::Logged)
        .shown;
}

bool KTalvoEntryKCommonAiUtil::isDirectoryVisible(const KTalvoHostQuery& host,
                                                  const DirectoryInfo& dir, const int& equityStatus,
                                                  const ConfigInfo& node, bool isDefaultConfig,
                                                  const QString& appName)
{
    return containerVerdict(host, dir, kDirectoryLabel, equityStatus, NodeMap(node),
                            isDefaultConfig, appName, Logging::Logged)
        .shown;
}

bool KTalvoEntryKCommonAiUtil::isCategoryVisible(const KTalvoHostQuery& host,
                                                 const CategoryInfo& cat, const int& equityStatus,
                                                 const ConfigInfo& node, bool isDefaultConfig,
                                                 const QString& appName)
{
    return containerVerdict(host, cat, kCategoryLabel, equityStatus, NodeMap(node), isDefaultConfig,
                            appName, Logging::Logged)
        .shown;
}

bool KTalvoEntryKCommonAiUtil::isExistChildEntryVisible(const KTalvoHostQuery& host,
                                                        const QList<ConfigInfo>& list,
                                                        const int& equityStatus,
                                                        bool isDefaultConfig,
                                                        const QString& appName)
{
    return isAnyChildShown(host, list, equityStatus, isDefaultConfig, appName, Logging::Logged);
}

bool KTalvoEntryKCommonAiUtil::isExistOpenTaskPanelFunction(const KTalvoHostQuery& host,
                                                            const QList<ConfigInfo>& list,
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
        // An element is judged in full before it is entered. A container's verdict has already
        // tested its children up to the first shown one, and after Descend they are tested again,
        // so their log lines can repeat.
        if (!elementVerdict(host, element, equityStatus, isDefaultConfig, appName, Logging::Logged)
                 .shown)
            return WalkStep::Skip;
        if (element.type != FunctionType)
            return WalkStep::Descend;
        // A shown function with another action does not end the search: given a RunApp function
        // and then a shown OpenTaskPanel one, the first yields Skip and the second Stop.
        return element.functionRecord().execAction == OpenTaskPanel ? WalkStep::Stop
                                                                    : WalkStep::Skip;
    });
}

KTalvoEntryKCommonAiUtil::Verdict KTalvoEntryKCommonAiUtil::functionVerdict(
    const KTalvoHostQuery& host, const FunctionInfo& info, const int& equityStatus,
    const ConfigInfo& node, bool isDefaultConfig, const QString& appName, Logging logging)
{
    return ::evaluateFunction(host, info, equityStatus, NodeMap(node), isDefaultConfig, appName,
                              logging);
}

// When no child is shown, the reason says only that about the list. The children's own reasons
// reach the log in Logged mode and are dropped in Silent mode.
KTalvoEntryKCommonAiUtil::Verdict KTalvoEntryKCommonAiUtil::directoryVerdict(
    const KTalvoHostQuery& host, const DirectoryInfo& dir, const int& equityStatus,
    const ConfigInfo& node, bool isDefaultConfig, const QString& appName, Logging logging)
{
    return containerVerdict(host, dir, kDirectoryLabel, equityStatus, NodeMap(node),
                            isDefaultConfig, appName, logging);
}

KTalvoEntryKCommonAiUtil::Verdict KTalvoEntryKCommonAiUtil::categoryVerdict(
    const KTalvoHostQuery& host, const CategoryInfo& cat, const int& equityStatus,
    const ConfigInfo& node, bool isDefaultConfig, const QString& appName, Logging logging)
{
    return containerVerdict(host, cat, kCategoryLabel, equityStatus, NodeMap(node), isDefaultConfig,
                            appName, logging);
}

// An empty result can also come from an installed plug-in whose version is empty; only a missing
// plug-in writes the warning.
QString KTalvoEntryKCommonAiUtil::getPluginVersion(const KTalvoHostQuery& host, const QString& name)
{
    const std::optional<QString> version = host.pluginVersion(name);
    if (!version) {
        ktalvolog::warning(kPluginVersionLabel, QStringLiteral("plugin obj is null"));
        return QString();
    }
    return *version;
}

// Matches the whole key, case included, and does not test whether the function is shown.
bool KTalvoEntryKCommonAiUtil::isUseCotFunction(const FunctionInfo& info)
{
    return info.baseInfo.aiFuncKey == QLatin1String("ai_use_cot");
}

bool KTalvoEntryKCommonAiUtil::isMemberServiceFunction(const FunctionInfo& info)
{
    return info.baseInfo.aiFuncKey == QLatin1String("member_service");
}
