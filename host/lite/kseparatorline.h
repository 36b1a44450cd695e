#ifndef KSEPARATORLINE_H
#define KSEPARATORLINE_H

#include "khostglobal.h"

#include <QWidget>

// The lite UI kit's separator: a one-pixel line across its contents rectangle, in the colour
// "line" of the theme class named by its KDrawHelper::ObjectThemeClassName property.
class KHOST_EXPORT KSeparatorLine : public QWidget
{
    Q_OBJECT
public:
    explicit KSeparatorLine(Qt::Orientation orientation, QWidget* parent = nullptr);

    Qt::Orientation orientation() const { return m_orientation; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation m_orientation;
};

#endif // KSEPARATORLINE_H
