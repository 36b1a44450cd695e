/*
 * Adds an optional themed box to a plain widget. Setting a theme class only stores the name and
 * requests a repaint; the colours are looked up at each paint, so nothing cached has to be
 * refreshed here.
 */
#include "lite/klitewidget.h"

#include "lite/kdrawhelper.h"
#include "lite/kdrawhelpfunc.h"
#include "lite/klitestyle.h"

#include <QPainter>

KLiteWidget::KLiteWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

void KLiteWidget::applyThemeClass(const QString& themeClass)
{
    m_themeClass = themeClass;
    update();
}

void KLiteWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (m_themeClass.isEmpty())
        return;
    // The fallback is an invalid colour, so isValid() tells whether there is anything to draw.
    // Fill and outline are independent, and the outline is drawn last to stay on top.
    const QColor background = KDrawHelpFunc::getColorFromTheme(
        this, m_themeClass, QStringLiteral("background"), QColor(), false);
    const QColor border = KDrawHelpFunc::getColorFromTheme(
        this, m_themeClass, QStringLiteral("border"), QColor(), false);
    if (!background.isValid() && !border.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath outline =
        KDrawHelper::getBoundPath(rect(), KLiteStyle::dpiScaled(8), KDrawHelper::AllCorners);
    if (background.isValid())
        painter.fillPath(outline, background);
    if (border.isValid()) {
        painter.setPen(border);
        painter.drawPath(outline);
    }
}
