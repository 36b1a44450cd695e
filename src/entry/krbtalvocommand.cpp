#include "krbtalvocommand.h"

#include "common/ktalvocompanion.h"
#include "common/ktalvodeployment.h"
#include "common/ktalvohost.h"
#include "common/ktalvolog.h"
#include "config/ktalvoentrytypes.h"
#include "entry/ktalvoentryresources.h"
#include "entry/ktalvoentryroster.h"
#include "entry/ktalvofunctionlookup.h"
#include "entry/ktalvonotify.h"
#include "entry/ktalvotaskpane.h"

#include "kaccountsdk.h"
#include "kcloudsvrproxy.h"
#include "kcmc.h"
#include "kcommand.h"
#include "kentrycontrol.h"
#include "klibraries.h"
#include "kloginnotifier.h"
#include "kpluginconfig.h"
#include "kpluginmanager.h"
#include "krbtabwidget.h"
#include "kxapplication.h"
#include "kxloggerlite.h"
#include "kxmainwindow.h"

#include <QTimer>

using namespace ktalvotaskpane;

namespace {
using ktalvohost::companionObject;

const QString kCompanionName = QStringLiteral("ktalvoentrylite");
} // namespace

KRbTalvoCommand::KRbTalvoCommand(QObject* host, QObject* parent)
    : KTriggerCommand(host, parent)
    , m_appName(ktalvohost::currentAppName())
    , m_showRequest(showRequestEntry())
    , m_notifications(notificationsEntry())
    , m_intranet(intranetEntry())
{
    registerEntryMetaTypes();
}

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
    entry.companion = &ktalvohost::companionObject;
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

KTalvoEntryNotifications::Entry KRbTalvoCommand::notificationsEntry()
{
    KTalvoEntryNotifications::Entry entry;
    entry.appName = m_appName;
    entry.object = this;
    entry.notify = [this](const QString& talvoId, const QString& eventType,
                          const QVariantMap& params) {
        ktalvonotify::notifyTalvoManagerEvent(talvoId, eventType, params, m_appName);
    };
    entry.hasWindow = [this] { return getMainWindow(this) != nullptr; };
    entry.paneCommand = [this] { return getTaskPaneTalvoCommand(getMainWindow(this)); };
    entry.paneContainer = [this]() -> KxTaskPaneContainer* {
        KxMainWindow* window = getMainWindow(this);
        return window ? window->taskpaneContainer() : nullptr;
    };
    entry.webViewInited = [this](QString* talvoId, const QVariantMap& params,
                                 KCefViewManager::WebViewInitState* state) {
        return isTalvoWebviewInited(this, talvoId, params, state);
    };
    entry.talvoManager = [this]() -> KTalvoManager* {
        KxApplication* app = KxApplication::instance();
        return app ? app->getTalvoManager(m_appName) : nullptr;
    };
    entry.existingWebView = [this] { return checkExistTalvoWebView(this); };
    entry.createAndSwitchWebView = [this](const QVariantMap& params) {
        createAndSwitchTalvoWebView(this, params);
    };
    entry.showPaneContainer = [this] { return setTaskPaneMixedMode(getMainWindow(this)); };
    return entry;
}

KTalvoEntryIntranet::Entry KRbTalvoCommand::intranetEntry()
{
    KTalvoEntryIntranet::Entry entry;
    entry.appName = m_appName;
    entry.object = this;
    entry.tab = [this] { return _parent(); };
    entry.companion = &ktalvohost::companionObject;
    entry.isIntranet = &ktalvodeployment::isIntranet;
    entry.asyncCall = [this](const ktalvo::KTalvoIpcArg& arg, QObject* receiver,
                             const QString& slot) {
        m_requestProxy.asyncCall(Q_ARG(ktalvo::KTalvoIpcArg, arg), receiver, slot);
    };
    return entry;
}

KRbTalvoCommand::~KRbTalvoCommand()
{
    KTalvoEntryRoster::remove(this);
    KTalvoEntryResources::unregisterFor(this, entryMuiPath());
    KTalvoEntryResources::unregisterInstanceObject(this);
}

void KRbTalvoCommand::delayInit()
{
    m_visibleKey = QStringLiteral("%1_%2_%3")
                       .arg(m_appName.toLower())
                       .arg(QStringLiteral("tabbarAIEntry"))
                       .arg(QStringLiteral("visible"));
    initTalvoEntry();
    KTalvoEntryResources::registerFor(this, entryMuiPath());
    KTalvoEntryResources::registerInstanceObject(this);
    KTalvoEntryRoster::add(this);

    KxApplication* app = KxApplication::instance();
    if (app) {
        KxMainWindow* window = app->findRelativeMainWindowX(this);
        if (window && window->headerBar()) {
            connect(window->headerBar(), &KRbTabWidget::categoryChanged, this,
                    &KRbTalvoCommand::onCategoryChanged);
        }
    }

    if (QObject* companion = companionObject()) {
        connectEntryliteTalvo(companion);
    } else if (KPluginManager* manager = KPluginManager::getInstance()) {
        connect(manager, &KPluginManager::pluginInstanceObjectRegisted, this,
                &KRbTalvoCommand::onPluginInstanceObjectRegisted);
    }

    if (app) {
        KCloudSvrProxy* cloud = app->getCloudSvrProxy();
        // The slot is the host's base class's, where it has one; asking first keeps Qt from
        // warning on every start where it has none.
        if (cloud && cloud->vellEventObject() &&
            metaObject()->indexOfSlot("onAIReportFromVell(QString)") >= 0) {
            connect(cloud->vellEventObject(), SIGNAL(signal_broadcast(const QString&)), this,
                    SLOT(onAIReportFromVell(const QString&)));
        }
    }

    QTimer::singleShot(0, this, &KRbTalvoCommand::bindTips);
}

void KRbTalvoCommand::initTalvoEntry()
{
    const QString label = QStringLiteral("KRbTalvoCommand::initTalvoEntry");
    auto log = [&label](const char* message) {
        KxLoggerLite::writeInfo(ktalvolog::kEntryModule, QString::fromLatin1(message).arg(label));
    };
    if (!KPluginManager::getInstance()) {
        log("%1 KPluginManager::getInstance is nullptr");
        return;
    }
    KLibraries* libraries = KLibraries::getInstance();
    if (!libraries) {
        log("%1 KLibraries::getInstance is nullptr");
        return;
    }
    if (libraries->item(kCompanionName)) {
        log("%1 ktalvoentrylite has loaded");
        return;
    }
    if (!libraries->loadPluginByDllName(kCompanionName, kCompanionName,
                                        QStringLiteral("./addons/%1").arg(kCompanionName)))
        log("%1 load ktalvoentrylite error");
}

void KRbTalvoCommand::onPluginInstanceObjectRegisted(const QString& name)
{
    if (name.compare(kCompanionName, Qt::CaseInsensitive) != 0)
        return;
    if (QObject* companion = companionObject())
        connectEntryliteTalvo(companion);
}

void KRbTalvoCommand::connectEntryliteTalvo(QObject* companion)
{
    // The same companion registering again must not connect every signal twice.
    if (m_connectedCompanion == companion)
        return;
    m_connectedCompanion = companion;

    bool visible = true;
    if (ktalvodeployment::isEntryMgrControlled()) {
        ktalvocompanion::getEntryVisible(companion, m_visibleKey, visible);
        connect(companion, SIGNAL(sigEntryVisibleChanged(const QString&, bool)), this,
                SLOT(onEntryVisibleChanged(const QString&, bool)));
    }

    if (KxApplication* app = KxApplication::instance()) {
        if (ktalvodeployment::isIntranet()) {
            if (KLoginNotifier* notifier = app->getLoginNotifier())
                connect(notifier, SIGNAL(signalLoginStatusChanged()), this,
                        SLOT(onLoginStatusChanged()), Qt::UniqueConnection);
        } else if (KAccountSDK* account = app->getAccountSDK()) {
            account->connectToLoginInfoChanged(kCompanionName, this, SLOT(onLoginStatusChanged()));
        }
    }

    onEntryVisibleChanged(m_visibleKey, visible);
    setEnabled(true);

    kentrycontrol::EntryControlInfo watch;
    watch.key = ktalvodeployment::entryControlKey(m_appName);
    watch.slotName = QStringLiteral("onEntryControlUpdate");
    watch.receiver = this;
    kentrycontrol::addWatch(watch, true);

    connect(companion, SIGNAL(sigShowQORTalvoAI(const QVariantMap&)), this,
            SLOT(onShowQORTalvoAI(const QVariantMap&)));
    KTalvoEntryRoster::watchCompanion(companion);
    connect(companion, SIGNAL(sigTriggerAiFunc(const QString&, const QString&)), this,
            SLOT(onTriggerAiFunc(const QString&, const QString&)));
    connect(companion, SIGNAL(sigCertificationFinish(bool)), this,
            SLOT(onCertificationFinish(bool)));
    connect(companion, SIGNAL(sigEquityStatusChanged(int)), this, SLOT(onEquityStatusChanged(int)));
    connect(this, SIGNAL(sigExistTaskPanelAIFuncChanged(bool, const QString&)), companion,
            SIGNAL(sigExistTaskPanelAIFuncChanged(bool, const QString&)));
    connect(companion, SIGNAL(sigGetFirstValidTaskPanelFuncEntryInfo(QVariantMap&)), this,
            SLOT(onGetFirstValidTaskPanelFuncEntryInfo(QVariantMap&)));
    connect(companion, SIGNAL(sigQueryFunctionInfo(const QString&, QVariantMap&)), this,
            SLOT(onQueryFunctionInfo(const QString&, QVariantMap&)));
    connect(companion, SIGNAL(sigShowAISettingsOnIntranet()), this,
            SLOT(onShowAISettingsOnIntranet()));
    connect(companion, SIGNAL(sigAiBrandCfgMapChanged(const QVariantMap&)), this,
            SLOT(onAIBrandCfgChanged(const QVariantMap&)));

    QTimer::singleShot(0, this, &KRbTalvoCommand::onEntryliteConnected);
}

void KRbTalvoCommand::onEntryliteConnected()
{
    reloadEntryData();
    connect(&m_requestProxy, &KTalvoClientRequestProxy::sigFpcEntryConfigChanged, this,
            &KRbTalvoCommand::onFpcEntryConfigChanged, Qt::UniqueConnection);
    // From empty: a companion that registered anew finds the tab of its predecessor.
    rebuildTab();
    initAIBrandCfg();
    if (ktalvodeployment::isXaVersion())
        subscribeAiShowList();
}

bool KRbTalvoCommand::isCompanionBroadcast() const
{
    return m_connectedCompanion && sender() == m_connectedCompanion;
}

bool KRbTalvoCommand::ignoresBroadcast() const
{
    return isCompanionBroadcast() && KTalvoEntryRoster::acting() != this;
}

void KRbTalvoCommand::onEntryControlUpdate(bool hidden, const QString& key, const QString& value)
{
    Q_UNUSED(hidden);
    Q_UNUSED(key);
    Q_UNUSED(value);
    if (!ktalvodeployment::isEntryMgrControlled()) {
        onEntryVisibleChanged(m_visibleKey, true);
        return;
    }
    QObject* companion = companionObject();
    if (!companion)
        return;
    bool visible = false;
    ktalvocompanion::getEntryVisible(companion, m_visibleKey, visible);
    onEntryVisibleChanged(m_visibleKey, visible);
}

void KRbTalvoCommand::update()
{
    onEntryControlUpdate(false, QString(), QString());

    bool pdfVisible = true;
    if (m_entryVisible && m_appName == QLatin1String("pdf")) {
        QMetaObject::invokeMethod(host(), "onUpdateAiEntryVisbile", Qt::DirectConnection,
                                  Q_ARG(QObject*, host()), Q_ARG(QString, m_visibleKey),
                                  Q_ARG(bool&, pdfVisible));
        applyEntryVisible(pdfVisible);
    }

    QCoreApplication* app = QCoreApplication::instance();
    setEnabled(app && !app->property("disableaientry").toBool());

    if (kcmc::support(QStringLiteral("DisablePDFEBookAIEntry"))) {
        const bool state =
            m_appName == QLatin1String("pdf") ? pdfVisible && m_entryVisible : m_entryVisible;
        setEnabled(state);
        applyEntryVisible(state);
    }

    if (isVisible())
        reportAiShow();
}

QString KRbTalvoCommand::entryMuiPath()
{
    static const QString path =
        kpluginconfig::getPluginPath(QStringLiteral("ktalvoentry"), QString()) +
        QStringLiteral("/mui/");
    return path;
}

void KRbTalvoCommand::onShowQORTalvoAI(const QVariantMap& params)
{
    // The companion's emission reaches every entry; the roster hands it to the one that shows it.
    if (!isCompanionBroadcast())
        m_showRequest.show(params);
}

bool KRbTalvoCommand::openTaskPanelCheckAIAccess(const QVariantMap& params)
{
    return m_showRequest.openTaskPanelCheckAIAccess(params);
}

void KRbTalvoCommand::onOpenTaskPanelCheckAIAccess(bool allowed, const QVariantMap& params)
{
    Q_UNUSED(params);
    m_showRequest.onOpenTaskPanelCheckAIAccess(allowed);
}

void KRbTalvoCommand::updateTaskPanelTalvoVisible(bool exists)
{
    for (const QPointer<KRbTalvoCommand>& entry : KTalvoEntryRoster::everyEntry(this)) {
        if (entry)
            Q_EMIT entry->sigExistTaskPanelAIFuncChanged(exists, entry->m_visibleKey);
    }
}

void KRbTalvoCommand::onAiFuncHovered(const FunctionInfo& info, bool hovered)
{
    m_notifications.hovered(info, hovered);
}

void KRbTalvoCommand::onAiFuncHover(const FunctionInfo& info)
{
    m_notifications.hovered(info, true);
}

void KRbTalvoCommand::onAiFuncLeave(const FunctionInfo& info)
{
    m_notifications.hovered(info, false);
}

void KRbTalvoCommand::notifyTalvoEntryClick(const QVariantMap& params)
{
    m_notifications.entryClick(params);
}

void KRbTalvoCommand::notifyTalvoSettingChanged(const QVariantMap& params)
{
    m_notifications.settingChanged(params);
}

void KRbTalvoCommand::notifyKtaskpaneltalvoEntryClick(const QVariantMap& params)
{
    m_notifications.paneClick(params);
}

void KRbTalvoCommand::notifyInterceptedEntryClick(const QVariantMap& answer,
                                                  const QVariantMap& params)
{
    m_notifications.interceptedClick(answer, params);
}

void KRbTalvoCommand::hideTaskPaneTalvo()
{
    m_notifications.hidePane();
}

KCommand* KRbTalvoCommand::findCotSwitchCmd() const
{
    return m_intranet.findCotSwitchCmd();
}

void KRbTalvoCommand::refreshIntranetDeepseekConfig()
{
    m_intranet.refresh();
}

void KRbTalvoCommand::requestIntranetDeepseekConfig()
{
    m_intranet.request();
}

void KRbTalvoCommand::onGetDeepseekConfigInIntranet(const QString& text,
                                                    const ktalvo::KTalvoIpcResult& result)
{
    Q_UNUSED(text);
    m_intranet.present(result);
}

void KRbTalvoCommand::onShowAISettingsOnIntranet()
{
    if (!ignoresBroadcast())
        m_intranet.runSettings();
}
