#ifndef KLITEBUTTON_H
#define KLITEBUTTON_H

#include "khostglobal.h"

#include <QPushButton>

// The lite UI kit's push button: a size type (1 small, 2 medium, 3 large: its height) and a
// theme class for its look.
class KHOST_EXPORT KLiteButton : public QPushButton
{
    Q_OBJECT
public:
    explicit KLiteButton(QWidget* parent = nullptr);
    KLiteButton(int sizeType, QWidget* parent);

    int sizeType() const { return m_sizeType; }
    void setSizeType(int sizeType);
    QString themeClass() const { return m_themeClass; }
    void applyThemeClass(const QString& themeClass);

protected:
    // The theme class's look, then the kit's focus ring while the button has the focus.
    void paintEvent(QPaintEvent* event) override;

private:
    int m_sizeType = 2;
    QString m_themeClass;
};

#endif // KLITEBUTTON_H
