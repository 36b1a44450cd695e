#ifndef KCEFVIEWWIDGET_H
#define KCEFVIEWWIDGET_H

#include "khostglobal.h"
#include "taskpane/kwebviewparams.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;
class QStackedLayout;
class QWebEngineView;

// The host's web view. It shows the web page, or, while it is not ready, a waiting page
// or a failure page; a failure page's retry() signal loads again. Without a web engine in
// the build, or on a display that cannot draw web pages, it shows a placeholder that says so
// and names the page with its query items, and every load fails.
class KHOST_EXPORT KCefViewWidget : public QWidget
{
    Q_OBJECT
public:
    enum State
    {
        NotStarted,
        Loading,
        Ready,
        Failed
    };
    Q_ENUM(State)

    explicit KCefViewWidget(QWidget* parent = nullptr);
    ~KCefViewWidget() override;

    // True when this view cannot draw web pages here (no engine in the build, or a display
    // without it): it shows a placeholder naming the page and its query items instead.
    bool showsPlaceholder() const { return m_placeholder != nullptr; }

    // Registers the view with the application's web-view manager and starts loading.
    void init(const KWebviewParams& params);
    KWebviewParams params() const { return m_params; }
    State state() const { return m_state; }
    // What the view shows now: the page, the waiting page or the failure page.
    QWidget* currentPage() const;

public Q_SLOTS:
    void reload();

Q_SIGNALS:
    void loadFinished(bool ok);

protected:
    // The page has loaded; the base shows it.
    virtual void pageReady();
    // Shown while the page loads.
    virtual QWidget* createWaitingPage();
    // Shown when loading fails; a retry() signal of the page reloads.
    virtual QWidget* createFailedPage();

private:
    void onLoadFinished(bool ok);
    void fail(const QString& reason);
    void showPage(QWidget* page);

    KWebviewParams m_params;
    State m_state = NotStarted;
    QStackedLayout* m_stack;
    QWidget* m_view = nullptr;
    // The engine's own view, null when pages cannot be drawn here.
    QWebEngineView* m_engineView = nullptr;
    // The placeholder's text, null when the engine draws the page.
    QLabel* m_placeholder = nullptr;
    QString m_placeholderReason;
    QPointer<QWidget> m_waitingPage;
    QPointer<QWidget> m_failedPage;
    QTimer m_timeout;
};

#endif // KCEFVIEWWIDGET_H
