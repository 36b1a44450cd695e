#ifndef KPLUGINCONFIG_H
#define KPLUGINCONFIG_H

#include "khostglobal.h"

#include <QString>

// Where the suite installed a plug-in.
namespace kpluginconfig {
// "<addons root>/<name>", followed by "/<sub>" when sub is not empty.
KHOST_EXPORT QString getPluginPath(const QString& name, const QString& sub);
} // namespace kpluginconfig

#endif // KPLUGINCONFIG_H
