#include "menu/kcotswitchfunctioncmd.h"

#include "kpluginmanager.h"

KCotSwitchFunctionCmd::KCotSwitchFunctionCmd(const FunctionInfo& info, QObject* host,
                                             QObject* parent)
    : KTalvoFunctionCmd(info, host, parent)
{
    const KPluginManager* plugins = KPluginManager::getInstance();
    if (QObject* companion =
            plugins ? plugins->getPluginInstanceObject(QStringLiteral("ktalvoentrylite")) : nullptr)
        connect(companion, SIGNAL(sigHasCotFunction(bool, bool)), this,
                SLOT(onGetGlobalCotSwitchVisible(bool, bool)));
}

void KCotSwitchFunctionCmd::onGetGlobalCotSwitchVisible(bool visible, bool applicable)
{
    if (applicable)
        setVisible(isVisible() && visible);
}
