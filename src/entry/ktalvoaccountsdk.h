#ifndef KTALVOACCOUNTSDK_H
#define KTALVOACCOUNTSDK_H

#include "ktalvoentryglobal.h"

#include "account/ikaccountinterface.h"

#include <QString>

// The account SDK's library as the entry reaches it: only when the suite has loaded it already.
namespace ktalvoaccountsdk {
// The library's file name, as the suite loads it.
extern KTALVOENTRY_EXPORT const char* const kLibraryFile;
// "GetAccountInterface" of that library when it is loaded in the process; null otherwise. It
// never loads the library; one it finds stays loaded for the life of the process, so the
// function stays valid.
KTALVOENTRY_EXPORT GetAccountInterfaceFunc findLoadedAccountInterface(const char* libraryFile);
// The signed-in user's id through the SDK's library, looked up once per process; empty when
// the library was not loaded at that moment, nobody is signed in or the call fails.
KTALVOENTRY_EXPORT QString currentUserId();
} // namespace ktalvoaccountsdk

#endif // KTALVOACCOUNTSDK_H
