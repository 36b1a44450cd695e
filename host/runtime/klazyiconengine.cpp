#include "runtime/klazyiconengine.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {
const QList<QSize> kListedSizes{{16, 16}, {20, 20}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};

// A picture read beforehand, at its size or smaller.
QPixmap shownPixmap(const QPixmap& pixmap, const QSize& size)
{
    if (pixmap.width() <= size.width() && pixmap.height() <= size.height())
        return pixmap;
    return pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Qt's own icon of the file drawn into exactly the pixels asked for, as it draws on a screen of
// that many pixels; null when the file cannot be drawn. The icon is not kept: its engine comes
// from a plug-in, which may be gone before the icons that the host keeps for the process.
QPixmap renderedResource(const QString& file, const QSize& size)
{
    const QIcon source(file);
    if (source.isNull() || size.isEmpty())
        return QPixmap();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    source.paint(&painter, image.rect());
    painter.end();
    return QPixmap::fromImage(image);
}

// What an icon of pixmaps shows in a mode without a picture of its own.
QPixmap styled(QIcon::Mode mode, const QPixmap& normal)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || normal.isNull())
        return normal;
    QStyleOption option(0);
    option.palette = QGuiApplication::palette();
    const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, normal, &option);
    return generated.isNull() ? normal : generated;
}
} // namespace

KLazyIconEngine::KLazyIconEngine(const Picture& normal, const Picture& selected)
    : m_pictures{normal, selected}
{
}

int KLazyIconEngine::ownPicture(QIcon::Mode mode) const
{
    if (mode == QIcon::Normal)
        return 0;
    if (mode == QIcon::Selected && !m_pictures[1].isNull())
        return 1;
    return -1;
}

QPixmap KLazyIconEngine::drawnPicture(int picture, const QSize& size)
{
    const Picture& own = m_pictures[picture];
    return own.pixmap.isNull() ? renderedResource(own.resource, size)
                               : shownPixmap(own.pixmap, size);
}

void KLazyIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                            QIcon::State state)
{
    const QPaintDevice* device = painter->device();
    const qreal ratio = device ? device->devicePixelRatioF() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
}

QSize KLazyIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return pixmap(size, mode, state).size();
}

QPixmap KLazyIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // Both states show the same pictures.
    Q_UNUSED(state);
    const int own = ownPicture(mode);
    const qint64 paletteKey = own >= 0 ? 0 : QGuiApplication::palette().cacheKey();
    for (const Drawn& drawn : qAsConst(m_drawn)) {
        if (drawn.size == size && drawn.mode == mode && drawn.paletteKey == paletteKey)
            return drawn.pixmap;
    }
    const QPixmap picture =
        own >= 0 ? drawnPicture(own, size) : styled(mode, pixmap(size, QIcon::Normal, QIcon::Off));
    // A resource that cannot be read now may be registered later.
    if (!picture.isNull())
        m_drawn.append(Drawn{size, mode, paletteKey, picture});
    return picture;
}

QList<QSize> KLazyIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) const
{
    const int own = ownPicture(mode);
    if (state != QIcon::Off || own < 0)
        return {};
    const QPixmap& read = m_pictures[own].pixmap;
    return read.isNull() ? kListedSizes : QList<QSize>{read.size()};
}

QString KLazyIconEngine::key() const
{
    return QStringLiteral("KLazyIconEngine");
}

QIconEngine* KLazyIconEngine::clone() const
{
    return new KLazyIconEngine(*this);
}
