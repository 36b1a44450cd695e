#include "config/kentrycontrol.h"

#include "runtime/khostcontext.h"
#include "runtime/khostjournal.h"
#include "runtime/kruntime.h"

#include <QList>

namespace kentrycontrol {
namespace {
QList<EntryControlInfo>& watches()
{
    static QList<EntryControlInfo> list;
    return list;
}
} // namespace

void addWatch(const EntryControlInfo& info, bool notify)
{
    if (!notify || !info.receiver || info.slotName.isEmpty())
        return;
    // The list outlives the module that asked: its texts must not live in the module.
    watches().append({khostjournal::ownedString(info.key), khostjournal::ownedString(info.slotName),
                      info.receiver});
}

bool isEntryNeedHide(const QString& key)
{
    KHostContext* host = KHostContext::instance();
    return host && host->profile().entryControlHidden().contains(key);
}

void setEntryNeedHide(const QString& key, bool hide)
{
    KHostContext* host = KHostContext::instance();
    if (!host || isEntryNeedHide(key) == hide)
        return;
    QStringList hidden = host->profile().entryControlHidden();
    if (hide)
        hidden << key;
    else
        hidden.removeAll(key);
    host->profile().setEntryControlHidden(hidden);

    QList<EntryControlInfo>& list = watches();
    for (int i = list.size() - 1; i >= 0; --i) {
        if (!list.at(i).receiver)
            list.removeAt(i);
    }
    const QList<EntryControlInfo> current = list;
    for (const EntryControlInfo& info : current) {
        if (info.key != key || !info.receiver)
            continue;
        QMetaObject::invokeMethod(info.receiver.data(), info.slotName.toUtf8().constData(),
                                  Q_ARG(bool, hide), Q_ARG(QString, key),
                                  Q_ARG(QString, krt::appName()));
    }
}
} // namespace kentrycontrol
