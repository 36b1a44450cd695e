#include "knumotalvocommand.h"

#include "common/ktalvocompanion.h"
#include "common/ktalvodeployment.h"
#include "common/ktalvosdkhostquery.h"
#include "entry/ktalvoaccountsdk.h"
#include "report/ktalvoreport.h"
#include "rules/ktalvoentrykcommonaiutil.h"

#include "account/kaccountsdk.h"
#include "app/kcoreapplication.h"
#include "usage/kdcinfoc.h"
#include "usage/kdcinfocdetail.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMetaObject>
#include <QUuid>

namespace {
using Fields = QHash<QString, QString>;

// Used both as the rate handed to the sink and as the input of the "rp" tag, so that the events
// state the rate they were posted with.
constexpr KDcProbability kShowSampling = 1000;
const QString kToolbar = QStringLiteral("toolbar");

void postShow(KDcInfoC* sink, const QString& name, const Fields& fields)
{
    sink->postGeneralEvent(name, fields, 0, 0, kShowSampling, true);
}

// The SDK chain can break at any link; a missing application, SDK or account gives the same empty
// string as a signed-out user.
QString accountUserId()
{
    const KCoreApplication* app = KCoreApplication::instance();
    const KAccountSDK* sdk = app ? app->getAccountSDK() : nullptr;
    const KAccount* account = sdk ? sdk->getAccount(QString()) : nullptr;
    return account && account->isLoggedIn() ? account->userId() : QString();
}

// "numo_show" and "ai_show" of one visible function, or "sorva_show" alone for the branded
// analysis assistant.
void reportFunctionShow(const FunctionInfo& function)
{
    KDcInfoC* sink = KDcInfoC::instance();
    bool hasDocument = false;
    ktalvoreport::activeDocumentId(&hasDocument);
    if (!sink || !hasDocument)
        return;
    const ktalvoreport::DocumentIds ids = ktalvoreport::currentDocumentIds();
    const QString rp = ktalvoreport::samplingTag(kShowSampling);

    Fields a{{QStringLiteral("unique_id"), QUuid::createUuid().toString(QUuid::Id128).toUpper()},
             {QStringLiteral("integritycheckvalue"), ids.integrityCheckValue},
             {QStringLiteral("cloud_file_id"), ids.cloudFileId}};
    Fields c;
    const QVariantMap& custom = function.baseInfo.customParams;
    const QString theme = custom.value(QStringLiteral("ai_theme")).toString();
    const QString app = custom.value(QStringLiteral("ai_app")).toString();
    const QString type = custom.value(QStringLiteral("ai_type")).toString();
    QString name = function.baseInfo.aiFuncKey;

    if (name == QLatin1String("analysis_assistant")) {
        if (KNumoTalvoCommand::isSorvaDockPanelShown()) {
            const QString plugin = QStringLiteral("ktalvoentry");
            postShow(sink, QStringLiteral("sorva_show"),
                     {{QStringLiteral("ai_app"), QStringLiteral("talvochat")},
                      {QStringLiteral("position"), kToolbar},
                      {QStringLiteral("comp"), QStringLiteral("numo")},
                      {QStringLiteral("ai_theme"), QStringLiteral("talvochat")},
                      {QStringLiteral("plug_version_name"), plugin},
                      {QStringLiteral("plug_version"), KTalvoEntryKCommonAiUtil::getPluginVersion(
                                                           KTalvoSdkHostQuery::instance(), plugin)},
                      {QStringLiteral("rp"), rp}});
            return;
        }
        name = QStringLiteral("insightandquery");
        c.insert(QStringLiteral("entry_type"), QStringLiteral("standalone"));
    } else if (name == QLatin1String("ai_function")) {
        name = QStringLiteral("ai_formula");
        a.insert(QStringLiteral("device_id"), KDcInfoCDetail::getUuid());
        a.insert(QStringLiteral("user_id"), accountUserId());
    } else if (name == QLatin1String("numo_assistant")) {
        c.insert(QStringLiteral("entry_type"), QStringLiteral("collection"));
    }

    a.insert(QStringLiteral("ai_theme"), theme);
    a.insert(QStringLiteral("dt"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    a.insert(QStringLiteral("time_stamp"), QString::number(QDateTime::currentMSecsSinceEpoch()));
    a.insert(QStringLiteral("position"), kToolbar);
    a.insert(QStringLiteral("rp"), rp);

    c.insert(QStringLiteral("comp"), QStringLiteral("numo"));
    c.insert(QStringLiteral("open_position"), kToolbar);
    c.insert(QStringLiteral("position"), kToolbar);
    c.insert(QStringLiteral("ai_theme"), theme);
    c.insert(QStringLiteral("function_name"), name);
    c.insert(QStringLiteral("ai_app"), app);
    c.insert(QStringLiteral("ai_type"), type);
    c.insert(QStringLiteral("integritycheckvalue"), ids.integrityCheckValue);
    c.insert(QStringLiteral("cloud_file_id"), ids.cloudFileId);
    c.insert(QStringLiteral("rp"), rp);

    postShow(sink, QStringLiteral("numo_show"), a);
    postShow(sink, QStringLiteral("ai_show"), c);
}
} // namespace

KNumoTalvoCommand::KNumoTalvoCommand(QObject* host, QObject* parent) : KRbTalvoCommand(host, parent)
{
}

KNumoTalvoCommand::~KNumoTalvoCommand() = default;

void KNumoTalvoCommand::trigger()
{
    reportShownFunctions(entryInfo().childList, equityStatus(), isDefaultConfig());
    if (ktalvodeployment::isIntranet(KTalvoSdkHostQuery::instance())) {
        // The companion answers later with sigHasCotFunction, to the tab's switch commands.
        ktalvocompanion::getGlobalCotSwitchVisibleAsync(KTalvoSdkHostQuery::instance().companion());
    }
    KRbTalvoCommand::trigger();
}

void KNumoTalvoCommand::reportShownFunctions(const QList<ConfigInfo>& list, int equityStatus,
                                             bool isDefaultConfig)
{
    // The rules are asked with an empty application name: the running application.
    const QString appName;
    for (const ConfigInfo& node : list) {
        switch (node.type) {
        case CategoryType: {
            const CategoryInfo category = node.toCategoryInfo();
            if (KTalvoEntryKCommonAiUtil::isCategoryVisible(KTalvoSdkHostQuery::instance(),
                                                            category, equityStatus, node,
                                                            isDefaultConfig, appName))
                reportShownFunctions(category.childList, equityStatus, isDefaultConfig);
            break;
        }
        case FunctionType: {
            const FunctionInfo function = node.toFunctionInfo();
            if (KTalvoEntryKCommonAiUtil::isFunctionVisible(KTalvoSdkHostQuery::instance(),
                                                            function, equityStatus, node,
                                                            isDefaultConfig, appName) &&
                function.baseInfo.aiFuncKey != QLatin1String("ai_func_setting"))
                reportFunctionShow(function);
            break;
        }
        default:
            // Nothing inside a directory is reported.
            break;
        }
    }
}

bool KNumoTalvoCommand::isSorvaDockPanelShown()
{
    if (ktalvoaccountsdk::currentUserId().isEmpty())
        return false;
    return KTalvoSdkHostQuery::instance()
        .pluginValue(QStringLiteral("kqorsorva/dockpanelshow"), false)
        .toBool();
}

void KNumoTalvoCommand::onReportAIFuncClick(const FunctionInfo& info, const QString& position)
{
    if (info.pluginName != QLatin1String("knumoaitoolbox") &&
        info.pluginName != QLatin1String("ktaskpaneltalvo"))
        return;
    KDcInfoC* sink = KDcInfoC::instance();
    if (!sink)
        return;
    const ktalvoreport::DocumentIds ids = ktalvoreport::currentDocumentIds();
    const QVariantMap& custom = info.baseInfo.customParams;
    const Fields fields{
        {QStringLiteral("ai_app"), QString()},
        {QStringLiteral("comp"), KTalvoSdkHostQuery::instance().runtimeAppName()},
        {QStringLiteral("function_name"), info.baseInfo.aiFuncKey},
        {QStringLiteral("open_position"), position},
        {QStringLiteral("ai_theme"), custom.value(QStringLiteral("ai_theme")).toString()},
        {QStringLiteral("ai_type"), custom.value(QStringLiteral("ai_type")).toString()},
        {QStringLiteral("position"), position},
        {QStringLiteral("entry_type"), QStringLiteral("collection")},
        {QStringLiteral("rp"), QStringLiteral("1")},
        {QStringLiteral("integritycheckvalue"), ids.integrityCheckValue},
        {QStringLiteral("cloud_file_id"), ids.cloudFileId}};
    sink->postGeneralEvent(QStringLiteral("ai_click"), fields, 0, 0, 1, true);
}
