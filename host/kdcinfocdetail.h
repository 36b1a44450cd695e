#ifndef KDCINFOCDETAIL_H
#define KDCINFOCDETAIL_H

#include "khostglobal.h"

#include <QString>

// The identity of this installation as the suite reports it: version, distribution channel
// (MC), installation GUID and hardware id (HDID), from the profile's "client".
class KHOST_EXPORT KDcInfoCDetail
{
public:
    static QString getVersion();
    static QString getMC();
    static QString getGuid();
    static QString getHdid();
};

#endif // KDCINFOCDETAIL_H
