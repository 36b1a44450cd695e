#ifndef KTALVOLOG_H
#define KTALVOLOG_H

#include "ktalvoentryglobal.h"

#include <QString>

// The module's log line forms. Labels are qualified member names, or for file-local
// functions a grave accent followed by "anonymous-namespace'::" and the name.
namespace ktalvolog {
// "func: <label>, <level>: <message>" under the entry's module "ktalvoentry".
KTALVOENTRY_EXPORT void info(const QString& label, const QString& message);
KTALVOENTRY_EXPORT void warning(const QString& label, const QString& message);
KTALVOENTRY_EXPORT void error(const QString& label, const QString& message);

// The configuration parser's form "__ai_talvo__>func: <label>, warning: <message>" under
// "ktalvoclient".
KTALVOENTRY_EXPORT void parserWarning(const QString& label, const QString& message);

// The label of a file-local function: "`anonymous-namespace'::<name>".
KTALVOENTRY_EXPORT QString localLabel(const char* name);

extern KTALVOENTRY_EXPORT const QString kEntryModule;
} // namespace ktalvolog

#endif // KTALVOLOG_H
