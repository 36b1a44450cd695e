#include "ktestmain.h"
#include "profilebuilder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {
const QString kParserLine =
    QStringLiteral("warning\tktalvoclient\t__ai_talvo__>func: %1, warning: %2");
const QString kEntryError =
    kParserLine.arg("KUIAIEntryConfig::parseEntryInfo", "parse entry info key entry error");
const QString kNodeChildListError = kParserLine.arg("`anonymous-namespace'::parseListItem",
                                                    "parse entry info key child_list error");
const QString kEquityError =
    kParserLine.arg("`anonymous-namespace'::assignEquityTypes", "equity parse failure");

const QByteArray kEmptyEntry = R"({"entry_visible": true, "child_list": []})";

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QString err;
};

Run runTool(const QStringList& arguments, const QString& workingDirectory = QString(),
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.setProcessEnvironment(environment);
    process.start(qEnvironmentVariable("KTALVO_BIN_DIR") + "/ktalvoentry-config", arguments);
    Run run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// "level<TAB>module<TAB>text" per logged line, as the test log capture writes it.
QStringList logLines(const QJsonArray& log)
{
    QStringList lines;
    for (const QJsonValue& line : log) {
        QStringList fields;
        for (const QJsonValue& field : line.toArray())
            fields << field.toString();
        lines << fields.join('\t');
    }
    return lines;
}

// One element of explain's "nodes"; an empty reason means the node is shown.
QJsonObject node(const QJsonArray& path, const QString& type, const QString& key,
                 const QString& title, const QString& reason = QString())
{
    return QJsonObject{{"path", path},
                       {"type", type},
                       {"ai_func_key", key},
                       {"title", title},
                       {"shown", reason.isEmpty()},
                       {"reason", reason}};
}

// The printed object of a successful run, or an empty object after a failed check.
QJsonObject printedObject(const Run& run)
{
    QJsonParseError error;
    const QJsonDocument printed = QJsonDocument::fromJson(run.out, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("not JSON: %s", run.out.constData());
    return printed.object();
}

// A document whose "entry_info" holds these nodes.
QByteArray entryDocument(const QByteArray& childList)
{
    return R"({"entry_info": {"child_list": )" + childList + "}}";
}

QByteArray profileJson(const ProfileBuilder& profile)
{
    return QJsonDocument(profile.json()).toJson();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(content);
}

const QString kRuleLine =
    QStringLiteral("%1\tktalvoentry\tfunc: KTalvoEntryKCommonAiUtil::%2, %1: %3");

// Complete functions: one offered in the public test phase, one in the beta phase, one carried
// by the plug-in "kdraft".
const QByteArray kPolish =
    R"({"type": "function", "visible": true, "title": "Polish", "ai_func_key": "ai_polish",
        "equity_types": ["public_test"]})";
const QByteArray kBetaDraft =
    R"({"type": "function", "visible": true, "title": "Draft", "ai_func_key": "ai_draft",
        "equity_types": ["beta_test"]})";
const QByteArray kPluginDraft =
    R"({"type": "function", "visible": true, "title": "Draft", "ai_func_key": "ai_draft",
        "plugin_name": "kdraft", "equity_types": ["public_test"]})";
} // namespace

class TestConfigTool : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void parse_data();
    void parse();
    void usage_data();
    void usage();
    void explain_data();
    void explain();
    void explainLog();
    void explainTakesTheProfilesEquity_data();
    void explainTakesTheProfilesEquity();
    void explainWithoutScreen();
    void explainErrors_data();
    void explainErrors();

private:
    QTemporaryDir m_dir;
    // Qt's own warnings about a missing runtime folder would fill the tool's standard error.
    QTemporaryDir m_runtimeDir;
};

void TestConfigTool::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_runtimeDir.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtimeDir.path()));
    const QString tool = qEnvironmentVariable("KTALVO_BIN_DIR") + "/ktalvoentry-config";
    QVERIFY2(QFileInfo(tool).isExecutable(), qPrintable(tool + " is not built"));
}

// fixture: the file's content, or null for no file; entry: the expected "entry_info", or
// empty when nothing is to be printed; errors: texts the standard error must hold.
void TestConfigTool::parse_data()
{
    QTest::addColumn<QByteArray>("fixture");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("errors");

    QTest::newRow("valid document")
        << QByteArray(R"({"entry_info": {"entry_visible": false, "child_list": [
               {"type": "category", "visible": true, "enable": true, "title": "@Écrire",
                "equity_types": ["beta_test"], "child_list": [
                   {"type": "function", "visible": true, "title": "Draft",
                    "ai_func_key": "ai_draft", "icon": "pubclientIcon://ai_writing",
                    "exec_action": "open_taskpanel", "button_type": "largeIcon",
                    "plugin_name": "ktaskpaneltalvo"},
                   {"type": "directory", "title": "More", "equity_types": []}]},
               "not a node"]}})")
        << 0 << QByteArray(R"({"entry_visible": false, "child_list": [
               {"type": "category", "visible": true, "enable": true, "title": "Écrire",
                "content": "", "icon": "", "custom_params": {}, "ai_func_key": "", "app_id": "",
                "cmd_id": "", "hot_key": "", "tips": {"title": "", "content": ""},
                "equity_types": ["beta_test"], "have_separator": false, "child_list": [
                   {"type": "function", "visible": true, "enable": false, "title": "Draft",
                    "content": "", "icon": "pubclientIcon://ai_writing", "custom_params": {},
                    "ai_func_key": "ai_draft", "app_id": "", "cmd_id": "", "hot_key": "",
                    "tips": {"title": "", "content": ""}, "equity_types": [""],
                    "exec_action": "open_taskpanel", "plugin_name": "ktaskpaneltalvo",
                    "button_type": "largeIcon", "is_switch": false},
                   {"type": "directory", "visible": false, "enable": false, "title": "More",
                    "content": "", "icon": "", "custom_params": {}, "ai_func_key": "",
                    "app_id": "", "cmd_id": "", "hot_key": "", "tips": {"title": "", "content": ""},
                    "equity_types": [], "button_type": "", "child_list": []}]}]})")
        << QStringList{kEquityError, kNodeChildListError} << QStringList{};
    QTest::newRow("missing entry_info") << QByteArray(R"({"entryInfo": {"child_list": []}})") << 0
                                        << kEmptyEntry << QStringList{kEntryError} << QStringList{};
    QTest::newRow("not JSON") << QByteArray(R"({"entry_info": {"child_list": [})") << 0
                              << kEmptyEntry << QStringList{kEntryError}
                              << QStringList{"not valid JSON"};
    QTest::newRow("empty file") << QByteArray("") << 0 << kEmptyEntry << QStringList{kEntryError}
                                << QStringList{"not valid JSON"};
    QTest::newRow("array at the top level")
        << QByteArray(R"([{"entry_info": {"child_list": []}}])") << 0 << kEmptyEntry
        << QStringList{kEntryError} << QStringList{"not a JSON object"};
    QTest::newRow("missing file") << QByteArray() << 2 << QByteArray() << QStringList{}
                                  << QStringList{"cannot read"};
}

void TestConfigTool::parse()
{
    QFETCH(QByteArray, fixture);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, entry);
    QFETCH(QStringList, log);
    QFETCH(QStringList, errors);

    const QString path =
        m_dir.filePath(QString(QTest::currentDataTag()).replace(' ', '_') + ".json");
    if (!fixture.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fixture);
    }

    const Run run = runTool({"parse", path});
    QCOMPARE(run.exitCode, exitCode);

    // A bad document is named on standard error with the JSON reader's own reason.
    QJsonParseError jsonError;
    QJsonDocument::fromJson(fixture, &jsonError);
    if (!fixture.isNull() && jsonError.error != QJsonParseError::NoError)
        errors << jsonError.errorString();
    if (!errors.isEmpty())
        errors << path;
    for (const QString& text : errors)
        QVERIFY2(run.err.contains(text), qPrintable(run.err));
    if (errors.isEmpty())
        QCOMPARE(run.err, QString());

    if (entry.isEmpty()) {
        QCOMPARE(run.out, QByteArray());
        return;
    }
    QJsonParseError outError;
    const QJsonDocument printed = QJsonDocument::fromJson(run.out, &outError);
    QVERIFY2(outError.error == QJsonParseError::NoError, run.out.constData());
    const QJsonObject output = printed.object();
    QCOMPARE(output.keys(), (QStringList{"entry_info", "log"}));
    QCOMPARE(output.value("entry_info").toObject(), QJsonDocument::fromJson(entry).object());
    QCOMPARE(logLines(output.value("log").toArray()), log);
}

// out, err: texts that standard output and standard error must hold; empty: must be empty.
void TestConfigTool::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QTest::newRow("help") << QStringList{"--help"} << 0 << "parse FILE"
                          << "";
    QTest::newRow("no command") << QStringList{} << 2 << ""
                                << "Usage:";
    QTest::newRow("help lists explain")
        << QStringList{"--help"} << 0
        << "explain FILE [--profile P] [--app NAME] [--equity N] [--default]"
        << "";
    QTest::newRow("unknown command") << QStringList{"check", "x.json"} << 2 << ""
                                     << "unknown command \"check\"";
    QTest::newRow("parse without file") << QStringList{"parse"} << 2 << ""
                                        << "parse takes FILE";
    QTest::newRow("parse with two files") << QStringList{"parse", "a.json", "b.json"} << 2 << ""
                                          << "parse takes FILE";
    QTest::newRow("unknown option") << QStringList{"--strict", "parse", "a.json"} << 2 << ""
                                    << "Usage:";
    QTest::newRow("parse with an option") << QStringList{"parse", "--strict", "a.json"} << 2 << ""
                                          << "Unknown option 'strict'";
}

void TestConfigTool::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const Run run = runTool(arguments);
    QCOMPARE(run.exitCode, exitCode);
    if (out.isEmpty())
        QCOMPARE(run.out, QByteArray());
    else
        QVERIFY2(QString::fromUtf8(run.out).contains(out), run.out.constData());
    if (err.isEmpty())
        QCOMPARE(run.err, QString());
    else
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
}

// childList: the document's top-level nodes; profile: the host profile's text, or null for
// no --profile; nodes: the expected "nodes", every node with its own test.
void TestConfigTool::explain_data()
{
    QTest::addColumn<QByteArray>("childList");
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QJsonArray>("nodes");

    const QString equityMismatch = "childCfg equityStatus is not matched";
    QTest::newRow("outside the equity phase")
        << "[" + kBetaDraft + "]" << QByteArray() << QStringList{"--equity", "2"}
        << QJsonArray{node({0}, "function", "ai_draft", "Draft", equityMismatch)};
    QTest::newRow("outside the equity phase, default configuration")
        << "[" + kBetaDraft + "]" << QByteArray() << QStringList{"--equity", "2", "--default"}
        << QJsonArray{node({0}, "function", "ai_draft", "Draft")};
    // The host's admission is asked with the node's map, under the application's name.
    const QJsonObject admitsDraft{{"kind", "service"}, {"admittedNodes", QJsonArray{"ai_draft"}}};
    QTest::newRow("outside the equity phase, admitted by the host")
        << "[" + kBetaDraft + "]"
        << profileJson(ProfileBuilder().set("assistant", QJsonObject{{"qor", admitsDraft}}))
        << QStringList{"--equity", "2"} << QJsonArray{node({0}, "function", "ai_draft", "Draft")};
    QTest::newRow("admitted for another application")
        << "[" + kBetaDraft + "]"
        << profileJson(ProfileBuilder().set("assistant", QJsonObject{{"dek", admitsDraft}}))
        << QStringList{"--equity", "2"}
        << QJsonArray{node({0}, "function", "ai_draft", "Draft", equityMismatch)};

    const QJsonObject draftPlugin{{"name", "kdraft"}, {"host", "qor"}, {"configured", true}};
    const QByteArray configuresDraft =
        profileJson(ProfileBuilder().set("plugins", QJsonArray{draftPlugin}));
    QTest::newRow("plug-in not configured")
        << "[" + kPluginDraft + "]" << QByteArray() << QStringList{"--equity", "2"}
        << QJsonArray{node({0}, "function", "ai_draft", "Draft", "The kdraft is not configured!")};
    QTest::newRow("plug-in configured for the application")
        << "[" + kPluginDraft + "]" << configuresDraft << QStringList{"--equity", "2"}
        << QJsonArray{node({0}, "function", "ai_draft", "Draft")};
    QTest::newRow("plug-in configured for another application")
        << "[" + kPluginDraft + "]" << configuresDraft
        << QStringList{"--equity", "2", "--app", "dek"}
        << QJsonArray{node({0}, "function", "ai_draft", "Draft", "The kdraft is not configured!")};

    // The category's reason is its own, although a sub-category of the same kind was rejected
    // before it; children of hidden containers are evaluated with their own tests.
    QTest::newRow("category with every child hidden")
        << R"([{"type": "category", "visible": true, "title": "Writing",
                "equity_types": ["public_test"], "child_list": [
                   {"type": "category", "title": "Drafts", "equity_types": ["public_test"],
                    "child_list": [)" +
               kPolish + R"(]},
                   {"type": "directory", "visible": true, "title": "More",
                    "equity_types": ["beta_test"], "child_list": [)" +
               kPolish + "]}," + kPluginDraft + "]}]"
        << QByteArray() << QStringList{"--equity", "2"}
        << QJsonArray{
               node({0}, "category", "", "Writing", "The directoryInfo childList is not visible!"),
               node({0, 0}, "category", "", "Drafts", "The FunctionInfo is not visible!"),
               node({0, 0, 0}, "function", "ai_polish", "Polish"),
               node({0, 1}, "directory", "", "More", equityMismatch),
               node({0, 1, 0}, "function", "ai_polish", "Polish"),
               node({0, 2}, "function", "ai_draft", "Draft", "The kdraft is not configured!")};
    QTest::newRow("category with a shown child")
        << R"([{"type": "category", "visible": true, "title": "Writing",
                "equity_types": ["public_test"], "child_list": [)" +
               kPluginDraft + "," + kPolish + "]}]"
        << QByteArray() << QStringList{"--equity", "2"}
        << QJsonArray{
               node({0}, "category", "", "Writing"),
               node({0, 0}, "function", "ai_draft", "Draft", "The kdraft is not configured!"),
               node({0, 1}, "function", "ai_polish", "Polish")};
    QTest::newRow("container without children")
        << QByteArray(R"([{"type": "directory", "visible": true, "title": "More",
                "equity_types": ["public_test"], "child_list": []}])")
        << QByteArray() << QStringList{"--equity", "2"}
        << QJsonArray{node({0}, "directory", "", "More", "childCfg is not Valid")};

    QTest::newRow("run_app") << QByteArray(
                                    R"([{"type": "function", "visible": true, "title": "Translate",
                "ai_func_key": "ai_translate", "exec_action": "run_app",
                "app_id": "ai_translate_app", "equity_types": ["public_test"]},
               {"type": "function", "visible": true, "title": "Convert",
                "ai_func_key": "ai_convert", "exec_action": "run_app",
                "equity_types": ["public_test"]},
               {"type": "function", "visible": true, "title": "Scan", "ai_func_key": "ai_scan",
                "exec_action": "run_app", "app_id": "ai_scan_app",
                "equity_types": ["public_test"]}])")
                             << profileJson(ProfileBuilder().set("apps", QJsonArray{"ai_scan_app"}))
                             << QStringList{"--equity", "2"}
                             << QJsonArray{node({0}, "function", "ai_translate", "Translate",
                                                "appId ai_translate_app  is not exist"),
                                           node({1}, "function", "ai_convert", "Convert",
                                                "runApp Convert appId is empty"),
                                           node({2}, "function", "ai_scan", "Scan")};
    QTest::newRow("not visible or incomplete")
        << QByteArray(R"([{"type": "function", "title": "Polish", "ai_func_key": "ai_polish",
                "equity_types": ["public_test"]},
               {"type": "function", "visible": true, "title": "Polish",
                "equity_types": ["public_test"]}])")
        << QByteArray() << QStringList{"--equity", "2", "--default"}
        << QJsonArray{
               node({0}, "function", "ai_polish", "Polish", "The FunctionInfo is not visible!"),
               node({1}, "function", "", "Polish", "childCfg is not Valid")};
    // Elements that are not objects are dropped by the parser and take no index.
    QTest::newRow("unknown node type")
        << "[7, "
           R"({"type": "Function", "visible": true, "title": "Polish",
                      "ai_func_key": "ai_polish"}, )" +
               kPolish + "]"
        << QByteArray() << QStringList{"--equity", "2"}
        << QJsonArray{node({0}, "unknown", "", "",
                           "the node's type is unknown: \"type\" is missing or not "
                           "\"category\", \"directory\" or \"function\"; the menu skips it"),
                      node({1}, "function", "ai_polish", "Polish")};

    const QByteArray bothPhases = "[" + kBetaDraft + "," + kPolish + "]";
    const QByteArray betaCompanion = profileJson(ProfileBuilder().companion({{"equityStatus", 1}}));
    QTest::newRow("equity from the companion")
        << bothPhases << betaCompanion << QStringList{}
        << QJsonArray{node({0}, "function", "ai_draft", "Draft"),
                      node({1}, "function", "ai_polish", "Polish", equityMismatch)};
    QTest::newRow("--equity over the companion")
        << bothPhases << betaCompanion << QStringList{"--equity", "2"}
        << QJsonArray{node({0}, "function", "ai_draft", "Draft", equityMismatch),
                      node({1}, "function", "ai_polish", "Polish")};
    QTest::newRow("no companion")
        << bothPhases << profileJson(ProfileBuilder().support("AiGlobalEntry")) << QStringList{}
        << QJsonArray{node({0}, "function", "ai_draft", "Draft", equityMismatch),
                      node({1}, "function", "ai_polish", "Polish", equityMismatch)};

    // Without the operations team's service a strategy node stays hidden, with no message.
    QTest::newRow("certified edition")
        << QByteArray(
               R"([{"type": "function", "visible": true, "title": "Polish", "ai_func_key": "ai_polish",
                "custom_params": {"ai_show": "campaign"}, "equity_types": ["public_test"]},
               {"type": "function", "visible": true, "title": "Draft", "ai_func_key": "ai_draft",
                "equity_types": ["public_test"]}])")
        << profileJson(ProfileBuilder().support("AIProductCertify")) << QStringList{"--equity", "2"}
        << QJsonArray{node({0}, "function", "ai_polish", "Polish",
                           "hidden by the certified-edition strategy test or the platform test, "
                           "which log no reason"),
                      node({1}, "function", "ai_draft", "Draft")};
}

void TestConfigTool::explain()
{
    QFETCH(QByteArray, childList);
    QFETCH(QByteArray, profile);
    QFETCH(QStringList, options);
    QFETCH(QJsonArray, nodes);

    const QString tag = QString(QTest::currentDataTag()).replace(' ', '_');
    const QString document = m_dir.filePath(tag + ".json");
    writeFile(document, entryDocument(childList));
    QStringList arguments{"explain", document};
    if (!profile.isNull()) {
        const QString profileFile = m_dir.filePath(tag + ".profile.json");
        writeFile(profileFile, profile);
        arguments << "--profile" << profileFile;
    }

    const Run run = runTool(arguments + options);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    const QJsonObject output = printedObject(run);
    QCOMPARE(output.keys(), (QStringList{"log", "nodes"}));
    QCOMPARE(output.value("nodes").toArray(), nodes);
}

// Without --equity the companion's answer in the profile counts, as the companion gives it: a
// whole number within int range, else 0.
void TestConfigTool::explainTakesTheProfilesEquity_data()
{
    QTest::addColumn<QByteArray>("equity");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("err");
    const QString refused = "ktalvoentry-config: the profile's \"companion\".\"equityStatus\" "
                            "must be a whole number within int range; taking 0\n";
    QTest::newRow("beta phase") << QByteArray("1") << true << QString();
    QTest::newRow("beyond int") << QByteArray("1e300") << false << refused;
    QTest::newRow("text") << QByteArray("\"1\"") << false << refused;
    QTest::newRow("fraction") << QByteArray("1.5") << false << refused;
}

void TestConfigTool::explainTakesTheProfilesEquity()
{
    QFETCH(QByteArray, equity);
    QFETCH(bool, shown);
    QFETCH(QString, err);
    const QString tag = QString(QTest::currentDataTag()).replace(' ', '_');
    const QString document = m_dir.filePath("equity-" + tag + ".json");
    writeFile(document, entryDocument("[" + kBetaDraft + "]"));
    const QString profile = m_dir.filePath("equity-" + tag + ".profile.json");
    writeFile(profile, R"({"companion": {"equityStatus": )" + equity + "}}");

    const Run run = runTool({"explain", document, "--profile", profile});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, err);
    const QJsonArray nodes = printedObject(run).value("nodes").toArray();
    QCOMPARE(nodes, (QJsonArray{shown ? node({0}, "function", "ai_draft", "Draft")
                                      : node({0}, "function", "ai_draft", "Draft",
                                             "childCfg equityStatus is not matched")}));
}

// Every line of the run in order: the profile's, the parser's, then each test's, a container's
// test evaluating its children again.
void TestConfigTool::explainLog()
{
    const QString document = m_dir.filePath("log.json");
    writeFile(document, entryDocument(R"([{"type": "directory", "visible": true, "title": "More",
        "equity_types": ["beta_test"], "child_list": [
            {"type": "function", "visible": true, "title": "Draft", "ai_func_key": "ai_draft"}]}])"));
    const QString profile = m_dir.filePath("log.profile.json");
    writeFile(profile, R"({"companion": {"equityStatus": 1}, "featureBit": 1})");

    const Run run = runTool({"explain", document, "--profile", profile});
    QCOMPARE(run.exitCode, 0);
    const QString mismatch =
        kRuleLine.arg("warning", "isFunctionVisible", "childCfg equityStatus is not matched");
    const QString summary = kRuleLine.arg("warning", "isFunctionVisible",
                                          "aiFuncKey: ai_draft title: Draft pluginName: ");
    QCOMPARE(logLines(printedObject(run).value("log").toArray()),
             (QStringList{
                 "warning\tkhost\thost profile: unknown key \"featureBit\" in the profile ignored",
                 kEquityError,
                 kRuleLine.arg("info", "isDirectoryVisible", "aiFuncKey:  title: More"),
                 mismatch,
                 summary,
                 kRuleLine.arg("warning", "isDirectoryVisible",
                               "The directoryInfo childList is not visible!"),
                 mismatch,
                 summary,
             }));
}

// The host's application object needs a window system; the tool must not need a screen.
void TestConfigTool::explainWithoutScreen()
{
    const QString document = m_dir.filePath("screen.json");
    writeFile(document, entryDocument("[" + kPolish + "]"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(name);

    const Run run = runTool({"explain", document, "--equity", "2"}, QString(), environment);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(printedObject(run).value("nodes").toArray(),
             QJsonArray{node({0}, "function", "ai_polish", "Polish")});
}

// Arguments are relative to a folder holding "doc.json", "array.json" (a JSON array),
// "broken.json" (not JSON) and "fifo.json" (a FIFO no one writes to); err: a text standard
// error must hold. Nothing is printed.
void TestConfigTool::explainErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");

    QTest::newRow("--equity not a number") << QStringList{"explain", "doc.json", "--equity", "two"}
                                           << 2 << "--equity takes an integer, not \"two\"";
    QTest::newRow("--equity a fraction") << QStringList{"explain", "--equity", "1.5", "doc.json"}
                                         << 2 << "--equity takes an integer, not \"1.5\"";
    QTest::newRow("--equity without a value")
        << QStringList{"explain", "doc.json", "--equity"} << 2 << "Missing value after '--equity'";
    QTest::newRow("empty --app") << QStringList{"explain", "doc.json", "--app", ""} << 2
                                 << "--app takes an application name";
    QTest::newRow("empty --profile") << QStringList{"explain", "doc.json", "--profile", ""} << 2
                                     << "--profile takes a file name";
    QTest::newRow("unknown option")
        << QStringList{"explain", "doc.json", "--strict"} << 2 << "Unknown option 'strict'";
    QTest::newRow("no file") << QStringList{"explain", "--default"} << 2
                             << "explain takes one FILE";
    QTest::newRow("two files") << QStringList{"explain", "doc.json", "doc.json"} << 2
                               << "explain takes one FILE";
    QTest::newRow("missing file") << QStringList{"explain", "missing.json"} << 2
                                  << "cannot read missing.json";
    QTest::newRow("missing profile")
        << QStringList{"explain", "doc.json", "--profile", "missing.json"} << 2
        << "cannot read host profile missing.json";
    QTest::newRow("FIFO") << QStringList{"explain", "fifo.json"} << 2
                          << "cannot read fifo.json: not a regular file";
    QTest::newRow("device") << QStringList{"parse", "/dev/zero"} << 2
                            << "cannot read /dev/zero: not a regular file";
    QTest::newRow("FIFO profile") << QStringList{"explain", "doc.json", "--profile", "fifo.json"}
                                  << 2 << "cannot read host profile fifo.json: not a regular file";
    QTest::newRow("profile not JSON")
        << QStringList{"explain", "doc.json", "--profile", "broken.json"} << 2
        << "host profile broken.json is not a JSON object";
    QTest::newRow("profile not an object")
        << QStringList{"explain", "doc.json", "--profile", "array.json"} << 2
        << "host profile array.json is not a JSON object: top level is not an object";
}

void TestConfigTool::explainErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, err);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeFile(folder.filePath("doc.json"), entryDocument("[" + kPolish + "]"));
    writeFile(folder.filePath("array.json"), "[]");
    writeFile(folder.filePath("broken.json"), "{\"companion\": ");
    QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath("fifo.json")).constData(), 0600), 0);

    const Run run = runTool(arguments, folder.path());
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    QCOMPARE(run.out, QByteArray());
}

KTALVO_TEST_MAIN(TestConfigTool)
#include "tst_configtool.moc"
