/*
 * Gives a push button its height from a size type and its look from a theme class's style sheet,
 * then paints the focus frame last, over that look.
 */
#include "lite/klitebutton.h"

#include "lite/kdrawhelpfunc.h"
#include "lite/klitestyle.h"

KLiteButton::KLiteButton(QWidget* parent) : KLiteButton(2, parent) {}

KLiteButton::KLiteButton(int sizeType, QWidget* parent) : QPushButton(parent)
{
    setSizeType(sizeType);
}

void KLiteButton::setSizeType(int sizeType)
{
    // Clamped before it indexes the table: 5 becomes 3, so heights[2], 36 before scaling.
    m_sizeType = qBound(1, sizeType, 3);
    static const int heights[] = {24, 30, 36};
    setMinimumHeight(KLiteStyle::dpiScaled(heights[m_sizeType - 1]));
}

void KLiteButton::applyThemeClass(const QString& themeClass)
{
    m_themeClass = themeClass;
    setStyleSheet(KLiteStyle::themeClassStyleSheet(themeClass));
}

void KLiteButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    KDrawHelpFunc::drawFocusFrameIfFocused(this);
}
