#ifndef KRBLOGICGROUPBUTTON_H
#define KRBLOGICGROUPBUTTON_H

#include "ribbon/ktoolbutton.h"

// The caption under a ribbon group: the group's own text, smaller and quieter than the
// buttons above it, centred across the group as office suites draw it. Like the suite's, it
// needs login until the group's owner releases it.
class KHOST_EXPORT KRbLogicGroupButton : public KToolButton
{
    Q_OBJECT
public:
    explicit KRbLogicGroupButton(QWidget* parent = nullptr);

protected:
    void initStyleOption(KStyleOptionToolButton* option) const override;
};

#endif // KRBLOGICGROUPBUTTON_H
