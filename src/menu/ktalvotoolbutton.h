#ifndef KTALVOTOOLBUTTON_H
#define KTALVOTOOLBUTTON_H

#include "ktalvoentryglobal.h"
#include "ribbon/ktoolbutton.h"

// The ribbon button of an AI function: tells its command when the pointer comes and goes and
// when it is shown; a switch function shows its on state in the switcher's colours.
class KTALVOENTRY_EXPORT KTalvoToolButton : public KToolButton
{
    Q_OBJECT
public:
    KTalvoToolButton(QWidget* parent, bool isSwitch);

Q_SIGNALS:
    void sigHoverEvent();
    void sigLeaveEvent();
    void sigShowEvent();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void initStyleOption(KStyleOptionToolButton* option) const override;

private:
    bool m_isSwitch;
};

#endif // KTALVOTOOLBUTTON_H
