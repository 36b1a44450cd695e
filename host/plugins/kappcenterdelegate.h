#ifndef KAPPCENTERDELEGATE_H
#define KAPPCENTERDELEGATE_H

#include "khostglobal.h"

#include <QObject>
#include <QVariant>
#include <QVariantMap>

// The suite's app centre as plug-ins reach it: operations called by method name.
class KHOST_EXPORT KAppCenterDelegate : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // "runAppByCmdObj" starts an application: journals {"call": "runAppByCmdObj", "args": args}
    // and returns true. Any other name: a host warning naming it, an invalid QVariant.
    QVariant callByName(const QString& method, const QVariantMap& args);
};

#endif // KAPPCENTERDELEGATE_H
