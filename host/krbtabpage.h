#ifndef KRBTABPAGE_H
#define KRBTABPAGE_H

#include "kcommand.h"
#include "khostglobal.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class KListCommand;
class KRbTabCommand;
class QBoxLayout;
class QHBoxLayout;

// The page of one ribbon tab. Each list command under the tab is a group: its
// KRbLogicGroupButton, then its commands' pocket widgets or default buttons ("spaceHint" 3
// large, 2 small and stacked three to a column; a list command gets a drop-down). Separators
// are vertical lines, shown only between visible groups. Rebuilt whenever the sub-commands
// of the tab or of a list in it change.
class KHOST_EXPORT KRbTabPage : public QWidget
{
    Q_OBJECT
public:
    KRbTabPage(KRbTabCommand* tab, QWidget* parent);

private:
    struct Item
    {
        QPointer<KCommand> command;
        QPointer<QWidget> widget;
    };

    void scheduleRebuild();
    void rebuild();
    void watchLists(KListCommand* list);
    QWidget* createGroup(KListCommand* group, QWidget* parent);
    QWidget* createCommandWidget(KCommand* command, bool large, QWidget* parent);
    void refreshSeparators();

    QPointer<KRbTabCommand> m_tab;
    QHBoxLayout* m_layout;
    bool m_rebuildPending = false;
    QPointer<QWidget> m_content;
    QList<Item> m_items;
};

#endif // KRBTABPAGE_H
