#include "ktalvoclientexports.h"

#include "ktalvoclientrequestchannel.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <atomic>
#include <type_traits>

namespace {
std::atomic<bool> g_errorMessagesLoaded{false};

// The channels handed out and not yet destroyed. A channel's code and thread live in this
// library, so one that is still alive when the library is unloaded goes with it, first.
class LiveChannels
{
public:
    ~LiveChannels() { qDeleteAll(m_channels); }
    void add(ktalvo::KTalvoRequestChannel* channel)
    {
        QMutexLocker lock(&m_mutex);
        m_channels.insert(channel);
    }
    bool take(ktalvo::KTalvoRequestChannel* channel)
    {
        QMutexLocker lock(&m_mutex);
        return m_channels.remove(channel);
    }

private:
    QMutex m_mutex;
    QSet<ktalvo::KTalvoRequestChannel*> m_channels;
};
LiveChannels g_liveChannels;
} // namespace

extern "C" {
// The stand-in serves no conversation sessions.
Q_DECL_EXPORT void* CreateTalvoSessionChannel()
{
    return nullptr;
}

Q_DECL_EXPORT ktalvo::KTalvoRequestChannel* CreateTalvoRequestChannel()
{
    auto* channel = new KTalvoClientRequestChannel;
    g_liveChannels.add(channel);
    return channel;
}

// Only a channel of this library that is still alive: anything else is left alone.
Q_DECL_EXPORT void DestroyTalvoChannel(ktalvo::KTalvoRequestChannel* channel)
{
    if (g_liveChannels.take(channel))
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
