#ifndef KAISERVICECEFVIEWWIDGET_H
#define KAISERVICECEFVIEWWIDGET_H

#include "ktalvoentryglobal.h"
#include "taskpane/kcefviewwidget.h"

// The AI service page's web view. It shows and hides its drop-down container with itself.
class KTALVOENTRY_EXPORT KAIServiceCefViewWidget : public KCefViewWidget
{
    Q_OBJECT
public:
    explicit KAIServiceCefViewWidget(QWidget* parent);

    void setVisible(bool visible) override;

Q_SIGNALS:
    void sigPageReady();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void pageReady() override;
    QWidget* createFailedPage() override;
};

#endif // KAISERVICECEFVIEWWIDGET_H
