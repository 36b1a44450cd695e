#include "config/kfpccomb.h"

#include "runtime/khostcontext.h"

KFpccomb* KFpccomb::getInstance()
{
    KHostContext* host = KHostContext::instance();
    if (!host)
        return nullptr;
    // One store per application object, going with it.
    auto* store = host->findChild<KFpccomb*>(QString(), Qt::FindDirectChildrenOnly);
    return store ? store : new KFpccomb(host);
}

QSharedPointer<KFpccombData> KFpccomb::getData(int id) const
{
    const KHostContext* host = KHostContext::instance();
    QStringList texts;
    if (!host || !host->profile().featureRecord(id, &texts))
        return {};
    QList<QSharedPointer<KFpccombData::Item>> items;
    for (const QString& text : texts)
        items << (text.isNull() ? QSharedPointer<KFpccombData::Item>()
                                : QSharedPointer<KFpccombData::Item>::create(text));
    return QSharedPointer<KFpccombData>::create(id, items);
}
