#ifndef KNUMOTALVOCOMMAND_H
#define KNUMOTALVOCOMMAND_H

#include "config/configinfo.h"
#include "entry/krbtalvocommand.h"

#include <QList>

// The spreadsheet's AI entry: each click on the entry first reports, function by function,
// which configured AI functions the user can see, and in the intranet edition asks the
// companion to announce the chain-of-thought switch again; function clicks are reported only
// for the spreadsheet's two AI plug-ins.
class KTALVOENTRY_EXPORT KNumoTalvoCommand : public KRbTalvoCommand
{
    Q_OBJECT
public:
    KNumoTalvoCommand(QObject* host, QObject* parent);
    ~KNumoTalvoCommand() override;

    // Host, when the user activates the entry.
    void trigger() override;
    // The show events of every visible function of list, directories left out.
    void reportShownFunctions(const QList<ConfigInfo>& list, int equityStatus,
                              bool isDefaultConfig);
    // The signed-in user's branded analysis dock panel is switched on.
    static bool isSorvaDockPanelShown();

public Q_SLOTS:
    // The AI tab's function commands, on a click.
    void onReportAIFuncClick(const FunctionInfo& info, const QString& position) override;
};

#endif // KNUMOTALVOCOMMAND_H
