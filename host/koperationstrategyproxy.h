#ifndef KOPERATIONSTRATEGYPROXY_H
#define KOPERATIONSTRATEGYPROXY_H

#include "khostglobal.h"

#include <QGenericArgument>
#include <QObject>
#include <QVariantMap>

// The suite's operation-strategy service: decisions of the operations team, asked by message
// type. Known types: 2560 (the AI show list, answered later through a named slot) and 2563
// (whether a node's "ai_show" strategy lets it show).
class KHOST_EXPORT KOperationStrategyProxy : public QObject
{
    Q_OBJECT
public:
    // settings: the profile's "operationStrategy" object.
    KOperationStrategyProxy(const QVariantMap& settings, QObject* parent);

    // 2560: arguments bool, QString, QObject* receiver, QString slot; the slot is called from
    //       the event loop with the show list (QVariantList).
    // 2563: return bool; argument const QString& strategy text.
    // False for an unknown type or arguments of the wrong type.
    bool Invoke(int messageType, QGenericReturnArgument ret = QGenericReturnArgument(),
                QGenericArgument a0 = QGenericArgument(), QGenericArgument a1 = QGenericArgument(),
                QGenericArgument a2 = QGenericArgument(), QGenericArgument a3 = QGenericArgument());
    bool Invoke(int messageType, QGenericArgument a0, QGenericArgument a1 = QGenericArgument(),
                QGenericArgument a2 = QGenericArgument(), QGenericArgument a3 = QGenericArgument());

private:
    QVariantMap m_settings;
};

#endif // KOPERATIONSTRATEGYPROXY_H
