/*
 * Paints a navigation row and lets QAbstractButton handle pressing, checking and clicked().
 * Setters and hover events store state and ask for a repaint; paintEvent then draws the
 * background, suffix icon, text and focus frame in that order. The size hint and the painting set
 * aside the same room for icon and gap, so the two must change together.
 */
#include "lite/klitesimplenavigationitem.h"

#include "lite/kdrawhelper.h"
#include "lite/kdrawhelpfunc.h"
#include "lite/klitestyle.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

KLiteSimpleNavigationItem::KLiteSimpleNavigationItem(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setPixelSize(KLiteStyle::dpiScaled(12));
    setFont(f);
}

void KLiteSimpleNavigationItem::applyThemeClass(const QString& themeClass)
{
    m_themeClass = themeClass;
    update();
}

void KLiteSimpleNavigationItem::setSuffixIcon(const QIcon& icon)
{
    m_suffixIcon = icon;
    update();
}

void KLiteSimpleNavigationItem::setRoundFlag(int flags)
{
    // Bits other than the corner flags are dropped: 19 (16 + 2 + 1) is kept as 3, the two top
    // corners.
    m_roundFlag = flags & KDrawHelper::AllCorners;
    update();
}

QSize KLiteSimpleNavigationItem::sizeHint() const
{
    const QMargins m = contentsMargins();
    // The 24 is the icon's 16 plus the gap of 8 that paintEvent keeps free, with or without an
    // icon: a text 60 wide asks for 84 at 96 dpi. The height never falls below the icon's.
    return QSize(fontMetrics().horizontalAdvance(text()) + KLiteStyle::dpiScaled(24) + m.left() +
                     m.right(),
                 qMax(fontMetrics().height(), KLiteStyle::dpiScaled(16)) + m.top() + m.bottom());
}

void KLiteSimpleNavigationItem::enterEvent(QEvent* event)
{
    QAbstractButton::enterEvent(event);
    m_hovered = true;
    update();
}

void KLiteSimpleNavigationItem::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    m_hovered = false;
    update();
}

void KLiteSimpleNavigationItem::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pressed wins over hover, and a checked row keeps the hover background while the pointer is
    // elsewhere.
    if (m_hovered || isDown() || isChecked()) {
        const QColor hover = KDrawHelpFunc::getColorFromTheme(
            this, m_themeClass,
            isDown() ? QStringLiteral("background-pressed") : QStringLiteral("background-hover"),
            KDrawHelpFunc::hostColor(this, isDown() ? QStringLiteral("tq-color-fill-pressed")
                                                    : QStringLiteral("tq-color-fill-hover")),
            true);
        painter.fillPath(KDrawHelper::getBoundPath(rect(), KLiteStyle::dpiScaled(8), m_roundFlag),
                         hover);
    }
    const QRect area = contentsRect();
    const int iconSide = KLiteStyle::dpiScaled(16);
    // Text from the leading edge, the icon at the trailing one: mirrored right to left.
    const QRect iconRect =
        QStyle::visualRect(layoutDirection(), rect(),
                           QRect(area.right() - iconSide + 1,
                                 area.top() + (area.height() - iconSide) / 2, iconSide, iconSide));
    if (!m_suffixIcon.isNull())
        m_suffixIcon.paint(&painter, iconRect, Qt::AlignCenter,
                           isEnabled() ? QIcon::Normal : QIcon::Disabled);
    painter.setPen(KDrawHelpFunc::getColorFromTheme(
        this, m_themeClass, QStringLiteral("text"),
        KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-text-primary")), true));
    painter.setFont(font());
    // In an area 200 wide at 96 dpi the icon takes 184 to 199 and the text 0 to 175, leaving 8
    // between them. Right to left both are mirrored within the whole widget, and a text that does
    // not fit is elided.
    const QRect textRect = QStyle::visualRect(
        layoutDirection(), rect(), area.adjusted(0, 0, -(iconSide + KLiteStyle::dpiScaled(8)), 0));
    painter.drawText(
        textRect, int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft)) | Qt::AlignVCenter,
        fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
    if (hasFocus())
        KDrawHelpFunc::drawFocusFrame(&painter, this, rect());
}

void KLiteSimpleNavigationItem::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        event->accept();
        // Goes through the button's own click(), so a disabled row does nothing and a checkable
        // one toggles. Space and keys with a modifier go on to the base class.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
