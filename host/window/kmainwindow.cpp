/*
 * Builds the window's header bar, commands and key tips; the header bar is made first because the
 * key tips take it.
 */
#include "window/kmainwindow.h"

#include "command/kcommands.h"
#include "ribbon/krbkeytips.h"
#include "ribbon/krbtabwidget.h"

KMainWindow::KMainWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_headerBar(new KRbTabWidget(this, this))
    , m_commands(new KCommands(this))
    , m_keyTips(new KRbKeyTips(this, m_headerBar))
{
    setMenuWidget(m_headerBar);
}
