#include "ktalvoaccountsdk.h"

#include <dlfcn.h>

namespace ktalvoaccountsdk {
const char* const kLibraryFile = "libkaccountsdk.so";

GetAccountInterfaceFunc findLoadedAccountInterface(const char* libraryFile)
{
    // RTLD_NOLOAD: only a library the process has already loaded is found. The handle is kept,
    // pinning the library while the function may be called.
    void* handle = dlopen(libraryFile, RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return nullptr;
    auto function = reinterpret_cast<GetAccountInterfaceFunc>(dlsym(handle, "GetAccountInterface"));
    if (!function)
        dlclose(handle);
    return function;
}

QString currentUserId()
{
    static const GetAccountInterfaceFunc getAccountInterface =
        findLoadedAccountInterface(kLibraryFile);
    IKAccountInterface* account = nullptr;
    if (!getAccountInterface || getAccountInterface(&account) != 0 || !account)
        return QString();
    const IKAccountUserInfo* user = account->getUserInfo();
    return user ? user->userId() : QString();
}
} // namespace ktalvoaccountsdk
