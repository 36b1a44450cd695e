#include "usage/kdcinfocdetail.h"

#include "app/kcoreapplication.h"

namespace {
QString clientInfo(const QString& key)
{
    const KCoreApplication* app = KCoreApplication::instance();
    return app ? app->profile().clientInfo(key) : KHostProfile().clientInfo(key);
}
} // namespace

QString KDcInfoCDetail::getUuid()
{
    const KCoreApplication* app = KCoreApplication::instance();
    return app ? app->profile().deviceId() : QString();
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
