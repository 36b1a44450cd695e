/*
 * Keeps a tab bar and a stack of pages in step with one list of tab commands, by index. A change
 * of the list rebuilds the bar and fills the stack with blank placeholders; showing a tab, or
 * asking for its page, swaps its placeholder for a real page. Separators take up an index in the
 * stack too, so list, bar and stack must keep the same order.
 */
#include "ribbon/krbtabwidget.h"

#include "command/kseparatorcommand.h"
#include "ribbon/krbsubtabbar.h"
#include "ribbon/krbtabcommand.h"
#include "ribbon/krbtabpage.h"

#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariant>

KRbTabWidget::KRbTabWidget(QObject* host, QWidget* parent)
    : QWidget(parent)
    , m_tabList(new KListCommand(host, this))
    , m_tabBar(new KRbSubTabBar(this))
    , m_pages(new QStackedWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabBar);
    layout->addWidget(m_pages);
    connect(m_tabList, &KListCommand::subCommandsChanged, this, &KRbTabWidget::rebuildTabs);
    connect(m_tabBar, &KRbSubTabBar::currentChanged, this, [this](int index) {
        showPage(index);
        Q_EMIT categoryChanged();
    });
}

KRbTabCommand* KRbTabWidget::addTab(const QString& id, const QString& text)
{
    auto* tab = new KRbTabCommand(m_tabList->host(), m_tabList);
    tab->setProperty("id", id);
    tab->setText(text);
    // The button shows the entry command; the page shows the tab's own commands.
    connect(tab, &KRbTabCommand::entryCommandChanged, this,
            [this] { m_tabBar->rebuild(m_tabList->subCommands()); });
    m_tabList->addSubCommand(tab);
    return tab;
}

KSeparatorCommand* KRbTabWidget::addSeparator(bool alwaysShow)
{
    return m_tabList->addSeparator(alwaysShow);
}

KRbTabPage* KRbTabWidget::page(const KRbTabCommand* tab)
{
    return pageAt(m_tabList->indexOf(tab));
}

void KRbTabWidget::rebuildTabs()
{
    m_tabBar->rebuild(m_tabList->subCommands());
    // removeWidget() takes the page off the stack but does not destroy it, hence the delete.
    while (m_pages->count() > 0) {
        QWidget* page = m_pages->widget(0);
        m_pages->removeWidget(page);
        delete page;
    }
    // Empty places until each tab is first shown.
    for (int i = 0; i < m_tabList->count(); ++i)
        m_pages->addWidget(new QWidget(m_pages));
    showPage(m_tabBar->currentIndex());
}

KRbTabPage* KRbTabWidget::pageAt(int index)
{
    if (index < 0 || index >= m_pages->count())
        return nullptr;
    if (auto* built = qobject_cast<KRbTabPage*>(m_pages->widget(index)))
        return built;
    auto* tab = qobject_cast<KRbTabCommand*>(m_tabList->subCommand(index));
    if (!tab)
        return nullptr;
    QWidget* place = m_pages->widget(index);
    auto* page = new KRbTabPage(tab, m_pages);
    // The page takes over the index and pushes the placeholder to index + 1; once that is removed,
    // the tabs after it have their old indices back.
    m_pages->insertWidget(index, page);
    m_pages->removeWidget(place);
    delete place;
    return page;
}

void KRbTabWidget::showPage(int index)
{
    if (index < 0 || index >= m_pages->count())
        return;
    // A separator's index builds no page, so its blank placeholder is shown.
    pageAt(index);
    m_pages->setCurrentIndex(index);
}
