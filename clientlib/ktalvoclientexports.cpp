#include "ktalvoclientexports.h"

#include "ktalvoclientrequestchannel.h"

#include <atomic>
#include <type_traits>

namespace {
std::atomic<bool> g_errorMessagesLoaded{false};
} // namespace

extern "C" {
// The stand-in serves no conversation sessions.
Q_DECL_EXPORT void* CreateTalvoSessionChannel()
{
    return nullptr;
}

Q_DECL_EXPORT ktalvo::KTalvoRequestChannel* CreateTalvoRequestChannel()
{
    return new KTalvoClientRequestChannel;
}

Q_DECL_EXPORT void DestroyTalvoChannel(ktalvo::KTalvoRequestChannel* channel)
{
    delete channel;
}

Q_DECL_EXPORT const char* GetErrorMessage(qint32 code)
{
    if (!g_errorMessagesLoaded)
        return "";
    switch (code) {
    case 0:
        return "success";
    case -1:
        return "no answer for the request";
    default:
        return "unknown error";
    }
}

Q_DECL_EXPORT void InitErrorMessageResource()
{
    g_errorMessagesLoaded = true;
}
}

static_assert(std::is_same<decltype(&CreateTalvoSessionChannel),
                           ktalvo::CreateTalvoSessionChannelFunc>::value,
              "CreateTalvoSessionChannel");
static_assert(std::is_same<decltype(&CreateTalvoRequestChannel),
                           ktalvo::CreateTalvoRequestChannelFunc>::value,
              "CreateTalvoRequestChannel");
static_assert(std::is_same<decltype(&DestroyTalvoChannel), ktalvo::DestroyTalvoChannelFunc>::value,
              "DestroyTalvoChannel");
static_assert(std::is_same<decltype(&GetErrorMessage), ktalvo::GetErrorMessageFunc>::value,
              "GetErrorMessage");
static_assert(
    std::is_same<decltype(&InitErrorMessageResource), ktalvo::InitErrorMessageResourceFunc>::value,
    "InitErrorMessageResource");
