/*
 * Swaps a tab's entry command and signals it, even when unchanged.
 */
#include "ribbon/krbtabcommand.h"

KRbTabCommand::KRbTabCommand(QObject* host, QObject* parent) : KListCommand(host, parent) {}

void KRbTabCommand::setEntryCommand(KCommand* command)
{
    m_entryCommand = command;
    Q_EMIT entryCommandChanged();
}
