#ifndef KTALVOTASKPANE_H
#define KTALVOTASKPANE_H

#include "ktalvoentryglobal.h"

#include "taskpane/kcefviewmanager.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

class KCommand;
class KxMainWindow;
class KxTaskPanePluginCommand;

// The assistant's task pane ("TpTalvo") and its web views for the current document, as seen
// from an object of a main window (the entry or another command of the same window).
namespace ktalvotaskpane {
// The object's own main window, current or not: the roster chose the entry that acts, and a
// request keeps the window that asked.
KTALVOENTRY_EXPORT KxMainWindow* getMainWindow(QObject* object);
// The decimal text of the current document's address; empty on failure.
KTALVOENTRY_EXPORT QString getCurrentDocumentId(QObject* object);
KTALVOENTRY_EXPORT KCommand* getTaskPaneTalvoCommand(KxMainWindow* window);
KTALVOENTRY_EXPORT KxTaskPanePluginCommand* getTaskPanePluginCommand(QObject* object);
// Asks the web-view manager whether the current document's assistant view is ready; writes
// the view's id and its state through the pointers.
KTALVOENTRY_EXPORT bool isTalvoWebviewInited(QObject* object, QString* talvoId,
                                             const QVariantMap& params,
                                             KCefViewManager::WebViewInitState* state);
// The pane plug-in's answer about the current document's web view; empty on failure.
KTALVOENTRY_EXPORT QVariantMap checkExistTalvoWebView(QObject* object);
KTALVOENTRY_EXPORT QVariant createTalvoWebView(QObject* object, const QVariantMap& params);
KTALVOENTRY_EXPORT void switchTalvoWebView(QObject* object, const QVariantMap& answer);
KTALVOENTRY_EXPORT void createAndSwitchTalvoWebView(QObject* object, const QVariantMap& params);
// Makes the task-pane container visible; false without a container.
KTALVOENTRY_EXPORT bool setTaskPaneMixedMode(KxMainWindow* window);
} // namespace ktalvotaskpane

#endif // KTALVOTASKPANE_H
