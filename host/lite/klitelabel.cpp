/*
 * Styles a label from its theme class and, when a line height is set, lays out and paints the text
 * itself instead of leaving it to QLabel. Measuring and painting share layOut(), so the height
 * promised to a layout is the height drawn. A line height of 0 or a pixmap hands size hint and
 * painting back to QLabel, apart from plain left-to-right text in a right-to-left window. The
 * theme colour travels through the palette, which is where the painting code reads it.
 */
#include "lite/klitelabel.h"

#include "lite/kdrawhelpfunc.h"
#include "lite/klitestyle.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>
#include <memory>
#include <vector>

namespace {
// The text in lines of lineHeight pixels each: the height it takes within width, and, with a
// painter, drawn into area at the alignment.
int layOut(const QString& text, const QFont& font, int width, int lineHeight, bool wrap,
           Qt::Alignment alignment, QPainter* painter = nullptr, const QRect& area = QRect())
{
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    // Counts over all paragraphs, so every layout's lines already sit at their final height and
    // all layouts are drawn from the same top.
    int lines = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font);
        QTextOption option(alignment & Qt::AlignHorizontal_Mask);
        option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        layout->setTextOption(option);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            // Unwrapped text gets a line far wider than any label, and the alignment option places
            // the text within that width; the drawing step below takes the excess away again.
            line.setLineWidth(wrap ? qMax(1, width) : 100000);
            // Centres the line in its slot: with a line height of 20 and a natural height of 16,
            // the first line starts at 2 and the second at 22. A line taller than its slot sticks
            // out equally above and below.
            line.setPosition(QPointF(0, lines * lineHeight + (lineHeight - line.height()) / 2.0));
            ++lines;
        }
        layout->endLayout();
        layouts.push_back(std::move(layout));
    }
    const int height = lines * lineHeight;
    if (!painter)
        return height;
    qreal top = area.top();
    // Three lines of 20 take 60, so centred in an area 100 high they start 20 below its top.
    if (alignment & Qt::AlignVCenter)
        top += (area.height() - height) / 2.0;
    else if (alignment & Qt::AlignBottom)
        top += area.height() - height;
    for (const auto& layout : layouts) {
        qreal left = area.left();
        if (!wrap) {
            // This is the width of the line, 100000, not of the visible text. For a centred text
            // of 50 in an area of 200, the line puts the text at 49975 and the shift is (200 -
            // 100000) / 2 = -49900, which leaves it at 75, the true centre. Wrapped lines were
            // already aligned within the area's width and need no shift.
            const qreal used = layout->boundingRect().width();
            if (alignment & Qt::AlignHCenter)
                left += (area.width() - used) / 2.0;
            else if (alignment & Qt::AlignRight)
                left += area.width() - used;
        }
        layout->draw(painter, QPointF(left, top));
    }
    return height;
}
} // namespace

KLiteLabel::KLiteLabel(QWidget* parent) : QLabel(parent) {}

KLiteLabel::KLiteLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void KLiteLabel::applyThemeClass(const QString& themeClass, bool keepOwnStyle)
{
    // Taken only while no class is set; after that styleSheet() would return a class's sheet, and
    // keepOwnStyle would pile one class on another.
    if (m_themeClass.isEmpty())
        m_ownStyleSheet = styleSheet();
    m_themeClass = themeClass;
    const QString sheet = KLiteStyle::themeClassStyleSheet(themeClass);
    setStyleSheet(keepOwnStyle ? m_ownStyleSheet + sheet : sheet);
    const KLiteStyle::TextLook look = KLiteStyle::themeClassTextLook(themeClass);
    // Read after setStyleSheet, since a style sheet can change the font. A size or weight of 0 in
    // the look leaves that part of the font alone.
    QFont f = font();
    if (look.pixelSize > 0)
        f.setPixelSize(KLiteStyle::dpiScaled(look.pixelSize));
    if (look.weight > 0)
        f.setWeight(look.weight);
    setFont(f);
    applyThemeColour();
}

void KLiteLabel::setPixelSize(int pixels)
{
    if (pixels <= 0)
        return;
    QFont f = font();
    f.setPixelSize(KLiteStyle::dpiScaled(pixels));
    setFont(f);
}

void KLiteLabel::setLineHeight(int pixels)
{
    m_lineHeight = qMax(0, pixels);
    updateGeometry();
    update();
}

void KLiteLabel::applyThemeColour()
{
    if (m_themeClass.isEmpty())
        return;
    const QColor colour =
        KDrawHelpFunc::getColorFromTheme(this, m_themeClass, QStringLiteral("text"),
                                         KLiteStyle::themeClassTextLook(m_themeClass).text, true);
    // No usable colour from the skin or the kit: the palette stays as it was.
    if (!colour.isValid())
        return;
    QPalette p = palette();
    // Without a colour group this sets the active, inactive and disabled colours alike, which is
    // why changeEvent looks the colour up again when the label is enabled or disabled.
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

void KLiteLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // The setPalette() this leads to sends a palette change, not an enabled change, so it does not
    // come back here.
    if (event->type() == QEvent::EnabledChange)
        applyThemeColour();
}

int KLiteLabel::layoutHeight(int width) const
{
    return layOut(text(), font(), width, m_lineHeight, wordWrap(), alignment());
}

QSize KLiteLabel::sizeHint() const
{
    if (m_lineHeight <= 0 || !pixmap(Qt::ReturnByValue).isNull())
        return QLabel::sizeHint();
    const QMargins m = contentsMargins();
    // Whole pixels: the text's width rounded up, so that a short text stays on one line.
    const int width = qCeil(QFontMetricsF(font()).horizontalAdvance(text()));
    if (wordWrap()) {
        // A wrapped text asks for at most 400 scaled pixels: one 1000 wide gets a width of 400 at
        // 96 dpi and the height of the lines it wraps into.
        const int w = qMin(width, KLiteStyle::dpiScaled(400));
        return QSize(w + m.left() + m.right(), layoutHeight(w) + m.top() + m.bottom());
    }
    return QSize(width + m.left() + m.right() + 1, layoutHeight(width + 1) + m.top() + m.bottom());
}

QSize KLiteLabel::minimumSizeHint() const
{
    // An unwrapped text cannot get narrower without being cut, so its minimum is its full hint. A
    // wrapped one may shrink to a narrow column of one line, and heightForWidth then tells the
    // layout the real height.
    if (m_lineHeight <= 0 || !wordWrap())
        return m_lineHeight <= 0 ? QLabel::minimumSizeHint() : sizeHint();
    const QMargins m = contentsMargins();
    return QSize(KLiteStyle::dpiScaled(40), m_lineHeight + m.top() + m.bottom());
}

bool KLiteLabel::hasHeightForWidth() const
{
    return m_lineHeight > 0 ? wordWrap() : QLabel::hasHeightForWidth();
}

int KLiteLabel::heightForWidth(int width) const
{
    if (m_lineHeight <= 0)
        return QLabel::heightForWidth(width);
    const QMargins m = contentsMargins();
    // Margins come off the width before wrapping and go back onto the height: a width of 220 with
    // 10 at each side wraps at 200, and three lines of 20 with 5 above and below give 70.
    return layoutHeight(width - m.left() - m.right()) + m.top() + m.bottom();
}

void KLiteLabel::paintEvent(QPaintEvent* event)
{
    // Rich text is kept out of the plain drawing below, which would show its tags as text.
    const bool rich = textFormat() == Qt::RichText ||
                      (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()));
    if (m_lineHeight <= 0 && pixmap(Qt::ReturnByValue).isNull() && !rich &&
        layoutDirection() == Qt::RightToLeft && !text().isRightToLeft()) {
        // QLabel aligns a plain text by the text's own direction; the kit's labels go with the
        // window's, so that a row reads from the right, whatever language it is in.
        QPainter painter(this);
        const int m = margin();
        style()->drawItemText(&painter, contentsRect().adjusted(m, m, -m, -m),
                              int(QStyle::visualAlignment(Qt::RightToLeft, alignment())) |
                                  (wordWrap() ? int(Qt::TextWordWrap) : 0) | Qt::TextExpandTabs,
                              palette(), isEnabled(), text(), foregroundRole());
        return;
    }
    if (m_lineHeight <= 0 || !pixmap(Qt::ReturnByValue).isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // The text layouts carry no colour of their own and draw with the painter's pen, so the theme
    // colour has to be set here.
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, QPalette::WindowText));
    painter.setFont(font());
    const QRect area = contentsRect();
    // Leading-edge text goes to the right right to left, as QLabel's does.
    layOut(text(), font(), area.width(), m_lineHeight, wordWrap(),
           QStyle::visualAlignment(layoutDirection(), alignment()), &painter, area);
}
