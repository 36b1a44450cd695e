/*
 * Forwards icon requests to kicons and plug-in object lookups to the plug-in manager; a lookup
 * gives null when there is no manager.
 */
#include "app/kapplication.h"

#include "plugins/kpluginmanager.h"
#include "runtime/kicons.h"

KApplication::KApplication(int& argc, char** argv) : KCoreApplication(argc, argv) {}

QIcon KApplication::loadIcon(const QString& name)
{
    return kicons::load(name);
}

QObject* KApplication::getPluginInstanceObject(const QString& name)
{
    KPluginManager* manager = KPluginManager::getInstance();
    return manager ? manager->getPluginInstanceObject(name) : nullptr;
}
