/*
 * Switches on the drop-down; a popupCommand that is not a KCommand is passed on as null.
 */
#include "kcefpopupmenubutton.h"

#include "kcommand.h"

KCefPopupMenuButton::KCefPopupMenuButton(QWidget* parent, QObject* popupCommand)
    : KToolButton(parent)
{
    setDropDown(true);
    setPopupCommand(qobject_cast<KCommand*>(popupCommand));
}
