#include "runtime/khostjournal.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
// One record, keeping its last kMaxEntries entries.
struct Kept
{
    QVariantList list;
    int dropped = 0;
};

struct Journal
{
    QMutex mutex;
    Kept entries;
    Kept clientRequests;
};

Journal& journal()
{
    // Built on first use, and just once even when several threads arrive together.
    static Journal instance;
    return instance;
}

// The host's own copy, made before the lock: what a module handed in may go with it.
void append(Kept Journal::*kept, const QVariantMap& entry)
{
    const QVariant owned = khostjournal::ownedCopy(entry);
    Journal& j = journal();
    QMutexLocker lock(&j.mutex);
    Kept& record = j.*kept;
    record.list.append(owned);
    if (record.list.size() > khostjournal::kMaxEntries) {
        record.list.removeFirst();
        ++record.dropped;
    }
}
} // namespace

namespace khostjournal {
QString ownedString(const QString& text)
{
    // Building from pointer and length copies the characters; copying the QString would only share
    // its data, which for a literal lies in the module.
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
        // Keys are copied like the values, and the recursion reaches texts at any depth of nested
        // lists and maps.
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            copy.insert(ownedString(it.key()), ownedCopy(it.value()));
        return copy;
    }
    default:
        // Returned as it is: a type that carries text needs a case of its own above to have it
        // copied.
        return value;
    }
}

void record(const QVariantMap& entry)
{
    append(&Journal::entries, entry);
}

QVariantList entries()
{
    Journal& j = journal();
    QMutexLocker lock(&j.mutex);
    return j.entries.list;
}

int droppedEntries()
{
    Journal& j = journal();
    QMutexLocker lock(&j.mutex);
    return j.entries.dropped;
}

void recordClientRequest(const QVariantMap& request)
{
    append(&Journal::clientRequests, request);
}

QVariantList clientRequests()
{
    Journal& j = journal();
    QMutexLocker lock(&j.mutex);
    return j.clientRequests.list;
}

int droppedClientRequests()
{
    Journal& j = journal();
    QMutexLocker lock(&j.mutex);
    return j.clientRequests.dropped;
}

void clear()
{
    Journal& j = journal();
    QMutexLocker lock(&j.mutex);
    j.entries = Kept();
    j.clientRequests = Kept();
}
} // namespace khostjournal
