#ifndef KLITELABEL_H
#define KLITELABEL_H

#include "khostglobal.h"

#include <QLabel>

// The lite UI kit's label; its look comes from a theme class: the kit's style sheet for the
// class, its font, and its text colour ("text" of the class in the skin, else the kit's).
// With a line height, each line of text takes that many pixels.
class KHOST_EXPORT KLiteLabel : public QLabel
{
    Q_OBJECT
public:
    explicit KLiteLabel(QWidget* parent = nullptr);
    KLiteLabel(const QString& text, QWidget* parent);

    QString themeClass() const { return m_themeClass; }
    void applyThemeClass(const QString& themeClass) { applyThemeClass(themeClass, false); }
    // keepOwnStyle keeps a style sheet set on the label and adds the class's look after it.
    void applyThemeClass(const QString& themeClass, bool keepOwnStyle);

    // The font's size in pixels; 0 or less is refused.
    void setPixelSize(int pixels);
    int lineHeight() const { return m_lineHeight; }
    // In pixels (already scaled); 0: the font's own line spacing.
    void setLineHeight(int pixels);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyThemeColour();
    // The text laid out in lines of the line height within width; returns its height.
    int layoutHeight(int width) const;

    QString m_themeClass;
    QString m_ownStyleSheet;
    int m_lineHeight = 0;
};

#endif // KLITELABEL_H
