#ifndef KDCINFOCDETAIL_H
#define KDCINFOCDETAIL_H

#include "khostglobal.h"

#include <QString>

// Details the usage sink knows about the machine.
class KHOST_EXPORT KDcInfoCDetail
{
public:
    KDcInfoCDetail() = delete;
    // The device's id (the profile's "deviceId"); empty when not set.
    static QString getUuid();
};

#endif // KDCINFOCDETAIL_H
