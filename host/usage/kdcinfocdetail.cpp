/*
 * Looks up identity details in the current host's profile on each call and keeps no copy.
 */
#include "usage/kdcinfocdetail.h"

#include "runtime/khostcontext.h"

namespace {
QString clientInfo(const QString& key)
{
    const KHostContext* host = KHostContext::instance();
    // Without a host, a default-constructed profile answers, so its own defaults apply.
    return host ? host->profile().clientInfo(key) : KHostProfile().clientInfo(key);
}
} // namespace

QString KDcInfoCDetail::getUuid()
{
    const KHostContext* host = KHostContext::instance();
    // No default profile here: without a host the id is empty.
    return host ? host->profile().deviceId() : QString();
}

QString KDcInfoCDetail::getVersion()
{
    return clientInfo(QStringLiteral("version"));
}

QString KDcInfoCDetail::getMC()
{
    return clientInfo(QStringLiteral("mc"));
}

QString KDcInfoCDetail::getGuid()
{
    return clientInfo(QStringLiteral("guid"));
}

QString KDcInfoCDetail::getHdid()
{
    return clientInfo(QStringLiteral("hdid"));
}
