/*
 * Makes a tool button that asks for login from its construction on.
 */
#include "krblogicgroupbutton.h"

KRbLogicGroupButton::KRbLogicGroupButton(QWidget* parent) : KToolButton(parent)
{
    setNeedLogin(true);
}
