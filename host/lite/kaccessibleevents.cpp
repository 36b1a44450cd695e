/*
 * Turns markup into speakable text and sends Qt accessibility events for widgets. The event
 * functions return early for a null widget or while accessibility is inactive, so callers need not
 * test either. Events are built on the stack, as updateAccessibility does not take ownership.
 */
#include "lite/kaccessibleevents.h"

#include <QAccessible>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QWidget>

namespace kaccessible {
QString plainText(const QString& text)
{
    // mightBeRichText looks for a tag only before the first line break; the second test also
    // catches "a\nb<br>c". Text that passes neither test is returned as it is, untrimmed.
    if (!Qt::mightBeRichText(text) && !text.contains(QLatin1String("<br")))
        return text;
    QString plain = QTextDocumentFragment::fromHtml(text).toPlainText();
    plain.replace(QChar::LineSeparator, QLatin1Char('\n'));
    plain.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    plain.replace(QChar::Nbsp, QLatin1Char(' '));
    return plain.trimmed();
}

void notifyStateChanged(QWidget* widget)
{
    if (!widget || !QAccessible::isActive())
        return;
    QAccessible::State changed;
    // The bits name which states changed, not their new values, so this is true for unchecking as
    // well.
    changed.checked = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

void notifyExpandedChanged(QWidget* widget)
{
    if (!widget || !QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

void notifyValueChanged(QWidget* widget, const QString& oldValue, const QString& newValue)
{
    if (!widget || oldValue == newValue || !QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent value(widget, newValue);
    QAccessible::updateAccessibility(&value);
    // The text event reports the whole old value replaced from position 0, beside the value event
    // that carries only the new one.
    QAccessibleTextUpdateEvent text(widget, 0, oldValue, newValue);
    QAccessible::updateAccessibility(&text);
}

void announce(QWidget* widget)
{
    if (!widget || !QAccessible::isActive())
        return;
    QAccessibleEvent event(widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

void notifyFocus(QWidget* widget)
{
    if (!widget || !QAccessible::isActive())
        return;
    QAccessibleEvent event(widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}
} // namespace kaccessible
