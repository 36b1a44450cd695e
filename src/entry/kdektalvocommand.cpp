#include "kdektalvocommand.h"

#include "common/ktalvodeployment.h"
#include "common/ktalvolog.h"
#include "common/ktalvosdkhostquery.h"
#include "config/ktalvokeys.h"
#include "entry/ktalvofunctionlookup.h"
#include "entry/ktalvotaskpane.h"
#include "report/ktalvoreport.h"

#include "app/kcoreapplication.h"
#include "app/kxapplication.h"
#include "config/koperationstrategyproxy.h"
#include "libraries/klibraries.h"
#include "lite/klitestyle.h"
#include "logger/kxloggerlite.h"
#include "plugins/ikremotepluginloader.h"
#include "plugins/kplugin.h"
#include "plugins/kpluginmanager.h"
#include "plugins/pluginconfig.h"
#include "taskpane/kxtaskpaneapiadapter.h"
#include "taskpane/kxtaskpanecontainer.h"
#include "usage/kdcinfoc.h"
#include "window/kxmainwindow.h"
#include "window/kxtaskpaneplugincommand.h"

#include <QStringList>
#include <QWidget>

using namespace ktalvotaskpane;

namespace {
const QString kEntry = QStringLiteral("entry");
// The presentation opens its generation box in this scene (operation-strategy message).
const int kOpenSceneMessage = 0x204;

// Built once, on first use. Consulted for the kdektalvo plug-in alone; its other functions go to
// the generation box instead.
const QStringList& dekAiFunctionKeys()
{
    static const QStringList keys{QStringLiteral("dek_ai_talvo"), QStringLiteral("dek_ai_reading"),
                                  QStringLiteral("dek_ai_generate_img"),
                                  QStringLiteral("dek_ai_generate_note"),
                                  QStringLiteral("ai_dek_check_ppt")};
    return keys;
}

// Translates a function key into the type used in click reports. A key that is not listed gives an
// empty string here, which onReportAIFuncClick() replaces with "QOR_AI".
const QHash<QString, QString>& aiTypes()
{
    static const QHash<QString, QString> types{
        {QStringLiteral("ai_dek_single_ppt"), QStringLiteral("generate_single_page")},
        {QStringLiteral("ai_dek_doc_to_ppt"), QStringLiteral("generate_ppt")},
        {QStringLiteral("ai_dek_theme_to_ppt"), QStringLiteral("generate_ppt")},
        {QStringLiteral("ai_dek_paste_to_ppt"), QStringLiteral("generate_ppt")},
        {QStringLiteral("dek_content_generate"), QStringLiteral("QOR_AI")},
        {QStringLiteral("dek_generate_text_polishing"), QStringLiteral("QOR_AI")},
        {QStringLiteral("dek_generate_modifyformal"), QStringLiteral("QOR_AI")},
        {QStringLiteral("dek_generate_modifyhappy"), QStringLiteral("QOR_AI")},
        {QStringLiteral("dek_generate_longer"), QStringLiteral("QOR_AI")},
        {QStringLiteral("dek_generate_shorter"), QStringLiteral("QOR_AI")},
        {QStringLiteral("ai_history"), QStringLiteral("ai_history")},
        {QStringLiteral("dek_ai_generate_img"), QStringLiteral("generate_picture")},
        {QStringLiteral("dek_ai_generate_note"), QStringLiteral("generate_speech")}};
    return types;
}

// The functions the presentation's own plug-ins carry out.
bool isDekPluginFunction(const QString& plugin, const QString& key)
{
    // kwebqortalvo and kpictorforge match with any function key. kdektalvo and ktimelinepane match
    // only for the keys named here, so for example kdektalvo with ai_dek_single_ppt is not a
    // plug-in function.
    return plugin == QLatin1String("kwebqortalvo") ||
           (plugin == QLatin1String("kdektalvo") && dekAiFunctionKeys().contains(key)) ||
           (plugin == QLatin1String("ktimelinepane") && key == QLatin1String("ai_history")) ||
           plugin == QLatin1String("kpictorforge");
}

QString getPluginVersion(const QString& name)
{
    const KPluginManager* manager = KPluginManager::getInstance();
    // A missing manager and an unknown plug-in both give an empty version, so a report can still
    // be sent; the unknown plug-in is logged as well.
    if (!manager)
        return QString();
    const KPlugin* plugin = manager->getPlugin(name);
    if (!plugin) {
        ktalvolog::warning(ktalvolog::localLabel("getPluginVersion"),
                           QStringLiteral("plugin obj is null"));
        return QString();
    }
    return plugin->getProp("version").toString();
}
} // namespace

KDekTalvoCommand::KDekTalvoCommand(QObject* host, QObject* parent) : KRbTalvoCommand(host, parent)
{
    // The window may not be known yet at construction; the pane is then not hooked here.
    if (KxMainWindow* window = getMainWindow(this))
        connectTaskPane(window);
}

KDekTalvoCommand::~KDekTalvoCommand() = default;

void KDekTalvoCommand::connectTaskPane(KxMainWindow* window)
{
    auto* pane = qobject_cast<KxTaskPanePluginCommand*>(getTaskPaneTalvoCommand(window));
    // Remembering the hooked pane keeps a repeated call from connecting twice, which would run the
    // load handler twice for each load. A different pane is hooked in addition to the earlier one.
    if (!pane || pane == m_hookedPane)
        return;
    m_hookedPane = pane;
    // The window is guarded: the pane may outlive it for a moment while the window closes.
    const QPointer<KxMainWindow> guarded(window);
    // The guarded pointer turns null when the window is destroyed, and onTaskPaneLoadFinished()
    // tests for that.
    connect(pane, &KxTaskPanePluginCommand::loadFinished, this,
            [this, guarded] { onTaskPaneLoadFinished(guarded); });
}

void KDekTalvoCommand::onTaskPaneLoadFinished(KxMainWindow* window)
{
    // Looks at the latest merged request, not at the one that started the load. Only the
    // presentation check asks for a wider pane; for other functions the width is left alone.
    if (m_showParams.value(ktalvokeys::kAiFuncKey).toString() !=
            QLatin1String("ai_dek_check_ppt") ||
        !window)
        return;
    KxTaskPaneContainer* container = window->taskpaneContainer();
    KxTaskPaneApiAdapter* item = container ? container->activeItem() : nullptr;
    QWidget* widget = item ? item->widget() : nullptr;
    if (!widget)
        return;
    // The width is given in unscaled units, 360, and converted for the screen's DPI.
    widget->setMinimumWidth(KLiteStyle::dpiScaled(360));
    widget->update();
}

void KDekTalvoCommand::mergeShowParams(const QVariantMap& params)
{
    loadEntryConfig();
    m_showParams = ktalvofunctionlookup::findFuncEntryInfo(
                       entryInfo().childList, params.value(ktalvokeys::kAiFuncKey).toString())
                       .toVariantMap();
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        m_showParams.insert(it.key(), it.value());
}

void KDekTalvoCommand::onShowQORTalvoAI(const QVariantMap& params)
{
    if (isCompanionBroadcast())
        return;
    mergeShowParams(params);
    if (m_showParams.value(ktalvokeys::kExecAction).toString() == QLatin1String("run_app") ||
        m_showParams.value(ktalvokeys::kPluginName).toString() == QLatin1String("kaidekcover")) {
        KRbTalvoCommand::onShowQORTalvoAI(params);
        return;
    }
    showTalvoAiWidget();
}

void KDekTalvoCommand::afterDekTalvoHandleUserAitrigger(bool accepted)
{
    // Takes no parameters of its own and continues with the m_showParams left by the last request,
    // so a request must have been merged before.
    if (accepted)
        showTalvoAiWidget();
}

void KDekTalvoCommand::onDownloadFinish(bool succeeded)
{
    if (succeeded) {
        KRbTalvoCommand::onShowQORTalvoAI(m_showParams);
        return;
    }
    // Without its plug-in the function cannot open. The user who cancelled knows why; anyone
    // else is told, also when the loader cannot say how the download ended.
    IKRemotePluginLoader* loader = nullptr;
    IKRemotePluginLoader::DownloadResult result = IKRemotePluginLoader::DownloadFailed;
    if (zmo_GetKRemotePluginLoader(&loader) >= 0 && loader)
        loader->lastDownloadResult(&result);
    if (result != IKRemotePluginLoader::DownloadCancelled)
        showToastOver(getMainWindow(this), tr("The AI plug-in could not be downloaded."));
}

void KDekTalvoCommand::showTalvoAiWidget()
{
    const bool newFile = m_showParams.value(kEntry).toString() == QLatin1String("newfile");
    if (m_showParams.contains(ktalvokeys::kAiFuncKey)) {
        const QString position =
            m_showParams.value(ktalvokeys::kCustomParams)
                .toMap()
                .value(QStringLiteral("open_position"), QStringLiteral("toolbar"))
                .toString();
        m_showParams.insert(QStringLiteral("open_position"),
                            newFile ? QStringLiteral("homepage_aigenerate") : position);
    }

    KxMainWindow* window = getMainWindow(this);
    if (!window || m_appName != QLatin1String("dek"))
        return;

    if (isDekPluginFunction(m_showParams.value(ktalvokeys::kPluginName).toString(),
                            m_showParams.value(ktalvokeys::kAiFuncKey).toString())) {
        if (!startPluginDownload(this, QStringLiteral("onDownloadFinish"), true))
            KRbTalvoCommand::onShowQORTalvoAI(m_showParams);
        return;
    }

    KxApplication* app = KTalvoSdkHostQuery::instance().application();
    QObject* target = nullptr;
    const char* method = nullptr;
    if (app && app->getTalvoService(QString())) {
        target =
            KTalvoSdkHostQuery::instance().pluginInstance(QStringLiteral("KDekTalvoEntryManager"));
        method = "showTalvoAigcBox";
    } else {
        KLibraries* libraries = KLibraries::getInstance();
        if (!libraries ||
            !libraries->load(QStringLiteral("./addons/kdektalvo/kdektalvo"), QString()))
            return;
        target = KTalvoSdkHostQuery::instance().pluginInstance(
            QStringLiteral("KxDekAigcBoxManagerHelper"));
        method = "showDekAigcBox";
    }
    if (!target)
        return;

    if (ktalvodeployment::isXaVersion(KTalvoSdkHostQuery::instance())) {
        if (KOperationStrategyProxy* proxy = app ? app->getOperationStrategyProxy() : nullptr) {
            QWidget* widget = window;
            const QVariantMap scene{{QStringLiteral("scene"), QStringLiteral("aippt")},
                                    {QStringLiteral("from"), m_showParams.value(kEntry)}};
            proxy->Invoke(kOpenSceneMessage, Q_ARG(QWidget*, widget),
                          Q_ARG(const QVariantMap&, scene));
        }
    }

    if (KCommand* pane = getTaskPaneTalvoCommand(window)) {
        pane->setProperty("__trigger_source__", m_showParams.value(kEntry).toString());
        const QString source = m_showParams.value(QStringLiteral("__trigger_source__")).toString();
        if (!source.isEmpty())
            pane->setProperty("__trigger_source__", source);
    }

    m_showParams.insert(QStringLiteral("AigcWidgetBoxType"), 1);
    m_showParams.insert(QStringLiteral("updateTalvo"), true);
    m_showParams.insert(QStringLiteral("showDownloadDialog"), true);
    KxLoggerLite::writeInfo(ktalvolog::kEntryModule,
                            QStringLiteral("function: %1, info: %2")
                                .arg(QStringLiteral("KDekTalvoCommand::showTalvoAiWidget"),
                                     QStringLiteral("opening dekaigcbox")));
    // Queued: the box opens once the current event is handled; a target gone by then
    // takes the call with it.
    QMetaObject::invokeMethod(target, method, Qt::QueuedConnection,
                              Q_ARG(QVariantMap, m_showParams));
}

// Returns true only when a download has really begun and the receiver's slot is to be called at
// its end. Each other way out returns false, which tells the caller not to wait for that slot.
bool KDekTalvoCommand::startPluginDownload(QObject* receiver, const QString& slotName,
                                           bool showDialog)
{
    const QString plugin = m_showParams.value(ktalvokeys::kPluginName).toString();
    // A plug-in that is not configured cannot be fetched, and one already present need not be;
    // neither starts a download.
    if (!pluginconfig::isPluginConfiged(plugin, QString()))
        return false;
    QString path;
    if (pluginconfig::hasPlugin(plugin, &path, QString()))
        return false;
    const KPluginManager* plugins = KPluginManager::getInstance();
    // A download already under way is not started a second time, and its end is not reported to
    // this receiver.
    if (const KPlugin* known = plugins ? plugins->getPlugin(plugin) : nullptr;
        known && known->state() == KPlugin::kStateDownloading)
        return false;
    IKRemotePluginLoader* loader = nullptr;
    if (zmo_GetKRemotePluginLoader(&loader) < 0 || !loader)
        return false;
    bool started = false;
    // Success of the call and the started flag are tested separately, since the call may succeed
    // without a download beginning.
    if (loader->downloadPlugin(plugin, receiver, slotName, &started) < 0 || !started)
        return false;
    // Shown after the start is certain, so no progress dialog appears for a download that was
    // refused.
    if (showDialog)
        loader->showDownloadDialog();
    return true;
}

void KDekTalvoCommand::onReportAIFuncClick(const FunctionInfo& info, const QString& position)
{
    const KCoreApplication* app = KCoreApplication::instance();
    KDcInfoC* sink = app ? app->getDcInfo() : nullptr;
    bool hasDocument = false;
    ktalvoreport::activeDocumentId(&hasDocument);
    // hasDocument is filled in by the call above, whose returned id is not needed here. Without a
    // document or a receiver for the data nothing is reported.
    if (!sink || !hasDocument)
        return;

    const QString key = info.baseInfo.aiFuncKey;
    QString aiType = aiTypes().value(key);
    // The single-page function can also produce several pages. With defaultpagetype "more" its
    // type changes from "generate_single_page" to "generate_multi_page"; the same parameter on
    // another function has no effect.
    if (key == QLatin1String("ai_dek_single_ppt") &&
        info.baseInfo.customParams.value(QStringLiteral("defaultpagetype")).toString() ==
            QLatin1String("more"))
        aiType = QStringLiteral("generate_multi_page");

    const ktalvoreport::DocumentIds ids = ktalvoreport::currentDocumentIds();
    // ai_type is a coarse group and function_name the exact key: dek_generate_longer and
    // dek_generate_shorter both report "QOR_AI" and differ only in the name. The plug-in name and
    // version are those of the entry itself, not of the plug-in that carries out the function.
    const QHash<QString, QString> fields{
        {QStringLiteral("comp"), m_appName.toLower()},
        {QStringLiteral("ai_app"), QString()},
        {QStringLiteral("open_position"), position},
        {QStringLiteral("ai_type"), aiType.isEmpty() ? QStringLiteral("QOR_AI") : aiType},
        {QStringLiteral("rp"), QStringLiteral("1")},
        {QStringLiteral("ai_theme"), QStringLiteral("public")},
        {QStringLiteral("entry_type"), QStringLiteral("collection")},
        {QStringLiteral("function_name"), key},
        {QStringLiteral("integritycheckvalue"), ids.integrityCheckValue},
        {QStringLiteral("cloud_file_id"), ids.cloudFileId},
        {ktalvokeys::kPluginName, QStringLiteral("ktalvoentry")},
        {QStringLiteral("plugin_version"), getPluginVersion(QStringLiteral("ktalvoentry"))}};
    sink->postGeneralEvent(QStringLiteral("ai_click"), fields, 0, 0, 1, true);
}
