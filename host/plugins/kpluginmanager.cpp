/*
 * Keeps two separate tables: the objects plug-ins publish by name, held weakly, and the KPlugin
 * objects built from the host profile, owned as children and described by their properties.
 * Lookups scan the plug-in list and filter on those properties, so changing a property changes
 * what they return. A download enters through setDownloading(true) and leaves through setInstalled
 * or setDownloading(false); both put back the state saved when it began.
 */
#include "plugins/kpluginmanager.h"

#include "plugins/kplugin.h"
#include "runtime/khostcontext.h"
#include "runtime/khostjournal.h"
#include "runtime/kruntime.h"

namespace {
KPluginManager* g_instance = nullptr;
}

KPluginManager::KPluginManager(QObject* parent) : QObject(parent)
{
    g_instance = this;
}

KPluginManager::~KPluginManager()
{
    // A manager made later has taken over g_instance, and destroying the older one must not clear
    // it.
    if (g_instance == this)
        g_instance = nullptr;
}

KPluginManager* KPluginManager::getInstance()
{
    return g_instance;
}

void KPluginManager::registerPluginInstanceObject(const QString& name, QObject* object)
{
    if (name.isEmpty() || !object)
        return;
    // The registry outlives the plug-ins: keep no text that lives in one.
    const QString owned = khostjournal::ownedString(name);
    // Registering a name again replaces its object but keeps its first place in the order.
    if (!m_instances.contains(owned))
        m_order << owned;
    m_instances.insert(owned, object);
    Q_EMIT pluginInstanceObjectRegisted(owned);
}

void KPluginManager::unRegisterPluginInstanceObject(const QString& name)
{
    m_instances.remove(name);
    m_order.removeAll(name);
}

QObject* KPluginManager::getPluginInstanceObject(const QString& name) const
{
    // An unknown name and an object destroyed since it was registered both give null here.
    return m_instances.value(name).data();
}

QStringList KPluginManager::instanceObjectNames() const
{
    QStringList names;
    for (const QString& name : m_order) {
        // A name whose object has died stays in m_order until it is unregistered, so it is skipped
        // here.
        if (m_instances.value(name))
            names << name;
    }
    return names;
}

KPlugin* KPluginManager::getPlugin(const QString& name) const
{
    for (KPlugin* plugin : m_plugins) {
        if (plugin->property("name").toString() == name &&
            (plugin->property("present").toBool() || plugin->state() == KPlugin::kStateDownloading))
            return plugin;
    }
    return nullptr;
}

KPlugin* KPluginManager::getPluginByHostName(const QString& hostName, const QString& name) const
{
    const QString host = hostName.isEmpty() ? krt::appName() : hostName;
    for (KPlugin* plugin : m_plugins) {
        if (plugin->property("host").toString() == host &&
            plugin->property("name").toString() == name && plugin->property("configured").toBool())
            return plugin;
    }
    return nullptr;
}

void KPluginManager::reloadPlugins()
{
    // Every KPlugin pointer handed out before this call is invalid after it.
    qDeleteAll(m_plugins);
    m_plugins.clear();
    m_statesBeforeDownload.clear();
    KHostContext* host = KHostContext::instance();
    if (!host)
        return;
    for (const KHostProfile::Plugin& p : host->profile().plugins()) {
        auto* plugin = new KPlugin(this);
        plugin->setObjectName(p.name);
        plugin->setProperty("name", p.name);
        plugin->setProperty("host", p.host);
        plugin->setProperty("version", p.version);
        plugin->setProperty("state", p.state);
        plugin->setProperty("configured", p.configured);
        plugin->setProperty("present", p.present);
        m_plugins << plugin;
    }
}

void KPluginManager::setDownloading(const QString& name, bool downloading)
{
    for (KPlugin* plugin : m_plugins) {
        if (plugin->property("name").toString() != name)
            continue;
        if (downloading) {
            // Only the first start saves the state. With state 2 saved, a second start would
            // otherwise save kStateDownloading, and the end could not bring 2 back.
            if (!m_statesBeforeDownload.contains(name))
                m_statesBeforeDownload.insert(khostjournal::ownedString(name), plugin->state());
            plugin->setProperty("state", KPlugin::kStateDownloading);
        } else if (m_statesBeforeDownload.contains(name)) {
            plugin->setProperty("state", m_statesBeforeDownload.value(name));
        }
    }
    // Dropped only after the loop, as several entries may share the name and each reads the saved
    // state.
    if (!downloading)
        m_statesBeforeDownload.remove(name);
}

void KPluginManager::setInstalled(const QString& name, const QString& path)
{
    setDownloading(name, false);
    for (KPlugin* plugin : m_plugins) {
        if (plugin->property("name").toString() == name) {
            plugin->setProperty("present", true);
            plugin->setProperty("path", path);
        }
    }
}
