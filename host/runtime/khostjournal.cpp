#include "khostjournal.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
struct Journal
{
    QMutex mutex;
    QVariantList entries;
    QVariantList clientRequests;
};

Journal& journal()
{
    static Journal instance;
    return instance;
}
} // namespace

namespace khostjournal {
QString ownedString(const QString& text)
{
    return QString(text.constData(), text.size());
}

QVariant ownedCopy(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::QString:
        return ownedString(value.toString());
    case QMetaType::QStringList: {
        QStringList list;
        for (const QString& text : value.toStringList())
            list.append(ownedString(text));
        return list;
    }
    case QMetaType::QVariantList: {
        QVariantList list;
        for (const QVariant& element : value.toList())
            list.append(ownedCopy(element));
        return list;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        QVariantMap copy;
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            copy.insert(ownedString(it.key()), ownedCopy(it.value()));
        return copy;
    }
    default:
        return value;
    }
}

void record(const QVariantMap& entry)
{
    const QVariant owned = ownedCopy(entry);
    Journal& j = journal();
    QMutexLocker lock(&j.mutex);
    j.entries.append(owned);
}

QVariantList entries()
{
    Journal& j = journal();
    QMutexLocker lock(&j.mutex);
    return j.entries;
}

void recordClientRequest(const QVariantMap& request)
{
    const QVariant owned = ownedCopy(request);
    Journal& j = journal();
    QMutexLocker lock(&j.mutex);
    j.clientRequests.append(owned);
}

QVariantList clientRequests()
{
    Journal& j = journal();
    QMutexLocker lock(&j.mutex);
    return j.clientRequests;
}

void clear()
{
    Journal& j = journal();
    QMutexLocker lock(&j.mutex);
    j.entries.clear();
    j.clientRequests.clear();
}
} // namespace khostjournal
