#include "command/ktriggercommand.h"

KTriggerCommand::KTriggerCommand(QObject* host, QObject* parent) : KCommand(host, parent) {}

void KTriggerCommand::trigger()
{
    onTriggered();
}

// An override must call this one if triggered() is still to be emitted.
void KTriggerCommand::onTriggered()
{
    Q_EMIT triggered();
}
