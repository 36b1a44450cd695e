/*
 * Keeps a row of tab buttons and separators, one widget for each command in the same order, and
 * the index of the current one. rebuild() makes the widgets; a click on a button makes it current
 * first and then triggers the tab's entry command, even if the tab was current already.
 */
#include "ribbon/krbsubtabbar.h"

#include "command/kseparatorcommand.h"
#include "ribbon/krbtabbutton.h"
#include "ribbon/krbtabcommand.h"
#include "ribbon/kseparatorwidget.h"

#include <QHBoxLayout>
#include <QPointer>

KRbSubTabBar::KRbSubTabBar(QWidget* parent) : QWidget(parent), m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(4, 2, 4, 0);
    m_layout->setSpacing(2);
    m_layout->addStretch();
}

void KRbSubTabBar::setCurrentIndex(int index)
{
    // Any index out of range means no current tab, -1.
    if (index < -1 || index >= count())
        index = -1;
    if (index == m_current)
        return;
    m_previous = m_current;
    m_current = index;
    // The buttons are settled before the signal, so its receivers see the new state.
    for (int i = 0; i < m_widgets.size(); ++i) {
        if (auto* button = qobject_cast<QAbstractButton*>(m_widgets.at(i)))
            button->setChecked(i == m_current);
    }
    Q_EMIT currentChanged(m_current);
}

QWidget* KRbSubTabBar::tabWidgetAt(int index) const
{
    // Null for an index out of range, including -1.
    return m_widgets.value(index);
}

QAbstractButton* KRbSubTabBar::tabButtonAt(int index) const
{
    return qobject_cast<QAbstractButton*>(tabWidgetAt(index));
}

void KRbSubTabBar::rebuild(const QList<KCommand*>& commands)
{
    // Deleted at once, which also takes them out of the layout; pointers to the old buttons end
    // here.
    qDeleteAll(m_widgets);
    m_widgets.clear();
    for (KCommand* command : commands) {
        QWidget* widget = nullptr;
        if (auto* separator = qobject_cast<KSeparatorCommand*>(command)) {
            widget = new KSeparatorWidget(this, separator->isAlwaysShowSeparator());
        } else {
            auto* tab = qobject_cast<KRbTabCommand*>(command);
            KCommand* shown = tab && tab->entryCommand() ? tab->entryCommand() : command;
            auto* button = new KRbTabButton(shown, this);
            const int index = m_widgets.size();
            const QPointer<KRbTabCommand> guardedTab = tab;
            connect(button, &QAbstractButton::clicked, this, [this, index, button, guardedTab] {
                setCurrentIndex(index);
                // The entry is asked for again at the click, and triggered only if it is still the
                // command the button shows.
                KCommand* entry = guardedTab ? guardedTab->entryCommand() : nullptr;
                if (entry && entry == button->command() && entry->isEnabled())
                    entry->trigger();
            });
            widget = button;
        }
        // Goes in before the stretch: with two widgets placed, the stretch is item 2 and the third
        // widget takes its place.
        m_layout->insertWidget(m_widgets.size(), widget);
        m_widgets.append(widget);
    }
    // With fewer widgets than before the current tab is dropped and reported; otherwise the new
    // button is checked without a signal.
    if (m_current >= count())
        setCurrentIndex(-1);
    else if (auto* button = tabButtonAt(m_current))
        button->setChecked(true);
}
