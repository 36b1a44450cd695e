#ifndef KSEPARATORWIDGET_H
#define KSEPARATORWIDGET_H

#include "khostglobal.h"

#include <QFrame>

// The tab bar's picture of a separator command.
class KHOST_EXPORT KSeparatorWidget : public QFrame
{
    Q_OBJECT
public:
    KSeparatorWidget(QWidget* parent, bool alwaysShow);

    bool isAlwaysShow() const { return m_alwaysShow; }

private:
    bool m_alwaysShow;
};

#endif // KSEPARATORWIDGET_H
