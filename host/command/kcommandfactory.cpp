#include "command/kcommandfactory.h"

#include "command/kcommandfactoryitembase.h"

KCommandFactory* KCommandFactory::instance()
{
    // Plug-ins register from their static initialisers, so the registry must exist first.
    static KCommandFactory factory;
    return &factory;
}

void KCommandFactory::registerCommand(KCommandFactoryItemBase* item)
{
    KCommandFactory* self = instance();
    // Only the same item is refused twice. Two items with equal class names both stay, and
    // create() uses the one registered first.
    if (!item || self->m_items.contains(item))
        return;
    self->m_items.append(item);
    Q_EMIT self->commandRegistered(item->className().toString());
}

void KCommandFactory::unregisterCommand(KCommandFactoryItemBase* item)
{
    KCommandFactory* self = instance();
    // The item is already out of the list when the signal goes out, but its name is still read, so
    // it must be alive here.
    if (self->m_items.removeOne(item))
        Q_EMIT self->commandUnregistered(item->className().toString());
}

KCommand* KCommandFactory::create(const QString& className, QObject* host, QObject* parent) const
{
    for (KCommandFactoryItemBase* item : m_items) {
        if (item->className() == className)
            return item->create(host, parent);
    }
    return nullptr;
}

QStringList KCommandFactory::registeredNames() const
{
    QStringList names;
    for (const KCommandFactoryItemBase* item : m_items)
        names << item->className().toString();
    return names;
}
