#ifndef KLISTCOMMAND_H
#define KLISTCOMMAND_H

#include "command/kcommand.h"

#include <QList>
#include <QSet>

class KSeparatorCommand;

// A command holding sub-commands (a ribbon group, a menu, a tab); it owns them.
class KHOST_EXPORT KListCommand : public KCommand
{
    Q_OBJECT
public:
    KListCommand(QObject* host, QObject* parent);

    int count() const { return m_commands.size(); }
    KCommand* subCommand(int index) const;
    int indexOf(const KCommand* command) const;
    QList<KCommand*> subCommands() const { return m_commands; }

    // Takes ownership.
    void addSubCommand(KCommand* command);
    KSeparatorCommand* addSeparator(bool alwaysShow = false);
    // Deletes every sub-command.
    void clear();

    // A menu of the sub-commands, made by the menu factory.
    QWidget* createExtendedWidget(QWidget* parent) override;
    // The ribbon, above the commands, gives the menu widget (KMenuWidget) when it loads.
    using MenuFactory = QWidget* (*)(KListCommand* command, QWidget* parent);
    static void setMenuFactory(MenuFactory factory);
    // Whether triggering an item of the drop-down closes the ribbon's whole popup chain.
    bool isSendRibbonClose() const { return m_sendRibbonClose; }
    void setSendRibbonClose(bool send) { m_sendRibbonClose = send; }

Q_SIGNALS:
    void subCommandsChanged();

private:
    void forget(QObject* command);

    QList<KCommand*> m_commands;
    // The same commands, so that a group of many siblings is not searched on every append.
    QSet<const KCommand*> m_members;
    bool m_sendRibbonClose = true;
};

#endif // KLISTCOMMAND_H
