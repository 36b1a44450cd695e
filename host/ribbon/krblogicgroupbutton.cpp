#include "ribbon/krblogicgroupbutton.h"

#include "lite/kdrawhelpfunc.h"
#include "ribbon/kstyleoptiontoolbutton.h"

KRbLogicGroupButton::KRbLogicGroupButton(QWidget* parent) : KToolButton(parent)
{
    setNeedLogin(true);
    // A caption: the keyboard passes over it, screen readers hear it as the group's name.
    setFocusPolicy(Qt::NoFocus);
    // Text only, centred: a caption under the group, not a button beside it.
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(0, 0));
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    setFont(small);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void KRbLogicGroupButton::initStyleOption(KStyleOptionToolButton* option) const
{
    KToolButton::initStyleOption(option);
    if (!option)
        return;
    option->icon = QIcon();
    option->iconSize = QSize(0, 0);
    if (isEnabled())
        option->textColor =
            KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-text-secondary"));
}
