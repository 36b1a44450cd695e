#ifndef KLITECLOSEBUTTON_H
#define KLITECLOSEBUTTON_H

#include "lite/klitebutton.h"

// The lite UI kit's close button: a drawn cross, 24 x 24, on the look of its theme class.
class KHOST_EXPORT KLiteCloseButton : public KLiteButton
{
    Q_OBJECT
public:
    explicit KLiteCloseButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

#endif // KLITECLOSEBUTTON_H
