/*
 * Builds the path by joining strings only; whether the folder exists is not checked.
 */
#include "plugins/kpluginconfig.h"

#include "libraries/klibraries.h"

namespace kpluginconfig {
QString getPluginPath(const QString& name, const QString& sub)
{
    QString path = KLibraries::addonsRoot() + '/' + name;
    if (!sub.isEmpty())
        path += '/' + sub;
    return path;
}
} // namespace kpluginconfig
