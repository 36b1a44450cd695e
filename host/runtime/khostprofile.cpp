#include "runtime/khostprofile.h"

#include "logger/kxloggerlite.h"
#include "runtime/kfile.h"
#include "runtime/kjsonerror.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QSet>

#include <cmath>
#include <limits>

namespace {
const QString kModule = QStringLiteral("khost");
// Documents a window can have open, far beyond what a person works with; each may bring a web
// view of the task pane.
constexpr int kMaxDocuments = 64;

void reportUnknownKeys(const QJsonObject& object, const QSet<QString>& known, const QString& where)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!known.contains(it.key())) {
            KxLoggerLite::writeWarning(kModule,
                                       QStringLiteral("host profile: unknown key %1 in %2 ignored")
                                           .arg(KxLoggerLite::quoted(it.key()), where));
        }
    }
}

void reportWrongType(const QString& key, const char* expected)
{
    KxLoggerLite::writeWarning(kModule, QStringLiteral("host profile: \"%1\" must be %2; ignored")
                                            .arg(key, QLatin1String(expected)));
}

// A value as it stands in the document, for warnings.
QString jsonText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Double: {
        // Whole numbers as written, not in exponent form, as far as a double holds them.
        const double number = value.toDouble();
        if (std::trunc(number) == number && std::fabs(number) < 1e21)
            return QString::number(number, 'f', 0);
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::String:
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    default:
        return QStringLiteral("null");
    }
}

// The readers below leave *out as it is (the default) when the key is absent, and warn when
// it is there but unusable; name is how the warning names the key.
void readBool(const QJsonObject& object, const QString& key, const QString& name, bool* out)
{
    const QJsonValue value = object.value(key);
    if (value.isBool())
        *out = value.toBool();
    else if (!value.isUndefined())
        reportWrongType(name, "a bool");
}

void readString(const QJsonObject& object, const QString& key, const QString& name, QString* out)
{
    const QJsonValue value = object.value(key);
    if (value.isString())
        *out = value.toString();
    else if (!value.isUndefined())
        reportWrongType(name, "a string");
}

// An object whose keys each take one JSON type: an unknown key and a value of another type
// are warned of and left out. path names its keys in the type warnings
// ("instanceObjects.OfficialDocIntegration"), where names it in the unknown-key ones.
QJsonObject typedObject(const QJsonObject& object, const QString& path, const QString& where,
                        const QHash<QString, QJsonValue::Type>& keys)
{
    QJsonObject kept;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const auto type = keys.constFind(it.key());
        if (type == keys.constEnd()) {
            reportUnknownKeys(QJsonObject{{it.key(), it.value()}}, {}, where);
        } else if (it.value().type() != *type) {
            reportWrongType(path + QLatin1Char('.') + it.key(),
                            *type == QJsonValue::Bool ? "a bool" : "a string");
        } else {
            kept.insert(it.key(), it.value());
        }
    }
    return kept;
}

// JSON numbers are doubles, and converting one outside the integer type's range is undefined:
// the range is checked first.
template <typename T>
void readWholeNumber(const QJsonObject& object, const QString& key, const QString& name, T* out)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return;
    if (!value.isDouble()) {
        reportWrongType(name, "an integer");
        return;
    }
    const double number = value.toDouble();
    // The upper bound is exclusive: max() + 1 is a power of two, which a double holds exactly.
    const double low = double(std::numeric_limits<T>::min());
    // NOLINTNEXTLINE(bugprone-integer-division): halved in T, so that max() + 1 cannot overflow
    const double beyond = double(std::numeric_limits<T>::max() / 2 + 1) * 2;
    if (std::trunc(number) != number || number < low || number >= beyond) {
        KxLoggerLite::writeWarning(
            kModule, QStringLiteral("host profile: \"%1\" must be a whole number from %2 to %3, "
                                    "not %4; ignored")
                         .arg(name, QString::number(std::numeric_limits<T>::min()),
                              QString::number(std::numeric_limits<T>::max()), jsonText(value)));
        return;
    }
    *out = static_cast<T>(number);
}

// An object of name -> bool; name is how warnings name a key, %1 standing for the key.
QVariantMap boolMap(const QJsonObject& object, const QString& name)
{
    QVariantMap out;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isBool())
            out.insert(it.key(), it.value().toBool());
        else
            reportWrongType(name.arg(it.key()), "a bool");
    }
    return out;
}

// An element of an array of objects that is not an object.
void reportNotAnObject(const QString& array, int index)
{
    KxLoggerLite::writeWarning(kModule,
                               QStringLiteral("host profile: element %1 of \"%2\" must be an "
                                              "object; ignored")
                                   .arg(index)
                                   .arg(array));
}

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
    if (value.toString() == QLatin1String("ready"))
        return true;
    if (value.toString() == QLatin1String("waiting"))
        return false;
    reportWrongType(key, "\"ready\" or \"waiting\"");
    return fallback;
}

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
    pane.newWebViewReady =
        readWebViewState(object.value("newWebViewState"), "taskPane.newWebViewState", true);

    const QJsonValue views = object.value("webViews");
    if (!views.isArray()) {
        if (!views.isUndefined())
            reportWrongType("taskPane.webViews", "an array of objects");
        return pane;
    }
    QSet<int> seen;
    for (const QJsonValue& element : views.toArray()) {
        const QJsonObject o = element.toObject();
        reportUnknownKeys(o, {"document", "state"}, QStringLiteral("a task-pane web view"));
        const QJsonValue index = o.value("document");
        const int document = index.isDouble() ? index.toInt(-1) : -1;
        if (document < 0 || document >= documentCount || double(document) != index.toDouble()) {
            KxLoggerLite::writeWarning(
                kModule, QStringLiteral("host profile: a task-pane web view's \"document\" must "
                                        "be the index of one of the %1 documents; ignored")
                             .arg(documentCount));
            continue;
        }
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

QString resolvePath(const QString& path, const QString& baseDir)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QDir::cleanPath(QDir(baseDir).absoluteFilePath(path));
}

// One application's assistant, its kind already checked; where is "assistant.APP".
QVariantMap readAssistant(const QJsonObject& object, const QString& where, const QString& baseDir)
{
    QVariantMap settings{{"kind", object.value("kind").toString()}};
    QString defaultConfig;
    readString(object, "defaultConfig", where + QStringLiteral(".defaultConfig"), &defaultConfig);
    settings.insert("defaultConfig", resolvePath(defaultConfig, baseDir));

    const QJsonValue nodes = object.value("admittedNodes");
    if (nodes.isArray())
        settings.insert("admittedNodes", stringList(object, "admittedNodes"));
    else if (!nodes.isUndefined())
        reportWrongType(where + QStringLiteral(".admittedNodes"), "an array of strings");

    const QJsonValue states = object.value("switchStates");
    if (states.isObject()) {
        settings.insert("switchStates",
                        boolMap(states.toObject(), where + QStringLiteral(".switchStates.%1")));
    } else if (!states.isUndefined()) {
        reportWrongType(where + QStringLiteral(".switchStates"), "an object");
    }
    return settings;
}

// An object-valued key; absent or of another type (with a warning) gives an empty object.
QJsonObject objectOf(const QJsonObject& document, const QString& key, bool* present = nullptr)
{
    const QJsonValue value = document.value(key);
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
    reportUnknownKeys(object, {"folder", "installFolder", "holdAt", "failAt", "stepMs"},
                      QStringLiteral("\"remotePlugins\""));
    KHostProfile::RemotePlugins remote;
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
    return remote;
}
} // namespace

void KHostProfile::readDialogServices(const QJsonObject& document, const QString& baseDir,
                                      KHostProfile& p)
{
    const QJsonObject records = objectOf(document, "featureConfig");
    for (auto it = records.begin(); it != records.end(); ++it) {
        bool isNumber = false;
        const int id = it.key().toInt(&isNumber);
        if (!isNumber || !it.value().isArray()) {
            reportWrongType(QStringLiteral("featureConfig.%1").arg(it.key()),
                            "an array of items under a record number");
            continue;
        }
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
        const QJsonObject o = it.value().toObject();
        reportUnknownKeys(o, {"switch", "version", "data"},
                          QStringLiteral("\"vuzero\".%1").arg(KxLoggerLite::quoted(it.key())));
        const QString where = QStringLiteral("vuzero.%1.").arg(it.key());
        if (!o.value("data").isObject() && !o.value("data").isUndefined())
            reportWrongType(where + QStringLiteral("data"), "an object");
        bool on = false;
        readBool(o, QStringLiteral("switch"), where + QStringLiteral("switch"), &on);
        QString version;
        readString(o, QStringLiteral("version"), where + QStringLiteral("version"), &version);
        p.m_vuzero.insert(it.key(),
                          QVariantMap{{"switch", on},
                                      {"version", version},
                                      {"data", o.value("data").toObject().toVariantMap()}});
    }

    p.m_domains = objectOf(document, "domains", &p.m_hasDomains).toVariantMap();

    const QJsonObject client = objectOf(document, "client");
    reportUnknownKeys(client, {"version", "mc", "guid", "hdid"}, QStringLiteral("\"client\""));
    for (auto it = client.begin(); it != client.end(); ++it) {
        if (it.value().isString())
            p.m_client.insert(it.key(), it.value().toString());
        else
            reportWrongType(QStringLiteral("client.") + it.key(), "a string");
    }

    const QJsonObject application = objectOf(document, "application");
    reportUnknownKeys(application, {"openPagesInApp", "openPageResult", "promeCommandResult"},
                      QStringLiteral("\"application\""));
    p.m_opensPagesInApp = true;
    readBool(application, QStringLiteral("openPagesInApp"),
             QStringLiteral("application.openPagesInApp"), &p.m_opensPagesInApp);
    // A result is any small whole number; negative ones are failures.
    p.m_openPageResult =
        boundedInt(application, "openPageResult", "application", -1000000, 1000000, 0);
    p.m_promeCommandResult =
        boundedInt(application, "promeCommandResult", "application", -1000000, 1000000, 0);

    const QJsonValue settingsDir = document.value("settingsDir");
    if (settingsDir.isString())
        p.m_settingsDir = resolvePath(settingsDir.toString(), baseDir);
    else if (!settingsDir.isUndefined())
        reportWrongType("settingsDir", "a folder path");
}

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
    return m_client.value(key, defaults.value(key)).toString();
}

KHostProfile KHostProfile::fromJson(const QJsonObject& document, const QString& baseDir)
{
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
    p.m_document = document;

    const QJsonValue switches = document.value("switches");
    if (switches.isObject())
        p.m_switches = boolMap(switches.toObject(), "switches.%1");
    else if (!switches.isUndefined())
        reportWrongType("switches", "an object");

    const QJsonValue values = document.value("values");
    if (values.isObject()) {
        const QJsonObject sections = values.toObject();
        for (auto it = sections.begin(); it != sections.end(); ++it) {
            if (it.value().isObject())
                p.m_values.insert(it.key(), it.value().toObject().toVariantMap());
            else
                reportWrongType(QStringLiteral("values.%1").arg(it.key()), "an object");
        }
    } else if (!values.isUndefined()) {
        reportWrongType("values", "an object");
    }

    readWholeNumber(document, "featureBits", "featureBits", &p.m_featureBits);

    p.m_entryControlHidden = stringList(document, "entryControlHidden");
    p.m_apps = stringList(document, "apps");
    p.m_missingLibraries = stringList(document, "missingLibraries");

    const QJsonValue plugins = document.value("plugins");
    if (plugins.isArray()) {
        static const QSet<QString> pluginKeys = {"name",  "host",       "version",
                                                 "state", "configured", "present"};
        const QJsonArray elements = plugins.toArray();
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
                p.m_plugins << plugin;
        }
    } else if (!plugins.isUndefined()) {
        reportWrongType("plugins", "an array of objects");
    }

    const QJsonValue online = document.value("onlineConfig");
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
        QJsonObject answers = companion.toObject();
        reportUnknownKeys(answers, companionKeys, QStringLiteral("\"companion\""));
        // Not an object at all, the companion says when it is asked.
        if (answers.value("brand").isObject()) {
            answers.insert("brand", typedObject(answers.value("brand").toObject(),
                                                QStringLiteral("companion.brand"),
                                                QStringLiteral("\"companion\".\"brand\""),
                                                {{"logo", QJsonValue::String},
                                                 {"name", QJsonValue::String},
                                                 {"desc", QJsonValue::String}}));
        }
        // Its flags' types the companion checks when it is asked.
        if (answers.value("cotSwitch").isObject())
            reportUnknownKeys(answers.value("cotSwitch").toObject(), {"visible", "applies"},
                              QStringLiteral("\"companion\".\"cotSwitch\""));
        p.m_hasCompanion = true;
        p.m_companion = answers.toVariantMap();
    } else if (!companion.isUndefined()) {
        reportWrongType("companion", "an object");
    }

    const QJsonValue account = document.value("account");
    if (account.isObject()) {
        const QJsonObject o = account.toObject();
        reportUnknownKeys(o, {"loggedIn", "userId"}, QStringLiteral("\"account\""));
        readBool(o, "loggedIn", "account.loggedIn", &p.m_loggedIn);
        readString(o, "userId", "account.userId", &p.m_userId);
    } else if (!account.isUndefined()) {
        reportWrongType("account", "an object");
    }

    const QJsonValue assistant = document.value("assistant");
    if (assistant.isObject()) {
        const QJsonObject apps = assistant.toObject();
        for (auto it = apps.begin(); it != apps.end(); ++it) {
            const QString where = QStringLiteral("assistant.%1").arg(it.key());
            if (!it.value().isObject()) {
                reportWrongType(where, "an object");
                continue;
            }
            const QJsonObject o = it.value().toObject();
            reportUnknownKeys(
                o, {"kind", "defaultConfig", "admittedNodes", "switchStates"},
                QStringLiteral("\"assistant\".%1").arg(KxLoggerLite::quoted(it.key())));
            const QString kind = o.value("kind").toString();
            if (kind != QLatin1String("service") && kind != QLatin1String("manager")) {
                reportWrongType(where + QStringLiteral(".kind"), "\"service\" or \"manager\"");
                continue;
            }
            p.m_assistant.insert(it.key(), readAssistant(o, where, baseDir));
        }
    } else if (!assistant.isUndefined()) {
        reportWrongType("assistant", "an object");
    }

    const QJsonValue strategy = document.value("operationStrategy");
    if (strategy.isObject()) {
        reportUnknownKeys(strategy.toObject(), {"showList", "aiShow"},
                          QStringLiteral("\"operationStrategy\""));
        p.m_hasOperationStrategy = true;
        const QJsonObject o = strategy.toObject();
        const QJsonValue showList = o.value("showList");
        if (showList.isArray())
            p.m_operationStrategy.insert("showList", showList.toArray().toVariantList());
        else if (!showList.isUndefined())
            reportWrongType("operationStrategy.showList", "an array");
        const QJsonValue aiShow = o.value("aiShow");
        if (aiShow.isObject())
            p.m_operationStrategy.insert("aiShow",
                                         boolMap(aiShow.toObject(), "operationStrategy.aiShow.%1"));
        else if (!aiShow.isUndefined())
            reportWrongType("operationStrategy.aiShow", "an object");
    } else if (!strategy.isUndefined()) {
        reportWrongType("operationStrategy", "an object");
    }

    const QJsonValue documents = document.value("documents");
    if (documents.isArray()) {
        const QJsonArray elements = documents.toArray();
        for (int i = 0; i < elements.size(); ++i) {
            if (!elements.at(i).isObject()) {
                reportNotAnObject("documents", i);
                continue;
            }
            if (p.m_documents.size() == kMaxDocuments) {
                KxLoggerLite::writeWarning(
                    kModule, QStringLiteral("host profile: \"documents\" holds more than %1 "
                                            "documents; the first %1 are kept")
                                 .arg(kMaxDocuments));
                break;
            }
            const QJsonObject o = elements.at(i).toObject();
            reportUnknownKeys(o, {"id", "name", "cloudFileId", "integrityCheckValue", "active"},
                              QStringLiteral("a document"));
            Document d;
            readWholeNumber(o, "id", "documents.id", &d.id);
            readString(o, "name", "documents.name", &d.name);
            readString(o, "cloudFileId", "documents.cloudFileId", &d.cloudFileId);
            readString(o, "integrityCheckValue", "documents.integrityCheckValue",
                       &d.integrityCheckValue);
            readBool(o, "active", "documents.active", &d.active);
            p.m_documents << d;
        }
    } else if (!documents.isUndefined()) {
        reportWrongType("documents", "an array of objects");
    }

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
        p.m_instanceObjects = kept.toVariantMap();
    } else if (!instances.isUndefined()) {
        reportWrongType("instanceObjects", "an object");
    }

    const QJsonValue client = document.value("clientLibrary");
    if (client.isObject()) {
        reportUnknownKeys(client.toObject(), {"answers"}, QStringLiteral("\"clientLibrary\""));
        const QJsonValue answers = client.toObject().value("answers");
        if (answers.isObject())
            p.m_clientLibraryAnswers = answers.toObject().toVariantMap();
        else if (!answers.isUndefined())
            reportWrongType("clientLibrary.answers", "an object");
    } else if (!client.isUndefined()) {
        reportWrongType("clientLibrary", "an object");
    }

    const QJsonValue taskPane = document.value("taskPane");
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

    readString(document, "language", "language", &p.m_language);
    readBool(document, "cloudService", "cloudService", &p.m_cloudService);
    readBool(document, "pdfAiEntryVisible", "pdfAiEntryVisible", &p.m_pdfAiEntryVisible);
    return p;
}

bool KHostProfile::load(const QString& fileName, KHostProfile* profile, QString* error)
{
    QByteArray text;
    QString reason;
    if (!kfile::readRegularFile(fileName, kfile::kMaxFileSize, &text, &reason)) {
        *error = QStringLiteral("cannot read host profile %1: %2").arg(fileName, reason);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        *error = QStringLiteral("host profile %1 is not a JSON object: %2")
                     .arg(fileName, doc.isNull() ? kjsonerror::describe(text, parseError)
                                                 : QStringLiteral("top level is not an object"));
        return false;
    }
    *profile = fromJson(doc.object(), QFileInfo(fileName).absolutePath());
    return true;
}

QString KHostProfile::onlineConfig(const QString& component) const
{
    return m_onlineConfigs.isEmpty() ? m_onlineConfig : m_onlineConfigs.value(component);
}

void KHostProfile::setOnlineConfig(const QString& fileName)
{
    m_onlineConfig = fileName;
    m_onlineConfigs.clear();
}

bool KHostProfile::switchSupported(const QString& name) const
{
    return m_switches.value(name).toBool();
}

QVariant KHostProfile::value(const QString& section, const QString& key) const
{
    return m_values.value(section).toMap().value(key);
}

bool KHostProfile::isLibraryMissing(const QString& libraryName) const
{
    // Without a "companion" entry the suite has no companion plug-in installed.
    if (libraryName == QLatin1String("ktalvoentrylite") && !m_hasCompanion)
        return true;
    return m_missingLibraries.contains(libraryName);
}

QVariantMap KHostProfile::assistant(const QString& appName) const
{
    return m_assistant.value(appName).toMap();
}

void KHostProfile::setSwitch(const QString& name, bool supported)
{
    m_switches.insert(name, supported);
}

void KHostProfile::setValue(const QString& section, const QString& key, const QVariant& value)
{
    QVariantMap s = m_values.value(section).toMap();
    s.insert(key, value);
    m_values.insert(section, s);
}
