#include "command/kseparatorcommand.h"

KSeparatorCommand::KSeparatorCommand(QObject* host, QObject* parent, bool alwaysShow)
    : KCommand(host, parent), m_alwaysShow(alwaysShow)
{
}
