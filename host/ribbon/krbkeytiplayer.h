#ifndef KRBKEYTIPLAYER_H
#define KRBKEYTIPLAYER_H

#include "khostglobal.h"

#include <QList>
#include <QPointer>
#include <QWidget>

// The key tips drawn over one window, a main window or a drop-down: a small label for each
// control, its tip in the tooltip colours of the window's palette with a frame, just below a
// tab, on the middle of a large button's bottom edge, at the leading edge (the left, or the
// right in a right-to-left layout) of a small button or a menu row. The labels follow the
// controls as they move; the layer passes the pointer through and takes no focus. Shown by
// KRbKeyTips.
class KHOST_EXPORT KRbKeyTipLayer : public QWidget
{
    Q_OBJECT
public:
    struct Tip
    {
        QPointer<QWidget> control;
        QString text;
    };

    // Made as a child of window, over all of it.
    explicit KRbKeyTipLayer(QWidget* window);

    QList<Tip> tips() const { return m_tips; }
    // Shown with the tips, hidden without any.
    void setTips(const QList<Tip>& tips);
    // Where the label of a tip is drawn, in the layer's coordinates; empty when its control
    // is gone or hidden.
    QRect labelRect(const Tip& tip) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;

    QList<Tip> m_tips;
};

#endif // KRBKEYTIPLAYER_H
