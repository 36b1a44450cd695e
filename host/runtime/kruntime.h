#ifndef KRUNTIME_H
#define KRUNTIME_H

#include "khostglobal.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// The host runtime library.
namespace krt {
// The running application's name ("qor", "dek", "numo", "pdf").
KHOST_EXPORT QString appName();
KHOST_EXPORT void setAppName(const QString& name);
// Qt wants a runtime folder of the user's own and warns when the session names none (a root
// shell, a container, CI). When XDG_RUNTIME_DIR is unset, a fresh one under the temporary
// folder, made 0700 by mkdtemp, named in XDG_RUNTIME_DIR for as long as the result lives: nobody
// else can have made it first. Null when the session names one or none can be made.
KHOST_EXPORT std::unique_ptr<QTemporaryDir> privateRuntimeDir(const QString& program);
} // namespace krt

#endif // KRUNTIME_H
