#include "runtime/kprofileplugins.h"

#include "runtime/kprofileread.h"

#include <QJsonArray>

using namespace kprofileread;

void KProfilePlugins::readApps(const QJsonObject& document)
{
    apps = stringList(document, "apps");
}

void KProfilePlugins::readMissingLibraries(const QJsonObject& document)
{
    missingLibraries = stringList(document, "missingLibraries");
}

void KProfilePlugins::readPlugins(const QJsonObject& document)
{
    const QJsonValue given = document.value("plugins");
    if (given.isArray()) {
        static const QSet<QString> pluginKeys = {"name",  "host",       "version",
                                                 "state", "configured", "present"};
        const QJsonArray elements = given.toArray();
        for (int i = 0; i < elements.size(); ++i) {
            if (!elements.at(i).isObject()) {
                reportNotAnObject("plugins", i);
                continue;
            }
            const QJsonObject o = elements.at(i).toObject();
            reportUnknownKeys(o, pluginKeys, QStringLiteral("a plug-in"));
            Plugin plugin;
            readString(o, "name", "plugins.name", &plugin.name);
            readString(o, "host", "plugins.host", &plugin.host);
            readString(o, "version", "plugins.version", &plugin.version);
            readWholeNumber(o, "state", "plugins.state", &plugin.state);
            readBool(o, "configured", "plugins.configured", &plugin.configured);
            readBool(o, "present", "plugins.present", &plugin.present);
            if (!plugin.name.isEmpty())
                plugins << plugin;
        }
    } else if (!given.isUndefined()) {
        reportWrongType("plugins", "an array of objects");
    }
}

void KProfilePlugins::readInstanceObjects(const QJsonObject& document)
{
    const QJsonValue instances = document.value("instanceObjects");
    if (instances.isObject()) {
        const QJsonObject given = instances.toObject();
        reportUnknownKeys(given, {"OfficialDocIntegration", "qoraigcplugininstance"},
                          QStringLiteral("\"instanceObjects\""));
        const QHash<QString, QHash<QString, QJsonValue::Type>> objects = {
            {"OfficialDocIntegration",
             {{"isActiveDocOfficialModeUI", QJsonValue::Bool},
              {"isActiveDocOfficialMode", QJsonValue::Bool}}},
            {"qoraigcplugininstance", {{"lastFuncName", QJsonValue::String}}}};
        QJsonObject kept;
        for (auto it = objects.begin(); it != objects.end(); ++it) {
            const QJsonValue value = given.value(it.key());
            const QString path = QStringLiteral("instanceObjects.") + it.key();
            if (value.isObject())
                kept.insert(it.key(),
                            typedObject(value.toObject(), path,
                                        QStringLiteral("\"instanceObjects\".\"%1\"").arg(it.key()),
                                        it.value()));
            else if (!value.isUndefined())
                reportWrongType(path, "an object");
        }
        instanceObjects = kept.toVariantMap();
    } else if (!instances.isUndefined()) {
        reportWrongType("instanceObjects", "an object");
    }
}

void KProfilePlugins::readRemotePlugins(const QJsonObject& document, const QString& baseDir)
{
    const QJsonValue given = document.value("remotePlugins");
    if (!given.isObject()) {
        if (!given.isUndefined())
            reportWrongType("remotePlugins", "an object");
        return;
    }
    const QJsonObject object = given.toObject();
    reportUnknownKeys(object, {"folder", "installFolder", "holdAt", "failAt", "stepMs"},
                      QStringLiteral("\"remotePlugins\""));
    RemotePlugins remote;
    for (const char* key : {"folder", "installFolder"}) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (!value.isString() && !value.isUndefined()) {
            reportWrongType(QStringLiteral("remotePlugins.%1").arg(QLatin1String(key)),
                            "a folder path");
            continue;
        }
        const QString path = resolvePath(value.toString(), baseDir);
        if (qstrcmp(key, "folder") == 0)
            remote.folder = path;
        else
            remote.installFolder = path;
    }
    remote.holdAt = boundedInt(object, "holdAt", "remotePlugins", 0, 100, -1);
    remote.failAt = boundedInt(object, "failAt", "remotePlugins", 0, 100, -1);
    remote.stepMs = boundedInt(object, "stepMs", "remotePlugins", 0, 10000, 0);
    remotePlugins = remote;
}
