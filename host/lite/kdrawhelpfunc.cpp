/*
 * Looks up theme colours and paints the keyboard focus ring. hostColor is getColorFromTheme with
 * the theme fixed and no default, and drawFocusFrame takes both its colours through it. A skin
 * sub-package that defines those tokens under "CommonThemePalette" therefore changes the ring too.
 */
#include "lite/kdrawhelpfunc.h"

#include "lite/klitetheme.h"
#include "lite/kskin.h"
#include "runtime/khostcontext.h"

#include <QPainter>
#include <QPen>
#include <QWidget>

namespace {
// The design tokens of the skin the application palette is.
QColor hostToken(const QString& theme, const QString& colorName)
{
    return theme == QLatin1String("CommonThemePalette")
               ? KLiteTheme::token(KLiteTheme::current(), colorName)
               : QColor();
}
} // namespace

namespace KDrawHelpFunc {
QColor getColorFromTheme(const QWidget* widget, const QString& theme, const QString& colorName,
                         const QColor& defaultColor, bool fadeWhenDisabled)
{
    QColor color;
    const KHostContext* host = KHostContext::instance();
    if (const KSkin* skin = host ? host->service<KSkin>() : nullptr)
        color = skin->customThemeColor(theme, colorName);
    // Without a host context or a skin the colour is still invalid here, so the lookup goes on to
    // the tokens and then to the default.
    if (!color.isValid())
        color = hostToken(theme, colorName);
    if (!color.isValid())
        color = defaultColor;
    if (color.isValid() && fadeWhenDisabled && widget && !widget->isEnabled())
        color.setAlphaF(color.alphaF() * 0.4);
    return color;
}

QColor hostColor(const QWidget* widget, const QString& token, bool fadeWhenDisabled)
{
    // The invalid default means that a token found nowhere comes back as an invalid colour.
    return getColorFromTheme(widget, QStringLiteral("CommonThemePalette"), token, QColor(),
                             fadeWhenDisabled);
}

void drawFocusFrame(QPainter* painter, const QWidget* widget, const QRectF& rect)
{
    if (!painter)
        return;
    const QColor focus = hostColor(widget, QStringLiteral("tq-color-focus"));
    const QColor halo = hostColor(widget, QStringLiteral("tq-color-bg"));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    // The ring, and inside it a line of the surface's colour: the ring stands out from the
    // surroundings, the line from whatever the control fills itself with (an "on" switch).
    painter->setPen(QPen(halo, 1));
    // The insets make the two lines touch without overlapping: this one-pixel line, centred at
    // 2.5, covers 2 to 3 pixels from the edge, and the two-pixel ring, centred at 1, covers 0 to
    // 2.
    painter->drawRoundedRect(rect.adjusted(2.5, 2.5, -2.5, -2.5), 2, 2);
    painter->setPen(QPen(focus, 2));
    painter->drawRoundedRect(rect.adjusted(1, 1, -1, -1), 3, 3);
    painter->restore();
}

void drawFocusFrameIfFocused(QWidget* widget)
{
    if (!widget || !widget->hasFocus())
        return;
    // Qt allows one active painter per widget, so the caller's own painter must have ended before
    // this one begins.
    QPainter painter(widget);
    drawFocusFrame(&painter, widget, widget->rect());
}

bool hasFundamentalStyleHint(const QWidget* widget)
{
    // A property that was never set reads as an invalid variant, which toBool turns into false.
    return widget && widget->property("fundamentalStyleHint").toBool();
}
} // namespace KDrawHelpFunc
