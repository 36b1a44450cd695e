#ifndef KDRAWHELPER_H
#define KDRAWHELPER_H

#include "khostglobal.h"

#include <QColor>
#include <QIcon>
#include <QPainterPath>
#include <QRectF>

// The UI kit's drawing helpers for plug-ins: icons, theme colours, rounded outlines.
class KHOST_EXPORT KDrawHelper
{
public:
    // The dynamic property that names a widget's theme class.
    static const char* const ObjectThemeClassName;

    // Corner flags of getBoundPath.
    enum Corner
    {
        TopLeft = 1,
        TopRight = 2,
        BottomLeft = 4,
        BottomRight = 8,
        AllCorners = 15
    };

    // An icon from a file named by its full path: a regular file of at most 4 MiB, else null.
    static QIcon loadFullPathIcon(const QString& path);
    // An icon by name: the registered resources first, then the kit's own icons.
    static QIcon loadIcon(const QString& name);
    // A theme colour: the skin's sub-packages, then, with hostTokens, the host's design tokens
    // ("CommonThemePalette"), else defaultColor.
    static QColor getColorFromTheme(const QString& theme, const QString& colorName,
                                    const QColor& defaultColor, bool hostTokens);
    // The outline of rect with the corners in the flags rounded by radius; the path runs along
    // the pixel centres of a one-pixel pen.
    static QPainterPath getBoundPath(const QRectF& rect, int radius, int corners);
};

#endif // KDRAWHELPER_H
