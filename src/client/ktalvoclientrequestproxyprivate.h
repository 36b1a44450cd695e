#ifndef KTALVOCLIENTREQUESTPROXYPRIVATE_H
#define KTALVOCLIENTREQUESTPROXYPRIVATE_H

#include "ktalvoentryglobal.h"
#include "ktalvorequestchannel.h"

#include <QObject>
#include <QVariantMap>

class KTalvoClientModule;

// Owns the client library loader and its request channel, both made on the first request.
class KTALVOENTRY_EXPORT KTalvoClientRequestProxyPrivate : public QObject
{
    Q_OBJECT
public:
    KTalvoClientRequestProxyPrivate();
    ~KTalvoClientRequestProxyPrivate() override;

    QVariantMap getTalvoEntryConfig(const QVariantMap& params);
    QString asyncCall(const QString& method, QGenericArgument arg, QObject* receiver,
                      const QString& callbackSlot);

Q_SIGNALS:
    // May be emitted from a thread of the client library.
    void sigFpcEntryConfigChanged();

private:
    void ensureChannel();
    ktalvo::KTalvoRequestChannel::ConfigCallback configChangedCallback();

    bool m_channelTried = false;
    KTalvoClientModule* m_module = nullptr;
    ktalvo::KTalvoRequestChannel* m_channel = nullptr;
};

#endif // KTALVOCLIENTREQUESTPROXYPRIVATE_H
