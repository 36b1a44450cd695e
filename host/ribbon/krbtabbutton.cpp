/*
 * Mirrors a command onto a checkable tool button and moves the focus along the tab row from the
 * keyboard. The constructor and the command's changed signal both lead to refresh(), which copies
 * the text and icon over when they differ from those applied last. Key presses click the button or
 * hand the focus to a sibling, and painting adds the focus frame on top of Qt's own drawing.
 */
#include "ribbon/krbtabbutton.h"

#include "command/kcommand.h"
#include "lite/kdrawhelpfunc.h"

#include <QKeyEvent>
#include <QPainter>

KRbTabButton::KRbTabButton(KCommand* command, QWidget* parent)
    : QToolButton(parent), m_command(command)
{
    setCheckable(true);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(16, 16));
    if (m_command)
        connect(m_command, &KCommand::changed, this, &KRbTabButton::refresh);
    refresh();
}

void KRbTabButton::refresh()
{
    if (!m_command)
        return;
    if (m_command->text() != m_appliedText) {
        m_appliedText = m_command->text();
        setText(m_appliedText);
        setAccessibleName(m_appliedText);
    }
    // QIcon has no comparison operator, so its cache key tells whether the command now has another
    // icon.
    if (m_command->icon().cacheKey() != m_appliedIconKey) {
        m_appliedIconKey = m_command->icon().cacheKey();
        setIcon(m_command->icon());
    }
    setVisible(m_command->isVisible());
    setEnabled(m_command->isEnabled());
}

void KRbTabButton::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() != Qt::NoModifier) {
        QToolButton::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        click();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        QWidget* bar = parentWidget();
        const QList<KRbTabButton*> tabs =
            bar ? bar->findChildren<KRbTabButton*>(QString(), Qt::FindDirectChildrenOnly)
                : QList<KRbTabButton*>();
        // To the tab seen on that side: right to left, Right goes back.
        const bool reverse = layoutDirection() == Qt::RightToLeft;
        const int step = (event->key() == Qt::Key_Right) != reverse ? 1 : -1;
        // Steps over hidden and disabled tabs and does not wrap: Left on the first tab starts at 0
        // - 1 = -1, so the loop ends at once and the focus stays.
        for (int i = tabs.indexOf(this) + step; i >= 0 && i < tabs.size(); i += step) {
            if (tabs.at(i)->isVisible() && tabs.at(i)->isEnabled()) {
                tabs.at(i)->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        return;
    }
    default:
        QToolButton::keyPressEvent(event);
    }
}

void KRbTabButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        KDrawHelpFunc::drawFocusFrame(&painter, this, rect());
    }
}
