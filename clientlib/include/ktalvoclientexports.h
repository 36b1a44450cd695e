#ifndef KTALVOCLIENTEXPORTS_H
#define KTALVOCLIENTEXPORTS_H

#include "ktalvorequestchannel.h"

#include <QtGlobal>

// The assistant client library's exports, found by these unmangled names:
// "CreateTalvoSessionChannel", "CreateTalvoRequestChannel", "DestroyTalvoChannel",
// "GetErrorMessage", "InitErrorMessageResource".
namespace ktalvo {
// A conversation session; null when the library serves none.
typedef void* (*CreateTalvoSessionChannelFunc)();
// A new request channel, or null.
typedef KTalvoRequestChannel* (*CreateTalvoRequestChannelFunc)();
// Hands a channel back; the library deletes it.
typedef void (*DestroyTalvoChannelFunc)(KTalvoRequestChannel* channel);
// The UTF-8 text for a result code; empty before InitErrorMessageResource. Owned by the
// library.
typedef const char* (*GetErrorMessageFunc)(qint32 code);
// Loads the texts of GetErrorMessage.
typedef void (*InitErrorMessageResourceFunc)();
} // namespace ktalvo

#endif // KTALVOCLIENTEXPORTS_H
