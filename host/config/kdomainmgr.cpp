#include "config/kdomainmgr.h"

#include "app/kcoreapplication.h"

QString KDomainMgr::getDomainUrl(const QString& name) const
{
    const KCoreApplication* app = KCoreApplication::instance();
    return app ? app->profile().domainUrl(name) : QString();
}
