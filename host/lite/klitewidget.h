#ifndef KLITEWIDGET_H
#define KLITEWIDGET_H

#include "khostglobal.h"

#include <QWidget>

// The lite UI kit's plain widget: pages and panels of the kit derive from it. With a theme
// class whose "background" (or "border") the skin gives, it draws a rounded box of them.
class KHOST_EXPORT KLiteWidget : public QWidget
{
    Q_OBJECT
public:
    explicit KLiteWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    QString themeClass() const { return m_themeClass; }
    void applyThemeClass(const QString& themeClass);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_themeClass;
};

#endif // KLITEWIDGET_H
