#include "common/ktalvosdkhostquery.h"

#include "app/kapplication.h"
#include "app/kxapplication.h"
#include "assistant/ktalvomanager.h"
#include "assistant/ktalvoservice.h"
#include "config/kcc.h"
#include "config/kcmc.h"
#include "config/kentrycontrol.h"
#include "config/koperationstrategyproxy.h"
#include "lite/klite.h"
#include "lite/kskin.h"
#include "plugins/kappmgr.h"
#include "plugins/kpluginmanager.h"
#include "runtime/kruntime.h"

#include <QCoreApplication>

namespace {
// The operation-strategy question "may a node with this ai_show strategy show".
const int kAiShowStrategyMessage = 0xA03;
} // namespace

const KTalvoSdkHostQuery& KTalvoSdkHostQuery::instance()
{
    static const KTalvoSdkHostQuery host;
    return host;
}

bool KTalvoSdkHostQuery::isSwitchOn(const QString& name) const
{
    return kcmc::support(name);
}

bool KTalvoSdkHostQuery::configBool(const QString& section, const QString& key) const
{
    return kcmc::boolValue(section, key);
}

QVariant KTalvoSdkHostQuery::pluginValue(const QString& key, const QVariant& fallback) const
{
    return kcc::flushRead(kcc::pluginPerfix() + key, fallback);
}

bool KTalvoSdkHostQuery::hasFeature(quint64 bit) const
{
    return klite::isSupported(bit);
}

bool KTalvoSdkHostQuery::isEntryHidden(const QString& controlKey) const
{
    return kentrycontrol::isEntryNeedHide(controlKey);
}

QString KTalvoSdkHostQuery::runtimeAppName() const
{
    return krt::appName();
}

QString KTalvoSdkHostQuery::currentAppName() const
{
    return QCoreApplication::instance() ? QCoreApplication::applicationName() : krt::appName();
}

bool KTalvoSdkHostQuery::isPluginConfigured(const QString& hostApp, const QString& name) const
{
    const KPluginManager* manager = KPluginManager::getInstance();
    return manager && manager->getPluginByHostName(hostApp, name);
}

std::optional<QString> KTalvoSdkHostQuery::pluginVersion(const QString& name) const
{
    const KPluginManager* manager = KPluginManager::getInstance();
    const QObject* plugin = manager ? manager->getPlugin(name) : nullptr;
    if (!plugin)
        return std::nullopt;
    return plugin->property("version").toString();
}

QObject* KTalvoSdkHostQuery::pluginInstance(const QString& name) const
{
    const KPluginManager* manager = KPluginManager::getInstance();
    return manager ? manager->getPluginInstanceObject(name) : nullptr;
}

KTalvoHostQuery::AppPresence KTalvoSdkHostQuery::appPresence(const QString& appId) const
{
    const KAppMgr* manager = KAppMgr::getInstance();
    if (!manager)
        return AppPresence::NoAppManager;
    return manager->getApp(appId) ? AppPresence::Present : AppPresence::Absent;
}

bool KTalvoSdkHostQuery::isNodeAdmitted(const QString& appName, const NodeMapSource& node) const
{
    const KxApplication* app = KxApplication::instance();
    if (!app)
        return false;
    if (const KTalvoService* service = app->getTalvoService(appName))
        return service->isNodeAdmitted(node());
    if (const KTalvoManager* manager = app->getTalvoManager(appName))
        return manager->isNodeAdmitted(node());
    return false;
}

bool KTalvoSdkHostQuery::isAiShowAllowed(const QString& aiShow) const
{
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

KxApplication* KTalvoSdkHostQuery::application() const
{
    return KxApplication::instance();
}

KxMainWindow* KTalvoSdkHostQuery::currentMainWindow() const
{
    KxApplication* app = KxApplication::instance();
    return app ? app->currentMainWindow() : nullptr;
}

QIcon KTalvoSdkHostQuery::themedIcon(QObject* owner, const QString& path) const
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
