#ifndef KTALVOIPCARG_H
#define KTALVOIPCARG_H

#include <QMetaType>
#include <QString>
#include <QVariantMap>

namespace ktalvo {
// One call over the request channel: what kind of call it is ("__request__" for a
// pass-through service request) and its parameters ("data" and "ext" for that kind).
struct KTalvoIpcArg
{
    KTalvoIpcArg() = default;
    KTalvoIpcArg(const QString& kind, const QVariantMap& params) : kind(kind), params(params) {}

    QString kind;
    QVariantMap params;
};
} // namespace ktalvo

Q_DECLARE_METATYPE(ktalvo::KTalvoIpcArg)

#endif // KTALVOIPCARG_H
