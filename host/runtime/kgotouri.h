#ifndef KGOTOURI_H
#define KGOTOURI_H

#include "khostglobal.h"

#include <QString>

// The suite's way to open an address outside itself. Journaled as {"call": "gotoUri", "uri"};
// the system's browser is asked only when the application opens external pages (an
// interactive run of the shell), so tests and batch runs never start one. True when the
// address was handed on (or, without external pages, recorded).
KHOST_EXPORT bool gotoUri(const QString& uri);

#endif // KGOTOURI_H
