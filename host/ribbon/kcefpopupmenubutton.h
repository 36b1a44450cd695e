#ifndef KCEFPOPUPMENUBUTTON_H
#define KCEFPOPUPMENUBUTTON_H

#include "ribbon/ktoolbutton.h"

// A ribbon button with a drop-down arrow whose popup hosts a command's extended widget,
// usually a web view. popupCommand names that command when it is not the default command.
class KHOST_EXPORT KCefPopupMenuButton : public KToolButton
{
    Q_OBJECT
public:
    explicit KCefPopupMenuButton(QWidget* parent, QObject* popupCommand = nullptr);
};

#endif // KCEFPOPUPMENUBUTTON_H
