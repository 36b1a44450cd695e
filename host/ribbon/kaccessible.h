#ifndef KACCESSIBLE_H
#define KACCESSIBLE_H

#include "khostglobal.h"
#include "lite/kaccessibleevents.h"

class QWidget;

// What screen readers learn of the ribbon's and the UI kit's widgets: their names, roles,
// states and actions through Qt's accessibility framework.
namespace kaccessible {
// Installs the accessible interfaces; the host application does it once.
KHOST_EXPORT void install();
// A screen reader reaches popup, a drop-down window, under opener, the button that opened it.
KHOST_EXPORT void setOpener(QWidget* popup, QWidget* opener);
} // namespace kaccessible

#endif // KACCESSIBLE_H
