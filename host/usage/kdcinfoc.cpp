/*
 * Passes usage events synchronously to the installed sinks, in the order they were added, since
 * the map sorts by rising id.
 */
#include "usage/kdcinfoc.h"

namespace {
KDcInfoC* g_instance = nullptr;
}

KDcInfoC::KDcInfoC(QObject* parent) : QObject(parent)
{
    g_instance = this;
}

KDcInfoC::~KDcInfoC()
{
    // A later object may have replaced this one; its registration must survive.
    if (g_instance == this)
        g_instance = nullptr;
}

KDcInfoC* KDcInfoC::instance()
{
    return g_instance;
}

void KDcInfoC::postGeneralEvent(const QString& name, const QHash<QString, QString>& fields,
                                unsigned int reserved1, unsigned int reserved2,
                                KDcProbability sampling, bool final)
{
    for (const auto& entry : m_sinks)
        entry.second(name, fields, reserved1, reserved2, sampling, final);
}

int KDcInfoC::addSink(Sink sink)
{
    // Removed ids are not handed out again.
    const int id = m_nextId++;
    m_sinks.emplace(id, std::move(sink));
    return id;
}

void KDcInfoC::removeSink(int id)
{
    m_sinks.erase(id);
}
