/*
 * Creates the UI-level services and derives further objects from the host profile. applyProfile()
 * runs at the end of construction and again on each profileChanged signal, replacing the assistant
 * services, the strategy proxy, the documents and the plug-in instance objects; pointers to the
 * replaced services, proxy and instance objects are dead after that. The window accessors go
 * through KHostContext. Several other calls carry nothing out themselves: they are journalled and
 * answered with a value from the profile.
 */
#include "app/kxapplication.h"

#include "runtime/khostjournal.h"

#include "account/kcloudsvrproxy.h"
#include "account/kloginnotifier.h"
#include "app/ktipsclientmgr.h"
#include "assistant/ktalvomanager.h"
#include "command/kcommand.h"
#include "config/koperationstrategyproxy.h"
#include "plugins/kappcenterdelegate.h"
#include "plugins/kofficialdocintegration.h"
#include "plugins/kpluginmanager.h"
#include "ribbon/kaccessible.h"
#include "runtime/kruntime.h"
#include "window/kxcoreapplication.h"
#include "window/kxdocument.h"
#include "window/kxmainwindow.h"

#include <QWidget>

KxApplication::KxApplication(int& argc, char** argv)
    : KApplication(argc, argv)
    , m_cloud(new KCloudSvrProxy(this))
    , m_loginNotifier(new KLoginNotifier(this))
    , m_tips(new KTipsClientMgr(this))
    , m_appCenter(new KAppCenterDelegate(this))
{
    kaccessible::install();
    m_core = std::make_unique<KxCoreApplication>();
    connect(this, &KCoreApplication::profileChanged, this, &KxApplication::applyProfile);
    connect(KHostContext::instance(), &KHostContext::currentWindowChanged, this,
            &KxApplication::currentMainWindowChanged);
    // The base constructor has already emitted profileChanged, before the connection above
    // existed, so the first profile is applied by hand. It needs m_core, which therefore has to be
    // created earlier.
    applyProfile();
}

KxApplication::~KxApplication() = default;

void KxApplication::applyProfile()
{
    const KHostProfile& p = profile();

    // Deletes the services of the previous profile before the map is refilled; a pointer kept from
    // getTalvoService() or getTalvoManager() does not survive this.
    qDeleteAll(m_talvoServices);
    m_talvoServices.clear();
    for (const char* name : {"qor", "dek", "numo", "pdf"}) {
        const QString app = QLatin1String(name);
        const QVariantMap settings = p.assistant(app);
        // With any other kind, or none, the application gets no entry and both getters return null
        // for it.
        const QString kind = settings.value(QStringLiteral("kind")).toString();
        if (kind == QLatin1String("service"))
            m_talvoServices.insert(app, new KTalvoService(settings, this));
        else if (kind == QLatin1String("manager"))
            m_talvoServices.insert(app, new KTalvoManager(settings, this));
    }

    delete m_strategy;
    m_strategy = p.hasOperationStrategy() ? new KOperationStrategyProxy(p.operationStrategy(), this)
                                          : nullptr;

    std::vector<std::unique_ptr<KxDocument>> documents;
    // Stays -1 until an active document is found, and the first one wins: with the second and
    // third of three marked active the index is 1. With none marked it becomes 0 below, and with
    // no documents at all it remains -1.
    int active = -1;
    for (const KHostProfile::Document& d : p.documents()) {
        if (d.active && active < 0)
            active = int(documents.size());
        documents.push_back(
            std::make_unique<KxDocument>(d.id, d.cloudFileId, d.integrityCheckValue, d.name));
    }
    if (!documents.empty() && active < 0)
        active = 0;
    m_core->setDocuments(std::move(documents), active);

    // Other plug-ins of the suite whose instance objects the module reads.
    KPluginManager* manager = KPluginManager::getInstance();
    // Each object is withdrawn under its object name before it is deleted, so the registry is not
    // left with a pointer to a destroyed object.
    for (QObject* object : m_instanceObjects) {
        if (manager)
            manager->unRegisterPluginInstanceObject(object->objectName());
        delete object;
    }
    m_instanceObjects.clear();
    const QVariantMap instances = p.instanceObjects();
    if (instances.contains(QStringLiteral("OfficialDocIntegration"))) {
        const QVariantMap o = instances.value(QStringLiteral("OfficialDocIntegration")).toMap();
        m_instanceObjects << new KOfficialDocIntegration(
            o.value(QStringLiteral("isActiveDocOfficialModeUI")).toBool(),
            o.value(QStringLiteral("isActiveDocOfficialMode")).toBool(), this);
        m_instanceObjects.last()->setObjectName(QStringLiteral("OfficialDocIntegration"));
    }
    if (instances.contains(QStringLiteral("qoraigcplugininstance"))) {
        auto* generation = new QObject(this);
        generation->setObjectName(QStringLiteral("qoraigcplugininstance"));
        const QVariantMap o = instances.value(QStringLiteral("qoraigcplugininstance")).toMap();
        // The property is set only when the profile gives it; otherwise reading it yields an
        // invalid QVariant, which differs from an empty name.
        if (o.contains(QStringLiteral("lastFuncName")))
            generation->setProperty("lastFuncName", o.value(QStringLiteral("lastFuncName")));
        m_instanceObjects << generation;
    }
    // Registration comes last because the object name is the registry key and the properties
    // should be in place before anyone can look the object up.
    if (manager) {
        for (QObject* object : m_instanceObjects)
            manager->registerPluginInstanceObject(object->objectName(), object);
    }
}

// An empty name stands for the running application's own. Managers share the map with plain
// services, so the cast filters them out: for one application at most one of getTalvoService() and
// getTalvoManager() returns an object.
KTalvoService* KxApplication::getTalvoService(const QString& appName) const
{
    KTalvoService* service = m_talvoServices.value(appName.isEmpty() ? krt::appName() : appName);
    return service && !qobject_cast<KTalvoManager*>(service) ? service : nullptr;
}

KTalvoManager* KxApplication::getTalvoManager(const QString& appName) const
{
    return qobject_cast<KTalvoManager*>(
        m_talvoServices.value(appName.isEmpty() ? krt::appName() : appName));
}

KxApplication* KxApplication::instance()
{
    return qobject_cast<KxApplication*>(QCoreApplication::instance());
}

// Also null when the current window is not a KxMainWindow.
KxMainWindow* KxApplication::currentMainWindow() const
{
    return qobject_cast<KxMainWindow*>(KHostContext::instance()->currentWindow());
}

void KxApplication::setCurrentMainWindow(KxMainWindow* window)
{
    KHostContext::instance()->setCurrentWindow(window);
}

bool KxApplication::opensExternalPages() const
{
    return KHostContext::instance()->opensExternalPages();
}

void KxApplication::setOpensExternalPages(bool opens)
{
    KHostContext::instance()->setOpensExternalPages(opens);
}

// Climbs from any object to the main window it belongs to, or returns null when the chain ends
// without one. A command leads to its host, a widget to its top-level window, and anything else to
// its QObject parent. A button in a dialog goes button, dialog, then the dialog's parent.
KxMainWindow* KxApplication::findRelativeMainWindowX(QObject* object) const
{
    QObject* current = object;
    // Bounded walk: a command's host chain could in principle loop back on itself.
    for (int depth = 0; current && depth < 256; ++depth) {
        if (auto* window = qobject_cast<KxMainWindow*>(current))
            return window;
        // A command without a host falls through to the last branch and continues with its parent.
        if (auto* command = qobject_cast<KCommand*>(current); command && command->host())
            current = command->host();
        else if (auto* widget = qobject_cast<QWidget*>(current);
                 widget && widget->window() != widget)
            current = widget->window();
        else
            current = current->parent();
    }
    return nullptr;
}

KCloudSvrProxy* KxApplication::getCloudSvrProxy() const
{
    // The proxy exists for the application's whole life; the profile only decides whether callers
    // get to see it.
    return profile().cloudService() ? m_cloud : nullptr;
}

void KxApplication::notifyCoreElements(int flag)
{
    khostjournal::record({{QStringLiteral("call"), QStringLiteral("notifyCoreElements")},
                          {QStringLiteral("flag"), flag}});
}

bool KxApplication::isOpenUrlInAppSupported() const
{
    return profile().opensPagesInApp();
}

// No page is opened here: the call is journalled and the caller gets the result the profile
// prescribes, whatever the URL or flags.
int KxApplication::openUrlInApp(const QString& url, int flags)
{
    khostjournal::record({{QStringLiteral("call"), QStringLiteral("openUrlInApp")},
                          {QStringLiteral("url"), url},
                          {QStringLiteral("flags"), flags}});
    return profile().openPageResult();
}

int KxApplication::SendPromeCommand(const QString& command)
{
    // Recorded before the profile's result is returned, so the journal shows the command whatever
    // that result is.
    khostjournal::record({{QStringLiteral("call"), QStringLiteral("SendPromeCommand")},
                          {QStringLiteral("command"), command}});
    return profile().promeCommandResult();
}
