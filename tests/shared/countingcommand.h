#ifndef COUNTINGCOMMAND_H
#define COUNTINGCOMMAND_H

#include "command/ktriggercommand.h"

// A trigger command that counts its activations through the protected hook.
class CountingCommand : public KTriggerCommand
{
public:
    using KTriggerCommand::KTriggerCommand;
    int count = 0;

protected:
    void onTriggered() override { ++count; }
};

#endif // COUNTINGCOMMAND_H
