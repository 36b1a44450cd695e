/*
 * Carries a chosen function from its hand-off to the action it finally runs. choose() stores it,
 * handOffParams() describes it for the companion, and show() takes it back by key or looks up a
 * configured one, then dispatches on its action number. Opening the task pane takes a second round
 * trip: the parameters wait in a single slot until the access answer arrives, so a newer request
 * replaces one still waiting.
 */
#include "entry/ktalvoshowrequest.h"

#include "common/ktalvocompanion.h"
#include "common/ktalvolog.h"
#include "config/ktalvoentrytypes.h"
#include "config/ktalvokeys.h"
#include "entry/ktalvofunctionlookup.h"

#include "lite/jsonhelper.h"

#include <utility>

namespace {
// Where a request handed to the companion came from; the first rule that matches.
QString handOffEntry(const QString& caller, const QString& appName, const QString& entrance,
                     const QVariantMap& customParams)
{
    // The order matters: a KShortcut caller whose custom parameters say "tab_vip" is still
    // reported as "shortcut".
    if (caller == QLatin1String("KMenuWidgetTriggerItemQA_Mouse_Clicked"))
        return QStringLiteral("toolbar_search");
    if (caller == QLatin1String("KShortcut"))
        return QStringLiteral("shortcut");
    if (appName == QLatin1String("pdf") && entrance == QLatin1String("ViewRightMenu"))
        return QStringLiteral("rightclick");
    if (caller == QLatin1String("qor_document_assistant_tab"))
        return QStringLiteral("qor_document_assistant_tab");
    const QString position =
        customParams.value(QStringLiteral("open_position"), QStringLiteral("toolbar")).toString();
    // Any other position is reported as "toolbar", whatever its text.
    if (position == QLatin1String("tab_vip"))
        return QStringLiteral("tab_vip");
    return QStringLiteral("toolbar");
}

void run(const std::function<void(const QVariantMap&)>& action, const QVariantMap& params)
{
    if (action)
        action(params);
}
} // namespace

KTalvoShowRequest::KTalvoShowRequest(Entry entry) : m_entry(std::move(entry)) {}

void KTalvoShowRequest::choose(const FunctionInfo& info)
{
    m_currentFuncInfo = info;
}

void KTalvoShowRequest::reset()
{
    m_currentFuncInfo.reset();
}

QVariantMap KTalvoShowRequest::handOffParams(const QString& caller, const QString& entrance) const
{
    // Reads the choice without clearing it, because show() compares against it later.
    const QVariantMap& customParams = m_currentFuncInfo.baseInfo.customParams;
    return {
        {ktalvokeys::kAiFuncKey, m_currentFuncInfo.baseInfo.aiFuncKey},
        {ktalvokeys::kCustomParams, customParams},
        {ktalvokeys::kPluginName, m_currentFuncInfo.pluginName},
        {QStringLiteral("entry"), handOffEntry(caller, m_entry.appName, entrance, customParams)}};
}

void KTalvoShowRequest::show(const QVariantMap& params)
{
    const QString label = QStringLiteral("KRbTalvoCommand::onShowQORTalvoAI");
    ktalvolog::info(label, JsonHelper::variantMapSerialize(params));
    // Leaving here keeps the chosen function, so a later request with its key can still take it.
    if (!m_entry.hasMainWindow || !m_entry.hasMainWindow())
        return;

    FunctionInfo record;
    const QString key = params.value(ktalvokeys::kAiFuncKey).toString();
    // Tested before the comparison below, so an empty key cannot match a chosen function whose own
    // key is empty.
    if (key.isEmpty()) {
        ktalvolog::info(label, QStringLiteral("aiFuncKey is empty"));
        record.execAction = OpenTaskPanel;
    } else if (key == m_currentFuncInfo.baseInfo.aiFuncKey) {
        ktalvolog::info(label, QStringLiteral("aiFuncKey is same with curr saved"));
        record = m_currentFuncInfo;
        // The choice is good for one request: a second one with the same key goes to the
        // configured function. The comparison above respects letter case, and a request with a
        // different key leaves the choice in place.
        m_currentFuncInfo.reset();
    } else {
        ktalvolog::info(label, QStringLiteral("aiFuncKey is not same with curr saved"));
        if (m_entry.configuredFunction)
            record = m_entry.configuredFunction(key);
    }
    const QString forceKey = QStringLiteral("ai_force_open_taskpanel");
    if (params.contains(forceKey) && params.value(forceKey).toBool())
        record.execAction = OpenTaskPanel;

    // Built after the forced action is set, so the map is made from the final record. The merge
    // may change entries of the map, but the action that runs is read from the record.
    QVariantMap dispatch = record.toVariantMap();
    ktalvolog::info(label, JsonHelper::variantMapSerialize(dispatch));
    ktalvofunctionlookup::mergeRequestParams(params, dispatch);
    execAiFuncAction(record.execAction, dispatch);
}

void KTalvoShowRequest::execAiFuncAction(int action, const QVariantMap& params)
{
    switch (action) {
    case NotifyBusiness:
        run(m_entry.notifyBusiness, params);
        break;
    case OpenTaskPanel:
        // The result is dropped here; the pane itself is opened from
        // onOpenTaskPanelCheckAIAccess().
        openTaskPanelCheckAIAccess(params);
        break;
    case RunApp:
        run(m_entry.runApp, params);
        break;
    case TriggerCmd:
        run(m_entry.triggerCmd, params);
        break;
    default:
        break;
    }
}

bool KTalvoShowRequest::openTaskPanelCheckAIAccess(const QVariantMap& params)
{
    // Stored before the check is made, so the parameters are in place even if the answer arrives
    // during that call.
    m_pendingPaneParams = params;
    QString position = params.value(QStringLiteral("open_position")).toString();
    if (position.isEmpty())
        position = QStringLiteral("toolbar");
    const QString& appName = m_entry.appName;
    // For the application name "pdf" this gives the product name "qor-pdf-pc" and the intention
    // code "qor_pdf_historical".
    const QVariantMap request{
        {QStringLiteral("entryId"), m_entry.visibleKey ? m_entry.visibleKey() : QString()},
        {QStringLiteral("comp"), appName},
        {QStringLiteral("open_position"), position},
        {QStringLiteral("product_name"), QStringLiteral("qor-") + appName + QStringLiteral("-pc")},
        {QStringLiteral("ai_type"), QStringLiteral("AI_assistant")},
        {QStringLiteral("intention_code"),
         QStringLiteral("qor_") + appName + QStringLiteral("_historical")}};
    QObject* companion = m_entry.companion ? m_entry.companion() : nullptr;
    if (!companion)
        return false;
    const bool allowed = ktalvocompanion::checkAIAccess(
        companion, request, m_entry.accessReceiver, QStringLiteral("onOpenTaskPanelCheckAIAccess"));
    if (!allowed)
        m_pendingPaneParams.clear();
    return allowed;
}

void KTalvoShowRequest::onOpenTaskPanelCheckAIAccess(bool allowed)
{
    if (!allowed) {
        m_pendingPaneParams.clear();
        return;
    }
    // The handlers below may start another request; this one is taken out first.
    const QVariantMap pending = m_pendingPaneParams;
    m_pendingPaneParams.clear();
    // A request marked as coming from the web skips the lookup of an existing web view and goes
    // straight to paneClick; without the mark the lookup is made.
    if (!pending.value(QStringLiteral("isCallFromWeb")).toBool()) {
        const QVariantMap answer =
            m_entry.existingWebView ? m_entry.existingWebView() : QVariantMap();
        if (answer.value(QStringLiteral("isExistTaskPanelTalvoWebView")).toBool()) {
            if (m_entry.interceptedClick)
                m_entry.interceptedClick(answer, pending);
            // An existing web view ends the request here even when no interceptedClick is set, so
            // paneClick does not run as well.
            return;
        }
    }
    run(m_entry.paneClick, pending);
}
