#ifndef KTALVOHOSTQUERY_H
#define KTALVOHOSTQUERY_H

#include "ktalvoentryglobal.h"

#include <QIcon>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class KxApplication;
class KxMainWindow;
class QObject;

// What the module asks of the host: the configuration centre, feature bits, entry control,
// plug-ins, the assistant service and the application. The rules and the entry's flows ask
// through a reference to this, so that tests hand them a fake with the values of each case;
// KTalvoSdkHostQuery answers from the host itself.
class KTALVOENTRY_EXPORT KTalvoHostQuery
{
public:
    enum class AppPresence
    {
        NoAppManager,
        Absent,
        Present
    };
    // The node as the host judges it as a whole; built only when an answer needs it.
    using NodeMapSource = std::function<QVariantMap()>;

    virtual ~KTalvoHostQuery();

    // A configuration-centre switch (a name of "support").
    virtual bool isSwitchOn(const QString& name) const = 0;
    // A configuration-centre value of a section, read as a bool.
    virtual bool configBool(const QString& section, const QString& key) const = 0;
    // A plug-in value of the configuration centre's store (key without the "plugins/" prefix);
    // fallback when it is not set.
    virtual QVariant pluginValue(const QString& key, const QVariant& fallback) const = 0;
    // A feature bit of the host.
    virtual bool hasFeature(quint64 bit) const = 0;
    // Entry control hides the entry of this key.
    virtual bool isEntryHidden(const QString& controlKey) const = 0;

    // The host runtime's application name ("qor", "dek", "numo", "pdf").
    virtual QString runtimeAppName() const = 0;
    // The application object's name, else the runtime's.
    virtual QString currentAppName() const = 0;

    // The plug-in is configured for the host application (an empty name: the running one).
    virtual bool isPluginConfigured(const QString& hostApp, const QString& name) const = 0;
    // The installed plug-in's "version"; none when no such plug-in is installed.
    virtual std::optional<QString> pluginVersion(const QString& name) const = 0;
    // A plug-in's instance object by its exact name; null while it is not registered.
    virtual QObject* pluginInstance(const QString& name) const = 0;
    // The companion's instance object "ktalvoentrylite".
    QObject* companion() const;
    // An application of the app centre by its id.
    virtual AppPresence appPresence(const QString& appId) const = 0;

    // The application's assistant service, else its manager, admits the node.
    virtual bool isNodeAdmitted(const QString& appName, const NodeMapSource& node) const = 0;
    // The operation strategy lets a node with this "ai_show" value show; false without it.
    virtual bool isAiShowAllowed(const QString& aiShow) const = 0;

    // The application object; null without one (a fake host has none).
    virtual KxApplication* application() const = 0;
    // The main window the user works in; null when there is none.
    virtual KxMainWindow* currentMainWindow() const = 0;

    // The host's icon bound to the owner's "Default" colour group; null without an owner.
    virtual QIcon themedIcon(QObject* owner, const QString& path) const = 0;
};

#endif // KTALVOHOSTQUERY_H
