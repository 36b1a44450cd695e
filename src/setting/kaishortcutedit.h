#ifndef KAISHORTCUTEDIT_H
#define KAISHORTCUTEDIT_H

#include "ktalvoentryglobal.h"

#include <QWidget>

class KAIShortcutSequenceEdit;
class KLiteButton;
class KLiteLabel;

// The AI shortcut field of the settings dialog: a framed row with its caption, the key-sequence
// editor and a clear button. The dialog runs its editing and commit logic on the signals.
class KTALVOENTRY_EXPORT KAIShortcutEdit : public QWidget
{
    Q_OBJECT
public:
    explicit KAIShortcutEdit(QWidget* parent);
    ~KAIShortcutEdit() override;

    void setBrandName(const QString& name);
    QString defaultText() const;
    void setDefaultText(const QString& text);
    QString toString() const;
    // Takes the keyboard focus from the sequence editor.
    void clearEditFocus();

Q_SIGNALS:
    void keyChanged();
    // The clear button was pressed (always true).
    void isEditting(bool editing);
    void focusChange(bool focused);
    void keyModified();
    // Another party's notice that the shortcut was set up; refreshes the clear button.
    void keyInited();

public Q_SLOTS:
    void onNotifyFocus(bool focused);
    // Visible exactly when the default text is not empty.
    void updateClearBtnVisible();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void initUi();

    bool m_focused = false;
    KAIShortcutSequenceEdit* m_seqEdit = nullptr;
    KLiteButton* m_clearBtn = nullptr;
    KLiteLabel* m_label = nullptr;
};

#endif // KAISHORTCUTEDIT_H
