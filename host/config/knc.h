#ifndef KNC_H
#define KNC_H

#include "khostglobal.h"

#include <QJsonObject>
#include <QMap>
#include <QString>

class QObject;

// The suite's Vuzero configurations: named remote configurations with an on/off switch and a
// data object cached locally. Seeded from the profile's "vuzero"; what is written stays in the
// host's state (so the next reader sees it) until a profile is set again. Every call is
// journaled with all of its arguments.
namespace knc {
using StringMap = QMap<QString, QString>;

// Switches the configuration on or off; true when it changed anything.
KHOST_EXPORT bool setVuzeroConfigSwitch(const QString& name, bool on, QObject* receiver,
                                        const QString& slot);
// The configuration's cached data; empty for a configuration never sent or written.
KHOST_EXPORT QJsonObject getNCDataInLocalCache(const QString& name, const StringMap& params,
                                               QObject* receiver, const QString& slot);
// Replaces the cached data and its version; false without an application object.
KHOST_EXPORT bool setVuzeroConfigData(const QString& name, const QString& version,
                                      const QJsonObject& data, const StringMap& params,
                                      QObject* receiver, const QString& slot);
// The state as it stands: name -> {"switch", "version", "data"}.
KHOST_EXPORT QVariantMap state();
} // namespace knc

#endif // KNC_H
