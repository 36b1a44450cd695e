/*
 * Wires the ribbon's AI entry together. The constructor builds six flow objects and gives each a
 * struct of callables that capture this entry; most later calls are passed on to one of them. A
 * flow reaches another through these callables, except m_dispatch, which holds pointers to
 * m_events and m_showRequest. delayInit() sets the visibility key, loads the companion and
 * connects to it, at once or when it registers; configuration and tab follow from the event loop.
 * Slots for requests that one window alone may carry out check ignoresBroadcast() first, while
 * suite-wide calls loop over the roster's entries.
 */
#include "krbtalvocommand.h"

#include "common/ktalvocompanion.h"
#include "common/ktalvodeployment.h"
#include "common/ktalvolog.h"
#include "common/ktalvosdkhostquery.h"
#include "config/ktalvoentrytypes.h"
#include "entry/ktalvoentryresources.h"
#include "entry/ktalvoentryroster.h"
#include "entry/ktalvofunctionlookup.h"
#include "entry/ktalvonotify.h"
#include "entry/ktalvotaskpane.h"
#include "menu/ktalvocmdhelper.h"
#include "menu/ktalvofunctioncmd.h"
#include "report/ktalvoreport.h"
#include "rules/ktalvoentryvisibility.h"

#include "account/kaccountsdk.h"
#include "account/kcloudsvrproxy.h"
#include "account/kloginnotifier.h"
#include "app/kapplication.h"
#include "app/ktipsclientmgr.h"
#include "app/kxapplication.h"
#include "command/kcommand.h"
#include "config/kentrycontrol.h"
#include "libraries/klibraries.h"
#include "logger/kxloggerlite.h"
#include "plugins/kappcenterdelegate.h"
#include "plugins/kpluginconfig.h"
#include "plugins/kpluginmanager.h"
#include "ribbon/krbtabcommand.h"
#include "ribbon/krbtabwidget.h"
#include "window/kxmainwindow.h"

#include <QTimer>

using namespace ktalvotaskpane;

namespace {
// One name serves for the library, its folder under ./addons, the registered instance object and
// the subscription at the account service, so changing it changes all four together.
const QString kCompanionName = QStringLiteral("ktalvoentrylite");
} // namespace

// The initialisers run in the order of declaration in the class, not in the order written here.
// m_appName has to stay declared before the flows, because the entry structs copy it. m_events and
// m_showRequest have to stay before m_dispatch, which gets their addresses and, being destroyed
// first, never outlives them.
KRbTalvoCommand::KRbTalvoCommand(QObject* host, QObject* parent)
    : KTriggerCommand(host, parent)
    , m_appName(KTalvoSdkHostQuery::instance().currentAppName())
    , m_showRequest(showRequestEntry())
    , m_notifications(KTalvoSdkHostQuery::instance(), notificationsEntry())
    , m_intranet(KTalvoSdkHostQuery::instance(), intranetEntry())
    , m_events(KTalvoSdkHostQuery::instance(), eventsEntry())
    , m_tab(KTalvoSdkHostQuery::instance(), tabEntry())
    , m_dispatch(KTalvoSdkHostQuery::instance(), dispatchEntry(), &m_events, &m_showRequest)
{
    registerEntryMetaTypes();
}

// Runs while the members are still being constructed. The application name is final by then and is
// copied; m_visibleKey is still empty until delayInit(), so it is read through a callable at each
// use. Several callables reach m_events, m_notifications and m_dispatch, which are constructed
// after m_showRequest, so none of them may be called from a flow's constructor.
KTalvoShowRequest::Entry KRbTalvoCommand::showRequestEntry()
{
    KTalvoShowRequest::Entry entry;
    entry.appName = m_appName;
    entry.visibleKey = [this] { return m_visibleKey; };
    // Loading comes first so that the key is looked up in a usable configuration even when nothing
    // has asked for one yet.
    entry.configuredFunction = [this](const QString& key) {
        m_events.load();
        return ktalvofunctionlookup::findFuncEntryInfo(m_events.entryInfo().childList, key);
    };
    entry.hasMainWindow = [this] { return getMainWindow(this) != nullptr; };
    // Asked anew at each call and not kept, so a companion that registers later, or in place of
    // another, is the one that is used.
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
    // Null when the entry has no main window, so the flow has to allow for a missing container.
    entry.paneContainer = [this]() -> KxTaskPaneContainer* {
        KxMainWindow* window = getMainWindow(this);
        return window ? window->taskpaneContainer() : nullptr;
    };
    entry.webViewInited = [this](QString* talvoId, const QVariantMap& params,
                                 KCefViewManager::WebViewInitState* state) {
        return isTalvoWebviewInited(this, talvoId, params, state);
    };
    entry.talvoManager = [this]() -> KTalvoManager* {
        KxApplication* app = KTalvoSdkHostQuery::instance().application();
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
    // The command's parent is taken as the AI tab. It is read at each call, so the flow holds no
    // pointer that could go stale when the parent changes.
    entry.tab = [this] { return _parent(); };
    // The answer comes back through a slot given by name, for the configuration request
    // onGetDeepseekConfigInIntranet. The compiler does not check such a name, so renaming the slot
    // means changing its text as well.
    entry.asyncCall = [this](const ktalvo::KTalvoIpcArg& arg, QObject* receiver,
                             const QString& slot) {
        m_requestProxy.asyncCall(Q_ARG(ktalvo::KTalvoIpcArg, arg), receiver, slot);
    };
    return entry;
}

// Joins the event flow to the tab, the show request and the dispatch. m_events decides when
// something has to happen, and these callables carry it out on members it does not know. m_tab and
// m_dispatch are constructed after m_events, so they may be reached only once the constructor is
// done.
KTalvoEntryEvents::Entry KRbTalvoCommand::eventsEntry()
{
    KTalvoEntryEvents::Entry entry;
    entry.appName = m_appName;
    entry.visibleKey = [this] { return m_visibleKey; };
    // m_events passes the equity status in, so the configuration is fetched for exactly the status
    // it holds. The request proxy belongs to this entry and is declared before the flows, so it is
    // still alive while they are destroyed.
    entry.fetchConfig = [this](int equityStatus) {
        return ktalvoentryconfig::getEntryConfig(&m_requestProxy, equityStatus, m_appName);
    };
    // Emits for this entry's key alone, whereas updateTaskPanelTalvoVisible() makes every live
    // entry emit with its own key.
    entry.taskPanelFuncExists = [this](bool exists) {
        Q_EMIT sigExistTaskPanelAIFuncChanged(exists, m_visibleKey);
    };
    entry.configurationReset = [this] { m_showRequest.reset(); };
    entry.rebuildTab = [this] { m_tab.rebuild(); };
    entry.buildTab = [this] { m_tab.build(); };
    // -1 means that the parent is no ribbon tab, which keeps that case apart from 0, a tab that
    // exists but is empty.
    entry.tabChildCount = [this] {
        auto* tab = qobject_cast<KRbTabCommand*>(_parent());
        return tab ? tab->count() : -1;
    };
    entry.applyVisible = [this](bool visible) { m_tab.applyEntryVisible(visible); };
    entry.isShown = [this] { return isVisible(); };
    entry.setEnabled = [this](bool enabled) { setEnabled(enabled); };
    entry.showIcon = [this](const QString& name) { setIcon(KApplication::loadIcon(name)); };
    entry.refreshCoreElements = [] {
        // The host kept its own state: let the word processor refresh its elements.
        if (KxApplication* app = KTalvoSdkHostQuery::instance().application())
            app->notifyCoreElements(0);
    };
    // The direct connection makes the host fill the reference before the call returns. A host
    // without this method leaves the value as the caller set it, because invokeMethod then fails
    // without touching the arguments.
    entry.hostPdfVisible = [this](bool& visible) {
        QMetaObject::invokeMethod(host(), "onUpdateAiEntryVisbile", Qt::DirectConnection,
                                  Q_ARG(QObject*, host()), Q_ARG(QString, m_visibleKey),
                                  Q_ARG(bool&, visible));
    };
    // Without an application object the entry counts as disabled. When the property was never set,
    // the invalid variant converts to false and the entry stays enabled.
    entry.disabledByApplication = [] {
        QCoreApplication* app = QCoreApplication::instance();
        return !app || app->property("disableaientry").toBool();
    };
    entry.reportShow = [this] { m_dispatch.reportAiShow(); };
    return entry;
}

KTalvoEntryTab::Entry KRbTalvoCommand::tabEntry()
{
    KTalvoEntryTab::Entry entry;
    entry.object = this;
    entry.tab = [this] { return _parent(); };
    // Any missing link, be it application, window or header bar, ends in null, so the tab flow has
    // one case to check.
    entry.headerBar = [this]() -> KRbTabWidget* {
        KxApplication* app = KTalvoSdkHostQuery::instance().application();
        KxMainWindow* window = app ? app->findRelativeMainWindowX(this) : nullptr;
        return window ? window->headerBar() : nullptr;
    };
    entry.setVisible = [this](bool visible) { setVisible(visible); };
    entry.icon = [this] { return icon(); };
    entry.text = [this] { return text(); };
    // Function list, equity status and default flag all come from m_events at the moment of the
    // build, so a reload has to precede any rebuild that is meant to show its result. This entry
    // goes along as the owner of the function commands, whose signals connectFunctionCmd() then
    // binds.
    entry.buildCommands = [this](KRbTabCommand* tab) {
        KTalvoCmdHelper::createRbTabCmds(this, m_appName, tab, m_events.entryInfo(),
                                         m_events.equityStatus(), m_events.isDefaultConfig());
    };
    entry.built = [this] { m_intranet.refresh(); };
    entry.tips = &tipsClientMgrInstance;
    return entry;
}

KTalvoEntryDispatch::Entry KRbTalvoCommand::dispatchEntry()
{
    KTalvoEntryDispatch::Entry entry;
    entry.appName = m_appName;
    entry.visibleKey = [this] { return m_visibleKey; };
    entry.entrance = [this] { return entrance(); };
    // The caller is kept as a property on the command itself, not in a member, so it can also be
    // read and set through the meta-object. While it is unset it reads as an empty string.
    entry.caller = [this] { return property("_Caller_").toString(); };
    entry.setCaller = [this](const QString& caller) { setProperty("_Caller_", caller); };
    entry.isShown = [this] { return isVisible(); };
    entry.activeDocument = [](bool* hasDocument) {
        return ktalvoreport::activeDocumentId(hasDocument);
    };
    // Null when the host is not a widget.
    entry.window = [this] { return qobject_cast<QWidget*>(host()); };
    // Tells the roster which entry gave the function away, so that the companion's later show
    // request can be routed back to this one.
    entry.handedOff = [this](const QString& key) { KTalvoEntryRoster::handedOff(this, key); };
    entry.runSettings = [this] { onShowAISettingsOnIntranet(); };
    entry.companionSettings = [this] { ktalvocompanion::invokeAISetting(m_appName); };
    // Without an application or its delegate the call is dropped silently; nothing is reported
    // back to the dispatch.
    entry.runAppByCmdObj = [](const QVariantMap& call) {
        KxApplication* app = KTalvoSdkHostQuery::instance().application();
        if (KAppCenterDelegate* delegate = app ? app->getAppCenterDelegate() : nullptr)
            delegate->callByName(QStringLiteral("runAppByCmdObj"), call);
    };
    entry.windowCommands = [this]() -> KCommands* {
        KxMainWindow* window = getMainWindow(this);
        return window ? window->commands() : nullptr;
    };
    return entry;
}

// The body runs while all flows still exist. The entry leaves the roster first, so loops over the
// live entries no longer find it while its registrations are being taken back.
KRbTalvoCommand::~KRbTalvoCommand()
{
    KTalvoEntryRoster::remove(this);
    KTalvoEntryResources::unregisterFor(this, entryMuiPath());
    KTalvoEntryResources::unregisterInstanceObject(this);
}

// The order matters. The key is needed by the companion connection below, and the companion's
// library is loaded before the companion is looked up, since it may register its object during the
// load.
void KRbTalvoCommand::delayInit()
{
    // The application name is put in lower case and the rest is fixed: an application name of
    // "Abc" gives "abc_tabbarAIEntry_visible".
    m_visibleKey = QStringLiteral("%1_%2_%3")
                       .arg(m_appName.toLower())
                       .arg(QStringLiteral("tabbarAIEntry"))
                       .arg(QStringLiteral("visible"));
    initTalvoEntry();
    KTalvoEntryResources::registerFor(this, entryMuiPath());
    KTalvoEntryResources::registerInstanceObject(this);
    KTalvoEntryRoster::add(this);

    KxApplication* app = KTalvoSdkHostQuery::instance().application();
    if (app) {
        KxMainWindow* window = app->findRelativeMainWindowX(this);
        if (window && window->headerBar()) {
            connect(window->headerBar(), &KRbTabWidget::categoryChanged, this,
                    &KRbTalvoCommand::onCategoryChanged);
        }
    }

    // With the companion present the entry connects at once and does not listen to the plug-in
    // manager. Otherwise it waits for a registration, and that connection stays, so a later
    // registration is handled too.
    if (QObject* companion = KTalvoSdkHostQuery::instance().companion()) {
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

    // Runs on return to the event loop. With this entry as the context object, the call is dropped
    // if the entry is destroyed before then.
    QTimer::singleShot(0, this, &KRbTalvoCommand::bindTips);
}

// Tries to load the companion's library and logs each reason for not doing so. No result is
// returned: delayInit() goes on in every case and finds out by itself whether the companion is
// there.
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
    // The library list belongs to the process, so the entry of a second main window finds the
    // library loaded and stops here.
    if (libraries->item(kCompanionName)) {
        log("%1 ktalvoentrylite has loaded");
        return;
    }
    if (!libraries->loadPluginByDllName(kCompanionName, kCompanionName,
                                        QStringLiteral("./addons/%1").arg(kCompanionName)))
        log("%1 load ktalvoentrylite error");
}

// The signal covers every plug-in, so other names are dropped; the comparison ignores case. Only
// the name is delivered, so the object is fetched through the host query, and if that gives null
// nothing is connected.
void KRbTalvoCommand::onPluginInstanceObjectRegisted(const QString& name)
{
    if (name.compare(kCompanionName, Qt::CaseInsensitive) != 0)
        return;
    if (QObject* companion = KTalvoSdkHostQuery::instance().companion())
        connectEntryliteTalvo(companion);
}

void KRbTalvoCommand::connectEntryliteTalvo(QObject* companion)
{
    // The same companion registering again must not connect every signal twice.
    if (m_connectedCompanion == companion)
        return;
    // Held in a QPointer, so it turns null when the companion is destroyed, and a new object is
    // connected even if it has the same address. It is set before the connections because
    // isCompanionBroadcast() compares the sender with it.
    m_connectedCompanion = companion;

    // Stays true where the entry manager does not control the entry. Where it does, the companion
    // is asked for the present state and the signal brings later changes.
    bool visible = true;
    if (ktalvodeployment::isEntryMgrControlled(KTalvoSdkHostQuery::instance())) {
        ktalvocompanion::getEntryVisible(companion, m_visibleKey, visible);
        connect(companion, SIGNAL(sigEntryVisibleChanged(const QString&, bool)), this,
                SLOT(onEntryVisibleChanged(const QString&, bool)));
    }

    if (KxApplication* app = KTalvoSdkHostQuery::instance().application()) {
        if (ktalvodeployment::isIntranet(KTalvoSdkHostQuery::instance())) {
            // The notifier belongs to the application, not to the companion. Connecting to a
            // second companion passes here again, and the unique connection keeps each login
            // change from arriving twice.
            if (KLoginNotifier* notifier = app->getLoginNotifier())
                connect(notifier, SIGNAL(signalLoginStatusChanged()), this,
                        SLOT(onLoginStatusChanged()), Qt::UniqueConnection);
        } else if (KAccountSDK* account = app->getAccountSDK()) {
            account->connectToLoginInfoChanged(kCompanionName, this, SLOT(onLoginStatusChanged()));
        }
    }

    // The first state takes the same path as a later change signal, so both are handled alike.
    onEntryVisibleChanged(m_visibleKey, visible);
    setEnabled(true);

    // The watch calls its slot by name, so the text has to match onEntryControlUpdate exactly.
    // That slot ignores the values delivered and has m_events work the state out again.
    kentrycontrol::EntryControlInfo watch;
    watch.key = ktalvodeployment::entryControlKey(m_appName);
    watch.slotName = QStringLiteral("onEntryControlUpdate");
    watch.receiver = this;
    kentrycontrol::addWatch(watch, true);

    // The companion is known only as a QObject, so these connections go by signature text. A
    // mistyped or changed signature still compiles and shows only as a Qt warning at run time.
    connect(companion, SIGNAL(sigShowQORTalvoAI(const QVariantMap&)), this,
            SLOT(onShowQORTalvoAI(const QVariantMap&)));
    KTalvoEntryRoster::watchCompanion(companion);
    connect(companion, SIGNAL(sigTriggerAiFunc(const QString&, const QString&)), this,
            SLOT(onTriggerAiFunc(const QString&, const QString&)));
    connect(companion, SIGNAL(sigCertificationFinish(bool)), this,
            SLOT(onCertificationFinish(bool)));
    connect(companion, SIGNAL(sigEquityStatusChanged(int)), this, SLOT(onEquityStatusChanged(int)));
    // A signal joined to a signal: what this entry emits comes out as the companion's own signal,
    // so its listeners need not know the entries.
    connect(this, SIGNAL(sigExistTaskPanelAIFuncChanged(bool, const QString&)), companion,
            SIGNAL(sigExistTaskPanelAIFuncChanged(bool, const QString&)));
    // The slot writes into the emitter's map, which works only because a connection within one
    // thread calls it directly, before the emission returns. A queued connection could not carry
    // the reference.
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

// Runs once for each newly connected companion. The reload has to come before the rebuild, since
// the tab's commands are made from what m_events holds.
void KRbTalvoCommand::onEntryliteConnected()
{
    m_events.reload();
    // The proxy lives as long as the entry, so a second companion would add a second connection
    // here without the unique flag.
    connect(&m_requestProxy, &KTalvoClientRequestProxy::sigFpcEntryConfigChanged, this,
            &KRbTalvoCommand::onFpcEntryConfigChanged, Qt::UniqueConnection);
    // From empty: a companion that registered anew finds the tab of its predecessor.
    m_tab.rebuild();
    m_tab.initBrand();
    if (ktalvodeployment::isXaVersion(KTalvoSdkHostQuery::instance()))
        m_tab.subscribeShowList();
}

// The first test keeps two null pointers from counting as a match: with no companion and no sender
// the answer is false. sender() keeps its value in methods called directly from a slot, so the
// answer also holds further down such a call.
bool KRbTalvoCommand::isCompanionBroadcast() const
{
    return m_connectedCompanion && sender() == m_connectedCompanion;
}

// With two windows, one companion signal gives false on the acting entry and true on the other. A
// plain call outside such a signal gives false on either entry, so the method that was called
// always runs then.
bool KRbTalvoCommand::ignoresBroadcast() const
{
    return isCompanionBroadcast() && KTalvoEntryRoster::acting() != this;
}

void KRbTalvoCommand::onEntryControlUpdate(bool hidden, const QString& key, const QString& value)
{
    Q_UNUSED(hidden);
    Q_UNUSED(key);
    Q_UNUSED(value);
    m_events.entryControlUpdate();
}

void KRbTalvoCommand::update()
{
    m_events.update();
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

// Only the verdict is passed on. The request it belongs to is the one m_showRequest has been
// holding since the check was started, so the map that comes with the answer is not needed.
void KRbTalvoCommand::onOpenTaskPanelCheckAIAccess(bool allowed, const QVariantMap& params)
{
    Q_UNUSED(params);
    m_showRequest.onOpenTaskPanelCheckAIAccess(allowed);
}

// Each emission runs foreign slots through the companion, and one of them may destroy an entry.
// The guarded pointers turn null then, which is why each is tested just before its use.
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

// The commands report entering and leaving by two separate signals, so this slot and
// onAiFuncLeave() each supply the fixed flag and meet in the same call.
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

// Also reached from m_dispatch through its runSettings callable. Outside a companion signal that
// path passes the check on whichever entry was used.
void KRbTalvoCommand::onShowAISettingsOnIntranet()
{
    if (!ignoresBroadcast())
        m_intranet.runSettings();
}

void KRbTalvoCommand::resetEntryRelativeData()
{
    for (const QPointer<KRbTalvoCommand>& entry : KTalvoEntryRoster::everyEntry(this)) {
        if (entry)
            entry->m_events.reload();
    }
}

QVariantMap KRbTalvoCommand::entryConfigMap() const
{
    return m_events.entryConfigMap();
}

void KRbTalvoCommand::loadEntryConfig()
{
    m_events.load();
}

void KRbTalvoCommand::setEntryInfo(const EntryInfo& info, bool isDefaultConfig)
{
    m_events.setEntryInfo(info, isDefaultConfig);
}

// The new configuration is read before the tab is told, so a rebuild that starts from there
// already finds it. The tab flow decides whether to rebuild now or when the category changes.
void KRbTalvoCommand::onFpcEntryConfigChanged()
{
    m_events.reload();
    m_tab.configurationChanged();
}

void KRbTalvoCommand::onEntryVisibleChanged(const QString& key, bool visible)
{
    m_events.visibleChanged(key, visible);
}

void KRbTalvoCommand::onEquityStatusChanged(int status)
{
    m_events.equityChanged(status);
}

void KRbTalvoCommand::onLoginStatusChanged()
{
    m_events.loginChanged();
}

void KRbTalvoCommand::onAiShowListChanged(const QVariantList& showList)
{
    m_events.showListChanged(showList);
}

// Success needs no action here. On failure the acting entry alone hides its pane, and the panes of
// other windows stay as they are.
void KRbTalvoCommand::onCertificationFinish(bool succeeded)
{
    if (!ignoresBroadcast() && !succeeded)
        m_notifications.hidePane();
}

void KRbTalvoCommand::updateIntranetAIEntryIconOnLoginChange(const QString& iconName)
{
    for (const QPointer<KRbTalvoCommand>& entry : KTalvoEntryRoster::everyEntry(this)) {
        if (entry)
            entry->m_events.setEntryIconName(iconName);
    }
}

void KRbTalvoCommand::showToast(const QString& text)
{
    m_notifications.showToast(text);
}

void KRbTalvoCommand::showToastOver(KxMainWindow* window, const QString& text)
{
    m_notifications.showToastOver(window, text);
}

void KRbTalvoCommand::applyEntryVisible(bool visible)
{
    m_tab.applyEntryVisible(visible);
}

bool KRbTalvoCommand::isEntryTabCurrent() const
{
    return m_tab.isCurrent();
}

QAbstractButton* KRbTalvoCommand::entryTabButton() const
{
    return m_tab.tabButton();
}

void KRbTalvoCommand::bindTips()
{
    m_tab.bindTips();
}

void KRbTalvoCommand::updateTalvoRbTabCmd()
{
    for (const QPointer<KRbTalvoCommand>& entry : KTalvoEntryRoster::everyEntry(this)) {
        if (entry)
            entry->m_tab.rebuild();
    }
}

// Call it once for each command: the connections are not unique, so a second call would run every
// slot twice for one event. They end by themselves when either the command or the entry is
// destroyed.
void KRbTalvoCommand::connectFunctionCmd(KTalvoFunctionCmd* command)
{
    connect(command, &KTalvoFunctionCmd::sigHoverEvent, this, &KRbTalvoCommand::onAiFuncHover);
    connect(command, &KTalvoFunctionCmd::sigLeaveEvent, this, &KRbTalvoCommand::onAiFuncLeave);
    connect(command, &KTalvoFunctionCmd::sigTriggerAIFunc, this, &KRbTalvoCommand::onAiFuncCalled);
    // onReportAIFuncClick is virtual, and a connection through its member pointer still calls the
    // override. KQorTalvoCommand therefore gets the clicks without a connection of its own.
    connect(command, &KTalvoFunctionCmd::sigReportAIFuncClick, this,
            &KRbTalvoCommand::onReportAIFuncClick);
}

void KRbTalvoCommand::onCategoryChanged()
{
    m_tab.categoryChanged();
}

bool KRbTalvoCommand::isInAiShowList(const QVariantList& showList) const
{
    return KTalvoEntryVisibility::isInAiShowList(KTalvoSdkHostQuery::instance(), m_appName,
                                                 showList);
}

void KRbTalvoCommand::onAIBrandCfgChanged(const QVariantMap& brand)
{
    m_tab.applyBrand(brand);
}

void KRbTalvoCommand::trigger()
{
    m_dispatch.trigger();
}

void KRbTalvoCommand::reportAiShow()
{
    m_dispatch.reportAiShow();
}

void KRbTalvoCommand::onTriggerAiFunc(const QString& caller, const QString& aiFuncKey)
{
    if (!ignoresBroadcast())
        m_dispatch.triggerAiFunc(caller, aiFuncKey);
}

void KRbTalvoCommand::onAiFuncCalled(const FunctionInfo& info)
{
    m_dispatch.choose(info);
}

void KRbTalvoCommand::execAiFuncAction(int action, const QVariantMap& params)
{
    m_showRequest.execAiFuncAction(action, params);
}

void KRbTalvoCommand::runApp(const QVariantMap& params)
{
    m_dispatch.runApp(params);
}

void KRbTalvoCommand::triggerCmd(const QVariantMap& params)
{
    m_dispatch.triggerCmd(params);
}

void KRbTalvoCommand::onReportAIFuncClick(const FunctionInfo& info, const QString& position)
{
    m_dispatch.reportFuncClick(info, position);
}

void KRbTalvoCommand::onGetFirstValidTaskPanelFuncEntryInfo(QVariantMap& result)
{
    // Answered once, by the current window's entry; another entry's answer would overwrite it.
    if (!ignoresBroadcast())
        result = m_dispatch.firstValidTaskPanelFunc();
}

// An entry that is not acting leaves the map untouched, so the order in which the entries receive
// the signal does not affect the answer.
void KRbTalvoCommand::onQueryFunctionInfo(const QString& aiFuncKey, QVariantMap& result)
{
    if (!ignoresBroadcast())
        result = m_dispatch.functionInfo(aiFuncKey);
}
