#ifndef KMENUWIDGETITEM_H
#define KMENUWIDGETITEM_H

#include "khostglobal.h"

#include <QPointer>
#include <QWidget>

class KCommand;

// One command's row in a KMenuWidget: icon, text, and an arrow for a sub-menu, from the leading
// edge (the right one right to left). The menu does the pointer handling; the row paints itself
// highlighted and ringed while it is the menu's current item, and is as high as its font asks.
class KHOST_EXPORT KMenuWidgetItem : public QWidget
{
    Q_OBJECT
public:
    KMenuWidgetItem(KCommand* command, QWidget* parent, bool iconColumn);

    KCommand* command() const { return m_command; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    bool hasSubMenu() const;

    QSize sizeHint() const override;
    // Where the text goes, in the row's coordinates, mirrored right to left: the room between
    // the icon column and the sub-menu arrow, as high as the row.
    QRect textRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void followCommand();

    QPointer<KCommand> m_command;
    bool m_iconColumn;
    bool m_highlighted = false;
};

#endif // KMENUWIDGETITEM_H
