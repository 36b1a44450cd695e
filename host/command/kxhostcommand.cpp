#include "command/kxhostcommand.h"

#include "runtime/khostjournal.h"

#include <QVariant>

KxHostCommand::KxHostCommand(const QString& id, QObject* host, QObject* parent)
    : KTriggerCommand(host, parent)
{
    // The journal entry takes the id from here, and admitUserTrigger() falls back to it when no
    // "id" property is set.
    setObjectName(id);
}

QVariantMap KxHostCommand::dynamicProperties(const QObject* object)
{
    QVariantMap properties;
    for (const QByteArray& name : object->dynamicPropertyNames()) {
        // Qt's own bookkeeping, nothing a caller set.
        if (!name.startsWith("_q_"))
            properties.insert(QString::fromUtf8(name), object->property(name.constData()));
    }
    return properties;
}

void KxHostCommand::onTriggered()
{
    khostjournal::record({{QStringLiteral("call"), QStringLiteral("trigger")},
                          {QStringLiteral("command"), objectName()},
                          {QStringLiteral("properties"), dynamicProperties(this)}});
    KTriggerCommand::onTriggered();
}
