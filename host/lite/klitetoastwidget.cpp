/*
 * Shows a short text with a coloured mark over a host widget and takes it away by a single-shot
 * timer. Both show() overloads journal the call, set the anchor and alignment, and end in
 * showNow(), which sizes, places, shows and announces the box before it deals with the timer.
 * While an anchor is set, an event filter on it moves or hides the box along with it. Text, type
 * and durations are normally set before show(), since the size is fitted to the text only there.
 */
#include "lite/klitetoastwidget.h"

#include "lite/kaccessibleevents.h"
#include "lite/kdrawhelpfunc.h"
#include "lite/klitestyle.h"
#include "logger/kxloggerlite.h"
#include "runtime/khostjournal.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QtMath>

namespace {
constexpr int kPadding = 14;
constexpr int kMarkSize = 16;
constexpr int kDefaultStayMs = 3000;
} // namespace

// The Qt::Window bit is also part of types such as Qt::ToolTip, so those get the frameless,
// non-focusable treatment too. A plain child widget keeps its flags as they are.
KLiteToastWidget::KLiteToastWidget(QWidget* parent, Qt::WindowFlags flags, const QString& style)
    : QWidget(parent, flags & Qt::Window
                          ? flags | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                          : flags)
    , m_style(style)
{
    setObjectName(QStringLiteral("KLiteToastWidget"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The corners outside the rounded box are not painted; a top-level window needs a translucent
    // background to let what is behind show through there.
    if (isWindow())
        setAttribute(Qt::WA_TranslucentBackground);
    m_stay.setSingleShot(true);
    m_stay.setInterval(kDefaultStayMs);
    connect(&m_stay, &QTimer::timeout, this, &QWidget::hide);
}

void KLiteToastWidget::setMessageType(int type)
{
    if (type < 1 || type > 4)
        KxLoggerLite::writeWarning(
            QStringLiteral("khost"),
            QStringLiteral("toast: message type %1 is unknown; shown as information").arg(type));
    // An unknown type is stored as given, so messageType() returns it unchanged; paintEvent() does
    // the mapping to the first mark.
    m_messageType = type;
    update();
}

void KLiteToastWidget::setText(const QString& text)
{
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void KLiteToastWidget::setShowStayDuration(int milliseconds)
{
    if (milliseconds < 1) {
        KxLoggerLite::writeWarning(QStringLiteral("khost"),
                                   QStringLiteral("toast: stay duration %1 ms refused; it stays "
                                                  "%2 ms")
                                       .arg(milliseconds)
                                       .arg(m_stay.interval()));
        return;
    }
    // QTimer restarts an active timer when its interval changes, so a box already waiting to hide
    // begins its stay anew.
    m_stay.setInterval(milliseconds);
}

void KLiteToastWidget::applyThemeClass(const QString& themeClass)
{
    m_themeClass = themeClass;
    update();
}

void KLiteToastWidget::show(Qt::Alignment alignment)
{
    khostjournal::record(
        {{QStringLiteral("call"), QStringLiteral("toast")}, {QStringLiteral("text"), m_text}});
    // The filter goes before the pointer is cleared, as afterwards the old anchor could no longer
    // be reached. m_anchor is a QPointer, so an anchor destroyed meanwhile reads as null here.
    if (m_anchor)
        m_anchor->removeEventFilter(this);
    m_anchor = nullptr;
    m_alignment = alignment;
    showNow();
}

void KLiteToastWidget::show(QWidget* anchor, Qt::Alignment alignment)
{
    QVariant anchorName;
    if (anchor)
        anchorName = anchor->objectName().isEmpty()
                         ? QString::fromLatin1(anchor->metaObject()->className())
                         : anchor->objectName();
    khostjournal::record({{QStringLiteral("call"), QStringLiteral("toast")},
                          {QStringLiteral("text"), m_text},
                          {QStringLiteral("messageType"), m_messageType},
                          {QStringLiteral("anchor"), anchorName}});
    // The same anchor may be passed again: its filter is kept, and installing it a second time
    // does not make events arrive twice.
    if (m_anchor && m_anchor != anchor)
        m_anchor->removeEventFilter(this);
    m_anchor = anchor;
    if (anchor)
        anchor->installEventFilter(this);
    m_alignment = alignment;
    showNow();
}

void KLiteToastWidget::showNow()
{
    // The size must be set before place(), which uses width() and height() to find the position.
    resize(sizeHint());
    place();
    // With a hidden anchor, nothing is shown or announced and the timer is not started, though the
    // call has been journalled already.
    if (m_autoVisible && m_anchor && !m_anchor->isVisible())
        return;
    QWidget::show();
    raise();
    // A message that appears is spoken at once, wherever the focus is.
    kaccessible::announce(this);
    // Starting a running timer restarts it, so a repeated show() grants the full stay. The stop()
    // drops a countdown left from a show with auto-hide on.
    if (m_autoHide)
        m_stay.start();
    else
        m_stay.stop();
}

bool KLiteToastWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_anchor && m_autoVisible) {
        if (event->type() == QEvent::Hide)
            hide();
        else if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            place();
    }
    // The event is only observed; the anchor still receives it through the base class result.
    return QWidget::eventFilter(watched, event);
}

QSize KLiteToastWidget::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // Scaled fonts have fractional widths: rounded down, the text would be elided when drawn.
    const int textWidth = qCeil(QFontMetricsF(font()).horizontalAdvance(m_text));
    // Must match the layout in paintEvent(): 14 + 16 + 8 + 14 = 52 pixels plus the text. Text
    // beyond the cap below is elided when drawn.
    const int width = kPadding + kMarkSize + 8 + textWidth + kPadding;
    const int height = qMax(kMarkSize, metrics.height()) + 2 * 10;
    return QSize(qMin(width, KLiteStyle::dpiScaled(560)), height);
}

void KLiteToastWidget::place()
{
    // The position is worked out in this widget's coordinates and converted at the end.
    QWidget* host = m_anchor ? m_anchor.data() : parentWidget();
    if (!host)
        return;
    const QRect area = host->rect();
    const int margin = KLiteStyle::dpiScaled(16);
    QPoint position;
    // Left wins over right, and neither means centred: over a host 800 wide, a box 200 wide gets x
    // = 399 - 100 = 299.
    if (m_alignment & Qt::AlignLeft)
        position.setX(area.left() + margin);
    else if (m_alignment & Qt::AlignRight)
        position.setX(area.right() - width() - margin);
    else
        position.setX(area.center().x() - width() / 2);
    // Bottom wins over top, top over the vertical centre, and top is also the default.
    if (m_alignment & Qt::AlignBottom)
        position.setY(area.bottom() - height() - margin);
    else if (m_alignment & Qt::AlignVCenter && !(m_alignment & Qt::AlignTop))
        position.setY(area.center().y() - height() / 2);
    else
        position.setY(area.top() + margin);
    if (m_anchor) {
        // The vertical offset changes sign at the bottom, so a positive one moves the box inwards
        // from either edge. At the top the margin is then taken off again: at 96 DPI, an offset of
        // 10 gives 16 + 10 - 16 = 10 below the anchor's top. At the bottom the margin stays.
        position += QPoint(m_anchorOffset.x(), m_alignment & Qt::AlignBottom ? -m_anchorOffset.y()
                                                                             : m_anchorOffset.y());
        position.setY(position.y() - (m_alignment & Qt::AlignBottom ? 0 : margin));
    }
    // A window moves in screen coordinates, a child in its parent's. An anchor other than the
    // parent is converted through the anchor's window, which therefore has to contain the box's
    // parent as well.
    if (isWindow())
        move(host->mapToGlobal(position));
    else if (parentWidget() && host != parentWidget())
        move(parentWidget()->mapFrom(host->window(), host->mapTo(host->window(), position)));
    else
        move(position);
}

void KLiteToastWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so that the one-pixel outline falls on whole pixels and is not cut off
    // at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath background;
    background.addRoundedRect(box, 6, 6);
    painter.fillPath(background, KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-bg")));
    painter.setPen(KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-line-public")));
    painter.drawPath(background);

    // The type's mark: a disc of its colour with its sign.
    struct Mark
    {
        QColor colour;
        const char* sign;
    };
    static const Mark marks[] = {{QColor(0x2f, 0x6b, 0xf0), "i"},
                                 {QColor(0xf5, 0x8f, 0x1e), "!"},
                                 {QColor(0xe5, 0x48, 0x4d), "!"},
                                 {QColor(0x2b, 0xa4, 0x71), "\u2713"}};
    // Types 1 to 4 map to entries 0 to 3; any other uses entry 0 instead of reading past the
    // array.
    const Mark& kind = marks[m_messageType >= 1 && m_messageType <= 4 ? m_messageType - 1 : 0];
    // Mark and text from the leading edge: mirrored right to left.
    const QRectF mark = QStyle::visualRect(
        layoutDirection(), rect(),
        QRectF(kPadding, (height() - kMarkSize) / 2.0, kMarkSize, kMarkSize).toRect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(kind.colour);
    painter.drawEllipse(mark);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Qt::white);
    painter.drawText(mark, Qt::AlignCenter, QString::fromUtf8(kind.sign));

    painter.setFont(font());
    painter.setPen(KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-text-primary")));
    const QRect textArea =
        QStyle::visualRect(layoutDirection(), rect(),
                           QRect(kPadding + kMarkSize + 8, 0,
                                 width() - kPadding - kMarkSize - 8 - kPadding, height()));
    // The alignment is mirrored along with the rectangle; otherwise right-to-left text would sit
    // at the far end from its mark.
    painter.drawText(
        textArea, int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft)) | Qt::AlignVCenter,
        fontMetrics().elidedText(m_text, Qt::ElideRight, int(textArea.width())));
}
