#ifndef KENTRYCONTROL_H
#define KENTRYCONTROL_H

#include "khostglobal.h"

#include <QObject>
#include <QPointer>
#include <QString>

// The host runtime's entry control: the suite's administrators may hide entries by key
// ("cmd/<app>/<command>").
namespace kentrycontrol {
struct EntryControlInfo
{
    QString key;
    // Called by name with (bool hidden, const QString& key, const QString& appName).
    QString slotName;
    QPointer<QObject> receiver;
};

// notify: call the receiver whenever the setting of the key changes.
KHOST_EXPORT void addWatch(const EntryControlInfo& info, bool notify);
KHOST_EXPORT bool isEntryNeedHide(const QString& key);
// Host side: changes the setting of a key and calls its watchers.
KHOST_EXPORT void setEntryNeedHide(const QString& key, bool hide);
} // namespace kentrycontrol

#endif // KENTRYCONTROL_H
