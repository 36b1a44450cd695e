/*
 * Reaches the "TpTalvo" command and the current document from an object of a main window, and
 * sends the pane's plug-in its requests. The path goes from the object to its main window, then
 * either to the window's command or through sub-window and core window to the document. Requests
 * travel as a map whose "invokeMethod" entry names the method to run, and answers come back as a
 * QVariant. A missing link ends the call early, with null, false or an empty value where something
 * is returned.
 */
#include "ktalvotaskpane.h"

#include "common/ktalvolog.h"
#include "common/ktalvosdkhostquery.h"

#include "app/kcoreapplication.h"
#include "app/kxapplication.h"
#include "command/kcommands.h"
#include "taskpane/kxtaskpanecontainer.h"
#include "window/kxcorewindow.h"
#include "window/kxdocument.h"
#include "window/kxmainwindow.h"
#include "window/kxsubwindow.h"
#include "window/kxtaskpaneplugincommand.h"

namespace {
// The address serves as the id, so it identifies the object only while that object lives; a later
// one at the same address gets the same text. Address 0x10 gives "16", and null would give "0"
// rather than an empty text, so callers rule out null first.
QString objectId(const void* object)
{
    return QString::number(qint64(quintptr(object)));
}

// Both pointers are set or neither is: currentDocument() returns an empty struct at the first gap,
// so a test of document covers view as well. The pointers are borrowed and do not notice when
// their objects are destroyed; use them within the call.
struct CurrentDocument
{
    KxCoreWindow* view = nullptr;
    KxDocument* document = nullptr;
};

// The object's window, sub-window, core window and document, each step logged under the
// caller's label when it is missing.
CurrentDocument currentDocument(QObject* object, const QString& caller)
{
    KxApplication* app = KTalvoSdkHostQuery::instance().application();
    if (!app) {
        ktalvolog::error(caller, QStringLiteral("kxApp is null"));
        return {};
    }
    if (!object) {
        ktalvolog::error(caller, QStringLiteral("obj is null"));
        return {};
    }
    KxMainWindow* window = app->findRelativeMainWindowX(object);
    if (!window) {
        ktalvolog::warning(caller, QStringLiteral("mainWnd is null"));
        return {};
    }
    KxSubWindow* subWindow = window->currentSubWindow();
    if (!subWindow) {
        ktalvolog::warning(caller, QStringLiteral("kSubWnd is null"));
        return {};
    }
    KxCoreWindow* view = subWindow->coreWindow();
    if (!view) {
        ktalvolog::warning(caller, QStringLiteral("iKWnd is null"));
        return {};
    }
    KxDocument* document = view->document();
    if (!document) {
        ktalvolog::warning(caller, QStringLiteral("iKDoc is null"));
        return {};
    }
    return {view, document};
}

// A request to the pane's plug-in: "invokeMethod" first, the other entries over it.
QVariantMap paneRequest(const char* method, const QVariantMap& entries)
{
    QVariantMap request{{QStringLiteral("invokeMethod"), QLatin1String(method)}};
    // insert() overwrites an equal key, so a caller's map must not hold "invokeMethod" if the
    // method argument is to stand. With one entry, docId "16", the request ends up with two.
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        request.insert(it.key(), it.value());
    return request;
}
} // namespace

namespace ktalvotaskpane {
KxMainWindow* getMainWindow(QObject* object)
{
    const QString caller = ktalvolog::localLabel("getMainWindow");
    KxApplication* app = KTalvoSdkHostQuery::instance().application();
    if (!app) {
        ktalvolog::error(caller, QStringLiteral("kxApp is null"));
        return nullptr;
    }
    KxMainWindow* window = app->findRelativeMainWindowX(object);
    if (!window)
        ktalvolog::error(caller, QStringLiteral("mainWindow is null"));
    return window;
}

QString getCurrentDocumentId(QObject* object)
{
    const CurrentDocument current =
        currentDocument(object, ktalvolog::localLabel("getCurrentDocumentId"));
    // Null must not reach objectId(): its "0" would pass the isEmpty() test in
    // checkExistTalvoWebView as a real document.
    return current.document ? objectId(current.document) : QString();
}

// Searches the commands of the given window, whichever window is current. A null window is
// accepted and logged, like a missing command.
KCommand* getTaskPaneTalvoCommand(KxMainWindow* window)
{
    const QString caller = ktalvolog::localLabel("getTaskPaneTalvoCommand");
    if (!window) {
        ktalvolog::error(caller, QStringLiteral("mainWindow is null"));
        return nullptr;
    }
    KCommands* commands = window->commands();
    if (!commands) {
        ktalvolog::error(caller, QStringLiteral("cmds is null"));
        return nullptr;
    }
    KCommand* command = commands->command(QStringLiteral("TpTalvo"));
    if (!command)
        ktalvolog::error(caller, QStringLiteral("cmdTalvo is null"));
    return command;
}

KxTaskPanePluginCommand* getTaskPanePluginCommand(QObject* object)
{
    KxMainWindow* window = getMainWindow(object);
    if (!window) {
        ktalvolog::warning(ktalvolog::localLabel("getTaskPanePluginCommand"),
                           QStringLiteral("mainWindow is null"));
        return nullptr;
    }
    // The cast gives null for a missing command and also for one of another class. The second case
    // is not logged here, so callers log their own warning.
    return qobject_cast<KxTaskPanePluginCommand*>(getTaskPaneTalvoCommand(window));
}

bool isTalvoWebviewInited(QObject* object, QString* talvoId, const QVariantMap& params,
                          KCefViewManager::WebViewInitState* state)
{
    const CurrentDocument current =
        currentDocument(object, ktalvolog::localLabel("isTalvoWebviewInited"));
    // False means "not ready" as well as "could not ask". On these early returns talvoId and state
    // stay as the caller left them, so initialise them before the call.
    if (!current.document)
        return false;
    KCefViewManager* manager = KCoreApplication::getWebviewManager();
    if (!manager)
        return false;
    // Document id first, view id second: both are plain decimal texts, so the compiler would not
    // notice a swap.
    return manager->isTalvoWebviewInited(objectId(current.document), objectId(current.view), params,
                                         talvoId, state);
}

QVariantMap checkExistTalvoWebView(QObject* object)
{
    const QString caller = ktalvolog::localLabel("checkExistTalvoWebView");
    KxTaskPanePluginCommand* command = getTaskPanePluginCommand(object);
    if (!command) {
        ktalvolog::warning(caller, QStringLiteral("KxTaskPanePluginCommand is null"));
        return QVariantMap();
    }
    const QString docId = getCurrentDocumentId(object);
    if (docId.isEmpty()) {
        ktalvolog::warning(caller, QStringLiteral("docId is empty"));
        return QVariantMap();
    }
    const QVariant answer = command->invokeTargetCmdMethodWithReturnArg(
        paneRequest("checkExistTaskPanelTalvoWebView", {{QStringLiteral("docId"), docId}}));
    // An answer that is no map becomes an empty one, which callers see as the same result as a
    // failed lookup.
    return answer.canConvert<QVariantMap>() ? answer.toMap() : QVariantMap();
}

// Hands back the plug-in's answer unread. An invalid QVariant stands for a missing object or
// command; createAndSwitchTalvoWebView relies on that not converting to a map.
QVariant createTalvoWebView(QObject* object, const QVariantMap& params)
{
    const QString caller = ktalvolog::localLabel("createTalvoWebView");
    if (!object) {
        ktalvolog::warning(caller, QStringLiteral("obj is null"));
        return QVariant();
    }
    KxTaskPanePluginCommand* command = getTaskPanePluginCommand(object);
    if (!command) {
        ktalvolog::warning(caller, QStringLiteral("KxTaskPanePluginCommand is null"));
        return QVariant();
    }
    return command->invokeTargetCmdMethodWithReturnArg(paneRequest("createTalvoWebView", params));
}

void switchTalvoWebView(QObject* object, const QVariantMap& answer)
{
    const QString caller = ktalvolog::localLabel("switchTalvoWebView");
    if (!object) {
        ktalvolog::warning(caller, QStringLiteral("obj is null"));
        return;
    }
    KxTaskPanePluginCommand* command = getTaskPanePluginCommand(object);
    if (!command) {
        ktalvolog::warning(caller, QStringLiteral("KxTaskPanePluginCommand is null"));
        return;
    }
    // The whole answer of the create step becomes the entries of this request, so whatever the
    // plug-in reported about the new view returns to it unchanged.
    command->invokeTargetCmdMethod(paneRequest("switchTalvoWebView", answer));
}

void createAndSwitchTalvoWebView(QObject* object, const QVariantMap& params)
{
    const QVariant created = createTalvoWebView(object, params);
    // Stops quietly after a failed lookup, which createTalvoWebView has already logged.
    if (!created.canConvert<QVariantMap>())
        return;
    const QVariantMap answer = created.toMap();
    const QString caller = ktalvolog::localLabel("createAndSwitchTalvoWebView");
    // A missing "success" entry reads as false, so only an answer that confirms the creation leads
    // to the switch.
    if (answer.value(QStringLiteral("success")).toBool()) {
        ktalvolog::info(caller, QStringLiteral("createTalvoWebView success"));
        switchTalvoWebView(object, answer);
    } else {
        ktalvolog::info(caller, QStringLiteral("createTalvoWebView failed"));
    }
}

bool setTaskPaneMixedMode(KxMainWindow* window)
{
    // A null window and a window without a container take the same error path.
    KxTaskPaneContainer* container = window ? window->taskpaneContainer() : nullptr;
    if (!container) {
        ktalvolog::error(ktalvolog::localLabel("setTaskPaneMixedMode"),
                         QStringLiteral("container is null"));
        return false;
    }
    // A container that is already visible is left alone, and the result is still true.
    if (container->GetVisible() == 0)
        container->SetVisible(1);
    return true;
}
} // namespace ktalvotaskpane
