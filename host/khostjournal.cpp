/*
 * Collects the journal entries of the whole process in the order they are recorded, with one mutex
 * around each access.
 */
#include "khostjournal.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
struct Journal
{
    QMutex mutex;
    QVariantList entries;
};

Journal& journal()
{
    // Built at the first call, so recording works during static initialisation too.
    static Journal instance;
    return instance;
}
} // namespace

namespace khostjournal {
void record(const QVariantMap& entry)
{
    Journal& j = journal();
    QMutexLocker lock(&j.mutex);
    j.entries.append(entry);
}

QVariantList entries()
{
    Journal& j = journal();
    QMutexLocker lock(&j.mutex);
    // The copy is made under the lock; the caller walks it without one.
    return j.entries;
}

void clear()
{
    Journal& j = journal();
    QMutexLocker lock(&j.mutex);
    j.entries.clear();
}
} // namespace khostjournal
