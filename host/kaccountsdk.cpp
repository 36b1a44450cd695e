/*
 * Holds the login state and hands out one account object that is updated in place, so a pointer
 * from getAccount shows later changes too.
 */
#include "kaccountsdk.h"

KAccountSDK::KAccountSDK(QObject* parent) : QObject(parent) {}

void KAccountSDK::setAccount(bool loggedIn, const QString& userId)
{
    // Setting the same state again emits nothing.
    if (m_loggedIn == loggedIn && m_userId == userId)
        return;
    const bool otherAccount = m_userId != userId;
    m_loggedIn = loggedIn;
    m_userId = userId;
    m_current.m_loggedIn = loggedIn;
    m_current.m_userId = userId;
    // Emitted after both copies are updated, so slots read the new state; currentAccountChanged
    // follows only for another user id.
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
    Q_UNUSED(pluginName);
    if (!receiver || !slot)
        return false;
    return bool(connect(this, SIGNAL(loginInfoChanged()), receiver, slot));
}
