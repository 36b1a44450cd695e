/*
 * Makes the library loader and its channel on the first request and passes requests on to that
 * channel. Both request methods call ensureChannel() first and return an empty result, with a log
 * line, when there is no channel. The same step registers this object as a configuration listener,
 * so sigFpcEntryConfigChanged cannot fire before a first request.
 */
#include "ktalvoclientrequestproxyprivate.h"

#include "ktalvoclientmodule.h"
#include "logger/kxloggerlite.h"

namespace {
void logNoChannel(const QString& label)
{
    KxLoggerLite::writeInfo(QStringLiteral("KTalvoClientProxyPrivate"),
                            QStringLiteral("%1 talvochannel nullptr").arg(label));
}
} // namespace

KTalvoClientRequestProxyPrivate::KTalvoClientRequestProxyPrivate() : QObject(nullptr) {}

KTalvoClientRequestProxyPrivate::~KTalvoClientRequestProxyPrivate()
{
    // No module means no request was ever made, so there is nothing to undo.
    if (!m_module)
        return;
    // A channel of a library the host has unloaded is gone with it.
    if (m_channel && m_module->isLibraryLoaded()) {
        // Unregistered first: the library must not call back into a half-destroyed object.
        m_channel->removeConfigListener(this, configChangedCallback());
        m_module->destroyChannel(m_channel);
    }
    m_channel = nullptr;
    // Deleted after the channel, because destroyChannel() calls the library through this object.
    delete m_module;
    m_module = nullptr;
}

QVariantMap KTalvoClientRequestProxyPrivate::getTalvoEntryConfig(const QVariantMap& params)
{
    ensureChannel();
    if (!m_channel) {
        logNoChannel(QStringLiteral("KTalvoClientRequestProxyPrivate::getTalvoEntryConfig"));
        return QVariantMap();
    }
    return m_channel->entryConfig(params);
}

QString KTalvoClientRequestProxyPrivate::asyncCall(const QString& method, QGenericArgument arg,
                                                   QObject* receiver, const QString& callbackSlot)
{
    ensureChannel();
    if (!m_channel) {
        logNoChannel(QStringLiteral("KTalvoClientRequestProxyPrivate::asyncCall"));
        return QString();
    }
    return m_channel->call(method, arg, receiver, callbackSlot);
}

void KTalvoClientRequestProxyPrivate::ensureChannel()
{
    if (m_channelTried)
        return;
    // Set before the attempt: if no channel comes back, later requests find m_channel null and do
    // not try again.
    m_channelTried = true;
    m_module = new KTalvoClientModule;
    m_channel = m_module->createRequestChannel();
    if (m_channel)
        m_channel->addConfigListener(this, configChangedCallback());
}

ktalvo::KTalvoRequestChannel::ConfigCallback
KTalvoClientRequestProxyPrivate::configChangedCallback()
{
    // The functor holds a bare this and emits the signal on whichever thread calls it. The
    // destructor therefore has to remove the listener while the object still exists.
    return std::bind(&KTalvoClientRequestProxyPrivate::sigFpcEntryConfigChanged, this);
}
