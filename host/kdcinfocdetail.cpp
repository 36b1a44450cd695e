/*
 * Answers the device id from the application's profile, read at each call.
 */
#include "kdcinfocdetail.h"

#include "kcoreapplication.h"

QString KDcInfoCDetail::getUuid()
{
    const KCoreApplication* app = KCoreApplication::instance();
    return app ? app->profile().deviceId() : QString();
}
