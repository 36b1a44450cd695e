#ifndef KAISERVICECEFVIEWFAILEDPAGE_H
#define KAISERVICECEFVIEWFAILEDPAGE_H

#include "ktalvoentryglobal.h"
#include "lite/klitewidget.h"

// What the AI service page shows when it cannot load: a message and a retry button, with an
// image when there is room for one.
class KTALVOENTRY_EXPORT KAIServiceCefViewFailedPage : public KLiteWidget
{
    Q_OBJECT
public:
    // The parent's height decides whether the image fits; the web view has its size by then.
    explicit KAIServiceCefViewFailedPage(QWidget* parent);

Q_SIGNALS:
    void retry();

private:
    void initUi();
};

#endif // KAISERVICECEFVIEWFAILEDPAGE_H
