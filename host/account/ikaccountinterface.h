#ifndef IKACCOUNTINTERFACE_H
#define IKACCOUNTINTERFACE_H

#include <QString>

// The account SDK library's C entry point, "GetAccountInterface": it fills *account with the
// SDK's account interface and returns 0, or returns a negative code.

// Who is signed in.
class IKAccountUserInfo
{
public:
    virtual QString userId() const = 0;

protected:
    virtual ~IKAccountUserInfo() = default;
};

class IKAccountInterface
{
public:
    // The signed-in user; null while nobody is signed in.
    virtual const IKAccountUserInfo* getUserInfo() const = 0;

protected:
    virtual ~IKAccountInterface() = default;
};

extern "C" {
typedef long (*GetAccountInterfaceFunc)(IKAccountInterface** account);
}

#endif // IKACCOUNTINTERFACE_H
