#ifndef KLITETHEME_H
#define KLITETHEME_H

#include "khostglobal.h"

#include <QColor>
#include <QPalette>
#include <QString>

// The suite's three skins: light, dark and high contrast. The host sets the application palette
// of one of them; the kit and the plug-ins' theme sub-packages choose their colours by the
// variant that the application palette is, so that a palette set from outside is followed too.
class KHOST_EXPORT KLiteTheme
{
public:
    enum Variant
    {
        Light,
        Dark,
        HighContrast
    };

    // Dark when the window is darker than its text; high contrast when that is also near
    // white on black (19:1 or more); otherwise light.
    static Variant variantOf(const QPalette& palette);
    // The variant of the application palette.
    static Variant current();
    // "light", "dark", "high-contrast".
    static QString name(Variant variant);
    // False for any other text.
    static bool fromName(const QString& name, Variant* variant);
    // The application palette of the variant.
    static QPalette palette(Variant variant);
    // The suite's design token of the variant ("tq-color-primary", ...); invalid when unknown.
    static QColor token(Variant variant, const QString& name);
    // WCAG 2 relative luminance of an opaque colour, and the contrast ratio of two (1 to 21).
    static double luminance(const QColor& colour);
    static double contrastRatio(const QColor& a, const QColor& b);
};

#endif // KLITETHEME_H
