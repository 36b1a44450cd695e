#ifndef KLITEDIALOG_H
#define KLITEDIALOG_H

#include "khostglobal.h"

#include <QDialog>
#include <QPointer>

class KLiteCloseButton;

// The lite UI kit's dialog: frameless, its box drawn inside a soft shadow (the shadow contents
// margins), in the "background" and "border" colours of its theme class. By default the box
// drags the dialog from anywhere on its own background, and a close button sits in the top
// right corner at its gaps from the box's edges. Escape closes it (QDialog's keys).
class KHOST_EXPORT KLiteDialog : public QDialog
{
    Q_OBJECT
public:
    explicit KLiteDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Dialog);

    QString themeClass() const { return m_themeClass; }
    void applyThemeClass(const QString& themeClass);

    QMargins shadowContentsMargins() const { return m_shadowMargins; }
    void setShadowContentsMargins(const QMargins& margins);
    // Overlapped: the box's contents may reach into the shadow (the shadow is drawn under
    // them); otherwise the contents are kept inside the box.
    bool isShadowOverlapped() const { return m_shadowOverlapped; }
    void setShadowOverlapped(bool overlapped);
    // The box's size; a width or height of 0 follows the contents. includesShadow: size
    // counts the shadow margins too.
    void setFrameSize(const QSize& size, bool includesShadow);

    void setAreaDragable(bool dragable);

    // The default close button: its gaps from the box's right and top edges, and whether it
    // shows.
    void setDefaultCloseButtonGaps(int right, int top);
    void setDefaultCloseButtonVisible(bool visible);
    KLiteCloseButton* defaultCloseButton() const { return m_closeButton; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void placeCloseButton();
    void applyFrameSize();

    QString m_themeClass;
    QMargins m_shadowMargins;
    bool m_shadowOverlapped = false;
    QSize m_frameSize{0, 0};
    bool m_frameSizeIncludesShadow = false;
    bool m_areaDragable = true;
    QPoint m_closeGaps{16, 16};
    KLiteCloseButton* m_closeButton = nullptr;
    bool m_dragging = false;
    QPoint m_dragOffset;
};

#endif // KLITEDIALOG_H
