#ifndef COMPANIONJOURNAL_H
#define COMPANIONJOURNAL_H

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>

// What the companion plug-in received, read from its journal.
namespace companionjournal {
// The companion's instance object, null when it is not registered.
QObject* companion();
// The calls of one method, oldest first: each its argument list.
QList<QVariantList> calls(const QString& method);
// The names of every call, oldest first.
QStringList methods();
} // namespace companionjournal

#endif // COMPANIONJOURNAL_H
