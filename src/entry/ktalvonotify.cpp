/*
 * Logs an assistant event and passes it to the service the application holds under the given name,
 * or to that name's manager when there is no service.
 */
#include "ktalvonotify.h"

#include "common/ktalvolog.h"
#include "common/ktalvosdkhostquery.h"

#include "app/kxapplication.h"
#include "assistant/ktalvomanager.h"
#include "assistant/ktalvoservice.h"
#include "lite/jsonhelper.h"

namespace ktalvonotify {
void notifyTalvoManagerEvent(const QString& talvoId, const QString& eventType,
                             const QVariantMap& params, const QString& appName)
{
    ktalvolog::info(ktalvolog::localLabel("notifyTalvoManagerEvent"),
                    QStringLiteral("eventType: %1, params: %2")
                        .arg(eventType, JsonHelper::variantMapSerialize(params)));
    KxApplication* app = KTalvoSdkHostQuery::instance().application();
    if (!app)
        return;
    // Returning here keeps one event from being delivered twice. With neither a service nor a
    // manager, the event ends with the log line above.
    if (KTalvoService* service = app->getTalvoService(appName)) {
        service->notifyEvent(talvoId, eventType, params);
        return;
    }
    if (KTalvoManager* manager = app->getTalvoManager(appName))
        manager->notifyEvent(talvoId, eventType, params);
}
} // namespace ktalvonotify
