#ifndef KACCOUNTSDK_H
#define KACCOUNTSDK_H

#include "account/kaccount.h"
#include "khostglobal.h"

#include <QObject>
#include <QVariantList>

// The suite's account service: who is logged in, and a notification when that changes.
class KHOST_EXPORT KAccountSDK : public QObject
{
    Q_OBJECT
public:
    explicit KAccountSDK(QObject* parent = nullptr);

    bool isLoggedIn() const { return m_loggedIn; }
    QString userId() const { return m_userId; }
    // The account of that name; an empty name is the current account. Null for another name.
    const KAccount* getAccount(const QString& name) const;
    // The host changes the account (login, logout); listeners are told.
    void setAccount(bool loggedIn, const QString& userId);

    // slot is in Qt's SLOT() string form, e.g. "1onLoginStatusChanged()".
    bool connectToLoginInfoChanged(const QString& pluginName, QObject* receiver, const char* slot);
    // Every connectToLoginInfoChanged asked, in order: {"pluginName", "receiver" (class),
    // "slot", "connected"}.
    QVariantList loginListeners() const { return m_loginListeners; }

Q_SIGNALS:
    void loginInfoChanged();
    // Another account (another user id) became the current one.
    void currentAccountChanged();

private:
    bool m_loggedIn = false;
    QString m_userId;
    KAccount m_current;
    QVariantList m_loginListeners;
};

#endif // KACCOUNTSDK_H
