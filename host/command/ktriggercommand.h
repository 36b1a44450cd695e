#ifndef KTRIGGERCOMMAND_H
#define KTRIGGERCOMMAND_H

#include "command/kcommand.h"

// A command that runs an action when activated; knows where it was activated from.
class KHOST_EXPORT KTriggerCommand : public KCommand
{
    Q_OBJECT
public:
    KTriggerCommand(QObject* host, QObject* parent);

    // Where the current activation came from ("ViewRightMenu" for a context menu, empty for
    // the ribbon).
    QString entrance() const { return m_entrance; }
    void setEntrance(const QString& entrance) { m_entrance = entrance; }

    // Runs onTriggered().
    void trigger() override;

protected:
    // What activation does; the base announces triggered().
    virtual void onTriggered();

private:
    QString m_entrance;
};

#endif // KTRIGGERCOMMAND_H
