#ifndef KDCINFOC_H
#define KDCINFOC_H

#include "khostglobal.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <map>

using KDcProbability = unsigned int;

// The suite's usage sink: events go to every installed sink.
class KHOST_EXPORT KDcInfoC : public QObject
{
    Q_OBJECT
public:
    // Receives every argument of postGeneralEvent, in its order.
    using Sink = std::function<void(const QString& name, const QHash<QString, QString>& fields,
                                    unsigned int reserved1, unsigned int reserved2,
                                    KDcProbability sampling, bool final)>;

    explicit KDcInfoC(QObject* parent = nullptr);
    ~KDcInfoC() override;

    // Null while no application object runs.
    static KDcInfoC* instance();

    void postGeneralEvent(const QString& name, const QHash<QString, QString>& fields,
                          unsigned int reserved1, unsigned int reserved2, KDcProbability sampling,
                          bool final);

    int addSink(Sink sink);
    void removeSink(int id);

private:
    std::map<int, Sink> m_sinks;
    int m_nextId = 1;
};

#endif // KDCINFOC_H
