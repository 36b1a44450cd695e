/*
 * Draws key-tip labels on a transparent child widget that covers a whole window. setTips() stores
 * the list and shows or hides the layer; paintEvent() asks labelRect() for each label's place at
 * every repaint, so no position is stored. Both measure and draw with labelFont(), which keeps the
 * text inside its box.
 */
#include "ribbon/krbkeytiplayer.h"

#include "ribbon/ktoolbutton.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kPaddingX = 4;
constexpr int kPaddingY = 1;
constexpr int kInset = 3;

// A tab or a large ribbon button carries its tip just below its middle, so that its text stays
// readable; a small button or a menu row at its start, over its icon.
bool tipBelow(const QWidget* control)
{
    // Asked first, so that a KToolButton's style decides and the general button test never sees
    // one.
    if (const auto* button = qobject_cast<const KToolButton*>(control))
        return button->toolButtonStyle() == Qt::ToolButtonTextUnderIcon;
    return qobject_cast<const QAbstractButton*>(control) != nullptr;
}
} // namespace

KRbKeyTipLayer::KRbKeyTipLayer(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("keyTips"));
    setAccessibleName(tr("Key tips"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window->rect());
    // A child hears nothing of its parent's resizing, so eventFilter() watches for it.
    window->installEventFilter(this);
    hide();
}

void KRbKeyTipLayer::setTips(const QList<Tip>& tips)
{
    m_tips = tips;
    // What a screen reader hears of the labels: each tip with the control it types.
    QStringList spoken;
    for (const Tip& tip : qAsConst(m_tips)) {
        if (tip.control)
            spoken << QStringLiteral("%1: %2").arg(tip.text, tip.control->accessibleName());
    }
    setAccessibleDescription(spoken.join(QLatin1String(", ")));
    if (m_tips.isEmpty()) {
        hide();
        return;
    }
    // Raised each time, since controls made after the layer would otherwise lie above it.
    setGeometry(parentWidget()->rect());
    raise();
    show();
    // show() does nothing on a layer already shown, so new tips need a repaint of their own.
    update();
}

QFont KRbKeyTipLayer::labelFont() const
{
    QFont font = parentWidget()->font();
    font.setBold(true);
    return font;
}

QRect KRbKeyTipLayer::labelRect(const Tip& tip) const
{
    const QWidget* control = tip.control;
    // A control clipped away entirely by its parents gets no label either; paintEvent() skips the
    // empty rectangle.
    if (!control || !control->isVisible() || control->visibleRegion().isEmpty())
        return QRect();
    const QFontMetrics metrics(labelFont());
    const int height = metrics.height() + 2 * kPaddingY;
    // Never narrower than high: with a font height of 16 the label is 18 high, and a letter 9 wide
    // gives max(18, 17) = 18, a square.
    const QSize size(qMax(height, metrics.horizontalAdvance(tip.text) + 2 * kPaddingX), height);
    // mapTo() requires the layer's parent to be an ancestor of the control.
    const QRect area(control->mapTo(parentWidget(), QPoint(0, 0)), control->size());
    QRect label(QPoint(0, 0), size);
    if (tipBelow(control)) {
        label.moveCenter(QPoint(area.center().x(), 0));
        label.moveTop(area.bottom() - kInset);
    } else {
        label.moveCenter(QPoint(0, area.center().y()));
        if (control->layoutDirection() == Qt::RightToLeft)
            label.moveRight(area.right() - kInset);
        else
            label.moveLeft(area.left() + kInset);
    }
    // Within the window, so that a tip at its edge is read whole.
    label.moveLeft(qBound(0, label.left(), qMax(0, width() - label.width())));
    // qMax() keeps the upper bound from going below 0 in a window smaller than the label, which
    // then starts at 0.
    label.moveTop(qBound(0, label.top(), qMax(0, this->height() - label.height())));
    return label;
}

bool KRbKeyTipLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void KRbKeyTipLayer::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(labelFont());
    const QPalette colours = parentWidget()->palette();
    const QColor base = colours.color(QPalette::ToolTipBase);
    const QColor text = colours.color(QPalette::ToolTipText);
    for (const Tip& tip : qAsConst(m_tips)) {
        const QRect label = labelRect(tip);
        if (label.isEmpty())
            continue;
        QPainterPath path;
        // Half a pixel inwards, so that the one-pixel frame falls on whole pixels within the
        // label.
        path.addRoundedRect(QRectF(label).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        painter.fillPath(path, base);
        painter.setPen(QPen(text, 1));
        painter.drawPath(path);
        painter.drawText(label, Qt::AlignCenter, tip.text);
    }
}
