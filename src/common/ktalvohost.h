#ifndef KTALVOHOST_H
#define KTALVOHOST_H

#include "ktalvoentryglobal.h"

#include <QObject>
#include <QString>

// The host objects every part of the module looks up the same way.
namespace ktalvohost {
// The companion plug-in's instance object "ktalvoentrylite"; null while it is not registered.
KTALVOENTRY_EXPORT QObject* companionObject();
// The running application's name: the application object's, else the host runtime's.
KTALVOENTRY_EXPORT QString currentAppName();
} // namespace ktalvohost

#endif // KTALVOHOST_H
