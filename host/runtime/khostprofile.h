#ifndef KHOSTPROFILE_H
#define KHOSTPROFILE_H

#include "khostglobal.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// Everything the suite decides at run time, read from one JSON document (docs/host-profile.md).
class KHOST_EXPORT KHostProfile
{
public:
    struct Plugin
    {
        QString name;
        QString host;
        QString version;
        int state = 0;
        bool configured = false;
        bool present = false;
    };

    KHostProfile() = default;
    // Relative file paths in the document are resolved against baseDir. Unknown keys are
    // reported through the host logger.
    static KHostProfile fromJson(const QJsonObject& document, const QString& baseDir);
    // Returns false and leaves *error set when the file cannot be read or is not a JSON object.
    static bool load(const QString& fileName, KHostProfile* profile, QString* error);

    bool switchSupported(const QString& name) const;
    QVariant value(const QString& section, const QString& key) const;
    quint64 featureBits() const { return m_featureBits; }
    QStringList entryControlHidden() const { return m_entryControlHidden; }
    QList<Plugin> plugins() const { return m_plugins; }
    QStringList apps() const { return m_apps; }
    // The online entry configuration file of one application: the profile's "onlineConfig"
    // file for every application, or, when it is an object, the application's own file (empty
    // when it names none).
    QString onlineConfig(const QString& component) const;
    // The single file of the string form; empty for the object form.
    QString onlineConfig() const { return m_onlineConfig; }

    bool hasCompanion() const { return m_hasCompanion; }
    QVariantMap companion() const { return m_companion; }
    bool loggedIn() const { return m_loggedIn; }
    QString userId() const { return m_userId; }

    QString language() const { return m_language; }
    bool cloudService() const { return m_cloudService; }
    bool pdfAiEntryVisible() const { return m_pdfAiEntryVisible; }
    bool isLibraryMissing(const QString& libraryName) const;

    // The assistant per application: {"kind": "service" | "manager", "defaultConfig": path,
    // "admittedNodes": [keys], "switchStates": {key: bool}}.
    QVariantMap assistant(const QString& appName) const;
    bool hasOperationStrategy() const { return m_hasOperationStrategy; }
    QVariantMap operationStrategy() const { return m_operationStrategy; }
    struct Document
    {
        quint64 id = 0;
        QString name;
        QString cloudFileId;
        QString integrityCheckValue;
        bool active = false;
    };
    QList<Document> documents() const { return m_documents; }
    // The assistant's web views in the task panes ("taskPane").
    struct TaskPaneWebView
    {
        int document = -1; // index into documents()
        bool ready = true; // the view's script object has registered
    };
    struct TaskPane
    {
        bool openIntercept = false;
        bool newWebViewReady = true;
        QList<TaskPaneWebView> webViews;
    };
    TaskPane taskPane() const { return m_taskPane; }
    QVariantMap instanceObjects() const { return m_instanceObjects; }
    // Answers of the assistant client library's pass-through calls, by "api_path".
    QVariantMap clientLibraryAnswers() const { return m_clientLibraryAnswers; }
    // The remote feature configuration ("featureConfig"): record id -> its items, each the
    // item's JSON text, or a null string for a null item. False when the record is absent.
    bool featureRecord(int id, QStringList* items) const;
    // The Vuzero configurations ("vuzero"): name -> {"switch", "version", "data"}.
    QVariantMap vuzero() const { return m_vuzero; }
    // The domain manager's domains ("domains"); without the key there is no domain manager.
    bool hasDomains() const { return m_hasDomains; }
    QString domainUrl(const QString& name) const { return m_domains.value(name).toString(); }
    // The client's identity ("client"): "version", "mc", "guid", "hdid".
    QString clientInfo(const QString& key) const;
    // The application object's page operations ("application").
    bool opensPagesInApp() const { return m_opensPagesInApp; }
    int openPageResult() const { return m_openPageResult; }
    int promeCommandResult() const { return m_promeCommandResult; }
    // The folder of the suite's settings stores; empty: not set.
    QString settingsDir() const { return m_settingsDir; }

    // Where the remote plug-in loader downloads plug-ins from ("remotePlugins").
    struct RemotePlugins
    {
        QString folder;        // one sub-folder per plug-in; empty: nothing can be downloaded
        QString installFolder; // empty: a temporary folder of the process
        int holdAt = -1;       // a download pauses at this percentage until cancelled; -1: none
        int failAt = -1;       // a download fails at this percentage; -1: never
        int stepMs = 0;        // pause between the download's pieces
    };
    RemotePlugins remotePlugins() const { return m_remotePlugins; }
    // The configuration centre's plug-in values ("kcc"), by their full key.
    QVariant kccValue(const QString& key) const { return m_kcc.value(key); }
    // The device's id ("deviceId").
    QString deviceId() const { return m_deviceId; }

    QJsonObject document() const { return m_document; }
    // One file for every application, replacing either form.
    void setOnlineConfig(const QString& fileName);

    // Host-side changes at run time (the shell and tests act as the suite here).
    void setSwitch(const QString& name, bool supported);
    void setValue(const QString& section, const QString& key, const QVariant& value);
    void setEntryControlHidden(const QStringList& keys) { m_entryControlHidden = keys; }

private:
    // The services of the AI settings dialog: feature records, Vuzero, domains, client, pages.
    static void readDialogServices(const QJsonObject& document, const QString& baseDir,
                                   KHostProfile& p);

    QJsonObject m_document;
    QVariantMap m_switches;
    QVariantMap m_values;
    quint64 m_featureBits = 0;
    QStringList m_entryControlHidden;
    QList<Plugin> m_plugins;
    QStringList m_apps;
    QString m_onlineConfig;
    QMap<QString, QString> m_onlineConfigs; // the object form, by application
    bool m_hasCompanion = false;
    QVariantMap m_companion;
    bool m_loggedIn = false;
    QString m_userId;
    QString m_language = QStringLiteral("en_US");
    bool m_cloudService = false;
    bool m_pdfAiEntryVisible = true;
    QStringList m_missingLibraries;
    QVariantMap m_assistant;
    bool m_hasOperationStrategy = false;
    QVariantMap m_operationStrategy;
    QList<Document> m_documents;
    TaskPane m_taskPane;
    QVariantMap m_instanceObjects;
    QVariantMap m_clientLibraryAnswers;
    RemotePlugins m_remotePlugins;
    QVariantMap m_kcc;
    QString m_deviceId;
    QMap<int, QStringList> m_featureRecords;
    QVariantMap m_vuzero;
    bool m_hasDomains = false;
    QVariantMap m_domains;
    QVariantMap m_client;
    bool m_opensPagesInApp = true;
    int m_openPageResult = 0;
    int m_promeCommandResult = 0;
    QString m_settingsDir;
};

#endif // KHOSTPROFILE_H
