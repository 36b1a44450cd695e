#ifndef KTALVOFUNCTIONCMD_H
#define KTALVOFUNCTIONCMD_H

#include "command/ktriggercommand.h"
#include "config/functioninfo.h"
#include "ktalvoentryglobal.h"

// One AI function of the AI tab or of a sub-menu. Hover and leave are announced in pairs;
// a click announces the function and its report, and ends the hover silently.
class KTALVOENTRY_EXPORT KTalvoFunctionCmd : public KTriggerCommand
{
    Q_OBJECT
public:
    KTalvoFunctionCmd(const FunctionInfo& info, QObject* host, QObject* parent);

    void setHovered(bool hovered);

    void update() override;
    QWidget* createPocketWidget(QWidget* parent) override;

Q_SIGNALS:
    void sigHoverEvent(FunctionInfo info);
    void sigLeaveEvent(FunctionInfo info);
    void sigTriggerAIFunc(FunctionInfo info);
    void sigReportAIFuncClick(FunctionInfo info, QString position);

protected:
    void onTriggered() override;
    // The position the function was opened from, for the click report.
    QString openPosition() const;

    FunctionInfo m_info;

private:
    void reportShow();

    bool m_hovered = false;
};

#endif // KTALVOFUNCTIONCMD_H
