#include "taskpane/kxtaskpanecontainer.h"

#include "command/kcommand.h"
#include "lite/kdrawhelpfunc.h"
#include "lite/klitelabel.h"
#include "lite/klitestyle.h"
#include "logger/kxloggerlite.h"
#include "taskpane/kxtaskpaneapiadapter.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
void warn(const QString& text)
{
    KxLoggerLite::writeWarning(QStringLiteral("khost"), QStringLiteral("task panes: ") + text);
}

// The pane's close button: Enter presses it too, as on the kit's other buttons, and it shows
// the kit's focus ring (the style's own is too faint).
class CloseButton : public QToolButton
{
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QToolButton::paintEvent(event);
        KDrawHelpFunc::drawFocusFrameIfFocused(this);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            !(event->modifiers() & ~Qt::KeypadModifier)) {
            event->accept();
            click();
            return;
        }
        QToolButton::keyPressEvent(event);
    }
};

// The pane's page: in the Tab order, so it shows the kit's focus ring in a margin of its own,
// where its contents do not paint over it.
class PageStack : public QStackedWidget
{
public:
    explicit PageStack(QWidget* parent) : QStackedWidget(parent) { setContentsMargins(3, 3, 3, 3); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QStackedWidget::paintEvent(event);
        KDrawHelpFunc::drawFocusFrameIfFocused(this);
    }
};
} // namespace

KxTaskPaneContainer::KxTaskPaneContainer(QWidget* parent)
    : QWidget(parent)
    , m_title(new KLiteLabel(this))
    , m_pages(new PageStack(this))
    , m_emptyPage(new QLabel(tr("No task pane is open."), this))
{
    setObjectName(QStringLiteral("taskPaneContainer"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#taskPaneContainer { background: %1; border-left: 1px solid %2; }")
            .arg(KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-bg")).name(),
                 KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-line-public")).name()));
    // 340 pixels wide, or as wide as the page shown asks for when it needs more.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(12, 6, 6, 6);
    m_title->setStyleSheet(
        QStringLiteral("font-weight: bold; color: %1;")
            .arg(KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-text-primary")).name()));
    // A screen reader names the pane, and the page after the item it shows.
    setAccessibleName(tr("Task pane"));
    auto* close = new CloseButton(this);
    close->setText(QStringLiteral("\u00d7"));
    close->setAutoRaise(true);
    close->setAccessibleName(tr("Close the task pane"));
    connect(close, &QToolButton::clicked, this, [this] { SetVisible(0); });
    header->addWidget(m_title, 1);
    header->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(m_pages, 1);

    // The page is a stop of its own in the Tab order (F6 lands on it when it has no control
    // that takes the focus), after the pane's close button.
    m_pages->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(close, m_pages);
    // Closing the pane gives the focus back to where it came from.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const auto inside = [this](const QWidget* widget) {
            return widget && (widget == this || isAncestorOf(widget));
        };
        if (inside(now) && !inside(old) && old && old->window() == window())
            m_focusBefore = old;
    });

    m_emptyPage->setAlignment(Qt::AlignCenter);
    m_emptyPage->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-text-secondary")).name()));
    m_pages->addWidget(m_emptyPage);
    hide();
}

KxTaskPaneContainer::~KxTaskPaneContainer()
{
    // Items and pages are deleted after the members: they must not call back into them.
    for (KxTaskPaneApiAdapter* item : qAsConst(m_items))
        disconnect(item, nullptr, this, nullptr);
    for (int i = 0; i < m_pages->count(); ++i)
        disconnect(m_pages->widget(i), nullptr, this, nullptr);
}

void KxTaskPaneContainer::SetVisible(int state, QWidget* widget)
{
    switch (state) {
    case 0:
        setState(0);
        return;
    case 1:
        m_title->clear();
        m_pages->setAccessibleName(m_emptyPage->text());
        m_pages->setCurrentWidget(m_emptyPage);
        setState(1);
        return;
    case 2: {
        KxTaskPaneApiAdapter* item = widget ? itemOf(widget) : m_active.data();
        if (!item || !item->widget()) {
            warn(widget ? QStringLiteral("no item shows that page; the state stays %1").arg(m_state)
                        : QStringLiteral("no item to show; the state stays %1").arg(m_state));
            return;
        }
        activate(item);
        return;
    }
    default:
        warn(QStringLiteral("visibility state %1 is not 0, 1 or 2; ignored").arg(state));
    }
}

QSize KxTaskPaneContainer::sizeHint() const
{
    return QSize(paneWidth(), QWidget::sizeHint().height());
}

QSize KxTaskPaneContainer::minimumSizeHint() const
{
    return QSize(paneWidth(), QWidget::minimumSizeHint().height());
}

int KxTaskPaneContainer::paneWidth() const
{
    // When dpiScaled gives 340, content that needs 400 pixels makes the pane 400 wide, and content
    // that needs 200 leaves it at 340.
    return qMax(KLiteStyle::dpiScaled(340), layout()->totalMinimumSize().width());
}

KxTaskPaneApiAdapter* KxTaskPaneContainer::activeItem() const
{
    // In states 0 and 1 the answer is null although m_active may still remember an item.
    return m_state == 2 ? m_active.data() : nullptr;
}

KxTaskPaneApiAdapter* KxTaskPaneContainer::showItem(KCommand* command, QWidget* widget)
{
    if (!command || !widget) {
        warn(QStringLiteral("an item needs a command and a page; nothing shown"));
        return nullptr;
    }
    KxTaskPaneApiAdapter* item = nullptr;
    for (KxTaskPaneApiAdapter* candidate : qAsConst(m_items)) {
        if (candidate->command() == command)
            item = candidate;
    }
    if (!item) {
        item = new KxTaskPaneApiAdapter(command, widget, this);
        m_items.append(item);
        connect(item, &QObject::destroyed, this, &KxTaskPaneContainer::forget);
        // An item whose command is gone is no item.
        connect(command, &QObject::destroyed, item, &QObject::deleteLater);
    }
    item->setWidget(widget);
    if (m_pages->indexOf(widget) < 0) {
        m_pages->addWidget(widget);
        // Its controls follow the page's own stop in the Tab order, wherever it was made.
        QList<QWidget*> controls;
        if (widget->focusPolicy() != Qt::NoFocus)
            controls << widget;
        for (QWidget* next = widget->nextInFocusChain(); next && widget->isAncestorOf(next);
             next = next->nextInFocusChain()) {
            if (next->focusPolicy() != Qt::NoFocus)
                controls << next;
        }
        QWidget* previous = m_pages;
        for (QWidget* control : qAsConst(controls)) {
            QWidget::setTabOrder(previous, control);
            previous = control;
        }
        connect(widget, &QObject::destroyed, this, &KxTaskPaneContainer::pageGone,
                Qt::UniqueConnection);
    }
    activate(item);
    return item;
}

KxTaskPaneApiAdapter* KxTaskPaneContainer::itemOf(const QWidget* widget) const
{
    for (KxTaskPaneApiAdapter* item : m_items) {
        if (item->widget() == widget)
            return item;
    }
    return nullptr;
}

void KxTaskPaneContainer::activate(KxTaskPaneApiAdapter* item)
{
    m_active = item;
    m_title->setText(item->command() ? item->command()->text() : QString());
    m_pages->setAccessibleName(m_title->text());
    m_pages->setCurrentWidget(item->widget());
    setState(2);
}

QWidget* KxTaskPaneContainer::focusTarget() const
{
    // The page's first control that takes the focus from the keyboard, else the page itself.
    const QWidget* page = m_pages->currentWidget();
    for (QWidget* next = m_pages->nextInFocusChain(); next && next != m_pages;
         next = next->nextInFocusChain()) {
        if (page && page->isAncestorOf(next) && next->isVisible() && next->isEnabled() &&
            (next->focusPolicy() & Qt::TabFocus))
            return next;
    }
    return m_pages;
}

void KxTaskPaneContainer::setState(int state)
{
    const QWidget* focus = QApplication::focusWidget();
    const bool hadFocus = state == 0 && focus && isAncestorOf(focus);
    setVisible(state != 0);
    if (hadFocus && m_focusBefore && m_focusBefore->isVisible() && m_focusBefore->isEnabled())
        m_focusBefore->setFocus(Qt::OtherFocusReason);
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT visibleStateChanged(state);
}

void KxTaskPaneContainer::forget(QObject* item)
{
    // If the dying item was the active one, the guarded pointer has already been cleared, so null
    // counts as a match too.
    const bool wasActive = !m_active || m_active.data() == item;
    for (int i = m_items.size() - 1; i >= 0; --i) {
        // Only addresses are compared, because the object is past its own destructor and can no
        // longer be used as an adapter.
        if (static_cast<QObject*>(m_items.at(i)) == item)
            m_items.removeAt(i);
    }
    if (m_state == 2 && wasActive)
        SetVisible(1);
}

void KxTaskPaneContainer::pageGone()
{
    // The page is half destroyed now; the stack lets go of it before the queued call runs.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Judged when the queued call runs, so an item shown in the meantime keeps its page
            // and the pane stays in state 2.
            if (m_state == 2 && (!m_active || !m_active->widget()))
                SetVisible(1);
        },
        Qt::QueuedConnection);
}
