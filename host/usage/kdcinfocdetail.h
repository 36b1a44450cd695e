#ifndef KDCINFOCDETAIL_H
#define KDCINFOCDETAIL_H

#include "khostglobal.h"

#include <QString>

// Details the usage sink knows about the machine and this installation: the device's id, and
// the identity the suite reports (version, distribution channel MC, installation GUID, hardware
// id HDID, from the profile's "client").
class KHOST_EXPORT KDcInfoCDetail
{
public:
    KDcInfoCDetail() = delete;
    // The device's id (the profile's "deviceId"); empty when not set.
    static QString getUuid();
    static QString getVersion();
    static QString getMC();
    static QString getGuid();
    static QString getHdid();
};

#endif // KDCINFOCDETAIL_H
