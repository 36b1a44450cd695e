#ifndef KLITELABEL_H
#define KLITELABEL_H

#include "khostglobal.h"

#include <QLabel>

// The lite UI kit's label; its look comes from a theme class.
class KHOST_EXPORT KLiteLabel : public QLabel
{
    Q_OBJECT
public:
    explicit KLiteLabel(QWidget* parent = nullptr);

    QString themeClass() const { return m_themeClass; }
    // keepOwnStyle keeps a style sheet set on the label and adds the class's look after it.
    void applyThemeClass(const QString& themeClass, bool keepOwnStyle);

private:
    QString m_themeClass;
    QString m_ownStyleSheet;
};

#endif // KLITELABEL_H
