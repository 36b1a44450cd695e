#include "entry/ktalvoentrydispatch.h"

#include "common/ktalvocompanion.h"
#include "common/ktalvodeployment.h"
#include "common/ktalvohostquery.h"
#include "common/ktalvolog.h"
#include "config/ktalvokeys.h"
#include "entry/ktalvoentryconfig.h"
#include "entry/ktalvoentryevents.h"
#include "entry/ktalvofunctionlookup.h"
#include "entry/ktalvoshowrequest.h"
#include "report/ktalvoreport.h"

#include "command/kcommand.h"
#include "command/kcommands.h"
#include "lite/jsonhelper.h"
#include "logger/kxloggerlite.h"

#include <QHash>
#include <QPointer>

#include <utility>

KTalvoEntryDispatch::KTalvoEntryDispatch(const KTalvoHostQuery& host, Entry entry,
                                         KTalvoEntryEvents* configuration,
                                         KTalvoShowRequest* showRequest)
    : m_host(host)
    , m_entry(std::move(entry))
    , m_configuration(configuration)
    , m_showRequest(showRequest)
{
}

QString KTalvoEntryDispatch::entrance() const
{
    return m_entry.entrance ? m_entry.entrance() : QString();
}

void KTalvoEntryDispatch::trigger()
{
    KxLoggerLite::writeInfo(ktalvolog::kEntryModule, QStringLiteral("KRbTalvoCommand::trigger"));
    ktalvoreport::reportEntryEvent(m_entry.appName, entrance(), QStringLiteral("ai_click"),
                                   QString());
    ktalvoreport::reportPageShow(QStringLiteral("AIGlobalEntry"), m_entry.appName, 1);
}

void KTalvoEntryDispatch::reportAiShow()
{
    if (!m_entry.isShown || !m_entry.isShown() || !m_entry.activeDocument)
        return;
    bool hasDocument = false;
    const quint64 documentId = m_entry.activeDocument(&hasDocument);
    if (!hasDocument)
        return;
    // Shared by the entries of every main window.
    static QHash<quint64, bool> reportedDocuments;
    if (reportedDocuments.contains(documentId))
        return;
    KxLoggerLite::writeInfo(
        ktalvolog::kEntryModule,
        QStringLiteral("%1 ai_show success").arg(QStringLiteral("KRbTalvoCommand::reportAiShow")));
    ktalvoreport::reportEntryEvent(m_entry.appName, entrance(), QStringLiteral("ai_show"),
                                   QStringLiteral("toolbar"));
    reportedDocuments.insert(documentId, true);
}

void KTalvoEntryDispatch::triggerAiFunc(const QString& caller, const QString& aiFuncKey)
{
    if (m_entry.setCaller)
        m_entry.setCaller(caller);
    m_configuration->load();
    FunctionInfo info =
        ktalvofunctionlookup::findFuncEntryInfo(m_configuration->entryInfo().childList, aiFuncKey);
    if (!caller.isEmpty())
        info.baseInfo.customParams.insert(QStringLiteral("open_position"), caller);
    choose(info);
}

void KTalvoEntryDispatch::choose(const FunctionInfo& info)
{
    ktalvolog::info(QStringLiteral("KRbTalvoCommand::onAiFuncCalled"),
                    JsonHelper::variantMapSerialize(info.toVariantMap()));
    m_showRequest->choose(info);
    const QString& key = info.baseInfo.aiFuncKey;
    if (key.compare(QLatin1String("ai_func_setting"), Qt::CaseInsensitive) != 0) {
        handOff();
    } else if (ktalvodeployment::isIntranet(m_host)) {
        if (m_entry.runSettings)
            m_entry.runSettings();
    } else if (m_entry.companionSettings) {
        m_entry.companionSettings();
    }
}

void KTalvoEntryDispatch::handOff()
{
    const QString label = QStringLiteral("KRbTalvoCommand::triggerEntryliteTalvo");
    QObject* companion = m_host.companion();
    if (!companion) {
        KxLoggerLite::writeInfo(ktalvolog::kEntryModule,
                                QStringLiteral("%1 obj  is nullptr").arg(label));
        return;
    }
    const QVariantMap params =
        m_showRequest->handOffParams(m_entry.caller ? m_entry.caller() : QString(), entrance());
    const QString visibleKey = m_entry.visibleKey ? m_entry.visibleKey() : QString();
    if (!ktalvocompanion::triggerTalvo(companion, m_entry.window ? m_entry.window() : nullptr,
                                       visibleKey, params)) {
        KxLoggerLite::writeInfo(ktalvolog::kEntryModule,
                                QStringLiteral("%1 invokeMethod trigger error").arg(label));
        return;
    }
    if (m_entry.handedOff)
        m_entry.handedOff(params.value(ktalvokeys::kAiFuncKey).toString());
}

void KTalvoEntryDispatch::runApp(const QVariantMap& params)
{
    const QString appId = params.value(ktalvokeys::kAppId).toString();
    if (m_host.appPresence(appId) != KTalvoHostQuery::AppPresence::Present ||
        !m_entry.runAppByCmdObj)
        return;
    const QVariantMap customParams = params.value(ktalvokeys::kCustomParams).toMap();
    QVariantMap call;
    call.insert(QStringLiteral("appId"), appId);
    call.insert(QStringLiteral("appCmdObj"), customParams.value(QStringLiteral("appCmdObj")));
    call.insert(QStringLiteral("action"),
                customParams.value(QStringLiteral("app_action")).toString());
    call.insert(QStringLiteral("FunctionInfo"), params);
    call.insert(QStringLiteral("entrance"), customParams.value(QStringLiteral("run_app_entrance")));
    call.insert(QStringLiteral("_APP_SRC_"), customParams.value(QStringLiteral("open_position")));
    m_entry.runAppByCmdObj(call);
}

void KTalvoEntryDispatch::triggerCmd(const QVariantMap& params)
{
    KCommands* commands = m_entry.windowCommands ? m_entry.windowCommands() : nullptr;
    if (!commands)
        return;
    const QString id = params.value(ktalvokeys::kCmdId).toString();
    if (id.isEmpty())
        return;
    KCommand* command = commands->command(id);
    if (!command)
        return;
    const QString caller =
        params.value(ktalvokeys::kCustomParams).toMap().value(QStringLiteral("from")).toString();
    if (caller.isEmpty()) {
        command->trigger();
        return;
    }
    // The command may be destroyed by its own trigger (a window closing, say).
    QPointer<KCommand> guard(command);
    command->setProperty("_Caller_", caller);
    command->trigger();
    if (guard)
        guard->setProperty("_Caller_", QVariant(QString()));
}

void KTalvoEntryDispatch::reportFuncClick(const FunctionInfo& info, const QString& position)
{
    ktalvoreport::reportFuncClick(info.baseInfo.aiFuncKey, position, m_entry.appName, 1, QString());
}

QVariantMap KTalvoEntryDispatch::firstValidTaskPanelFunc()
{
    m_configuration->load();
    return ktalvoentryconfig::getFirstValidFuncEntryInfo(
               m_configuration->entryInfo().childList, m_configuration->equityStatus(),
               m_configuration->isDefaultConfig(), true, m_entry.appName)
        .toVariantMap();
}

QVariantMap KTalvoEntryDispatch::functionInfo(const QString& aiFuncKey)
{
    m_configuration->load();
    return ktalvofunctionlookup::findFuncEntryInfo(m_configuration->entryInfo().childList,
                                                   aiFuncKey)
        .toVariantMap();
}
