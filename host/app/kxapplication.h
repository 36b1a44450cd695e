#ifndef KXAPPLICATION_H
#define KXAPPLICATION_H

#include "app/kapplication.h"

#include <QList>
#include <QMap>
#include <memory>

class KAppCenterDelegate;
class KCloudSvrProxy;
class KLoginNotifier;
class KOperationStrategyProxy;
class KTalvoManager;
class KTalvoService;
class KTipsClientMgr;
class KxCoreApplication;
class KxMainWindow;

// The suite's application object as the applications see it: main windows and services.
class KHOST_EXPORT KxApplication : public KApplication
{
    Q_OBJECT
public:
    KxApplication(int& argc, char** argv);
    ~KxApplication() override;

    static KxApplication* instance();

    // The main window the user works in; null while none is (all minimised, another program
    // active) and after the current one closed.
    KxMainWindow* currentMainWindow() const;
    // Emits currentMainWindowChanged when the window differs.
    void setCurrentMainWindow(KxMainWindow* window);
    // The main window an object belongs to: through command hosts, parents and widget windows.
    KxMainWindow* findRelativeMainWindowX(QObject* object) const;

    // Null unless the profile enables the cloud service.
    KCloudSvrProxy* getCloudSvrProxy() const;
    KLoginNotifier* getLoginNotifier() const { return m_loginNotifier; }
    KTipsClientMgr* tipsClientMgr() const { return m_tips; }
    // The app centre, reached by method name.
    KAppCenterDelegate* getAppCenterDelegate() const { return m_appCenter; }

    // The assistant service, or the assistant manager, of an application; an empty name
    // means the running application. Null when the profile gives it none.
    KTalvoService* getTalvoService(const QString& appName) const;
    KTalvoManager* getTalvoManager(const QString& appName) const;
    // Null unless the profile has "operationStrategy".
    KOperationStrategyProxy* getOperationStrategyProxy() const { return m_strategy; }
    KxCoreApplication* coreApplication() const { return m_core.get(); }

    // The word processor refreshes its document elements (after a refused entry change);
    // journaled {"call": "notifyCoreElements", "flag"}.
    void notifyCoreElements(int flag);

    // Whether the application shows web pages in a page of its own (the profile's
    // "application"."openPagesInApp", default true).
    bool isOpenUrlInAppSupported() const;
    // Opens the address in the application's own page; journaled {"call": "openUrlInApp",
    // "url", "flags"}; the result ("openPageResult", default 0) is negative on failure.
    int openUrlInApp(const QString& url, int flags);
    // A command for the suite's start page; journaled {"call": "SendPromeCommand",
    // "command"}; the result ("promeCommandResult", default 0) is negative on failure.
    int SendPromeCommand(const QString& command);
    // Whether gotoUri hands addresses to the system's browser; only an interactive run does.
    bool opensExternalPages() const;
    void setOpensExternalPages(bool opens);

Q_SIGNALS:
    // Another main window became current, or none.
    void currentMainWindowChanged();

private:
    void applyProfile();

    QMap<QString, KTalvoService*> m_talvoServices;
    KOperationStrategyProxy* m_strategy = nullptr;
    std::unique_ptr<KxCoreApplication> m_core;
    QList<QObject*> m_instanceObjects;
    KCloudSvrProxy* m_cloud = nullptr;
    KLoginNotifier* m_loginNotifier = nullptr;
    KTipsClientMgr* m_tips = nullptr;
    KAppCenterDelegate* m_appCenter = nullptr;
};

#endif // KXAPPLICATION_H
