/*
 * Turns the host's JSON profile into typed settings and answers questions about them. load() reads
 * and parses the file, then fromJson() goes through the top-level keys one by one, resolving
 * relative paths against the profile's folder. Only an unreadable file or text that is not a JSON
 * object makes loading fail; a bad entry inside it is left out or replaced by a default, in many
 * cases with a warning. The getters then work on the parsed members, and the setters change those
 * members without touching the stored document.
 */
#include "khostprofile.h"

#include "kxloggerlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace {
const QString kModule = QStringLiteral("khost");

// Unknown keys cost a warning and nothing else, so a misspelt key is noticed while the rest of the
// profile still loads.
void reportUnknownKeys(const QJsonObject& object, const QSet<QString>& known, const QString& where)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!known.contains(it.key())) {
            KxLoggerLite::writeWarning(
                kModule, QStringLiteral("host profile: unknown key \"%1\" in %2 ignored")
                             .arg(it.key(), where));
        }
    }
}

void reportWrongType(const QString& key, const char* expected)
{
    KxLoggerLite::writeWarning(kModule, QStringLiteral("host profile: \"%1\" must be %2; ignored")
                                            .arg(key, QLatin1String(expected)));
}

// An absent key gives an empty list silently, another type an empty list with a warning. Elements
// that are not strings are passed over: ["a", 3, "b"] gives "a" and "b".
QStringList stringList(const QJsonObject& object, const QString& key)
{
    QStringList out;
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return out;
    if (!value.isArray()) {
        reportWrongType(key, "an array of strings");
        return out;
    }
    for (const QJsonValue& element : value.toArray()) {
        if (element.isString())
            out << element.toString();
    }
    return out;
}

// "ready" or "waiting": whether a web view's script object has registered.
bool readWebViewState(const QJsonValue& value, const QString& key, bool fallback)
{
    if (value.isUndefined())
        return fallback;
    // A value that is no string reads as an empty text here, matches neither word and so ends in
    // the warning with the fallback.
    if (value.toString() == QLatin1String("ready"))
        return true;
    if (value.toString() == QLatin1String("waiting"))
        return false;
    reportWrongType(key, "\"ready\" or \"waiting\"");
    return fallback;
}

// documentCount is the number of documents already read from the profile; each web view must point
// at one of them by index.
KHostProfile::TaskPane readTaskPane(const QJsonObject& object, int documentCount)
{
    reportUnknownKeys(object, {"openIntercept", "newWebViewState", "webViews"},
                      QStringLiteral("\"taskPane\""));
    KHostProfile::TaskPane pane;
    const QJsonValue intercept = object.value("openIntercept");
    if (intercept.isBool())
        pane.openIntercept = intercept.toBool();
    else if (!intercept.isUndefined())
        reportWrongType("taskPane.openIntercept", "a bool");
    // Web views opened later count as ready unless the profile says "waiting".
    pane.newWebViewReady =
        readWebViewState(object.value("newWebViewState"), "taskPane.newWebViewState", true);

    const QJsonValue views = object.value("webViews");
    if (!views.isArray()) {
        if (!views.isUndefined())
            reportWrongType("taskPane.webViews", "an array of objects");
        // The two settings read above are kept even when the list of views is absent or unusable.
        return pane;
    }
    QSet<int> seen;
    for (const QJsonValue& element : views.toArray()) {
        const QJsonObject o = element.toObject();
        reportUnknownKeys(o, {"document", "state"}, QStringLiteral("a task-pane web view"));
        const QJsonValue index = o.value("document");
        // -1 stands for anything that is not a usable number. With three documents 0, 1 and 2 are
        // accepted, while 3, -1, 1.5 and "1" are refused.
        const int document = index.isDouble() ? index.toInt(-1) : -1;
        if (document < 0 || document >= documentCount || double(document) != index.toDouble()) {
            KxLoggerLite::writeWarning(
                kModule, QStringLiteral("host profile: a task-pane web view's \"document\" must "
                                        "be the index of one of the %1 documents; ignored")
                             .arg(documentCount));
            continue;
        }
        // One view per document: the first entry wins and later ones are dropped with a warning.
        if (seen.contains(document)) {
            KxLoggerLite::writeWarning(
                kModule, QStringLiteral("host profile: document %1 has a task-pane web view "
                                        "already; ignored")
                             .arg(document));
            continue;
        }
        seen.insert(document);
        pane.webViews.append(
            {document, readWebViewState(o.value("state"), "taskPane.webViews.state", true)});
    }
    return pane;
}

// With the base folder "/srv/host", "../cfg/a.json" becomes "/srv/cfg/a.json". An empty path stays
// empty and is not turned into the base folder, so callers can still tell that none was given.
QString resolvePath(const QString& path, const QString& baseDir)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QDir::cleanPath(QDir(baseDir).absoluteFilePath(path));
}

// An object-valued key; absent or of another type (with a warning) gives an empty object.
QJsonObject objectOf(const QJsonObject& document, const QString& key, bool* present = nullptr)
{
    const QJsonValue value = document.value(key);
    // True only for a real object, even an empty one; a key of the wrong type counts as absent.
    if (present)
        *present = value.isObject();
    if (!value.isObject() && !value.isUndefined())
        reportWrongType(key, "an object");
    return value.toObject();
}

// A whole number from low to high, or fallback with a warning.
int boundedInt(const QJsonObject& object, const char* key, const char* where, int low, int high,
               int fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return fallback;
    const double number = value.toDouble(-1.0);
    // The range is tested before the conversion, since casting a double that does not fit an int
    // is undefined. 2.5 is in range for 0 to 100 but becomes 2, differs from the original and is
    // refused.
    if (!value.isDouble() || number < low || number > high || number != double(int(number))) {
        KxLoggerLite::writeWarning(kModule,
                                   QStringLiteral("host profile: \"%1\".\"%2\" must be a whole "
                                                  "number from %3 to %4; ignored")
                                       .arg(QLatin1String(where), QLatin1String(key))
                                       .arg(low)
                                       .arg(high));
        return fallback;
    }
    return int(number);
}

KHostProfile::RemotePlugins readRemotePlugins(const QJsonObject& object, const QString& baseDir)
{
    reportUnknownKeys(object, {"folder", "installFolder", "holdAt", "stepMs"},
                      QStringLiteral("\"remotePlugins\""));
    KHostProfile::RemotePlugins remote;
    for (const char* key : {"folder", "installFolder"}) {
        const QJsonValue value = object.value(QLatin1String(key));
        // A wrong type leaves this folder at its default and goes on with the other one.
        if (!value.isString() && !value.isUndefined()) {
            reportWrongType(QStringLiteral("remotePlugins.%1").arg(QLatin1String(key)),
                            "a folder path");
            continue;
        }
        // An absent key reads as an empty text and leaves the folder empty.
        const QString path = resolvePath(value.toString(), baseDir);
        if (qstrcmp(key, "folder") == 0)
            remote.folder = path;
        else
            remote.installFolder = path;
    }
    // -1 lies outside the accepted range, so it marks that no holding point was given; an absent
    // step time is 0.
    remote.holdAt = boundedInt(object, "holdAt", "remotePlugins", 0, 100, -1);
    remote.stepMs = boundedInt(object, "stepMs", "remotePlugins", 0, 10000, 0);
    return remote;
}
} // namespace

// Fills the remaining sections into p. Every section is optional: objectOf() gives an empty object
// for a missing or mistyped one, so the loops do nothing and the single values take their
// defaults.
void KHostProfile::readDialogServices(const QJsonObject& document, const QString& baseDir,
                                      KHostProfile& p)
{
    const QJsonObject records = objectOf(document, "featureConfig");
    for (auto it = records.begin(); it != records.end(); ++it) {
        bool isNumber = false;
        // JSON keys are texts, so the record number has to be parsed: "12" gives 12, while "12a"
        // is reported and skipped.
        const int id = it.key().toInt(&isNumber);
        if (!isNumber || !it.value().isArray()) {
            reportWrongType(QStringLiteral("featureConfig.%1").arg(it.key()),
                            "an array of items under a record number");
            continue;
        }
        // One text per array element, in order. An element that is neither text nor object becomes
        // an empty text, so the items after it keep their positions.
        QStringList items;
        for (const QJsonValue& item : it.value().toArray()) {
            // A text is the item's JSON text as the service sent it, readable or not.
            if (item.isString())
                items << item.toString();
            else if (item.isObject())
                items << QString::fromUtf8(
                    QJsonDocument(item.toObject()).toJson(QJsonDocument::Compact));
            else
                items << QString();
        }
        p.m_featureRecords.insert(id, items);
    }

    const QJsonObject vuzero = objectOf(document, "vuzero");
    for (auto it = vuzero.begin(); it != vuzero.end(); ++it) {
        // An entry that is no object reads as an empty one and is still stored: switched off,
        // without version or data.
        const QJsonObject o = it.value().toObject();
        reportUnknownKeys(o, {"switch", "version", "data"},
                          QStringLiteral("\"vuzero\".\"%1\"").arg(it.key()));
        if (!o.value("data").isObject() && !o.value("data").isUndefined())
            reportWrongType(QStringLiteral("vuzero.%1.data").arg(it.key()), "an object");
        // The three keys are set whatever the profile gave, in the same shape that the
        // setVuzeroConfig functions write.
        p.m_vuzero.insert(it.key(),
                          QVariantMap{{"switch", o.value("switch").toBool()},
                                      {"version", o.value("version").toString()},
                                      {"data", o.value("data").toObject().toVariantMap()}});
    }

    // The flag tells a profile with an empty "domains" object from one without the key; the map
    // alone is empty in both cases.
    p.m_domains = objectOf(document, "domains", &p.m_hasDomains).toVariantMap();

    const QJsonObject client = objectOf(document, "client");
    reportUnknownKeys(client, {"version", "mc", "guid", "hdid"}, QStringLiteral("\"client\""));
    // Taken over whole, including keys just reported as unknown; clientInfo() fills in the ones
    // left out.
    p.m_client = client.toVariantMap();

    const QJsonObject application = objectOf(document, "application");
    reportUnknownKeys(application, {"openPagesInApp", "openPageResult", "promeCommandResult"},
                      QStringLiteral("\"application\""));
    // Pages open in the application unless the profile holds a plain false; a value of another
    // type counts as true, without a warning.
    p.m_opensPagesInApp = application.value("openPagesInApp").toBool(true);
    // A result is any small whole number; negative ones are failures.
    p.m_openPageResult =
        boundedInt(application, "openPageResult", "application", -1000000, 1000000, 0);
    p.m_promeCommandResult =
        boundedInt(application, "promeCommandResult", "application", -1000000, 1000000, 0);

    const QJsonValue settingsDir = document.value("settingsDir");
    // Without a usable "settingsDir" the member keeps its initial value.
    if (settingsDir.isString())
        p.m_settingsDir = resolvePath(settingsDir.toString(), baseDir);
    else if (!settingsDir.isUndefined())
        reportWrongType("settingsDir", "a folder path");
}

// The return value tells a record with no items from one that does not exist; in the second case
// *items is left as it was.
bool KHostProfile::featureRecord(int id, QStringList* items) const
{
    if (!m_featureRecords.contains(id))
        return false;
    *items = m_featureRecords.value(id);
    return true;
}

QString KHostProfile::clientInfo(const QString& key) const
{
    static const QVariantMap defaults = {{"version", QStringLiteral("12.1.0.23542")},
                                         {"mc", QStringLiteral("00100.00000001")},
                                         {"guid", QStringLiteral("guid-of-this-install")},
                                         {"hdid", QStringLiteral("hdid-of-this-machine")}};
    // The built-in value applies only when the profile lacks the key. A "guid" given as an empty
    // text stays empty, and a key known to neither map gives an empty text.
    return m_client.value(key, defaults.value(key)).toString();
}

// Builds a profile from a parsed document and cannot fail: whatever is unusable is skipped. The
// order matters in one place, as "taskPane" refers to documents and so has to come after them.
KHostProfile KHostProfile::fromJson(const QJsonObject& document, const QString& baseDir)
{
    // Has to name every top-level key read below or in readDialogServices(); one left out would
    // work but be reported as ignored.
    static const QSet<QString> topKeys = {"switches",
                                          "values",
                                          "featureBits",
                                          "entryControlHidden",
                                          "plugins",
                                          "apps",
                                          "onlineConfig",
                                          "companion",
                                          "account",
                                          "language",
                                          "cloudService",
                                          "pdfAiEntryVisible",
                                          "missingLibraries",
                                          "assistant",
                                          "operationStrategy",
                                          "documents",
                                          "instanceObjects",
                                          "clientLibrary",
                                          "taskPane",
                                          "remotePlugins",
                                          "kcc",
                                          "deviceId",
                                          "featureConfig",
                                          "vuzero",
                                          "domains",
                                          "client",
                                          "application",
                                          "settingsDir"};
    reportUnknownKeys(document, topKeys, QStringLiteral("the profile"));

    KHostProfile p;
    // The document is kept as given, before any checks or defaults.
    p.m_document = document;

    const QJsonValue switches = document.value("switches");
    if (switches.isObject())
        p.m_switches = switches.toObject().toVariantMap();
    else if (!switches.isUndefined())
        reportWrongType("switches", "an object");

    const QJsonValue values = document.value("values");
    if (values.isObject())
        p.m_values = values.toObject().toVariantMap();
    else if (!values.isUndefined())
        reportWrongType("values", "an object");

    const QJsonValue bits = document.value("featureBits");
    // The number passes through a double, which holds whole numbers exactly up to 2^53. A value of
    // 5 sets bits 0 and 2.
    if (bits.isDouble())
        p.m_featureBits = static_cast<quint64>(bits.toDouble());
    else if (!bits.isUndefined())
        reportWrongType("featureBits", "an integer");

    p.m_entryControlHidden = stringList(document, "entryControlHidden");
    p.m_apps = stringList(document, "apps");
    p.m_missingLibraries = stringList(document, "missingLibraries");

    const QJsonValue plugins = document.value("plugins");
    if (plugins.isArray()) {
        static const QSet<QString> pluginKeys = {"name",  "host",       "version",
                                                 "state", "configured", "present"};
        // Fields that are missing or of another type become empty, 0 or false without a warning.
        // An entry without a name, which includes one that is no object, is dropped.
        for (const QJsonValue& element : plugins.toArray()) {
            const QJsonObject o = element.toObject();
            reportUnknownKeys(o, pluginKeys, QStringLiteral("a plug-in"));
            Plugin plugin;
            plugin.name = o.value("name").toString();
            plugin.host = o.value("host").toString();
            plugin.version = o.value("version").toString();
            plugin.state = o.value("state").toInt();
            plugin.configured = o.value("configured").toBool();
            plugin.present = o.value("present").toBool();
            if (!plugin.name.isEmpty())
                p.m_plugins << plugin;
        }
    } else if (!plugins.isUndefined()) {
        reportWrongType("plugins", "an array of objects");
    }

    const QJsonValue online = document.value("onlineConfig");
    // Two forms: a single path that serves every component, or an object with a path for each
    // application. onlineConfig() chooses between them by whether the second map has entries.
    if (online.isString()) {
        p.m_onlineConfig = resolvePath(online.toString(), baseDir);
    } else if (online.isObject()) {
        const QJsonObject files = online.toObject();
        for (auto it = files.begin(); it != files.end(); ++it) {
            if (it.value().isString())
                p.m_onlineConfigs.insert(it.key(), resolvePath(it.value().toString(), baseDir));
            else
                reportWrongType(QStringLiteral("onlineConfig.%1").arg(it.key()), "a file path");
        }
    } else if (!online.isUndefined()) {
        reportWrongType("onlineConfig", "a file path or an object, application -> file path");
    }

    const QJsonValue companion = document.value("companion");
    if (companion.isObject()) {
        static const QSet<QString> companionKeys = {
            "equityStatus", "entryVisible",      "brand",    "registerLate",
            "cotSwitch",    "answerShowRequest", "aiAccess", "aiAccessLaterAllowed",
            "deepseekMode"};
        reportUnknownKeys(companion.toObject(), companionKeys, QStringLiteral("\"companion\""));
        // Set for an empty object too: the mere presence of "companion" makes isLibraryMissing()
        // treat the companion library as installed, unless the profile lists it as missing.
        p.m_hasCompanion = true;
        p.m_companion = companion.toObject().toVariantMap();
    } else if (!companion.isUndefined()) {
        reportWrongType("companion", "an object");
    }

    const QJsonValue account = document.value("account");
    if (account.isObject()) {
        const QJsonObject o = account.toObject();
        reportUnknownKeys(o, {"loggedIn", "userId"}, QStringLiteral("\"account\""));
        // Absent fields mean logged out and an empty user id.
        p.m_loggedIn = o.value("loggedIn").toBool();
        p.m_userId = o.value("userId").toString();
    } else if (!account.isUndefined()) {
        reportWrongType("account", "an object");
    }

    const QJsonValue assistant = document.value("assistant");
    if (assistant.isObject()) {
        const QJsonObject apps = assistant.toObject();
        for (auto it = apps.begin(); it != apps.end(); ++it) {
            const QJsonObject o = it.value().toObject();
            reportUnknownKeys(o, {"kind", "defaultConfig", "admittedNodes", "switchStates"},
                              QStringLiteral("\"assistant\".\"%1\"").arg(it.key()));
            // Copied whole, so keys reported as unknown are passed on as well.
            QVariantMap settings = o.toVariantMap();
            const QString kind = settings.value("kind").toString();
            // A missing "kind" is refused like a wrong one. The application is then left out
            // altogether, and assistant() gives an empty map for it.
            if (kind != QLatin1String("service") && kind != QLatin1String("manager")) {
                reportWrongType(QStringLiteral("assistant.%1.kind").arg(it.key()),
                                "\"service\" or \"manager\"");
                continue;
            }
            // Replaces the text of the profile with the resolved path. If none was given the key
            // is added with an empty text, so each stored entry has it.
            settings.insert("defaultConfig",
                            resolvePath(settings.value("defaultConfig").toString(), baseDir));
            p.m_assistant.insert(it.key(), settings);
        }
    } else if (!assistant.isUndefined()) {
        reportWrongType("assistant", "an object");
    }

    const QJsonValue strategy = document.value("operationStrategy");
    if (strategy.isObject()) {
        reportUnknownKeys(strategy.toObject(), {"showList", "aiShow"},
                          QStringLiteral("\"operationStrategy\""));
        // Keeps an empty "operationStrategy" object distinct from a missing one.
        p.m_hasOperationStrategy = true;
        p.m_operationStrategy = strategy.toObject().toVariantMap();
    } else if (!strategy.isUndefined()) {
        reportWrongType("operationStrategy", "an object");
    }

    const QJsonValue documents = document.value("documents");
    if (documents.isArray()) {
        for (const QJsonValue& element : documents.toArray()) {
            const QJsonObject o = element.toObject();
            reportUnknownKeys(o, {"id", "name", "cloudFileId", "integrityCheckValue", "active"},
                              QStringLiteral("a document"));
            // Each array element yields a document, even one without usable fields. That keeps
            // positions here equal to positions in the JSON array, which the "document" indexes of
            // the task pane count on.
            Document d;
            d.id = static_cast<quint64>(o.value("id").toDouble());
            d.name = o.value("name").toString();
            d.cloudFileId = o.value("cloudFileId").toString();
            d.integrityCheckValue = o.value("integrityCheckValue").toString();
            d.active = o.value("active").toBool();
            p.m_documents << d;
        }
    } else if (!documents.isUndefined()) {
        reportWrongType("documents", "an array of objects");
    }

    const QJsonValue instances = document.value("instanceObjects");
    if (instances.isObject()) {
        reportUnknownKeys(instances.toObject(), {"OfficialDocIntegration", "qoraigcplugininstance"},
                          QStringLiteral("\"instanceObjects\""));
        p.m_instanceObjects = instances.toObject().toVariantMap();
    } else if (!instances.isUndefined()) {
        reportWrongType("instanceObjects", "an object");
    }

    const QJsonValue client = document.value("clientLibrary");
    if (client.isObject()) {
        reportUnknownKeys(client.toObject(), {"answers"}, QStringLiteral("\"clientLibrary\""));
        // "answers" of another type ends up as an empty map, without a warning.
        p.m_clientLibraryAnswers = client.toObject().value("answers").toObject().toVariantMap();
    } else if (!client.isUndefined()) {
        reportWrongType("clientLibrary", "an object");
    }

    const QJsonValue taskPane = document.value("taskPane");
    // Uses the number of documents read above; in a profile without documents every web view entry
    // is refused.
    if (taskPane.isObject())
        p.m_taskPane = readTaskPane(taskPane.toObject(), p.m_documents.size());
    else if (!taskPane.isUndefined())
        reportWrongType("taskPane", "an object");

    const QJsonValue remote = document.value("remotePlugins");
    if (remote.isObject())
        p.m_remotePlugins = readRemotePlugins(remote.toObject(), baseDir);
    else if (!remote.isUndefined())
        reportWrongType("remotePlugins", "an object");

    const QJsonValue kcc = document.value("kcc");
    // Kept as it is: the keys inside are not checked here, unlike those of most neighbours.
    if (kcc.isObject())
        p.m_kcc = kcc.toObject().toVariantMap();
    else if (!kcc.isUndefined())
        reportWrongType("kcc", "an object");

    const QJsonValue deviceId = document.value("deviceId");
    if (deviceId.isString())
        p.m_deviceId = deviceId.toString();
    else if (!deviceId.isUndefined())
        reportWrongType("deviceId", "a string");

    readDialogServices(document, baseDir, p);

    // Another type is passed over silently, and the member keeps its initial language.
    if (document.value("language").isString())
        p.m_language = document.value("language").toString();
    // Both fall back for a missing key and for a value that is no bool: the cloud service is then
    // off and the entry visible.
    p.m_cloudService = document.value("cloudService").toBool(false);
    p.m_pdfAiEntryVisible = document.value("pdfAiEntryVisible").toBool(true);
    return p;
}

// Reads the file into *profile. On failure *error names the file with the reason, and *profile is
// not changed. The folder of the file becomes the base for relative paths, so a profile can be
// moved together with the files it names.
bool KHostProfile::load(const QString& fileName, KHostProfile* profile, QString* error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *error =
            QStringLiteral("cannot read host profile %1: %2").arg(fileName, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    // The two failures get different texts: a syntax error leaves a null document and gives the
    // parser's message, while a valid array is not null and is reported for its top level.
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        *error = QStringLiteral("host profile %1 is not a JSON object: %2")
                     .arg(fileName, doc.isNull() ? parseError.errorString()
                                                 : QStringLiteral("top level is not an object"));
        return false;
    }
    *profile = fromJson(doc.object(), QFileInfo(fileName).absolutePath());
    return true;
}

QString KHostProfile::onlineConfig(const QString& component) const
{
    // Once there is a path for any application, the single path is no longer consulted; a
    // component that is not listed gets an empty text, not a fallback.
    return m_onlineConfigs.isEmpty() ? m_onlineConfig : m_onlineConfigs.value(component);
}

void KHostProfile::setOnlineConfig(const QString& fileName)
{
    // The map has to be cleared as well, because onlineConfig() prefers it; with entries left in
    // it the new path would have no effect.
    m_onlineConfig = fileName;
    m_onlineConfigs.clear();
}

bool KHostProfile::switchSupported(const QString& name) const
{
    // A switch the profile does not name counts as not supported.
    return m_switches.value(name).toBool();
}

QVariant KHostProfile::value(const QString& section, const QString& key) const
{
    // A missing section reads as an empty map, so an unknown section and an unknown key both give
    // an invalid value.
    return m_values.value(section).toMap().value(key);
}

bool KHostProfile::isLibraryMissing(const QString& libraryName) const
{
    // Without a "companion" entry the suite has no companion plug-in installed.
    if (libraryName == QLatin1String("ktalvoentrylite") && !m_hasCompanion)
        return true;
    // The list applies to the companion library too, so it can be missing even with a "companion"
    // entry.
    return m_missingLibraries.contains(libraryName);
}

QVariantMap KHostProfile::assistant(const QString& appName) const
{
    return m_assistant.value(appName).toMap();
}

void KHostProfile::setSwitch(const QString& name, bool supported)
{
    // Adds the switch if the profile did not have it.
    m_switches.insert(name, supported);
}

void KHostProfile::setValue(const QString& section, const QString& key, const QVariant& value)
{
    // The section is stored as a value inside the outer map, so it is copied out, changed and put
    // back. Its other keys survive, and a section that did not exist is created.
    QVariantMap s = m_values.value(section).toMap();
    s.insert(key, value);
    m_values.insert(section, s);
}
