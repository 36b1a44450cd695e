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
    connect(tab, &KRbTabCommand::entryCommandChanged, this, &KRbTabWidget::rebuildTabs);
    m_tabList->addSubCommand(tab);
    return tab;
}

KSeparatorCommand* KRbTabWidget::addSeparator(bool alwaysShow)
{
    return m_tabList->addSeparator(alwaysShow);
}

void KRbTabWidget::rebuildTabs()
{
    m_tabBar->rebuild(m_tabList->subCommands());
    while (m_pages->count() > 0) {
        QWidget* page = m_pages->widget(0);
        m_pages->removeWidget(page);
        delete page;
    }
    for (KCommand* command : m_tabList->subCommands()) {
        auto* tab = qobject_cast<KRbTabCommand*>(command);
        m_pages->addWidget(tab ? static_cast<QWidget*>(new KRbTabPage(tab, m_pages))
                               : new QWidget(m_pages));
    }
    showPage(m_tabBar->currentIndex());
}

void KRbTabWidget::showPage(int index)
{
    if (index >= 0 && index < m_pages->count())
        m_pages->setCurrentIndex(index);
}
