#ifndef KLITESIMPLENAVIGATIONITEM_H
#define KLITESIMPLENAVIGATIONITEM_H

#include "khostglobal.h"

#include <QAbstractButton>
#include <QIcon>

// The lite UI kit's navigation row: its text on the left, an optional suffix icon on the
// right, a hover background whose corners the round flags choose (KDrawHelper's corner flags:
// 1 top left, 2 top right, 4 bottom left, 8 bottom right). clicked() on a click.
class KHOST_EXPORT KLiteSimpleNavigationItem : public QAbstractButton
{
    Q_OBJECT
public:
    explicit KLiteSimpleNavigationItem(QWidget* parent = nullptr);

    QString themeClass() const { return m_themeClass; }
    void applyThemeClass(const QString& themeClass);
    void setSuffixIcon(const QIcon& icon);
    int roundFlag() const { return m_roundFlag; }
    void setRoundFlag(int flags);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Enter follows the item as a click does; Space does already, as on every button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_themeClass;
    QIcon m_suffixIcon;
    int m_roundFlag = 0;
    bool m_hovered = false;
};

#endif // KLITESIMPLENAVIGATIONITEM_H
