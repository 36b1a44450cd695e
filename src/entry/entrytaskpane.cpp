// KRbTalvoCommand: the companion's show requests and the access check before the assistant's pane
// opens, forwarded to the entry's KTalvoShowRequest; the pane command itself.
#include "krbtalvocommand.h"

#include "common/ktalvolog.h"
#include "common/ktalvosdkhostquery.h"
#include "config/ktalvokeys.h"
#include "entry/ktalvoentryroster.h"
#include "entry/ktalvofunctionlookup.h"
#include "entry/ktalvonotify.h"
#include "entry/ktalvotaskpane.h"

#include "command/kcommand.h"
#include "window/kxmainwindow.h"

using namespace ktalvotaskpane;

KTalvoShowRequest::Entry KRbTalvoCommand::showRequestEntry()
{
    KTalvoShowRequest::Entry entry;
    entry.appName = m_appName;
    entry.visibleKey = [this] { return m_visibleKey; };
    entry.configuredFunction = [this](const QString& key) {
        loadEntryConfig();
        return ktalvofunctionlookup::findFuncEntryInfo(m_entryInfo.childList, key);
    };
    entry.hasMainWindow = [this] { return getMainWindow(this) != nullptr; };
    entry.companion = [] { return KTalvoSdkHostQuery::instance().companion(); };
    entry.accessReceiver = this;
    entry.notifyBusiness = [this](const QVariantMap& params) { notifyTalvoEntryClick(params); };
    entry.runApp = [this](const QVariantMap& params) { runApp(params); };
    entry.triggerCmd = [this](const QVariantMap& params) { triggerCmd(params); };
    entry.existingWebView = [this] { return checkExistTalvoWebView(this); };
    entry.interceptedClick = [this](const QVariantMap& answer, const QVariantMap& params) {
        notifyInterceptedEntryClick(answer, params);
    };
    entry.paneClick = [this](const QVariantMap& params) {
        notifyKtaskpaneltalvoEntryClick(params);
    };
    return entry;
}

void KRbTalvoCommand::onShowQORTalvoAI(const QVariantMap& params)
{
    // The companion's emission reaches every entry; the roster hands it to the one that shows it.
    if (!isCompanionBroadcast())
        m_showRequest.show(params);
}

bool KRbTalvoCommand::openTaskPanelCheckAIAccess(const QVariantMap& params)
{
    // The check and its later answer, which arrives in onOpenTaskPanelCheckAIAccess(), go to the
    // same m_showRequest, which carries the request between the two.
    return m_showRequest.openTaskPanelCheckAIAccess(params);
}

void KRbTalvoCommand::onOpenTaskPanelCheckAIAccess(bool allowed, const QVariantMap& params)
{
    Q_UNUSED(params);
    m_showRequest.onOpenTaskPanelCheckAIAccess(allowed);
}

void KRbTalvoCommand::notifyInterceptedEntryClick(const QVariantMap& answer,
                                                  const QVariantMap& params)
{
    // Interception needs both open_intercept and a view id. If either is missing, the click takes
    // the ordinary way through notifyKtaskpaneltalvoEntryClick().
    if (!answer.value(QStringLiteral("open_intercept")).toBool()) {
        notifyKtaskpaneltalvoEntryClick(params);
        return;
    }
    const QString talvoId = answer.value(QStringLiteral("talvoId")).toString();
    if (talvoId.isEmpty()) {
        notifyKtaskpaneltalvoEntryClick(params);
        return;
    }
    // The existing view gets the click directly. What follows brings the pane command's properties
    // up to date and does not trigger it.
    ktalvonotify::notifyTalvoManagerEvent(talvoId, QStringLiteral("ai_globalentrypanel_click_web"),
                                          params, m_appName);
    KxMainWindow* window = getMainWindow(this);
    KCommand* pane = window ? getTaskPaneTalvoCommand(window) : nullptr;
    if (!pane)
        return;
    const QString key = params.value(ktalvokeys::kAiFuncKey).toString();
    // Without a key the pane keeps the one it had.
    if (!key.isEmpty())
        pane->setProperty("ai_func_key", key);
    const QString entry = params.value(QStringLiteral("entry")).toString();
    // Without an entry the trigger source and the caller mark of the pane are left untouched.
    if (entry.isEmpty())
        return;
    pane->setProperty("__trigger_source__", entry);
    // Setting an invalid QVariant removes the dynamic property, so no caller mark is left from an
    // earlier trigger.
    pane->setProperty("_Caller_", QVariant());
    const QString source = params.value(QStringLiteral("__trigger_source__")).toString();
    // A source given in the parameters outranks the entry: entry "a" with source "b" leaves "b" on
    // the pane.
    if (!source.isEmpty())
        pane->setProperty("__trigger_source__", source);
}

void KRbTalvoCommand::hideTaskPaneTalvo()
{
    const QString label = QStringLiteral("KRbTalvoCommand::hideTaskPaneTalvo");
    ktalvolog::info(label, QStringLiteral("hideTaskPaneTalvo"));
    KCommand* pane = getTaskPaneTalvoCommand(getMainWindow(this));
    if (!pane)
        return;
    // Visibility and checked state are reset together, so a button bound to the command does not
    // look pressed while the pane is hidden.
    pane->setVisible(false);
    pane->setCheckedHint(false);
    ktalvolog::info(label, QStringLiteral("hide taskpane talvo"));
}

void KRbTalvoCommand::updateTaskPanelTalvoVisible(bool exists)
{
    for (const QPointer<KRbTalvoCommand>& entry : KTalvoEntryRoster::everyEntry(this)) {
        if (entry)
            Q_EMIT entry->sigExistTaskPanelAIFuncChanged(exists, entry->m_visibleKey);
    }
}
