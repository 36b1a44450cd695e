#include "ribbon/krbtabpage.h"

#include "command/kseparatorcommand.h"
#include "lite/kdrawhelpfunc.h"
#include "ribbon/krblogicgroupbutton.h"
#include "ribbon/krbtabcommand.h"
#include "ribbon/kseparatorwidget.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>

namespace {
// A group of the page, told apart from the scroll area's widgets for screen readers.
class KRbGroupBox : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

constexpr int kSmallHint = 2;
constexpr int kSmallPerColumn = 3;

// Anything but "spaceHint" 2 is a large button.
bool isLarge(const KCommand* command)
{
    bool ok = false;
    const int hint = command->property("spaceHint").toInt(&ok);
    // An unset property does not convert to a number, so ok is false and the button is large.
    return !ok || hint != kSmallHint;
}

QString toolTipOf(const KCommand* command)
{
    const QString title = command->property("tipTitle").toString();
    const QString content = command->property("tipContent").toString();
    if (title.isEmpty() && content.isEmpty())
        return QString();
    QString tip;
    // Title and content are escaped so that an angle bracket in a command's text is not read as a
    // tag.
    if (!title.isEmpty())
        tip = QStringLiteral("<b>%1</b>").arg(title.toHtmlEscaped());
    if (!content.isEmpty())
        tip += (tip.isEmpty() ? QString() : QStringLiteral("<br/>")) + content.toHtmlEscaped();
    return tip;
}

void applySize(KToolButton* button, bool large)
{
    button->setToolButtonStyle(large ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    button->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
}

// Keeps a widget's visibility and enabled state on its command's.
void follow(QWidget* widget, KCommand* command)
{
    auto apply = [widget, command] {
        widget->setVisible(command->isVisible());
        widget->setEnabled(command->isEnabled());
    };
    // The widget is the connection's context, so the connection ends with it and the lambda cannot
    // run on a deleted widget. The command is the sender and thus alive whenever its signal calls
    // the lambda.
    QObject::connect(command, &KCommand::changed, widget, apply);
    apply();
}

// The vertical line between buttons of one group.
QWidget* groupSeparator(KCommand* command, QWidget* parent)
{
    auto* line = new KSeparatorWidget(parent, false);
    line->setFrameShape(QFrame::NoFrame);
    // The width is the 1 pixel border plus the 4 pixel margin on both sides; change it together
    // with the style sheet below.
    line->setFixedWidth(9);
    line->setStyleSheet(QStringLiteral("border: none; border-left: 1px solid %1; margin: 8px 4px;")
                            .arg(KDrawHelpFunc::getColorFromTheme(
                                     parent, QStringLiteral("CommonThemePalette"),
                                     QStringLiteral("tq-color-line-regular"), Qt::lightGray, false)
                                     .name()));
    follow(line, command);
    return line;
}
// A box layout deletes its nested layouts one by one, and each searches the rest for itself.
// Disabled, the layout no longer searches for a child that leaves it, and its items taken from
// the end leave no parent to search: a group of many columns goes in linear time. The widgets
// stay with their parent.
void dismantleLayout(QWidget* widget)
{
    QLayout* layout = widget ? widget->layout() : nullptr;
    if (!layout)
        return;
    layout->setEnabled(false);
    while (layout->count() > 0)
        delete layout->takeAt(layout->count() - 1);
}
} // namespace

KRbTabPage::KRbTabPage(KRbTabCommand* tab, QWidget* parent)
    : QWidget(parent), m_tab(tab), m_layout(new QHBoxLayout(this)), m_scroll(new QScrollArea(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setAutoFillBackground(true);
    QPalette ribbon = palette();
    ribbon.setColor(QPalette::Window,
                    KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-bg-ribbon")));
    setPalette(ribbon);
    setMinimumHeight(80);

    m_scroll->setFrameShape(QFrame::NoFrame);
    // The keys go to the buttons, never to the area that scrolls them.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->installEventFilter(this);
    // The range changes when the content or the window does, before any scrolling.
    connect(m_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &KRbTabPage::refreshScrollButtons);
    connect(m_scroll->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            &KRbTabPage::refreshScrollButtons);
    m_scrollLeft = createScrollButton(Qt::LeftArrow, -1);
    m_scrollRight = createScrollButton(Qt::RightArrow, 1);
    m_layout->addWidget(m_scrollLeft);
    m_layout->addWidget(m_scroll, 1);
    m_layout->addWidget(m_scrollRight);
    m_followFocus =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            QWidget* content = m_scroll->widget();
            if (now && content && content->isAncestorOf(now))
                m_scroll->ensureWidgetVisible(now, 8, 0);
        });
    rebuild();
}

KRbTabCommand* KRbTabPage::tab() const
{
    return m_tab;
}

QSize KRbTabPage::sizeHint() const
{
    // Wide enough for every group without scrolling.
    const QWidget* content = m_scroll->widget();
    return content ? content->sizeHint().expandedTo(minimumSize()) : QWidget::sizeHint();
}

QToolButton* KRbTabPage::createScrollButton(Qt::ArrowType arrow, int direction)
{
    auto* button = new QToolButton(this);
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    button->setFixedWidth(16);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setAccessibleName(direction < 0 ? tr("Scroll the ribbon left")
                                            : tr("Scroll the ribbon right"));
    // The keyboard needs no arrows: the page scrolls to the control that takes the focus.
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
    connect(button, &QToolButton::clicked, this, [this, direction] {
        QScrollBar* bar = m_scroll->horizontalScrollBar();
        bar->setValue(bar->value() + direction * qMax(40, m_scroll->viewport()->width() / 2));
    });
    return button;
}

bool KRbTabPage::eventFilter(QObject* watched, QEvent* event)
{
    // The content's LayoutRequest arrives when a button inside changes the size it asks for, for
    // example through a longer text. The event is watched, not consumed.
    if ((watched == m_scroll->viewport() && event->type() == QEvent::Resize) ||
        (watched == m_scroll->widget() && event->type() == QEvent::LayoutRequest))
        fitContent();
    return QWidget::eventFilter(watched, event);
}

// The buttons keep the width they ask for; what does not fit is scrolled to.
void KRbTabPage::fitContent()
{
    QWidget* content = m_scroll->widget();
    if (!content)
        return;
    const QSize wanted = content->sizeHint();
    // Measured against the page, not the viewport, because visible arrows take 32 pixels from the
    // viewport. On a page 500 wide, content of 490 needs no arrows; measured against the remaining
    // 468 it would keep them once they were shown.
    const bool overflow = wanted.width() > width();
    m_scrollLeft->setVisible(overflow);
    m_scrollRight->setVisible(overflow);
    // There is no vertical scroll bar, so the area must be at least as tall as the content.
    m_scroll->setMinimumHeight(wanted.height());
    const QSize area = m_scroll->viewport()->size();
    // The scroll area does not resize its widget by itself. Content that wants 900 in a viewport
    // of 468 gets 900 and a scroll range of 432; content that wants less is stretched to fill the
    // viewport. If the arrows have just appeared, the viewport's own resize brings control back
    // here.
    content->resize(qMax(wanted.width(), area.width()), qMax(wanted.height(), area.height()));
    refreshScrollButtons();
}

KRbTabPage::~KRbTabPage()
{
    // Deleting the child widgets can move the focus, and the lambda reads m_scroll. Qt would drop
    // the connection by itself only in the QObject destructor, after the children are gone.
    disconnect(m_followFocus);
    for (const Item& item : qAsConst(m_items))
        dismantleLayout(item.widget);
}

void KRbTabPage::refreshScrollButtons()
{
    const QScrollBar* bar = m_scroll->horizontalScrollBar();
    // An arrow goes grey when the content is scrolled to its end on that side.
    m_scrollLeft->setEnabled(bar->value() > bar->minimum());
    m_scrollRight->setEnabled(bar->value() < bar->maximum());
}

void KRbTabPage::watchLists(KListCommand* list)
{
    // Each rebuild walks the same lists again; without the unique connection, a list would gain
    // one more call per rebuild. The recursion relies on no list containing itself.
    connect(list, &KListCommand::subCommandsChanged, this, &KRbTabPage::scheduleRebuild,
            Qt::UniqueConnection);
    for (KCommand* command : list->subCommands()) {
        if (auto* nested = qobject_cast<KListCommand*>(command))
            watchLists(nested);
    }
}

void KRbTabPage::scheduleRebuild()
{
    // A tab is filled command by command: draw it once, when the filling is done.
    if (m_rebuildPending)
        return;
    // Twenty commands added in a row give one rebuild: the first sets the flag and queues the
    // call, the others return above.
    m_rebuildPending = true;
    QMetaObject::invokeMethod(this, &KRbTabPage::rebuild, Qt::QueuedConnection);
}

void KRbTabPage::rebuild()
{
    m_rebuildPending = false;
    // The old widgets may be in the middle of handling the event that caused this.
    if (QWidget* old = m_scroll->takeWidget()) {
        old->hide();
        for (const Item& item : qAsConst(m_items))
            dismantleLayout(item.widget);
        old->deleteLater();
    }
    m_items.clear();
    // Told apart from the tab's button, which bears the bare text.
    setAccessibleName(m_tab && !m_tab->text().isEmpty() ? tr("%1 tab").arg(m_tab->text())
                                                        : QString());
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(2);
    m_scroll->setWidget(content);
    content->installEventFilter(this);
    if (!m_tab) {
        fitContent();
        return;
    }
    watchLists(m_tab);
    for (KCommand* command : m_tab->subCommands()) {
        QWidget* widget = nullptr;
        if (auto* separator = qobject_cast<KSeparatorCommand*>(command)) {
            widget = new KSeparatorWidget(content, separator->isAlwaysShowSeparator());
            widget->setFixedWidth(13);
            widget->setStyleSheet(
                QStringLiteral("border: none; border-left: 1px solid %1; margin: 6px 6px;")
                    .arg(KDrawHelpFunc::getColorFromTheme(
                             this, QStringLiteral("CommonThemePalette"),
                             QStringLiteral("tq-color-line-public"), Qt::gray, false)
                             .name()));
        } else if (auto* group = qobject_cast<KListCommand*>(command)) {
            widget = createGroup(group, content);
            follow(widget, group);
        } else {
            widget = createCommandWidget(command, true, content);
        }
        row->addWidget(widget);
        m_items << Item{command, widget};
        connect(command, &KCommand::changed, this, &KRbTabPage::refreshSeparators);
    }
    row->addStretch();
    refreshSeparators();
    content->show();
    fitContent();
}

QWidget* KRbTabPage::createGroup(KListCommand* group, QWidget* parent)
{
    auto* box = new KRbGroupBox(parent);
    box->setObjectName(group->property("id").toString());
    box->setAccessibleName(group->text());
    connect(group, &KCommand::changed, box,
            [box, group] { box->setAccessibleName(group->text()); });
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // The stretch gives spare height to the buttons and keeps the caption at the bottom.
    outer->addLayout(layout, 1);
    // The caption is made first, as the suite's is: the group's first button below it.
    auto* head = new KRbLogicGroupButton(box);
    head->setDefaultCommand(group);
    head->setToolTip(toolTipOf(group));
    outer->addWidget(head);

    QVBoxLayout* column = nullptr;
    int inColumn = 0;
    for (KCommand* command : group->subCommands()) {
        if (qobject_cast<KSeparatorCommand*>(command)) {
            layout->addWidget(groupSeparator(command, box));
            // Closes the open column, so the next small button starts a new one to the right of
            // the line.
            column = nullptr;
            continue;
        }
        const bool large = isLarge(command);
        QWidget* widget = createCommandWidget(command, large, box);
        if (large) {
            layout->addWidget(widget, 0, Qt::AlignTop);
            column = nullptr;
            continue;
        }
        // Small buttons stack three to a column: four in a row give columns of three and one. With
        // small, large, small, the last one opens a new column, because the large button set the
        // column to null. inColumn counts just while a column is open.
        if (!column || inColumn == kSmallPerColumn) {
            column = new QVBoxLayout;
            column->setSpacing(0);
            column->addStretch();
            layout->addLayout(column);
            inColumn = 0;
        }
        // Before the stretch: a column fills from the top.
        column->insertWidget(inColumn++, widget, 0, Qt::AlignLeft);
    }
    return box;
}

QWidget* KRbTabPage::createCommandWidget(KCommand* command, bool large, QWidget* parent)
{
    // A command may bring its own widget for the ribbon; the others get a plain tool button, with
    // a drop-down if the command is a list.
    QWidget* widget = command->createPocketWidget(parent);
    if (!widget) {
        auto* button = new KToolButton(parent);
        button->setDefaultCommand(command);
        button->setDropDown(qobject_cast<KListCommand*>(command) != nullptr);
        widget = button;
    }
    if (auto* button = qobject_cast<KToolButton*>(widget))
        applySize(button, large);
    // Moving a widget to another parent hides it, so follow(), which sets the visibility, must
    // come afterwards.
    widget->setParent(parent);
    widget->setToolTip(toolTipOf(command));
    // A name the widget already has is kept.
    if (widget->accessibleName().isEmpty())
        widget->setAccessibleName(command->text());
    follow(widget, command);
    return widget;
}

QList<QWidget*> KRbTabPage::accessibleItems() const
{
    QList<QWidget*> result;
    // The result runs from left to right as on screen. isVisibleTo() asks whether a widget would
    // show if the page did, so the list is also right while the page itself is hidden.
    if (m_scrollLeft->isVisibleTo(this))
        result << m_scrollLeft;
    for (const Item& item : m_items) {
        if (item.widget && item.widget->isVisibleTo(this))
            result << item.widget;
    }
    if (m_scrollRight->isVisibleTo(this))
        result << m_scrollRight;
    return result;
}

QWidget* KRbTabPage::firstFocusable() const
{
    QWidget* content = m_scroll->widget();
    if (!content)
        return nullptr;
    // The focus chain runs through the whole window, in reading order.
    QWidget* start = window();
    QWidget* next = start;
    do {
        next = next->nextInFocusChain();
        // Captions and scroll arrows drop out because their focus policy lacks TabFocus.
        // isEnabled() is also false inside a disabled group, so the buttons there are passed over.
        if (content->isAncestorOf(next) && next->isVisibleTo(content) && next->isEnabled() &&
            (next->focusPolicy() & Qt::TabFocus))
            return next;
    } while (next && next != start);
    return nullptr;
}

void KRbTabPage::refreshSeparators()
{
    // A separator shows only with a visible group on each side of it, once per gap.
    QWidget* pending = nullptr;
    bool seenVisible = false;
    // For A, s1, hidden B, s2, C: both separators are hidden first, s1 becomes pending, s2
    // replaces it, and C shows s2 alone. A separator before the first visible group does not
    // become pending, and one after the last is not shown.
    for (const Item& item : qAsConst(m_items)) {
        if (!item.command || !item.widget)
            continue;
        if (auto* separator = qobject_cast<KSeparatorCommand*>(item.command.data())) {
            const bool always = separator->isAlwaysShowSeparator() && separator->isVisible();
            item.widget->setVisible(always);
            if (!always && separator->isVisible() && seenVisible)
                pending = item.widget;
            // A separator that is shown in any case already marks this gap, so an ordinary one
            // right after it stays hidden.
            if (always)
                seenVisible = false;
            continue;
        }
        if (item.command->isVisible()) {
            if (pending)
                pending->show();
            pending = nullptr;
            seenVisible = true;
        }
    }
}

#include "krbtabpage.moc"
