#include "krbtalvocommand.h"

#include "common/ktalvohost.h"
#include "common/ktalvolog.h"
#include "config/ktalvoentrytypes.h"
#include "entry/ktalvoentryconfig.h"
#include "entry/ktalvofunctionlookup.h"
#include "entry/ktalvonotify.h"
#include "menu/ktalvocmdhelper.h"
#include "report/ktalvoreport.h"
#include "rules/ktalvoentrykcommonaiutil.h"

#include "jsonhelper.h"
#include "kaccountsdk.h"
#include "kapptranslators.h"
#include "kcloudsvrproxy.h"
#include "kcmc.h"
#include "kcommands.h"
#include "kentrycontrol.h"
#include "klibraries.h"
#include "klite.h"
#include "kloginnotifier.h"
#include "koperationstrategyproxy.h"
#include "kpluginconfig.h"
#include "kpluginmanager.h"
#include "krbsubtabbar.h"
#include "krbtabcommand.h"
#include "krbtabwidget.h"
#include "kruntime.h"
#include "kseparatorcommand.h"
#include "kseparatorwidget.h"
#include "kskin.h"
#include "ktipsclientmgr.h"
#include "kxapplication.h"
#include "kxloggerlite.h"
#include "kxmainwindow.h"

#include <QAbstractButton>
#include <QFile>
#include <QResource>
#include <QTimer>
#include <QWidget>

namespace {
using ktalvohost::companionObject;

const QString kCompanionName = QStringLiteral("ktalvoentrylite");
const QString kEntryInstanceName = QStringLiteral("ktalvoentry");
const QString kSubPackage = QStringLiteral("ktalvoentry");
const QString kIconsFile = QStringLiteral("default/icons.data");
const QString kThemeDir = QStringLiteral("default/theme");
const QString kTranslationFile = QStringLiteral("ktalvoentry.qm");
const QString kXaConfigFile = QStringLiteral("cfgs/cfgs_xa.data");

bool isIntranet()
{
    return klite::isSupported(klite::kIntranetVersion7);
}

bool isEntryMgrControlled()
{
    return kcmc::support(QStringLiteral("TalvoEntryMgrControl")) || isIntranet();
}

bool isXaVersion()
{
    return kcmc::boolValue(QStringLiteral("CommercialCategory"), QStringLiteral("isXaVersion"));
}

QString entryControlKey(const QString& appName)
{
    return QStringLiteral("cmd/") + appName + QStringLiteral("/KTalvo");
}

// A by-name call that leaves visible at its default when the companion cannot answer.
void askEntryVisible(QObject* companion, const QString& key, bool& visible)
{
    QMetaObject::invokeMethod(companion, "getEntryVisible", Qt::DirectConnection,
                              Q_RETURN_ARG(bool, visible), Q_ARG(QString, key));
}

QList<KSkin*> applicationSkins()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->findChildren<KSkin*>() : QList<KSkin*>();
}

// The keys of each application's AI features in the AI show list.
const QHash<QString, QStringList>& aiShowListKeys()
{
    static const QHash<QString, QStringList> table = [] {
        const bool beautify = kcmc::support(QStringLiteral("DEKBeautify"));
        QStringList qor{"aigc_doc", "chat_doc", "ai_parallel_translate"};
        QStringList dek{"aigc_presentation", "ai_parallel_translate"};
        if (beautify) {
            qor << "ai_slides|doc_ppt";
            dek << "ai_slides|aigc_ppt"
                << "ai_slides|doc_ppt";
        }
        return QHash<QString, QStringList>{
            {"qor", qor}, {"dek", dek}, {"pdf", {"chat_pdf", "ai_parallel_translate", "aigc_pdf"}}};
    }();
    return table;
}

// The companion shows its own settings page.
void invokeAISetting(const QString& appName)
{
    QObject* companion = companionObject();
    if (!companion)
        return;
    const QString label = QStringLiteral("`anonymous-namespace'::invokeAISetting");
    ktalvolog::info(label, QStringLiteral("show ai settingWidget"));
    const QVariantMap request{{QStringLiteral("method"), QStringLiteral("showAISettingWidget")},
                              {QStringLiteral("extraArg"),
                               QVariantMap{{QStringLiteral("component"), appName},
                                           {QStringLiteral("pos"), QStringLiteral("toolbar")}}}};
    if (!QMetaObject::invokeMethod(companion, "showAISettingWidget", Qt::QueuedConnection,
                                   Q_ARG(QVariantMap, request)))
        ktalvolog::warning(label, QStringLiteral("invoke open ai setting failure"));
}

// Where a request handed to the companion came from; the first rule that matches.
QString handOffEntry(const QString& caller, const QString& appName, const QString& entrance,
                     const QVariantMap& customParams)
{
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
    if (position == QLatin1String("tab_vip"))
        return QStringLiteral("tab_vip");
    return QStringLiteral("toolbar");
}

struct HeaderBarParts
{
    KRbTabWidget* headerBar = nullptr;
    KRbSubTabBar* tabBar = nullptr;
    KListCommand* tabList = nullptr;
};

// All or nothing: a missing piece leaves every member null.
HeaderBarParts headerBarOf(const QObject* command)
{
    HeaderBarParts parts;
    KxApplication* app = KxApplication::instance();
    if (!app)
        return parts;
    KxMainWindow* window = app->findRelativeMainWindowX(const_cast<QObject*>(command));
    KRbTabWidget* headerBar = window ? window->headerBar() : nullptr;
    if (!headerBar || !headerBar->tabBar() || !headerBar->tabListCommand())
        return parts;
    parts.headerBar = headerBar;
    parts.tabBar = headerBar->tabBar();
    parts.tabList = headerBar->tabListCommand();
    return parts;
}
} // namespace

KRbTalvoCommand::KRbTalvoCommand(QObject* host, QObject* parent)
    : KTriggerCommand(host, parent), m_appName(ktalvohost::currentAppName())
{
    registerEntryMetaTypes();
}

KRbTalvoCommand::~KRbTalvoCommand()
{
    unregisterEntryResources();
}

void KRbTalvoCommand::delayInit()
{
    m_visibleKey = QStringLiteral("%1_%2_%3")
                       .arg(m_appName.toLower())
                       .arg(QStringLiteral("tabbarAIEntry"))
                       .arg(QStringLiteral("visible"));
    initTalvoEntry();
    registerEntryResources();
    if (KPluginManager* manager = KPluginManager::getInstance())
        manager->registerPluginInstanceObject(kEntryInstanceName, this);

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
        if (cloud && cloud->vellEventObject()) {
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
    bool visible = true;
    if (isEntryMgrControlled()) {
        askEntryVisible(companion, m_visibleKey, visible);
        connect(companion, SIGNAL(sigEntryVisibleChanged(const QString&, bool)), this,
                SLOT(onEntryVisibleChanged(const QString&, bool)));
    }

    if (KxApplication* app = KxApplication::instance()) {
        if (isIntranet()) {
            if (KLoginNotifier* notifier = app->getLoginNotifier())
                connect(notifier, SIGNAL(signalLoginStatusChanged()), this,
                        SLOT(onLoginStatusChanged()));
        } else if (KAccountSDK* account = app->getAccountSDK()) {
            account->connectToLoginInfoChanged(kCompanionName, this, SLOT(onLoginStatusChanged()));
        }
    }

    onEntryVisibleChanged(m_visibleKey, visible);
    setEnabled(true);

    kentrycontrol::EntryControlInfo watch;
    watch.key = entryControlKey(m_appName);
    watch.slotName = QStringLiteral("onEntryControlUpdate");
    watch.receiver = this;
    kentrycontrol::addWatch(watch, true);

    connect(companion, SIGNAL(sigShowQORTalvoAI(const QVariantMap&)), this,
            SLOT(onShowQORTalvoAI(const QVariantMap&)));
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
    resetEntryRelativeData();
    connect(&m_requestProxy, &KTalvoClientRequestProxy::sigFpcEntryConfigChanged, this,
            &KRbTalvoCommand::onFpcEntryConfigChanged, Qt::UniqueConnection);
    buildTab();
    initAIBrandCfg();
    if (isXaVersion())
        subscribeAiShowList();
}

void KRbTalvoCommand::subscribeAiShowList()
{
    KxApplication* app = KxApplication::instance();
    KOperationStrategyProxy* strategy = app ? app->getOperationStrategyProxy() : nullptr;
    if (!strategy)
        return;
    strategy->Invoke(2560, Q_ARG(bool, true), Q_ARG(QString, QStringLiteral("all")),
                     Q_ARG(QObject*, this), Q_ARG(QString, QStringLiteral("onAiShowListChanged")));
}

void KRbTalvoCommand::onAiShowListChanged(const QVariantList& showList)
{
    resetEntryRelativeData();
    updateTalvoRbTabCmd();
    onEntryVisibleChanged(m_visibleKey, isInAiShowList(showList));
}

bool KRbTalvoCommand::isInAiShowList(const QVariantList& showList) const
{
    if (showList.contains(QVariant(QStringLiteral("all"))))
        return true;
    const auto keys = aiShowListKeys().constFind(m_appName);
    if (keys == aiShowListKeys().constEnd())
        return false;
    for (const QString& key : *keys) {
        if (showList.contains(QVariant(key)))
            return true;
    }
    return false;
}

void KRbTalvoCommand::onEntryControlUpdate(bool hidden, const QString& key, const QString& value)
{
    Q_UNUSED(hidden);
    Q_UNUSED(key);
    Q_UNUSED(value);
    if (!isEntryMgrControlled()) {
        onEntryVisibleChanged(m_visibleKey, true);
        return;
    }
    QObject* companion = companionObject();
    if (!companion)
        return;
    bool visible = false;
    askEntryVisible(companion, m_visibleKey, visible);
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
    ktalvoreport::reportEntryEvent(this, QStringLiteral("ai_show"), QStringLiteral("toolbar"));
    reportedDocuments.insert(documentId, true);
}

void KRbTalvoCommand::trigger()
{
    KxLoggerLite::writeInfo(ktalvolog::kEntryModule, QStringLiteral("KRbTalvoCommand::trigger"));
    ktalvoreport::reportEntryEvent(this, QStringLiteral("ai_click"), QString());
    ktalvoreport::reportPageShow(QStringLiteral("AIGlobalEntry"), m_appName, 1);
}

void KRbTalvoCommand::applyEntryVisible(bool visible)
{
    if (!visible && isEntryTabCurrent())
        moveAwayFromEntryTab();
    setVisible(visible);
    followSeparator(visible);
}

void KRbTalvoCommand::moveAwayFromEntryTab()
{
    const HeaderBarParts parts = headerBarOf(this);
    if (!parts.tabBar)
        return;
    if (parts.tabBar->previousIdx() == -1) {
        parts.tabBar->setCurrentIndex(-1);
        return;
    }
    int home = -1;
    for (int i = 0; i < parts.tabList->count() && home < 0; ++i) {
        KCommand* tab = parts.tabList->subCommand(i);
        if (qobject_cast<KRbTabCommand*>(tab) &&
            tab->property("id").toString() == QLatin1String("CT_Home"))
            home = i;
    }
    // Without a home tab no tab stays current rather than the hidden one.
    parts.tabBar->setCurrentIndex(home);
}

void KRbTalvoCommand::followSeparator(bool visible)
{
    KCommand* tab = _parent();
    auto* list = tab ? qobject_cast<KListCommand*>(tab->_parent()) : nullptr;
    if (!list)
        return;
    const int index = list->indexOf(tab);
    if (index <= 0 || index >= list->count())
        return;
    int separatorIndex = -1;
    for (int j = index - 1; j >= 0 && separatorIndex < 0; --j) {
        auto* separator = qobject_cast<KSeparatorCommand*>(list->subCommand(j));
        if (separator && separator->isAlwaysShowSeparator())
            separatorIndex = j;
    }
    if (separatorIndex < 0)
        return;
    list->subCommand(separatorIndex)->setVisible(visible);

    const HeaderBarParts parts = headerBarOf(this);
    if (!parts.tabBar || parts.tabBar->count() <= separatorIndex)
        return;
    auto* widget = qobject_cast<KSeparatorWidget*>(parts.tabBar->tabWidgetAt(separatorIndex));
    if (widget && widget->isAlwaysShow())
        widget->setVisible(visible);
}

bool KRbTalvoCommand::isEntryTabCurrent() const
{
    const HeaderBarParts parts = headerBarOf(this);
    if (!parts.tabBar)
        return false;
    const int current = parts.tabBar->currentIndex();
    if (current < 0 || current >= parts.tabList->count())
        return false;
    KCommand* tab = parts.tabList->subCommand(current);
    return qobject_cast<KRbTabCommand*>(tab) && tab == _parent();
}

QAbstractButton* KRbTalvoCommand::entryTabButton() const
{
    const HeaderBarParts parts = headerBarOf(this);
    if (!parts.tabBar)
        return nullptr;
    const int index = parts.tabList->indexOf(_parent());
    if (index < 0 || index >= parts.tabList->count())
        return nullptr;
    return parts.tabBar->tabButtonAt(index);
}

void KRbTalvoCommand::bindTips()
{
    QAbstractButton* button = entryTabButton();
    KTipsClientMgr* tips = tipsClientMgrInstance();
    if (button && tips)
        tips->bindTarget(2, button);
}

QString KRbTalvoCommand::entryMuiPath()
{
    static const QString path =
        kpluginconfig::getPluginPath(kEntryInstanceName, QString()) + QStringLiteral("/mui/");
    return path;
}

void KRbTalvoCommand::registerEntryResources()
{
    const QString dir = entryMuiPath();
    if (dir.isEmpty())
        return;
    QResource::registerResource(dir + kIconsFile);
    for (KSkin* skin : applicationSkins()) {
        if (!skin->hasSubPackage(kSubPackage))
            skin->addSubPackage(kSubPackage, dir + kThemeDir, QString());
    }
    KCoreApplication* app = KCoreApplication::instance();
    if (app && app->translator())
        app->translator()->installTranslation(dir, {kTranslationFile});
    if (QFile::exists(dir + kXaConfigFile))
        QResource::registerResource(dir + kXaConfigFile);
}

void KRbTalvoCommand::unregisterEntryResources()
{
    const QString dir = entryMuiPath();
    if (dir.isEmpty())
        return;
    QResource::unregisterResource(dir + kIconsFile);
    for (KSkin* skin : applicationSkins()) {
        if (skin->hasSubPackage(kSubPackage))
            skin->removeSubPackage(kSubPackage);
    }
    KCoreApplication* app = KCoreApplication::instance();
    if (app && app->translator())
        app->translator()->uninstallTranslation(dir);
    if (KPluginManager* manager = KPluginManager::getInstance())
        manager->unRegisterPluginInstanceObject(kEntryInstanceName);
    if (QFile::exists(dir + kXaConfigFile))
        QResource::unregisterResource(dir + kXaConfigFile);
}

void KRbTalvoCommand::onEntryVisibleChanged(const QString& key, bool visible)
{
    if (key.compare(m_visibleKey, Qt::CaseInsensitive) != 0)
        return;
    if (!kcmc::support(QStringLiteral("AiGlobalEntry")) && !isIntranet())
        visible = false;
    if (kentrycontrol::isEntryNeedHide(entryControlKey(m_appName)))
        visible = false;

    if (!isXaVersion()) {
        if (!companionObject()) {
            KxLoggerLite::writeInfo(
                ktalvolog::kEntryModule,
                QStringLiteral("%1 obj is nullptr")
                    .arg(QStringLiteral("KRbTalvoCommand::onEntryVisibleChanged")));
            return;
        }
        if (visible)
            setIcon(KApplication::loadIcon(m_entryIconName));
    } else if (!kcmc::support(QStringLiteral("CommonNumoTalvoAI")) &&
               krt::appName() == QLatin1String("numo")) {
        visible = false;
    }

    m_entryVisible = visible;
    applyEntryVisible(visible);
    if (isVisible() == visible)
        return;
    if (KxApplication::instance() &&
        m_appName.compare(QLatin1String("qor"), Qt::CaseInsensitive) == 0)
        refuseVisibilityChange();
}

void KRbTalvoCommand::refuseVisibilityChange()
{
    // The host kept its own state: let the word processor refresh its elements.
    KxApplication::instance()->notifyCoreElements(0);
}

int KRbTalvoCommand::getEquityStatus() const
{
    int status = 0;
    if (QObject* companion = companionObject()) {
        if (!QMetaObject::invokeMethod(companion, "getEquityStatus", Qt::DirectConnection,
                                       Q_RETURN_ARG(int, status)))
            status = 0;
    }
    return status;
}

void KRbTalvoCommand::resetEntryRelativeData()
{
    m_isDefaultConfig = false;
    m_currentFuncInfo.reset();
    m_entryInfo.reset();
    m_equityStatus = getEquityStatus();
    loadEntryConfig();
    emitExistTaskPanelAIFunc();
    ktalvolog::info(QStringLiteral("KRbTalvoCommand::resetEntryRelativeData"),
                    QStringLiteral("m_equityStatus: %1").arg(m_equityStatus));
}

QVariantMap KRbTalvoCommand::entryConfigMap() const
{
    QVariantList childList;
    for (const ConfigInfo& item : m_entryInfo.childList)
        childList.append(item.toVariantMap());
    return {{QStringLiteral("entry_visible"), m_entryInfo.entryVisible},
            {QStringLiteral("child_list"), childList}};
}

void KRbTalvoCommand::loadEntryConfig()
{
    if (m_isDefaultConfig || m_entryInfo.childList.isEmpty()) {
        const ktalvoentryconfig::EntryConfigResult result =
            ktalvoentryconfig::getEntryConfig(&m_requestProxy, m_equityStatus, m_appName);
        m_entryInfo.entryVisible = result.entryVisible;
        m_entryInfo.childList = result.childList;
        m_isDefaultConfig = result.usedDefault;
    }
    emitExistTaskPanelAIFunc();
}

void KRbTalvoCommand::emitExistTaskPanelAIFunc()
{
    Q_EMIT sigExistTaskPanelAIFuncChanged(
        KTalvoEntryKCommonAiUtil::isExistOpenTaskPanelFunction(
            m_entryInfo.childList, m_equityStatus, m_isDefaultConfig, m_appName),
        m_visibleKey);
}

void KRbTalvoCommand::onFpcEntryConfigChanged()
{
    resetEntryRelativeData();
    m_needUpdateTabCmd = true;
    if (!isEntryTabCurrent()) {
        updateTalvoRbTabCmd();
        m_needUpdateTabCmd = false;
    }
}

void KRbTalvoCommand::updateTalvoRbTabCmd()
{
    if (auto* tab = qobject_cast<KRbTabCommand*>(_parent()))
        tab->clear();
    buildTab();
}

void KRbTalvoCommand::buildTab()
{
    KTalvoCmdHelper::createRbTabCmds(this, qobject_cast<KRbTabCommand*>(_parent()), m_entryInfo,
                                     m_equityStatus, m_isDefaultConfig);
}

void KRbTalvoCommand::onEquityStatusChanged(int status)
{
    ktalvolog::info(
        QStringLiteral("KRbTalvoCommand::onEquityStatusChanged"),
        QStringLiteral("equityStatus changed, old: %1, new: %2").arg(m_equityStatus).arg(status));
    resetEntryRelativeData();
}

void KRbTalvoCommand::onLoginStatusChanged()
{
    const QString label = QStringLiteral("KRbTalvoCommand::onLoginStatusChanged");
    if (!isIntranet()) {
        onEntryControlUpdate(false, QString(), QString());
        return;
    }
    auto* tab = qobject_cast<KRbTabCommand*>(_parent());
    if (!tab) {
        ktalvolog::info(label, QStringLiteral("PrivilegesInfo: IntranetVersion7 is support, but "
                                              "failed to get QOR AI RbCommand"));
        onEntryControlUpdate(false, QString(), QString());
        return;
    }
    const int children = tab->count();
    ktalvolog::info(label, QStringLiteral("PrivilegesInfo: QORAI RbCommand children count: %1, "
                                          "hasChildren: %2")
                               .arg(children)
                               .arg(children > 0 ? 1 : 0));
    if (children == 0) {
        ktalvolog::info(label, QStringLiteral("PrivilegesInfo: QORAI RbCommand has no children, "
                                              "excuting resetEntryRelativeData()"));
        resetEntryRelativeData();
        buildTab();
    }
    onEntryControlUpdate(false, QString(), QString());
}

void KRbTalvoCommand::onCertificationFinish(bool succeeded)
{
    Q_UNUSED(succeeded);
}

void KRbTalvoCommand::updateIntranetAIEntryIconOnLoginChange(const QString& iconName)
{
    m_entryIconName = iconName;
}

void KRbTalvoCommand::initAIBrandCfg()
{
    QObject* companion = companionObject();
    if (!companion)
        return;
    m_defaultIcon = icon();
    m_defaultText = text();
    QVariantMap brand;
    QMetaObject::invokeMethod(companion, "getAIBrandCfgMap", Qt::DirectConnection,
                              Q_RETURN_ARG(QVariantMap, brand));
    onAIBrandCfgChanged(brand);
}

void KRbTalvoCommand::onAIBrandCfgChanged(const QVariantMap& brand)
{
    QAbstractButton* button = entryTabButton();
    if (!button)
        return;
    if (brand.isEmpty()) {
        button->setIcon(m_defaultIcon);
        button->setText(m_defaultText);
        return;
    }
    // A logo that names no readable picture counts as not loaded.
    const QIcon logo(brand.value(QStringLiteral("logo")).toString());
    const bool loaded = !logo.isNull() && !logo.availableSizes().isEmpty();
    button->setIcon(loaded ? logo : m_defaultIcon);
    const QString name = brand.value(QStringLiteral("name")).toString();
    button->setText(name.isEmpty() ? m_defaultText : name);
}

void KRbTalvoCommand::onShowQORTalvoAI(const QVariantMap& params)
{
    Q_UNUSED(params);
}

void KRbTalvoCommand::onTriggerAiFunc(const QString& caller, const QString& aiFuncKey)
{
    setProperty("_Caller_", caller);
    loadEntryConfig();
    FunctionInfo info = ktalvofunctionlookup::findFuncEntryInfo(m_entryInfo.childList, aiFuncKey);
    if (!caller.isEmpty())
        info.baseInfo.customParams.insert(QStringLiteral("open_position"), caller);
    onAiFuncCalled(info);
}

void KRbTalvoCommand::onAiFuncCalled(const FunctionInfo& info)
{
    ktalvolog::info(QStringLiteral("KRbTalvoCommand::onAiFuncCalled"),
                    JsonHelper::variantMapSerialize(info.toVariantMap()));
    m_currentFuncInfo = info;
    if (m_currentFuncInfo.baseInfo.aiFuncKey.compare(QLatin1String("ai_func_setting"),
                                                     Qt::CaseInsensitive) != 0) {
        triggerEntryliteTalvo();
    } else if (isIntranet()) {
        onShowAISettingsOnIntranet();
    } else {
        invokeAISetting(m_appName);
    }
}

void KRbTalvoCommand::triggerEntryliteTalvo()
{
    const QString label = QStringLiteral("KRbTalvoCommand::triggerEntryliteTalvo");
    QObject* companion = companionObject();
    if (!companion) {
        KxLoggerLite::writeInfo(ktalvolog::kEntryModule,
                                QStringLiteral("%1 obj  is nullptr").arg(label));
        return;
    }
    const QString caller = property("_Caller_").toString();
    const QVariantMap& customParams = m_currentFuncInfo.baseInfo.customParams;
    const QVariantMap params{
        {QStringLiteral("ai_func_key"), m_currentFuncInfo.baseInfo.aiFuncKey},
        {QStringLiteral("custom_params"), customParams},
        {QStringLiteral("plugin_name"), m_currentFuncInfo.pluginName},
        {QStringLiteral("entry"), handOffEntry(caller, m_appName, entrance(), customParams)}};
    auto* window = qobject_cast<QWidget*>(host());
    if (!QMetaObject::invokeMethod(companion, "triggerTalvo", Qt::QueuedConnection,
                                   Q_ARG(QWidget*, window), Q_ARG(QString, m_visibleKey),
                                   Q_ARG(QVariantMap, params)))
        KxLoggerLite::writeInfo(ktalvolog::kEntryModule,
                                QStringLiteral("%1 invokeMethod trigger error").arg(label));
}

void KRbTalvoCommand::onReportAIFuncClick(const FunctionInfo& info, const QString& position)
{
    ktalvoreport::reportFuncClick(info.baseInfo.aiFuncKey, position, m_appName, 1, QString());
}

void KRbTalvoCommand::onGetFirstValidTaskPanelFuncEntryInfo(QVariantMap& result)
{
    loadEntryConfig();
    result = ktalvoentryconfig::getFirstValidFuncEntryInfo(m_entryInfo.childList, m_equityStatus,
                                                           m_isDefaultConfig, true, m_appName)
                 .toVariantMap();
}

void KRbTalvoCommand::onQueryFunctionInfo(const QString& aiFuncKey, QVariantMap& result)
{
    loadEntryConfig();
    result =
        ktalvofunctionlookup::findFuncEntryInfo(m_entryInfo.childList, aiFuncKey).toVariantMap();
}

void KRbTalvoCommand::onAiFuncHovered(const FunctionInfo& info, bool hovered)
{
    QVariantMap params = info.toVariantMap();
    params.insert(QStringLiteral("ai_func_hover_status"), hovered);
    notifyTalvoEntryHover(params);
}

void KRbTalvoCommand::onAiFuncHover(const FunctionInfo& info)
{
    onAiFuncHovered(info, true);
}

void KRbTalvoCommand::onAiFuncLeave(const FunctionInfo& info)
{
    onAiFuncHovered(info, false);
}

void KRbTalvoCommand::notifyTalvoEntryClick(const QVariantMap& params)
{
    ktalvolog::info(QStringLiteral("KRbTalvoCommand::notifyTalvoEntryClick"),
                    QStringLiteral("notify talvo ai entry click"));
    ktalvonotify::notifyTalvoManagerEvent(QString(), QStringLiteral("ai_globalentrypanel_click_pc"),
                                          params, m_appName);
}

void KRbTalvoCommand::notifyTalvoEntryHover(const QVariantMap& params)
{
    ktalvolog::info(QStringLiteral("KRbTalvoCommand::notifyTalvoEntryHover"),
                    QStringLiteral("notify talvo ai entry hover"));
    ktalvonotify::notifyTalvoManagerEvent(QString(), QStringLiteral("ai_globalentrypanel_hover_pc"),
                                          params, m_appName);
}

void KRbTalvoCommand::notifyTalvoSettingChanged(const QVariantMap& params)
{
    ktalvolog::info(QStringLiteral("KRbTalvoCommand::notifyTalvoSettingChanged"),
                    QStringLiteral("notify talvo setting changed"));
    ktalvonotify::notifyTalvoManagerEvent(
        QString(), QStringLiteral("ai_globalentrypanel_setting_changed_pc"), params, m_appName);
}

void KRbTalvoCommand::onShowAISettingsOnIntranet()
{
    // The module's own settings dialog is not part of this build yet.
    ktalvolog::info(QStringLiteral("KRbTalvoCommand::onShowAISettingsOnIntranet"),
                    QStringLiteral("the AI settings dialog is not available"));
}

void KRbTalvoCommand::onCategoryChanged()
{
    if (m_needUpdateTabCmd && !isEntryTabCurrent()) {
        updateTalvoRbTabCmd();
        m_needUpdateTabCmd = false;
    }
}
