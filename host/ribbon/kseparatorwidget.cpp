/*
 * Draws a sunken vertical line and remembers its always-show flag.
 */
#include "ribbon/kseparatorwidget.h"

KSeparatorWidget::KSeparatorWidget(QWidget* parent, bool alwaysShow)
    : QFrame(parent), m_alwaysShow(alwaysShow)
{
    setFrameShape(QFrame::VLine);
    setFrameShadow(QFrame::Sunken);
}
