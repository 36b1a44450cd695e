#ifndef RIBBONWINDOW_H
#define RIBBONWINDOW_H

#include <QPointer>
#include <QString>

class KRbTabCommand;
class KRbSubTabBar;
class KListCommand;
class KxMainWindow;

// A main window with a ribbon like the shell's: Home ("CT_Home"), Insert, an always-show
// separator and the AI tab. The window becomes the current main window. On destruction the
// window goes first, then every library the test loaded, so each test starts afresh.
class RibbonWindow
{
public:
    enum Layout
    {
        Standard,         // Home, Insert, always-show separator, AI
        PlainSeparator,   // Home, Insert, ordinary separator, AI
        SeparatorFarAway, // Home, always-show separator, Insert, AI
        AiFirst           // AI, Home
    };

    explicit RibbonWindow(const QString& appName = QStringLiteral("qor"), Layout layout = Standard);
    ~RibbonWindow();
    RibbonWindow(const RibbonWindow&) = delete;
    RibbonWindow& operator=(const RibbonWindow&) = delete;

    KxMainWindow* window() const { return m_window; }
    KRbTabCommand* aiTab() const { return m_aiTab; }
    KRbSubTabBar* tabBar() const;
    KListCommand* tabList() const;
    int aiTabIndex() const;

private:
    QPointer<KxMainWindow> m_window;
    KRbTabCommand* m_aiTab = nullptr;
};

#endif // RIBBONWINDOW_H
