// KRbTalvoCommand: the entry's own trigger, the choice of an AI function, its hand-off to the
// companion, and the dispatch of its configured action.
#include "krbtalvocommand.h"

#include "common/ktalvocompanion.h"
#include "common/ktalvodeployment.h"
#include "common/ktalvolog.h"
#include "common/ktalvosdkhostquery.h"
#include "config/ktalvokeys.h"
#include "entry/ktalvoentryconfig.h"
#include "entry/ktalvoentryroster.h"
#include "entry/ktalvofunctionlookup.h"
#include "entry/ktalvotaskpane.h"
#include "report/ktalvoreport.h"

#include "app/kxapplication.h"
#include "command/kcommands.h"
#include "lite/jsonhelper.h"
#include "logger/kxloggerlite.h"
#include "plugins/kappcenterdelegate.h"
#include "plugins/kappmgr.h"
#include "window/kxmainwindow.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

// Only logs and reports the click; no function is chosen or handed off here.
void KRbTalvoCommand::trigger()
{
    KxLoggerLite::writeInfo(ktalvolog::kEntryModule, QStringLiteral("KRbTalvoCommand::trigger"));
    ktalvoreport::reportEntryEvent(m_appName, entrance(), QStringLiteral("ai_click"), QString());
    ktalvoreport::reportPageShow(QStringLiteral("AIGlobalEntry"), m_appName, 1);
}

// Reports a document's first showing once per process. The early returns record nothing, so a call
// made while hidden or without a document does not use up that one report.
void KRbTalvoCommand::reportAiShow()
{
    if (!isVisible())
        return;
    bool hasDocument = false;
    const quint64 documentId = ktalvoreport::activeDocumentId(&hasDocument);
    if (!hasDocument)
        return;
    // Shared by the entries of every main window.
    static QHash<quint64, bool> reportedDocuments;
    if (reportedDocuments.contains(documentId))
        return;
    KxLoggerLite::writeInfo(
        ktalvolog::kEntryModule,
        QStringLiteral("%1 ai_show success").arg(QStringLiteral("KRbTalvoCommand::reportAiShow")));
    ktalvoreport::reportEntryEvent(m_appName, entrance(), QStringLiteral("ai_show"),
                                   QStringLiteral("toolbar"));
    reportedDocuments.insert(documentId, true);
}

// Runs a function named by its key on behalf of a caller. The configuration is loaded before the
// lookup because the held list may be empty or still the default one.
void KRbTalvoCommand::onTriggerAiFunc(const QString& caller, const QString& aiFuncKey)
{
    if (ignoresBroadcast())
        return;
    // Set before onAiFuncCalled, since triggerEntryliteTalvo reads it back for the hand-off. An
    // empty caller is stored too, which clears the one left by an earlier call.
    setProperty("_Caller_", caller);
    loadEntryConfig();
    // A copy of the record, so the "open_position" added below goes with this call and does not
    // stay in the held configuration.
    FunctionInfo info = ktalvofunctionlookup::findFuncEntryInfo(m_entryInfo.childList, aiFuncKey);
    if (!caller.isEmpty())
        info.baseInfo.customParams.insert(QStringLiteral("open_position"), caller);
    onAiFuncCalled(info);
}

void KRbTalvoCommand::onAiFuncCalled(const FunctionInfo& info)
{
    ktalvolog::info(QStringLiteral("KRbTalvoCommand::onAiFuncCalled"),
                    JsonHelper::variantMapSerialize(info.toVariantMap()));
    m_showRequest.choose(info);
    const QString& key = info.baseInfo.aiFuncKey;
    if (key.compare(QLatin1String("ai_func_setting"), Qt::CaseInsensitive) != 0) {
        triggerEntryliteTalvo();
    } else if (ktalvodeployment::isIntranet(KTalvoSdkHostQuery::instance())) {
        onShowAISettingsOnIntranet();
    } else {
        ktalvocompanion::invokeAISetting(m_appName);
    }
}

void KRbTalvoCommand::triggerEntryliteTalvo()
{
    const QString label = QStringLiteral("KRbTalvoCommand::triggerEntryliteTalvo");
    QObject* companion = KTalvoSdkHostQuery::instance().companion();
    if (!companion) {
        KxLoggerLite::writeInfo(ktalvolog::kEntryModule,
                                QStringLiteral("%1 obj  is nullptr").arg(label));
        return;
    }
    const QVariantMap params =
        m_showRequest.handOffParams(property("_Caller_").toString(), entrance());
    if (!ktalvocompanion::triggerTalvo(companion, qobject_cast<QWidget*>(host()), m_visibleKey,
                                       params)) {
        KxLoggerLite::writeInfo(ktalvolog::kEntryModule,
                                QStringLiteral("%1 invokeMethod trigger error").arg(label));
        return;
    }
    // The companion's answer comes back to this window.
    KTalvoEntryRoster::handedOff(this, params.value(ktalvokeys::kAiFuncKey).toString());
}

void KRbTalvoCommand::execAiFuncAction(int action, const QVariantMap& params)
{
    m_showRequest.execAiFuncAction(action, params);
}

void KRbTalvoCommand::runApp(const QVariantMap& params)
{
    const QVariantMap customParams = params.value(ktalvokeys::kCustomParams).toMap();
    KxApplication* app = KTalvoSdkHostQuery::instance().application();
    KAppCenterDelegate* delegate = app ? app->getAppCenterDelegate() : nullptr;
    if (!delegate)
        return;
    KAppMgr* manager = KAppMgr::getInstance();
    if (!manager)
        return;
    const QString appId = params.value(ktalvokeys::kAppId).toString();
    if (!manager->getApp(appId))
        return;
    QVariantMap call;
    call.insert(QStringLiteral("appId"), appId);
    call.insert(QStringLiteral("appCmdObj"), customParams.value(QStringLiteral("appCmdObj")));
    call.insert(QStringLiteral("action"),
                customParams.value(QStringLiteral("app_action")).toString());
    call.insert(QStringLiteral("FunctionInfo"), params);
    call.insert(QStringLiteral("entrance"), customParams.value(QStringLiteral("run_app_entrance")));
    call.insert(QStringLiteral("_APP_SRC_"), customParams.value(QStringLiteral("open_position")));
    delegate->callByName(QStringLiteral("runAppByCmdObj"), call);
}

// Triggers the main window's command named by "cmd_id", and does nothing when the window, the id
// or the command is missing.
void KRbTalvoCommand::triggerCmd(const QVariantMap& params)
{
    KxMainWindow* window = ktalvotaskpane::getMainWindow(this);
    if (!window)
        return;
    const QString id = params.value(ktalvokeys::kCmdId).toString();
    if (id.isEmpty())
        return;
    KCommands* commands = window->commands();
    KCommand* command = commands ? commands->command(id) : nullptr;
    if (!command)
        return;
    const QString caller =
        params.value(ktalvokeys::kCustomParams).toMap().value(QStringLiteral("from")).toString();
    // With no "from" in the custom parameters the command's "_Caller_" property is left as it is.
    if (caller.isEmpty()) {
        command->trigger();
        return;
    }
    // The command may be destroyed by its own trigger (a window closing, say).
    QPointer<KCommand> guard(command);
    // The property must be in place before trigger, so that handlers running inside it can read
    // the caller. It is emptied afterwards so that a later trigger from elsewhere does not appear
    // to come from this one.
    command->setProperty("_Caller_", caller);
    command->trigger();
    if (guard)
        guard->setProperty("_Caller_", QVariant(QString()));
}

void KRbTalvoCommand::onReportAIFuncClick(const FunctionInfo& info, const QString& position)
{
    ktalvoreport::reportFuncClick(info.baseInfo.aiFuncKey, position, m_appName, 1, QString());
}

void KRbTalvoCommand::onGetFirstValidTaskPanelFuncEntryInfo(QVariantMap& result)
{
    // Answered once, by the current window's entry; another entry's answer would overwrite it.
    if (ignoresBroadcast())
        return;
    loadEntryConfig();
    // Replaces the whole map instead of merging into it; an entry that ignores the broadcast
    // leaves result untouched.
    result = ktalvoentryconfig::getFirstValidFuncEntryInfo(m_entryInfo.childList, m_equityStatus,
                                                           m_isDefaultConfig, true, m_appName)
                 .toVariantMap();
}

// Looks the key up in the loaded list and, unlike the query above, passes neither the equity
// status nor the default flag to the lookup.
void KRbTalvoCommand::onQueryFunctionInfo(const QString& aiFuncKey, QVariantMap& result)
{
    if (ignoresBroadcast())
        return;
    loadEntryConfig();
    result =
        ktalvofunctionlookup::findFuncEntryInfo(m_entryInfo.childList, aiFuncKey).toVariantMap();
}
