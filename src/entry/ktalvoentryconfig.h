#ifndef KTALVOENTRYCONFIG_H
#define KTALVOENTRYCONFIG_H

#include "config/configinfo.h"
#include "config/functioninfo.h"
#include "ktalvoentryglobal.h"

#include <QList>
#include <QVariantMap>

class KTalvoClientRequestProxy;

// Where an entry's configuration comes from: the online one when it offers something the user
// can see, otherwise the default one of the host or of the module's resources.
namespace ktalvoentryconfig {
struct EntryConfigResult
{
    bool usedDefault = false;
    bool entryVisible = true;
    QList<ConfigInfo> childList;
};

KTALVOENTRY_EXPORT EntryConfigResult getEntryConfig(KTalvoClientRequestProxy* proxy,
                                                    int equityStatus, const QString& appName);
KTALVOENTRY_EXPORT QVariantMap getOnlineEntryConfig(KTalvoClientRequestProxy* proxy,
                                                    const QString& appName);
KTALVOENTRY_EXPORT QVariantMap getDefaultEntryConfig(const QString& appName);
KTALVOENTRY_EXPORT QVariantMap loadXaDefaultEntryConfig(const QString& appName);
// The first function, depth first, that opens the task pane and that the user may use.
KTALVOENTRY_EXPORT FunctionInfo getFirstValidFuncEntryInfo(const QList<ConfigInfo>& list,
                                                           int equityStatus, bool isDefaultConfig,
                                                           bool allowCategory,
                                                           const QString& appName);
} // namespace ktalvoentryconfig

#endif // KTALVOENTRYCONFIG_H
