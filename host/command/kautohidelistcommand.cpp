#include "command/kautohidelistcommand.h"

#include "command/kseparatorcommand.h"

KAutoHideListCommand::KAutoHideListCommand(QObject* host, QObject* parent)
    : KListCommand(host, parent)
{
    connect(this, &KListCommand::subCommandsChanged, this,
            &KAutoHideListCommand::followSubCommands);
    // Our own setVisible() emits changed() too; keep the remembered state in step with it.
    connect(this, &KCommand::changed, this, [this] { m_shown = isVisible(); });
}

bool KAutoHideListCommand::isVisible() const
{
    return KListCommand::isVisible() && !m_visibleSubCommands.isEmpty();
}

void KAutoHideListCommand::followSubCommands()
{
    const QList<KCommand*> commands = subCommands();
    if (commands.size() == m_watched.size() + 1 && !m_watched.contains(commands.constLast())) {
        // An appended sub-command: the one change that repeats for every sibling.
        watch(commands.constLast());
    } else {
        // A removal or a clear. The sets may hold addresses of destroyed sub-commands, which
        // a new one could take: keep only what the list holds now.
        const QSet<const KCommand*> old = m_watched;
        m_watched.clear();
        m_visibleSubCommands.clear();
        for (KCommand* command : commands) {
            if (old.contains(command)) {
                m_watched.insert(command);
                noteVisibility(command);
            } else {
                watch(command);
            }
        }
    }
    refresh();
}

void KAutoHideListCommand::watch(KCommand* command)
{
    m_watched.insert(command);
    if (qobject_cast<KSeparatorCommand*>(command))
        return;
    // The connection goes with the sub-command, so the capture never outlives it.
    connect(command, &KCommand::changed, this, [this, command] {
        noteVisibility(command);
        refresh();
    });
    noteVisibility(command);
}

void KAutoHideListCommand::noteVisibility(KCommand* command)
{
    if (command->isVisible() && !qobject_cast<KSeparatorCommand*>(command))
        m_visibleSubCommands.insert(command);
    else
        m_visibleSubCommands.remove(command);
}

void KAutoHideListCommand::refresh()
{
    if (isVisible() != m_shown)
        Q_EMIT changed();
}
