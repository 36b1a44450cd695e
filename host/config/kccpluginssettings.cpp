#include "config/kccpluginssettings.h"

#include "config/ksettingsstore.h"

namespace {
const QString kOrganization = QStringLiteral("Varlo");
const QString kApplication = QStringLiteral("Vodeve");

QSettings::Scope scopeOf(bool systemScope)
{
    return systemScope ? QSettings::SystemScope : QSettings::UserScope;
}
} // namespace

KCCPluginsSettings::KCCPluginsSettings(bool systemScope, QObject* parent)
    : QSettings(QSettings::IniFormat, scopeOf(systemScope), kOrganization, kApplication, parent)
{
}

// Static, so that it can be asked before an object is constructed.
bool KCCPluginsSettings::canOpen(bool systemScope, QString* error)
{
    return ksettingsstore::canOpen(QSettings::IniFormat, scopeOf(systemScope), kOrganization,
                                   kApplication, error);
}
