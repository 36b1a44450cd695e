/*
 * Turns what happens at the AI entry into events for the assistant and, for a click, into a
 * request for its pane. paneClick first deals with the document's web view, by telling it of the
 * click, waiting for it or switching to it, then writes the request onto the pane command as
 * properties and may trigger that command. interceptedClick tells the view directly when the
 * answer asks for that, and falls back to paneClick otherwise. The window, its pane and the
 * assistant are reached through the callables in Entry, so what is present decides how far a
 * request gets.
 */
#include "entry/ktalvoentrynotifications.h"

#include "common/ktalvohostquery.h"
#include "common/ktalvolog.h"
#include "config/ktalvokeys.h"

#include "assistant/ktalvomanager.h"
#include "command/kcommand.h"
#include "lite/klitetoastwidget.h"
#include "taskpane/kxtaskpaneapiadapter.h"
#include "taskpane/kxtaskpanecontainer.h"
#include "window/kxmainwindow.h"

#include <QPointer>

#include <utility>

namespace {
// Tells a web view of a click; used when the view is ready, when its script object registers
// later, and when it intercepts the click.
const QString kClickWeb = QStringLiteral("ai_globalentrypanel_click_web");

// A shown toast owns itself: it goes once hidden.
class Toast : public KLiteToastWidget
{
public:
    using KLiteToastWidget::KLiteToastWidget;

protected:
    void hideEvent(QHideEvent* event) override
    {
        // deleteLater only posts the deletion, so the base handler below still runs on a live
        // object.
        deleteLater();
        KLiteToastWidget::hideEvent(event);
    }
};
} // namespace

KTalvoEntryNotifications::KTalvoEntryNotifications(const KTalvoHostQuery& host, Entry entry)
    : m_host(host), m_entry(std::move(entry))
{
}

void KTalvoEntryNotifications::notify(const QString& talvoId, const QString& eventType,
                                      const QVariantMap& params)
{
    if (m_entry.notify)
        m_entry.notify(talvoId, eventType, params);
}

// The window is asked about first because paneCommand logs a missing command; an entry without a
// window should stay quiet.
KCommand* KTalvoEntryNotifications::windowPaneCommand() const
{
    if (!m_entry.hasWindow || !m_entry.hasWindow() || !m_entry.paneCommand)
        return nullptr;
    return m_entry.paneCommand();
}

void KTalvoEntryNotifications::hovered(const FunctionInfo& info, bool hovered)
{
    QVariantMap params = info.toVariantMap();
    params.insert(QStringLiteral("ai_func_hover_status"), hovered);
    ktalvolog::info(QStringLiteral("KRbTalvoCommand::notifyTalvoEntryHover"),
                    QStringLiteral("notify talvo ai entry hover"));
    // Hover, entry click and setting events go out with an empty id, whereas web clicks pass on
    // the id of the view.
    notify(QString(), QStringLiteral("ai_globalentrypanel_hover_pc"), params);
}

void KTalvoEntryNotifications::entryClick(const QVariantMap& params)
{
    ktalvolog::info(QStringLiteral("KRbTalvoCommand::notifyTalvoEntryClick"),
                    QStringLiteral("notify talvo ai entry click"));
    notify(QString(), QStringLiteral("ai_globalentrypanel_click_pc"), params);
}

void KTalvoEntryNotifications::settingChanged(const QVariantMap& params)
{
    ktalvolog::info(QStringLiteral("KRbTalvoCommand::notifyTalvoSettingChanged"),
                    QStringLiteral("notify talvo setting changed"));
    notify(QString(), QStringLiteral("ai_globalentrypanel_setting_changed_pc"), params);
}

// Requires talvoManager to be set: the lambda calls its copy unchecked. paneClick keeps to this,
// as it gets here only after that callable has returned a manager.
void KTalvoEntryNotifications::waitForScriptObject(KTalvoManager* manager, const QString& talvoId,
                                                   const QVariantMap& params)
{
    QObject* context = m_entry.object;
    // Queued, on copies: the click goes to the view once its script object registered. Each
    // window waits for its own document's view: another window's reply is not its answer. The
    // entry is the connection's context, so the wait ends with it.
    const auto currentManager = m_entry.talvoManager;
    const auto notify = m_entry.notify;
    QObject::connect(
        manager, &KTalvoManager::sigNotifyEvent, context,
        [currentManager, notify, context, params,
         talvoId](const QString& replyId, const QString& eventType, const QVariantMap&) {
            // Waiting for "a", a register reply from "b" is ignored and the wait goes on. With an
            // empty talvoId the first register reply is taken, whichever view sent it.
            if (eventType != QLatin1String("ai_talvo_reply_register_success") ||
                (!talvoId.isEmpty() && replyId != talvoId))
                return;
            // The call is queued, so the manager may have gone since the signal was sent. It is
            // looked up again instead of being captured, and without one the click is dropped.
            KTalvoManager* current = currentManager();
            if (!current)
                return;
            if (notify)
                notify(replyId, kClickWeb, params);
            // A lambda cannot be named in a disconnect, so the null slot is used; it matches every
            // connection from this signal to the entry.
            QObject::disconnect(current, &KTalvoManager::sigNotifyEvent, context, nullptr);
        },
        Qt::QueuedConnection);
}

void KTalvoEntryNotifications::paneClick(const QVariantMap& params)
{
    const QString label = QStringLiteral("KRbTalvoCommand::notifyKtaskpaneltalvoEntryClick");
    ktalvolog::info(label, QStringLiteral("notify ktaskpaneltalvo ai entry click"));
    KCommand* pane = windowPaneCommand();
    if (!pane)
        return;

    // Stays true unless a ready view has taken the click, so the waiting and switching branches
    // still go on to open the pane below.
    bool shouldTrigger = true;
    QString talvoId;
    KCefViewManager::WebViewInitState state = KCefViewManager::Unknown;
    // The callable fills in talvoId and state even when it answers false. If it is missing, state
    // stays Unknown and the last branch runs.
    if (m_entry.webViewInited && m_entry.webViewInited(&talvoId, params, &state)) {
        notify(talvoId, kClickWeb, params);
        shouldTrigger = false;
    } else if (state == KCefViewManager::Uninit_JsTalvoObjUnRegistered) {
        ktalvolog::info(label, QStringLiteral("webstate:  Uninit_JsTalvoObjUnRegistered"));
        KTalvoManager* manager = m_entry.talvoManager ? m_entry.talvoManager() : nullptr;
        if (!manager) {
            ktalvolog::info(label, QStringLiteral("getTalvoManager:  null"));
            // Without a manager nothing could deliver the click later, so the request ends before
            // the pane command is changed or triggered.
            return;
        }
        waitForScriptObject(manager, talvoId, params);
    } else {
        const QVariantMap answer =
            m_entry.existingWebView ? m_entry.existingWebView() : QVariantMap();
        if (answer.value(QStringLiteral("isExistTaskPanelTalvoWebView")).toBool() &&
            m_entry.createAndSwitchWebView)
            m_entry.createAndSwitchWebView(params);
    }

    // "__trigger_source__" on the pane is taken from the first non-empty of open_position, the
    // request's own "__trigger_source__" and entry, else "unknown". With entry "menu", source
    // "toolbar" and no position it is "toolbar"; with position "left" it is "left".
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

    // trigger takes no arguments, so the request travels as properties and these must be set
    // before it.
    pane->setProperty("__trigger_source__", position.isEmpty() ? entry : position);
    pane->setProperty("entry", running.value(QStringLiteral("entry")).toString());
    pane->setProperty("action", running.value(QStringLiteral("action")).toString());
    pane->setProperty("preset_data", running.value(QStringLiteral("preset_data")));
    // An empty key leaves the command's present ai_func_key as it is, while the properties above
    // are written on each request.
    if (!key.isEmpty())
        pane->setProperty("ai_func_key", key);
    pane->setProperty("plugin_name",
                      pluginName.isEmpty() ? QStringLiteral("kwebqortalvo") : pluginName);

    KxTaskPaneContainer* container = m_entry.paneContainer ? m_entry.paneContainer() : nullptr;
    if (!container)
        return;
    KxTaskPaneApiAdapter* active = container->activeItem();
    // The pane already shows this command, so there is nothing to open; its properties have been
    // updated by now all the same.
    if (container->GetVisible() == 2 && active && active->command() == pane) {
        ktalvolog::info(label, QStringLiteral("AI Tab Has Openned"));
        return;
    }
    if (!m_entry.showPaneContainer || !m_entry.showPaneContainer())
        return;
    const char* caller = m_entry.object ? m_entry.object->metaObject()->className() : "";
    pane->setProperty("_Caller_", QLatin1String(caller));
    // A ready view normally makes the trigger needless, but in the pdf application a container
    // with no active item gets it anyway. active was read before the container was shown, so an
    // item that appears through showing does not count.
    const bool pdfWithoutItem =
        !active && m_entry.appName.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
    // The pane's trigger may close the window and the command with it.
    QPointer<KCommand> guard(pane);
    if (shouldTrigger || pdfWithoutItem)
        pane->trigger();
    // An invalid QVariant removes the dynamic property, so "_Caller_" exists only around the
    // trigger. This object may be gone with the window too, hence only locals are used from here
    // on.
    if (guard)
        guard->setProperty("_Caller_", QVariant());
    ktalvolog::info(label, QStringLiteral("trigger ai takspanelcmd"));
}

void KTalvoEntryNotifications::interceptedClick(const QVariantMap& answer,
                                                const QVariantMap& params)
{
    // Both a view that does not intercept and an intercepting answer without an id take the
    // ordinary pane request, since a click without an id could not be addressed.
    if (!answer.value(QStringLiteral("open_intercept")).toBool()) {
        paneClick(params);
        return;
    }
    const QString talvoId = answer.value(QStringLiteral("talvoId")).toString();
    if (talvoId.isEmpty()) {
        paneClick(params);
        return;
    }
    notify(talvoId, kClickWeb, params);
    KCommand* pane = windowPaneCommand();
    if (!pane)
        return;
    const QString key = params.value(ktalvokeys::kAiFuncKey).toString();
    if (!key.isEmpty())
        pane->setProperty("ai_func_key", key);
    const QString entry = params.value(QStringLiteral("entry")).toString();
    // Without an entry the source properties stay untouched, even if the request carries
    // "__trigger_source__".
    if (entry.isEmpty())
        return;
    pane->setProperty("__trigger_source__", entry);
    pane->setProperty("_Caller_", QVariant());
    const QString source = params.value(QStringLiteral("__trigger_source__")).toString();
    // The source is written after the entry so that it wins: entry "menu" with source "toolbar"
    // leaves "toolbar". The pane command is not triggered on this path.
    if (!source.isEmpty())
        pane->setProperty("__trigger_source__", source);
}

void KTalvoEntryNotifications::hidePane()
{
    const QString label = QStringLiteral("KRbTalvoCommand::hideTaskPaneTalvo");
    ktalvolog::info(label, QStringLiteral("hideTaskPaneTalvo"));
    // Asks for the command directly, without the window test of windowPaneCommand, so a missing
    // command may be logged here.
    KCommand* pane = m_entry.paneCommand ? m_entry.paneCommand() : nullptr;
    if (!pane)
        return;
    pane->setVisible(false);
    pane->setCheckedHint(false);
    ktalvolog::info(label, QStringLiteral("hide taskpane talvo"));
}

void KTalvoEntryNotifications::showToast(const QString& text)
{
    showToastOver(m_host.currentMainWindow(), text);
}

void KTalvoEntryNotifications::showToastOver(KxMainWindow* window, const QString& text)
{
    // A null window and a window without an active view end the same way, so showToast can pass on
    // the current window unchecked.
    QWidget* view = window ? window->getActiveView() : nullptr;
    if (!view)
        return;
    auto* toast = new Toast(view, Qt::Tool, QString());
    toast->setMessageType(1);
    toast->setText(text);
    toast->setShowStayDuration(5000);
    toast->show(Qt::AlignTop);
}
