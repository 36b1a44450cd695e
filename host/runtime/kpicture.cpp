#include "runtime/kpicture.h"

#include "logger/kxloggerlite.h"
#include "runtime/kfile.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

QPixmap kpicture::read(const QByteArray& data, QString* error)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        *error = QStringLiteral("not a picture");
        return QPixmap();
    }
    const bool vector = reader.format() == "svg" || reader.format() == "svgz";
    if (!vector && (size.width() > kMaxSide || size.height() > kMaxSide)) {
        *error = QStringLiteral("%1 x %2 pixels, larger than %3 x %3")
                     .arg(size.width())
                     .arg(size.height())
                     .arg(kMaxSide);
        return QPixmap();
    }
    if (vector || size.width() > kDrawnExtent || size.height() > kDrawnExtent)
        reader.setScaledSize(
            size.scaled(kDrawnExtent, kDrawnExtent, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    const QImage image = reader.read();
    if (image.isNull()) {
        *error = reader.errorString();
        return QPixmap();
    }
    return QPixmap::fromImage(image);
}

QPixmap kpicture::readFile(const QString& fileName, const QString& what)
{
    QByteArray data;
    QString reason;
    QPixmap pixmap;
    if (kfile::readRegularFile(fileName, kfile::kMaxFileSize, &data, &reason))
        pixmap = read(data, &reason);
    if (pixmap.isNull())
        KxLoggerLite::writeWarning(
            QStringLiteral("khost"),
            QStringLiteral("cannot read %1 %2: %3").arg(what, fileName, reason));
    return pixmap;
}
