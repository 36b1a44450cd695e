/*
 * Resolves theme colours for the kit's painting code and draws its focus ring. A lookup asks the
 * running application's skin first, then a small built-in palette, then takes the caller's
 * default; an invalid QColor is the signal to go on to the next source. It also works without an
 * application instance.
 */
#include "kdrawhelpfunc.h"

#include "kcoreapplication.h"
#include "kskin.h"

#include <QHash>
#include <QPainter>
#include <QPen>
#include <QWidget>

namespace {
// The light skin's design tokens.
QColor hostToken(const QString& theme, const QString& colorName)
{
    static const QHash<QString, QColor> palette = {
        {QStringLiteral("tq-color-line-regular"), QColor(0xe3, 0xe6, 0xeb)},
        {QStringLiteral("tq-color-line-public"), QColor(0xd0, 0xd5, 0xdd)},
        {QStringLiteral("tq-color-text-secondary"), QColor(0x5f, 0x66, 0x70)},
        {QStringLiteral("tq-color-primary"), QColor(0x41, 0x7f, 0xf9)},
    };
    // An unknown name yields an invalid QColor, just as a foreign theme does.
    return theme == QLatin1String("CommonThemePalette") ? palette.value(colorName) : QColor();
}
} // namespace

namespace KDrawHelpFunc {
QColor getColorFromTheme(const QWidget* widget, const QString& theme, const QString& colorName,
                         const QColor& defaultColor, bool fadeWhenDisabled)
{
    QColor color;
    if (KCoreApplication* app = KCoreApplication::instance())
        color = app->skin()->customThemeColor(theme, colorName);
    if (!color.isValid())
        color = hostToken(theme, colorName);
    if (!color.isValid())
        color = defaultColor;
    // Fading multiplies the alpha the colour already has: 1.0 becomes 0.4, and 0.5 becomes 0.2.
    if (color.isValid() && fadeWhenDisabled && widget && !widget->isEnabled())
        color.setAlphaF(color.alphaF() * 0.4);
    return color;
}

void drawFocusFrame(QPainter* painter, const QWidget* widget, const QRectF& rect)
{
    if (!painter)
        return;
    const QColor accent =
        getColorFromTheme(widget, QStringLiteral("CommonThemePalette"),
                          QStringLiteral("tq-color-primary"), QColor(0x41, 0x7f, 0xf9), false);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(accent, 2));
    // The 2-pixel pen is centred on its path, so the inset of 1 keeps the whole stroke inside
    // rect, where the widget's clipping cannot cut it.
    painter->drawRoundedRect(rect.adjusted(1, 1, -1, -1), 3, 3);
    painter->restore();
}

bool hasFundamentalStyleHint(const QWidget* widget)
{
    return widget && widget->property("fundamentalStyleHint").toBool();
}
} // namespace KDrawHelpFunc
