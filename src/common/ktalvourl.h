#ifndef KTALVOURL_H
#define KTALVOURL_H

#include "ktalvoentryglobal.h"

#include <QString>

// URLs the module opens come from configurations and settings: only web pages are opened,
// never local files or script.
namespace ktalvourl {
// True for an http or https URL; otherwise logs the refusal (module "ktalvoentry").
KTALVOENTRY_EXPORT bool isOpenableWebPage(const QString& url);
} // namespace ktalvourl

#endif // KTALVOURL_H
