/*
 * Passes requests to the private object, which owns the library and the channel, and relays its
 * change signal. The relay is connected in getTalvoEntryConfig(), so a proxy used only for
 * asyncCall() does not emit it.
 */
#include "ktalvoclientrequestproxy.h"

#include "ktalvoclientrequestproxyprivate.h"

KTalvoClientRequestProxy::KTalvoClientRequestProxy(const QString& name)
    : QObject(nullptr), d(new KTalvoClientRequestProxyPrivate), m_name(name)
{
}

KTalvoClientRequestProxy::~KTalvoClientRequestProxy()
{
    delete d;
}

// Connecting first means a change announced during the request is not missed; UniqueConnection
// keeps repeated calls from relaying one change twice.
QVariantMap KTalvoClientRequestProxy::getTalvoEntryConfig(const QVariantMap& params)
{
    // Automatic, so that a change announced from the library's thread arrives on ours.
    connect(d, &KTalvoClientRequestProxyPrivate::sigFpcEntryConfigChanged, this,
            &KTalvoClientRequestProxy::sigFpcEntryConfigChanged, Qt::UniqueConnection);
    return d->getTalvoEntryConfig(params);
}

QString KTalvoClientRequestProxy::asyncCall(QGenericArgument arg, QObject* receiver,
                                            const QString& callbackSlot)
{
    return d->asyncCall(QStringLiteral("talvoIpcCall"), arg, receiver, callbackSlot);
}
