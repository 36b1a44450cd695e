#ifndef KLITEWIDGET_H
#define KLITEWIDGET_H

#include "khostglobal.h"

#include <QWidget>

// The lite UI kit's plain widget: pages and panels of the kit derive from it.
class KHOST_EXPORT KLiteWidget : public QWidget
{
    Q_OBJECT
public:
    explicit KLiteWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
};

#endif // KLITEWIDGET_H
