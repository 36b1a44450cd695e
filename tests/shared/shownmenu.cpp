/*
 * Hosts a command's drop-down inside a plain window and sends pointer moves in that window's
 * coordinates.
 */
#include "shownmenu.h"

#include "command/kcommand.h"
#include "ribbon/kmenuwidget.h"
#include "ribbon/kmenuwidgetitem.h"

#include <QTest>

ShownMenu::ShownMenu(KCommand* command)
{
    host.resize(400, 300);
    m_menu = qobject_cast<KMenuWidget*>(command->createExtendedWidget(&host));
    // Without a drop-down the window stays hidden and isExposed() false.
    if (!m_menu)
        return;
    m_menu->move(20, 20);
    m_menu->resize(m_menu->sizeHint());
    host.show();
    m_exposed = QTest::qWaitForWindowExposed(&host);
}

QList<KMenuWidgetItem*> ShownMenu::items() const
{
    return m_menu ? m_menu->items() : QList<KMenuWidgetItem*>();
}

QWidget* ShownMenu::separator() const
{
    QWidget* separator = nullptr;
    if (!m_menu)
        return separator;
    // findChildren() also descends into the items, hence the parent check; the last match wins.
    for (QWidget* child : m_menu->findChildren<QWidget*>()) {
        if (!qobject_cast<KMenuWidgetItem*>(child) && child->parentWidget() == m_menu)
            separator = child;
    }
    return separator;
}

void ShownMenu::moveTo(QWidget* widget)
{
    // The middle of a 100 x 50 menu at (20, 20) is its own (49, 24), so the pointer goes to (69,
    // 44).
    QTest::mouseMove(&host, widget->mapTo(&host, widget->rect().center()));
}

void ShownMenu::moveTo(const QPoint& point)
{
    QTest::mouseMove(&host, point);
}
