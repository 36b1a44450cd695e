/*
 * Publishes the most recently built manager through a plain global pointer and owns one named
 * QObject per application id.
 */
#include "plugins/kappmgr.h"

namespace {
KAppMgr* g_instance = nullptr;
}

KAppMgr::KAppMgr(QObject* parent) : QObject(parent)
{
    g_instance = this;
}

KAppMgr::~KAppMgr()
{
    // An older manager destroyed after a newer one was built must not clear the newer one's
    // pointer.
    if (g_instance == this)
        g_instance = nullptr;
}

KAppMgr* KAppMgr::getInstance()
{
    return g_instance;
}

QObject* KAppMgr::getApp(const QString& appId) const
{
    return m_apps.value(appId);
}

void KAppMgr::setApps(const QStringList& appIds)
{
    // Pointers obtained earlier from getApp() dangle after this.
    qDeleteAll(m_apps);
    m_apps.clear();
    for (const QString& id : appIds) {
        auto* app = new QObject(this);
        app->setObjectName(id);
        m_apps.insert(id, app);
    }
}
