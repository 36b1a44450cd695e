/*
 * Makes a label act as a link: mouse and keyboard both end in click(), which emits labelClicked().
 * A mouse click is a press and a release joined by m_pressed, while hover and focus change how the
 * label is drawn.
 */
#include "lite/kliteclickablelabel.h"

#include "lite/kdrawhelpfunc.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

KLiteClickableLabel::KLiteClickableLabel(QWidget* parent) : KLiteLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the label, but a mouse press does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
}

void KLiteClickableLabel::click()
{
    Q_EMIT labelClicked();
}

void KLiteClickableLabel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (event->modifiers() == Qt::NoModifier &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        event->accept();
        click();
        return;
    }
    KLiteLabel::keyPressEvent(event);
}

void KLiteClickableLabel::focusInEvent(QFocusEvent* event)
{
    KLiteLabel::focusInEvent(event);
    // paintEvent draws the ring from hasFocus(), so a focus change needs a repaint.
    update();
}

void KLiteClickableLabel::focusOutEvent(QFocusEvent* event)
{
    KLiteLabel::focusOutEvent(event);
    update();
}

void KLiteClickableLabel::paintEvent(QPaintEvent* event)
{
    KLiteLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        KDrawHelpFunc::drawFocusFrame(&painter, this, rect());
    }
}

void KLiteClickableLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void KLiteClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Worked out before m_pressed is cleared, and acted on last, so a slot run by labelClicked()
    // finds the press already over.
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->pos());
    m_pressed = false;
    event->accept();
    if (click)
        this->click();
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
