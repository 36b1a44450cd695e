#ifndef KACCESSIBLEEVENTS_H
#define KACCESSIBLEEVENTS_H

#include "khostglobal.h"

#include <QString>

class QWidget;

// What the UI kit's widgets tell screen readers as they change, through Qt's accessibility
// framework; the interfaces that answer them are the ribbon's (ribbon/kaccessible.h).
namespace kaccessible {
// A tooltip or label as a screen reader should speak it: markup removed, lines kept.
KHOST_EXPORT QString plainText(const QString& text);
// Tells screen readers that the widget's checked state changed.
KHOST_EXPORT void notifyStateChanged(QWidget* widget);
// Tells screen readers that a drop-down button opened or closed its drop-down.
KHOST_EXPORT void notifyExpandedChanged(QWidget* widget);
// Tells screen readers that the value a field shows changed (the shortcut field's combination).
KHOST_EXPORT void notifyValueChanged(QWidget* widget, const QString& oldValue,
                                     const QString& newValue);
// Asks screen readers to speak the widget now: a message that appeared (a toast).
KHOST_EXPORT void announce(QWidget* widget);
// Tells screen readers that the keyboard focus is now on the widget (a menu row, which takes
// no focus of its own).
KHOST_EXPORT void notifyFocus(QWidget* widget);
} // namespace kaccessible

#endif // KACCESSIBLEEVENTS_H
