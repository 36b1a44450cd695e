#ifndef KXHOSTCOMMAND_H
#define KXHOSTCOMMAND_H

#include "command/ktriggercommand.h"

// A command the suite itself provides ("TpTypesetting", "PdfFullTextTranslate", ...); here it
// only journals {"call": "trigger", "command": ID, "properties": {its dynamic properties}}
// when triggered, then announces triggered(). Its id is its object name. Like the suite's,
// it needs login.
class KHOST_EXPORT KxHostCommand : public KTriggerCommand
{
    Q_OBJECT
public:
    KxHostCommand(const QString& id, QObject* host, QObject* parent);

    // The command's dynamic properties as a map, as the journal shows them.
    static QVariantMap dynamicProperties(const QObject* object);

protected:
    void onTriggered() override;
};

#endif // KXHOSTCOMMAND_H
