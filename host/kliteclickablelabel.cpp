/*
 * Turns a label into a clickable text: a left press arms it, and a left release inside its
 * rectangle emits labelClicked. Hovering switches the font's underline on and off.
 */
#include "kliteclickablelabel.h"

#include <QMouseEvent>

KLiteClickableLabel::KLiteClickableLabel(QWidget* parent) : KLiteLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void KLiteClickableLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void KLiteClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->pos());
    // Disarmed before the signal goes out, so a slot that runs at once finds no press pending.
    m_pressed = false;
    event->accept();
    if (click)
        Q_EMIT labelClicked();
}

void KLiteClickableLabel::enterEvent(QEvent* event)
{
    KLiteLabel::enterEvent(event);
    setUnderlined(true);
}

void KLiteClickableLabel::leaveEvent(QEvent* event)
{
    KLiteLabel::leaveEvent(event);
    setUnderlined(false);
}

void KLiteClickableLabel::setUnderlined(bool underlined)
{
    QFont f = font();
    f.setUnderline(underlined);
    setFont(f);
}
