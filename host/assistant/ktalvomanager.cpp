#include "assistant/ktalvomanager.h"

#include "taskpane/kcefviewmanager.h"

KTalvoManager::KTalvoManager(const QVariantMap& settings, QObject* parent)
    : KTalvoService(settings, parent)
{
    // Connected first, so the view is ready before any listener of the module hears the reply.
    connect(this, &KTalvoManager::sigNotifyEvent, this,
            [](const QString& talvoId, const QString& eventType, const QVariantMap&) {
                if (eventType != QLatin1String("ai_talvo_reply_register_success"))
                    return;
                if (KCefViewManager* views = KCefViewManager::instance())
                    views->setTalvoWebviewReady(talvoId);
            });
}

bool KTalvoManager::getSwitchState(const QString& aiFuncKey) const
{
    // A missing map or an unknown key gives an empty variant, which reads as false.
    return m_settings.value(QStringLiteral("switchStates")).toMap().value(aiFuncKey).toBool();
}

void KTalvoManager::onTalvoFunctionCmdUpdate(KCommand* command)
{
    if (command)
        ++m_functionCmdUpdates;
}
