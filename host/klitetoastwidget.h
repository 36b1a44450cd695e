#ifndef KLITETOASTWIDGET_H
#define KLITETOASTWIDGET_H

#include "khostglobal.h"

#include <QTimer>
#include <QWidget>

// The UI kit's short message over a view: a rounded box at the top of its parent that hides
// itself after a while. Message type 1 is information.
class KHOST_EXPORT KLiteToastWidget : public QWidget
{
    Q_OBJECT
public:
    // style: the kit's style class of the box, kept as given (empty: the kit's own look).
    KLiteToastWidget(QWidget* parent, Qt::WindowFlags flags, const QString& style);

    int messageType() const { return m_messageType; }
    // 1 information; any other type is drawn as information after a warning.
    void setMessageType(int type);
    QString text() const { return m_text; }
    void setText(const QString& text);
    int showStayDuration() const { return m_stay.interval(); }
    // A duration below 1 ms is refused with a warning; the default is 3000 ms.
    void setShowStayDuration(int milliseconds);
    QString styleClass() const { return m_style; }
    Qt::Alignment alignment() const { return m_alignment; }

    using QWidget::show;
    // Journals {"call": "toast", "text"}, shows the box over the parent at the alignment's
    // edge (top centre for Qt::AlignTop) and hides it after the stay duration.
    void show(Qt::Alignment alignment);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    int m_messageType = 1;
    QString m_text;
    QString m_style;
    Qt::Alignment m_alignment = Qt::AlignTop | Qt::AlignHCenter;
    // A member, so it goes with the box.
    QTimer m_stay;
};

#endif // KLITETOASTWIDGET_H
