#ifndef KDEKTALVOCOMMAND_H
#define KDEKTALVOCOMMAND_H

#include "entry/krbtalvocommand.h"

// The presentation application's AI entry.
class KTALVOENTRY_EXPORT KDekTalvoCommand : public KRbTalvoCommand
{
    Q_OBJECT
public:
    KDekTalvoCommand(QObject* host, QObject* parent);
};

#endif // KDEKTALVOCOMMAND_H
