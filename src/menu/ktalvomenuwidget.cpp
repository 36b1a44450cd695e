/*
 * Passes the show event to the base class first, then announces it.
 */
#include "menu/ktalvomenuwidget.h"

KTalvoMenuWidget::KTalvoMenuWidget(KCommand* command, QWidget* parent, bool iconColumn)
    : KMenuWidget(command, parent, iconColumn)
{
}

void KTalvoMenuWidget::showEvent(QShowEvent* event)
{
    KMenuWidget::showEvent(event);
    emit sigShowEvent();
}
