#ifndef KCLOUDSVRPROXY_H
#define KCLOUDSVRPROXY_H

#include "khostglobal.h"

#include <QObject>

// The suite's cloud-service proxy. Its event object broadcasts cloud messages.
class KHOST_EXPORT KCloudSvrProxy : public QObject
{
    Q_OBJECT
public:
    explicit KCloudSvrProxy(QObject* parent = nullptr);

    QObject* vellEventObject() const { return m_eventObject; }

private:
    QObject* m_eventObject;
};

// The object behind vellEventObject().
class KHOST_EXPORT KVellEventObject : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void signal_broadcast(const QString& message);
};

#endif // KCLOUDSVRPROXY_H
