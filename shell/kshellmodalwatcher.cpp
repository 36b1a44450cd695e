/*
 * Filters the events of the whole application for modal windows being shown, and calls the handler
 * from a zero timer, so that it runs from an event loop and not inside the show itself.
 */
#include "kshellmodalwatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

KShellModalWatcher::KShellModalWatcher(Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler))
{
    QCoreApplication::instance()->installEventFilter(this);
}

KShellModalWatcher::~KShellModalWatcher()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool KShellModalWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->windowModality() != Qt::NonModal) {
            // The dialog may be gone before the loop turns.
            const QPointer<QWidget> dialog(widget);
            // The watcher is the timer's context, so destroying it drops a pending call.
            QTimer::singleShot(0, this, [this, dialog] {
                if (dialog && dialog->isVisible())
                    m_handler(dialog);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}
