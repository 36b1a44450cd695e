#include "knumotalvocommand.h"

KNumoTalvoCommand::KNumoTalvoCommand(QObject* host, QObject* parent) : KRbTalvoCommand(host, parent)
{
}
