// KRbTalvoCommand: the companion's show requests, the access check before the assistant's pane
// opens, and the pane command itself.
#include "krbtalvocommand.h"

#include "common/ktalvohost.h"
#include "common/ktalvolog.h"
#include "config/ktalvoentrytypes.h"
#include "config/ktalvokeys.h"
#include "entry/ktalvocompanion.h"
#include "entry/ktalvofunctionlookup.h"
#include "entry/ktalvonotify.h"
#include "entry/ktalvotaskpane.h"

#include "jsonhelper.h"
#include "kcommand.h"
#include "kxmainwindow.h"

using namespace ktalvotaskpane;

void KRbTalvoCommand::onShowQORTalvoAI(const QVariantMap& params)
{
    if (ignoresBroadcast())
        return;
    const QString label = QStringLiteral("KRbTalvoCommand::onShowQORTalvoAI");
    ktalvolog::info(label, JsonHelper::variantMapSerialize(params));
    if (!getMainWindow(this))
        return;

    FunctionInfo record;
    const QString key = params.value(ktalvokeys::kAiFuncKey).toString();
    if (key.isEmpty()) {
        ktalvolog::info(label, QStringLiteral("aiFuncKey is empty"));
        record.execAction = OpenTaskPanel;
    } else if (key == m_currentFuncInfo.baseInfo.aiFuncKey) {
        ktalvolog::info(label, QStringLiteral("aiFuncKey is same with curr saved"));
        record = m_currentFuncInfo;
        m_currentFuncInfo.reset();
    } else {
        ktalvolog::info(label, QStringLiteral("aiFuncKey is not same with curr saved"));
        loadEntryConfig();
        record = ktalvofunctionlookup::findFuncEntryInfo(m_entryInfo.childList, key);
    }
    const QString forceKey = QStringLiteral("ai_force_open_taskpanel");
    if (params.contains(forceKey) && params.value(forceKey).toBool())
        record.execAction = OpenTaskPanel;

    QVariantMap dispatch = record.toVariantMap();
    ktalvolog::info(label, JsonHelper::variantMapSerialize(dispatch));
    ktalvofunctionlookup::mergeRequestParams(params, dispatch);
    execAiFuncAction(record.execAction, dispatch);
}

bool KRbTalvoCommand::openTaskPanelCheckAIAccess(const QVariantMap& params)
{
    m_pendingPaneParams = params;
    QString position = params.value(QStringLiteral("open_position")).toString();
    if (position.isEmpty())
        position = QStringLiteral("toolbar");
    const QVariantMap request{{QStringLiteral("entryId"), m_visibleKey},
                              {QStringLiteral("comp"), m_appName},
                              {QStringLiteral("open_position"), position},
                              {QStringLiteral("product_name"),
                               QStringLiteral("qor-") + m_appName + QStringLiteral("-pc")},
                              {QStringLiteral("ai_type"), QStringLiteral("AI_assistant")},
                              {QStringLiteral("intention_code"),
                               QStringLiteral("qor_") + m_appName + QStringLiteral("_historical")}};
    QObject* companion = ktalvohost::companionObject();
    if (!companion)
        return false;
    const bool allowed = ktalvocompanion::checkAIAccess(
        companion, request, this, QStringLiteral("onOpenTaskPanelCheckAIAccess"));
    if (!allowed)
        m_pendingPaneParams.clear();
    return allowed;
}

void KRbTalvoCommand::onOpenTaskPanelCheckAIAccess(bool allowed, const QVariantMap& params)
{
    Q_UNUSED(params);
    if (!allowed) {
        m_pendingPaneParams.clear();
        return;
    }
    // The handlers below may start another request; this one is taken out first.
    const QVariantMap pending = m_pendingPaneParams;
    m_pendingPaneParams.clear();
    if (!pending.value(QStringLiteral("isCallFromWeb")).toBool()) {
        const QVariantMap answer = checkExistTalvoWebView(this);
        if (answer.value(QStringLiteral("isExistTaskPanelTalvoWebView")).toBool()) {
            notifyInterceptedEntryClick(answer, pending);
            return;
        }
    }
    notifyKtaskpaneltalvoEntryClick(pending);
}

void KRbTalvoCommand::notifyInterceptedEntryClick(const QVariantMap& answer,
                                                  const QVariantMap& params)
{
    if (!answer.value(QStringLiteral("open_intercept")).toBool()) {
        notifyKtaskpaneltalvoEntryClick(params);
        return;
    }
    const QString talvoId = answer.value(QStringLiteral("talvoId")).toString();
    if (talvoId.isEmpty()) {
        notifyKtaskpaneltalvoEntryClick(params);
        return;
    }
    ktalvonotify::notifyTalvoManagerEvent(talvoId, QStringLiteral("ai_globalentrypanel_click_web"),
                                          params, m_appName);
    KxMainWindow* window = getMainWindow(this);
    KCommand* pane = window ? getTaskPaneTalvoCommand(window) : nullptr;
    if (!pane)
        return;
    const QString key = params.value(ktalvokeys::kAiFuncKey).toString();
    if (!key.isEmpty())
        pane->setProperty("ai_func_key", key);
    const QString entry = params.value(QStringLiteral("entry")).toString();
    if (entry.isEmpty())
        return;
    pane->setProperty("__trigger_source__", entry);
    pane->setProperty("_Caller_", QVariant());
    const QString source = params.value(QStringLiteral("__trigger_source__")).toString();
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
    pane->setVisible(false);
    pane->setCheckedHint(false);
    ktalvolog::info(label, QStringLiteral("hide taskpane talvo"));
}

void KRbTalvoCommand::updateTaskPanelTalvoVisible(bool exists)
{
    Q_EMIT sigExistTaskPanelAIFuncChanged(exists, m_visibleKey);
}
