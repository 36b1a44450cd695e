/*
 * Stores AI function switches in a map nested in the settings and counts command updates.
 */
#include "ktalvomanager.h"

KTalvoManager::KTalvoManager(const QVariantMap& settings, QObject* parent)
    : KTalvoService(settings, parent)
{
}

bool KTalvoManager::getSwitchState(const QString& aiFuncKey) const
{
    // A missing map or key reads as off, since an invalid QVariant converts to false.
    return m_settings.value(QStringLiteral("switchStates")).toMap().value(aiFuncKey).toBool();
}

void KTalvoManager::setSwitchState(const QString& aiFuncKey, bool on)
{
    // toMap() returns a copy, so the changed map must be inserted again.
    QVariantMap states = m_settings.value(QStringLiteral("switchStates")).toMap();
    states.insert(aiFuncKey, on);
    m_settings.insert(QStringLiteral("switchStates"), states);
}

void KTalvoManager::onTalvoFunctionCmdUpdate(KCommand* command)
{
    if (command)
        ++m_functionCmdUpdates;
}
