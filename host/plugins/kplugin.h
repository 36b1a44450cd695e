#ifndef KPLUGIN_H
#define KPLUGIN_H

#include "khostglobal.h"

#include <QObject>
#include <QVariant>

// One plug-in the suite knows, with the properties "name", "host", "version", "state",
// "configured" and "present" from the host profile.
class KHOST_EXPORT KPlugin : public QObject
{
    Q_OBJECT
public:
    // While the remote plug-in loader downloads a plug-in its state is this one.
    static constexpr int kStateDownloading = 3;

    explicit KPlugin(QObject* parent = nullptr);

    int state() const { return property("state").toInt(); }
    QVariant getProp(const char* name) const { return property(name); }
};

#endif // KPLUGIN_H
