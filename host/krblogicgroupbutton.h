#ifndef KRBLOGICGROUPBUTTON_H
#define KRBLOGICGROUPBUTTON_H

#include "ktoolbutton.h"

// The button at the head of a ribbon group: the group's own text and icon. Like the suite's,
// it needs login until the group's owner releases it.
class KHOST_EXPORT KRbLogicGroupButton : public KToolButton
{
    Q_OBJECT
public:
    explicit KRbLogicGroupButton(QWidget* parent = nullptr);
};

#endif // KRBLOGICGROUPBUTTON_H
