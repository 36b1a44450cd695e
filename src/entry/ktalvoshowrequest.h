#ifndef KTALVOSHOWREQUEST_H
#define KTALVOSHOWREQUEST_H

#include "config/functioninfo.h"
#include "ktalvoentryglobal.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

// One entry's show request: the function chosen and handed to the companion, the companion's
// answer that selects it again and runs its action, and the task-pane request that waits for
// the companion's access check.
//
// The entry owns one and forwards to it: onAiFuncCalled (choose), triggerEntryliteTalvo
// (handOffParams), onShowQORTalvoAI (show), execAiFuncAction, openTaskPanelCheckAIAccess and
// onOpenTaskPanelCheckAIAccess, resetEntryRelativeData (reset). Everything the flow needs of
// the entry, its window and the companion comes through Entry, so it runs without a ribbon.
class KTALVOENTRY_EXPORT KTalvoShowRequest
{
public:
    // The entry's side of the flow. A missing callable answers null, empty or a default record,
    // and an action without one does nothing.
    struct Entry
    {
        QString appName;
        std::function<QString()> visibleKey;
        // The configured function with that key, the configuration loaded first.
        std::function<FunctionInfo(const QString& key)> configuredFunction;
        // True while the entry's window is the current main window (logged when it is not).
        std::function<bool()> hasMainWindow;
        std::function<QObject*()> companion;
        // Takes the companion's access answer by name, in its slot
        // onOpenTaskPanelCheckAIAccess(bool, QVariantMap).
        QObject* accessReceiver = nullptr;
        // The actions NotifyBusiness, RunApp and TriggerCmd.
        std::function<void(const QVariantMap& dispatch)> notifyBusiness;
        std::function<void(const QVariantMap& dispatch)> runApp;
        std::function<void(const QVariantMap& dispatch)> triggerCmd;
        // The pane plug-in's answer for the current document's web view.
        std::function<QVariantMap()> existingWebView;
        // The pane request when that web view exists, and otherwise.
        std::function<void(const QVariantMap& answer, const QVariantMap& params)> interceptedClick;
        std::function<void(const QVariantMap& params)> paneClick;
    };

    explicit KTalvoShowRequest(Entry entry);

    // The function last chosen, until a show request with its key takes it or reset().
    const FunctionInfo& currentFuncInfo() const { return m_currentFuncInfo; }
    void choose(const FunctionInfo& info);
    // The configuration changed: nothing chosen is pending any more.
    void reset();
    // The map handed to the companion's triggerTalvo for the chosen function; caller is the
    // entry's "_Caller_", entrance its KTriggerCommand::entrance().
    QVariantMap handOffParams(const QString& caller, const QString& entrance) const;

    // The companion's show request: the function is selected (the chosen one when the keys
    // match, else the configured one), the request's parameters are merged over it, and its
    // action runs.
    void show(const QVariantMap& params);
    // The dispatch of a selected function's action (the ExecAction value).
    void execAiFuncAction(int action, const QVariantMap& params);
    // The OpenTaskPanel action: the request waits while the companion checks access; false
    // when refused, when the check cannot be made, or without a companion.
    bool openTaskPanelCheckAIAccess(const QVariantMap& params);
    // The companion's access answer for the waiting request.
    void onOpenTaskPanelCheckAIAccess(bool allowed);
    // The task-pane request waiting for the access answer; empty when none waits.
    const QVariantMap& pendingPaneParams() const { return m_pendingPaneParams; }

private:
    Entry m_entry;
    FunctionInfo m_currentFuncInfo;
    QVariantMap m_pendingPaneParams;
};

#endif // KTALVOSHOWREQUEST_H
