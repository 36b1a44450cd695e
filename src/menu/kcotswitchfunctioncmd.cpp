/*
 * A function command that lets the companion's signal hide it; without a companion it stays a
 * plain KTalvoFunctionCmd.
 */
#include "menu/kcotswitchfunctioncmd.h"

#include "common/ktalvosdkhostquery.h"

KCotSwitchFunctionCmd::KCotSwitchFunctionCmd(const FunctionInfo& info, QObject* host,
                                             QObject* parent)
    : KTalvoFunctionCmd(info, host, parent)
{
    if (QObject* companion = KTalvoSdkHostQuery::instance().companion())
        connect(companion, SIGNAL(sigHasCotFunction(bool, bool)), this,
                SLOT(onGetGlobalCotSwitchVisible(bool, bool)));
}

void KCotSwitchFunctionCmd::onGetGlobalCotSwitchVisible(bool visible, bool applicable)
{
    // A hidden switch stays hidden even when visible is true; a non-applicable signal changes
    // nothing.
    if (applicable)
        setVisible(isVisible() && visible);
}
