#include "config/kfpccomb.h"

#include "app/kcoreapplication.h"

KFpccomb* KFpccomb::getInstance()
{
    KCoreApplication* app = KCoreApplication::instance();
    if (!app)
        return nullptr;
    // One store per application object, going with it.
    auto* store = app->findChild<KFpccomb*>(QString(), Qt::FindDirectChildrenOnly);
    return store ? store : new KFpccomb(app);
}

QSharedPointer<KFpccombData> KFpccomb::getData(int id) const
{
    const KCoreApplication* app = KCoreApplication::instance();
    QStringList texts;
    if (!app || !app->profile().featureRecord(id, &texts))
        return {};
    QList<QSharedPointer<KFpccombData::Item>> items;
    for (const QString& text : texts)
        items << (text.isNull() ? QSharedPointer<KFpccombData::Item>()
                                : QSharedPointer<KFpccombData::Item>::create(text));
    return QSharedPointer<KFpccombData>::create(id, items);
}
