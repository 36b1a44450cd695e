#ifndef KRUNTIME_H
#define KRUNTIME_H

#include "khostglobal.h"

#include <QString>

// The host runtime library.
namespace krt {
// The running application's name ("qor", "dek", "numo", "pdf").
KHOST_EXPORT QString appName();
KHOST_EXPORT void setAppName(const QString& name);
} // namespace krt

#endif // KRUNTIME_H
