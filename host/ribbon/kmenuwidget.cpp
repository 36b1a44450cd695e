/*
 * Builds a column of rows from a list command and runs the one chosen. The rows let mouse events
 * through, so pointer and keys are both handled in the menu, which keeps the chosen row in
 * m_current. Pointer moves and arrow keys change it through setCurrentItem, and a release, Enter
 * or Space ends in activate. From there a row either opens a further popup or closes the menu and
 * triggers its command. A static initialiser registers the factory through which list commands get
 * this menu.
 */
#include "ribbon/kmenuwidget.h"

#include "command/klistcommand.h"
#include "command/kseparatorcommand.h"
#include "lite/kdrawhelpfunc.h"
#include "ribbon/kaccessible.h"
#include "ribbon/kmenuwidgetitem.h"
#include "ribbon/kpopupcontainer.h"
#include "ribbon/kseparatorwidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// The closing choice is read once, here; a later change in the command doesn't reach a menu
// already made.
QWidget* listCommandMenu(KListCommand* command, QWidget* parent)
{
    auto* menu = new KMenuWidget(command, parent, true);
    menu->setSendRibbonClose(command->isSendRibbonClose());
    return menu;
}
// With the library, before any list command asks for its drop-down.
const bool g_listCommandMenus = (KListCommand::setMenuFactory(listCommandMenu), true);

// A menu's separator row: a thin line with some air around it.
class SeparatorLine : public KSeparatorWidget
{
public:
    SeparatorLine(KCommand* command, QWidget* parent) : KSeparatorWidget(parent, false)
    {
        setFrameShape(QFrame::NoFrame);
        // The menu must get the pointer moves over a separator too, so that it can clear the
        // current row.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedHeight(9);
        setVisible(command->isVisible());
        connect(command, &KCommand::changed, this,
                [this, command] { setVisible(command->isVisible()); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(KDrawHelpFunc::getColorFromTheme(this, QStringLiteral("CommonThemePalette"),
                                                        QStringLiteral("tq-color-line-regular"),
                                                        QColor(Qt::lightGray), false));
        // In a row 160 wide the line runs from x 8 to 152 at y 4, the middle of the 9 pixels.
        painter.drawLine(8, height() / 2, width() - 8, height() / 2);
    }
};

// Closing can be refused; never loop on a popup that stays open.
constexpr int kMaxPopupDepth = 16;
} // namespace

KMenuWidget::KMenuWidget(KCommand* command, QWidget* parent, bool iconColumn)
    : QWidget(parent, parent ? Qt::WindowFlags() : Qt::WindowFlags(Qt::Popup))
    , m_command(command)
    , m_iconColumn(iconColumn)
    , m_layout(new QVBoxLayout(this))
{
    // Without tracking, moves would arrive only while a button is held and rows would not light up
    // on hover.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_StyledBackground);
    m_layout->setContentsMargins(0, 4, 0, 4);
    m_layout->setSpacing(0);
    // Any other kind of command gives a menu without rows.
    if (auto* list = qobject_cast<KListCommand*>(command))
        connect(list, &KListCommand::subCommandsChanged, this, &KMenuWidget::rebuild);
    rebuild();
}

QList<KMenuWidgetItem*> KMenuWidget::items() const
{
    QList<KMenuWidgetItem*> result;
    for (QWidget* row : m_rows) {
        if (auto* item = qobject_cast<KMenuWidgetItem*>(row))
            result << item;
    }
    return result;
}

void KMenuWidget::rebuild()
{
    // This has to come before the deletion: the old row is still alive to lose its highlight, and
    // listeners hear null before the rows go.
    setCurrentItem(nullptr);
    qDeleteAll(m_rows);
    m_rows.clear();
    auto* list = qobject_cast<KListCommand*>(m_command.data());
    if (!list)
        return;
    for (KCommand* command : list->subCommands()) {
        QWidget* row = qobject_cast<KSeparatorCommand*>(command)
                           ? static_cast<QWidget*>(new SeparatorLine(command, this))
                           : new KMenuWidgetItem(command, this, m_iconColumn);
        m_layout->addWidget(row);
        m_rows << row;
    }
    setMinimumWidth(160);
}

// Gives null over a separator, whose cast fails, as well as between and outside the rows.
KMenuWidgetItem* KMenuWidget::itemAt(const QPoint& pos) const
{
    for (QWidget* row : m_rows) {
        if (row->isVisible() && row->geometry().contains(pos))
            return qobject_cast<KMenuWidgetItem*>(row);
    }
    return nullptr;
}

void KMenuWidget::setCurrentItem(KMenuWidgetItem* item)
{
    if (m_current == item)
        return;
    if (m_current)
        m_current->setHighlighted(false);
    m_current = item;
    if (item)
        item->setHighlighted(true);
    // Sent after m_current and both highlights are updated, so a listener that asks for
    // currentItem gets the new row.
    Q_EMIT currentItemChange(item);
    // Keyboard focus stays on the menu itself, so a screen reader has to be told which row stands
    // for it. Without focus nothing is announced; focusInEvent makes up for it later.
    if (item && hasFocus())
        kaccessible::notifyFocus(item);
}

void KMenuWidget::selectFirstItem()
{
    // With no current row, neighbour starts its search from the end of the list instead of next to
    // the old row.
    setCurrentItem(nullptr);
    setCurrentItem(neighbour(true));
}

KMenuWidgetItem* KMenuWidget::neighbour(bool forward) const
{
    const QList<KMenuWidgetItem*> rows = items();
    if (rows.isEmpty())
        return nullptr;
    const int count = rows.size();
    // No current row means starting just outside the list: -1 going forward, so the first step
    // gives 0, or count going back, so it gives count - 1.
    const int start = m_current ? rows.indexOf(m_current) : (forward ? -1 : count);
    for (int step = 1; step <= count; ++step) {
        // The second modulo brings negative results back into range: with 3 rows, going back from
        // 0 gives -1, then 2, then 2. The last step reaches the starting row again, so a lone
        // usable row finds itself.
        const int index = ((start + (forward ? step : -step)) % count + count) % count;
        KMenuWidgetItem* row = rows.at(index);
        // Visibility is asked relative to the menu, so rows count even while the menu itself isn't
        // shown yet.
        if (row->isVisibleTo(this) && row->isEnabled())
            return row;
    }
    return nullptr;
}

void KMenuWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (KMenuWidgetItem* row = neighbour(event->key() == Qt::Key_Down))
            setCurrentItem(row);
        return;
    case Qt::Key_Home:
        selectFirstItem();
        return;
    case Qt::Key_End:
        setCurrentItem(nullptr);
        setCurrentItem(neighbour(false));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Right:
    case Qt::Key_Left:
        // Tested before the current row is looked at, so a sub-menu closes even with no row
        // chosen.
        if (event->key() == closeKey()) {
            // Only a sub-menu closes so; the drop-down under its button stays.
            if (window() != this && window()->property("subMenu").toBool())
                window()->close();
            return;
        }
        // The opening arrow does nothing on a plain row; only Enter and Space trigger one.
        if (!m_current || (event->key() == openKey() && !m_current->hasSubMenu()))
            return;
        if (m_current->hasSubMenu()) {
            activate(m_current);
            // The keyboard opened it: its first row is where the keys go on.
            QWidget* sub = QApplication::activePopupWidget();
            // If activate opened nothing, the active popup may still be this menu's own window,
            // which must not be searched.
            if (auto* menu = sub && sub != window() ? sub->findChild<KMenuWidget*>() : nullptr)
                menu->selectFirstItem();
            return;
        }
        activate(m_current);
        return;
    default:
        break;
    }
    // QWidget closes a popup window on Esc and ignores other keys, which then go on to the parent.
    QWidget::keyPressEvent(event);
}

void KMenuWidget::focusInEvent(QFocusEvent* event)
{
    // The current row may have been chosen before the focus came, when setCurrentItem stayed
    // silent.
    QWidget::focusInEvent(event);
    if (m_current)
        kaccessible::notifyFocus(m_current);
}

void KMenuWidget::mouseMoveEvent(QMouseEvent* event)
{
    // A popup menu sees the pointer outside its rectangle too.
    setCurrentItem(rect().contains(event->pos()) ? itemAt(event->pos()) : nullptr);
}

void KMenuWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (KMenuWidgetItem* item = itemAt(event->pos()))
        activate(item);
}

void KMenuWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setCurrentItem(nullptr);
}

void KMenuWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter(this).fillRect(rect(), KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-bg")));
}

void KMenuWidget::activate(KMenuWidgetItem* item)
{
    // A guarded pointer, because closing the menu below may delete the command before it is
    // triggered.
    const QPointer<KCommand> command = item->command();
    if (!command || !command->isEnabled())
        return;
    if (item->hasSubMenu()) {
        // The popup is placed at the top of the row's trailing edge: x is the row's width left to
        // right and 0 right to left. The property set on it is what lets the closing arrow in
        // keyPressEvent work there.
        if (QWidget* sub = KPopupContainer::open(
                command,
                item->mapToGlobal(
                    QPoint(layoutDirection() == Qt::RightToLeft ? 0 : item->width(), 0)),
                layoutDirection()))
            sub->setProperty("subMenu", true);
        return;
    }
    // Asked before closing, so a refusal leaves the menu open.
    if (!command->admitUserTrigger())
        return;
    // The popups go first, so that whatever the command opens isn't closed along with them.
    closeMenu();
    if (command)
        command->trigger();
}

void KMenuWidget::closeMenu()
{
    if (m_sendRibbonClose) {
        for (int i = 0; i < kMaxPopupDepth && QApplication::activePopupWidget(); ++i)
            QApplication::activePopupWidget()->close();
    }
    // A menu embedded in an ordinary window only hides itself; closing window() there would close
    // that whole window.
    if (window()->windowType() == Qt::Popup)
        window()->close();
    else
        hide();
}
