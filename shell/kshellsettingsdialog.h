#ifndef KSHELLSETTINGSDIALOG_H
#define KSHELLSETTINGSDIALOG_H

#include "kshellscript.h"

#include <QJsonObject>
#include <QList>

class KLiteDialog;

// The AI settings dialog as a user sees and uses it: its rows, switches and links found by the
// texts shown, clicked with the pointer; and the suite's settings store it writes.
class KShellSettingsDialog
{
public:
    // The open settings dialog (the topmost visible modal dialog of the UI kit); null when none.
    static KLiteDialog* find();
    // {"class", "title", "labels", "rows": [{"title", "description", "checked", "enabled"}],
    // "shortcut": {"text", "defaultText"} or null, "links", "store", "vuzero"}.
    static QJsonObject state(KLiteDialog* dialog);
    // The suite's settings store (user scope, "Varlo" / "Vodeve"): key -> value.
    static QJsonObject store();
    // Carries out one action; false with *problem set when it cannot be done.
    static bool act(KLiteDialog* dialog, const KShellScript::Step::SettingsAction& action,
                    QString* problem);
};

#endif // KSHELLSETTINGSDIALOG_H
