// Loading the companion library publishes its instance object "ktalvoentrylite"; unloading
// withdraws it.
#include "ktalvoentrylite.h"
#include "plugins/kpluginmanager.h"

#include <QPointer>
#include <QTimer>

namespace {
// On the heap, not a literal: the registry may keep a copy after the library is gone.
const QString kInstanceName = QString::fromLatin1("ktalvoentrylite");

class KTalvoEntryLiteRegistrar
{
public:
    KTalvoEntryLiteRegistrar()
    {
        KPluginManager* manager = KPluginManager::getInstance();
        if (!manager)
            return;
        m_object = new KTalvoEntryLite;
        if (!m_object->registersLate()) {
            manager->registerPluginInstanceObject(kInstanceName, m_object);
            return;
        }
        // A slow companion: its object appears only after the event loop turned.
        QTimer::singleShot(0, m_object.data(), [object = m_object] {
            if (KPluginManager* m = KPluginManager::getInstance())
                m->registerPluginInstanceObject(kInstanceName, object);
        });
    }

    ~KTalvoEntryLiteRegistrar()
    {
        if (KPluginManager* manager = KPluginManager::getInstance()) {
            if (manager->getPluginInstanceObject(kInstanceName) == m_object)
                manager->unRegisterPluginInstanceObject(kInstanceName);
        }
        delete m_object.data();
    }

private:
    QPointer<KTalvoEntryLite> m_object;
};

KTalvoEntryLiteRegistrar registrar;
} // namespace
