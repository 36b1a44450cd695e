#ifndef KTALVOCATEGORYCMD_H
#define KTALVOCATEGORYCMD_H

#include "command/kautohidelistcommand.h"
#include "ktalvoentryglobal.h"

// A group of the AI tab; hidden while none of its commands is shown.
class KTALVOENTRY_EXPORT KTalvoCategoryCmd : public KAutoHideListCommand
{
    Q_OBJECT
public:
    KTalvoCategoryCmd(QObject* host, QObject* parent);

    // The ribbon puts the group's own button among the first child's widgets; it needs login
    // like every host button, so the first child of a category to find it releases it, once.
    static void releaseLogicGroupButton(KCommand* child, QWidget* parentWidget);

private:
    bool m_logicGroupButtonDone = false;
};

#endif // KTALVOCATEGORYCMD_H
