#include "config/kcc.h"

#include "runtime/khostcontext.h"

namespace kcc {
QString pluginPerfix()
{
    return QStringLiteral("plugins/");
}

QVariant flushRead(const QString& key, const QVariant& defaultValue)
{
    const KHostContext* host = KHostContext::instance();
    const QVariant value = host ? host->profile().kccValue(key) : QVariant();
    return value.isValid() ? value : defaultValue;
}
} // namespace kcc
