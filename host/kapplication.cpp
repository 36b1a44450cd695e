/*
 * Loads icons by name from files or the application's resources and passes plug-in lookups on to
 * the plug-in manager. Icons that were found are cached under the full name string.
 */
#include "kapplication.h"

#include "kpluginmanager.h"

#include <QFile>
#include <QHash>

namespace {
QString iconFile(const QString& name)
{
    // A name that is already a path is used as it stands, without a suffix; any other is tried as
    // ":/icons/<name>.svg", then ".png".
    if (name.startsWith(QLatin1Char(':')) || name.startsWith(QLatin1Char('/')))
        return QFile::exists(name) ? name : QString();
    for (const char* suffix : {".svg", ".png"}) {
        const QString path = QStringLiteral(":/icons/") + name + QLatin1String(suffix);
        if (QFile::exists(path))
            return path;
    }
    return QString();
}
} // namespace

KApplication::KApplication(int& argc, char** argv) : KCoreApplication(argc, argv) {}

QIcon KApplication::loadIcon(const QString& name)
{
    // Keyed by name so that a command given the same icon again sees no change.
    static QHash<QString, QIcon> cache;
    const auto cached = cache.constFind(name);
    if (cached != cache.constEnd())
        return cached.value();

    // The parts are files for one icon: of "a;b;c", "a" becomes the normal image and "c" the
    // selected one, while "b" is not used.
    const QStringList parts = name.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QIcon icon;
    const QString normal = parts.isEmpty() ? QString() : iconFile(parts.first().trimmed());
    if (!normal.isEmpty()) {
        icon.addFile(normal, QSize(), QIcon::Normal, QIcon::Off);
        if (parts.size() >= 3) {
            const QString active = iconFile(parts.at(2).trimmed());
            if (!active.isEmpty())
                icon.addFile(active, QSize(), QIcon::Selected, QIcon::Off);
        }
        // Only found icons are kept: resources registered later may supply the name.
        cache.insert(name, icon);
    }
    return icon;
}

QObject* KApplication::getPluginInstanceObject(const QString& name)
{
    KPluginManager* manager = KPluginManager::getInstance();
    // Null while there is no manager.
    return manager ? manager->getPluginInstanceObject(name) : nullptr;
}
