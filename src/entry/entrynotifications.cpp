// KRbTalvoCommand: events to the assistant (entry clicks, hovers, setting changes) and the pane
// request, which tells the document's web view of a click, waits for its script object, or
// opens the assistant's pane.
#include "krbtalvocommand.h"

#include "common/ktalvolog.h"
#include "common/ktalvosdkhostquery.h"
#include "config/ktalvokeys.h"
#include "entry/ktalvonotify.h"
#include "entry/ktalvotaskpane.h"

#include "app/kxapplication.h"
#include "assistant/ktalvomanager.h"
#include "command/kcommand.h"
#include "taskpane/kcefviewmanager.h"
#include "taskpane/kxtaskpaneapiadapter.h"
#include "taskpane/kxtaskpanecontainer.h"
#include "window/kxmainwindow.h"

#include <QPointer>

using namespace ktalvotaskpane;

namespace {
// Sent by notifyKtaskpaneltalvoEntryClick() in two cases: at once to an initialised view, or later
// to one whose script object has just registered.
const QString kClickWeb = QStringLiteral("ai_globalentrypanel_click_web");

KTalvoManager* talvoManager(const QString& appName)
{
    KxApplication* app = KTalvoSdkHostQuery::instance().application();
    return app ? app->getTalvoManager(appName) : nullptr;
}
} // namespace

// Entering and leaving send the same hover event; ai_func_hover_status, true or false, tells the
// receiver which one it was.
void KRbTalvoCommand::onAiFuncHovered(const FunctionInfo& info, bool hovered)
{
    QVariantMap params = info.toVariantMap();
    params.insert(QStringLiteral("ai_func_hover_status"), hovered);
    notifyTalvoEntryHover(params);
}

void KRbTalvoCommand::onAiFuncHover(const FunctionInfo& info)
{
    onAiFuncHovered(info, true);
}

void KRbTalvoCommand::onAiFuncLeave(const FunctionInfo& info)
{
    onAiFuncHovered(info, false);
}

void KRbTalvoCommand::notifyTalvoEntryClick(const QVariantMap& params)
{
    ktalvolog::info(QStringLiteral("KRbTalvoCommand::notifyTalvoEntryClick"),
                    QStringLiteral("notify talvo ai entry click"));
    ktalvonotify::notifyTalvoManagerEvent(QString(), QStringLiteral("ai_globalentrypanel_click_pc"),
                                          params, m_appName);
}

void KRbTalvoCommand::notifyTalvoEntryHover(const QVariantMap& params)
{
    ktalvolog::info(QStringLiteral("KRbTalvoCommand::notifyTalvoEntryHover"),
                    QStringLiteral("notify talvo ai entry hover"));
    ktalvonotify::notifyTalvoManagerEvent(QString(), QStringLiteral("ai_globalentrypanel_hover_pc"),
                                          params, m_appName);
}

void KRbTalvoCommand::notifyTalvoSettingChanged(const QVariantMap& params)
{
    ktalvolog::info(QStringLiteral("KRbTalvoCommand::notifyTalvoSettingChanged"),
                    QStringLiteral("notify talvo setting changed"));
    ktalvonotify::notifyTalvoManagerEvent(
        QString(), QStringLiteral("ai_globalentrypanel_setting_changed_pc"), params, m_appName);
}

void KRbTalvoCommand::notifyKtaskpaneltalvoEntryClick(const QVariantMap& params)
{
    const QString label = QStringLiteral("KRbTalvoCommand::notifyKtaskpaneltalvoEntryClick");
    ktalvolog::info(label, QStringLiteral("notify ktaskpaneltalvo ai entry click"));
    KxMainWindow* window = getMainWindow(this);
    if (!window)
        return;
    KCommand* pane = getTaskPaneTalvoCommand(window);
    if (!pane)
        return;

    bool shouldTrigger = true;
    QString talvoId;
    KCefViewManager::WebViewInitState state = KCefViewManager::Unknown;
    if (isTalvoWebviewInited(this, &talvoId, params, &state)) {
        ktalvonotify::notifyTalvoManagerEvent(talvoId, kClickWeb, params, m_appName);
        shouldTrigger = false;
    } else if (state == KCefViewManager::Uninit_JsTalvoObjUnRegistered) {
        ktalvolog::info(label, QStringLiteral("webstate:  Uninit_JsTalvoObjUnRegistered"));
        KTalvoManager* manager = talvoManager(m_appName);
        if (!manager) {
            ktalvolog::info(label, QStringLiteral("getTalvoManager:  null"));
            return;
        }
        // Queued, on copies: the click goes to the view once its script object registered. Each
        // window waits for its own document's view: another window's reply is not its answer.
        const QString appName = m_appName;
        const QString waitingId = talvoId;
        connect(
            manager, &KTalvoManager::sigNotifyEvent, this,
            [this, params, appName, waitingId](const QString& replyId, const QString& eventType,
                                               const QVariantMap&) {
                if (eventType != QLatin1String("ai_talvo_reply_register_success") ||
                    (!waitingId.isEmpty() && replyId != waitingId))
                    return;
                KTalvoManager* current = talvoManager(appName);
                if (!current)
                    return;
                ktalvonotify::notifyTalvoManagerEvent(replyId, kClickWeb, params, appName);
                disconnect(current, &KTalvoManager::sigNotifyEvent, this, nullptr);
            },
            Qt::QueuedConnection);
    } else {
        const QVariantMap answer = checkExistTalvoWebView(this);
        if (answer.value(QStringLiteral("isExistTaskPanelTalvoWebView")).toBool())
            createAndSwitchTalvoWebView(this, params);
    }

    const QVariantMap running = params.value(QStringLiteral("RunningParams")).toMap();
    QString entry = params.value(QStringLiteral("entry")).toString();
    if (entry.isEmpty())
        entry = QStringLiteral("unknown");
    const QString position = params.value(QStringLiteral("open_position")).toString();
    const QString source = params.value(QStringLiteral("__trigger_source__")).toString();
    if (!source.isEmpty())
        entry = source;
    const QString key = params.value(ktalvokeys::kAiFuncKey).toString();
    const QString pluginName = params.value(ktalvokeys::kPluginName).toString();

    pane->setProperty("__trigger_source__", position.isEmpty() ? entry : position);
    pane->setProperty("entry", running.value(QStringLiteral("entry")).toString());
    pane->setProperty("action", running.value(QStringLiteral("action")).toString());
    pane->setProperty("preset_data", running.value(QStringLiteral("preset_data")));
    if (!key.isEmpty())
        pane->setProperty("ai_func_key", key);
    pane->setProperty("plugin_name",
                      pluginName.isEmpty() ? QStringLiteral("kwebqortalvo") : pluginName);

    KxTaskPaneContainer* container = window->taskpaneContainer();
    if (!container)
        return;
    KxTaskPaneApiAdapter* active = container->activeItem();
    if (container->GetVisible() == 2 && active && active->command() == pane) {
        ktalvolog::info(label, QStringLiteral("AI Tab Has Openned"));
        return;
    }
    if (!setTaskPaneMixedMode(window))
        return;
    pane->setProperty("_Caller_", QLatin1String(metaObject()->className()));
    const bool pdfWithoutItem =
        !active && m_appName.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
    // The pane's trigger may close the window and the command with it.
    QPointer<KCommand> guard(pane);
    if (shouldTrigger || pdfWithoutItem)
        pane->trigger();
    if (guard)
        guard->setProperty("_Caller_", QVariant());
    ktalvolog::info(label, QStringLiteral("trigger ai takspanelcmd"));
}
