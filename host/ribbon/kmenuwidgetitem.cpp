#include "kmenuwidgetitem.h"

#include "kdrawhelpfunc.h"
#include "kcommand.h"
#include "klistcommand.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kRowHeight = 30;
constexpr int kIconSize = 16;
constexpr int kMargin = 10;
} // namespace

KMenuWidgetItem::KMenuWidgetItem(KCommand* command, QWidget* parent, bool iconColumn)
    : QWidget(parent), m_command(command), m_iconColumn(iconColumn)
{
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
    return qobject_cast<KListCommand*>(m_command.data()) != nullptr;
}

QSize KMenuWidgetItem::sizeHint() const
{
    const int textWidth = m_command ? fontMetrics().horizontalAdvance(m_command->text()) : 0;
    const int iconWidth = m_iconColumn ? kIconSize + kMargin / 2 : 0;
    return QSize(kMargin + iconWidth + textWidth + 3 * kMargin + kMargin, kRowHeight);
}

void KMenuWidgetItem::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (!m_command)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_highlighted && isEnabled()) {
        QPainterPath background;
        background.addRoundedRect(QRectF(rect()).adjusted(3, 1, -3, -1), 3, 3);
        painter.fillPath(background,
                         KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-fill-hover")));
    }
    int x = kMargin;
    if (m_iconColumn) {
        const QRect iconRect(x, (height() - kIconSize) / 2, kIconSize, kIconSize);
        m_command->icon().paint(&painter, iconRect, Qt::AlignCenter,
                                isEnabled() ? QIcon::Normal : QIcon::Disabled,
                                m_command->isChecked() ? QIcon::On : QIcon::Off);
        x += kIconSize + kMargin / 2;
    }
    painter.setPen(KDrawHelpFunc::hostColor(this, isEnabled()
                                                      ? QStringLiteral("tq-color-text-primary")
                                                      : QStringLiteral("tq-color-text-disabled")));
    painter.drawText(QRect(x, 0, width() - x - 2 * kMargin, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, m_command->text());
    if (hasSubMenu()) {
        const QPointF tip(width() - kMargin, height() / 2.0);
        QPainterPath arrow;
        arrow.moveTo(tip.x() - 4, tip.y() - 4);
        arrow.lineTo(tip.x(), tip.y());
        arrow.lineTo(tip.x() - 4, tip.y() + 4);
        painter.setPen(
            QPen(KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-text-secondary")), 1.5));
        painter.drawPath(arrow);
    }
}
