#ifndef PLUGINCONFIG_H
#define PLUGINCONFIG_H

#include "khostglobal.h"

#include <QString>

// The suite's plug-in configuration: which plug-ins an application is configured with, and
// which of them are installed. An empty host name means the running application.
namespace pluginconfig {
KHOST_EXPORT bool isPluginConfiged(const QString& name, const QString& hostName);
// True when the plug-in is installed for the host; *path (when given) becomes its folder.
KHOST_EXPORT bool hasPlugin(const QString& name, QString* path, const QString& hostName);
} // namespace pluginconfig

#endif // PLUGINCONFIG_H
