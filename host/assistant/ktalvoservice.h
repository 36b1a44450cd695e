#ifndef KTALVOSERVICE_H
#define KTALVOSERVICE_H

#include "khostglobal.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// The assistant service an application provides: its default entry configuration, whether it
// admits a configuration node, and the assistant's events.
class KHOST_EXPORT KTalvoService : public QObject
{
    Q_OBJECT
public:
    // settings: the profile's object for this application (docs/host-profile.md).
    KTalvoService(const QVariantMap& settings, QObject* parent);

    // The default entry configuration document; an empty map when there is none or it cannot
    // be read.
    QVariantMap getDefaultEntryConfig(bool ensure, const QVariantMap& params);
    // Nodes are admitted by their "ai_func_key".
    bool isNodeAdmitted(const QVariantMap& nodeMap) const;
    void notifyEvent(const QString& talvoId, const QString& eventType, const QVariantMap& params);

    // Events received, each {"talvoId", "eventType", "params"}.
    QVariantList events() const { return m_events; }

protected:
    QVariantMap m_settings;

private:
    QVariantList m_events;
    // The default configuration last read, kept while its file is unchanged: every window's
    // entry asks for it.
    QString m_defaultConfigFile;
    QDateTime m_defaultConfigModified;
    qint64 m_defaultConfigSize = -1;
    QVariantMap m_defaultConfig;
};

#endif // KTALVOSERVICE_H
