/*
 * Paints one icon centred in the widget, at its icon size but no larger than the widget.
 */
#include "lite/kliteiconwidget.h"

#include <QPainter>

KLiteIconWidget::KLiteIconWidget(QWidget* parent) : QWidget(parent) {}

void KLiteIconWidget::setIcon(const QIcon& icon)
{
    m_icon = icon;
    update();
}

void KLiteIconWidget::setIconSize(const QSize& size)
{
    m_iconSize = size;
    // The icon size is also the size hint, so the layout has to ask again.
    updateGeometry();
    update();
}

void KLiteIconWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (m_icon.isNull())
        return;
    QPainter painter(this);
    // An icon size of 32 x 32 in a widget 24 x 40 gives a target of 24 x 32.
    QRect target(QPoint(0, 0), m_iconSize.boundedTo(size()));
    target.moveCenter(rect().center());
    m_icon.paint(&painter, target, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}
