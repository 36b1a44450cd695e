#ifndef KAISHORTCUTSEQUENCEEDIT_H
#define KAISHORTCUTSEQUENCEEDIT_H

#include "ktalvoentryglobal.h"

#include "lite/kxkeysequenceedit.h"

// The key-sequence editor of the AI shortcut field: the host editor records the combination;
// this one draws its default text (or, when that is empty, a placeholder or a hint while
// focused) right-aligned with the cursor after it, empties the default text on Backspace, and
// reports every focus change after the host editor handled it.
class KTALVOENTRY_EXPORT KAIShortcutSequenceEdit : public KxKeySequenceEdit
{
    Q_OBJECT
public:
    explicit KAIShortcutSequenceEdit(QWidget* parent = nullptr);
    ~KAIShortcutSequenceEdit() override;

    QString placeholder() const { return m_placeholder; }
    QString focusHint() const { return m_focusHint; }
    // The default text: what this editor draws.
    QString shownText() const override { return defaultText(); }

Q_SIGNALS:
    void notifyFocus(bool focused);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void finishEditing() override;

private:
    QString m_placeholder;
    QString m_focusHint;
    bool m_focused = false;
};

#endif // KAISHORTCUTSEQUENCEEDIT_H
