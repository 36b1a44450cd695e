#ifndef KFPCCOMB_H
#define KFPCCOMB_H

#include "config/kfpccombdata.h"
#include "khostglobal.h"

#include <QObject>

// The suite's remote feature-configuration store: records by number, as the service last sent
// them (the profile's "featureConfig").
class KHOST_EXPORT KFpccomb : public QObject
{
    Q_OBJECT
public:
    // Null while no application object runs.
    static KFpccomb* getInstance();

    // Null when the service sent no record of that number.
    QSharedPointer<KFpccombData> getData(int id) const;

private:
    using QObject::QObject;
};

#endif // KFPCCOMB_H
