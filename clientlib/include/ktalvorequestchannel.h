#ifndef KTALVOREQUESTCHANNEL_H
#define KTALVOREQUESTCHANNEL_H

#include <QGenericArgument>
#include <QString>
#include <QVariantMap>
#include <functional>

class QObject;

namespace ktalvo {
// A request channel of the assistant client library. Created by "CreateTalvoRequestChannel"
// and handed back to "DestroyTalvoChannel"; used on the thread that created it. The order of
// the virtual operations is part of the library's binary interface.
class KTalvoRequestChannel
{
public:
    using ConfigCallback = std::function<void()>;

    virtual ~KTalvoRequestChannel() = default;

    // Sends a call; its answer is delivered later by invoking the slot named callbackSlot on
    // receiver with (QString requestId, ktalvo::KTalvoIpcResult). Returns the request id, or an
    // empty string when the call is refused and nothing will be delivered.
    virtual QString call(const QString& method, QGenericArgument arg, QObject* receiver,
                         const QString& callbackSlot) = 0;
    // Withdraws a call whose answer has not been delivered yet; false when there is none.
    virtual bool cancel(const QString& requestId) = 0;
    // The online entry configuration document, synchronously; empty when there is none.
    virtual QVariantMap entryConfig(const QVariantMap& params) = 0;
    // A readable description of the last refused call or failed request.
    virtual QString lastError() const = 0;
    // The callback is called, possibly from a thread of the library, whenever the online
    // configuration changes. One listener per owner; adding again replaces it.
    virtual void addConfigListener(QObject* owner, const ConfigCallback& callback) = 0;
    // Once this returns, the owner's listener is not called any more.
    virtual void removeConfigListener(QObject* owner, const ConfigCallback& callback) = 0;
};
} // namespace ktalvo

#endif // KTALVOREQUESTCHANNEL_H
