// The account SDK's library: its C entry point answers from the application's account service.
#include "account/ikaccountinterface.h"
#include "account/kaccountsdk.h"
#include "app/kcoreapplication.h"

namespace {
// Looks the account up afresh each time, so answers follow a profile change. Null when the
// application object or its account service is missing.
const KAccount* currentAccount()
{
    const KCoreApplication* app = KCoreApplication::instance();
    const KAccountSDK* sdk = app ? app->getAccountSDK() : nullptr;
    return sdk ? sdk->getAccount(QString()) : nullptr;
}

class UserInfo : public IKAccountUserInfo
{
public:
    QString userId() const override
    {
        const KAccount* account = currentAccount();
        return account ? account->userId() : QString();
    }
};

class AccountInterface : public IKAccountInterface
{
public:
    const IKAccountUserInfo* getUserInfo() const override
    {
        // The result points into the static AccountInterface, so callers must not delete it. It
        // stays the same object from one login to the next, and its userId() reads the account
        // only when called.
        const KAccount* account = currentAccount();
        return account && account->isLoggedIn() ? &m_user : nullptr;
    }

private:
    UserInfo m_user;
};
} // namespace

extern "C" Q_DECL_EXPORT long GetAccountInterface(IKAccountInterface** account)
{
    static AccountInterface instance;
    // Tested first because the later failure path writes through the pointer: -1 writes nothing,
    // -2 stores null.
    if (!account)
        return -1;
    if (!KCoreApplication::instance()) {
        *account = nullptr;
        return -2;
    }
    *account = &instance;
    return 0;
}
