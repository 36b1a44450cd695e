#ifndef KAUTOHIDELISTCOMMAND_H
#define KAUTOHIDELISTCOMMAND_H

#include "command/klistcommand.h"

#include <QSet>

// A ribbon group or menu that is shown only while one of its sub-commands (separators aside)
// is: visible = set visible and has a visible sub-command. changed() follows both.
class KHOST_EXPORT KAutoHideListCommand : public KListCommand
{
    Q_OBJECT
public:
    KAutoHideListCommand(QObject* host, QObject* parent);

    bool isVisible() const override;

private:
    void followSubCommands();
    void watch(KCommand* command);
    void noteVisibility(KCommand* command);
    void refresh();

    // Every sub-command is watched from the moment it joins; the visible ones are counted
    // as they change, so that a list of many siblings costs each of them once.
    QSet<const KCommand*> m_watched;
    QSet<const KCommand*> m_visibleSubCommands;
    bool m_shown = false;
};

#endif // KAUTOHIDELISTCOMMAND_H
