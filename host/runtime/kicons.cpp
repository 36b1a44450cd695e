#include "runtime/kicons.h"

#include "runtime/khostjournal.h"
#include "runtime/klazyiconengine.h"
#include "runtime/kpicture.h"

#include <QFile>
#include <QHash>

namespace {
QString iconFile(const QString& name)
{
    if (name.startsWith(QLatin1Char(':')) || name.startsWith(QLatin1Char('/')))
        return QFile::exists(name) ? name : QString();
    for (const char* suffix : {".svg", ".png"}) {
        const QString path = QStringLiteral(":/icons/") + name + QLatin1String(suffix);
        if (QFile::exists(path))
            return path;
    }
    return QString();
}
// A resource is decoded when the icon is drawn. A file named in a configuration or profile is
// read now: a FIFO, a huge file or a picture that claims a huge size must not stall the GUI
// thread or fill the memory, and what is wrong with it is said while the icon is asked for.
bool readPicture(const QString& file, KLazyIconEngine::Picture* picture)
{
    // The host keeps the icon longer than the module that named it lives.
    if (file.startsWith(QLatin1Char(':')))
        picture->resource = khostjournal::ownedString(file);
    else
        picture->pixmap = kpicture::readFile(file, QStringLiteral("icon"));
    return !picture->isNull();
}
} // namespace

namespace kicons {
QIcon load(const QString& name)
{
    // Keyed by name so that a command given the same icon again sees no change.
    static QHash<QString, QIcon> cache;
    const auto cached = cache.constFind(name);
    if (cached != cache.constEnd())
        return cached.value();

    const QStringList parts = name.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QString normal = parts.isEmpty() ? QString() : iconFile(parts.first().trimmed());
    KLazyIconEngine::Picture normalPicture;
    if (normal.isEmpty() || !readPicture(normal, &normalPicture))
        return QIcon();
    KLazyIconEngine::Picture selectedPicture;
    if (parts.size() >= 3) {
        const QString active = iconFile(parts.at(2).trimmed());
        if (!active.isEmpty())
            readPicture(active, &selectedPicture);
    }
    const QIcon icon(new KLazyIconEngine(normalPicture, selectedPicture));
    // Only found icons are kept: resources registered later may supply the name. The
    // cache outlives the module that named the icon, so the key is the host's own copy.
    cache.insert(khostjournal::ownedString(name), icon);
    return icon;
}
} // namespace kicons
