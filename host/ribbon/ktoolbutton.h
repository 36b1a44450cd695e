#ifndef KTOOLBUTTON_H
#define KTOOLBUTTON_H

#include "command/kcommand.h"
#include "khostglobal.h"

#include <QIcon>
#include <QPointer>
#include <QWidget>

struct KStyleOptionToolButton;

// The UI kit's ribbon button. With a default command it shows the command's text, icon,
// visibility, enabled and checked state, and a click triggers it. With a drop-down it shows
// an arrow and a click opens a popup holding the popup command's extended widget instead.
class KHOST_EXPORT KToolButton : public QWidget
{
    Q_OBJECT
public:
    explicit KToolButton(QWidget* parent = nullptr);
    ~KToolButton() override;

    KCommand* defaultCommand() const { return m_command; }
    void setDefaultCommand(KCommand* command);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon& icon);
    QSize iconSize() const { return m_iconSize; }
    void setIconSize(const QSize& size);
    Qt::ToolButtonStyle toolButtonStyle() const { return m_style; }
    void setToolButtonStyle(Qt::ToolButtonStyle style);

    QString getCustomTheme() const { return m_customTheme; }
    void setCustomTheme(const QString& theme);

    // The mouse button is held down on the button.
    bool isPressed() const { return m_pressed; }
    // Pressed, or its drop-down is open.
    bool isDown() const;
    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);

    // A button that needs login triggers nothing while no account is logged in; neither does
    // a click on a default command that needs login (KCommand::admitUserTrigger).
    bool needLogin() const { return m_needLogin; }
    void setNeedLogin(bool needLogin);

    bool hasDropDown() const { return m_dropDown; }
    void setDropDown(bool dropDown);
    // Whose extended widget the drop-down shows; the default command when none is set.
    void setPopupCommand(KCommand* command);
    // The open drop-down, null when none.
    QWidget* popupWidget() const { return m_popup; }
    void showPopup();
    // What a click does: the keyboard's Enter and Space and a screen reader's press come here.
    void click();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Where the text is drawn, in the button's coordinates (mirrored right to left); empty for
    // a button that shows none.
    QRect textRect() const;

Q_SIGNALS:
    void clicked();

protected:
    virtual void initStyleOption(KStyleOptionToolButton* option) const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Enter, Space and Down open a drop-down; Enter and Space click a button; the arrows move
    // to the neighbouring control of the tab.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Where icon, text and drop-down arrow are drawn in the button.
    struct PlacedParts
    {
        QRect icon;
        QRect text;
        QRect arrow;
    };
    PlacedParts placedParts(const KStyleOptionToolButton& option) const;
    void followCommand();
    void moveFocus(bool forward);

    QPointer<KCommand> m_command;
    QPointer<KCommand> m_popupCommand;
    QPointer<QWidget> m_popup;
    QString m_text;
    QIcon m_icon;
    QSize m_iconSize{16, 16};
    Qt::ToolButtonStyle m_style = Qt::ToolButtonTextBesideIcon;
    QString m_customTheme;
    bool m_pressed = false;
    bool m_hovered = false;
    bool m_checked = false;
    bool m_needLogin = false;
    bool m_dropDown = false;
};

#endif // KTOOLBUTTON_H
