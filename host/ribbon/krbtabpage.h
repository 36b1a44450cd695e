#ifndef KRBTABPAGE_H
#define KRBTABPAGE_H

#include "command/kcommand.h"
#include "khostglobal.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class KListCommand;
class KRbTabCommand;
class QBoxLayout;
class QHBoxLayout;
class QScrollArea;
class QToolButton;

// The page of one ribbon tab. Each list command under the tab is a group: its commands' pocket
// widgets or default buttons ("spaceHint" 3 large, 2 small and stacked three to a column; a
// list command gets a drop-down), with the group's KRbLogicGroupButton as caption below them.
// Separators are vertical lines, shown only between visible groups. Rebuilt whenever the
// sub-commands of the tab or of a list in it change. A page wider than the window keeps its
// buttons' sizes and scrolls sideways with an arrow at each end, usable as soon as there is
// somewhere to go.
class KHOST_EXPORT KRbTabPage : public QWidget
{
    Q_OBJECT
public:
    KRbTabPage(KRbTabCommand* tab, QWidget* parent);
    ~KRbTabPage() override;

    KRbTabCommand* tab() const;

    // The width that shows every group without scrolling.
    QSize sizeHint() const override;
    // What a screen reader lists of the page, in reading order: the scroll arrows when shown
    // and the groups, buttons and separators shown, without the scroll area's own widgets.
    QList<QWidget*> accessibleItems() const;
    // The first control the keyboard reaches on the page; null when none takes the focus.
    QWidget* firstFocusable() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    QToolButton* createScrollButton(Qt::ArrowType arrow, int direction);
    void fitContent();
    void refreshScrollButtons();

    QPointer<KRbTabCommand> m_tab;
    QHBoxLayout* m_layout;
    QScrollArea* m_scroll;
    QToolButton* m_scrollLeft;
    QToolButton* m_scrollRight;
    bool m_rebuildPending = false;
    QList<Item> m_items;
    // Dropped in the destructor: the focus moves while the page's children go.
    QMetaObject::Connection m_followFocus;
};

#endif // KRBTABPAGE_H
