#ifndef KTALVOENTRYNOTIFICATIONS_H
#define KTALVOENTRYNOTIFICATIONS_H

#include "config/functioninfo.h"
#include "ktalvoentryglobal.h"

#include "taskpane/kcefviewmanager.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

class KCommand;
class KTalvoHostQuery;
class KTalvoManager;
class KxMainWindow;
class KxTaskPaneContainer;

// One entry's events to the assistant (entry clicks, hovers, setting changes), its pane
// request (the click told to the document's web view, a wait for the view's script object, or
// the assistant's pane opened) and its short messages.
//
// The entry owns one and forwards to it: onAiFuncHovered, onAiFuncHover and onAiFuncLeave
// (hovered), notifyTalvoEntryClick (entryClick), notifyTalvoSettingChanged (settingChanged),
// notifyKtaskpaneltalvoEntryClick (paneClick), notifyInterceptedEntryClick
// (interceptedClick), hideTaskPaneTalvo (hidePane), showToast and showToastOver. Everything it
// needs of the entry's window comes through Entry, so it runs without one.
class KTALVOENTRY_EXPORT KTalvoEntryNotifications
{
public:
    // A missing callable answers null, false or empty, and a call without one does nothing.
    struct Entry
    {
        QString appName;
        // The entry, required: a pane request that waits for the script object waits as long
        // as it lives; its class name is the pane command's "_Caller_" while it is triggered.
        QObject* object = nullptr;
        // One event to the assistant (the application's service, else its manager).
        std::function<void(const QString& talvoId, const QString& eventType,
                           const QVariantMap& params)>
            notify;
        // True while the entry has a main window, current or not.
        std::function<bool()> hasWindow;
        // The assistant's pane command of the entry's window (logged when missing).
        std::function<KCommand*()> paneCommand;
        // The window's task-pane container.
        std::function<KxTaskPaneContainer*()> paneContainer;
        // The web-view manager: whether the document's view is ready, its id and state.
        std::function<bool(QString* talvoId, const QVariantMap& params,
                           KCefViewManager::WebViewInitState* state)>
            webViewInited;
        // The application's assistant manager, asked again when its reply arrives.
        std::function<KTalvoManager*()> talvoManager;
        // The pane plug-in's answer about the document's web view, and its view made current.
        std::function<QVariantMap()> existingWebView;
        std::function<void(const QVariantMap& params)> createAndSwitchWebView;
        // Makes the task-pane container visible; false when it cannot.
        std::function<bool()> showPaneContainer;
    };

    // The host is asked for the window a short message shows in.
    KTalvoEntryNotifications(const KTalvoHostQuery& host, Entry entry);

    // The AI tab's function commands, as the pointer enters (true) and leaves them.
    void hovered(const FunctionInfo& info, bool hovered);
    void entryClick(const QVariantMap& params);
    void settingChanged(const QVariantMap& params);
    // The pane request: the ready web view is told of the click; a view whose script object
    // is not registered yet is told once its own register reply arrives; else the view is
    // switched to, and the pane command, given the request's properties, is triggered unless
    // the pane shows it already.
    void paneClick(const QVariantMap& params);
    // The pane request when the document's web view exists: an intercepting view is told of
    // the click and the pane command given its key and source; otherwise the pane request.
    void interceptedClick(const QVariantMap& answer, const QVariantMap& params);
    // On a failed certification: the assistant's pane command is hidden.
    void hidePane();
    // A short message over the current window's document for five seconds; nothing without
    // one.
    void showToast(const QString& text);
    // The same over the given window's document: an answer to a window that asked goes to that
    // window, whichever is current by then. Nothing without the window or its view.
    void showToastOver(KxMainWindow* window, const QString& text);

private:
    void notify(const QString& talvoId, const QString& eventType, const QVariantMap& params);
    void waitForScriptObject(KTalvoManager* manager, const QString& talvoId,
                             const QVariantMap& params);
    // The pane command; quietly null without a window.
    KCommand* windowPaneCommand() const;

    const KTalvoHostQuery& m_host;
    Entry m_entry;
};

#endif // KTALVOENTRYNOTIFICATIONS_H
