/*
 * Draws one menu row from its command: highlight, icon, text and sub-menu arrow. The command's
 * changed signal leads to followCommand, which copies name, enabled state and visibility to the
 * widget and asks for a new layout and repaint. Text, icon and check mark aren't stored but read
 * from the command at each painting. The row handles no input; the menu that owns it sets the
 * highlight.
 */
#include "ribbon/kmenuwidgetitem.h"

#include "command/kcommand.h"
#include "command/klistcommand.h"
#include "lite/kdrawhelpfunc.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace {
constexpr int kRowHeight = 30;
constexpr int kIconSize = 16;
constexpr int kMargin = 10;
// Room above and below a row's text.
constexpr int kAir = 6;
} // namespace

KMenuWidgetItem::KMenuWidgetItem(KCommand* command, QWidget* parent, bool iconColumn)
    : QWidget(parent), m_command(command), m_iconColumn(iconColumn)
{
    // Mouse events pass to the menu beneath, which finds the row by position.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (m_command)
        connect(m_command, &KCommand::changed, this, &KMenuWidgetItem::followCommand);
    followCommand();
}

void KMenuWidgetItem::followCommand()
{
    if (!m_command)
        return;
    setAccessibleName(m_command->text());
    setEnabled(m_command->isEnabled());
    setVisible(m_command->isVisible());
    // A new text changes sizeHint, so the layout has to measure the row again.
    updateGeometry();
    update();
}

void KMenuWidgetItem::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

bool KMenuWidgetItem::hasSubMenu() const
{
    // The command's type decides, so a list command counts even while it has no sub-commands.
    return qobject_cast<KListCommand*>(m_command.data()) != nullptr;
}

QSize KMenuWidgetItem::sizeHint() const
{
    const int textWidth = m_command ? fontMetrics().horizontalAdvance(m_command->text()) : 0;
    // The icon column takes its room even when this command has no icon, which keeps the texts of
    // all rows aligned.
    const int iconWidth = m_iconColumn ? kIconSize + kMargin / 2 : 0;
    // A large font makes the row taller, with the same air above and below the text.
    const int height = qMax(kRowHeight, fontMetrics().height() + kAir * 2);
    // With icons and a text 100 wide this is 10 + 21 + 100 + 30 + 10 = 171. A font 16 high keeps
    // the row at 30; one 24 high makes it 36.
    return QSize(kMargin + iconWidth + textWidth + 3 * kMargin + kMargin, height);
}

QRect KMenuWidgetItem::textRect() const
{
    const int x = kMargin + (m_iconColumn ? kIconSize + kMargin / 2 : 0);
    // In that row of 171 the text starts at 31 and gets 120, leaving 20 at the trailing edge for
    // the arrow. Right to left the rectangle is mirrored and starts at 20.
    return QStyle::visualRect(layoutDirection(), rect(),
                              QRect(x, 0, width() - x - 2 * kMargin, height()));
}

void KMenuWidgetItem::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (!m_command)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A disabled row can be current under the pointer but isn't painted as if it could be chosen.
    if (m_highlighted && isEnabled()) {
        QPainterPath background;
        background.addRoundedRect(QRectF(rect()).adjusted(3, 1, -3, -1), 3, 3);
        painter.fillPath(background,
                         KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-fill-hover")));
        // The fill alone is too faint to show where the keys are (1.2:1).
        KDrawHelpFunc::drawFocusFrame(&painter, this, QRectF(rect()).adjusted(2, 0, -2, 0));
    }
    const Qt::LayoutDirection direction = layoutDirection();
    if (m_iconColumn) {
        const QRect iconRect = QStyle::visualRect(
            direction, rect(), QRect(kMargin, (height() - kIconSize) / 2, kIconSize, kIconSize));
        m_command->icon().paint(&painter, iconRect, Qt::AlignCenter,
                                isEnabled() ? QIcon::Normal : QIcon::Disabled,
                                m_command->isChecked() ? QIcon::On : QIcon::Off);
    }
    painter.setPen(KDrawHelpFunc::hostColor(this, isEnabled()
                                                      ? QStringLiteral("tq-color-text-primary")
                                                      : QStringLiteral("tq-color-text-disabled")));
    // The alignment is mirrored as well as the rectangle, so right to left the text sits against
    // the icon's side.
    painter.drawText(textRect(),
                     int(QStyle::visualAlignment(direction, Qt::AlignLeft)) | Qt::AlignVCenter,
                     m_command->text());
    if (hasSubMenu()) {
        // Pointing where the sub-menu opens: to the trailing edge.
        const bool reverse = direction == Qt::RightToLeft;
        const QPointF tip(reverse ? kMargin : width() - kMargin, height() / 2.0);
        // Both ends of the arrow lie 4 behind the tip. In a row 171 by 30 the tip is at (161, 15)
        // and the ends at (157, 11) and (157, 19); right to left the tip is at x 10 and the ends
        // at 14.
        const qreal back = reverse ? 4 : -4;
        QPainterPath arrow;
        arrow.moveTo(tip.x() + back, tip.y() - 4);
        arrow.lineTo(tip.x(), tip.y());
        arrow.lineTo(tip.x() + back, tip.y() + 4);
        painter.setPen(
            QPen(KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-text-secondary")), 1.5));
        painter.drawPath(arrow);
    }
}
