#ifndef KCOMMANDFACTORYITEM_H
#define KCOMMANDFACTORYITEM_H

#include "command/kcommandfactoryitembase.h"

#include <QObject>
#include <new>

// The typed registry entry: makes a Command for a host of class Host, nothing for any other.
template <typename Command, typename Host>
class KCommandFactoryItem : public KCommandFactoryItemBase
{
public:
    explicit KCommandFactoryItem(QStringView className) : KCommandFactoryItemBase(className) {}

    KCommand* create(QObject* host, QObject* parent) override
    {
        Host* typedHost = qobject_cast<Host*>(host);
        if (!typedHost)
            return nullptr;
        Command* command = new (std::nothrow) Command(typedHost, parent);
        if (command)
            created(command);
        return command;
    }

protected:
    // Extra wiring of a freshly made command.
    virtual void created(Command*) {}
};

#endif // KCOMMANDFACTORYITEM_H
