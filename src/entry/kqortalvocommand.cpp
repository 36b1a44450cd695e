#include "kqortalvocommand.h"

KQorTalvoCommand::KQorTalvoCommand(QObject* host, QObject* parent) : KRbTalvoCommand(host, parent)
{
}
