#ifndef KCOMMANDFACTORYITEMBASE_H
#define KCOMMANDFACTORYITEMBASE_H

#include "khostglobal.h"

#include <QStringView>

class KCommand;
class QObject;

// One entry of the host's command registry: a class name and a way to make the command.
class KHOST_EXPORT KCommandFactoryItemBase
{
public:
    // The registry keeps the name as its key; the view must outlive the item (a static literal).
    explicit KCommandFactoryItemBase(QStringView className);
    virtual ~KCommandFactoryItemBase();
    KCommandFactoryItemBase(const KCommandFactoryItemBase&) = delete;
    KCommandFactoryItemBase& operator=(const KCommandFactoryItemBase&) = delete;

    QStringView className() const { return m_className; }
    virtual KCommand* create(QObject* host, QObject* parent) = 0;

private:
    QStringView m_className;
};

#endif // KCOMMANDFACTORYITEMBASE_H
