#ifndef KTALVODEPLOYMENT_H
#define KTALVODEPLOYMENT_H

#include "ktalvoentryglobal.h"

#include <QString>

// What the suite's deployment says about the entry: edition, intranet, entry control.
namespace ktalvodeployment {
// The host feature flag intranet version 7.
KTALVOENTRY_EXPORT bool isIntranet();
// The companion decides the entry's visibility.
KTALVOENTRY_EXPORT bool isEntryMgrControlled();
// The xa edition ("isXaVersion" of "CommercialCategory").
KTALVOENTRY_EXPORT bool isXaVersion();
// "cmd/<app>/KTalvo": the entry-control key of an application's entry.
KTALVOENTRY_EXPORT QString entryControlKey(const QString& appName);
} // namespace ktalvodeployment

#endif // KTALVODEPLOYMENT_H
