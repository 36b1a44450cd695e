#ifndef KTALVOFUNCTIONLOOKUP_H
#define KTALVOFUNCTIONLOOKUP_H

#include "config/configinfo.h"
#include "config/functioninfo.h"
#include "ktalvoentryglobal.h"

#include <QList>
#include <QString>

namespace ktalvofunctionlookup {
// The configured function with that key (letter case aside), depth first; a default record
// when none is found.
KTALVOENTRY_EXPORT FunctionInfo findFuncEntryInfo(const QList<ConfigInfo>& list,
                                                  const QString& key);
} // namespace ktalvofunctionlookup

#endif // KTALVOFUNCTIONLOOKUP_H
