#ifndef FAKEHOSTQUERY_H
#define FAKEHOSTQUERY_H

#include "common/ktalvohostquery.h"

#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

// A host that answers with the values a test gives it, built in the row of a case table:
// FakeHostQuery().switchOn("AIProductCertify").strategy("ai_show_beta", true). It starts as a
// bare host: no switch, no feature bit, no plug-in, an app centre without applications, no
// assistant, no operation strategy, no instance object and no application object. Header-only: only
// tests that link the module include it.
class FakeHostQuery : public KTalvoHostQuery
{
public:
    FakeHostQuery& switchOn(const QString& name)
    {
        m_switches.insert(name);
        return *this;
    }
    FakeHostQuery& configBool(const QString& section, const QString& key, bool on)
    {
        m_values.insert(section + QLatin1Char('/') + key, on);
        return *this;
    }
    FakeHostQuery& pluginValue(const QString& key, const QVariant& value)
    {
        m_pluginValues.insert(key, value);
        return *this;
    }
    FakeHostQuery& features(quint64 bits)
    {
        m_features = bits;
        return *this;
    }
    FakeHostQuery& entryHidden(const QString& controlKey)
    {
        m_hiddenEntries.insert(controlKey);
        return *this;
    }
    FakeHostQuery& runtimeApp(const QString& name)
    {
        m_runtimeApp = name;
        return *this;
    }
    FakeHostQuery& currentApp(const QString& name)
    {
        m_currentApp = name;
        return *this;
    }
    // Configured for the host application hostApp (an empty hostApp: the running one).
    FakeHostQuery& pluginConfigured(const QString& hostApp, const QString& name)
    {
        m_configuredPlugins.insert(hostApp + QLatin1Char('/') + name);
        return *this;
    }
    FakeHostQuery& pluginInstalled(const QString& name, const QString& version)
    {
        m_pluginVersions.insert(name, version);
        return *this;
    }
    // Registers an instance object ("ktalvoentrylite" is the companion's).
    FakeHostQuery& instanceObject(const QString& name, QObject* object)
    {
        m_instances.insert(name, object);
        return *this;
    }
    FakeHostQuery& withoutAppManager()
    {
        m_hasAppManager = false;
        return *this;
    }
    FakeHostQuery& app(const QString& appId)
    {
        m_apps.insert(appId);
        return *this;
    }
    // The assistant of appName admits the node of this "ai_func_key".
    FakeHostQuery& admits(const QString& appName, const QString& aiFuncKey)
    {
        m_admitted.insert(appName + QLatin1Char('/') + aiFuncKey);
        return *this;
    }
    // The operation strategy answers for this "ai_show" value.
    FakeHostQuery& strategy(const QString& aiShow, bool allowed)
    {
        m_strategies.insert(aiShow, allowed);
        return *this;
    }

    bool isSwitchOn(const QString& name) const override { return m_switches.contains(name); }
    bool configBool(const QString& section, const QString& key) const override
    {
        return m_values.value(section + QLatin1Char('/') + key);
    }
    QVariant pluginValue(const QString& key, const QVariant& fallback) const override
    {
        return m_pluginValues.value(key, fallback);
    }
    bool hasFeature(quint64 bit) const override { return bit != 0 && (m_features & bit) == bit; }
    bool isEntryHidden(const QString& controlKey) const override
    {
        return m_hiddenEntries.contains(controlKey);
    }
    QString runtimeAppName() const override { return m_runtimeApp; }
    QString currentAppName() const override
    {
        return m_currentApp.isEmpty() ? m_runtimeApp : m_currentApp;
    }
    bool isPluginConfigured(const QString& hostApp, const QString& name) const override
    {
        return m_configuredPlugins.contains(hostApp + QLatin1Char('/') + name);
    }
    std::optional<QString> pluginVersion(const QString& name) const override
    {
        const auto found = m_pluginVersions.constFind(name);
        if (found == m_pluginVersions.constEnd())
            return std::nullopt;
        return *found;
    }
    QObject* pluginInstance(const QString& name) const override { return m_instances.value(name); }
    AppPresence appPresence(const QString& appId) const override
    {
        if (!m_hasAppManager)
            return AppPresence::NoAppManager;
        return m_apps.contains(appId) ? AppPresence::Present : AppPresence::Absent;
    }
    bool isNodeAdmitted(const QString& appName, const NodeMapSource& node) const override
    {
        return m_admitted.contains(appName + QLatin1Char('/') +
                                   node().value(QStringLiteral("ai_func_key")).toString());
    }
    bool isAiShowAllowed(const QString& aiShow) const override
    {
        return m_strategies.value(aiShow, false);
    }
    // No application object: what needs one is the SDK host's to test.
    KxApplication* application() const override { return nullptr; }
    KxMainWindow* currentMainWindow() const override { return nullptr; }
    QIcon themedIcon(QObject*, const QString&) const override { return QIcon(); }

private:
    QSet<QString> m_switches;
    QHash<QString, bool> m_values;
    QVariantMap m_pluginValues;
    quint64 m_features = 0;
    QSet<QString> m_hiddenEntries;
    QString m_runtimeApp = QStringLiteral("qor");
    QString m_currentApp;
    QSet<QString> m_configuredPlugins;
    QHash<QString, QString> m_pluginVersions;
    QHash<QString, QPointer<QObject>> m_instances;
    bool m_hasAppManager = true;
    QSet<QString> m_apps;
    QSet<QString> m_admitted;
    QHash<QString, bool> m_strategies;
};

// Rows of case tables carry whole hosts.
Q_DECLARE_METATYPE(FakeHostQuery)

#endif // FAKEHOSTQUERY_H
