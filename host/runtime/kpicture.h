#ifndef KPICTURE_H
#define KPICTURE_H

#include "khostglobal.h"

#include <QByteArray>
#include <QPixmap>
#include <QString>

// Pictures named by people (icons by path, brand logos) are decoded at the size they are drawn
// at, never at the size they claim: a small PNG or SVG file may say 30000 x 30000 pixels.
namespace kpicture {
// The largest any icon or logo is drawn: 64 logical pixels at 200 %.
constexpr int kDrawnExtent = 128;
// A raster picture is decoded whole before it is scaled; past this it is refused.
constexpr int kMaxSide = 4096;

// The picture in data, scaled to fit kDrawnExtent (kept as it is when smaller). A vector
// picture (SVG) is rendered at that size. Null, with *error the reason, when data is not a
// picture or a raster picture is larger than kMaxSide on a side ("30000 x 30000 pixels, larger
// than 4096 x 4096").
KHOST_EXPORT QPixmap read(const QByteArray& data, QString* error);

// Reads fileName (kfile::readRegularFile) and then as read() does; on failure a warning under
// "khost" names what the picture is for and the file: "cannot read WHAT FILE: REASON".
KHOST_EXPORT QPixmap readFile(const QString& fileName, const QString& what);
} // namespace kpicture

#endif // KPICTURE_H
