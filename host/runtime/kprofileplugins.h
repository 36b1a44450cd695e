#ifndef KPROFILEPLUGINS_H
#define KPROFILEPLUGINS_H

#include "khostglobal.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The host profile's sections that the plug-in manager, the app centre, the library registry
// and the remote plug-in loader follow (plugins/, libraries/).
struct KHOST_EXPORT KProfilePlugins
{
    struct Plugin
    {
        QString name;
        QString host;
        QString version;
        int state = 0;
        bool configured = false;
        bool present = false;
    };
    // Where the remote plug-in loader downloads plug-ins from ("remotePlugins").
    struct RemotePlugins
    {
        QString folder;        // one sub-folder per plug-in; empty: nothing can be downloaded
        QString installFolder; // empty: a temporary folder of the process
        int holdAt = -1;       // a download pauses at this percentage until cancelled; -1: none
        int failAt = -1;       // a download fails at this percentage; -1: never
        int stepMs = 0;        // pause between the download's pieces
    };

    QList<Plugin> plugins;
    QStringList apps;
    QStringList missingLibraries;
    QVariantMap instanceObjects;
    RemotePlugins remotePlugins;

    // Each reads its key of the document ("plugins", "apps", ...).
    void readApps(const QJsonObject& document);
    void readMissingLibraries(const QJsonObject& document);
    void readPlugins(const QJsonObject& document);
    void readInstanceObjects(const QJsonObject& document);
    void readRemotePlugins(const QJsonObject& document, const QString& baseDir);
};

#endif // KPROFILEPLUGINS_H
