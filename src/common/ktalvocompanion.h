#ifndef KTALVOCOMPANION_H
#define KTALVOCOMPANION_H

#include "ktalvoentryglobal.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

class QWidget;

// The entry's calls to the companion "ktalvoentrylite", by method name. Each leaves its
// result at the default the caller gives when the companion cannot answer.
namespace ktalvocompanion {
// getEntryVisible(key): visible keeps its value when the call fails.
KTALVOENTRY_EXPORT void getEntryVisible(QObject* companion, const QString& key, bool& visible);
// getEquityStatus(): 0 when the call fails.
KTALVOENTRY_EXPORT int getEquityStatus(QObject* companion);
// getAIBrandCfgMap(): empty when the call fails.
KTALVOENTRY_EXPORT QVariantMap getAIBrandCfgMap(QObject* companion);
// triggerTalvo(window, key, params) from the event loop. The window is guarded: the companion
// receives null when it is gone by then. False when the companion has no such method.
KTALVOENTRY_EXPORT bool triggerTalvo(QObject* companion, QWidget* window, const QString& key,
                                     const QVariantMap& params);
// checkAIAccess(request, receiver, slotName): false when refused or when the call fails.
KTALVOENTRY_EXPORT bool checkAIAccess(QObject* companion, const QVariantMap& request,
                                      QObject* receiver, const QString& slotName);
KTALVOENTRY_EXPORT void getIntranetDeepseekConfig(QObject* companion, int& mode);
KTALVOENTRY_EXPORT void setIntranetDeepseekConfig(QObject* companion, int mode);
// getGlobalCotSwitchVisibleAsync(): the companion answers later with sigHasCotFunction.
KTALVOENTRY_EXPORT void getGlobalCotSwitchVisibleAsync(QObject* companion);
// insertCotStatusMgrKeys(appName, cotKey, intentionCode): a function with a chain-of-thought
// switch of its own.
KTALVOENTRY_EXPORT void insertCotStatusMgrKeys(QObject* companion, const QString& appName,
                                               const QString& cotKey, const QString& intentionCode);
// The companion shows its own settings page (from the event loop).
KTALVOENTRY_EXPORT void invokeAISetting(const QString& appName);
} // namespace ktalvocompanion

#endif // KTALVOCOMPANION_H
