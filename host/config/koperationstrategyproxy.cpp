#include "config/koperationstrategyproxy.h"

#include "logger/kxloggerlite.h"
#include "runtime/khostjournal.h"

#include <QMetaObject>
#include <QWidget>
#include <cstring>

namespace {
// What each message takes, written as Q_ARG / Q_RETURN_ARG spell the types; empty: nothing.
struct Signature
{
    int messageType;
    const char* returnType;
    const char* arguments[4];
};

// The strings are compared as text, so "QString" and "const QString&" are different types here. A
// row must also agree with the casts in its case of Invoke, because those rely on this check
// alone.
const Signature kSignatures[] = {
    {2560, "", {"bool", "QString", "QObject*", "QString"}},
    {2563, "bool", {"const QString&", "", "", ""}},
    {516, "", {"QWidget*", "const QVariantMap&", "", ""}},
};

const Signature* signatureOf(int messageType)
{
    for (const Signature& signature : kSignatures) {
        if (signature.messageType == messageType)
            return &signature;
    }
    return nullptr;
}

const char* typeName(const char* name)
{
    // An argument left out has a null name, which strcmp must not get; as "" it equals the table's
    // mark for nothing.
    return name ? name : "";
}

void refuse(int messageType, const QString& what)
{
    KxLoggerLite::writeWarning(QStringLiteral("khost"),
                               QStringLiteral("operation strategy message %1: %2; nothing done")
                                   .arg(messageType)
                                   .arg(what));
}

// Every argument must be given with exactly the type the message states, and none beyond.
bool matches(int messageType, const Signature& signature, const QGenericReturnArgument& ret,
             const QGenericArgument* args)
{
    const char* wantedReturn = signature.returnType;
    // Checked both ways: return storage passed with 2560 is refused because its row wants "", and
    // 2563 needs a non-null pointer since the answer is written through it.
    if (std::strcmp(typeName(ret.name()), wantedReturn) != 0 || (*wantedReturn && !ret.data())) {
        refuse(messageType,
               QStringLiteral("return value is \"%1\", expected \"%2\"")
                   .arg(QLatin1String(typeName(ret.name())), QLatin1String(wantedReturn)));
        return false;
    }
    // All four places are compared, even those the message leaves empty. A second argument "bool"
    // given with 2563 meets "" and is refused as argument 2.
    for (int i = 0; i < 4; ++i) {
        const char* wanted = signature.arguments[i];
        const char* given = typeName(args[i].name());
        if (std::strcmp(given, wanted) != 0 || (*wanted && !args[i].data())) {
            refuse(messageType, QStringLiteral("argument %1 is \"%2\", expected \"%3\"")
                                    .arg(i + 1)
                                    .arg(QLatin1String(given), QLatin1String(wanted)));
            return false;
        }
    }
    return true;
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
    const Signature* signature = signatureOf(messageType);
    if (!signature) {
        refuse(messageType, QStringLiteral("unknown message type"));
        return false;
    }
    const QGenericArgument args[4] = {a0, a1, a2, a3};
    // From here on the pointers of the expected arguments are non-null and of the stated types,
    // which the casts below depend on.
    if (!matches(messageType, *signature, ret, args))
        return false;

    switch (messageType) {
    case 2560: {
        // The argument data is the address of the caller's pointer variable, hence the extra
        // dereference; the receiver itself can still be null.
        QObject* receiver = *static_cast<QObject* const*>(a2.data());
        const QString slot = *static_cast<const QString*>(a3.data());
        if (!receiver || slot.isEmpty()) {
            refuse(messageType, QStringLiteral("no receiver or no slot name"));
            return false;
        }
        // indexOfMethod wants the normalized form. The slot "onList" is looked up as
        // "onList(QVariantList)", so a wrong name is reported now and not when the event loop gets
        // to it.
        const QByteArray signature =
            QMetaObject::normalizedSignature((slot + QStringLiteral("(QVariantList)")).toUtf8());
        if (receiver->metaObject()->indexOfMethod(signature.constData()) < 0) {
            refuse(messageType, QStringLiteral("%1 has no slot %2(QVariantList)")
                                    .arg(QLatin1String(receiver->metaObject()->className()), slot));
            return false;
        }
        const QVariantList showList = m_settings.value(QStringLiteral("showList")).toList();
        // True means the call was queued, not that the slot has run. The list is copied into the
        // queued event, so the local may go. The first two arguments are checked for type but not
        // used.
        return QMetaObject::invokeMethod(receiver, slot.toUtf8().constData(), Qt::QueuedConnection,
                                         Q_ARG(QVariantList, showList));
    }
    case 2563: {
        // A strategy that "aiShow" does not list answers false; the return value of Invoke still
        // says true, as the message was handled.
        const QString strategy = *static_cast<const QString*>(a0.data());
        *static_cast<bool*>(ret.data()) =
            m_settings.value(QStringLiteral("aiShow")).toMap().value(strategy).toBool();
        return true;
    }
    case 516: {
        // A null window is accepted and journaled as an invalid value.
        const QWidget* window = *static_cast<QWidget* const*>(a0.data());
        khostjournal::record(
            {{QStringLiteral("call"), QStringLiteral("operationStrategy")},
             {QStringLiteral("message"), messageType},
             {QStringLiteral("window"), window ? QVariant(window->objectName()) : QVariant()},
             {QStringLiteral("args"), *static_cast<const QVariantMap*>(a1.data())}});
        return true;
    }
    }
    // Reached only by a type that has a row in kSignatures but no case above.
    return false;
}

bool KOperationStrategyProxy::Invoke(int messageType, QGenericArgument a0, QGenericArgument a1,
                                     QGenericArgument a2, QGenericArgument a3)
{
    // The empty return argument suits messages without a return value; 2563 sent this way is
    // refused, since its row wants "bool".
    return Invoke(messageType, QGenericReturnArgument(), a0, a1, a2, a3);
}
