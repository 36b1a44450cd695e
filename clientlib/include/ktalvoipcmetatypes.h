#ifndef KTALVOIPCMETATYPES_H
#define KTALVOIPCMETATYPES_H

#include "ktalvoipcarg.h"
#include "ktalvoipcresult.h"

namespace ktalvo {
// Makes both value types usable in queued invocations by name. Receivers may spell the types
// with or without the namespace in their slot signatures, so both spellings are registered.
// Safe to call any number of times and from either side of the channel.
inline void registerIpcMetaTypes()
{
    qRegisterMetaType<KTalvoIpcArg>("ktalvo::KTalvoIpcArg");
    qRegisterMetaType<KTalvoIpcArg>("KTalvoIpcArg");
    qRegisterMetaType<KTalvoIpcResult>("ktalvo::KTalvoIpcResult");
    qRegisterMetaType<KTalvoIpcResult>("KTalvoIpcResult");
}
} // namespace ktalvo

#endif // KTALVOIPCMETATYPES_H
