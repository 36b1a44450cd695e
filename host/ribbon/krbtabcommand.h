#ifndef KRBTABCOMMAND_H
#define KRBTABCOMMAND_H

#include "command/klistcommand.h"

#include <QPointer>

// A ribbon tab: its sub-commands are the tab's groups. The tab button shows the tab's entry
// command when it has one, otherwise the tab itself.
class KHOST_EXPORT KRbTabCommand : public KListCommand
{
    Q_OBJECT
public:
    KRbTabCommand(QObject* host, QObject* parent);

    KCommand* entryCommand() const { return m_entryCommand; }
    void setEntryCommand(KCommand* command);

Q_SIGNALS:
    void entryCommandChanged();

private:
    QPointer<KCommand> m_entryCommand;
};

#endif // KRBTABCOMMAND_H
