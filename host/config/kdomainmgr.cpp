#include "config/kdomainmgr.h"

#include "runtime/khostcontext.h"

QString KDomainMgr::getDomainUrl(const QString& name) const
{
    const KHostContext* host = KHostContext::instance();
    return host ? host->profile().domainUrl(name) : QString();
}
