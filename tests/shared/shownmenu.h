#ifndef SHOWNMENU_H
#define SHOWNMENU_H

#include <QList>
#include <QPoint>
#include <QWidget>

class KCommand;
class KMenuWidget;
class KMenuWidgetItem;

// A command's drop-down shown in a window of its own, for tests that move the pointer over it.
class ShownMenu
{
public:
    // Builds the drop-down at (20, 20) of a 400 x 300 window and waits for the window to show.
    explicit ShownMenu(KCommand* command);

    // Null when the command has no drop-down.
    KMenuWidget* menu() const { return m_menu; }
    bool isExposed() const { return m_exposed; }
    QList<KMenuWidgetItem*> items() const;
    // The drop-down's line that is not an item: the separator between its groups.
    QWidget* separator() const;
    // The pointer over the middle of a widget in the window, or at a point of the window.
    void moveTo(QWidget* widget);
    void moveTo(const QPoint& point);

    QWidget host;

private:
    KMenuWidget* m_menu = nullptr;
    bool m_exposed = false;
};

#endif // SHOWNMENU_H
