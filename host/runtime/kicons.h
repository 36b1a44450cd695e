#ifndef KICONS_H
#define KICONS_H

#include "khostglobal.h"

#include <QIcon>
#include <QString>

// The suite's icons by name, for every area (KApplication::loadIcon is the suite's name for it).
namespace kicons {
// Icons from the registered resources, ":/icons/<name>.svg" or ".png", or a file path; a name
// "normal;hover;active;" gives one icon with the active picture for the Selected mode. Icons
// are shared per name. Null icon for an unknown name.
KHOST_EXPORT QIcon load(const QString& name);
} // namespace kicons

#endif // KICONS_H
