/*
 * Polls for the active modal widget from a timer, records its class, lets the callback inspect it
 * and then closes it.
 */
#include "modaldialogs.h"

#include <QApplication>
#include <QDialog>

ModalDialogs::ModalDialogs(Inspect inspect) : m_inspect(std::move(inspect))
{
    // A zero interval fires on each pass of the event loop, including the nested one inside
    // exec().
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ModalDialogs::poll);
    m_timer.start();
}

void ModalDialogs::poll()
{
    QWidget* widget = QApplication::activeModalWidget();
    if (!widget || !widget->isVisible())
        return;
    m_seen << QString::fromLatin1(widget->metaObject()->className());
    if (m_inspect)
        m_inspect(widget);
    if (auto* dialog = qobject_cast<QDialog*>(widget))
        dialog->reject();
    else
        widget->close();
}
