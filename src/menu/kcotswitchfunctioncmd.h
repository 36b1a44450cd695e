#ifndef KCOTSWITCHFUNCTIONCMD_H
#define KCOTSWITCHFUNCTIONCMD_H

#include "menu/ktalvofunctioncmd.h"

// The chain-of-thought switch: the companion decides whether it may stay in the tab.
class KTALVOENTRY_EXPORT KCotSwitchFunctionCmd : public KTalvoFunctionCmd
{
    Q_OBJECT
public:
    KCotSwitchFunctionCmd(const FunctionInfo& info, QObject* host, QObject* parent);

private Q_SLOTS:
    // Can hide the switch but never shows it again; a rebuilt tab starts visible.
    void onGetGlobalCotSwitchVisible(bool visible, bool applicable);
};

#endif // KCOTSWITCHFUNCTIONCMD_H
