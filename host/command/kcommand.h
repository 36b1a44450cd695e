#ifndef KCOMMAND_H
#define KCOMMAND_H

#include "khostglobal.h"

#include <QIcon>
#include <QObject>
#include <QString>

class QWidget;

// A ribbon command of the suite: state the ribbon shows, and an owner chain
// (host = the main window, parent = the list command that holds it).
class KHOST_EXPORT KCommand : public QObject
{
    Q_OBJECT
public:
    KCommand(QObject* host, QObject* parent);
    ~KCommand() override;

    QObject* host() const { return m_host; }
    // The command this one belongs to, null when the parent is not a command.
    KCommand* _parent() const;

    QString text() const { return m_text; }
    void setText(const QString& text);
    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon& icon);
    // The visibility the ribbon shows; a list command may answer from its sub-commands.
    virtual bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isChecked() const { return m_checked; }
    void setCheckedHint(bool checked);
    // An on/off command: buttons and menu rows show it to screen readers as a check box.
    bool isCheckable() const { return m_checkable; }
    void setCheckable(bool checkable);
    bool needLogin() const { return m_needLogin; }
    void setNeedLogin(bool needLogin);
    // Whether the host may trigger the command for the user now (a button or menu item):
    // not when it needs login and no account is logged in; that refusal is logged as
    // "login required for ID" (the "id" property, else the object name, else the class) and
    // journaled as {"call": "loginRequired", "command": ID}.
    bool admitUserTrigger() const;

    // Called by the host whenever it refreshes the command's state.
    virtual void update();
    // Called by the host when the user activates the command.
    virtual void trigger();

    // The ribbon's widget for this command, owned by parent; null lets the ribbon draw its own
    // button.
    virtual QWidget* createPocketWidget(QWidget* parent);
    // The contents of the command's drop-down, owned by parent; null means no drop-down.
    virtual QWidget* createExtendedWidget(QWidget* parent);

Q_SIGNALS:
    // Emitted when text, icon or a state flag changed.
    void changed();
    void triggered();

private:
    QObject* m_host;
    QString m_text;
    QIcon m_icon;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_checked = false;
    bool m_checkable = false;
    bool m_needLogin = true;
};

#endif // KCOMMAND_H
