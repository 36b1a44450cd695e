#ifndef KQORTALVOCOMMAND_H
#define KQORTALVOCOMMAND_H

#include "entry/krbtalvocommand.h"

// The word processor's AI entry.
class KTALVOENTRY_EXPORT KQorTalvoCommand : public KRbTalvoCommand
{
    Q_OBJECT
public:
    KQorTalvoCommand(QObject* host, QObject* parent);
};

#endif // KQORTALVOCOMMAND_H
