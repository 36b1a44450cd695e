/*
 * Mirrors one command on a checkable tool button: the command's changed signal runs refresh(),
 * which copies text, icon, visibility and enabled state. Without a command the button keeps its
 * defaults.
 */
#include "krbtabbutton.h"

#include "kcommand.h"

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
    // Text and icon are set only when they differ from the last applied ones, so a change of, say,
    // the enabled state leaves both alone.
    if (m_command->text() != m_appliedText) {
        m_appliedText = m_command->text();
        setText(m_appliedText);
        setAccessibleName(m_appliedText);
    }
    if (m_command->icon().cacheKey() != m_appliedIconKey) {
        m_appliedIconKey = m_command->icon().cacheKey();
        setIcon(m_command->icon());
    }
    setVisible(m_command->isVisible());
    setEnabled(m_command->isEnabled());
}
