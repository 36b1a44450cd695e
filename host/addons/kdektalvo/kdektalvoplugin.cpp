// Loading the presentation's AI plug-in publishes its two instance objects; unloading withdraws
// them with the boxes they opened.
#include "kdektalvoentrymanager.h"
#include "kxdekaigcboxmanagerhelper.h"
#include "plugins/kpluginmanager.h"

#include <QPointer>

namespace {
// On the heap, not literals: the registry may keep a copy after the library is gone.
const QString kManagerName = QString::fromLatin1("KDekTalvoEntryManager");
const QString kHelperName = QString::fromLatin1("KxDekAigcBoxManagerHelper");

class KDekTalvoRegistrar
{
public:
    KDekTalvoRegistrar()
    {
        KPluginManager* manager = KPluginManager::getInstance();
        if (!manager)
            return;
        m_manager = new KDekTalvoEntryManager;
        m_helper = new KxDekAigcBoxManagerHelper;
        manager->registerPluginInstanceObject(kManagerName, m_manager);
        manager->registerPluginInstanceObject(kHelperName, m_helper);
    }

    ~KDekTalvoRegistrar()
    {
        if (KPluginManager* manager = KPluginManager::getInstance()) {
            if (m_manager && manager->getPluginInstanceObject(kManagerName) == m_manager)
                manager->unRegisterPluginInstanceObject(kManagerName);
            if (m_helper && manager->getPluginInstanceObject(kHelperName) == m_helper)
                manager->unRegisterPluginInstanceObject(kHelperName);
        }
        delete m_manager.data();
        delete m_helper.data();
    }

private:
    QPointer<KDekTalvoEntryManager> m_manager;
    QPointer<KxDekAigcBoxManagerHelper> m_helper;
};

KDekTalvoRegistrar registrar;
} // namespace
