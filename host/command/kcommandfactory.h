#ifndef KCOMMANDFACTORY_H
#define KCOMMANDFACTORY_H

#include "khostglobal.h"

#include <QObject>
#include <QStringList>

class KCommand;
class KCommandFactoryItemBase;

// The host's command registry: ribbon commands are created by class name.
class KHOST_EXPORT KCommandFactory : public QObject
{
    Q_OBJECT
public:
    static KCommandFactory* instance();

    static void registerCommand(KCommandFactoryItemBase* item);
    static void unregisterCommand(KCommandFactoryItemBase* item);

    // Null when the name is not registered or the item refuses the host.
    KCommand* create(const QString& className, QObject* host, QObject* parent) const;
    // Registered class names in registration order.
    QStringList registeredNames() const;

Q_SIGNALS:
    void commandRegistered(const QString& className);
    void commandUnregistered(const QString& className);

private:
    KCommandFactory() = default;
    QList<KCommandFactoryItemBase*> m_items;
};

#endif // KCOMMANDFACTORY_H
