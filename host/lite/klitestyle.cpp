#include "klitestyle.h"

#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QtMath>

int KLiteStyle::dpiScaled(int value)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const bool fixed = QCoreApplication::testAttribute(Qt::AA_Use96Dpi) || !screen;
    const qreal dpi = fixed ? 96.0 : screen->logicalDotsPerInch();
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

KLiteStyle::TextLook KLiteStyle::themeClassTextLook(const QString& themeClass)
{
    // The kit's settings-page classes; anything else keeps the label's own font and colour.
    static const QHash<QString, TextLook> looks = {
        {QStringLiteral("KTalvoSetting_Text_Title"),
         {16, QFont::DemiBold, QColor(0x1f, 0x23, 0x29)}},
        {QStringLiteral("KTalvoSetting_Text_Group"),
         {14, QFont::DemiBold, QColor(0x1f, 0x23, 0x29)}},
        {QStringLiteral("KTalvoSetting_Text_Item"), {12, QFont::Normal, QColor(0x1f, 0x23, 0x29)}},
        {QStringLiteral("KTalvoSetting_Text_Description"),
         {12, QFont::Normal, QColor(0x86, 0x90, 0x9c)}},
        {QStringLiteral("KTalvoSetting_Text_Hint"), {12, QFont::Normal, QColor(0x5f, 0x66, 0x70)}},
        {QStringLiteral("KTalvoSetting_ClickableLabel"),
         {12, QFont::Normal, QColor(0x41, 0x7f, 0xf9)}},
    };
    return looks.value(themeClass);
}

QString KLiteStyle::themeClassStyleSheet(const QString& themeClass)
{
    static const QHash<QString, QString> sheets = {
        {QStringLiteral("MainTitle_Of_KLiteContentDlg"),
         QStringLiteral("color: #1f2329; font-size: 14px; font-weight: 600;")},
        {QStringLiteral("KLiteButton_General"),
         QStringLiteral("QPushButton { color: #1f2329; background: #ffffff; border: 1px solid "
                        "#d0d5dd; border-radius: 4px; padding: 0 10px; }"
                        "QPushButton:hover { background: #f2f4f7; }"
                        "QPushButton:pressed { background: #e4e7ec; }")},
        {QStringLiteral("VellCloseButton"),
         QStringLiteral("QPushButton { border: none; background: transparent; border-radius: "
                        "4px; padding: 0; }"
                        "QPushButton:hover { background: #f2f4f7; }"
                        "QPushButton:pressed { background: #e4e7ec; }")},
    };
    return sheets.value(themeClass);
}
