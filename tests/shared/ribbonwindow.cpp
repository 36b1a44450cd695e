/*
 * Builds a main window whose ribbon tabs follow one of four layouts, and tears it down together
 * with the loaded libraries. The constructor names the application, makes the window current and
 * then adds the tabs in layout order, keeping the AI tab's command for aiTabIndex(). The accessors
 * for the ribbon's parts go through the window, so they need it alive.
 */
#include "ribbonwindow.h"

#include "app/kxapplication.h"
#include "command/klistcommand.h"
#include "libraries/klibraries.h"
#include "ribbon/krbsubtabbar.h"
#include "ribbon/krbtabcommand.h"
#include "ribbon/krbtabwidget.h"
#include "runtime/kruntime.h"
#include "window/kxmainwindow.h"

RibbonWindow::RibbonWindow(const QString& appName, Layout layout)
    : m_window(new KxMainWindow(appName))
{
    QCoreApplication::setApplicationName(appName);
    krt::setAppName(appName);
    KxApplication::instance()->setCurrentMainWindow(m_window);
    KRbTabWidget* bar = m_window->headerBar();
    auto addAi = [this, bar] {
        m_aiTab = bar->addTab(QStringLiteral("CT_AI"), QStringLiteral("AI"));
    };
    switch (layout) {
    case Standard:
    case PlainSeparator:
        bar->addTab(QStringLiteral("CT_Home"), QStringLiteral("Home"));
        bar->addTab(QStringLiteral("CT_Insert"), QStringLiteral("Insert"));
        // Standard passes true for an always-show separator, PlainSeparator false for an ordinary
        // one.
        bar->addSeparator(layout == Standard);
        addAi();
        break;
    case SeparatorFarAway:
        bar->addTab(QStringLiteral("CT_Home"), QStringLiteral("Home"));
        bar->addSeparator(true);
        bar->addTab(QStringLiteral("CT_Insert"), QStringLiteral("Insert"));
        addAi();
        break;
    case AiFirst:
        addAi();
        bar->addTab(QStringLiteral("CT_Home"), QStringLiteral("Home"));
        break;
    }
    bar->tabBar()->setCurrentIndex(0);
}

RibbonWindow::~RibbonWindow()
{
    // The QPointer is null if the test has already deleted the window, and deleting null does
    // nothing. Objects must go before a library that holds their code is unloaded.
    delete m_window.data();
    if (KLibraries* libraries = KLibraries::getInstance())
        libraries->unloadAll();
}

KRbSubTabBar* RibbonWindow::tabBar() const
{
    return m_window->headerBar()->tabBar();
}

KListCommand* RibbonWindow::tabList() const
{
    return m_window->headerBar()->tabListCommand();
}

int RibbonWindow::aiTabIndex() const
{
    return tabList()->indexOf(m_aiTab);
}
