#ifndef KTALVOENTRYDISPATCH_H
#define KTALVOENTRYDISPATCH_H

#include "config/functioninfo.h"
#include "ktalvoentryglobal.h"

#include <QString>
#include <QVariantMap>

#include <functional>

class KCommands;
class KTalvoEntryEvents;
class KTalvoHostQuery;
class KTalvoShowRequest;
class QObject;
class QWidget;

// One entry's dispatch: its own trigger and show reports, the choice of an AI function (the
// companion's or the AI tab's), its hand-off to the companion or the settings, the app and host
// command actions, the click report, and the companion's queries about the configuration.
//
// The entry owns one and forwards to it: trigger, reportAiShow, onTriggerAiFunc
// (triggerAiFunc), onAiFuncCalled (choose), runApp, triggerCmd, onReportAIFuncClick
// (reportFuncClick), onGetFirstValidTaskPanelFuncEntryInfo (firstValidTaskPanelFunc) and
// onQueryFunctionInfo (functionInfo). It reads the configuration of the entry's
// KTalvoEntryEvents and chooses through its KTalvoShowRequest; everything else it needs of the
// entry, its window and the companion comes through Entry, so it runs without a main window.
class KTALVOENTRY_EXPORT KTalvoEntryDispatch
{
public:
    // A missing callable answers null, false or empty, and a call without one does nothing.
    struct Entry
    {
        QString appName;
        std::function<QString()> visibleKey;
        // KTriggerCommand::entrance() of the entry.
        std::function<QString()> entrance;
        // The entry's "_Caller_": who asked for the function last.
        std::function<QString()> caller;
        std::function<void(const QString& caller)> setCaller;
        std::function<bool()> isShown;
        // The address of the document shown now; hasDocument false without one.
        std::function<quint64(bool* hasDocument)> activeDocument;
        // The window the companion's assistant opens over.
        std::function<QWidget*()> window;
        // The companion's answer to a hand-off comes back to this entry.
        std::function<void(const QString& aiFuncKey)> handedOff;
        // The settings: the module's own dialog (intranet), else the companion's.
        std::function<void()> runSettings;
        std::function<void()> companionSettings;
        // The app centre's call that runs an application; nothing without an app centre.
        std::function<void(const QVariantMap& call)> runAppByCmdObj;
        // The host commands of the entry's window; null without one.
        std::function<KCommands*()> windowCommands;
    };

    // The host is asked for the deployment, the companion and the app centre's applications.
    KTalvoEntryDispatch(const KTalvoHostQuery& host, Entry entry, KTalvoEntryEvents* configuration,
                        KTalvoShowRequest* showRequest);

    // The host's trigger: only reported.
    void trigger();
    // The entry's show, at most once per document (for every entry of the process).
    void reportAiShow();
    // The companion's request: the configured function with that key, caller as its position.
    void triggerAiFunc(const QString& caller, const QString& aiFuncKey);
    // The function chosen: handed to the companion; "ai_func_setting" opens the settings.
    void choose(const FunctionInfo& info);
    void runApp(const QVariantMap& params);
    void triggerCmd(const QVariantMap& params);
    void reportFuncClick(const FunctionInfo& info, const QString& position);
    // The companion's queries, answered from the configuration (loaded first).
    QVariantMap firstValidTaskPanelFunc();
    QVariantMap functionInfo(const QString& aiFuncKey);

private:
    void handOff();
    QString entrance() const;

    const KTalvoHostQuery& m_host;
    Entry m_entry;
    KTalvoEntryEvents* m_configuration;
    KTalvoShowRequest* m_showRequest;
};

#endif // KTALVOENTRYDISPATCH_H
