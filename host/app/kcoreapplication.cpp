#include "app/kcoreapplication.h"

#include "account/kaccountsdk.h"
#include "app/kapptranslators.h"
#include "config/kdomainmgr.h"
#include "libraries/klibraries.h"
#include "lite/kskin.h"
#include "plugins/kappmgr.h"
#include "plugins/kpluginmanager.h"
#include "plugins/kremotepluginloader.h"
#include "taskpane/kcefviewmanager.h"
#include "usage/kdcinfoc.h"

namespace {
// Attributes that must be set before the application object exists.
int& beforeApplication(int& argc)
{
    // The web engine shares OpenGL contexts with the widgets that show it.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return argc;
}
} // namespace

KCoreApplication::KCoreApplication(int& argc, char** argv)
    : QApplication(beforeApplication(argc), argv)
    , m_context(std::make_unique<KHostContext>())
    , m_pluginManager(new KPluginManager(this))
    , m_libraries(new KLibraries(this))
    , m_translators(new KAppTranslators(this))
    , m_account(new KAccountSDK(this))
    , m_appMgr(new KAppMgr(this))
    , m_skin(new KSkin(this))
    , m_webviewManager(new KCefViewManager(this))
    , m_domainMgr(new KDomainMgr(this))
{
    new KDcInfoC(this);
    m_context->addService(m_account);
    m_context->addService(m_skin);
    m_context->addService(m_webviewManager);
    // Downloads killed in an earlier run leave their temporary folders behind.
    KRemotePluginLoader::removeStaleFolders();
    setProfile(KHostProfile());
}

KCoreApplication::~KCoreApplication()
{
    // Plug-in libraries withdraw their objects while the registries still exist.
    m_libraries->unloadAll();
}

KCoreApplication* KCoreApplication::instance()
{
    return qobject_cast<KCoreApplication*>(QCoreApplication::instance());
}

void KCoreApplication::setProfile(const KHostProfile& profile)
{
    m_context->setProfile(profile);
    m_translators->setLanguage(profile.language());
    m_account->setAccount(profile.loggedIn(), profile.userId());
    m_pluginManager->reloadPlugins();
    m_appMgr->setApps(profile.apps());
    Q_EMIT profileChanged();
    Q_EMIT m_context->profileChanged();
}

KDcInfoC* KCoreApplication::getDcInfo() const
{
    return KDcInfoC::instance();
}

KCefViewManager* KCoreApplication::getWebviewManager()
{
    KCoreApplication* app = instance();
    return app ? app->m_webviewManager : nullptr;
}

KDomainMgr* KCoreApplication::getDomainMgr() const
{
    return profile().hasDomains() ? m_domainMgr : nullptr;
}
