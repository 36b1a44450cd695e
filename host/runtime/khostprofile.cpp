#include "runtime/khostprofile.h"

#include "runtime/kfile.h"
#include "runtime/kjsonerror.h"
#include "runtime/kprofileread.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QSet>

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
    kprofileread::reportUnknownKeys(document, topKeys, QStringLiteral("the profile"));

    KHostProfile p;
    p.m_document = document;
    // In this order, so that a profile with several faults is warned of in the same order.
    p.m_config.readSwitches(document);
    p.m_config.readValues(document);
    p.m_config.readFeatureBits(document);
    p.m_config.readEntryControlHidden(document);
    p.m_plugins.readApps(document);
    p.m_plugins.readMissingLibraries(document);
    p.m_plugins.readPlugins(document);
    p.m_assistant.readOnlineConfig(document, baseDir);
    p.m_assistant.readCompanion(document);
    p.m_application.readAccount(document);
    p.m_assistant.readAssistants(document, baseDir);
    p.m_config.readOperationStrategy(document);
    p.m_windows.readDocuments(document);
    p.m_plugins.readInstanceObjects(document);
    p.m_assistant.readClientLibrary(document);
    p.m_windows.readTaskPane(document);
    p.m_plugins.readRemotePlugins(document, baseDir);
    p.m_config.readKcc(document);
    p.m_application.readDeviceId(document);
    p.m_config.readFeatureConfig(document);
    p.m_config.readVuzero(document);
    p.m_config.readDomains(document);
    p.m_application.readClient(document);
    p.m_application.readApplication(document);
    p.m_config.readSettingsDir(document, baseDir);
    p.m_application.readLanguage(document);
    p.m_application.readCloudService(document);
    p.m_windows.readPdfAiEntryVisible(document);
    return p;
}

// *profile is assigned only on success, so a caller keeps its old profile when loading fails;
// *error is written only on failure. Relative paths in the document are resolved against the
// folder of the file itself, not the working directory.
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
    // Two cases meet here. Text that does not parse gives a null document, and the message
    // describes the parse error; text such as [1, 2] parses well but is not an object, and the
    // message says so.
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
    return m_assistant.onlineConfigOf(component);
}

void KHostProfile::setOnlineConfig(const QString& fileName)
{
    m_assistant.setOnlineConfig(fileName);
}

bool KHostProfile::switchSupported(const QString& name) const
{
    return m_config.switchSupported(name);
}

QVariant KHostProfile::value(const QString& section, const QString& key) const
{
    return m_config.value(section, key);
}

bool KHostProfile::isLibraryMissing(const QString& libraryName) const
{
    // Without a "companion" entry the suite has no companion plug-in installed.
    if (libraryName == QLatin1String("ktalvoentrylite") && !m_assistant.hasCompanion)
        return true;
    return m_plugins.missingLibraries.contains(libraryName);
}

QVariantMap KHostProfile::assistant(const QString& appName) const
{
    return m_assistant.assistants.value(appName).toMap();
}

bool KHostProfile::featureRecord(int id, QStringList* items) const
{
    if (!m_config.featureRecords.contains(id))
        return false;
    *items = m_config.featureRecords.value(id);
    return true;
}

QString KHostProfile::clientInfo(const QString& key) const
{
    return m_application.clientInfo(key);
}

void KHostProfile::setSwitch(const QString& name, bool supported)
{
    m_config.setSwitch(name, supported);
}

void KHostProfile::setValue(const QString& section, const QString& key, const QVariant& value)
{
    m_config.setValue(section, key, value);
}
