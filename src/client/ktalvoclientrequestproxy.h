#ifndef KTALVOCLIENTREQUESTPROXY_H
#define KTALVOCLIENTREQUESTPROXY_H

#include "ktalvoentryglobal.h"

#include <QGenericArgument>
#include <QObject>
#include <QVariantMap>

class KTalvoClientRequestProxyPrivate;

// The entry's door to the assistant client library: the online entry configuration, the
// pass-through call, and the configuration-changed notification on the GUI thread.
class KTALVOENTRY_EXPORT KTalvoClientRequestProxy : public QObject
{
    Q_OBJECT
public:
    explicit KTalvoClientRequestProxy(const QString& name);
    ~KTalvoClientRequestProxy() override;

    QString name() const { return m_name; }

    // Empty when there is no online configuration. Also starts forwarding
    // sigFpcEntryConfigChanged.
    QVariantMap getTalvoEntryConfig(const QVariantMap& params);
    // arg names a ktalvo::KTalvoIpcArg; the library answers by invoking callbackSlot on
    // receiver with (QString, ktalvo::KTalvoIpcResult).
    QString asyncCall(QGenericArgument arg, QObject* receiver, const QString& callbackSlot);

Q_SIGNALS:
    void sigFpcEntryConfigChanged();

private:
    KTalvoClientRequestProxyPrivate* d;
    QString m_name;
};

#endif // KTALVOCLIENTREQUESTPROXY_H
