#ifndef KTALVOMANAGER_H
#define KTALVOMANAGER_H

#include "assistant/ktalvoservice.h"

class KCommand;

// The application's assistant manager: what the assistant service does, plus the state of the
// assistant's switches and a signal for the assistant's own events. Its event
// "ai_talvo_reply_register_success" tells the host that the named web view's script object
// registered.
class KHOST_EXPORT KTalvoManager : public KTalvoService
{
    Q_OBJECT
public:
    KTalvoManager(const QVariantMap& settings, QObject* parent);

    bool getSwitchState(const QString& aiFuncKey) const;

    Q_INVOKABLE void onTalvoFunctionCmdUpdate(KCommand* command);
    int functionCmdUpdates() const { return m_functionCmdUpdates; }

Q_SIGNALS:
    void sigNotifyEvent(const QString& talvoId, const QString& eventType,
                        const QVariantMap& params);

private:
    int m_functionCmdUpdates = 0;
};

#endif // KTALVOMANAGER_H
