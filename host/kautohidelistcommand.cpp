/*
 * Ties a list command's visibility to that of its sub-commands. Any change in the list or in a
 * sub-command leads to refresh(), which compares the present visibility with the remembered one
 * and emits changed() only when they differ; that signal in turn updates the remembered value.
 */
#include "kautohidelistcommand.h"

#include "kseparatorcommand.h"

#include <algorithm>

KAutoHideListCommand::KAutoHideListCommand(QObject* host, QObject* parent)
    : KListCommand(host, parent), m_shown(isVisible())
{
    connect(this, &KListCommand::subCommandsChanged, this, [this] {
        watchSubCommands();
        refresh();
    });
    // Our own setVisible() emits changed() too; keep the remembered state in step with it.
    connect(this, &KCommand::changed, this, [this] { m_shown = isVisible(); });
}

bool KAutoHideListCommand::isVisible() const
{
    return KListCommand::isVisible() && hasVisibleSubCommand();
}

bool KAutoHideListCommand::hasVisibleSubCommand() const
{
    const QList<KCommand*> commands = subCommands();
    return std::any_of(commands.begin(), commands.end(), [](KCommand* command) {
        // A separator does not count, or a list of nothing but separators would stay visible.
        return !qobject_cast<KSeparatorCommand*>(command) && command->isVisible();
    });
}

void KAutoHideListCommand::watchSubCommands()
{
    for (KCommand* command : subCommands()) {
        // Runs again at every list change; the unique connection keeps commands already watched
        // from being connected twice.
        connect(command, &KCommand::changed, this, &KAutoHideListCommand::refresh,
                Qt::UniqueConnection);
    }
}

void KAutoHideListCommand::refresh()
{
    if (isVisible() != m_shown)
        Q_EMIT changed();
}
