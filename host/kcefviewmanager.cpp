/*
 * Maps names to guarded pointers: a destroyed view reads as null, while its entry stays in the map
 * until it is replaced or unregistered.
 */
#include "kcefviewmanager.h"

#include "kcefviewwidget.h"

KCefViewManager::KCefViewManager(QObject* parent) : QObject(parent) {}

KCefViewWidget* KCefViewManager::getWebviewWidget(const QString& name) const
{
    return m_views.value(name);
}

void KCefViewManager::registerWebviewWidget(const QString& name, KCefViewWidget* widget)
{
    if (name.isEmpty())
        return;
    m_views.insert(name, widget);
}

void KCefViewManager::unregisterWebviewWidget(const QString& name)
{
    m_views.remove(name);
}
