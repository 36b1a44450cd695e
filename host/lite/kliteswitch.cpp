/*
 * Paints and measures a checkable two-state button whose state, focus and clicks come from
 * QAbstractButton. The orientation and size type fixed at construction decide sizeHint(), and
 * painting starts from that same size, so the track keeps its proportions however large a layout
 * makes the widget. Colours are looked up at each paint, first under the theme class and then as
 * host tokens.
 */
#include "lite/kliteswitch.h"

#include "lite/kdrawhelpfunc.h"
#include "lite/klitestyle.h"

#include <QPainter>

namespace {
const QString kTheme = QStringLiteral("KLiteSwitch");
} // namespace

KLiteSwitch::KLiteSwitch(Qt::Orientation orientation, int sizeType, QWidget* parent)
    : QAbstractButton(parent), m_orientation(orientation), m_sizeType(qBound(1, sizeType, 2))
{
    // Without this, a click would not flip isChecked(), which paintEvent() reads to choose colour
    // and knob side.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

KLiteSwitch::KLiteSwitch(QWidget* parent) : KLiteSwitch(Qt::Horizontal, 1, parent) {}

QSize KLiteSwitch::sizeHint() const
{
    const QSize size =
        m_sizeType == 1 ? KLiteStyle::dpiScaledSize(28, 16) : KLiteStyle::dpiScaledSize(36, 20);
    return m_orientation == Qt::Horizontal ? size : size.transposed();
}

bool KLiteSwitch::hitButton(const QPoint& pos) const
{
    // The whole widget takes clicks, including any space around the centred track.
    return rect().contains(pos);
}

void KLiteSwitch::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QSizeF track = sizeHint();
    // A widget smaller than its hint shrinks the track instead of clipping it.
    track = track.boundedTo(size());
    QRectF box(QPointF(0, 0), track);
    box.moveCenter(QRectF(rect()).center());
    const bool on = isChecked();
    const QColor fill = KDrawHelpFunc::getColorFromTheme(
        this, kTheme, on ? QStringLiteral("background-checked") : QStringLiteral("background"),
        KDrawHelpFunc::hostColor(this, on ? QStringLiteral("tq-color-primary")
                                          : QStringLiteral("tq-color-switch-off")),
        true);
    const qreal radius = qMin(box.width(), box.height()) / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);

    const qreal inset = KLiteStyle::dpiScaled(2);
    // At 96 DPI, size type 1 gives radius 8 and inset 2, so the knob is 16 - 4 = 12 pixels across.
    const qreal knob = 2 * radius - 2 * inset;
    QRectF knobRect(0, 0, knob, knob);
    // "On" puts the knob at the trailing edge: the left one right to left.
    const bool trailingRight = layoutDirection() == Qt::LeftToRight;
    // The comparison covers four cases: left to right, on is right and off is left; right to left,
    // on is left and off is right. A vertical switch has "on" at the top in both directions.
    if (m_orientation == Qt::Horizontal)
        knobRect.moveTopLeft(
            QPointF(on == trailingRight ? box.right() - inset - knob : box.left() + inset,
                    box.top() + inset));
    else
        knobRect.moveTopLeft(
            QPointF(box.left() + inset, on ? box.top() + inset : box.bottom() - inset - knob));
    painter.setBrush(KDrawHelpFunc::getColorFromTheme(
        this, kTheme, QStringLiteral("knob"),
        KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-knob")), false));
    painter.drawEllipse(knobRect);
    if (hasFocus())
        KDrawHelpFunc::drawFocusFrame(&painter, this, rect());
}
