#ifndef KTALVOFUNCTIONLOOKUP_H
#define KTALVOFUNCTIONLOOKUP_H

#include "config/configinfo.h"
#include "config/functioninfo.h"
#include "ktalvoentryglobal.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace ktalvofunctionlookup {
// The configured function with that key (letter case aside), depth first; a default record
// when none is found.
KTALVOENTRY_EXPORT FunctionInfo findFuncEntryInfo(const QList<ConfigInfo>& list,
                                                  const QString& key);
// Overlays request parameters on a function's map in place; nested maps are combined one
// level deep, so a request's "custom_params" adds to the function's own.
KTALVOENTRY_EXPORT void mergeRequestParams(const QVariantMap& params, QVariantMap& target);
} // namespace ktalvofunctionlookup

#endif // KTALVOFUNCTIONLOOKUP_H
