#ifndef KLITETOASTWIDGET_H
#define KLITETOASTWIDGET_H

#include "khostglobal.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

// The UI kit's short message over a view: a rounded box at the top of its parent (or of an
// anchor widget) that hides itself after a while. Message types: 1 information, 2 warning,
// 3 error, 4 success.
class KHOST_EXPORT KLiteToastWidget : public QWidget
{
    Q_OBJECT
public:
    // style: the kit's style class of the box, kept as given (empty: the kit's own look).
    KLiteToastWidget(QWidget* parent, Qt::WindowFlags flags, const QString& style);

    int messageType() const { return m_messageType; }
    // 1 to 4; any other type is drawn as information after a warning.
    void setMessageType(int type);
    QString text() const { return m_text; }
    void setText(const QString& text);
    int showStayDuration() const { return m_stay.interval(); }
    // A duration below 1 ms is refused with a warning; the default is 3000 ms.
    void setShowStayDuration(int milliseconds);
    QString styleClass() const { return m_style; }
    QString themeClass() const { return m_themeClass; }
    void applyThemeClass(const QString& themeClass);
    // Hide after the stay duration (on by default).
    bool autoHide() const { return m_autoHide; }
    void setAutoHide(bool autoHide) { m_autoHide = autoHide; }
    // Follow the anchor: hidden while the anchor is hidden (on by default).
    bool autoVisible() const { return m_autoVisible; }
    void setAutoVisible(bool autoVisible) { m_autoVisible = autoVisible; }
    // Moves the box from the anchor's edge by this much (towards the inside for the top).
    void setAnchorOffset(const QPoint& offset) { m_anchorOffset = offset; }
    QWidget* anchor() const { return m_anchor; }
    Qt::Alignment alignment() const { return m_alignment; }

    using QWidget::show;
    // Journals {"call": "toast", "text"}, shows the box over the parent at the alignment's
    // edge (top centre for Qt::AlignTop) and hides it after the stay duration.
    void show(Qt::Alignment alignment);
    // The same over anchor instead of the parent; journals {"call": "toast", "text",
    // "messageType", "anchor": the anchor's object name or class}.
    void show(QWidget* anchor, Qt::Alignment alignment);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void showNow();

    int m_messageType = 1;
    QString m_text;
    QString m_style;
    QString m_themeClass;
    bool m_autoHide = true;
    bool m_autoVisible = true;
    QPoint m_anchorOffset;
    QPointer<QWidget> m_anchor;
    Qt::Alignment m_alignment = Qt::AlignTop | Qt::AlignHCenter;
    // A member, so it goes with the box.
    QTimer m_stay;
};

#endif // KLITETOASTWIDGET_H
