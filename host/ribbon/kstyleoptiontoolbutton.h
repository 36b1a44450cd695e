#ifndef KSTYLEOPTIONTOOLBUTTON_H
#define KSTYLEOPTIONTOOLBUTTON_H

#include "khostglobal.h"

#include <QBrush>
#include <QColor>
#include <QStyleOptionToolButton>

// What a ribbon button paints: Qt's tool-button option plus the colours of its state. An
// invalid text colour paints with the palette's; no brush paints no background.
struct KHOST_EXPORT KStyleOptionToolButton : public QStyleOptionToolButton
{
    QColor textColor;
    QBrush backgroundBrush;
};

#endif // KSTYLEOPTIONTOOLBUTTON_H
