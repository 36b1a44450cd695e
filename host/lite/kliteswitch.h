#ifndef KLITESWITCH_H
#define KLITESWITCH_H

#include "khostglobal.h"

#include <QAbstractButton>

// The lite UI kit's on/off switch: a rounded track with a round knob, checkable, toggled(bool)
// on each change. Size type 1 is 28 x 16 pixels, 2 is 36 x 20. A vertical switch stands upright.
class KHOST_EXPORT KLiteSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    KLiteSwitch(Qt::Orientation orientation, int sizeType, QWidget* parent = nullptr);
    explicit KLiteSwitch(QWidget* parent = nullptr);

    Qt::Orientation orientation() const { return m_orientation; }
    int sizeType() const { return m_sizeType; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    Qt::Orientation m_orientation;
    int m_sizeType;
};

#endif // KLITESWITCH_H
