#ifndef KLITEICONWIDGET_H
#define KLITEICONWIDGET_H

#include "khostglobal.h"

#include <QIcon>
#include <QWidget>

// The lite UI kit's picture: an icon drawn at its icon size, centred.
class KHOST_EXPORT KLiteIconWidget : public QWidget
{
    Q_OBJECT
public:
    explicit KLiteIconWidget(QWidget* parent = nullptr);

    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon& icon);
    QSize iconSize() const { return m_iconSize; }
    void setIconSize(const QSize& size);

    QSize sizeHint() const override { return m_iconSize; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_icon;
    QSize m_iconSize{16, 16};
};

#endif // KLITEICONWIDGET_H
