#ifndef KLITESTYLE_H
#define KLITESTYLE_H

#include "khostglobal.h"

#include <QColor>
#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QString>

// The lite UI kit's style: logical pixels to device-independent pixels of the screen's logical
// DPI (96 DPI is 1:1), and the looks of the kit's theme classes.
class KHOST_EXPORT KLiteStyle
{
public:
    static int dpiScaled(int value);
    static QSize dpiScaledSize(int width, int height);
    static QMargins dpiScaledMargins(int left, int top, int right, int bottom);
    static QPoint dpiScaledPoint(int x, int y);

    // How the kit draws the text of a theme class: pixel size and weight (0: the font's own),
    // and the colour used when the skin gives the class no "text".
    struct TextLook
    {
        int pixelSize = 0;
        int weight = 0;
        QColor text;
    };
    static TextLook themeClassTextLook(const QString& themeClass);
    // The style sheet of a theme class ("MainTitle_Of_KLiteContentDlg", "KLiteButton_General");
    // empty for a class the kit does not know.
    static QString themeClassStyleSheet(const QString& themeClass);
};

#endif // KLITESTYLE_H
