/*
 * Answers questions about plug-ins from the KPluginManager registry, and answers false while there
 * is no manager.
 */
#include "plugins/pluginconfig.h"

#include "plugins/kplugin.h"
#include "plugins/kpluginconfig.h"
#include "plugins/kpluginmanager.h"

namespace pluginconfig {
bool isPluginConfiged(const QString& name, const QString& hostName)
{
    const KPluginManager* manager = KPluginManager::getInstance();
    return manager && !name.isEmpty() && manager->getPluginByHostName(hostName, name);
}

bool hasPlugin(const QString& name, QString* path, const QString& hostName)
{
    const KPluginManager* manager = KPluginManager::getInstance();
    const KPlugin* plugin = manager ? manager->getPluginByHostName(hostName, name) : nullptr;
    // The lookup already demands "configured", so an installed plug-in not configured for this
    // host counts as missing, and *path is left untouched.
    if (!plugin || !plugin->getProp("present").toBool())
        return false;
    // A folder recorded by setInstalled wins over the one kpluginconfig gives.
    if (path) {
        const QString folder = plugin->getProp("path").toString();
        *path = folder.isEmpty() ? kpluginconfig::getPluginPath(name, QString()) : folder;
    }
    return true;
}
} // namespace pluginconfig
