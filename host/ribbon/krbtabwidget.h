#ifndef KRBTABWIDGET_H
#define KRBTABWIDGET_H

#include "khostglobal.h"

#include <QWidget>

class KListCommand;
class KRbSubTabBar;
class KRbTabCommand;
class KSeparatorCommand;
class QStackedWidget;

// The ribbon's header bar: the tab bar above the current tab's page. Its tab list command
// holds the tab commands and separators in tab-bar order.
class KHOST_EXPORT KRbTabWidget : public QWidget
{
    Q_OBJECT
public:
    KRbTabWidget(QObject* host, QWidget* parent);

    KRbSubTabBar* tabBar() const { return m_tabBar; }
    KListCommand* tabListCommand() const { return m_tabList; }

    KRbTabCommand* addTab(const QString& id, const QString& text);
    KSeparatorCommand* addSeparator(bool alwaysShow);

Q_SIGNALS:
    // The current tab changed.
    void categoryChanged();

private:
    void rebuildTabs();
    void showPage(int index);

    KListCommand* m_tabList;
    KRbSubTabBar* m_tabBar;
    QStackedWidget* m_pages;
};

#endif // KRBTABWIDGET_H
