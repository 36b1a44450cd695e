#ifndef KACCOUNT_H
#define KACCOUNT_H

#include "khostglobal.h"

#include <QString>

// One account of the account service.
class KHOST_EXPORT KAccount
{
public:
    bool isLoggedIn() const { return m_loggedIn; }
    // Empty while logged out.
    QString userId() const { return m_loggedIn ? m_userId : QString(); }

private:
    friend class KAccountSDK;
    bool m_loggedIn = false;
    QString m_userId;
};

#endif // KACCOUNT_H
