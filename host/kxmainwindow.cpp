#include "kxmainwindow.h"

#include "kxapplication.h"

#include <QEvent>
#include <QLabel>

KxMainWindow::KxMainWindow(const QString& appName, QWidget* parent)
    : KMainWindow(parent), m_appName(appName)
{
    setObjectName(appName);
    auto* document = new QLabel(this);
    document->setObjectName(QStringLiteral("documentArea"));
    document->setAutoFillBackground(true);
    document->setMinimumSize(640, 320);
    setCentralWidget(document);
    if (KxApplication* app = KxApplication::instance()) {
        if (!app->currentMainWindow())
            app->setCurrentMainWindow(this);
    }
}

KxMainWindow::~KxMainWindow() = default;

void KxMainWindow::onUpdateAiEntryVisbile(QObject* sender, const QString& key, bool& visible)
{
    Q_UNUSED(sender);
    Q_UNUSED(key);
    KxApplication* app = KxApplication::instance();
    if (app && !app->profile().pdfAiEntryVisible())
        visible = false;
}

bool KxMainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        if (KxApplication* app = KxApplication::instance())
            app->setCurrentMainWindow(this);
    }
    return KMainWindow::event(event);
}
