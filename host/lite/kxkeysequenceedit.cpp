/*
 * Builds a shortcut text from raw key events and paints it with a blinking cursor. A press either
 * arms a modifier or goes through record(), which stores the text, repaints, tells accessibility
 * the old and new shown text and then emits keyChanged(). The double tap spans both key handlers
 * through m_heldModifier and m_tappedModifier, where 0 means none, and gaining focus resets both.
 * Completed combinations end in finishEditing(), which a subclass may override.
 */
#include "lite/kxkeysequenceedit.h"

#include "lite/kaccessibleevents.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>

namespace {
constexpr int kBlinkMs = 530;

QString modifierName(int key)
{
    switch (key) {
    case Qt::Key_Control:
        return QStringLiteral("Ctrl");
    case Qt::Key_Shift:
        return QStringLiteral("Shift");
    case Qt::Key_Alt:
        return QStringLiteral("Alt");
    case Qt::Key_Meta:
        return QStringLiteral("Meta");
    default:
        return QString();
    }
}

QStringList modifierNames(Qt::KeyboardModifiers modifiers)
{
    QStringList names;
    if (modifiers & Qt::ControlModifier)
        names << QStringLiteral("Ctrl");
    if (modifiers & Qt::ShiftModifier)
        names << QStringLiteral("Shift");
    if (modifiers & Qt::AltModifier)
        names << QStringLiteral("Alt");
    if (modifiers & Qt::MetaModifier)
        names << QStringLiteral("Meta");
    return names;
}
} // namespace

KxKeySequenceEdit::KxKeySequenceEdit(QWidget* parent) : QWidget(parent)
{
    // Tab reaches the field and leaves it again; every other key is recorded.
    setFocusPolicy(Qt::StrongFocus);
    // Keystrokes have to arrive as plain key events, not be taken by an input method to compose
    // text.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    m_blink.setInterval(kBlinkMs);
    connect(&m_blink, &QTimer::timeout, this, [this] {
        m_cursorVisible = !m_cursorVisible;
        update();
    });
}

KxKeySequenceEdit::~KxKeySequenceEdit() = default;

// The old shown text is read before the assignment, since shownText() depends on it; an empty text
// makes the default show again.
void KxKeySequenceEdit::setString(const QString& text)
{
    const QString before = shownText();
    m_string = text;
    update();
    kaccessible::notifyValueChanged(this, before, shownText());
}

void KxKeySequenceEdit::setDefaultText(const QString& text)
{
    const QString before = shownText();
    m_defaultText = text;
    update();
    kaccessible::notifyValueChanged(this, before, shownText());
}

QString KxKeySequenceEdit::shownText() const
{
    return m_string.isEmpty() ? m_defaultText : m_string;
}

QSize KxKeySequenceEdit::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("Ctrl + Shift + Alt + W")),
                 fontMetrics().height() + 4);
}

// Overwrites the default too, so after Backspace the field is blank instead of falling back to
// "Ctrl + Ctrl". Both members are set before keyChanged(), so a slot already reads the new text.
void KxKeySequenceEdit::record(const QString& text)
{
    const QString before = shownText();
    m_string = text;
    m_defaultText = text;
    update();
    kaccessible::notifyValueChanged(this, before, shownText());
    Q_EMIT keyChanged();
}

void KxKeySequenceEdit::finishEditing()
{
    clearFocus();
}

void KxKeySequenceEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    event->accept();
    // Some platforms repeat a held key as release and press pairs, which would otherwise pass for
    // a double tap.
    if (event->isAutoRepeat())
        return;
    const QString modifier = modifierName(key);
    if (!modifier.isEmpty()) {
        // Ctrl down sets held, Ctrl up moves it to tapped, and Ctrl down again matches here and
        // records "Ctrl + Ctrl". No time limit applies between the taps.
        if (m_tappedModifier == key) {
            m_tappedModifier = 0;
            m_heldModifier = 0;
            record(modifier + QStringLiteral(" + ") + modifier);
            finishEditing();
            return;
        }
        m_heldModifier = key;
        return;
    }
    m_tappedModifier = 0;
    m_heldModifier = 0;
    // Masking drops the keypad flag, so Enter on the number pad still counts as having no modifier
    // below.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() &
        (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    // Focus stays here, so a new combination can follow at once; Ctrl+Backspace is not caught and
    // is recorded like other keys.
    if (key == Qt::Key_Backspace && !modifiers) {
        record(QString());
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !modifiers) {
        finishEditing();
        return;
    }
    // Calls clearFocus() directly, so an override of finishEditing() does not run on Escape.
    if (key == Qt::Key_Escape && !modifiers) {
        clearFocus();
        return;
    }
    const QString keyName = QKeySequence(key).toString(QKeySequence::PortableText);
    if (keyName.isEmpty() || key == Qt::Key_unknown)
        return;
    QStringList parts = modifierNames(modifiers);
    // Shift+K gives "Shift + K" untouched; only a key with no modifier at all gets Ctrl put in
    // front.
    const bool completed = parts.isEmpty();
    if (completed)
        parts << QStringLiteral("Ctrl");
    parts << keyName;
    // Emitted before record(), so a slot on this signal still reads the previous combination from
    // toString().
    if (completed)
        Q_EMIT keyModified();
    record(parts.join(QStringLiteral(" + ")));
    finishEditing();
}

void KxKeySequenceEdit::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    if (event->isAutoRepeat())
        return;
    // A lone modifier released: the first tap; anything else in between breaks the pair.
    m_tappedModifier = event->key() == m_heldModifier ? m_heldModifier : 0;
    m_heldModifier = 0;
}

// A release may have gone to another widget while the focus was away, so a half-finished tap is
// dropped.
void KxKeySequenceEdit::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_tappedModifier = 0;
    m_heldModifier = 0;
    m_cursorVisible = true;
    m_blink.start();
    update();
}

void KxKeySequenceEdit::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    m_blink.stop();
    m_cursorVisible = false;
    update();
}

void KxKeySequenceEdit::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const QString shown = shownText();
    painter.setPen(palette().color(QPalette::Text));
    const QRect area = rect().adjusted(4, 0, -4, 0);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, shown);
    if (m_cursorVisible) {
        // Text is left-aligned at the 4 pixel inset, so with 60 pixels of text the cursor stands
        // at x = 64.
        const int x = area.left() + fontMetrics().horizontalAdvance(shown);
        painter.drawLine(x, area.top() + 3, x, area.bottom() - 3);
    }
}
