#ifndef KLOGINNOTIFIER_H
#define KLOGINNOTIFIER_H

#include "khostglobal.h"

#include <QObject>

// The intranet edition's login notifier.
class KHOST_EXPORT KLoginNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void signalLoginStatusChanged();
};

#endif // KLOGINNOTIFIER_H
