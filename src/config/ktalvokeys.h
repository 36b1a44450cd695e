#ifndef KTALVOKEYS_H
#define KTALVOKEYS_H

#include "ktalvoentryglobal.h"

#include <QString>

// The keys of an entry configuration (KConfigVocabulary holds them all), as constants; a show
// request carries a function's fields under the same keys.
namespace ktalvokeys {
// The document and its entry.
extern KTALVOENTRY_EXPORT const QString kEntryInfo;
extern KTALVOENTRY_EXPORT const QString kEntryVisible;
extern KTALVOENTRY_EXPORT const QString kChildList;
// Every node; "tips" holds a "title" and a "content" of its own.
extern KTALVOENTRY_EXPORT const QString kType;
extern KTALVOENTRY_EXPORT const QString kTitle;
extern KTALVOENTRY_EXPORT const QString kIcon;
extern KTALVOENTRY_EXPORT const QString kContent;
extern KTALVOENTRY_EXPORT const QString kAiFuncKey;
extern KTALVOENTRY_EXPORT const QString kAppId;
extern KTALVOENTRY_EXPORT const QString kCmdId;
extern KTALVOENTRY_EXPORT const QString kVisible;
extern KTALVOENTRY_EXPORT const QString kEnable;
extern KTALVOENTRY_EXPORT const QString kHotKey;
extern KTALVOENTRY_EXPORT const QString kCustomParams;
extern KTALVOENTRY_EXPORT const QString kEquityTypes;
extern KTALVOENTRY_EXPORT const QString kTips;
// Categories, directories and functions.
extern KTALVOENTRY_EXPORT const QString kHaveSeparator;
extern KTALVOENTRY_EXPORT const QString kButtonType;
extern KTALVOENTRY_EXPORT const QString kPluginName;
extern KTALVOENTRY_EXPORT const QString kExecAction;
extern KTALVOENTRY_EXPORT const QString kIsSwitch;
} // namespace ktalvokeys

#endif // KTALVOKEYS_H
