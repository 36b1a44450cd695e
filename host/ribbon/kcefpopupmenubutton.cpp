/*
 * Turns on the drop-down arrow; an object that isn't a KCommand becomes null.
 */
#include "ribbon/kcefpopupmenubutton.h"

#include "command/kcommand.h"

KCefPopupMenuButton::KCefPopupMenuButton(QWidget* parent, QObject* popupCommand)
    : KToolButton(parent)
{
    setDropDown(true);
    setPopupCommand(qobject_cast<KCommand*>(popupCommand));
}
