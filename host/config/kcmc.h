#ifndef KCMC_H
#define KCMC_H

#include "khostglobal.h"

#include <QString>
#include <QVariant>

// The suite's configuration centre. Missing keys answer false or empty.
namespace kcmc {
KHOST_EXPORT bool support(const QString& name);
KHOST_EXPORT bool boolValue(const QString& section, const QString& key);
KHOST_EXPORT QVariant value(const QString& section, const QString& key);
} // namespace kcmc

#endif // KCMC_H
