#ifndef KTALVOMENUWIDGET_H
#define KTALVOMENUWIDGET_H

#include "ktalvoentryglobal.h"
#include "ribbon/kmenuwidget.h"

// The drop-down menu of an AI sub-menu; announces each time it is shown, for the page report.
class KTALVOENTRY_EXPORT KTalvoMenuWidget : public KMenuWidget
{
    Q_OBJECT
public:
    KTalvoMenuWidget(KCommand* command, QWidget* parent, bool iconColumn);

Q_SIGNALS:
    void sigShowEvent();

protected:
    void showEvent(QShowEvent* event) override;
};

#endif // KTALVOMENUWIDGET_H
