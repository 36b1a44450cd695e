/*
 * A plain QWidget that passes its parent and flags on.
 */
#include "klitewidget.h"

KLiteWidget::KLiteWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}
