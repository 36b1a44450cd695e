/*
 * Opens an INI settings store in the machine's or the user's scope.
 */
#include "kccpluginssettings.h"

KCCPluginsSettings::KCCPluginsSettings(bool systemScope, QObject* parent)
    : QSettings(QSettings::IniFormat, systemScope ? QSettings::SystemScope : QSettings::UserScope,
                QStringLiteral("Varlo"), QStringLiteral("Vodeve"), parent)
{
}
