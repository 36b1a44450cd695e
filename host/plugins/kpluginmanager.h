#ifndef KPLUGINMANAGER_H
#define KPLUGINMANAGER_H

#include "khostglobal.h"
#include "plugins/kplugin.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>

// The plug-in registry: plug-ins the suite knows (with their properties) and the instance
// objects that loaded plug-ins publish by name. Names are exact: letter case counts.
class KHOST_EXPORT KPluginManager : public QObject
{
    Q_OBJECT
public:
    explicit KPluginManager(QObject* parent = nullptr);
    ~KPluginManager() override;

    // Null while no application object runs.
    static KPluginManager* getInstance();

    void registerPluginInstanceObject(const QString& name, QObject* object);
    void unRegisterPluginInstanceObject(const QString& name);
    QObject* getPluginInstanceObject(const QString& name) const;
    // Names in registration order.
    QStringList instanceObjectNames() const;

    // A plug-in object carries the properties "name", "host", "version", "state",
    // "configured" and "present".
    // An installed ("present") plug-in by name, or one being downloaded (its state is then
    // KPlugin::kStateDownloading); null when there is none.
    KPlugin* getPlugin(const QString& name) const;
    // A plug-in configured for a host application ("qor", ...); an empty host name means the
    // running application. Null when there is none.
    KPlugin* getPluginByHostName(const QString& hostName, const QString& name) const;
    // Rebuilt from the host profile.
    void reloadPlugins();
    // The remote plug-in loader's progress: a download starts (state kStateDownloading) and
    // ends installed, or back in its former state.
    void setDownloading(const QString& name, bool downloading);
    void setInstalled(const QString& name, const QString& path);

Q_SIGNALS:
    void pluginInstanceObjectRegisted(const QString& name);

private:
    QStringList m_order;
    QMap<QString, QPointer<QObject>> m_instances;
    QList<KPlugin*> m_plugins;
    // State of each plug-in being downloaded before the download began.
    QMap<QString, int> m_statesBeforeDownload;
};

#endif // KPLUGINMANAGER_H
