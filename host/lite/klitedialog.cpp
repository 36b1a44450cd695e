/*
 * Draws a frameless dialog as a rounded box inside shadow margins and handles its size, dragging
 * and close button. The shadow margins are the shared measure: the fixed size adds them, while
 * painting, the close button's place and the drag area all start from the widget's rectangle with
 * them removed. A change of margins therefore reapplies the size, places the button again and
 * repaints. A drag runs from press to release through m_dragging and m_dragOffset.
 */
#include "lite/klitedialog.h"

#include "lite/kdrawhelper.h"
#include "lite/kdrawhelpfunc.h"
#include "lite/kliteclosebutton.h"
#include "lite/klitestyle.h"

#include <QApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Both are unscaled; the constructor and paintEvent apply the dpi scale.
constexpr int kShadow = 12;
constexpr int kRadius = 8;
} // namespace

KLiteDialog::KLiteDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::FramelessWindowHint)
    , m_shadowMargins(KLiteStyle::dpiScaledMargins(kShadow, kShadow, kShadow, kShadow))
    , m_closeButton(new KLiteCloseButton(this))
{
    // Without a translucent window the margins around the box could not show the desktop through
    // the shadow.
    setAttribute(Qt::WA_TranslucentBackground);
    connect(m_closeButton, &QAbstractButton::clicked, this, &QDialog::reject);
    placeCloseButton();
}

void KLiteDialog::applyThemeClass(const QString& themeClass)
{
    m_themeClass = themeClass;
    update();
}

void KLiteDialog::setShadowContentsMargins(const QMargins& margins)
{
    m_shadowMargins = margins;
    // The fixed size may include the old margins, so it is worked out again; setFrameSize and this
    // method can thus be called in either order.
    applyFrameSize();
    placeCloseButton();
    update();
}

void KLiteDialog::setShadowOverlapped(bool overlapped)
{
    m_shadowOverlapped = overlapped;
    update();
}

void KLiteDialog::setFrameSize(const QSize& size, bool includesShadow)
{
    m_frameSize = size;
    m_frameSizeIncludesShadow = includesShadow;
    applyFrameSize();
}

void KLiteDialog::applyFrameSize()
{
    // With margins of 12 on each side, a frame size of 400 x 0 without the shadow fixes the width
    // at 424 and leaves the height to the contents.
    const int extraWidth =
        m_frameSizeIncludesShadow ? 0 : m_shadowMargins.left() + m_shadowMargins.right();
    const int extraHeight =
        m_frameSizeIncludesShadow ? 0 : m_shadowMargins.top() + m_shadowMargins.bottom();
    if (m_frameSize.width() > 0)
        setFixedWidth(m_frameSize.width() + extraWidth);
    if (m_frameSize.height() > 0)
        setFixedHeight(m_frameSize.height() + extraHeight);
}

void KLiteDialog::setAreaDragable(bool dragable)
{
    m_areaDragable = dragable;
    // Ends a drag under way; otherwise allowing dragging again with the button still held would go
    // on from the old offset.
    if (!dragable)
        m_dragging = false;
}

void KLiteDialog::setDefaultCloseButtonGaps(int right, int top)
{
    m_closeGaps = QPoint(right, top);
    placeCloseButton();
}

void KLiteDialog::setDefaultCloseButtonVisible(bool visible)
{
    m_closeButton->setVisible(visible);
}

QSize KLiteDialog::sizeHint() const
{
    QSize hint = QDialog::sizeHint();
    // setFixedWidth made the minimum width the fixed one, so this returns the full width, shadow
    // included where it was added.
    if (m_frameSize.width() > 0)
        hint.setWidth(minimumWidth());
    return hint;
}

void KLiteDialog::placeCloseButton()
{
    const QSize size = m_closeButton->sizeHint();
    m_closeButton->resize(size);
    const QRect box = rect().marginsRemoved(m_shadowMargins);
    // QRect::right() is the last pixel inside, hence the + 1. In a dialog 424 wide with margins of
    // 12 the box ends at 411, so a gap of 16 and a button of 24 give x = 372.
    m_closeButton->move(box.right() + 1 - m_closeGaps.x() - size.width(),
                        box.top() + m_closeGaps.y());
    m_closeButton->raise();
}

void KLiteDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeCloseButton();
}

void KLiteDialog::showEvent(QShowEvent* event)
{
    // A box whose height follows its contents takes what its wrapped texts need at its width.
    if (m_frameSize.height() <= 0 && layout()) {
        const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                         : layout()->totalSizeHint().height();
        // Only grows the dialog, and does so before QDialog::showEvent, which positions a dialog
        // not yet moved and so needs its final size.
        if (needed > height())
            resize(width(), needed);
    }
    QDialog::showEvent(event);
    // The kit's dialogs open with the focus on themselves: a screen reader reads the title,
    // the first Tab reaches the first control, and no control acts on a key meant for another.
    if (!focusWidget())
        setFocus(Qt::ActiveWindowFocusReason);
}

void KLiteDialog::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect box = rect().marginsRemoved(m_shadowMargins);
    const int radius = KLiteStyle::dpiScaled(kRadius);
    // The shadow: rings fading outwards over the margins, darker towards the bottom.
    const int depth = qMax(qMax(m_shadowMargins.left(), m_shadowMargins.right()),
                           qMax(m_shadowMargins.top(), m_shadowMargins.bottom()));
    painter.setPen(Qt::NoPen);
    // Filled rings go from the widest to the narrowest, so their faint alphas add up towards the
    // box. With a depth of 12 the outermost has strength 1/13 and alpha 0, the innermost 12/13 and
    // alpha 11. Each side stops at its own margin, and the top edge sits up to 2 pixels lower.
    // Margins of 0 draw no ring.
    for (int i = depth; i > 0; --i) {
        const QRect ring = box.adjusted(
            -qMin(i, m_shadowMargins.left()), -qMin(i, m_shadowMargins.top()) + qMin(i, 2),
            qMin(i, m_shadowMargins.right()), qMin(i, m_shadowMargins.bottom()));
        const qreal strength = 1.0 - qreal(i) / (depth + 1);
        painter.setBrush(QColor(0, 0, 0, int(14 * strength * strength)));
        painter.drawRoundedRect(ring, radius + i, radius + i);
    }
    // Painted after the rings, because they also cover the inside of the box.
    const QPainterPath outline = KDrawHelper::getBoundPath(box, radius, KDrawHelper::AllCorners);
    painter.fillPath(outline, KDrawHelpFunc::getColorFromTheme(this, m_themeClass,
                                                               QStringLiteral("background"),
                                                               Qt::white, false));
    painter.setPen(KDrawHelpFunc::getColorFromTheme(
        this, m_themeClass, QStringLiteral("border"),
        KDrawHelpFunc::getColorFromTheme(this, QStringLiteral("CommonThemePalette"),
                                         QStringLiteral("tq-color-line-regular"), QColor(), false),
        false));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

void KLiteDialog::mousePressEvent(QMouseEvent* event)
{
    // A press that a child ignores is passed up to the dialog, so widgetAt() makes sure that the
    // pointer is on the dialog itself; the margins test leaves the shadow out.
    if (m_areaDragable && event->button() == Qt::LeftButton &&
        QApplication::widgetAt(event->globalPos()) == this &&
        rect().marginsRemoved(m_shadowMargins).contains(event->pos())) {
        m_dragging = true;
        // The pointer's distance from the dialog's corner stays constant: pressed at (500, 300) on
        // a dialog at (400, 200) gives (100, 100), and a move to (520, 310) puts the dialog at
        // (420, 210).
        m_dragOffset = event->globalPos() - pos();
    }
    QDialog::mousePressEvent(event);
}

void KLiteDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (m_areaDragable && m_dragging && event->buttons() & Qt::LeftButton) {
        move(event->globalPos() - m_dragOffset);
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void KLiteDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}
