#ifndef KNUMOTALVOCOMMAND_H
#define KNUMOTALVOCOMMAND_H

#include "entry/krbtalvocommand.h"

// The spreadsheet's AI entry.
class KTALVOENTRY_EXPORT KNumoTalvoCommand : public KRbTalvoCommand
{
    Q_OBJECT
public:
    KNumoTalvoCommand(QObject* host, QObject* parent);
};

#endif // KNUMOTALVOCOMMAND_H
