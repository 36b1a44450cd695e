#ifndef KRBTABWIDGET_H
#define KRBTABWIDGET_H

#include "khostglobal.h"

#include <QWidget>

class KListCommand;
class KRbSubTabBar;
class KRbTabCommand;
class KRbTabPage;
class KSeparatorCommand;
class QStackedWidget;

// The ribbon's header bar: the tab bar above the current tab's page. Its tab list command
// holds the tab commands and separators in tab-bar order. A tab that is never made current
// costs no widgets.
class KHOST_EXPORT KRbTabWidget : public QWidget
{
    Q_OBJECT
public:
    KRbTabWidget(QObject* host, QWidget* parent);

    KRbSubTabBar* tabBar() const { return m_tabBar; }
    KListCommand* tabListCommand() const { return m_tabList; }

    KRbTabCommand* addTab(const QString& id, const QString& text);
    KSeparatorCommand* addSeparator(bool alwaysShow);

    // A tab's page is built when the tab is first current; page() builds it for whoever reads
    // it before (a screen reader's tree of the whole ribbon, a picture as wide as every tab).
    // Null for a command that is not a tab of this bar.
    KRbTabPage* page(const KRbTabCommand* tab);

Q_SIGNALS:
    // The current tab changed.
    void categoryChanged();

private:
    void rebuildTabs();
    void showPage(int index);
    KRbTabPage* pageAt(int index);

    KListCommand* m_tabList;
    KRbSubTabBar* m_tabBar;
    QStackedWidget* m_pages;
};

#endif // KRBTABWIDGET_H
