#ifndef KTALVOENTRYRESOURCES_H
#define KTALVOENTRYRESOURCES_H

#include "ktalvoentryglobal.h"

class QObject;
class QString;

// The module's registrations with the host (icons, theme sub-package, translation, xa
// default configurations, the instance object "ktalvoentry"), shared by the entries of every
// main window: each entry registers, and what others still use stays when one goes.
class KTALVOENTRY_EXPORT KTalvoEntryResources
{
public:
    // Files are joined to muiPath; nothing is registered when it is empty.
    static void registerFor(const QObject* entry, const QString& muiPath);
    static void unregisterFor(const QObject* entry, const QString& muiPath);

    // The entry becomes the instance object "ktalvoentry".
    static void registerInstanceObject(QObject* entry);
    // Withdraws "ktalvoentry" only when it is this entry; another live entry takes its place.
    static void unregisterInstanceObject(const QObject* entry);
};

#endif // KTALVOENTRYRESOURCES_H
