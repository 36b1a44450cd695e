#ifndef KTALVOAISERVICECMD_H
#define KTALVOAISERVICECMD_H

#include "menu/ktalvofunctioncmd.h"

#include <QPointer>
#include <QSize>

class KAIServiceCefViewWidget;
class KCefPopupMenuButton;

// The AI service function: a pop-up button whose drop-down shows the service's web page. The
// web view is shared through the host's web-view manager and outlives the drop-downs.
class KTALVOENTRY_EXPORT KTalvoAIServiceCmd : public KTalvoFunctionCmd
{
    Q_OBJECT
public:
    KTalvoAIServiceCmd(const FunctionInfo& info, QObject* host, QObject* parent);
    ~KTalvoAIServiceCmd() override;

    QWidget* createPocketWidget(QWidget* parent) override;
    QWidget* createExtendedWidget(QWidget* parent) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QSize getAIPrivilegeSize() const;
    QString getAIPrivilegeUrl() const;

private Q_SLOTS:
    void onPageReady();

private:
    QPointer<KAIServiceCefViewWidget> m_webView;
    QPointer<QWidget> m_container;
    QPointer<KCefPopupMenuButton> m_button;
};

#endif // KTALVOAISERVICECMD_H
