#ifndef KCOREAPPLICATION_H
#define KCOREAPPLICATION_H

#include "khostglobal.h"
#include "runtime/khostcontext.h"

#include <QApplication>
#include <memory>

class KAccountSDK;
class KAppMgr;
class KAppTranslators;
class KCefViewManager;
class KDcInfoC;
class KDomainMgr;
class KLibraries;
class KPluginManager;
class KSkin;

// The suite's application object, core part: the services every application has.
class KHOST_EXPORT KCoreApplication : public QApplication
{
    Q_OBJECT
public:
    KCoreApplication(int& argc, char** argv);
    ~KCoreApplication() override;

    static KCoreApplication* instance();

    KHostProfile& profile() { return m_context->profile(); }
    const KHostProfile& profile() const { return m_context->profile(); }
    // Replaces the host state; services that hold derived state (plug-ins, account) follow.
    void setProfile(const KHostProfile& profile);

    KAppTranslators* translator() const { return m_translators; }
    KAccountSDK* getAccountSDK() const { return m_account; }
    KDcInfoC* getDcInfo() const;
    KSkin* skin() const { return m_skin; }
    // Null unless the profile gives "domains".
    KDomainMgr* getDomainMgr() const;
    // The application's web views by name; null without an application object.
    static KCefViewManager* getWebviewManager();

Q_SIGNALS:
    void profileChanged();

private:
    // First: the services made below read the profile through it.
    std::unique_ptr<KHostContext> m_context;
    KPluginManager* m_pluginManager = nullptr;
    KLibraries* m_libraries = nullptr;
    KAppTranslators* m_translators = nullptr;
    KAccountSDK* m_account = nullptr;
    KAppMgr* m_appMgr = nullptr;
    KSkin* m_skin = nullptr;
    KCefViewManager* m_webviewManager = nullptr;
    KDomainMgr* m_domainMgr = nullptr;
};

#endif // KCOREAPPLICATION_H
