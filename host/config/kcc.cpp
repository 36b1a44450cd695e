#include "config/kcc.h"

#include "app/kcoreapplication.h"

namespace kcc {
QString pluginPerfix()
{
    return QStringLiteral("plugins/");
}

QVariant flushRead(const QString& key, const QVariant& defaultValue)
{
    const KCoreApplication* app = KCoreApplication::instance();
    const QVariant value = app ? app->profile().kccValue(key) : QVariant();
    return value.isValid() ? value : defaultValue;
}
} // namespace kcc
