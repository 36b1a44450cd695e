#ifndef KAUTOHIDELISTCOMMAND_H
#define KAUTOHIDELISTCOMMAND_H

#include "klistcommand.h"

// A ribbon group or menu that is shown only while one of its sub-commands (separators aside)
// is: visible = set visible and has a visible sub-command. changed() follows both.
class KHOST_EXPORT KAutoHideListCommand : public KListCommand
{
    Q_OBJECT
public:
    KAutoHideListCommand(QObject* host, QObject* parent);

    bool isVisible() const override;

private:
    bool hasVisibleSubCommand() const;
    void watchSubCommands();
    void refresh();

    bool m_shown;
};

#endif // KAUTOHIDELISTCOMMAND_H
