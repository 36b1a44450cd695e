#ifndef KDRAWHELPFUNC_H
#define KDRAWHELPFUNC_H

#include "khostglobal.h"

#include <QColor>
#include <QString>

class QPainter;
class QRectF;
class QWidget;

// The UI kit's painting helpers.
namespace KDrawHelpFunc {
// A colour of a theme: the skin's sub-packages first, then the host's own design tokens
// ("CommonThemePalette"), else defaultColor. With fadeWhenDisabled a disabled widget gets the
// colour at 40 % opacity.
KHOST_EXPORT QColor getColorFromTheme(const QWidget* widget, const QString& theme,
                                      const QString& colorName, const QColor& defaultColor,
                                      bool fadeWhenDisabled);
// The suite's design token ("tq-color-text-primary", ...) of "CommonThemePalette", as
// getColorFromTheme gives it.
KHOST_EXPORT QColor hostColor(const QWidget* widget, const QString& token,
                              bool fadeWhenDisabled = false);
// From a widget's own paintEvent, after its painting: the kit's focus ring round all of it
// while it has the focus.
KHOST_EXPORT void drawFocusFrameIfFocused(QWidget* widget);
// The widget asks for the kit's fundamental look (its dynamic property "fundamentalStyleHint").
KHOST_EXPORT bool hasFundamentalStyleHint(const QWidget* widget);
// The kit's keyboard focus ring: a rounded two-pixel outline in "tq-color-focus" with a line of
// the surface colour inside it, drawn inside rect.
KHOST_EXPORT void drawFocusFrame(QPainter* painter, const QWidget* widget, const QRectF& rect);
} // namespace KDrawHelpFunc

#endif // KDRAWHELPFUNC_H
