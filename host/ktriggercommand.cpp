/*
 * A command that only passes its host and parent on to KCommand.
 */
#include "ktriggercommand.h"

KTriggerCommand::KTriggerCommand(QObject* host, QObject* parent) : KCommand(host, parent) {}
