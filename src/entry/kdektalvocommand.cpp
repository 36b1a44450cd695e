#include "kdektalvocommand.h"

KDekTalvoCommand::KDekTalvoCommand(QObject* host, QObject* parent) : KRbTalvoCommand(host, parent)
{
}
