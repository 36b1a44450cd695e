#ifndef KLITECLICKABLELABEL_H
#define KLITECLICKABLELABEL_H

#include "lite/klitelabel.h"

// The lite UI kit's link-like label: a pointing hand, underlined while hovered, and
// labelClicked() when the left button is released over it after a press on it.
class KHOST_EXPORT KLiteClickableLabel : public KLiteLabel
{
    Q_OBJECT
public:
    explicit KLiteClickableLabel(QWidget* parent = nullptr);

    // What a click does; Enter and Space on the focused label and a screen reader's press too.
    void click();

Q_SIGNALS:
    void labelClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setUnderlined(bool underlined);

    bool m_pressed = false;
};

#endif // KLITECLICKABLELABEL_H
