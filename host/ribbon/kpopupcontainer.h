#ifndef KPOPUPCONTAINER_H
#define KPOPUPCONTAINER_H

#include "khostglobal.h"

#include <QFrame>

class KCommand;

// The popup window of a drop-down: holds a command's extended widget and deletes itself
// when closed.
class KHOST_EXPORT KPopupContainer : public QFrame
{
    Q_OBJECT
public:
    // Opens the command's drop-down at a global position, kept on the screen; null when the
    // command has no extended widget.
    // Right to left (direction), globalPos is where its top right corner goes: the drop-down
    // extends leftwards, as the window it belongs to reads.
    static KPopupContainer* open(KCommand* command, const QPoint& globalPos,
                                 Qt::LayoutDirection direction = Qt::LeftToRight);

private:
    KPopupContainer();
};

#endif // KPOPUPCONTAINER_H
