#include "klayoutfaults.h"

#include "kcommand.h"
#include "klitelabel.h"
#include "klitesimplenavigationitem.h"
#include "klitetoastwidget.h"
#include "kmenuwidgetitem.h"
#include "ktoolbutton.h"
#include "kxkeysequenceedit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QtMath>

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
};

int advance(const QFontMetricsF& metrics, const QString& line)
{
    return qCeil(metrics.horizontalAdvance(line));
}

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
    // The kit's buttons and menu rows are as large as their texts ask.
    place->area = widget->rect();
    place->needed = widget->sizeHint();
    place->alignment = Qt::AlignCenter;
    return true;
}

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
    for (const QWidget* child = widget; !child->isWindow() && child->parentWidget();
         child = child->parentWidget()) {
        const QWidget* parent = child->parentWidget();
        inParent.translate(child->pos());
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

void checkText(const QWidget* widget, const QString& window, QList<KLayoutFaults::Fault>* faults)
{
    TextPlace place;
    if (!textPlace(widget, &place))
        return;
    if (place.needed.width() > place.area.width() || place.needed.height() > place.area.height()) {
        faults->append({window, KLayoutFaults::describe(widget),
                        QStringLiteral("text needs %1 pixels, has %2")
                            .arg(sizeText(place.needed), sizeText(place.area.size()))});
        return;
    }
    const QRect drawn =
        QStyle::alignedRect(widget->layoutDirection(), place.alignment, place.needed, place.area);
    if (const QWidget* parent = cutBy(widget, drawn)) {
        faults->append(
            {window, KLayoutFaults::describe(widget),
             QStringLiteral("text is cut off by %1").arg(KLayoutFaults::describe(parent))});
    }
}

void checkOverlaps(const QList<QWidget*>& siblings, const QString& window,
                   QList<KLayoutFaults::Fault>* faults)
{
    for (int i = 0; i < siblings.size(); ++i) {
        for (int j = i + 1; j < siblings.size(); ++j) {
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

void checkWidget(const QWidget* widget, const QString& window, QList<KLayoutFaults::Fault>* faults)
{
    checkText(widget, window, faults);
    const QList<QWidget*> children = visibleChildren(widget);
    checkOverlaps(children, window, faults);
    for (const QWidget* child : children)
        checkWidget(child, window, faults);
}
} // namespace

QList<KLayoutFaults::Fault> KLayoutFaults::inVisibleWindows()
{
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
    if (window)
        checkWidget(window, describeWindow(window), &faults);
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

QString KLayoutFaults::describe(const QWidget* widget)
{
    const QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        return name + QLatin1Char('#') + widget->objectName();
    const QString text = shownText(widget);
    return text.isEmpty() ? name : QStringLiteral("%1 \"%2\"").arg(name, text);
}
