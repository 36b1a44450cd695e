/*
 * Scales pixel values to the primary screen's DPI and looks up style sheets by theme class.
 */
#include "klitestyle.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QtMath>

int KLiteStyle::dpiScaled(int value)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen, or with Qt::AA_Use96Dpi set, values come back unchanged.
    const bool fixed = QCoreApplication::testAttribute(Qt::AA_Use96Dpi) || !screen;
    const qreal dpi = fixed ? 96.0 : screen->logicalDotsPerInch();
    // At 144 DPI a value of 10 becomes 15.
    return qRound(value * dpi / 96.0);
}

QSize KLiteStyle::dpiScaledSize(int width, int height)
{
    return QSize(dpiScaled(width), dpiScaled(height));
}

QString KLiteStyle::themeClassStyleSheet(const QString& themeClass)
{
    // Built on the first call and then shared; a class that isn't listed gives an empty string,
    // not an error.
    static const QHash<QString, QString> sheets = {
        {QStringLiteral("MainTitle_Of_KLiteContentDlg"),
         QStringLiteral("color: #1f2329; font-size: 14px; font-weight: 600;")},
        {QStringLiteral("KLiteButton_General"),
         QStringLiteral("QPushButton { color: #1f2329; background: #ffffff; border: 1px solid "
                        "#d0d5dd; border-radius: 4px; padding: 0 10px; }"
                        "QPushButton:hover { background: #f2f4f7; }"
                        "QPushButton:pressed { background: #e4e7ec; }")},
    };
    return sheets.value(themeClass);
}
