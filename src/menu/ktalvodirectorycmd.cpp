/*
 * Builds the drop-down of a sub-menu and turns the menu's current-item changes into hover and
 * leave announcements of the function commands in it. m_hoveredCmd carries the function last
 * entered from one change to the next, so that its leave goes out before another function's hover.
 * Showing the menu logs and reports its page.
 */
#include "menu/ktalvodirectorycmd.h"

#include "common/ktalvolog.h"
#include "common/ktalvosdkhostquery.h"
#include "menu/ktalvocategorycmd.h"
#include "menu/ktalvofunctioncmd.h"
#include "menu/ktalvomenuwidget.h"
#include "report/ktalvoreport.h"

#include "ribbon/kmenuwidgetitem.h"

KTalvoDirectoryCmd::KTalvoDirectoryCmd(QObject* host, QObject* parent)
    : KAutoHideListCommand(host, parent)
{
}

QWidget* KTalvoDirectoryCmd::createPocketWidget(QWidget* parent)
{
    KTalvoCategoryCmd::releaseLogicGroupButton(this, parent);
    return KAutoHideListCommand::createPocketWidget(parent);
}

QWidget* KTalvoDirectoryCmd::createExtendedWidget(QWidget* parent)
{
    auto* menu = new KTalvoMenuWidget(this, parent, true);
    menu->setSendRibbonClose(isSendRibbonClose());
    connect(menu, &KMenuWidget::currentItemChange, this, &KTalvoDirectoryCmd::onCurrentItemChanged);
    connect(menu, &KTalvoMenuWidget::sigShowEvent, this, [this] {
        const QString pageName = property("page_name").toString();
        ktalvolog::info(QStringLiteral("KTalvoDirectoryCmd::createExtendedWidget"),
                        QStringLiteral("page_name is %1").arg(pageName));
        ktalvoreport::reportPageShow(pageName, KTalvoSdkHostQuery::instance().currentAppName(), 1);
    });
    return menu;
}

void KTalvoDirectoryCmd::onCurrentItemChanged(KMenuWidgetItem* item)
{
    auto* function = item ? qobject_cast<KTalvoFunctionCmd*>(item->command()) : nullptr;
    if (!function) {
        endHover();
        m_hoveredCmd = nullptr;
        return;
    }
    if (m_hoveredCmd != function) {
        endHover();
        m_hoveredCmd = function;
    }
    // Called even when the function is the same: a click clears its hovered state silently, so the
    // next change onto it must announce a new hover. Otherwise setHovered() ignores the repeat.
    m_hoveredCmd->setHovered(true);
}

void KTalvoDirectoryCmd::endHover()
{
    // The QPointer turns null when the function is deleted, and then no leave is sent.
    if (m_hoveredCmd)
        m_hoveredCmd->setHovered(false);
}
