/*
 * Answers numbered requests from the settings map given at construction. Message 2563 writes its
 * answer straight into the caller's bool, while 2560 queues a call to a slot named in the
 * arguments. Arguments arrive as untyped pointers, so type names are checked before the casts.
 */
#include "koperationstrategyproxy.h"

#include <QMetaObject>
#include <cstring>

namespace {
// Compares the exact spelling recorded by Q_ARG; an omitted argument has a null name and fails.
bool hasType(const QGenericArgument& arg, const char* type)
{
    return arg.name() && arg.data() && std::strcmp(arg.name(), type) == 0;
}
} // namespace

KOperationStrategyProxy::KOperationStrategyProxy(const QVariantMap& settings, QObject* parent)
    : QObject(parent), m_settings(settings)
{
}

bool KOperationStrategyProxy::Invoke(int messageType, QGenericReturnArgument ret,
                                     QGenericArgument a0, QGenericArgument a1, QGenericArgument a2,
                                     QGenericArgument a3)
{
    switch (messageType) {
    case 2560: {
        if (!hasType(a2, "QObject*") || !hasType(a3, "QString"))
            return false;
        QObject* receiver = *static_cast<QObject* const*>(a2.data());
        const QString slot = *static_cast<const QString*>(a3.data());
        if (!receiver || slot.isEmpty())
            return false;
        const QVariantList showList = m_settings.value(QStringLiteral("showList")).toList();
        // The queued call keeps its own copy of the list. True means the call was queued, not that
        // the slot has run.
        return QMetaObject::invokeMethod(receiver, slot.toUtf8().constData(), Qt::QueuedConnection,
                                         Q_ARG(QVariantList, showList));
    }
    case 2563: {
        if (!ret.data() || !ret.name() || std::strcmp(ret.name(), "bool") != 0)
            return false;
        if (!hasType(a0, "const QString&") && !hasType(a0, "QString"))
            return false;
        // A strategy missing from aiShow sets the result to false, yet Invoke still returns true.
        const QString strategy = *static_cast<const QString*>(a0.data());
        *static_cast<bool*>(ret.data()) =
            m_settings.value(QStringLiteral("aiShow")).toMap().value(strategy).toBool();
        return true;
    }
    default:
        Q_UNUSED(a1);
        return false;
    }
}

bool KOperationStrategyProxy::Invoke(int messageType, QGenericArgument a0, QGenericArgument a1,
                                     QGenericArgument a2, QGenericArgument a3)
{
    // The return argument is empty here, so 2563 gives false through this overload.
    return Invoke(messageType, QGenericReturnArgument(), a0, a1, a2, a3);
}
