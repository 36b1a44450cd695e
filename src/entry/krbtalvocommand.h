#ifndef KRBTALVOCOMMAND_H
#define KRBTALVOCOMMAND_H

#include "client/ktalvoclientrequestproxy.h"
#include "command/ktriggercommand.h"
#include "config/entryinfo.h"
#include "config/functioninfo.h"
#include "entry/ktalvoentrydispatch.h"
#include "entry/ktalvoentryevents.h"
#include "entry/ktalvoentryintranet.h"
#include "entry/ktalvoentrynotifications.h"
#include "entry/ktalvoentrytab.h"
#include "entry/ktalvoshowrequest.h"
#include "ktalvoentryglobal.h"
#include "ktalvoipcresult.h"
#include "menu/ktalvofunctionowner.h"

#include <QPointer>
#include <QVariantMap>

class QAbstractButton;
class KCommand;
class KxMainWindow;

// The AI entry of one main window: the command behind the ribbon's AI tab.
//
// Lifecycle: the host creates it per main window, then calls delayInit() by name; the entry
// loads and connects the companion "ktalvoentrylite", and one event-loop turn after that reads
// its configuration and builds the AI tab. The host calls update() periodically and trigger()
// when the user activates the entry; the companion, the account service, the client library
// and the AI tab's commands call the slots below.
//
// Its flows are classes of their own (src/entry/), each fed through callables that this
// class builds (krbtalvocommand.cpp) and asking the host through KTalvoSdkHostQuery, so that
// each runs without a main window; the slots and methods below forward to them in one line:
//   KTalvoEntryEvents         equity status and configuration (re)loading, visibility, login,
//                             equity, entry control, the host's update, the entry icon
//   KTalvoEntryTab            the AI tab: placement, build and rebuild, show list, brand
//   KTalvoEntryDispatch       trigger, show report, function choice, hand-off, app and host
//                             command actions, click report, the companion's queries
//   KTalvoShowRequest         the show request, its action and the access check
//   KTalvoEntryNotifications  assistant events: clicks, hovers, settings; the pane request,
//                             the pane command, toasts
//   KTalvoEntryIntranet       intranet model configuration, settings dialog
// This class keeps the construction, delayInit, the companion connection (once per companion
// object, and the broadcast checks) and destruction; helpers beside it: ktalvotaskpane (the
// pane's command and web views), KTalvoEntryResources (the module's registrations),
// KTalvoEntryRoster (the live entries and which acts) and, in common/, ktalvocompanion (by-name
// calls to the companion).
//
// With several main windows every entry is connected to the one companion and the one account
// service, so each of their signals reaches every entry. A signal that asks for an action or an
// answer (sigTriggerAiFunc, sigShowAISettingsOnIntranet, sigCertificationFinish,
// sigGetFirstValidTaskPanelFuncEntryInfo, sigQueryFunctionInfo) is carried out only by the
// acting entry (KTalvoEntryRoster::acting(): the current window's, or the last current one's
// when none is); the others stay silent. The show request sigShowQORTalvoAI goes back to the
// entry that handed its function off, whichever window is current by then (the roster routes
// it). A signal that tells of a change of state (visibility, equity, login, brand) is followed
// by every entry, since each keeps its own tab; so are the suite's by-name calls
// resetEntryRelativeData, updateTalvoRbTabCmd, updateTaskPanelTalvoVisible and
// updateIntranetAIEntryIconOnLoginChange, made on whichever entry is registered as
// "ktalvoentry".
class KTALVOENTRY_EXPORT KRbTalvoCommand : public KTriggerCommand, public KTalvoFunctionOwner
{
    Q_OBJECT
    // Read by the host shell, which knows the command only through its meta-object.
    Q_PROPERTY(QString visibleKey READ visibleKey CONSTANT)
    Q_PROPERTY(bool entryVisible READ entryVisible)
    Q_PROPERTY(int equityStatus READ equityStatus)
    Q_PROPERTY(bool isDefaultConfig READ isDefaultConfig)
    Q_PROPERTY(QVariantMap entryConfig READ entryConfigMap)
    Q_PROPERTY(QString entryIconName READ entryIconName)
public:
    KRbTalvoCommand(QObject* host, QObject* parent);
    ~KRbTalvoCommand() override;

    QString appName() const { return m_appName; }
    QString visibleKey() const { return m_visibleKey; }
    bool entryVisible() const { return m_events.entryVisible(); }
    int equityStatus() const { return m_events.equityStatus(); }
    bool isDefaultConfig() const { return m_events.isDefaultConfig(); }
    const EntryInfo& entryInfo() const { return m_events.entryInfo(); }
    // {"entry_visible", "child_list": the top-level nodes as variant maps}.
    QVariantMap entryConfigMap() const;

    // Host, periodically: re-asks the companion, then enables and shows the entry.
    void update() override;
    // Host, when the user activates the entry: only reported; the host shows the AI tab.
    void trigger() override;
    // The entry's show, at most once per document.
    void reportAiShow();

    bool isEntryTabCurrent() const;
    QAbstractButton* entryTabButton() const;
    // "<plug-in path>/mui/", computed once for the life of the module.
    static QString entryMuiPath();

    // True when the AI show list offers this application's features.
    bool isInAiShowList(const QVariantList& showList) const;

    // Makes sure a usable configuration is in entryInfo().
    void loadEntryConfig();
    // The dispatch of a selected function's action (the ExecAction value).
    void execAiFuncAction(int action, const QVariantMap& params);
    void runApp(const QVariantMap& params);
    void triggerCmd(const QVariantMap& params);
    // The OpenTaskPanel action: the companion checks access, then the pane opens.
    bool openTaskPanelCheckAIAccess(const QVariantMap& params);
    // The pane request when the document's web view already exists.
    void notifyInterceptedEntryClick(const QVariantMap& answer, const QVariantMap& params);
    // On a failed certification: the assistant's pane command is hidden.
    void hideTaskPaneTalvo();
    // The tab builder, for each function command of the AI tab: hover, leave, trigger and
    // click reach onAiFuncHover, onAiFuncLeave, onAiFuncCalled and onReportAIFuncClick.
    void connectFunctionCmd(KTalvoFunctionCmd* command) override;
    // The chain-of-thought switch of the AI tab, null when it has none.
    KCommand* findCotSwitchCmd() const;
    // After every build of the AI tab: the intranet deployment's model presentation.
    void refreshIntranetDeepseekConfig();
    void requestIntranetDeepseekConfig();

    // The suite, the companion and other plug-ins, by name on the instance object
    // "ktalvoentry": each of these four reaches every live entry, whichever is registered.
    // Equity and configuration read again; the AI tab built again; the companion told whether
    // a task-pane function exists; the entry icon's name for its next show.
    Q_INVOKABLE void resetEntryRelativeData();
    Q_INVOKABLE void updateTalvoRbTabCmd();
    Q_INVOKABLE void updateTaskPanelTalvoVisible(bool exists);
    Q_INVOKABLE void updateIntranetAIEntryIconOnLoginChange(const QString& iconName);
    // A short message over the acting window's document.
    Q_INVOKABLE void showToast(const QString& text);
    // The name of the entry's icon in the host's icon store.
    QString entryIconName() const { return m_events.entryIconName(); }

Q_SIGNALS:
    // Forwarded to the companion: whether a function of the configuration opens the pane.
    void sigExistTaskPanelAIFuncChanged(bool exists, const QString& key);

public Q_SLOTS:
    // Companion, after a function was handed to it: select it again and run its action.
    virtual void onShowQORTalvoAI(const QVariantMap& params);
    // Companion, by name, from checkAIAccess or later from the event loop.
    void onOpenTaskPanelCheckAIAccess(bool allowed, const QVariantMap& params);
    // Companion: run the function with that key; caller names the request's origin.
    virtual void onTriggerAiFunc(const QString& caller, const QString& aiFuncKey);
    // The AI tab's function commands, on a click (report) and after it (the function).
    virtual void onReportAIFuncClick(const FunctionInfo& info, const QString& position);
    void onAiFuncCalled(const FunctionInfo& info);
    // Companion queries, inside its emission: the reference is filled before it returns.
    void onGetFirstValidTaskPanelFuncEntryInfo(QVariantMap& result);
    void onQueryFunctionInfo(const QString& aiFuncKey, QVariantMap& result);

    // Companion: its decision for an entry key; also the entry's own re-query.
    void onEntryVisibleChanged(const QString& key, bool visible);
    // Companion: a real-name certification ended.
    void onCertificationFinish(bool succeeded);
    // Account service or the intranet login notifier.
    void onLoginStatusChanged();
    // Companion: the user's equity phase changed.
    void onEquityStatusChanged(int status);

    // The AI tab's function commands, as the pointer enters and leaves them.
    void onAiFuncHovered(const FunctionInfo& info, bool hovered);
    void onAiFuncHover(const FunctionInfo& info);
    void onAiFuncLeave(const FunctionInfo& info);
    // Dispatch (NotifyBusiness), the settings dialog, and the pane request.
    void notifyTalvoEntryClick(const QVariantMap& params);
    void notifyTalvoSettingChanged(const QVariantMap& params);
    void notifyKtaskpaneltalvoEntryClick(const QVariantMap& params);

    // Companion, or the "ai_func_setting" function in the intranet deployment: runs the
    // module's settings dialog modally; returns when it closes.
    void onShowAISettingsOnIntranet();
    // Client library, by name: the answer to requestIntranetDeepseekConfig().
    void onGetDeepseekConfigInIntranet(const QString& text, const ktalvo::KTalvoIpcResult& result);

    // Companion: its brand changed.
    void onAIBrandCfgChanged(const QVariantMap& brand);
    // Header bar: another tab became current; runs a postponed rebuild.
    void onCategoryChanged();
    // Host's operation strategy, by name, in the xa edition.
    void onAiShowListChanged(const QVariantList& showList);

    // Plug-in registry: an instance object was registered (the companion, possibly late).
    void onPluginInstanceObjectRegisted(const QString& name);
    // Request proxy: the online configuration changed.
    void onFpcEntryConfigChanged();
    // Host's entry control, by name, when the entry's setting changed.
    void onEntryControlUpdate(bool hidden, const QString& key, const QString& value);
    // Event loop, once after delayInit().
    void bindTips();

protected Q_SLOTS:
    // Reached only through the meta-object system: the host calls it after creating the
    // command.
    virtual void delayInit();

protected:
    void applyEntryVisible(bool visible);
    // The configuration replaced as loaded, for an entry that brings its own.
    void setEntryInfo(const EntryInfo& info, bool isDefaultConfig);
    // True inside the emission of one of the companion's signals.
    bool isCompanionBroadcast() const;
    // True inside a companion signal's emission when another entry carries the request out
    // (KTalvoEntryRoster::acting()).
    bool ignoresBroadcast() const;
    // showToast over the given window's document: an answer to a window that asked goes to that
    // window, whichever is current by then. Nothing without the window or its view.
    void showToastOver(KxMainWindow* window, const QString& text);

    QString m_appName;

private:
    void initTalvoEntry();
    void connectEntryliteTalvo(QObject* companion);
    void onEntryliteConnected();
    // What each flow reaches of this entry, its window and the companion.
    KTalvoShowRequest::Entry showRequestEntry();
    KTalvoEntryNotifications::Entry notificationsEntry();
    KTalvoEntryIntranet::Entry intranetEntry();
    KTalvoEntryEvents::Entry eventsEntry();
    KTalvoEntryTab::Entry tabEntry();
    KTalvoEntryDispatch::Entry dispatchEntry();

    QString m_visibleKey;
    KTalvoClientRequestProxy m_requestProxy{QString()};
    // The chosen function and the pane request waiting for the access check.
    KTalvoShowRequest m_showRequest;
    KTalvoEntryNotifications m_notifications;
    KTalvoEntryIntranet m_intranet;
    // The equity status and configuration, and the visibility that follows the events.
    KTalvoEntryEvents m_events;
    // The postponed rebuild and the brand's defaults.
    KTalvoEntryTab m_tab;
    KTalvoEntryDispatch m_dispatch;

    // The companion this entry is connected to; a second registration of the same object
    // connects nothing again.
    QPointer<QObject> m_connectedCompanion;
};

#endif // KRBTALVOCOMMAND_H
