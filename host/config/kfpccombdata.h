#ifndef KFPCCOMBDATA_H
#define KFPCCOMBDATA_H

#include "khostglobal.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

// One record of the suite's remote feature configuration: the items the service sent for it.
class KHOST_EXPORT KFpccombData
{
public:
    // One item of a record: the JSON text the service sent.
    class Item
    {
    public:
        explicit Item(const QString& jsonText) : m_jsonText(jsonText) {}
        QString jsonText() const { return m_jsonText; }

    private:
        QString m_jsonText;
    };

    KFpccombData(int id, const QList<QSharedPointer<Item>>& items) : m_id(id), m_items(items) {}

    int id() const { return m_id; }
    // In the service's order; an item the service sent as null is a null pointer.
    QList<QSharedPointer<Item>> items() const { return m_items; }

private:
    int m_id;
    QList<QSharedPointer<Item>> m_items;
};

#endif // KFPCCOMBDATA_H
