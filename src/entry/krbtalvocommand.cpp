#include "krbtalvocommand.h"

#include "common/ktalvocompanion.h"
#include "common/ktalvodeployment.h"
#include "common/ktalvolog.h"
#include "common/ktalvosdkhostquery.h"
#include "config/ktalvoentrytypes.h"
#include "entry/ktalvoentryresources.h"
#include "entry/ktalvoentryroster.h"

#include "account/kaccountsdk.h"
#include "account/kcloudsvrproxy.h"
#include "account/kloginnotifier.h"
#include "app/kxapplication.h"
#include "config/kentrycontrol.h"
#include "libraries/klibraries.h"
#include "logger/kxloggerlite.h"
#include "plugins/kpluginconfig.h"
#include "plugins/kpluginmanager.h"
#include "ribbon/krbtabwidget.h"
#include "window/kxmainwindow.h"

#include <QTimer>

namespace {
const QString kCompanionName = QStringLiteral("ktalvoentrylite");
} // namespace

KRbTalvoCommand::KRbTalvoCommand(QObject* host, QObject* parent)
    : KTriggerCommand(host, parent)
    , m_appName(KTalvoSdkHostQuery::instance().currentAppName())
    , m_showRequest(showRequestEntry())
{
    registerEntryMetaTypes();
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

    KxApplication* app = KTalvoSdkHostQuery::instance().application();
    if (app) {
        KxMainWindow* window = app->findRelativeMainWindowX(this);
        if (window && window->headerBar()) {
            connect(window->headerBar(), &KRbTabWidget::categoryChanged, this,
                    &KRbTalvoCommand::onCategoryChanged);
        }
    }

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
    if (QObject* companion = KTalvoSdkHostQuery::instance().companion())
        connectEntryliteTalvo(companion);
}

void KRbTalvoCommand::connectEntryliteTalvo(QObject* companion)
{
    // The same companion registering again must not connect every signal twice.
    if (m_connectedCompanion == companion)
        return;
    m_connectedCompanion = companion;

    bool visible = true;
    if (ktalvodeployment::isEntryMgrControlled(KTalvoSdkHostQuery::instance())) {
        ktalvocompanion::getEntryVisible(companion, m_visibleKey, visible);
        connect(companion, SIGNAL(sigEntryVisibleChanged(const QString&, bool)), this,
                SLOT(onEntryVisibleChanged(const QString&, bool)));
    }

    if (KxApplication* app = KTalvoSdkHostQuery::instance().application()) {
        if (ktalvodeployment::isIntranet(KTalvoSdkHostQuery::instance())) {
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
    if (ktalvodeployment::isXaVersion(KTalvoSdkHostQuery::instance()))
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
    if (!ktalvodeployment::isEntryMgrControlled(KTalvoSdkHostQuery::instance())) {
        onEntryVisibleChanged(m_visibleKey, true);
        return;
    }
    QObject* companion = KTalvoSdkHostQuery::instance().companion();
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

    if (ktalvodeployment::isPdfEBookEntryDisabled(KTalvoSdkHostQuery::instance())) {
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
