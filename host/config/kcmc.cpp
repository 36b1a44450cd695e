#include "config/kcmc.h"

#include "app/kcoreapplication.h"

namespace kcmc {
bool support(const QString& name)
{
    KCoreApplication* app = KCoreApplication::instance();
    return app && app->profile().switchSupported(name);
}

bool boolValue(const QString& section, const QString& key)
{
    return value(section, key).toBool();
}

QVariant value(const QString& section, const QString& key)
{
    KCoreApplication* app = KCoreApplication::instance();
    return app ? app->profile().value(section, key) : QVariant();
}
} // namespace kcmc
