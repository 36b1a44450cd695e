#ifndef KTALVONOTIFY_H
#define KTALVONOTIFY_H

#include "ktalvoentryglobal.h"

#include <QString>
#include <QVariantMap>

namespace ktalvonotify {
// Delivers one assistant event to the application's assistant service, else its manager.
KTALVOENTRY_EXPORT void notifyTalvoManagerEvent(const QString& talvoId, const QString& eventType,
                                                const QVariantMap& params, const QString& appName);
} // namespace ktalvonotify

#endif // KTALVONOTIFY_H
