#ifndef KMENUWIDGET_H
#define KMENUWIDGET_H

#include "command/kcommand.h"
#include "khostglobal.h"
#include "ribbon/kmenuwidgetitem.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class KListCommand;
class QVBoxLayout;

// The UI kit's drop-down menu of a list command: a row per sub-command, a line per
// separator, rebuilt when the sub-commands change. Clicking a row closes the menu and
// triggers the row's command (unless it needs login while logged out: nothing happens); a row
// of a list command opens that command's own drop-down.
// Without a parent the menu is a popup window of its own.
class KHOST_EXPORT KMenuWidget : public QWidget
{
    Q_OBJECT
public:
    // iconColumn keeps a column for the commands' icons.
    KMenuWidget(KCommand* command, QWidget* parent, bool iconColumn);

    KCommand* command() const { return m_command; }
    QList<KMenuWidgetItem*> items() const;
    KMenuWidgetItem* currentItem() const { return m_current; }
    // The first row that can be chosen becomes current, as when the keyboard opens a menu.
    void selectFirstItem();
    // What a click on the row does; the keyboard's Enter and Space and a screen reader's press
    // come here too.
    void activate(KMenuWidgetItem* item);

    // Whether a triggered row closes every open popup of the ribbon, not only this menu.
    bool isSendRibbonClose() const { return m_sendRibbonClose; }
    void setSendRibbonClose(bool send) { m_sendRibbonClose = send; }

Q_SIGNALS:
    // The row under the pointer changed; null over a separator or outside the menu.
    void currentItemChange(KMenuWidgetItem* item);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Up and Down move through the rows, Enter and Space choose, Right opens a sub-menu and
    // Left closes this one when it is a sub-menu (Right, right to left); Esc closes the
    // drop-down.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // The arrow that opens a sub-menu and the one that closes it: they follow what is seen, so
    // right to left they swap.
    int openKey() const
    {
        return layoutDirection() == Qt::RightToLeft ? Qt::Key_Left : Qt::Key_Right;
    }
    int closeKey() const
    {
        return layoutDirection() == Qt::RightToLeft ? Qt::Key_Right : Qt::Key_Left;
    }
    void rebuild();
    KMenuWidgetItem* itemAt(const QPoint& pos) const;
    void setCurrentItem(KMenuWidgetItem* item);
    // The next row that can be chosen after (or before) the current one, wrapping around.
    KMenuWidgetItem* neighbour(bool forward) const;
    void closeMenu();

    QPointer<KCommand> m_command;
    bool m_iconColumn;
    bool m_sendRibbonClose = true;
    QVBoxLayout* m_layout;
    QList<QWidget*> m_rows;
    QPointer<KMenuWidgetItem> m_current;
};

#endif // KMENUWIDGET_H
