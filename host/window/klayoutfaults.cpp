#include "window/klayoutfaults.h"

#include "command/kcommand.h"
#include "lite/klitelabel.h"
#include "lite/klitesimplenavigationitem.h"
#include "lite/klitetheme.h"
#include "lite/klitetoastwidget.h"
#include "lite/kxkeysequenceedit.h"
#include "ribbon/kmenuwidget.h"
#include "ribbon/kmenuwidgetitem.h"
#include "ribbon/ktoolbutton.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QtMath>
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace {
// Room for a text no layout gives a label: what an unwrapped line takes.
constexpr int kUnbounded = 100000;

// Where a widget draws its text: the room it has and the room the text takes, in the
// widget's coordinates.
struct TextPlace
{
    QRect area;
    QSize needed;
    Qt::Alignment alignment = Qt::AlignCenter;
    // Where the widget says it draws the text; else where the alignment puts it.
    QRect drawn;
    // Set when the text's lines or row leave it too little air.
    QString crowding;
};

constexpr double kTextContrast = 4.5;
constexpr double kFocusContrast = 3.0;
// Logical pixels a row's text keeps above and below it.
constexpr int kAir = 2;

int advance(const QFontMetricsF& metrics, const QString& line)
{
    return qCeil(metrics.horizontalAdvance(line));
}

// The text a widget currently displays, empty for one that shows none, such as a label with a
// pixmap or an icon-only tool button. Both the text check and describe() depend on it.
QString shownText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->pixmap(Qt::ReturnByValue).isNull() ? label->text() : QString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* button = qobject_cast<const KToolButton*>(widget))
        return button->toolButtonStyle() == Qt::ToolButtonIconOnly ? QString() : button->text();
    if (const auto* item = qobject_cast<const KMenuWidgetItem*>(widget))
        return item->command() ? item->command()->text() : QString();
    if (const auto* edit = qobject_cast<const KxKeySequenceEdit*>(widget))
        return edit->toString().isEmpty() ? edit->defaultText() : edit->toString();
    return QString();
}

TextPlace labelPlace(const QLabel* label)
{
    TextPlace place;
    const int margin = label->margin();
    place.area = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    place.alignment = label->alignment();
    const QString text = label->text();
    const QFontMetricsF metrics(label->font());
    const auto* lite = qobject_cast<const KLiteLabel*>(label);
    if (lite && lite->lineHeight() > 0) {
        const QStringList lines = text.split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString& line : lines)
            widest = qMax(widest, advance(metrics, line));
        // Each line is centred in its line height: the text takes the lines but the room
        // above the first and below the last.
        const int unused = lite->lineHeight() - qCeil(metrics.height());
        if (unused < 0) {
            place.crowding = QStringLiteral("lines are %1 pixels apart, the font needs %2")
                                 .arg(lite->lineHeight())
                                 .arg(qCeil(metrics.height()));
        }
        if (!label->wordWrap()) {
            place.needed = QSize(widest, lines.size() * lite->lineHeight() - qMax(0, unused));
            return place;
        }
        // The kit breaks a line anywhere when a word is too long: the lines fill the width.
        const QMargins frame = label->contentsMargins();
        place.needed = QSize(qMin(widest, place.area.width()),
                             label->heightForWidth(label->width()) - frame.top() - frame.bottom() -
                                 qMax(0, unused));
        return place;
    }
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) {
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setDefaultFont(label->font());
        document.setHtml(text);
        if (label->wordWrap())
            document.setTextWidth(place.area.width());
        place.needed = QSize(qCeil(document.idealWidth()), qCeil(document.size().height()));
        return place;
    }
    const int flags = Qt::TextExpandTabs | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const int width = label->wordWrap() ? place.area.width() : kUnbounded;
    place.needed =
        label->fontMetrics().boundingRect(QRect(0, 0, width, kUnbounded), flags, text).size();
    return place;
}

TextPlace pushButtonPlace(const QPushButton* button)
{
    // The style's own minimum width is room around the text, not room the text needs.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (button->isFlat())
        option.features |= QStyleOptionButton::Flat;
    TextPlace place;
    place.area = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QFontMetricsF metrics(button->font());
    const bool icon = !option.icon.isNull();
    // A text 50 pixels wide beside a 16-pixel icon needs 50 + 4 + 16 = 70. The height is that of
    // the taller of the two.
    place.needed = QSize(advance(metrics, option.text) + (icon ? option.iconSize.width() + 4 : 0),
                         qMax(qCeil(metrics.height()), icon ? option.iconSize.height() : 0));
    return place;
}

// False for a widget that shows no text, or elides it on purpose.
bool textPlace(const QWidget* widget, TextPlace* place)
{
    if (shownText(widget).isEmpty() || qobject_cast<const KLiteSimpleNavigationItem*>(widget) ||
        qobject_cast<const KLiteToastWidget*>(widget))
        return false;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        *place = labelPlace(label);
        return true;
    }
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        *place = pushButtonPlace(button);
        return true;
    }
    if (const auto* edit = qobject_cast<const KxKeySequenceEdit*>(widget)) {
        const QFontMetricsF metrics(edit->font());
        place->area = edit->rect();
        place->needed = QSize(advance(metrics, shownText(edit)), qCeil(metrics.height()));
        place->alignment = Qt::AlignRight | Qt::AlignVCenter;
        return true;
    }
    if (const auto* item = qobject_cast<const KMenuWidgetItem*>(widget)) {
        const QFontMetricsF metrics(item->font());
        place->area = item->textRect();
        place->needed = QSize(advance(metrics, shownText(item)), qCeil(metrics.height()));
        place->alignment =
            QStyle::visualAlignment(item->layoutDirection(), Qt::AlignLeft) | Qt::AlignVCenter;
        return true;
    }
    // The kit's buttons are as large as their texts ask.
    place->area = widget->rect();
    place->needed = widget->sizeHint();
    place->alignment = Qt::AlignCenter;
    if (const auto* button = qobject_cast<const KToolButton*>(widget))
        place->drawn = button->textRect();
    return true;
}

// The air above and below a row's text, when it is less than kAir; empty otherwise.
QString rowCrowding(const QWidget* widget, const QRect& drawn)
{
    if (!qobject_cast<const KMenuWidgetItem*>(widget) && !qobject_cast<const KToolButton*>(widget))
        return QString();
    const int air = qMin(drawn.top(), widget->height() - drawn.bottom() - 1);
    if (air >= kAir)
        return QString();
    return QStringLiteral("text is crowded: %1 pixels above or below it, needs %2")
        .arg(qMax(0, air))
        .arg(kAir);
}

// A picture of a window in its device pixels.
struct Picture
{
    const QWidget* window = nullptr;
    QImage image;

    // The pixels of rect, in widget's coordinates, within the picture.
    QRect pixels(const QWidget* widget, const QRect& rect) const
    {
        const qreal ratio = image.devicePixelRatio();
        const QRectF logical(rect.translated(widget->mapTo(window, QPoint(0, 0))));
        const QRectF device(logical.topLeft() * ratio, logical.size() * ratio);
        return device.toAlignedRect() & image.rect();
    }
};

Picture pictureOf(QWidget* window, const QRect& area = QRect())
{
    Picture picture;
    picture.window = window;
    picture.image = window->grab(area.isNull() ? QRect(QPoint(0, 0), QSize(-1, -1)) : area)
                        .toImage()
                        .convertToFormat(QImage::Format_RGB32);
    return picture;
}

// WCAG luminance of a pixel, from a table of the 256 channel values.
double pixelLuminance(QRgb pixel)
{
    static const std::array<double, 256> channels = [] {
        std::array<double, 256> table{};
        for (int i = 0; i < 256; ++i)
            table[size_t(i)] = KLiteTheme::luminance(QColor(i, i, i));
        return table;
    }();
    return 0.2126 * channels[size_t(qRed(pixel))] + 0.7152 * channels[size_t(qGreen(pixel))] +
           0.0722 * channels[size_t(qBlue(pixel))];
}

double ratioOf(double a, double b)
{
    return (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05);
}

// The contrast of a text drawn in the area: its background is the colour most of the area's
// pixels have, its ink the pixel that stands out most from that. 0 when there is nothing to
// measure.
double textContrast(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    if (counts.isEmpty())
        return 0;
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    const double behind = pixelLuminance(background);
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = qMax(best, ratioOf(behind, pixelLuminance(it.key())));
    return best;
}

// How strongly a control's focus shows: the pixels that change when it takes the focus,
// ranked by the contrast of the change; the figure is the contrast that half a one-pixel
// line round the control reaches. 1 when too few pixels change.
double focusContrast(const QImage& before, const QImage& after, const QSize& control)
{
    std::vector<double> changes;
    const int height = qMin(before.height(), after.height());
    const int width = qMin(before.width(), after.width());
    for (int y = 0; y < height; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (a[x] != b[x])
                changes.push_back(ratioOf(pixelLuminance(a[x]), pixelLuminance(b[x])));
        }
    }
    const size_t needed = size_t(qMax(1, control.width() + control.height()));
    if (changes.size() < needed)
        return 1.0;
    std::nth_element(changes.begin(), changes.begin() + long(needed - 1), changes.end(),
                     std::greater<double>());
    return changes[needed - 1];
}

QString ratioText(double ratio)
{
    return QString::number(qFloor(ratio * 100) / 100.0, 'f', 2);
}

// The parent must name this widget as its viewport; being a child of a scroll area is not enough.
bool isScrollViewport(const QWidget* widget)
{
    const auto* area = widget->parentWidget()
                           ? qobject_cast<const QAbstractScrollArea*>(widget->parentWidget())
                           : nullptr;
    return area && area->viewport() == widget;
}

// The ancestor within the window that hides part of the rectangle (in widget's coordinates);
// null when all of it can be seen. What a scroll area hides can be scrolled to.
const QWidget* cutBy(const QWidget* widget, const QRect& rect)
{
    QRect inParent = rect;
    // Climbs parent by parent, moving the rectangle into each one's coordinates. A text at 0 to 49
    // in a child placed at x = 80 lies at 80 to 129, so a parent 100 wide cuts it.
    for (const QWidget* child = widget; !child->isWindow() && child->parentWidget();
         child = child->parentWidget()) {
        const QWidget* parent = child->parentWidget();
        inParent.translate(child->pos());
        // The first ancestor that does not hold the whole rectangle ends the search, also when it
        // is a scroll viewport and the answer is null.
        if (!parent->rect().contains(inParent))
            return isScrollViewport(parent) ? nullptr : parent;
    }
    return nullptr;
}

QString sizeText(const QSize& size)
{
    return QStringLiteral("%1 × %2").arg(size.width()).arg(size.height());
}

QString describeWindow(const QWidget* window)
{
    const QString name = QString::fromLatin1(window->metaObject()->className());
    if (!window->windowTitle().isEmpty())
        return QStringLiteral("%1 \"%2\"").arg(name, window->windowTitle());
    if (!window->objectName().isEmpty())
        return name + QLatin1Char('#') + window->objectName();
    return name;
}

QList<QWidget*> visibleChildren(const QWidget* parent)
{
    QList<QWidget*> children;
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // The key tips are drawn over the controls on purpose.
        if (child && !child->isWindow() && child->isVisible() && !child->geometry().isEmpty() &&
            !child->inherits("KRbKeyTipLayer"))
            children << child;
    }
    return children;
}

bool coveredBySibling(const QWidget* widget, const QRect& rect)
{
    const QWidget* parent = widget->parentWidget();
    if (!parent || widget->isWindow())
        return false;
    const QRect inParent = rect.translated(widget->pos());
    const QList<QWidget*> siblings = visibleChildren(parent);
    return std::any_of(siblings.begin(), siblings.end(), [&](const QWidget* sibling) {
        return sibling != widget && sibling->geometry().intersects(inParent);
    });
}

void checkText(const QWidget* widget, const QString& window, const Picture& picture,
               QList<KLayoutFaults::Fault>* faults)
{
    TextPlace place;
    if (!textPlace(widget, &place))
        return;
    const auto fault = [&](const QString& problem) {
        faults->append({window, KLayoutFaults::describe(widget), problem});
    };
    if (place.needed.width() > place.area.width() || place.needed.height() > place.area.height()) {
        fault(QStringLiteral("text needs %1 pixels, has %2")
                  .arg(sizeText(place.needed), sizeText(place.area.size())));
        return;
    }
    const QRect drawn = place.drawn.isNull()
                            ? QStyle::alignedRect(widget->layoutDirection(), place.alignment,
                                                  place.needed, place.area)
                            : place.drawn;
    if (const QWidget* parent = cutBy(widget, drawn)) {
        fault(QStringLiteral("text is cut off by %1").arg(KLayoutFaults::describe(parent)));
        return;
    }
    const QString crowding = place.crowding.isEmpty() ? rowCrowding(widget, drawn) : place.crowding;
    if (!crowding.isEmpty())
        fault(crowding);
    // What a disabled control shows need not be legible; what a sibling covers is a fault of
    // its own.
    if (picture.image.isNull() || !widget->isEnabled() || coveredBySibling(widget, drawn))
        return;
    const double contrast =
        textContrast(picture.image, picture.pixels(widget, drawn & widget->rect()));
    if (contrast > 0 && contrast < kTextContrast && widget->layoutDirection() == Qt::RightToLeft) {
        // Nothing legible where the text belongs, but there is where left to right puts it.
        const QRect leftToRight(widget->width() - drawn.right() - 1, drawn.top(), drawn.width(),
                                drawn.height());
        if (leftToRight != drawn &&
            textContrast(picture.image, picture.pixels(widget, leftToRight & widget->rect())) >=
                kTextContrast) {
            fault(QStringLiteral("text is not mirrored: drawn where left to right puts it"));
            return;
        }
    }
    if (contrast > 0 && contrast < kTextContrast) {
        fault(QStringLiteral("text contrast %1:1 against its background, needs 4.5:1")
                  .arg(ratioText(contrast)));
    }
}

void checkOverlaps(const QList<QWidget*>& siblings, const QString& window,
                   QList<KLayoutFaults::Fault>* faults)
{
    for (int i = 0; i < siblings.size(); ++i) {
        // Starting after i reports each pair once, under the sibling that comes first in the list.
        for (int j = i + 1; j < siblings.size(); ++j) {
            // Neighbours that only touch share no pixel. One at 0 to 99 and one at 90 to 189 share
            // a strip 10 wide.
            const QRect common = siblings.at(i)->geometry() & siblings.at(j)->geometry();
            if (common.isEmpty())
                continue;
            faults->append(
                {window, KLayoutFaults::describe(siblings.at(i)),
                 QStringLiteral("overlaps %1 by %2 pixels")
                     .arg(KLayoutFaults::describe(siblings.at(j)), sizeText(common.size()))});
        }
    }
}

void checkWidget(const QWidget* widget, const QString& window, const Picture& picture,
                 QList<KLayoutFaults::Fault>* faults)
{
    checkText(widget, window, picture, faults);
    const QList<QWidget*> children = visibleChildren(widget);
    checkOverlaps(children, window, faults);
    for (const QWidget* child : children)
        checkWidget(child, window, picture, faults);
}

// The window that takes the keys: an open drop-down, else the modal dialog, else the active
// window. Only there does a control show the focus.
QWidget* keyWindow()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

bool takesFocus(const QWidget* widget)
{
    return widget->isEnabled() && widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus) &&
           !widget->focusProxy() && !widget->isWindow() &&
           !qobject_cast<const KMenuWidget*>(widget);
}

// The part of the window that shows whether the control has the focus: the control with some
// room round it, and its parent when no other control is in it (the shortcut field's frame).
QRect focusArea(const QWidget* window, const QWidget* control)
{
    const int room = 4;
    QRect area = control->rect().adjusted(-room, -room, room, room);
    area.translate(control->mapTo(window, QPoint(0, 0)));
    const QWidget* parent = control->parentWidget();
    if (!parent || parent->isWindow())
        return area & window->rect();
    const QList<QWidget*> siblings =
        parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    const bool frame = std::none_of(siblings.begin(), siblings.end(), [control](const QWidget* w) {
        return w != control && takesFocus(w);
    });
    if (frame)
        area |= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
    return area & window->rect();
}

void checkFocus(QWidget* window, const QString& name, QList<KLayoutFaults::Fault>* faults)
{
    const auto report = [&](const QWidget* control, double contrast) {
        if (contrast >= kFocusContrast)
            return;
        faults->append({name, KLayoutFaults::describe(control),
                        QStringLiteral("focus indication %1:1 against its surroundings, needs 3:1")
                            .arg(ratioText(contrast))});
    };
    const qreal ratio = window->devicePixelRatioF();
    const auto deviceSize = [ratio](const QWidget* control) { return control->size() * ratio; };
    // A menu's current row is its focus.
    for (KMenuWidgetItem* row : window->findChildren<KMenuWidgetItem*>()) {
        if (!row->isVisible() || !row->isEnabled())
            continue;
        const bool was = row->isHighlighted();
        const QRect area = focusArea(window, row);
        row->setHighlighted(false);
        const QImage before = pictureOf(window, area).image;
        row->setHighlighted(true);
        const QImage after = pictureOf(window, area).image;
        row->setHighlighted(was);
        report(row, focusContrast(before, after, deviceSize(row)));
    }
    // Taking the focus scrolls the ribbon to the control; it scrolls back afterwards.
    QList<QPair<QPointer<QScrollBar>, int>> scrolled;
    for (QScrollBar* bar : window->findChildren<QScrollBar*>())
        scrolled.append({bar, bar->value()});
    const QPointer<QWidget> focused = QApplication::focusWidget();
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!takesFocus(control))
            continue;
        const QRect area = focusArea(window, control);
        if (QWidget* current = QApplication::focusWidget())
            current->clearFocus();
        const QImage before = pictureOf(window, area).image;
        control->setFocus(Qt::OtherFocusReason);
        if (!control->hasFocus())
            continue;
        const QImage after = pictureOf(window, area).image;
        control->clearFocus();
        report(control, focusContrast(before, after, deviceSize(control)));
    }
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
    else if (QWidget* current = QApplication::focusWidget())
        current->clearFocus();
    for (const auto& bar : qAsConst(scrolled)) {
        if (bar.first)
            bar.first->setValue(bar.second);
    }
}
} // namespace

QList<KLayoutFaults::Fault> KLayoutFaults::inVisibleWindows()
{
    // Layout changes still waiting in the event queue are carried out now; otherwise the old
    // geometry would be measured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QList<Fault> faults;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            faults << inWindow(window);
    }
    return faults;
}

QList<KLayoutFaults::Fault> KLayoutFaults::inWindow(QWidget* window)
{
    QList<Fault> faults;
    if (!window)
        return faults;
    const QString name = describeWindow(window);
    checkWidget(window, name, pictureOf(window), &faults);
    if (window == keyWindow())
        checkFocus(window, name, &faults);
    return faults;
}

QJsonArray KLayoutFaults::toJson(const QList<Fault>& faults)
{
    QJsonArray array;
    for (const Fault& fault : faults) {
        array.append(QJsonObject{{QStringLiteral("window"), fault.window},
                                 {QStringLiteral("widget"), fault.widget},
                                 {QStringLiteral("problem"), fault.problem}});
    }
    return array;
}

// The object name takes precedence over the text, as in QLabel#title against QLabel "Open"; with
// neither, the class name stands alone.
QString KLayoutFaults::describe(const QWidget* widget)
{
    const QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        return name + QLatin1Char('#') + widget->objectName();
    const QString text = shownText(widget);
    return text.isEmpty() ? name : QStringLiteral("%1 \"%2\"").arg(name, text);
}
