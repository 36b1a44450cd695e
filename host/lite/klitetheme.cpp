/*
 * Holds one colour table with a column for each of three variants, and derives from it both single
 * tokens and a complete application palette. In the other direction it classifies a palette by
 * comparing the luminance of its window and text colours, so no current variant is stored here.
 * The two directions have to agree: a palette built for a variant should be classified as that
 * variant again, which ties the table's header background and primary text colours to the
 * thresholds in variantOf().
 */
#include "lite/klitetheme.h"

#include <QGuiApplication>
#include <QHash>
#include <QtMath>

namespace {
struct Token
{
    // Plain Latin-1 text, converted to QString when token() builds its index. The colours are
    // written without alpha, which QColor's QRgb constructor ignores, so the resulting tokens are
    // opaque.
    const char* name;
    QRgb light;
    QRgb dark;
    QRgb highContrast;
};

// Every text token reaches 4.5:1 on every surface token of its variant, and "tq-color-focus"
// 3:1 on them and on "tq-color-primary".
const Token kTokens[] = {
    {"tq-color-bg", 0xffffff, 0x1f2125, 0x000000},
    {"tq-color-bg-ribbon", 0xfbfbfc, 0x26282d, 0x000000},
    {"tq-color-bg-header", 0xf0f1f3, 0x18191c, 0x000000},
    {"tq-color-bg-desk", 0xe3e5e8, 0x121315, 0x000000},
    {"tq-color-text-primary", 0x1f2329, 0xe8eaed, 0xffffff},
    {"tq-color-text-secondary", 0x5f6670, 0xa9afb8, 0xffffff},
    {"tq-color-text-placeholder", 0x5f6670, 0x9aa0a8, 0xc0c0c0},
    {"tq-color-text-disabled", 0xa8adb5, 0x6b7078, 0x8c8c8c},
    {"tq-color-text-checked", 0x1f2329, 0xe8eaed, 0x000000},
    {"tq-color-line-regular", 0xe3e6eb, 0x3a3d44, 0xffffff},
    {"tq-color-line-public", 0xd0d5dd, 0x4a4e56, 0xffffff},
    {"tq-color-primary", 0x417ff9, 0x3a6fd8, 0x1aebff},
    {"tq-color-link", 0x1f5fd6, 0x8ab4ff, 0xffff00},
    {"tq-color-focus", 0x1f5fd6, 0x8ab4ff, 0xffff00},
    {"tq-color-fill-hover", 0xe9edf3, 0x34373d, 0x262626},
    {"tq-color-fill-pressed", 0xd5dbe4, 0x42464e, 0x404040},
    {"tq-color-fill-checked", 0xdce8fb, 0x243a66, 0x1aebff},
    {"tq-color-switch-off", 0xc9cdd4, 0x5a5e66, 0xa0a0a0},
    {"tq-color-knob", 0xffffff, 0xffffff, 0x000000},
};

// Turns an sRGB channel of 0 to 255 into linear light of 0 to 1. Values up to 10 (10 / 255 =
// 0.0392) take the straight part of the curve, larger ones the power part.
double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : qPow((c + 0.055) / 1.055, 2.4);
}
} // namespace

KLiteTheme::Variant KLiteTheme::variantOf(const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    // Equal luminance counts as light, so a palette with the same colour for both roles never
    // reaches the contrast test.
    if (luminance(window) >= luminance(text))
        return Light;
    // The dark column's 0xe8eaed on 0x18191c comes to about 14.6:1 and stays Dark; white on black
    // is 21:1 and becomes HighContrast.
    return contrastRatio(window, text) >= 19.0 ? HighContrast : Dark;
}

KLiteTheme::Variant KLiteTheme::current()
{
    return variantOf(QGuiApplication::palette());
}

QString KLiteTheme::name(Variant variant)
{
    switch (variant) {
    case Dark:
        return QStringLiteral("dark");
    case HighContrast:
        return QStringLiteral("high-contrast");
    case Light:
        break;
    }
    // Light leaves the switch by its break, and a value outside the enum ends here as well.
    return QStringLiteral("light");
}

bool KLiteTheme::fromName(const QString& text, Variant* variant)
{
    // Compares with the strings of name(), so the two cannot drift apart. The match is exact and
    // case-sensitive; variant may be null for a mere check and is left untouched when nothing
    // matches.
    for (Variant v : {Light, Dark, HighContrast}) {
        if (text == name(v)) {
            if (variant)
                *variant = v;
            return true;
        }
    }
    return false;
}

QColor KLiteTheme::token(Variant variant, const QString& name)
{
    // Built once, on the first call. The stored pointers stay valid because kTokens has static
    // storage and is constant.
    static const QHash<QString, const Token*> byName = [] {
        QHash<QString, const Token*> table;
        for (const Token& token : kTokens)
            table.insert(QString::fromLatin1(token.name), &token);
        return table;
    }();
    const Token* token = byName.value(name);
    if (!token)
        return QColor();
    switch (variant) {
    case Dark:
        return QColor(token->dark);
    case HighContrast:
        return QColor(token->highContrast);
    case Light:
        break;
    }
    return QColor(token->light);
}

QPalette KLiteTheme::palette(Variant variant)
{
    auto t = [variant](const char* name) { return token(variant, QString::fromLatin1(name)); };
    const QColor text = t("tq-color-text-primary");
    // The constructor takes the button colour first and the window colour second, and derives the
    // remaining roles from them. The second one is what variantOf() later reads as Window.
    QPalette p(t("tq-color-bg-ribbon"), t("tq-color-bg-header"));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Base, t("tq-color-bg"));
    p.setColor(QPalette::AlternateBase, t("tq-color-bg-ribbon"));
    p.setColor(QPalette::ToolTipBase, t("tq-color-bg"));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, t("tq-color-text-placeholder"));
    p.setColor(QPalette::Highlight, t("tq-color-fill-checked"));
    p.setColor(QPalette::HighlightedText, t("tq-color-text-checked"));
    p.setColor(QPalette::Link, t("tq-color-link"));
    p.setColor(QPalette::LinkVisited, t("tq-color-link"));
    p.setColor(QPalette::Light, t("tq-color-bg"));
    p.setColor(QPalette::Midlight, t("tq-color-line-regular"));
    p.setColor(QPalette::Mid, t("tq-color-line-public"));
    p.setColor(QPalette::Dark, t("tq-color-line-public"));
    p.setColor(QPalette::Shadow, t("tq-color-bg-desk"));
    const QColor disabled = t("tq-color-text-disabled");
    // Has to follow the calls above: setColor() without a group writes all groups, so an earlier
    // disabled colour would be overwritten.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

double KLiteTheme::luminance(const QColor& colour)
{
    // Converts colours given in another model such as HSV first; alpha plays no part in the
    // result.
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) +
           0.0722 * channel(rgb.blue());
}

double KLiteTheme::contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The order of the arguments does not matter. The 0.05 keeps the divisor above zero for black:
    // white against black is 1.05 / 0.05 = 21, equal colours give 1.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}
