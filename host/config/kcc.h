#ifndef KCC_H
#define KCC_H

#include "khostglobal.h"

#include <QString>
#include <QVariant>

// The configuration centre's store of plug-in values (the profile's "kcc", by full key).
namespace kcc {
// What every plug-in key begins with: "plugins/".
KHOST_EXPORT QString pluginPerfix();
// The value as the store holds it now (read afresh, never cached); defaultValue when the key
// is not set.
KHOST_EXPORT QVariant flushRead(const QString& key, const QVariant& defaultValue);
} // namespace kcc

#endif // KCC_H
