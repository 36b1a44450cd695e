#ifndef KRBSUBTABBAR_H
#define KRBSUBTABBAR_H

#include "khostglobal.h"

#include <QList>
#include <QWidget>

class KCommand;
class QAbstractButton;
class QHBoxLayout;

// The ribbon's tab bar: one widget per sub-command of the tab list, at the same index (a tab
// button per tab, a separator widget per separator).
class KHOST_EXPORT KRbSubTabBar : public QWidget
{
    Q_OBJECT
public:
    explicit KRbSubTabBar(QWidget* parent);

    int count() const { return m_widgets.size(); }
    int currentIndex() const { return m_current; }
    // -1 selects no tab.
    void setCurrentIndex(int index);
    // The index that was current before the last change, -1 when none.
    int previousIdx() const { return m_previous; }

    QWidget* tabWidgetAt(int index) const;
    // Null for a separator or an index out of range.
    QAbstractButton* tabButtonAt(int index) const;

    void rebuild(const QList<KCommand*>& commands);

Q_SIGNALS:
    void currentChanged(int index);

private:
    QHBoxLayout* m_layout;
    QList<QWidget*> m_widgets;
    int m_current = -1;
    int m_previous = -1;
};

#endif // KRBSUBTABBAR_H
