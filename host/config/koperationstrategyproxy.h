#ifndef KOPERATIONSTRATEGYPROXY_H
#define KOPERATIONSTRATEGYPROXY_H

#include "khostglobal.h"

#include <QGenericArgument>
#include <QObject>
#include <QVariantMap>

// The suite's operation-strategy service: decisions of the operations team, asked by message
// type. Known types: 2560 (the AI show list, answered later through a named slot), 2563
// (whether a node's "ai_show" strategy lets it show) and 516 (a scene is opened).
class KHOST_EXPORT KOperationStrategyProxy : public QObject
{
    Q_OBJECT
public:
    // settings: the profile's "operationStrategy" object.
    KOperationStrategyProxy(const QVariantMap& settings, QObject* parent);

    // 2560: no return value; arguments bool, QString, QObject* receiver, QString slot; the
    //       slot is called from the event loop with the show list (QVariantList).
    // 2563: return bool; argument const QString& strategy text.
    // 516:  no return value; arguments QWidget* main window, const QVariantMap& scene (the
    //       presentation opens its generation box); journaled as "operationStrategy".
    // Types are compared as Q_ARG spells them, exactly; an unknown type, a missing, surplus or
    // differently typed argument is refused with a host warning naming message and argument,
    // and nothing is done (false).
    bool Invoke(int messageType, QGenericReturnArgument ret = QGenericReturnArgument(),
                QGenericArgument a0 = QGenericArgument(), QGenericArgument a1 = QGenericArgument(),
                QGenericArgument a2 = QGenericArgument(), QGenericArgument a3 = QGenericArgument());
    bool Invoke(int messageType, QGenericArgument a0, QGenericArgument a1 = QGenericArgument(),
                QGenericArgument a2 = QGenericArgument(), QGenericArgument a3 = QGenericArgument());

private:
    QVariantMap m_settings;
};

#endif // KOPERATIONSTRATEGYPROXY_H
