#ifndef KWEBVIEWPARAMS_H
#define KWEBVIEWPARAMS_H

#include <QSize>
#include <QString>

// How a host web view starts: what it loads, the name it is registered under with the web-view
// manager, its start size (empty keeps the widget's), and how it looks while it is not ready.
struct KWebviewParams
{
    QString url;
    QString name;
    QSize size;
    // Show the waiting page while the page loads.
    bool showWaitingPage = false;
    // Show the failure page when loading fails (else the engine's own error page).
    bool showFailedPage = false;
    // A load that has not finished by then fails.
    int loadTimeoutMs = 15000;
};

#endif // KWEBVIEWPARAMS_H
