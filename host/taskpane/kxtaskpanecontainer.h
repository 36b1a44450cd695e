#ifndef KXTASKPANECONTAINER_H
#define KXTASKPANECONTAINER_H

#include "khostglobal.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class KCommand;
class KxTaskPaneApiAdapter;
class QLabel;
class QStackedWidget;

// The task panes on the right of a main window's document area. Its visibility is a tri-state:
// 0 hidden, 1 shown without an item, 2 shown with its active item. Pages given to it become
// its children.
class KHOST_EXPORT KxTaskPaneContainer : public QWidget
{
    Q_OBJECT
public:
    explicit KxTaskPaneContainer(QWidget* parent = nullptr);
    ~KxTaskPaneContainer() override;

    int GetVisible() const { return m_state; }
    // 0 hides; 1 shows the container without an item; 2 shows the item whose page is widget
    // (the last active item when widget is null). A state outside 0..2, or 2 without such an
    // item, is refused with a warning.
    void SetVisible(int state, QWidget* widget = nullptr);
    // The item shown; null unless the state is 2.
    KxTaskPaneApiAdapter* activeItem() const;
    // A pane command shows its page: becomes (or stays) an item, with widget as its page, is
    // the active item, state 2. Null with a warning without command or widget.
    KxTaskPaneApiAdapter* showItem(KCommand* command, QWidget* widget);
    QList<KxTaskPaneApiAdapter*> items() const { return m_items; }
    // Where F6 puts the keyboard focus in the pane (KxMainWindow's focus cycle): the shown
    // page's first control, else the page.
    QWidget* focusTarget() const;

    // 340 pixels wide unless a page's minimum width asks for more.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The tri-state changed.
    void visibleStateChanged(int state);

private:
    int paneWidth() const;
    KxTaskPaneApiAdapter* itemOf(const QWidget* widget) const;
    void activate(KxTaskPaneApiAdapter* item);
    void setState(int state);
    void forget(QObject* item);
    void pageGone();

    int m_state = 0;
    QList<KxTaskPaneApiAdapter*> m_items;
    QPointer<KxTaskPaneApiAdapter> m_active;
    QLabel* m_title;
    QStackedWidget* m_pages;
    QLabel* m_emptyPage;
    // The focus before it entered the pane, given back when the pane closes.
    QPointer<QWidget> m_focusBefore;
};

#endif // KXTASKPANECONTAINER_H
