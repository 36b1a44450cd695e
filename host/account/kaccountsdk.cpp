/*
 * Holds the current login and tells listeners when it changes. The new state is stored before any
 * signal goes out, also in the account object that getAccount points to, so a slot that reads it
 * back sees the new values.
 */
#include "account/kaccountsdk.h"

#include "runtime/khostjournal.h"

KAccountSDK::KAccountSDK(QObject* parent) : QObject(parent) {}

void KAccountSDK::setAccount(bool loggedIn, const QString& userId)
{
    if (m_loggedIn == loggedIn && m_userId == userId)
        return;
    // Taken before m_userId is overwritten. Logging out with the id kept emits only
    // loginInfoChanged; going from "a" to "b" emits both signals.
    const bool otherAccount = m_userId != userId;
    m_loggedIn = loggedIn;
    m_userId = userId;
    m_current.m_loggedIn = loggedIn;
    m_current.m_userId = userId;
    Q_EMIT loginInfoChanged();
    if (otherAccount)
        Q_EMIT currentAccountChanged();
}

const KAccount* KAccountSDK::getAccount(const QString& name) const
{
    return name.isEmpty() ? &m_current : nullptr;
}

bool KAccountSDK::connectToLoginInfoChanged(const QString& pluginName, QObject* receiver,
                                            const char* slot)
{
    const bool connected =
        receiver && slot && bool(connect(this, SIGNAL(loginInfoChanged()), receiver, slot));
    // Failed requests are recorded too, with a null receiver or slot left as an invalid value.
    m_loginListeners.append(khostjournal::ownedCopy(QVariantMap{
        {QStringLiteral("pluginName"), pluginName},
        {QStringLiteral("receiver"),
         receiver ? QVariant(QString::fromLatin1(receiver->metaObject()->className()))
                  : QVariant()},
        {QStringLiteral("slot"), slot ? QVariant(QString::fromLatin1(slot)) : QVariant()},
        {QStringLiteral("connected"), connected}}));
    return connected;
}
