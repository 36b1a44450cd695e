#ifndef KTALVOIPCRESULT_H
#define KTALVOIPCRESULT_H

#include <QMetaType>
#include <QVariantMap>

namespace ktalvo {
// The answer to a call: 0 for success, and the values it returned ("data" for a pass-through
// service request, the service's answer as text).
struct KTalvoIpcResult
{
    KTalvoIpcResult() = default;
    KTalvoIpcResult(qint32 code, const QVariantMap& values) : code(code), values(values) {}

    qint32 code = 0;
    QVariantMap values;
};
} // namespace ktalvo

Q_DECLARE_METATYPE(ktalvo::KTalvoIpcResult)

#endif // KTALVOIPCRESULT_H
