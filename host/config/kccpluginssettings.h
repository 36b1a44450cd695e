#ifndef KCCPLUGINSSETTINGS_H
#define KCCPLUGINSSETTINGS_H

#include "khostglobal.h"

#include <QSettings>

// The suite's plug-in settings store: an INI store of organisation "Varlo", application
// "Vodeve", in the user's scope, or the machine's with systemScope. Plug-ins keep their values
// under a group of their own name.
class KHOST_EXPORT KCCPluginsSettings : public QSettings
{
    Q_OBJECT
public:
    explicit KCCPluginsSettings(bool systemScope, QObject* parent = nullptr);

    // Whether the store may be constructed without waiting (ksettingsstore::canOpen); on false
    // *error names the file.
    static bool canOpen(bool systemScope, QString* error);
};

#endif // KCCPLUGINSSETTINGS_H
