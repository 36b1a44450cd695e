#ifndef KXKEYSEQUENCEEDIT_H
#define KXKEYSEQUENCEEDIT_H

#include "khostglobal.h"

#include <QTimer>
#include <QWidget>

// The suite's shortcut field: records the key combination the user types while it has the
// focus, as text such as "Ctrl + Shift + K" (modifiers in the order Ctrl, Shift, Alt, Meta).
// - A key with modifiers is recorded as typed: keyChanged(), then finishEditing().
// - A key without a modifier is completed with Ctrl ("Ctrl + K"): keyModified(), keyChanged(),
//   finishEditing().
// - The same modifier pressed twice with nothing between is the double tap "Ctrl + Ctrl".
// - Backspace clears the recorded combination (keyChanged()); Return or Enter without a
//   modifier finishes editing; Escape gives up the focus and keeps what was recorded.
// A recorded combination also becomes the shown default text; before anything is typed the
// default text is the suite's assistant shortcut "Ctrl + Ctrl". While focused the field blinks
// its text cursor with a timer of its own.
class KHOST_EXPORT KxKeySequenceEdit : public QWidget
{
    Q_OBJECT
public:
    explicit KxKeySequenceEdit(QWidget* parent = nullptr);
    ~KxKeySequenceEdit() override;

    // The recorded combination; empty when none.
    QString toString() const { return m_string; }
    void setString(const QString& text);
    // What the field shows when it shows a combination.
    QString defaultText() const { return m_defaultText; }
    void setDefaultText(const QString& text);

    QSize sizeHint() const override;

Q_SIGNALS:
    void keyChanged();
    // The field completed a combination the user typed.
    void keyModified();
    void enterClicked();

protected:
    // Ends an edit: the field gives up the keyboard focus.
    virtual void finishEditing();

public:
    // What the field shows, and a screen reader reads: the recorded combination, else the
    // default text. A field that draws otherwise says so. (Declared after finishEditing, the
    // first operation the field adds to a widget's.)
    virtual QString shownText() const;

protected:
    // The text cursor is in its visible phase.
    bool isCursorVisible() const { return m_cursorVisible; }

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void record(const QString& text);

    QString m_string;
    QString m_defaultText = QStringLiteral("Ctrl + Ctrl");
    // A lone modifier pressed and released: the first half of a double tap.
    int m_tappedModifier = 0;
    int m_heldModifier = 0;
    bool m_cursorVisible = false;
    QTimer m_blink;
};

#endif // KXKEYSEQUENCEEDIT_H
