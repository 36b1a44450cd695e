#ifndef KRBTABPAGE_H
#define KRBTABPAGE_H

#include "khostglobal.h"

#include <QPointer>
#include <QWidget>

class KRbTabCommand;
class QHBoxLayout;

// The page of one ribbon tab: a button per sub-command, a line per separator; rebuilt when the
// tab's sub-commands change.
class KHOST_EXPORT KRbTabPage : public QWidget
{
    Q_OBJECT
public:
    KRbTabPage(KRbTabCommand* tab, QWidget* parent);

private:
    void rebuild();

    QPointer<KRbTabCommand> m_tab;
    QHBoxLayout* m_layout;
};

#endif // KRBTABPAGE_H
