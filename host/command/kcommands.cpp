#include "command/kcommands.h"

#include "command/kcommand.h"

KCommand* KCommands::command(const QString& id) const
{
    return m_commands.value(id).data();
}

void KCommands::addCommand(const QString& id, KCommand* command)
{
    m_commands.insert(id, command);
}
