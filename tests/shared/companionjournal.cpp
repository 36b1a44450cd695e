#include "companionjournal.h"

#include "plugins/kpluginmanager.h"

namespace companionjournal {
namespace {
QVariantList journal()
{
    QVariantList entries;
    // Without a companion, entries stays empty, so callers get an empty list, not an error.
    if (QObject* c = companion())
        QMetaObject::invokeMethod(c, "journal", Q_RETURN_ARG(QVariantList, entries));
    return entries;
}
} // namespace

QObject* companion()
{
    KPluginManager* manager = KPluginManager::getInstance();
    return manager ? manager->getPluginInstanceObject(QStringLiteral("ktalvoentrylite")) : nullptr;
}

QList<QVariantList> calls(const QString& method)
{
    QList<QVariantList> out;
    for (const QVariant& call : journal()) {
        if (call.toMap().value(QStringLiteral("method")) == method)
            out << call.toMap().value(QStringLiteral("args")).toList();
    }
    return out;
}

QStringList methods()
{
    QStringList out;
    for (const QVariant& call : journal())
        out << call.toMap().value(QStringLiteral("method")).toString();
    return out;
}
} // namespace companionjournal
