#include "config/kcmc.h"

#include "runtime/khostcontext.h"

namespace kcmc {
bool support(const QString& name)
{
    KHostContext* host = KHostContext::instance();
    return host && host->profile().switchSupported(name);
}

bool boolValue(const QString& section, const QString& key)
{
    // An invalid value converts to false, as do the strings "0" and "false"; other non-empty
    // strings are true.
    return value(section, key).toBool();
}

QVariant value(const QString& section, const QString& key)
{
    KHostContext* host = KHostContext::instance();
    return host ? host->profile().value(section, key) : QVariant();
}
} // namespace kcmc
