#ifndef EVENTCAPTURE_H
#define EVENTCAPTURE_H

#include "usage/kdcinfoc.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

// Records every usage event posted to the host's usage sink while it lives.
class EventCapture
{
public:
    struct Event
    {
        QString name;
        QHash<QString, QString> fields;
        unsigned int reserved1;
        unsigned int reserved2;
        KDcProbability sampling;
        bool final;
    };

    EventCapture();
    ~EventCapture();
    // The registered callback points at this one object, so a copy would share its sink id and
    // remove it twice.
    EventCapture(const EventCapture&) = delete;
    EventCapture& operator=(const EventCapture&) = delete;

    QList<Event> events() const { return m_events; }
    QStringList names() const;
    void clear() { m_events.clear(); }

private:
    QPointer<KDcInfoC> m_sink;
    int m_sinkId = 0;
    QList<Event> m_events;
};

#endif // EVENTCAPTURE_H
