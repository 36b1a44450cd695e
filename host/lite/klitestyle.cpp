/*
 * Scales the kit's pixel sizes to the screen and turns theme class names into fonts, colours and
 * style sheets. Colours are kept as token names and looked up in the current theme on each call. A
 * sheet already set on a widget therefore keeps its old colours until its class is applied again.
 * Unknown classes yield an empty look or an empty sheet.
 */
#include "lite/klitestyle.h"

#include "lite/klitetheme.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QtMath>

int KLiteStyle::dpiScaled(int value)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, or with Qt told to use 96 dpi, values come back unscaled.
    const bool fixed = QCoreApplication::testAttribute(Qt::AA_Use96Dpi) || !screen;
    const qreal dpi = fixed ? 96.0 : screen->logicalDotsPerInch();
    // 96 dpi is the base: 12 becomes 18 at 144 dpi. Each value is rounded by itself, so at 120 dpi
    // two 6s give 8 + 8 = 16 while 12 gives 15; scale a sum once where edges must meet.
    return qRound(value * dpi / 96.0);
}

QSize KLiteStyle::dpiScaledSize(int width, int height)
{
    return QSize(dpiScaled(width), dpiScaled(height));
}

QMargins KLiteStyle::dpiScaledMargins(int left, int top, int right, int bottom)
{
    return QMargins(dpiScaled(left), dpiScaled(top), dpiScaled(right), dpiScaled(bottom));
}

QPoint KLiteStyle::dpiScaledPoint(int x, int y)
{
    return QPoint(dpiScaled(x), dpiScaled(y));
}

namespace {
QColor token(const char* name)
{
    return KLiteTheme::token(KLiteTheme::current(), QString::fromLatin1(name));
}
} // namespace

KLiteStyle::TextLook KLiteStyle::themeClassTextLook(const QString& themeClass)
{
    // The kit's settings-page classes; anything else keeps the label's own font and colour.
    struct Look
    {
        const char* themeClass;
        int pixelSize;
        int weight;
        const char* text;
    };
    // Built once, so it holds token names rather than colours, which would freeze the theme of the
    // first call.
    static const Look looks[] = {
        {"KTalvoSetting_Text_Title", 16, QFont::DemiBold, "tq-color-text-primary"},
        {"KTalvoSetting_Text_Group", 14, QFont::DemiBold, "tq-color-text-primary"},
        {"KTalvoSetting_Text_Item", 12, QFont::Normal, "tq-color-text-primary"},
        {"KTalvoSetting_Text_Description", 12, QFont::Normal, "tq-color-text-secondary"},
        {"KTalvoSetting_Text_Hint", 12, QFont::Normal, "tq-color-text-secondary"},
        {"KTalvoSetting_ClickableLabel", 12, QFont::Normal, "tq-color-link"},
    };
    for (const Look& look : looks) {
        if (themeClass == QLatin1String(look.themeClass))
            return {look.pixelSize, look.weight, token(look.text)};
    }
    return TextLook();
}

QString KLiteStyle::themeClassStyleSheet(const QString& themeClass)
{
    // Filled with the colours of the skin the application palette is.
    const QString sheet =
        themeClass == QLatin1String("MainTitle_Of_KLiteContentDlg")
            ? QStringLiteral("color: %1; font-size: 14px; font-weight: 600;")
        : themeClass == QLatin1String("KLiteButton_General")
            ? QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3; "
                             "border-radius: 4px; padding: 0 10px; }"
                             "QPushButton:hover { background: %4; }"
                             "QPushButton:pressed { background: %5; }")
        : themeClass == QLatin1String("VellCloseButton")
            ? QStringLiteral("QPushButton { border: none; background: transparent; "
                             "border-radius: 4px; padding: 0; }"
                             "QPushButton:hover { background: %4; }"
                             "QPushButton:pressed { background: %5; }")
            : QString();
    // Callers pass the empty text to setStyleSheet, which clears the sheet of an earlier class.
    if (sheet.isEmpty())
        return sheet;
    QString filled = sheet;
    const char* tokens[] = {"tq-color-text-primary", "tq-color-bg", "tq-color-line-public",
                            "tq-color-fill-hover", "tq-color-fill-pressed"};
    // "%%1" with 1 filled in becomes "%1", which is then replaced by its colour. Chained arg()
    // calls would not do: they fill the lowest marker present, so in the close button's sheet,
    // which has just %4 and %5, the text colour would land in %4. name() writes #rrggbb, without
    // alpha.
    for (int i = 0; i < 5; ++i)
        filled.replace(QStringLiteral("%%1").arg(i + 1), token(tokens[i]).name());
    return filled;
}
