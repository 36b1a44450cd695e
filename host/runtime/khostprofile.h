#ifndef KHOSTPROFILE_H
#define KHOSTPROFILE_H

#include "khostglobal.h"
#include "runtime/kprofileapplication.h"
#include "runtime/kprofileassistant.h"
#include "runtime/kprofileconfig.h"
#include "runtime/kprofileplugins.h"
#include "runtime/kprofilewindows.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// Everything the suite decides at run time, read from one JSON document (docs/host-profile.md).
// Its sections are read into one record per area they feed (runtime/kprofile*.h).
class KHOST_EXPORT KHostProfile
{
public:
    using Plugin = KProfilePlugins::Plugin;
    using RemotePlugins = KProfilePlugins::RemotePlugins;
    using Document = KProfileWindows::Document;
    using TaskPaneWebView = KProfileWindows::TaskPaneWebView;
    using TaskPane = KProfileWindows::TaskPane;

    KHostProfile() = default;
    // Relative file paths in the document are resolved against baseDir. Unknown keys are
    // reported through the host logger.
    static KHostProfile fromJson(const QJsonObject& document, const QString& baseDir);
    // Returns false and leaves *error set when the file cannot be read or is not a JSON object.
    static bool load(const QString& fileName, KHostProfile* profile, QString* error);

    bool switchSupported(const QString& name) const;
    QVariant value(const QString& section, const QString& key) const;
    quint64 featureBits() const { return m_config.featureBits; }
    QStringList entryControlHidden() const { return m_config.entryControlHidden; }
    QList<Plugin> plugins() const { return m_plugins.plugins; }
    QStringList apps() const { return m_plugins.apps; }
    // The online entry configuration file of one application: the profile's "onlineConfig"
    // file for every application, or, when it is an object, the application's own file (empty
    // when it names none).
    QString onlineConfig(const QString& component) const;
    // The single file of the string form; empty for the object form.
    QString onlineConfig() const { return m_assistant.onlineConfig; }

    bool hasCompanion() const { return m_assistant.hasCompanion; }
    QVariantMap companion() const { return m_assistant.companion; }
    bool loggedIn() const { return m_application.loggedIn; }
    QString userId() const { return m_application.userId; }

    QString language() const { return m_application.language; }
    bool cloudService() const { return m_application.cloudService; }
    bool pdfAiEntryVisible() const { return m_windows.pdfAiEntryVisible; }
    bool isLibraryMissing(const QString& libraryName) const;

    // The assistant per application: {"kind": "service" | "manager", "defaultConfig": path,
    // "admittedNodes": [keys], "switchStates": {key: bool}}.
    QVariantMap assistant(const QString& appName) const;
    bool hasOperationStrategy() const { return m_config.hasOperationStrategy; }
    QVariantMap operationStrategy() const { return m_config.operationStrategy; }
    QList<Document> documents() const { return m_windows.documents; }
    // The assistant's web views in the task panes ("taskPane").
    TaskPane taskPane() const { return m_windows.taskPane; }
    QVariantMap instanceObjects() const { return m_plugins.instanceObjects; }
    // Answers of the assistant client library's pass-through calls, by "api_path".
    QVariantMap clientLibraryAnswers() const { return m_assistant.clientLibraryAnswers; }
    // The remote feature configuration ("featureConfig"): record id -> its items, each the
    // item's JSON text, or a null string for a null item. False when the record is absent.
    bool featureRecord(int id, QStringList* items) const;
    // The Vuzero configurations ("vuzero"): name -> {"switch", "version", "data"}.
    QVariantMap vuzero() const { return m_config.vuzero; }
    // The domain manager's domains ("domains"); without the key there is no domain manager.
    bool hasDomains() const { return m_config.hasDomains; }
    QString domainUrl(const QString& name) const { return m_config.domains.value(name).toString(); }
    // The client's identity ("client"): "version", "mc", "guid", "hdid".
    QString clientInfo(const QString& key) const;
    // The application object's page operations ("application").
    bool opensPagesInApp() const { return m_application.opensPagesInApp; }
    int openPageResult() const { return m_application.openPageResult; }
    int promeCommandResult() const { return m_application.promeCommandResult; }
    // The folder of the suite's settings stores; empty: not set.
    QString settingsDir() const { return m_config.settingsDir; }

    // Where the remote plug-in loader downloads plug-ins from ("remotePlugins").
    RemotePlugins remotePlugins() const { return m_plugins.remotePlugins; }
    // The configuration centre's plug-in values ("kcc"), by their full key.
    QVariant kccValue(const QString& key) const { return m_config.kcc.value(key); }
    // The device's id ("deviceId").
    QString deviceId() const { return m_application.deviceId; }

    QJsonObject document() const { return m_document; }
    // One file for every application, replacing either form.
    void setOnlineConfig(const QString& fileName);

    // Host-side changes at run time (the shell and tests act as the suite here).
    void setSwitch(const QString& name, bool supported);
    void setValue(const QString& section, const QString& key, const QVariant& value);
    void setEntryControlHidden(const QStringList& keys) { m_config.entryControlHidden = keys; }

private:
    QJsonObject m_document;
    KProfileConfig m_config;
    KProfilePlugins m_plugins;
    KProfileAssistant m_assistant;
    KProfileWindows m_windows;
    KProfileApplication m_application;
};

#endif // KHOSTPROFILE_H
