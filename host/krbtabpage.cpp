/*
 * Lays out a tab's sub-commands in one row, separators as separator widgets and other commands as
 * buttons that trigger them. The whole row is built anew when the tab reports a change.
 */
#include "krbtabpage.h"

#include "krbtabbutton.h"
#include "krbtabcommand.h"
#include "kseparatorcommand.h"
#include "kseparatorwidget.h"

#include <QHBoxLayout>

KRbTabPage::KRbTabPage(KRbTabCommand* tab, QWidget* parent)
    : QWidget(parent), m_tab(tab), m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(6, 4, 6, 4);
    setMinimumHeight(72);
    connect(tab, &KListCommand::subCommandsChanged, this, &KRbTabPage::rebuild);
    rebuild();
}

void KRbTabPage::rebuild()
{
    // takeAt() gives up the layout item but does not delete its widget, so both are deleted here.
    // The stretch of the previous build goes too; its widget() is null.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_tab) {
        for (KCommand* command : m_tab->subCommands()) {
            if (auto* separator = qobject_cast<KSeparatorCommand*>(command)) {
                m_layout->addWidget(new KSeparatorWidget(this, separator->isAlwaysShowSeparator()));
                continue;
            }
            auto* button = new KRbTabButton(command, this);
            // Overrides the checkable, small-icon look that the KRbTabButton constructor has just
            // set.
            button->setCheckable(false);
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setIconSize(QSize(32, 32));
            connect(button, &QAbstractButton::clicked, command, &KCommand::trigger);
            m_layout->addWidget(button);
        }
    }
    m_layout->addStretch();
}
