#ifndef KQORTALVOCOMMAND_H
#define KQORTALVOCOMMAND_H

#include "entry/krbtalvocommand.h"

// The word processor's AI entry: before the usual trigger it asks the companion to announce the
// global chain-of-thought switch again, and it reports clicks under the word processor's names
// of the typesetting functions, with an extra typesetting click event.
class KTALVOENTRY_EXPORT KQorTalvoCommand : public KRbTalvoCommand
{
    Q_OBJECT
public:
    KQorTalvoCommand(QObject* host, QObject* parent);
    ~KQorTalvoCommand() override;

    // Host, when the user activates the entry.
    void trigger() override;

public Q_SLOTS:
    // The AI tab's function commands, on a click.
    void onReportAIFuncClick(const FunctionInfo& info, const QString& position) override;
};

#endif // KQORTALVOCOMMAND_H
