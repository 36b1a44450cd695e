#ifndef KXAPPLICATION_H
#define KXAPPLICATION_H

#include "kapplication.h"

#include <QList>
#include <QPointer>

class KCloudSvrProxy;
class KLoginNotifier;
class KTipsClientMgr;
class KxMainWindow;

// The suite's application object as the applications see it: main windows and services.
class KHOST_EXPORT KxApplication : public KApplication
{
    Q_OBJECT
public:
    KxApplication(int& argc, char** argv);
    ~KxApplication() override;

    static KxApplication* instance();

    KxMainWindow* currentMainWindow() const;
    void setCurrentMainWindow(KxMainWindow* window);
    // The main window an object belongs to: through command hosts, parents and widget windows.
    KxMainWindow* findRelativeMainWindowX(QObject* object) const;

    // Null unless the profile enables the cloud service.
    KCloudSvrProxy* getCloudSvrProxy() const;
    KLoginNotifier* getLoginNotifier() const { return m_loginNotifier; }
    KTipsClientMgr* tipsClientMgr() const { return m_tips; }

    // The word processor refreshes its document elements (after a refused entry change).
    void notifyCoreElements(int flag);

Q_SIGNALS:
    void coreElementsNotified(int flag);

private:
    QPointer<KxMainWindow> m_currentMainWindow;
    KCloudSvrProxy* m_cloud = nullptr;
    KLoginNotifier* m_loginNotifier = nullptr;
    KTipsClientMgr* m_tips = nullptr;
};

#endif // KXAPPLICATION_H
