#ifndef KHOSTJOURNAL_H
#define KHOSTJOURNAL_H

#include "khostglobal.h"

#include <QVariantList>
#include <QVariantMap>

// What reached the host from the module, in order: calls that change nothing the module could
// read back, kept so that people and tests can see them (the shell dumps them as
// "hostJournal"). Each entry is a map with at least "call".
namespace khostjournal {
// Each record keeps its last kMaxEntries entries, far more than any run a person or a test
// makes; what goes first is counted. The companion's journal keeps as many.
constexpr int kMaxEntries = 10000;

// Kept as a copy whose texts the host owns: a module's literal texts are gone once the module
// is unloaded, and the journal outlives it.
KHOST_EXPORT void record(const QVariantMap& entry);
// The same copy, for the host's other records of what modules handed it.
KHOST_EXPORT QVariant ownedCopy(const QVariant& value);
KHOST_EXPORT QString ownedString(const QString& text);
KHOST_EXPORT QVariantList entries();
// How many of the oldest entries went to keep the last kMaxEntries.
KHOST_EXPORT int droppedEntries();
// The assistant client library's pass-through requests, each as it arrived ({"kind", "data",
// "ext"}); kept apart from the calls above (the shell dumps them as "clientRequests").
KHOST_EXPORT void recordClientRequest(const QVariantMap& request);
KHOST_EXPORT QVariantList clientRequests();
KHOST_EXPORT int droppedClientRequests();
// Empties both records.
KHOST_EXPORT void clear();
} // namespace khostjournal

#endif // KHOSTJOURNAL_H
