#ifndef KDOMAINMGR_H
#define KDOMAINMGR_H

#include "khostglobal.h"

#include <QObject>

// The suite's domain manager: the web addresses of the suite's services by name ("nubo"),
// from the profile's "domains".
class KHOST_EXPORT KDomainMgr : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Empty for a name the profile does not give.
    QString getDomainUrl(const QString& name) const;
};

#endif // KDOMAINMGR_H
