/*
 * Implements a ribbon button that paints itself and follows a command's text, icon, enabled,
 * checked and visible state. Setters of its look store the value and ask for a repaint, and for a
 * new layout where the size may change. initStyleOption() gathers the state and layoutParts()
 * turns it into rectangles, for sizeHint() and paintEvent() alike. Mouse and keyboard end in
 * click(), which triggers the command after its checks, or in showPopup(). While m_popup is set,
 * the button counts as down and no second drop-down opens.
 */
#include "ribbon/ktoolbutton.h"

#include "account/kaccountsdk.h"
#include "command/kcommand.h"
#include "lite/kdrawhelpfunc.h"
#include "logger/kxloggerlite.h"
#include "ribbon/kaccessible.h"
#include "ribbon/kmenuwidget.h"
#include "ribbon/kpopupcontainer.h"
#include "ribbon/kstyleoptiontoolbutton.h"
#include "runtime/khostcontext.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace {
constexpr int kPadding = 4;
constexpr int kArrowWidth = 8;

// Whether widget lies in the window top, by pointers alone: top may be being destroyed.
bool isInside(const QWidget* widget, const QWidget* top)
{
    // The climb ends at the first window, so a dialog whose parent lies in top does not count as
    // inside it; top itself does.
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (widget == top)
            return true;
    }
    return false;
}

// Where the parts of a button go, shared by sizeHint and painting.
struct Parts
{
    QRect icon;
    QRect text;
    QRect arrow;
    QSize size;
};

// Works from 0, 0 and left to right; placedParts() centres and mirrors the result. A part the
// option lacks keeps an empty rectangle, which painting skips.
Parts layoutParts(const QStyleOptionToolButton& option)
{
    Parts parts;
    const QFontMetrics metrics(option.fontMetrics);
    const bool hasIcon = !option.icon.isNull() && option.toolButtonStyle != Qt::ToolButtonTextOnly;
    const bool hasText = !option.text.isEmpty() && option.toolButtonStyle != Qt::ToolButtonIconOnly;
    const bool hasArrow = option.features & QStyleOptionToolButton::HasMenu;
    const QSize iconSize = hasIcon ? option.iconSize : QSize(0, 0);
    const QSize textSize =
        hasText ? QSize(metrics.horizontalAdvance(option.text), metrics.height()) : QSize(0, 0);
    const int arrowWidth = hasArrow ? kArrowWidth + kPadding : 0;
    if (option.toolButtonStyle == Qt::ToolButtonTextUnderIcon) {
        // With a 32-pixel icon, text 40 wide and an arrow: max(32, 40 + 12) + 12 = 64, above the
        // floor of 32 + 16 = 48. The floor counts the icon size even when there is no icon, so
        // short captions share one width.
        const int width = qMax(qMax(iconSize.width(), textSize.width() + arrowWidth) + 3 * kPadding,
                               option.iconSize.width() + 4 * kPadding);
        // Icon and text line are counted even when missing, so buttons of one icon size and font
        // are equally tall: 4 + 32 + 4 + 16 + 4 = 60 for a 16-pixel font height.
        const int height = kPadding + option.iconSize.height() + kPadding +
                           qMax(metrics.height(), kArrowWidth) + kPadding;
        parts.size = QSize(width, height);
        parts.icon = QRect(QPoint((width - iconSize.width()) / 2, kPadding), iconSize);
        const int lineTop = 2 * kPadding + option.iconSize.height();
        // Text and arrow are centred as one run: (64 - 40 - 12) / 2 = 6 puts the text at 6 and the
        // arrow at 6 + 40 + 4 = 50.
        const int lineLeft = (width - textSize.width() - arrowWidth) / 2;
        parts.text = QRect(QPoint(lineLeft, lineTop), textSize);
        if (hasArrow)
            parts.arrow = QRect(lineLeft + textSize.width() + kPadding, lineTop, kArrowWidth,
                                metrics.height());
    } else {
        const int height = qMax(iconSize.height(), metrics.height()) + 2 * kPadding - 2;
        // x runs along the row. With a 16-pixel icon, text 40 wide and an arrow, the text starts
        // at 4 + 16 + 4 = 24, the arrow at 24 + 40 + 4 = 68, and the width is 64 + 12 + 4 + 2 =
        // 82.
        int x = kPadding;
        parts.icon = QRect(QPoint(x, (height - iconSize.height()) / 2), iconSize);
        x += iconSize.width() + (hasIcon && hasText ? kPadding : 0);
        parts.text = QRect(QPoint(x, (height - textSize.height()) / 2), textSize);
        x += textSize.width();
        if (hasArrow) {
            parts.arrow = QRect(x + kPadding, 0, kArrowWidth, height);
            x += arrowWidth;
        }
        parts.size = QSize(x + kPadding + 2, height);
    }
    return parts;
}

void drawArrow(QPainter& painter, const QRect& area, const QColor& color)
{
    // Taken in floating point, since QRect::center() rounds: an area 8 wide at 0 has its centre at
    // 4.0 here, but at 3 there.
    const QPointF center = QRectF(area).center();
    QPainterPath path;
    path.moveTo(center.x() - 3.5, center.y() - 1.5);
    path.lineTo(center.x() + 3.5, center.y() - 1.5);
    path.lineTo(center.x(), center.y() + 2.5);
    path.closeSubpath();
    painter.fillPath(path, color);
}
} // namespace

KToolButton::KToolButton(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    // Tab reaches the button but a mouse press does not focus it, so clicking the ribbon leaves
    // the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    // Fixed both ways, so a layout takes sizeHint() as the size; a setter that changes the hint
    // must call updateGeometry().
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

KToolButton::~KToolButton()
{
    // Its drop-down goes with it, and gives the focus back to nobody.
    if (m_popup)
        disconnect(m_popup, nullptr, this, nullptr);
    delete m_popup.data();
}

// Cuts the old command's connections first, so that it can no longer change the button. Given
// null, the button keeps its last look, because followCommand() then returns at once.
void KToolButton::setDefaultCommand(KCommand* command)
{
    if (m_command)
        disconnect(m_command, nullptr, this, nullptr);
    m_command = command;
    if (m_command)
        connect(m_command, &KCommand::changed, this, &KToolButton::followCommand);
    followCommand();
}

void KToolButton::followCommand()
{
    if (!m_command)
        return;
    // The whole state is copied on each change signal, so a text or icon set on the button
    // directly lasts until the next one.
    setText(m_command->text());
    setIcon(m_command->icon());
    setEnabled(m_command->isEnabled());
    setChecked(m_command->isChecked());
    // A button without a parent would become a window of its own.
    if (parentWidget() || !m_command->isVisible())
        setVisible(m_command->isVisible());
}

void KToolButton::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void KToolButton::setIcon(const QIcon& icon)
{
    m_icon = icon;
    updateGeometry();
    update();
}

void KToolButton::setIconSize(const QSize& size)
{
    m_iconSize = size;
    updateGeometry();
    update();
}

void KToolButton::setToolButtonStyle(Qt::ToolButtonStyle style)
{
    m_style = style;
    updateGeometry();
    update();
}

void KToolButton::setCustomTheme(const QString& theme)
{
    m_customTheme = theme;
    update();
}

bool KToolButton::isDown() const
{
    return m_pressed || m_popup;
}

void KToolButton::setChecked(bool checked)
{
    // followCommand() comes here on each change of the command; without this test a state that
    // stayed the same would be announced again.
    if (m_checked == checked)
        return;
    m_checked = checked;
    update();
    kaccessible::notifyStateChanged(this);
}

void KToolButton::setNeedLogin(bool needLogin)
{
    m_needLogin = needLogin;
}

// Besides making room for the arrow, this decides how the mouse works: a drop-down opens on press,
// a plain button clicks on release.
void KToolButton::setDropDown(bool dropDown)
{
    m_dropDown = dropDown;
    updateGeometry();
    update();
}

void KToolButton::setPopupCommand(KCommand* command)
{
    m_popupCommand = command;
}

void KToolButton::showPopup()
{
    if (m_popup)
        return;
    // Under the button, from its leading edge.
    const bool reverse = layoutDirection() == Qt::RightToLeft;
    // The popup command wins over the button's own. The point is a bottom corner in screen
    // coordinates: for a button 60 by 80, local (0, 80), or (60, 80) right to left.
    m_popup = KPopupContainer::open(m_popupCommand ? m_popupCommand.data() : m_command.data(),
                                    mapToGlobal(QPoint(reverse ? width() : 0, height())),
                                    layoutDirection());
    if (m_popup) {
        kaccessible::setOpener(m_popup, this);
        const QWidget* popup = m_popup;
        connect(m_popup, &QObject::destroyed, this, [this, popup] {
            update();
            kaccessible::notifyExpandedChanged(this);
            // The drop-down took the keys; closed, it gives them back to the control of this
            // window that had them, or to its button when none had. A control elsewhere that
            // has them keeps them. Only the pointer is compared: the popup is already going.
            const bool popupWasActive = QApplication::activeWindow() == popup;
            if (QWidget* focus = QApplication::focusWidget(); focus && !isInside(focus, popup))
                return;
            // Goes on only if the popup was the active window or this window is active, so closing
            // a drop-down does not pull the user out of another window.
            if (!isVisible() || (!popupWasActive && !window()->isActiveWindow()))
                return;
            // A window remembers its focus widget while inactive. Since a mouse press does not
            // focus the button, this may be a field the user was typing in.
            QWidget* remembered = window()->focusWidget();
            QWidget* target = remembered && remembered->isVisible() && remembered->isEnabled()
                                  ? remembered
                                  : this;
            // Activated first, because setFocus() in an inactive window takes effect only when
            // that window becomes active.
            window()->activateWindow();
            target->setFocus(Qt::PopupFocusReason);
        });
    }
    update();
    kaccessible::notifyExpandedChanged(this);
}

QSize KToolButton::sizeHint() const
{
    KStyleOptionToolButton option;
    initStyleOption(&option);
    return layoutParts(option).size;
}

QSize KToolButton::minimumSizeHint() const
{
    return sizeHint();
}

void KToolButton::initStyleOption(KStyleOptionToolButton* option) const
{
    if (!option)
        return;
    // Must come first: it resets the state flags that are added below. It also supplies the font
    // metrics that layoutParts() measures with.
    option->initFrom(this);
    option->text = m_text;
    option->icon = m_icon;
    option->iconSize = m_iconSize;
    option->toolButtonStyle = m_style;
    // HasMenu makes layoutParts() reserve 12 pixels for the arrow and its gap.
    option->features = m_dropDown ? QStyleOptionToolButton::HasMenu : QStyleOptionToolButton::None;
    option->state |= QStyle::State_AutoRaise;
    if (isDown())
        option->state |= QStyle::State_Sunken;
    if (m_checked)
        option->state |= QStyle::State_On;
    if (m_hovered && isEnabled())
        option->state |= QStyle::State_MouseOver;
    auto token = [this](const char* name) {
        return KDrawHelpFunc::hostColor(this, QString::fromLatin1(name));
    };
    // Down beats checked here as it does for the background below: a checked button with its
    // drop-down open gets the primary text on the pressed fill. Disabled beats both for the text.
    option->textColor = !isEnabled()             ? token("tq-color-text-disabled")
                        : m_checked && !isDown() ? token("tq-color-text-checked")
                                                 : token("tq-color-text-primary");
    if (isDown())
        option->backgroundBrush = token("tq-color-fill-pressed");
    else if (m_checked)
        option->backgroundBrush = token("tq-color-fill-checked");
    else if (option->state & QStyle::State_MouseOver)
        option->backgroundBrush = token("tq-color-fill-hover");
    else
        option->backgroundBrush = Qt::NoBrush;
}

KToolButton::PlacedParts KToolButton::placedParts(const KStyleOptionToolButton& option) const
{
    const Parts parts = layoutParts(option);
    // Centre the content when the ribbon gives the button more room than it asked for.
    const QPoint offset((width() - parts.size.width()) / 2, (height() - parts.size.height()) / 2);
    // Large buttons are centred both ways: 64 pixels of content in a button 100 wide move by 18.
    // Beside-icon content is centred vertically only, so icons stacked in a column stay aligned at
    // the leading edge.
    const QPoint shift(m_style == Qt::ToolButtonTextUnderIcon ? offset.x() : 0, offset.y());
    // Right to left the icon comes after the text, the arrow before it.
    const auto place = [this, shift](const QRect& part) {
        // Right to left, an icon 16 wide at x 4 in a button 82 wide lands at 82 - 4 - 16 = 62.
        return part.isEmpty()
                   ? part
                   : QStyle::visualRect(layoutDirection(), rect(), part.translated(shift));
    };
    return {place(parts.icon), place(parts.text), place(parts.arrow)};
}

QRect KToolButton::textRect() const
{
    // Takes the same steps as paintEvent(), so the rectangle is where the text is drawn.
    KStyleOptionToolButton option;
    initStyleOption(&option);
    return placedParts(option).text;
}

void KToolButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    KStyleOptionToolButton option;
    initStyleOption(&option);
    const PlacedParts parts = placedParts(option);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (option.backgroundBrush.style() != Qt::NoBrush) {
        QPainterPath background;
        // Half a pixel in on each side keeps the smoothed edge within the widget.
        background.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        painter.fillPath(background, option.backgroundBrush);
    }
    if (!parts.icon.isEmpty()) {
        const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : QIcon::Normal;
        const QIcon::State state = m_checked ? QIcon::On : QIcon::Off;
        option.icon.paint(&painter, parts.icon, Qt::AlignCenter, mode, state);
    }
    const QColor textColor =
        option.textColor.isValid() ? option.textColor : palette().color(QPalette::ButtonText);
    if (!parts.text.isEmpty()) {
        painter.setPen(textColor);
        painter.drawText(parts.text, Qt::AlignCenter, option.text);
    }
    if (!parts.arrow.isEmpty())
        drawArrow(painter, parts.arrow, textColor);
    if (hasFocus())
        KDrawHelpFunc::drawFocusFrame(&painter, this, rect());
}

void KToolButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    update();
    // A drop-down opens on press, as a menu does.
    if (m_dropDown) {
        // Cleared before opening: from here m_popup keeps the button down, and mouseReleaseEvent()
        // passes over a release without m_pressed, so no click() follows.
        m_pressed = false;
        showPopup();
    }
}

void KToolButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Cleared before click(), so whatever the command sets off finds the button up. A release
    // outside the button ends the press without a click.
    m_pressed = false;
    update();
    if (rect().contains(event->pos()))
        click();
}

// Shared by mouse and keyboard. The checks run in order: enabled, login where the button needs it
// and an account service exists, then the command's own admission. A refusal stops both the signal
// and the trigger.
void KToolButton::click()
{
    if (!isEnabled())
        return;
    KHostContext* host = KHostContext::instance();
    const KAccountSDK* account = host ? host->service<KAccountSDK>() : nullptr;
    if (m_needLogin && account && !account->isLoggedIn()) {
        KxLoggerLite::writeInfo(QStringLiteral("khost"),
                                QStringLiteral("%1 needs login; not triggered").arg(m_text));
        return;
    }
    if (m_command && !m_command->admitUserTrigger())
        return;
    // Listeners hear of the click before the command runs. The command is tested again afterwards,
    // since a slot may have called setDefaultCommand().
    Q_EMIT clicked();
    if (m_command)
        m_command->trigger();
}

void KToolButton::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    update();
}

void KToolButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    update();
}

void KToolButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
}

void KToolButton::keyPressEvent(QKeyEvent* event)
{
    // Keys of the numeric keypad carry KeypadModifier; masked out, its Enter works like the main
    // one.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event->key();
    if (!plain) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Down opens a drop-down; on a plain button it falls through to the focus movement below.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space ||
        (key == Qt::Key_Down && m_dropDown)) {
        if (m_dropDown) {
            if (isEnabled())
                showPopup();
            // Opened from the keyboard, a menu starts on its first row.
            if (auto* menu = m_popup ? m_popup->findChild<KMenuWidget*>() : nullptr)
                menu->selectFirstItem();
        } else {
            click();
        }
        return;
    }
    if (key == Qt::Key_Right || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Up) {
        // Right goes to what is seen on the right: the previous control right to left.
        const bool right = key == Qt::Key_Right;
        const bool reverse = layoutDirection() == Qt::RightToLeft;
        // Down goes forward and Up back in both layouts. Right is forward left to right (true !=
        // false) and back right to left (true != true); Left is the reverse.
        moveFocus(key == Qt::Key_Down || (key != Qt::Key_Up && right != reverse));
        return;
    }
    QWidget::keyPressEvent(event);
}

void KToolButton::moveFocus(bool forward)
{
    // Along the focus chain, which is reading order, staying among the buttons of this tab.
    QWidget* area = parentWidget();
    // Climbs to the enclosing tab page, found by class name. Outside a page the climb ends at the
    // topmost ancestor, and the focus moves among its descendants.
    while (area && area->parentWidget() && !area->inherits("KRbTabPage"))
        area = area->parentWidget();
    QWidget* next = this;
    // The focus chain is a ring: past the last button the walk skips the widgets outside the page
    // and comes round to its first. Back at this button it gives up, and guard bounds the walk in
    // any case.
    for (int guard = 0; guard < 10000; ++guard) {
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
        if (!next || next == this)
            return;
        if (!area || !area->isAncestorOf(next))
            continue;
        if (next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void KToolButton::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The focus frame is painted only with the focus, so gaining and losing it both need a
    // repaint.
    update();
}

void KToolButton::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}
