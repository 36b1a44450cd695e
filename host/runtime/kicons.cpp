#include "runtime/kicons.h"

#include "runtime/khostjournal.h"
#include "runtime/kpicture.h"

#include <QFile>
#include <QHash>
#include <QPixmap>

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
// Rendered pictures, because an SVG icon reports no available sizes and callers ask for them.
bool addPictures(QIcon* icon, const QString& file, QIcon::Mode mode)
{
    if (!file.startsWith(QLatin1Char(':'))) {
        // A file named in a configuration or profile: a FIFO, a huge file or a picture that
        // claims a huge size must not stall the GUI thread or fill the memory.
        const QPixmap pixmap = kpicture::readFile(file, QStringLiteral("icon"));
        if (pixmap.isNull())
            return false;
        icon->addPixmap(pixmap, mode, QIcon::Off);
        return true;
    }
    const QIcon source(file);
    for (int extent : {16, 20, 24, 32, 48, 64}) {
        const QPixmap pixmap = source.pixmap(QSize(extent, extent));
        if (!pixmap.isNull())
            icon->addPixmap(pixmap, mode, QIcon::Off);
    }
    return true;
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
    QIcon icon;
    const QString normal = parts.isEmpty() ? QString() : iconFile(parts.first().trimmed());
    if (!normal.isEmpty() && addPictures(&icon, normal, QIcon::Normal)) {
        if (parts.size() >= 3) {
            const QString active = iconFile(parts.at(2).trimmed());
            if (!active.isEmpty())
                addPictures(&icon, active, QIcon::Selected);
        }
        // Only found icons are kept: resources registered later may supply the name. The
        // cache outlives the module that named the icon, so the key is the host's own copy.
        cache.insert(khostjournal::ownedString(name), icon);
    }
    return icon;
}
} // namespace kicons
