/*
 * Fetches the companion through the query's own pluginInstance().
 */
#include "ktalvohostquery.h"

KTalvoHostQuery::~KTalvoHostQuery() = default;

QObject* KTalvoHostQuery::companion() const
{
    return pluginInstance(QStringLiteral("ktalvoentrylite"));
}
