/*
 * Draws a line one pixel thick through the middle of the contents rectangle, along the orientation
 * given at construction. The size policy lets it stretch along the line and keeps it fixed across.
 */
#include "lite/kseparatorline.h"

#include "lite/kdrawhelper.h"
#include "lite/kdrawhelpfunc.h"

#include <QPainter>
#include <QVariant>

KSeparatorLine::KSeparatorLine(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_orientation(orientation)
{
    if (orientation == Qt::Horizontal)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

QSize KSeparatorLine::sizeHint() const
{
    const QMargins m = contentsMargins();
    // Contents margins thus act as spacing around the line: with 4 above and below, a horizontal
    // one is 9 pixels high.
    return QSize(m.left() + m.right() + 1, m.top() + m.bottom() + 1);
}

void KSeparatorLine::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    const QString theme = property(KDrawHelper::ObjectThemeClassName).toString();
    // The inner lookup runs first and supplies the fallback colour. The property is read at each
    // paint, so a changed theme class shows at the next repaint.
    const QColor colour = KDrawHelpFunc::getColorFromTheme(
        this, theme, QStringLiteral("line"),
        KDrawHelpFunc::getColorFromTheme(this, QStringLiteral("CommonThemePalette"),
                                         QStringLiteral("tq-color-line-regular"), QColor(), false),
        true);
    QPainter painter(this);
    const QRect area = contentsRect();
    if (m_orientation == Qt::Horizontal)
        painter.fillRect(QRect(area.left(), area.center().y(), area.width(), 1), colour);
    else
        painter.fillRect(QRect(area.center().x(), area.top(), 1, area.height()), colour);
}
