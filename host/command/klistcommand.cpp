#include "command/klistcommand.h"

#include "command/kseparatorcommand.h"

namespace {
KListCommand::MenuFactory g_menuFactory = nullptr;
} // namespace

KListCommand::KListCommand(QObject* host, QObject* parent) : KCommand(host, parent) {}

KCommand* KListCommand::subCommand(int index) const
{
    // Any index out of range gives null, including the -1 that indexOf() returns for a command not
    // in the list.
    return index >= 0 && index < m_commands.size() ? m_commands.at(index) : nullptr;
}

int KListCommand::indexOf(const KCommand* command) const
{
    return m_commands.indexOf(const_cast<KCommand*>(command));
}

void KListCommand::addSubCommand(KCommand* command)
{
    if (!command || m_members.contains(command))
        return;
    // Reparenting is what transfers ownership, and it also makes _parent() return this list.
    command->setParent(this);
    m_commands.append(command);
    m_members.insert(command);
    connect(command, &QObject::destroyed, this, &KListCommand::forget);
    Q_EMIT subCommandsChanged();
}

KSeparatorCommand* KListCommand::addSeparator(bool alwaysShow)
{
    auto* separator = new KSeparatorCommand(host(), this, alwaysShow);
    addSubCommand(separator);
    return separator;
}

void KListCommand::clear()
{
    if (m_commands.isEmpty())
        return;
    // The members are emptied before anything is deleted, so code that runs during a deletion
    // finds an empty list rather than dangling pointers.
    const QList<KCommand*> commands = m_commands;
    m_commands.clear();
    m_members.clear();
    for (KCommand* command : commands) {
        // Detached from forget() because the bookkeeping is already done; clearing three
        // sub-commands emits subCommandsChanged() once, at the end.
        disconnect(command, &QObject::destroyed, this, &KListCommand::forget);
        delete command;
    }
    Q_EMIT subCommandsChanged();
}

void KListCommand::forget(QObject* command)
{
    // Only the address is used: the command is being destroyed, it is a QObject by now, and a
    // static_cast to KCommand would claim otherwise. QObject is KCommand's only base.
    auto* gone = reinterpret_cast<KCommand*>(command);
    if (m_members.remove(gone) && m_commands.removeOne(gone))
        Q_EMIT subCommandsChanged();
}

QWidget* KListCommand::createExtendedWidget(QWidget* parent)
{
    return g_menuFactory ? g_menuFactory(this, parent) : nullptr;
}

void KListCommand::setMenuFactory(MenuFactory factory)
{
    g_menuFactory = factory;
}
