#ifndef KTALVOFUNCTIONOWNER_H
#define KTALVOFUNCTIONOWNER_H

#include "ktalvoentryglobal.h"

class KTalvoFunctionCmd;

// The entry that the AI tab's function commands report to, as the tab builder knows it: the
// entry sits above the builder's layer, so it connects the commands itself.
class KTALVOENTRY_EXPORT KTalvoFunctionOwner
{
public:
    virtual ~KTalvoFunctionOwner() = default;

    // The builder, for every function command it makes: connects the command's hover, leave,
    // trigger and click signals to the owner's slots for them.
    virtual void connectFunctionCmd(KTalvoFunctionCmd* command) = 0;

protected:
    KTalvoFunctionOwner() = default;
    KTalvoFunctionOwner(const KTalvoFunctionOwner&) = default;
    KTalvoFunctionOwner& operator=(const KTalvoFunctionOwner&) = default;
};

#endif // KTALVOFUNCTIONOWNER_H
