#ifndef SELFDESTROYINGCOMMAND_H
#define SELFDESTROYINGCOMMAND_H

#include "command/ktriggercommand.h"

// A trigger command that is gone when its trigger returns, as a host command is when its
// trigger closes its window: whoever triggered it must not touch it afterwards.
class SelfDestroyingCommand : public KTriggerCommand
{
public:
    using KTriggerCommand::KTriggerCommand;

protected:
    void onTriggered() override { delete this; }
};

#endif // SELFDESTROYINGCOMMAND_H
