#include "runtime/khostcontext.h"

namespace {
KHostContext* g_instance = nullptr;
} // namespace

KHostContext::KHostContext()
{
    g_instance = this;
}

KHostContext::~KHostContext()
{
    if (g_instance == this)
        g_instance = nullptr;
}

KHostContext* KHostContext::instance()
{
    return g_instance;
}

void KHostContext::setCurrentWindow(QWidget* window)
{
    if (m_currentWindow == window)
        return;
    m_currentWindow = window;
    Q_EMIT currentWindowChanged();
}

void KHostContext::addService(QObject* service)
{
    m_services.insert(service->metaObject()->className(), service);
}
