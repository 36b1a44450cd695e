/*
 * Registers a callback with the usage sink on construction and takes it out on destruction,
 * appending each event to a list in between.
 */
#include "eventcapture.h"

EventCapture::EventCapture() : m_sink(KDcInfoC::instance())
{
    // Without a sink nothing is registered, and the capture simply stays empty.
    if (m_sink) {
        m_sinkId =
            m_sink->addSink([this](const QString& name, const QHash<QString, QString>& fields,
                                   unsigned int reserved1, unsigned int reserved2,
                                   KDcProbability sampling, bool final) {
                m_events.append({name, fields, reserved1, reserved2, sampling, final});
            });
    }
}

// The callback holds this, so it must not outlive the object.
EventCapture::~EventCapture()
{
    // A test may have replaced the host's sink in the meantime.
    if (m_sink)
        m_sink->removeSink(m_sinkId);
}

QStringList EventCapture::names() const
{
    QStringList out;
    for (const Event& event : m_events)
        out << event.name;
    return out;
}
