/*
 * Passes the pointer's coming and going and each show on as signals, after the base class has
 * handled the event. For a switch it also adjusts the style option to the pressed and checked
 * states; other buttons keep the base class's look.
 */
#include "menu/ktalvotoolbutton.h"

#include "lite/kdrawhelpfunc.h"
#include "ribbon/kstyleoptiontoolbutton.h"

KTalvoToolButton::KTalvoToolButton(QWidget* parent, bool isSwitch)
    : KToolButton(parent), m_isSwitch(isSwitch)
{
    // initStyleOption() looks up the checked colours in the theme named here.
    if (m_isSwitch)
        setCustomTheme(QStringLiteral("KTalvoToolButton_Switcher"));
}

void KTalvoToolButton::enterEvent(QEvent* event)
{
    KToolButton::enterEvent(event);
    emit sigHoverEvent();
}

void KTalvoToolButton::leaveEvent(QEvent* event)
{
    KToolButton::leaveEvent(event);
    emit sigLeaveEvent();
}

void KTalvoToolButton::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit sigShowEvent();
}

void KTalvoToolButton::initStyleOption(KStyleOptionToolButton* option) const
{
    if (!option)
        return;
    KToolButton::initStyleOption(option);
    if (!m_isSwitch)
        return;
    // Tested before the checked state: a switch that is on shows its normal icon and the base
    // class's colours while it is held down.
    if (isPressed()) {
        option->icon = QIcon(icon().pixmap(option->iconSize, QIcon::Normal, QIcon::Off));
        return;
    }
    if (!isChecked())
        return;
    option->icon = QIcon(icon().pixmap(option->iconSize, QIcon::Selected, QIcon::Off));
    const QColor text = KDrawHelpFunc::getColorFromTheme(
        this, getCustomTheme(), QStringLiteral("text-checked"), QColor(), true);
    // An invalid colour leaves what the base class set.
    if (text.isValid())
        option->textColor = text;
    const QColor background = KDrawHelpFunc::getColorFromTheme(
        this, getCustomTheme(), QStringLiteral("background-checked"), QColor(), true);
    if (background.isValid())
        option->backgroundBrush = QBrush(background);
}
