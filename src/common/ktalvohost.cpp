/*
 * Looks up the companion and the application name afresh on each call, so a companion registered
 * later is found by the next call.
 */
#include "ktalvohost.h"

#include "kpluginmanager.h"
#include "kruntime.h"

#include <QCoreApplication>

namespace ktalvohost {
QObject* companionObject()
{
    const KPluginManager* manager = KPluginManager::getInstance();
    return manager ? manager->getPluginInstanceObject(QStringLiteral("ktalvoentrylite")) : nullptr;
}

QString currentAppName()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationName() : krt::appName();
}
} // namespace ktalvohost
