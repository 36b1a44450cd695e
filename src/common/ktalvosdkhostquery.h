#ifndef KTALVOSDKHOSTQUERY_H
#define KTALVOSDKHOSTQUERY_H

#include "common/ktalvohostquery.h"

// The host query answered by the suite's SDK: every call asks the host afresh.
class KTALVOENTRY_EXPORT KTalvoSdkHostQuery : public KTalvoHostQuery
{
public:
    // The one the module's code asks; it holds nothing.
    static const KTalvoSdkHostQuery& instance();

    bool isSwitchOn(const QString& name) const override;
    bool configBool(const QString& section, const QString& key) const override;
    QVariant pluginValue(const QString& key, const QVariant& fallback) const override;
    bool hasFeature(quint64 bit) const override;
    bool isEntryHidden(const QString& controlKey) const override;
    QString runtimeAppName() const override;
    QString currentAppName() const override;
    bool isPluginConfigured(const QString& hostApp, const QString& name) const override;
    std::optional<QString> pluginVersion(const QString& name) const override;
    QObject* pluginInstance(const QString& name) const override;
    AppPresence appPresence(const QString& appId) const override;
    bool isNodeAdmitted(const QString& appName, const NodeMapSource& node) const override;
    bool isAiShowAllowed(const QString& aiShow) const override;
    KxApplication* application() const override;
    KxMainWindow* currentMainWindow() const override;
    QIcon themedIcon(QObject* owner, const QString& path) const override;
};

#endif // KTALVOSDKHOSTQUERY_H
