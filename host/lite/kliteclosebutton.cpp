#include "lite/kliteclosebutton.h"

#include "lite/kdrawhelpfunc.h"
#include "lite/klitestyle.h"

#include <QPainter>

KLiteCloseButton::KLiteCloseButton(QWidget* parent) : KLiteButton(1, parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    applyThemeClass(QStringLiteral("VellCloseButton"));
    setToolTip(tr("Close"));
    // Esc closes its dialog from the keyboard; a screen reader still names the button.
    setAccessibleName(tr("Close"));
    // A corner button is never the default one that Enter presses.
    setAutoDefault(false);
}

QSize KLiteCloseButton::sizeHint() const
{
    return KLiteStyle::dpiScaledSize(24, 24);
}

void KLiteCloseButton::paintEvent(QPaintEvent* event)
{
    // The theme class's background (hover, pressed) first, then the cross over it.
    KLiteButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = KDrawHelpFunc::getColorFromTheme(
        this, themeClass(), QStringLiteral("icon"),
        KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-text-secondary")), true);
    painter.setPen(QPen(colour, KLiteStyle::dpiScaled(1) * 1.4, Qt::SolidLine, Qt::RoundCap));
    const qreal half = KLiteStyle::dpiScaled(5);
    const QPointF c = QRectF(rect()).center();
    painter.drawLine(c + QPointF(-half, -half), c + QPointF(half, half));
    painter.drawLine(c + QPointF(half, -half), c + QPointF(-half, half));
}
