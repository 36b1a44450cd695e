/*
 * Paints the shortcut field itself and wraps the host editor's key and focus handling. Focus
 * events set m_focused, which paintEvent reads to pick the hint or the placeholder when
 * defaultText() is empty. Recording stays with KxKeySequenceEdit, so the key and focus overrides
 * must keep passing their events on; paintEvent and finishEditing replace the host's versions
 * outright.
 */
#include "kaishortcutsequenceedit.h"

#include "lite/kdrawhelper.h"
#include "lite/kdrawhelpfunc.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTextLayout>

KAIShortcutSequenceEdit::KAIShortcutSequenceEdit(QWidget* parent)
    : KxKeySequenceEdit(parent)
    , m_placeholder(tr("Set shortcut keys"))
    , m_focusHint(tr("Press the keyboard shortcut key combination you want to set"))
{
}

KAIShortcutSequenceEdit::~KAIShortcutSequenceEdit() = default;

void KAIShortcutSequenceEdit::focusInEvent(QFocusEvent* event)
{
    // Set before the host editor runs, so that whatever it triggers already sees the new state.
    m_focused = true;
    KxKeySequenceEdit::focusInEvent(event);
    Q_EMIT notifyFocus(true);
}

void KAIShortcutSequenceEdit::focusOutEvent(QFocusEvent* event)
{
    m_focused = false;
    KxKeySequenceEdit::focusOutEvent(event);
    Q_EMIT notifyFocus(false);
}

void KAIShortcutSequenceEdit::keyPressEvent(QKeyEvent* event)
{
    // The host editor still receives the Backspace after the text is emptied.
    if (event->key() == Qt::Key_Backspace)
        setDefaultText(QString());
    KxKeySequenceEdit::keyPressEvent(event);
}

void KAIShortcutSequenceEdit::keyReleaseEvent(QKeyEvent* event)
{
    KxKeySequenceEdit::keyReleaseEvent(event);
}

void KAIShortcutSequenceEdit::finishEditing()
{
    // Emitted before the focus goes: clearFocus leads to focusOutEvent, so notifyFocus(false)
    // follows enterClicked.
    Q_EMIT enterClicked();
    clearFocus();
}

void KAIShortcutSequenceEdit::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QColor background =
        KDrawHelpFunc::hasFundamentalStyleHint(this)
            ? KDrawHelper::getColorFromTheme(QStringLiteral("KTalvoSetting"),
                                             QStringLiteral("background"), Qt::white, true)
            : KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-bg"));
    painter.fillRect(event->rect(), background);

    QString text = defaultText();
    if (!text.isEmpty()) {
        painter.setPen(KDrawHelper::getColorFromTheme(QStringLiteral("CommonThemePalette"),
                                                      QStringLiteral("tq-color-text-secondary"),
                                                      QColor(), true));
    } else {
        text = m_focused ? m_focusHint : m_placeholder;
        // Legible in every skin (4.5:1), where a fixed grey is not.
        painter.setPen(KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-text-placeholder")));
    }
    // A hint longer than the field ends in an ellipsis rather than running off its left edge.
    text = fontMetrics().elidedText(text, Qt::ElideRight, qMax(0, width() - 5));
    // Given no width, the line takes the whole text when endLayout closes the layout, so the
    // bounds are read after that.
    QTextLayout layout(text, font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    const QRectF bounds = layout.boundingRect();
    // At the trailing edge, 5 pixels in: the right one, the left one right to left, so that
    // the value keeps clear of its caption.
    const qreal x = layoutDirection() == Qt::RightToLeft ? 5.0 : width() - bounds.width() - 5.0;
    // Centred vertically: a field 40 high with text 16 high gives y = 20 - 8 = 12.
    const QPointF position(x, height() / 2.0 - bounds.height() / 2);
    layout.draw(&painter, position, {}, QRectF());
    // The length is that of the elided text, which puts the cursor after the last character drawn.
    if (isCursorVisible())
        layout.drawCursor(&painter, position, text.length());
}
