/*
 * A group command that, through any of its child commands, lifts the login requirement from the
 * group's own button.
 */
#include "menu/ktalvocategorycmd.h"

#include "ribbon/ktoolbutton.h"

#include <QMetaObject>
#include <QWidget>

KTalvoCategoryCmd::KTalvoCategoryCmd(QObject* host, QObject* parent)
    : KAutoHideListCommand(host, parent)
{
}

void KTalvoCategoryCmd::releaseLogicGroupButton(KCommand* child, QWidget* parentWidget)
{
    auto* category = child ? qobject_cast<KTalvoCategoryCmd*>(child->parent()) : nullptr;
    if (!category || category->m_logicGroupButtonDone || !parentWidget)
        return;
    auto* button = parentWidget->findChild<KToolButton*>();
    if (!button || qstrcmp(button->metaObject()->className(), "KRbLogicGroupButton") != 0)
        return;
    // Set only once the button is found, so a child that comes too early leaves the chance to the
    // next.
    category->m_logicGroupButtonDone = true;
    button->setNeedLogin(false);
}
