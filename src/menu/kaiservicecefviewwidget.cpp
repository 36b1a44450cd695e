/*
 * A web view that takes its parent container along when shown or hidden, announces a ready page by
 * signal and supplies its own failure page.
 */
#include "menu/kaiservicecefviewwidget.h"

#include "common/ktalvolog.h"
#include "menu/kaiservicecefviewfailedpage.h"

#include "lite/kliteuires.h"

#include <QResizeEvent>

KAIServiceCefViewWidget::KAIServiceCefViewWidget(QWidget* parent) : KCefViewWidget(parent) {}

void KAIServiceCefViewWidget::setVisible(bool visible)
{
    // Looked up on each call because the view moves between containers; a detached view changes
    // only itself.
    if (QWidget* container = parentWidget())
        container->setVisible(visible);
    QWidget::setVisible(visible);
}

void KAIServiceCefViewWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ktalvolog::info(QStringLiteral("KAIServiceCefViewWidget::resizeEvent"),
                    QStringLiteral("resizeEvent: %1, %2")
                        .arg(event->size().width())
                        .arg(event->size().height()));
}

void KAIServiceCefViewWidget::pageReady()
{
    ktalvolog::info(QStringLiteral("KAIServiceCefViewWidget::pageReady"),
                    QStringLiteral("page ready"));
    // The base goes first, so receivers of the signal find its handling done.
    KCefViewWidget::pageReady();
    emit sigPageReady();
}

QWidget* KAIServiceCefViewWidget::createFailedPage()
{
    // Must precede the page, whose constructor loads its image from a resource path.
    KLiteUiRes::ensureRes();
    return new KAIServiceCefViewFailedPage(this);
}
