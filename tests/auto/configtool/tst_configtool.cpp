/*
 * Runs the built ktalvoentry-config program as a child process and checks its exit codes, standard
 * output and standard error for parse, explain, lint, diff and preview, besides help and version.
 * A typical slot takes a row from its _data slot, writes a JSON document and perhaps a host
 * profile into a temporary folder, starts the tool through runTool and compares what it printed
 * with the row. Several slots hold the tool against a second source: the dumps and screenshots of
 * khostshell, the JSON schema run by Python, the vocabulary table compiled into this test, or the
 * tool's own parse. The programs are found through the environment variable KTALVO_BIN_DIR, which
 * initTestCase checks before the other slots run.
 */
#include "config/kconfigvocabulary.h"
#include "config/ktalvokeys.h"
#include "ktestmain.h"
#include "profilebuilder.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <sys/stat.h>

namespace {
// The three fields are level, module and text, parted by tabs as logLines joins them. %1 and %2
// stay open for the constants below. These are globals set up at start in the order of the source,
// so this one must stay above those that call arg() on it.
const QString kParserLine =
    QStringLiteral("warning\tktalvoclient\t__ai_talvo__>func: %1, warning: %2");
// Expected when the document yields no usable "entry_info": the key is missing, the text is not
// JSON, or the top level is not an object. Passing both texts to one arg() call fills the two
// places in a single pass.
const QString kEntryError =
    kParserLine.arg("KUIAIEntryConfig::parseEntryInfo", "parse entry info key entry error");
const QString kNodeChildListError = kParserLine.arg("`anonymous-namespace'::parseListItem",
                                                    "parse entry info key child_list error");
// Expected for a node that has no "equity_types". explainLog shows the link: its function alone
// lacks the key, and this is the one parser line in the expected log.
const QString kEquityError =
    kParserLine.arg("`anonymous-namespace'::assignEquityTypes", "equity parse failure");

// What parse prints as "entry_info" when it could read none: a visible entry with no nodes. It is
// compared as a JSON object, so spacing and key order here do not matter.
const QByteArray kEmptyEntry = R"({"entry_visible": true, "child_list": []})";

// The result of one finished program. The defaults describe a failed run: -1 stays in exitCode
// when the process did not start, crashed or ran out of time, and since the tests compare with 0,
// 1 or 2, such a run fails them.
struct Run
{
    int exitCode = -1;
    // Kept as bytes because callers either parse it as JSON or decode it as UTF-8 themselves.
    // Standard error is decoded with the local 8-bit encoding instead and is searched as text.
    QByteArray out;
    QString err;
};

// Runs the tool to its end and returns what it left. An empty workingDirectory leaves the child in
// the test's own folder; tests that pass relative file names hand over their temporary folder
// instead, so that the names in the messages stay short and exact.
Run runTool(const QStringList& arguments, const QString& workingDirectory = QString(),
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.setProcessEnvironment(environment);
    // The arguments go to the program as a list with no command shell between, so names with
    // blanks, quotes or angle brackets need no escaping. previewDrawsEachPhase depends on that
    // with its file name.
    process.start(qEnvironmentVariable("KTALVO_BIN_DIR") + "/ktalvoentry-config", arguments);
    Run run;
    // diff and preview start the shell dozens of times: minutes under a sanitizer.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit) {
        // Reached on a timeout, a crash or a failed start. After kill() the second wait collects
        // the child, so the QProcess is not destroyed while its process still runs; if nothing
        // runs, both calls have nothing to do.
        process.kill();
        process.waitForFinished();
        return run;
    }
    // Read after the check for a normal exit, because the exit code of a crashed process means
    // nothing.
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// "level<TAB>module<TAB>text" per logged line, as the test log capture writes it.
QStringList logLines(const QJsonArray& log)
{
    // Turns the printed log, an array of arrays, into a list of texts that can be compared with
    // kParserLine and kRuleLine. An element ["info", "m", "t"] becomes "info<TAB>m<TAB>t", so a
    // failed comparison shows a readable line.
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
QJsonObject node(const QString& path, const QString& type, const QString& key, const QString& title,
                 const QString& reason = QString(), const QString& as = "button")
{
    // "shown" is derived from reason, so a row cannot expect a shown node that still carries a
    // reason. The as argument is the form in the menu: "button" by default, "menu item" for a
    // function in a drop-down, "group", "section" or "drop-down" for containers, and empty for a
    // node that gets no form. Whole objects are compared, so a key missing from the tool's node,
    // or one too many, fails the row.
    return QJsonObject{{"path", path},    {"type", type}, {"ai_func_key", key},
                       {"title", title},  {"as", as},     {"shown", reason.isEmpty()},
                       {"reason", reason}};
}

// Functions stand in a group: the builder refuses them at the top level.
const QString kGroupPath = "entry_info/child_list[0]";
QString inGroup(int index)
{
    // inGroup(2) gives "entry_info/child_list[0]/child_list[2]". The index counts the elements of
    // the written array, also those that are not objects, as the row "unknown node type" shows:
    // its first function is at index 1 after a bare number.
    return QStringLiteral("%1/child_list[%2]").arg(kGroupPath).arg(index);
}

// One top-level category, offered in every equity phase, holding these nodes.
QByteArray grouped(const QByteArray& children)
{
    // children is JSON text without brackets; several nodes are joined with a comma by the caller.
    // The result is a whole array, ready for entryDocument. Naming the three phases keeps the
    // group itself from being hidden by a phase, so the outcome of a row rests on the children.
    return R"([{"type": "category", "visible": true, "title": "Group",
                "equity_types": ["beta_test", "public_test", "commercial_test"],
                "child_list": [)" +
           children + "]}]";
}

QJsonObject groupNode(const QString& reason = QString())
{
    // The expected node for the category that grouped() writes. Title, kind and the empty key
    // repeat what is written there, so a change to grouped() needs the same change here.
    return node(kGroupPath, "category", "", "Group", reason, "group");
}

// The reason a container gives when it has children but none of them is shown. An empty container
// gives another one, "childCfg is not Valid".
const QString kNoChildShown = "The directoryInfo childList is not visible!";

// The printed object of a successful run, or an empty object after a failed check.
QJsonObject printedObject(const Run& run)
{
    // A function that returns a value cannot use QVERIFY, which leaves with a plain return. Bad
    // JSON is therefore logged with the raw output, and the empty object then makes the caller's
    // comparison fail.
    QJsonParseError error;
    const QJsonDocument printed = QJsonDocument::fromJson(run.out, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("not JSON: %s", run.out.constData());
    return printed.object();
}

// A document whose "entry_info" holds these nodes.
QByteArray entryDocument(const QByteArray& childList)
{
    // childList must be the text of a complete JSON array, from grouped() or from a node between
    // "[" and "]". It is pasted in unchecked, which lets tests write faulty nodes on purpose.
    return R"({"entry_info": {"child_list": )" + childList + "}}";
}

QByteArray profileJson(const ProfileBuilder& profile)
{
    // Turns the builder's profile into the text that goes into a --profile file. Rows store this
    // text, so a null QByteArray remains free to mean that the option is left out.
    return QJsonDocument(profile.json()).toJson();
}

// QVERIFY2 returns from this helper alone: the test is marked as failed, while its caller goes on.
// The QFile is closed as it leaves scope, so the content is written out before the tool is started
// on the file.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(content);
}

// %1 stands twice, as the first field and inside the text, and one arg() call with three texts
// fills both. With "info", "isCategoryVisible" and a message it gives
// "info<TAB>ktalvoentry<TAB>func: KTalvoEntryKCommonAiUtil::isCategoryVisible, info: " and then
// the message.
const QString kRuleLine =
    QStringLiteral("%1\tktalvoentry\tfunc: KTalvoEntryKCommonAiUtil::%2, %1: %3");

// Complete functions: one offered in the public test phase, one in the beta phase, one carried
// by the plug-in "kdraft".
const QByteArray kPolish =
    R"({"type": "function", "visible": true, "title": "Polish", "ai_func_key": "ai_polish",
        "exec_action": "notify_business", "equity_types": ["public_test"]})";
// Has the key and title of kPluginDraft, so the expected nodes of the two differ in their reason
// alone: here the phase hides the function, there the plug-in.
const QByteArray kBetaDraft =
    R"({"type": "function", "visible": true, "title": "Draft", "ai_func_key": "ai_draft",
        "exec_action": "notify_business", "equity_types": ["beta_test"]})";
// Its phase is the one that rows select with --equity 2, so what decides about it is whether the
// profile has "kdraft" configured for the application being asked about.
const QByteArray kPluginDraft =
    R"({"type": "function", "visible": true, "title": "Draft", "ai_func_key": "ai_draft",
        "exec_action": "run_plugin", "plugin_name": "kdraft", "equity_types": ["public_test"]})";

// A function of the public phase with these keys besides.
QJsonObject publicFunction(const QString& key, const QJsonObject& extra = QJsonObject())
{
    // Builds a complete function that lint has nothing to say about. The title is the key in
    // capitals, so "ai_child" is titled "AI_CHILD" unless extra gives another.
    QJsonObject function{{"type", "function"},
                         {"visible", true},
                         {"title", key.toUpper()},
                         {"ai_func_key", key},
                         {"exec_action", "notify_business"},
                         {"equity_types", QJsonArray{"public_test"}}};
    // extra is laid over the defaults last, so its keys win: {"title", ...} replaces the derived
    // title and {"exec_action", "open_pane"} makes the function a faulty one.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        function.insert(it.key(), it.value());
    return function;
}
} // namespace

// QtTest runs the private slots in the order of their declaration and calls a slot named X_data
// first to fill the rows of X. The rows are independent: each writes its own input before it
// starts the tool, and the tests hand no results to one another.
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
    void explainEntry_data();
    void explainEntry();
    void explainWithoutScreen();
    void explainErrors_data();
    void explainErrors();
    void lint_data();
    void lint();
    void lintText();
    void lintShippedConfigurations_data();
    void lintShippedConfigurations();
    void lintSeesEveryParserWarning_data();
    void lintSeesEveryParserWarning();
    void lintErrors_data();
    void lintErrors();
    void lintStrict_data();
    void lintStrict();
    void schemaAgreement_data();
    void schemaAgreement();
    void vocabulary_data();
    void vocabulary();
    void diff_data();
    void diff();
    void diffChanges_data();
    void diffChanges();
    void diffAgreesWithTheShell();
    void workedExample();
    void preview_data();
    void preview();
    void previewDrawsEachPhase();
    void version();
    void lostOutputFails_data();
    void lostOutputFails();

private:
    // Shared by the slots that need no working folder of their own and removed with the test
    // object. File names are made from the row's tag, usually with a suffix for the slot such as
    // ".lint.json", which keeps apart the rows that would otherwise meet in one name.
    QTemporaryDir m_dir;
};

void TestConfigTool::initTestCase()
{
    // The later slots write into m_dir without looking again, so a folder that could not be made
    // has to stop the run here.
    QVERIFY(m_dir.isValid());
    // As a root shell or CI runs it: the tool makes a runtime folder of its own, so no run's
    // standard error holds Qt's warning about a missing one.
    qunsetenv("XDG_RUNTIME_DIR");
    // A failure in initTestCase makes QtTest skip the test functions. A missing build is thus
    // reported once with its path, rather than as exit code -1 in every row.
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

    // One row for the parser's conversions: the "@" before the title is dropped, absent keys come
    // out with their defaults, and the text among the nodes disappears. A function without
    // "equity_types" gets a list with one empty text, while an empty list stays empty. The two
    // expected warnings do not change the exit code.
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
    // A document without the right key is no failure of the command: parse exits with 0, prints
    // the empty entry and tells of the problem in the log alone, leaving standard error silent.
    QTest::newRow("missing entry_info") << QByteArray(R"({"entryInfo": {"child_list": []}})") << 0
                                        << kEmptyEntry << QStringList{kEntryError} << QStringList{};
    // The text is 31 characters long and ends in the open bracket, so the value that had to follow
    // is missed at column 32, one past the end.
    QTest::newRow("not JSON") << QByteArray(R"({"entry_info": {"child_list": [})") << 0
                              << kEmptyEntry << QStringList{kEntryError}
                              << QStringList{"not valid JSON: a value was expected at 1:32;"};
    QTest::newRow("empty file") << QByteArray("") << 0 << kEmptyEntry << QStringList{kEntryError}
                                << QStringList{"not valid JSON: the document is empty at 1:1;"};
    // Valid JSON all the same: no syntax error to report.
    QTest::newRow("a number at the top level")
        << QByteArray("42\n") << 0 << kEmptyEntry << QStringList{kEntryError}
        << QStringList{"is not a JSON object at the top level"};
    // An array parses as JSON, so the message is about the top level and not about syntax, as for
    // the bare number above.
    QTest::newRow("array at the top level")
        << QByteArray(R"([{"entry_info": {"child_list": []}}])") << 0 << kEmptyEntry
        << QStringList{kEntryError} << QStringList{"not a JSON object"};
    // The null fixture writes no file. This is the one case in the table with exit code 2: nothing
    // could be read, so nothing is printed.
    QTest::newRow("missing file") << QByteArray() << 2 << QByteArray() << QStringList{}
                                  << QStringList{"cannot read"};
}

void TestConfigTool::parse()
{
    // Each row runs the command twice, with and without --json, and then checks the first run's
    // standard error, the printed entry and the log, in that order.
    QFETCH(QByteArray, fixture);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, entry);
    QFETCH(QStringList, log);
    QFETCH(QStringList, errors);

    // The tag becomes a file name, "empty file" giving "empty_file.json". The row "missing file"
    // relies on nothing having written "missing_file.json" in the shared folder.
    const QString path =
        m_dir.filePath(QString(QTest::currentDataTag()).replace(' ', '_') + ".json");
    // isNull and not isEmpty: the row "empty file" has an empty fixture that is not null, and its
    // file of length 0 must exist.
    if (!fixture.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fixture);
    }

    const Run run = runTool({"parse", path});
    QCOMPARE(run.exitCode, exitCode);
    // JSON is what parse prints, asked for or not.
    const Run json = runTool({"parse", path, "--json"});
    QCOMPARE(json.exitCode, run.exitCode);
    QCOMPARE(json.out, run.out);

    // A bad document is named on standard error.
    if (!errors.isEmpty())
        errors << path;
    // The path has joined the list by now, so a row that expects an error also demands that the
    // message names the file. A row without errors demands that standard error stays empty.
    for (const QString& text : errors)
        QVERIFY2(run.err.contains(text), qPrintable(run.err));
    if (errors.isEmpty())
        QCOMPARE(run.err, QString());

    // No expected entry means that the file could not be read; standard output must then be empty,
    // and there is no JSON left to look at.
    if (entry.isEmpty()) {
        QCOMPARE(run.out, QByteArray());
        return;
    }
    QJsonParseError outError;
    const QJsonDocument printed = QJsonDocument::fromJson(run.out, &outError);
    QVERIFY2(outError.error == QJsonParseError::NoError, run.out.constData());
    const QJsonObject output = printed.object();
    // QJsonObject returns its keys sorted, so this list must be sorted too. Comparing the whole
    // list also catches a key that the tool adds.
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
    // Asked for, the help goes to standard output with exit code 0; a call without a command gets
    // the usage on standard error with exit code 2. The two streams are checked against each other
    // this way throughout the table.
    QTest::newRow("no command") << QStringList{} << 2 << ""
                                << "Usage:";
    QTest::newRow("help lists explain")
        << QStringList{"--help"} << 0
        << "explain FILE [--profile P] [--app NAME] [--equity N] [--default]"
        << "";
    QTest::newRow("explain help") << QStringList{"explain", "--help"} << 0 << "--equity <N>"
                                  << "";
    QTest::newRow("lint help") << QStringList{"lint", "--help"} << 0 << "--json"
                               << "";
    QTest::newRow("parse help") << QStringList{"parse", "--help"} << 0 << "--json"
                                << "";
    QTest::newRow("diff help") << QStringList{"diff", "--help"} << 0 << "--app <A>"
                               << "";
    QTest::newRow("preview help") << QStringList{"preview", "--help"} << 0 << "--phases"
                                  << "";
    // The test creates no x.json, yet the complaint is about --app: the options are checked before
    // a file is opened. Names are matched with their case, so "Qor" is not "qor".
    QTest::newRow("lint --app in capitals")
        << QStringList{"lint", "x.json", "--app", "Qor"} << 2 << ""
        << "unknown application \"Qor\" for --app; choose one of qor, dek, numo, pdf";
    QTest::newRow("diff --app unknown")
        << QStringList{"diff", "a.json", "b.json", "--app", "writer"} << 2 << ""
        << "unknown application \"writer\" for --app; choose one of qor, dek, numo, pdf";
    QTest::newRow("diff with one file") << QStringList{"diff", "a.json"} << 2 << ""
                                        << "diff takes OLD and NEW";
    QTest::newRow("preview without --out") << QStringList{"preview", "a.json"} << 2 << ""
                                           << "preview needs --out DIR";
    QTest::newRow("unknown command") << QStringList{"check", "x.json"} << 2 << ""
                                     << "unknown command \"check\"";
    QTest::newRow("parse without file") << QStringList{"parse"} << 2 << ""
                                        << "parse takes FILE";
    QTest::newRow("parse with two files") << QStringList{"parse", "a.json", "b.json"} << 2 << ""
                                          << "parse takes FILE";
    // Before the command an unknown option brings the general usage; after it, as in the next row,
    // the command's own parser names the option.
    QTest::newRow("unknown option") << QStringList{"--strict", "parse", "a.json"} << 2 << ""
                                    << "Usage:";
    QTest::newRow("parse with an option") << QStringList{"parse", "--strict", "a.json"} << 2 << ""
                                          << "Unknown option 'strict'";
}

void TestConfigTool::usage()
{
    // The expected text needs to be contained only, since the help is long and may grow. An empty
    // expectation is strict: that stream must hold nothing, which keeps errors out of standard
    // output and notes out of a successful run.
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

    // The reason for a function whose phases do not include the current one. --equity 2 selects
    // the public phase in these rows: under it kPolish is shown and kBetaDraft is not.
    const QString equityMismatch = "childCfg equityStatus is not matched";
    // The group is offered in each of the three phases, but its single child is not shown, so the
    // group goes with it and says so in its own reason.
    QTest::newRow("outside the equity phase")
        << grouped(kBetaDraft) << QByteArray() << QStringList{"--equity", "2"}
        << QJsonArray{groupNode(kNoChildShown),
                      node(inGroup(0), "function", "ai_draft", "Draft", equityMismatch)};
    // The same document and the same phase as above; --default takes the test of the phase away,
    // and with it both reasons.
    QTest::newRow("outside the equity phase, default configuration")
        << grouped(kBetaDraft) << QByteArray() << QStringList{"--equity", "2", "--default"}
        << QJsonArray{groupNode(), node(inGroup(0), "function", "ai_draft", "Draft")};
    // The host's admission is asked with the node's map, under the application's name.
    const QJsonObject admitsDraft{{"kind", "service"}, {"admittedNodes", QJsonArray{"ai_draft"}}};
    // Without --app the tool asks for "qor", the name under which this profile lists its service.
    // The next row puts the same service under "dek", and there the function stays hidden.
    QTest::newRow("outside the equity phase, admitted by the host")
        << grouped(kBetaDraft)
        << profileJson(ProfileBuilder().set("assistant", QJsonObject{{"qor", admitsDraft}}))
        << QStringList{"--equity", "2"}
        << QJsonArray{groupNode(), node(inGroup(0), "function", "ai_draft", "Draft")};
    QTest::newRow("admitted for another application")
        << grouped(kBetaDraft)
        << profileJson(ProfileBuilder().set("assistant", QJsonObject{{"dek", admitsDraft}}))
        << QStringList{"--equity", "2"}
        << QJsonArray{groupNode(kNoChildShown),
                      node(inGroup(0), "function", "ai_draft", "Draft", equityMismatch)};

    // A plug-in is configured for one host application. The three rows below hold the same
    // function against no profile, against this plug-in for "qor", and against it for "dek", and
    // only the middle one shows it.
    const QJsonObject draftPlugin{{"name", "kdraft"}, {"host", "qor"}, {"configured", true}};
    const QByteArray configuresDraft =
        profileJson(ProfileBuilder().set("plugins", QJsonArray{draftPlugin}));
    const QString notConfigured = "The kdraft is not configured!";
    QTest::newRow("plug-in not configured")
        << grouped(kPluginDraft) << QByteArray() << QStringList{"--equity", "2"}
        << QJsonArray{groupNode(kNoChildShown),
                      node(inGroup(0), "function", "ai_draft", "Draft", notConfigured)};
    QTest::newRow("plug-in configured for the application")
        << grouped(kPluginDraft) << configuresDraft << QStringList{"--equity", "2"}
        << QJsonArray{groupNode(), node(inGroup(0), "function", "ai_draft", "Draft")};
    QTest::newRow("plug-in configured for another application")
        << grouped(kPluginDraft) << configuresDraft << QStringList{"--equity", "2", "--app", "dek"}
        << QJsonArray{groupNode(kNoChildShown),
                      node(inGroup(0), "function", "ai_draft", "Draft", notConfigured)};

    // The category's reason is its own, although a sub-category of the same kind was rejected
    // before it. A child the rules would show is still left out with its hidden container.
    const QString writing = "entry_info/child_list[0]";
    // Three ways to be hidden stand side by side: "Drafts" has no "visible" key, "More" belongs to
    // another phase, and the plug-in of the last child is not configured. The functions inside the
    // first two are complete and in the right phase, so their reason names the nearest hidden
    // container. A category within a category is a "section".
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
               node(writing, "category", "", "Writing", kNoChildShown, "group"),
               node(writing + "/child_list[0]", "category", "", "Drafts",
                    "The FunctionInfo is not visible!", "section"),
               node(writing + "/child_list[0]/child_list[0]", "function", "ai_polish", "Polish",
                    "left out with " + writing + "/child_list[0], which is not shown"),
               node(writing + "/child_list[1]", "directory", "", "More", equityMismatch,
                    "drop-down"),
               node(writing + "/child_list[1]/child_list[0]", "function", "ai_polish", "Polish",
                    "left out with " + writing + "/child_list[1], which is not shown", "menu item"),
               node(writing + "/child_list[2]", "function", "ai_draft", "Draft", notConfigured)};
    // One shown child is enough to show the group; the hidden one beside it keeps its own reason
    // and is still listed.
    QTest::newRow("category with a shown child")
        << grouped(kPluginDraft + "," + kPolish) << QByteArray() << QStringList{"--equity", "2"}
        << QJsonArray{groupNode(), node(inGroup(0), "function", "ai_draft", "Draft", notConfigured),
                      node(inGroup(1), "function", "ai_polish", "Polish")};
    // An empty directory is invalid, not merely hidden, and the group that holds nothing else
    // takes over that same reason instead of kNoChildShown.
    QTest::newRow("container without children")
        << grouped(R"({"type": "directory", "visible": true, "title": "More",
                "equity_types": ["public_test"], "child_list": []})")
        << QByteArray() << QStringList{"--equity", "2"}
        << QJsonArray{
               groupNode("childCfg is not Valid"),
               node(inGroup(0), "directory", "", "More", "childCfg is not Valid", "drop-down")};

    // Only categories stand at the top level: the builder refuses the others with their whole
    // subtree, before any rule is asked. A category in a drop-down is a section of it.
    QTest::newRow("top level and nesting")
        << "[" + kPolish + R"(,
               {"type": "directory", "visible": true, "title": "More", "ai_func_key": "ai_more",
                "equity_types": ["public_test"], "child_list": [)" +
               kPolish + R"(]},
               {"type": "category", "visible": true, "title": "Writing",
                "equity_types": ["public_test"], "child_list": [
                   {"type": "directory", "visible": true, "title": "Tools", "ai_func_key": "ai_tools",
                    "equity_types": ["public_test"], "child_list": [
                       {"type": "category", "visible": true, "equity_types": ["public_test"],
                        "child_list": [)" +
               kPolish + "]}]}]}]"
        << QByteArray() << QStringList{"--equity", "2"}
        << QJsonArray{
               node("entry_info/child_list[0]", "function", "ai_polish", "Polish",
                    "cannot create command ! configInfo is FunctionType!(must CategoryType)", ""),
               node("entry_info/child_list[1]", "directory", "ai_more", "More",
                    "cannot create command ! configInfo is DirectoryType!(must CategoryType)", ""),
               node("entry_info/child_list[1]/child_list[0]", "function", "ai_polish", "Polish",
                    "left out with entry_info/child_list[1], which is not shown", "menu item"),
               node("entry_info/child_list[2]", "category", "", "Writing", QString(), "group"),
               node("entry_info/child_list[2]/child_list[0]", "directory", "ai_tools", "Tools",
                    QString(), "drop-down"),
               node("entry_info/child_list[2]/child_list[0]/child_list[0]", "category", "", "",
                    QString(), "section"),
               node("entry_info/child_list[2]/child_list[0]/child_list[0]/child_list[0]",
                    "function", "ai_polish", "Polish", QString(), "menu item")};

    // Three functions that start an application: one names an application the profile does not
    // have, one names none, and one names the installed "ai_scan_app". The texts are compared
    // exactly, down to the two blanks after "ai_translate_app".
    QTest::newRow("run_app") << grouped(
                                    R"({"type": "function", "visible": true, "title": "Translate",
                "ai_func_key": "ai_translate", "exec_action": "run_app",
                "app_id": "ai_translate_app", "equity_types": ["public_test"]},
               {"type": "function", "visible": true, "title": "Convert",
                "ai_func_key": "ai_convert", "exec_action": "run_app",
                "equity_types": ["public_test"]},
               {"type": "function", "visible": true, "title": "Scan", "ai_func_key": "ai_scan",
                "exec_action": "run_app", "app_id": "ai_scan_app",
                "equity_types": ["public_test"]})")
                             << profileJson(ProfileBuilder().set("apps", QJsonArray{"ai_scan_app"}))
                             << QStringList{"--equity", "2"}
                             << QJsonArray{groupNode(),
                                           node(inGroup(0), "function", "ai_translate", "Translate",
                                                "appId ai_translate_app  is not exist"),
                                           node(inGroup(1), "function", "ai_convert", "Convert",
                                                "runApp Convert appId is empty"),
                                           node(inGroup(2), "function", "ai_scan", "Scan")};
    // --default lifts the test of the phase but not these: the first function has no "visible"
    // key, the second no "ai_func_key". Both stay hidden, and the group with them.
    QTest::newRow("not visible or incomplete")
        << grouped(R"({"type": "function", "title": "Polish", "ai_func_key": "ai_polish",
                "equity_types": ["public_test"]},
               {"type": "function", "visible": true, "title": "Polish",
                "equity_types": ["public_test"]})")
        << QByteArray() << QStringList{"--equity", "2", "--default"}
        << QJsonArray{groupNode(kNoChildShown),
                      node(inGroup(0), "function", "ai_polish", "Polish",
                           "The FunctionInfo is not visible!"),
                      node(inGroup(1), "function", "", "Polish", "childCfg is not Valid")};
    // Elements that are not objects are dropped by the parser; paths count them, as the
    // document's author does.
    QTest::newRow("unknown node type")
        << grouped("7, "
                   R"({"type": "Function", "visible": true, "title": "Polish",
                      "ai_func_key": "ai_polish"}, )" +
                   kPolish)
        << QByteArray() << QStringList{"--equity", "2"}
        << QJsonArray{groupNode(),
                      node(inGroup(1), "unknown", "", "",
                           "the node's type is unknown: \"type\" is missing or not "
                           "\"category\", \"directory\" or \"function\"; the menu skips it",
                           ""),
                      node(inGroup(2), "function", "ai_polish", "Polish")};

    // One function of the beta phase and one of the public phase in one group, so the next rows
    // can tell from the shown one which phase the tool took.
    const QByteArray bothPhases = grouped(kBetaDraft + "," + kPolish);
    const QByteArray betaCompanion = profileJson(ProfileBuilder().companion({{"equityStatus", 1}}));
    // No --equity is given, so the companion's equityStatus 1 decides and the beta function is the
    // shown one.
    QTest::newRow("equity from the companion")
        << bothPhases << betaCompanion << QStringList{}
        << QJsonArray{groupNode(), node(inGroup(0), "function", "ai_draft", "Draft"),
                      node(inGroup(1), "function", "ai_polish", "Polish", equityMismatch)};
    // The option beats the profile: the companion still says 1, but 2 counts, and the two
    // functions change places between shown and hidden.
    QTest::newRow("--equity over the companion")
        << bothPhases << betaCompanion << QStringList{"--equity", "2"}
        << QJsonArray{groupNode(),
                      node(inGroup(0), "function", "ai_draft", "Draft", equityMismatch),
                      node(inGroup(1), "function", "ai_polish", "Polish")};
    // With neither an option nor a companion no phase matches. Even the group, which lists all
    // three phases, is refused with the reason of the phase.
    QTest::newRow("no companion")
        << bothPhases << profileJson(ProfileBuilder().support("AiGlobalEntry")) << QStringList{}
        << QJsonArray{groupNode(equityMismatch),
                      node(inGroup(0), "function", "ai_draft", "Draft", equityMismatch),
                      node(inGroup(1), "function", "ai_polish", "Polish", equityMismatch)};

    // The tests that log nothing still give their reason.
    QTest::newRow("certified edition")
        << grouped(
               R"({"type": "function", "visible": true, "title": "Polish", "ai_func_key": "ai_polish",
                "custom_params": {"ai_show": "campaign"}, "equity_types": ["public_test"]},
               {"type": "function", "visible": true, "title": "Draft", "ai_func_key": "ai_draft",
                "equity_types": ["public_test"]})")
        << profileJson(ProfileBuilder().support("AIProductCertify")) << QStringList{"--equity", "2"}
        << QJsonArray{groupNode(),
                      node(inGroup(0), "function", "ai_polish", "Polish",
                           "the certified edition (\"AIProductCertify\") shows it only when the "
                           "operation strategy allows its \"ai_show\" value, and it does not"),
                      node(inGroup(1), "function", "ai_draft", "Draft")};
    // The plug-in is configured for "numo", the application asked about, so the platform switch is
    // what hides the function here.
    QTest::newRow("platform without the spreadsheet toolbox")
        << grouped(R"({"type": "function", "visible": true, "title": "Fill",
                "ai_func_key": "ai_fill", "plugin_name": "knumoaitoolbox",
                "equity_types": ["public_test"]})")
        << profileJson(ProfileBuilder()
                           .support("IsEulerOSInHwpad")
                           .set("plugins", QJsonArray{QJsonObject{{"name", "knumoaitoolbox"},
                                                                  {"host", "numo"},
                                                                  {"configured", true}}}))
        << QStringList{"--equity", "2", "--app", "numo"}
        << QJsonArray{groupNode(kNoChildShown),
                      node(inGroup(0), "function", "ai_fill", "Fill",
                           "the platform (\"IsEulerOSInHwpad\") has no knumoaitoolbox")};
}

void TestConfigTool::explain()
{
    // Writes the document and, where the row has one, the profile, then compares the "nodes" array
    // as a whole. The order counts: a container comes directly before its children, as in the
    // document.
    QFETCH(QByteArray, childList);
    QFETCH(QByteArray, profile);
    QFETCH(QStringList, options);
    QFETCH(QJsonArray, nodes);

    const QString tag = QString(QTest::currentDataTag()).replace(' ', '_');
    const QString document = m_dir.filePath(tag + ".json");
    writeFile(document, entryDocument(childList));
    QStringList arguments{"explain", document};
    // A null profile leaves the option out altogether; the tool then runs without a --profile
    // file.
    if (!profile.isNull()) {
        const QString profileFile = m_dir.filePath(tag + ".profile.json");
        writeFile(profileFile, profile);
        arguments << "--profile" << profileFile;
    }

    const Run run = runTool(arguments + options);
    // Standard error is compared before the exit code, so a failing row shows the tool's message
    // first.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    const QJsonObject output = printedObject(run);
    // The three sections must be present, and no other, also when the log is empty.
    QCOMPARE(output.keys(), (QStringList{"entry", "log", "nodes"}));
    QCOMPARE(output.value("nodes").toArray(), nodes);
}

// Without --equity the companion's answer counts, as the companion gives it: a whole number
// within int range, else 0 with the companion's warning in the printed log.
void TestConfigTool::explainTakesTheProfilesEquity_data()
{
    // The value is raw JSON text that is pasted into the profile. That is how a row can give a
    // number, a fraction or a quoted text for the same key.
    QTest::addColumn<QByteArray>("equity");
    QTest::addColumn<QString>("warning"); // empty: none
    // %1 takes the name of the type in which the refused value arrived: "double" for 1e300 and
    // 1.5, "QString" for the quoted "1".
    const QString refused = "host profile \"companion\": \"equityStatus\" must be a whole number "
                            "within int range, not %1; taking 0";
    QTest::newRow("beta phase") << QByteArray("1") << QString();
    QTest::newRow("beyond int") << QByteArray("1e300") << refused.arg("double");
    QTest::newRow("text") << QByteArray("\"1\"") << refused.arg("QString");
    QTest::newRow("fraction") << QByteArray("1.5") << refused.arg("double");
}

void TestConfigTool::explainTakesTheProfilesEquity()
{
    // No --equity is passed, so the companion has to be asked. The exit code stays 0 for a refused
    // value too; the difference is in the log alone.
    QFETCH(QByteArray, equity);
    QFETCH(QString, warning);
    const QString tag = QString(QTest::currentDataTag()).replace(' ', '_');
    const QString document = m_dir.filePath("equity-" + tag + ".json");
    writeFile(document, entryDocument("[" + kBetaDraft + "]"));
    const QString profile = m_dir.filePath("equity-" + tag + ".profile.json");
    writeFile(profile, R"({"companion": {"equityStatus": )" + equity + "}}");

    const Run run = runTool({"explain", document, "--profile", profile});
    QCOMPARE(run.exitCode, 0);
    QStringList companionLines;
    // Keeps the warnings of the companion's module and drops the other modules' lines.
    // section('\t', 2) cuts off level and module, leaving the bare text that the row expects.
    for (const QString& line : logLines(printedObject(run).value("log").toArray())) {
        if (line.startsWith("warning\tktalvoentrylite\t"))
            companionLines << line.section('\t', 2);
    }
    // Comparing lists and not just searching for the text makes a warning that comes twice fail,
    // as well as one that comes when the value was fine.
    QCOMPARE(companionLines, warning.isEmpty() ? QStringList() : QStringList{warning});
}

// Every line of the run in order: the profile's, the parser's, then each test's, a container's
// test evaluating its children again.
void TestConfigTool::explainLog()
{
    // The document is made to produce one line from each source: the function has no
    // "equity_types" for the parser to read, and the category is of the beta phase so that its
    // children get evaluated.
    const QString document = m_dir.filePath("log.json");
    writeFile(document, entryDocument(R"([{"type": "category", "visible": true, "title": "More",
        "equity_types": ["beta_test"], "child_list": [
            {"type": "function", "visible": true, "title": "Draft", "ai_func_key": "ai_draft"}]}])"));
    const QString profile = m_dir.filePath("log.profile.json");
    // "featureBit" is not a key the profile reader knows; it stands here to bring the first
    // expected line, which comes before the parser's.
    writeFile(profile, R"({"companion": {"equityStatus": 1}, "featureBit": 1})");

    const Run run = runTool({"explain", document, "--profile", profile});
    QCOMPARE(run.exitCode, 0);
    const QString mismatch =
        kRuleLine.arg("warning", "isFunctionVisible", "childCfg equityStatus is not matched");
    const QString summary = kRuleLine.arg("warning", "isFunctionVisible",
                                          "aiFuncKey: ai_draft title: Draft pluginName: ");
    // The category's test logs its own line, then its child's mismatch and summary, then its
    // verdict. After that the function is tested as a node of its own, which logs mismatch and
    // summary a second time. The parser's kEquityError appears once, since the document is read
    // once.
    QCOMPARE(logLines(printedObject(run).value("log").toArray()),
             (QStringList{
                 "warning\tkhost\thost profile: unknown key \"featureBit\" in the profile ignored",
                 kEquityError,
                 kRuleLine.arg("info", "isCategoryVisible", "aiFuncKey:  title: More"),
                 mismatch,
                 summary,
                 kRuleLine.arg("warning", "isCategoryVisible",
                               "The directoryInfo childList is not visible!"),
                 mismatch,
                 summary,
             }));
}

// profile: the host profile; entry: explain's verdict on the entry. The shell, running the
// entry itself on the same profile, must agree on "shown" and "enabled".
void TestConfigTool::explainEntry_data()
{
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<QString>("app");
    QTest::addColumn<QJsonObject>("entry");

    // Builds the expected "entry" object. rule names the test that hid the entry and is empty when
    // it is shown; reason is the sentence for the author. tab is "built" except in the row without
    // a companion.
    const auto verdict = [](const QString& app, bool shown, bool enabled, const QString& rule,
                            const QString& reason, const QString& tab = "built") {
        return QJsonObject{{"app", app},   {"shown", shown},   {"enabled", enabled},
                           {"rule", rule}, {"reason", reason}, {"tab", tab}};
    };
    // The starting point from which most rows change one thing: the switch is on and a companion
    // is installed, which shows the entry. Each call makes a new builder, so no row sees the
    // changes of another.
    const auto withCompanion = [] { return ProfileBuilder().support("AiGlobalEntry").companion(); };
    const QString switchOff = "the configuration-centre switch \"AiGlobalEntry\" is off and the "
                              "host is not intranet version 7 (feature bit 0x40000)";

    QTest::newRow("shown") << profileJson(withCompanion()) << "qor"
                           << verdict("qor", true, true, "", "");
    // The companion is there but the switch is not, so the rule "switch" hides the entry. enabled
    // stays true: hidden and disabled are reported apart.
    QTest::newRow("without AiGlobalEntry") << profileJson(ProfileBuilder().companion()) << "qor"
                                           << verdict("qor", false, true, "switch", switchOff);
    // The same profile as above with the feature bit set, and the entry is shown: either the
    // switch or the bit is enough.
    QTest::newRow("intranet without AiGlobalEntry")
        << profileJson(ProfileBuilder().companion().featureBits(0x40000)) << "qor"
        << verdict("qor", true, true, "", "");
    // Entry control hides one command path, which contains the application. The next row uses the
    // same profile for "qor" and must not be touched by it.
    QTest::newRow("entry control")
        << profileJson(withCompanion().entryHidden("cmd/dek/KTalvo")) << "dek"
        << verdict("dek", false, true, "entry-control", "entry control hides \"cmd/dek/KTalvo\"");
    QTest::newRow("entry control of another application")
        << profileJson(withCompanion().entryHidden("cmd/dek/KTalvo")) << "qor"
        << verdict("qor", true, true, "", "");
    // The companion's false counts here because "TalvoEntryMgrControl" is on. The row "the
    // companion's answer unasked" below gives a false without that switch, and the entry shows all
    // the same.
    QTest::newRow("the companion hides it")
        << profileJson(ProfileBuilder()
                           .support("AiGlobalEntry")
                           .support("TalvoEntryMgrControl")
                           .companion({{"entryVisible",
                                        QVariantMap{{"numo_tabbarAIEntry_visible", false}}}}))
        << "numo"
        << verdict("numo", false, true, "request",
                   "the companion answers false for \"numo_tabbarAIEntry_visible\" (it decides "
                   "with \"TalvoEntryMgrControl\" or on the intranet)");
    QTest::newRow("the companion's answer unasked")
        << profileJson(withCompanion().companion(
               {{"entryVisible", QVariantMap{{"qor_tabbarAIEntry_visible", false}}}}))
        << "qor" << verdict("qor", true, true, "", "");
    // A profile of the xa edition with the given show list. The three rows that use it differ in
    // the list and the application, so the result can be traced to these two.
    const auto xa = [&withCompanion](const QJsonArray& showList) {
        return profileJson(withCompanion()
                               .value("CommercialCategory", "isXaVersion", true)
                               .set("operationStrategy", QJsonObject{{"showList", showList}}));
    };
    QTest::newRow("show list without the application")
        << xa({"chat_pdf"}) << "qor"
        << verdict("qor", false, true, "show-list",
                   "the AI show list offers none of qor's features");
    QTest::newRow("show list with the application")
        << xa({"chat_doc"}) << "qor" << verdict("qor", true, true, "", "");
    // The list offers "all", so it is not the show list that hides the entry: for the spreadsheet
    // a switch of its own is wanted first, and the rule named is "switch".
    QTest::newRow("xa spreadsheet without CommonNumoTalvoAI")
        << xa({"all"}) << "numo"
        << verdict("numo", false, true, "switch",
                   "the xa edition shows the spreadsheet's entry only with the switch "
                   "\"CommonNumoTalvoAI\"");
    QTest::newRow("PDF view's answer")
        << profileJson(withCompanion().set("pdfAiEntryVisible", false)) << "pdf"
        << verdict("pdf", false, true, "pdf-view",
                   "the PDF view answers that the entry may not show for the open document "
                   "(\"pdfAiEntryVisible\": false)");
    // The same answer of the PDF view as in the row above, with one more switch. The entry is then
    // disabled besides being hidden, while rule and reason stay the same.
    QTest::newRow("PDF e-book switch disables it")
        << profileJson(
               withCompanion().support("DisablePDFEBookAIEntry").set("pdfAiEntryVisible", false))
        << "pdf"
        << verdict("pdf", false, false, "pdf-view",
                   "the PDF view answers that the entry may not show for the open document "
                   "(\"pdfAiEntryVisible\": false)");
    // This profile does not set "AiGlobalEntry" either, yet the entry is shown: without a
    // companion nothing hides it. What is missing shows in the "tab" text, which says that no
    // configuration is read.
    QTest::newRow("no companion")
        << profileJson(ProfileBuilder()) << "qor"
        << verdict("qor", true, true, "", "",
                   "empty: the companion ktalvoentrylite is not installed (the profile has no "
                   "\"companion\"), so the entry never reads its configuration");
}

void TestConfigTool::explainEntry()
{
    // Checks the verdict twice, first against the row and then against the host shell, which
    // decides for itself from the same two files. A rule that changes in one program alone fails
    // here even if the row still matches.
    QFETCH(QByteArray, profile);
    QFETCH(QString, app);
    QFETCH(QJsonObject, entry);

    const QString tag = QString(QTest::currentDataTag()).replace(' ', '_');
    const QString document = m_dir.filePath(tag + ".entry.json");
    // One plain document serves all rows, because the verdict on the entry comes from the profile
    // and the application.
    writeFile(document, entryDocument(grouped(kPolish)));
    const QString profileFile = m_dir.filePath(tag + ".entry-profile.json");
    writeFile(profileFile, profile);

    const Run run = runTool({"explain", document, "--profile", profileFile, "--app", app});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(printedObject(run).value("entry").toObject(), entry);

    // Started directly and not through runTool, which is bound to the tool's own path. The shell
    // gets the same profile, application and document.
    QProcess shell;
    shell.start(qEnvironmentVariable("KTALVO_BIN_DIR") + "/khostshell",
                {"--profile", profileFile, "--app", app, "--online-config", document, "--dump"});
    QVERIFY(shell.waitForFinished(30000));
    QCOMPARE(shell.exitCode(), 0);
    const QJsonObject dumped =
        QJsonDocument::fromJson(shell.readAllStandardOutput()).object().value("entry").toObject();
    // Both sides are QJsonValue. A key missing from the dump is undefined, which does not equal a
    // boolean, so it fails instead of passing as false.
    QCOMPARE(dumped.value("visible"), entry.value("shown"));
    QCOMPARE(dumped.value("enabled"), entry.value("enabled"));
}

// The host's application object needs a window system; the tool must not need a screen.
void TestConfigTool::explainWithoutScreen()
{
    const QString document = m_dir.filePath("screen.json");
    writeFile(document, entryDocument(grouped(kPolish)));
    // A copy of the environment is changed and handed to the child; the test process keeps its own
    // variables.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(name);

    // The three variables that would point Qt to a platform plug-in or a display are gone. The
    // empty standard error checks that the tool does not complain about it, and the nodes that it
    // still does its full work.
    const Run run = runTool({"explain", document, "--equity", "2"}, QString(), environment);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(printedObject(run).value("nodes").toArray(),
             (QJsonArray{groupNode(), node(inGroup(0), "function", "ai_polish", "Polish")}));
}

// Arguments are relative to a folder holding "doc.json", "array.json" (a JSON array),
// "broken.json" (not JSON) and "fifo.json" (a FIFO no one writes to); err: a text standard
// error must hold. Nothing is printed.
void TestConfigTool::explainErrors_data()
{
    // No column for standard output: the slot demands that it is empty in every row.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");

    QTest::newRow("--equity not a number") << QStringList{"explain", "doc.json", "--equity", "two"}
                                           << 2 << "--equity takes an integer, not \"two\"";
    QTest::newRow("--equity a fraction") << QStringList{"explain", "--equity", "1.5", "doc.json"}
                                         << 2 << "--equity takes an integer, not \"1.5\"";
    QTest::newRow("--equity without a value")
        << QStringList{"explain", "doc.json", "--equity"} << 2 << "Missing value after '--equity'";
    // An empty name is refused like an unknown one and is not taken as a request for the default
    // application.
    QTest::newRow("empty --app") << QStringList{"explain", "doc.json", "--app", ""} << 2
                                 << "unknown application \"\" for --app; choose one of qor, dek, "
                                    "numo, pdf";
    QTest::newRow("--app in capitals")
        << QStringList{"explain", "doc.json", "--app", "Qor"} << 2
        << "unknown application \"Qor\" for --app; choose one of qor, dek, numo, pdf";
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
    // Opening a FIFO for reading waits until someone opens it for writing. As no one does, the
    // tool has to look at the kind of file first, or the run would hang until runTool's timeout.
    QTest::newRow("FIFO") << QStringList{"explain", "fifo.json"} << 2
                          << "cannot read fifo.json: not a regular file";
    // A device that delivers bytes without end: reading it whole would never finish, so here too
    // the kind of file must be checked before reading.
    QTest::newRow("device") << QStringList{"parse", "/dev/zero"} << 2
                            << "cannot read /dev/zero: not a regular file";
    QTest::newRow("FIFO profile") << QStringList{"explain", "doc.json", "--profile", "fifo.json"}
                                  << 2 << "cannot read host profile fifo.json: not a regular file";
    QTest::newRow("profile not JSON")
        << QStringList{"explain", "doc.json", "--profile", "broken.json"} << 2
        << "host profile broken.json is not a JSON object";
    // "[]" is valid JSON, so the message has to be about the top level; the row before covers a
    // profile that breaks off in the middle.
    QTest::newRow("profile not an object")
        << QStringList{"explain", "doc.json", "--profile", "array.json"} << 2
        << "host profile array.json is not a JSON object: top level is not an object";
}

void TestConfigTool::explainErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, err);

    // A folder of its own as the working folder, so the arguments can be bare names and the
    // expected messages quote them exactly. It goes away with its files at the end of the row.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeFile(folder.filePath("doc.json"), entryDocument("[" + kPolish + "]"));
    writeFile(folder.filePath("array.json"), "[]");
    writeFile(folder.filePath("broken.json"), "{\"companion\": ");
    // mkfifo is a POSIX call and takes the path in the file system's encoding, hence encodeName. A
    // result other than 0 must stop the row, or "fifo.json" would be reported as missing instead.
    QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath("fifo.json")).constData(), 0600), 0);

    const Run run = runTool(arguments, folder.path());
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    // An error must leave standard output empty, so a script that reads it does not take half a
    // report for a whole one.
    QCOMPARE(run.out, QByteArray());
}

using Findings = QList<QPair<QString, QString>>;
// addColumn and QFETCH carry the value through QVariant, which needs the type registered. The
// macro has to stand at namespace scope, after the alias and before its first use, and the alias
// keeps the comma of QPair out of the macro's argument.
Q_DECLARE_METATYPE(Findings)

// document: the file's text; findings: (path, check) of every finding, in order.
void TestConfigTool::lint_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<Findings>("findings");

    QTest::newRow("clean") << entryDocument(grouped(kPolish)) << QByteArray() << QStringList{}
                           << Findings{};
    // The path of the first function in the group, where most of these rows place their mistake.
    const QString f0 = inGroup(0);
    // One misspelling gives two findings: "equity_type" is a key nobody reads, and because of it
    // the function is left without a phase.
    QTest::newRow("misspelt key")
        << entryDocument(grouped(
               R"({"type": "function", "exec_action": "notify_business", "visible": true, "title": "Polish",
                "ai_func_key": "ai_polish", "equity_type": ["public_test"]})"))
        << QByteArray() << QStringList{} << Findings{{f0, "no-equity-phase"}, {f0, "unknown-key"}};
    // "have_separator" belongs to a category. On a function it counts as unknown, though the
    // vocabulary has the key.
    QTest::newRow("key of another kind")
        << entryDocument(grouped(
               R"({"type": "function", "exec_action": "notify_business", "visible": true, "title": "Polish",
                "ai_func_key": "ai_polish", "equity_types": ["public_test"],
                "have_separator": true})"))
        << QByteArray() << QStringList{} << Findings{{f0, "unknown-key"}};
    // Four wrong values in two nodes: the action, the button type, the second phase and the kind
    // of the second node. The bad phase is reported at its element in the list, the other values
    // at their node.
    QTest::newRow("unknown values")
        << entryDocument(grouped(R"({"type": "function", "visible": true, "title": "Polish",
                "ai_func_key": "ai_polish", "exec_action": "open_pane", "button_type": "huge",
                "equity_types": ["public_test", "gold"]}, {"type": "Function"})"))
        << QByteArray() << QStringList{}
        << Findings{{f0, "unknown-value"},
                    {f0, "unknown-value"},
                    {f0 + "/equity_types[1]", "unknown-value"},
                    {inGroup(1), "unknown-value"}};
    // The first icon is misspelt and the second uses a scheme the entry does not load. The third
    // function names an existing icon and shows that a good one brings no finding.
    QTest::newRow("missing icon and foreign scheme")
        << entryDocument(grouped(
               R"({"type": "function", "exec_action": "notify_business", "visible": true, "title": "Polish",
                "ai_func_key": "ai_polish", "icon": "pubclientIcon://ai_polsh",
                "equity_types": ["public_test"]},
              {"type": "function", "exec_action": "notify_business", "visible": true, "title": "Draft", "ai_func_key": "ai_draft",
                "icon": "https://example.org/a.png", "equity_types": ["public_test"]},
              {"type": "function", "exec_action": "notify_business", "visible": true, "title": "Layout", "ai_func_key": "ai_layout",
                "icon": "pubclientIcon://ai_layout", "equity_types": ["public_test"]})"))
        << QByteArray() << QStringList{} << Findings{{f0, "icon"}, {inGroup(1), "icon"}};
    // An empty "cmd_id" counts as missing, just like the "app_id" that is not there at all.
    QTest::newRow("actions without their ids")
        << entryDocument(grouped(R"({"type": "function", "visible": true, "title": "Scan",
                "ai_func_key": "ai_scan", "exec_action": "run_app", "equity_types": ["public_test"]},
              {"type": "function", "visible": true, "title": "Save", "ai_func_key": "ai_save",
                "exec_action": "trigger_cmd", "cmd_id": "", "equity_types": ["public_test"]})"))
        << QByteArray() << QStringList{}
        << Findings{{f0, "missing-id"}, {inGroup(1), "missing-id"}};
    // The finding is at the later of the two equal keys, index 2; the first use passes, and so
    // does the different key between them.
    QTest::newRow("duplicate ai_func_key")
        << entryDocument(grouped(kPolish + "," + kBetaDraft + "," + kPolish)) << QByteArray()
        << QStringList{} << Findings{{inGroup(2), "duplicate-ai-func-key"}};
    // Several findings at one node keep a fixed order: for the directory the missing key comes
    // first, then the phase, then the empty list. Nodes are reported in the order of the document.
    // The function at the top level gets its finding from its place alone, since it is complete
    // otherwise.
    QTest::newRow("top level, empty containers, no phase, not visible")
        << entryDocument("[" + kPolish + R"(,
              {"type": "category", "visible": true, "title": "Empty", "equity_types": ["public_test"],
               "child_list": []},
              {"type": "category", "visible": true, "equity_types": ["public_test"], "child_list": [
                 {"type": "directory", "visible": true, "title": "More", "equity_types": [],
                  "child_list": []},
                 {"type": "function", "exec_action": "notify_business", "title": "Hidden", "ai_func_key": "ai_hidden",
                  "equity_types": ["public_test"]}]}])")
        << QByteArray() << QStringList{}
        << Findings{{"entry_info/child_list[0]", "top-level"},
                    {"entry_info/child_list[1]", "empty"},
                    {"entry_info/child_list[2]/child_list[0]", "missing-id"},
                    {"entry_info/child_list[2]/child_list[0]", "no-equity-phase"},
                    {"entry_info/child_list[2]/child_list[0]", "empty"},
                    {"entry_info/child_list[2]/child_list[1]", "not-visible"}};
    // Qt's reader keeps the last of repeated keys without a word; lint reads the text itself,
    // escapes included, and tells each object apart.
    QTest::newRow("repeated keys")
        << QByteArray(R"({"entry_info": {"child_list": [{"type": "category", "visible": true,
              "title": "Group", "equity_types": ["public_test"], "child_list": [
              {"type": "function", "visible": true, "title": "A", "ai_func_key": "ai_a",
               "equity_types": ["public_test"], "tit\u006ce": "B"},
              {"type": "function", "visible": true, "title": "C", "ai_func_key": "ai_c",
               "equity_types": ["public_test"], "tips": {"title": "x", "title": "y"}}]}],
              "child_list": []}})")
        << QByteArray() << QStringList{}
        << Findings{{"entry_info/child_list[0]/child_list[0]", "repeated-key"},
                    {"entry_info/child_list[0]/child_list[1]/tips", "repeated-key"},
                    {"entry_info", "repeated-key"}};
    // Each mistake an author makes most, together, each with its own path.
    QTest::newRow("the usual mistakes together")
        << QByteArray(R"({"entry_info": {"child_list": [
              {"type": "function", "exec_action": "notify_business", "visible": true, "title": "Top", "ai_func_key": "ai_top",
               "equity_types": ["public_test"]},
              {"type": "category", "visible": true, "title": "Group",
               "equity_types": ["public_test"], "child_list": [
                 {"type": "function", "exec_action": "notify_business", "visible": true, "title": "A", "ai_func_key": "ai_a",
                  "equity_typs": ["public_test"], "equity_types": ["public_test"]},
                 {"type": "function", "visible": true, "title": "B", "ai_func_key": "ai_b",
                  "exec_action": "open_pane", "equity_types": ["public_test"]},
                 {"type": "function", "exec_action": "notify_business", "visible": true, "title": "C", "ai_func_key": "ai_c",
                  "icon": "pubclientIcon://no_such_icon", "equity_types": ["public_test"]},
                 {"type": "function", "exec_action": "notify_business", "visible": true, "title": "D", "title": "E",
                  "ai_func_key": "ai_d", "equity_types": ["public_test"]}]}]}})")
        << QByteArray() << QStringList{}
        << Findings{{"entry_info/child_list[0]", "top-level"},
                    {"entry_info/child_list[1]/child_list[0]", "unknown-key"},
                    {"entry_info/child_list[1]/child_list[1]", "unknown-value"},
                    {"entry_info/child_list[1]/child_list[2]", "icon"},
                    {"entry_info/child_list[1]/child_list[3]", "repeated-key"}};
    // What the entry cuts or leaves out, each at its node, and nothing of what it never reads.
    {
        // One character of four UTF-8 bytes that takes two QChars. 1024 of them, 2048 QChars, make
        // a title that fits, whereas 1025 letters in the tip are cut, so the limit is counted in
        // characters and not in QChars.
        const QString emoji = QString::fromUtf8("\xf0\x9f\x98\x80");
        // Index 0 has a title of 1101 characters and a tip title of 1025, which gives the two
        // "cut" findings, the tip's first. Index 1 has exactly 1024 and brings none.
        QJsonArray many{publicFunction("long", {{"title", "A" + emoji.repeated(1100)},
                                                {"tips", QJsonObject{{"title", QString(1025, 'T')},
                                                                     {"content", "fits"}}}}),
                        publicFunction("fits", {{"title", emoji.repeated(1024)}})};
        // The loop puts f0 to f299 at the indexes 2 to 301. The finding at index 256 marks the
        // first child beyond the 256 that are kept. f290 lands at index 292, past that limit, so
        // its wrong "exec_action" must not be reported: the entry does not read it.
        for (int i = 0; i < 300; ++i)
            many.append(publicFunction(QStringLiteral("f%1").arg(i),
                                       i == 290 ? QJsonObject{{"exec_action", "open_pane"}}
                                                : QJsonObject()));
        // Built from the inside out: the function is wrapped 64 times, last by level 1, which is a
        // category because nothing else may stand at the top. The function itself is then on level
        // 65.
        QJsonObject deep = publicFunction("deepest");
        for (int level = 64; level >= 1; --level)
            deep = QJsonObject{{"type", level == 1 ? "category" : "directory"},
                               {"visible", true},
                               {"title", QStringLiteral("L%1").arg(level)},
                               {"ai_func_key", QStringLiteral("l%1").arg(level)},
                               {"equity_types", QJsonArray{"public_test"}},
                               {"child_list", QJsonArray{deep}}};
        const QJsonObject group{{"type", "category"},
                                {"visible", true},
                                {"title", "Group"},
                                {"equity_types", QJsonArray{"public_test"}},
                                {"child_list", many}};
        // Level 1 is the second top-level node; 63 more steps lead to level 64. The finding is
        // there, at the container whose child is left out, not at the function below it.
        QString level64 = "entry_info/child_list[1]";
        for (int level = 2; level <= 64; ++level)
            level64 += "/child_list[0]";
        QTest::newRow("cuts and levels left out")
            << QJsonDocument(QJsonObject{{"entry_info",
                                          QJsonObject{{"child_list", QJsonArray{group, deep}}}}})
                   .toJson()
            << QByteArray() << QStringList{}
            << Findings{{inGroup(0) + "/tips", "cut"},
                        {inGroup(0), "cut"},
                        {inGroup(256), "cut"},
                        {level64, "depth"}};
    }
    // Without an action a click would do nothing, and lint calls that "incomplete". This is also
    // why the other rows give their functions an "exec_action" where they want no further finding.
    QTest::newRow("a function without exec_action")
        << entryDocument(grouped(R"({"type": "function", "visible": true, "title": "Polish",
               "ai_func_key": "ai_polish", "equity_types": ["public_test"]})"))
        << QByteArray() << QStringList{} << Findings{{inGroup(0), "incomplete"}};
    // Once, as the entry warns once: not a type finding besides.
    QTest::newRow("child_list not an array")
        << entryDocument(grouped(R"({"type": "directory", "visible": true, "title": "More",
               "ai_func_key": "ai_more", "equity_types": ["public_test"], "child_list": {}})"))
        << QByteArray() << QStringList{} << Findings{{inGroup(0), "structure"}};
    // The empty array among the nodes and the category without a "child_list" are both faults of
    // structure. The unknown key stands beside "entry_info", so its path is empty.
    QTest::newRow("not an object, no child list")
        << QByteArray(R"({"entry_info": {"child_list": [[], {"type": "category", "visible": true,
              "title": "G", "equity_types": ["public_test"]}]}, "entryInfo": 1})")
        << QByteArray() << QStringList{}
        << Findings{{"entry_info/child_list[0]", "structure"},
                    {"entry_info/child_list[1]", "structure"},
                    {"", "unknown-key"}};

    // The host has "kdraft" configured for "qor" and the application "scan" installed. The
    // document below needs both and also "copy", which the host lacks.
    const QJsonObject draftPlugin{{"name", "kdraft"}, {"host", "qor"}, {"configured", true}};
    const QByteArray host = profileJson(
        ProfileBuilder().set("plugins", QJsonArray{draftPlugin}).set("apps", QJsonArray{"scan"}));
    const QByteArray hostNeeds = entryDocument(grouped(kPluginDraft + R"(,
              {"type": "function", "visible": true, "title": "Scan", "ai_func_key": "ai_scan",
               "exec_action": "run_app", "app_id": "scan", "equity_types": ["public_test"]},
              {"type": "function", "visible": true, "title": "Copy", "ai_func_key": "ai_copy",
               "exec_action": "run_app", "app_id": "copy", "equity_types": ["public_test"]})"));
    // Lint cannot know what a host has unless it is told, so without --profile the same document
    // passes.
    QTest::newRow("without a profile, no host checks")
        << hostNeeds << QByteArray() << QStringList{} << Findings{};
    QTest::newRow("against the profile's host")
        << hostNeeds << host << QStringList{} << Findings{{inGroup(2), "host"}};
    // For "dek" the plug-in is missing as well, since it is configured for "qor" alone. Index 1
    // passes in both rows: "scan" is installed regardless of the application.
    QTest::newRow("against another application's host")
        << hostNeeds << host << QStringList{"--app", "dek"}
        << Findings{{inGroup(0), "host"}, {inGroup(2), "host"}};
}

void TestConfigTool::lint()
{
    QFETCH(QByteArray, document);
    QFETCH(QByteArray, profile);
    QFETCH(QStringList, options);
    QFETCH(Findings, findings);

    // Commas are replaced besides the blanks, because tags here list several things, such as "top
    // level, empty containers, no phase, not visible".
    const QString tag = QString(QTest::currentDataTag()).replace(' ', '_').replace(',', '_');
    const QString file = m_dir.filePath(tag + ".lint.json");
    writeFile(file, document);
    QStringList arguments{"lint", file, "--json"};
    if (!profile.isNull()) {
        writeFile(m_dir.filePath(tag + ".lint-profile.json"), profile);
        arguments << "--profile" << m_dir.filePath(tag + ".lint-profile.json");
    }
    const Run run = runTool(arguments + options);
    QCOMPARE(run.err, QString());
    // Lint's exit code tells the outcome: 0 for nothing found, 1 for findings. The code 2 is kept
    // for input that cannot be read, which lintErrors covers.
    QCOMPARE(run.exitCode, findings.isEmpty() ? 0 : 1);
    const QJsonObject output = printedObject(run);
    QCOMPARE(output.value("file").toString(), file);
    Findings found;
    for (const QJsonValue& finding : output.value("findings").toArray()) {
        const QJsonObject o = finding.toObject();
        // Rows compare path and check alone, so this makes sure that each finding also explains
        // itself and offers a remedy. The exact wording is tested in lintText and lintStrict.
        QVERIFY2(!o.value("message").toString().isEmpty() && !o.value("fix").toString().isEmpty(),
                 qPrintable(QJsonDocument(o).toJson()));
        found.append({o.value("path").toString(), o.value("check").toString()});
    }
    QCOMPARE(found, findings);
}

// One line per finding, the file, the line:column of the key and the path first, then the
// problem and its fix.
void TestConfigTool::lintText()
{
    const QString file = m_dir.filePath("text.lint.json");
    writeFile(file, entryDocument(grouped(R"({"type": "function", "visible": true,
        "title": "Polish", "ai_func_key": "ai_polish", "exec_action": "open_taskpane",
        "icon": "pubclientIcon://ai_polsh", "equity_types": ["public_test"]})")));
    const Run run = runTool({"lint", file});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts),
             (QStringList{file + ":4:56: " + inGroup(0) +
                              ": unknown \"exec_action\" \"open_taskpane\": a click does nothing; "
                              "fix: did you mean \"open_taskpanel\"?",
                          file + ":5:9: " + inGroup(0) +
                              ": icon \"ai_polsh\" is not among the module's icons: the entry "
                              "shows \"ai_default\"; fix: did you mean \"ai_polish\"?"}));

    // The same file is written over with a document that has no mistakes. Opening it for writing
    // cuts off the old content, so no rest of it remains.
    writeFile(file, entryDocument(grouped(kPolish)));
    const Run clean = runTool({"lint", file});
    QCOMPARE(clean.exitCode, 0);
    QCOMPARE(QString::fromUtf8(clean.out), file + ": no findings\n");
}

void TestConfigTool::lintShippedConfigurations_data()
{
    // The rows come from the folders at run time, so a configuration added later is checked
    // without a change here.
    QTest::addColumn<QString>("file");
    const QString source = QFINDTESTDATA("../../../src/resources/cfgs/xa");
    const QString defaults = QFINDTESTDATA("../../../shell/profiles/defaults");
    // QFINDTESTDATA returns an empty text for a missing folder. Without this check the loop would
    // add no rows, and the test would look as if all was well.
    QVERIFY(!source.isEmpty() && !defaults.isEmpty());
    for (const QString& folder : {source, defaults}) {
        for (const QFileInfo& info : QDir(folder).entryInfoList({"*.json"}, QDir::Files))
            QTest::newRow(qPrintable(QDir(folder).dirName() + "/" + info.fileName()))
                << info.filePath();
    }
}

void TestConfigTool::lintShippedConfigurations()
{
    QFETCH(QString, file);
    // Each file is checked for the application in its name: "entry_qor.json" has the base name
    // "entry_qor", and what follows the first underscore is "qor". The default profile is given so
    // that the host checks run too.
    const Run run = runTool({"lint", file, "--profile",
                             qEnvironmentVariable("KTALVO_BIN_DIR") + "/profiles/default.json",
                             "--app", QFileInfo(file).baseName().section('_', 1)});
    QCOMPARE(run.err, QString());
    // The report is handed over as the failure's message, so the findings can be read straight
    // from the test's output.
    QVERIFY2(run.exitCode == 0, run.out.constData());
}

// Whatever the entry warns of when it reads a document, lint has a finding for, one for one:
// over the fuzzing seeds (cuts, levels, wrong types, lists that are not arrays) and the shipped
// configurations.
void TestConfigTool::lintSeesEveryParserWarning_data()
{
    QTest::addColumn<QString>("file");
    // The configurations are listed without a name filter, unlike above, since the seeds of the
    // fuzzing corpus need not end in ".json". The folder's name in the tag tells files of equal
    // name apart.
    for (const char* folder : {"../../../fuzz/corpus/entryconfig", "../../../src/resources/cfgs/xa",
                               "../../../shell/profiles/defaults"}) {
        const QString path = QFINDTESTDATA(folder);
        QVERIFY(!path.isEmpty());
        for (const QFileInfo& info : QDir(path).entryInfoList(QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(QDir(path).dirName() + "/" + info.fileName()))
                << info.filePath();
    }
}

void TestConfigTool::lintSeesEveryParserWarning()
{
    // Compares two commands with each other instead of with fixed texts: parse gives the warnings
    // the entry logs, and lint must hold a finding for each of them.
    QFETCH(QString, file);
    // parse exits with 0 for any readable file, however broken its content, because what it makes
    // of the content is the answer.
    const Run parse = runTool({"parse", file});
    QCOMPARE(parse.exitCode, 0);
    QStringList warnings;
    for (const QJsonValue& line : printedObject(parse).value("log").toArray()) {
        const QJsonArray fields = line.toArray();
        // Other modules may log too; the parser's module is the one that counts. section() cuts
        // after ", warning: ", so "func: X, warning: Y" leaves "Y", the form in which lint repeats
        // it.
        if (fields.at(1).toString() == "ktalvoclient")
            warnings << fields.at(2).toString().section(", warning: ", 1);
    }
    // Here the commands part: lint refuses a document that is not an object and exits with 2,
    // where parse goes on with an empty entry and logs one warning.
    const Run lint = runTool({"lint", file, "--json"});
    if (lint.exitCode == 2) {
        // Refused whole: what is not an object, the entry reads as an empty document.
        QVERIFY2(lint.err.contains("is not a JSON object"), qPrintable(lint.err));
        QCOMPARE(warnings, QStringList{"parse entry info key entry error"});
        return;
    }
    QStringList found;
    for (const QJsonValue& finding : printedObject(lint).value("findings").toArray()) {
        // A finding carries a "warning" when the entry logs one for the same mistake. Those
        // without it are mistakes the parser says nothing about, and they are left out of the
        // comparison.
        const QString warning = finding.toObject().value("warning").toString();
        if (!warning.isEmpty())
            found << warning;
    }
    // The two commands may go through a document in different orders, so both lists are sorted.
    // They stay lists, so a warning logged twice needs two findings.
    warnings.sort();
    found.sort();
    QCOMPARE(found, warnings);
}

void TestConfigTool::lintErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");

    QTest::newRow("missing file") << QStringList{"lint", "missing.json"} << 2
                                  << "cannot read missing.json: no such file";
    // "." is the working folder of the run. It exists, so the message must be about its kind and
    // not about a missing file.
    QTest::newRow("a folder") << QStringList{"lint", "."} << 2
                              << "cannot read .: not a regular file";
    QTest::newRow("not JSON") << QStringList{"lint", "broken.json"} << 2
                              << "broken.json is not a JSON object: ";
    QTest::newRow("trailing comma") << QStringList{"lint", "comma.json"} << 2
                                    << "comma.json is not a JSON object: a key was expected after "
                                       "the comma: a comma before } is not JSON at 2:1";
    QTest::newRow("an array") << QStringList{"lint", "array.json"} << 2
                              << "array.json is not a JSON object";
    QTest::newRow("missing profile") << QStringList{"lint", "doc.json", "--profile", "missing.json"}
                                     << 2 << "cannot read host profile missing.json";
    QTest::newRow("no file") << QStringList{"lint", "--json"} << 2 << "lint takes one FILE";
    QTest::newRow("unknown option")
        << QStringList{"lint", "doc.json", "--fix"} << 2 << "Unknown option 'fix'";
}

void TestConfigTool::lintErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, err);

    // The same arrangement as in explainErrors: a fresh working folder with one file for each way
    // to be wrong, named relatively in the rows. "missing.json" must not be created here.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeFile(folder.filePath("doc.json"), entryDocument(grouped(kPolish)));
    writeFile(folder.filePath("array.json"), "[]");
    writeFile(folder.filePath("broken.json"), "{\"entry_info\": ");
    writeFile(folder.filePath("comma.json"), "{\"entry_info\": {\"child_list\": [],\n}}");

    const Run run = runTool(arguments, folder.path());
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    QCOMPARE(run.out, QByteArray());
}

namespace {
// A function in a group, its fourth line being `line`: a finding about a key written first on
// that line is at 4:1.
QByteArray strictDocument(const QByteArray& line)
{
    // The raw string holds three line breaks, the last one just before line, so a row can read its
    // column directly from its own text. The function has no "exec_action" and therefore brings a
    // finding of its own, which lintStrict passes over by comparing path and check.
    return R"({"entry_info": {"child_list": [{"type": "category", "visible": true, "title": "Group",
  "ai_func_key": "ai_group", "equity_types": ["public_test"], "child_list": [
    {"type": "function", "title": "Polish", "ai_func_key": "ai_polish", "equity_types": ["public_test"],
)" + line + "}]}]}}";
}
} // namespace

// Each finding comes with the line:column of what it is about and the key, and says what the
// entry makes of it. position: "LINE:COLUMN"; fragment: a text the message must hold.
void TestConfigTool::lintStrict_data()
{
    // key is empty when the finding is about a node, an array element or the whole file; path is
    // empty for the file itself.
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("fragment");

    // Shortens the path that most rows share. It hides the helper named f, which is declared
    // further down and is not used here.
    const QString f = inGroup(0);
    // Editors refuse what Qt's reader takes.
    QTest::newRow("raw tab") << strictDocument("\"content\": \"a\tb\", \"visible\": true") << f
                             << "content"
                             << "json"
                             << "4:14"
                             << "a raw tab character";
    // The line feed sits at column 14 like the tab above: 11 characters for the key with its colon
    // and blank, then the quote and the "a". Its place is given on the line it ends.
    QTest::newRow("raw line feed")
        << strictDocument("\"content\": \"a\nb\", \"visible\": true") << f << "content"
        << "json"
        << "4:14"
        << "a raw line feed character";
    // The length has to be given, since a QByteArray made from plain text would end at the NUL.
    // The 33 bytes are 13 up to the "a", the NUL itself, 4 up to the blank after the comma, and 15
    // for the "visible" member.
    QTest::newRow("raw NUL") << strictDocument(
                                    QByteArray("\"content\": \"a\0b\", \"visible\": true", 33))
                             << f << "content"
                             << "json"
                             << "4:14"
                             << "a raw NUL character";
    // A control character without a common name is given by its code point. The fragment runs over
    // message and remedy, which lintStrict joins with "; fix: ".
    QTest::newRow("raw U+001F")
        << strictDocument("\"content\": \"a\x1f\", \"visible\": true") << f << "content"
        << "json"
        << "4:14"
        << "a raw U+001F character in a string, which JSON does not allow: the entry keeps it as "
           "it is; fix: write it as \"\\u001f\"";
    // The fix is an escape, not the raw tab that is a finding in its turn.
    QTest::newRow("an escaped raw tab")
        << strictDocument("\"content\": \"a\\\tb\", \"visible\": true") << f << "content"
        << "json"
        << "4:14"
        << "a backslash before a raw tab character, which JSON does not allow: the entry reads the "
           "tab; fix: write \"\\t\" alone";
    // The column is that of the backslash. The entry drops it and keeps the letter, which the
    // message has to say, as the author would otherwise see a changed text without a reason.
    QTest::newRow("invalid escape")
        << strictDocument(R"("content": "a\qb", "visible": true)") << f << "content"
        << "json"
        << "4:14"
        << R"(invalid escape "\q", which JSON does not allow: the entry reads "q")";
    // The path ends at "custom_params" and the key is "n", as the faulty number belongs to a
    // member of that object. Its value starts at column 24: 17 characters for the outer key, the
    // brace, then 5 for the inner key.
    QTest::newRow("1.") << strictDocument(R"("custom_params": {"n": 1.}, "visible": true)")
                        << f + "/custom_params"
                        << "n"
                        << "json"
                        << "4:24"
                        << "the entry reads 1; fix: write 1.0";
    // The sign is there on purpose for the remedy: it must come back as -0.5 and not lose the
    // minus. The place is that of the sign, where the value begins.
    QTest::newRow(".5") << strictDocument(R"("custom_params": {"n": -.5}, "visible": true)")
                        << f + "/custom_params"
                        << "n"
                        << "json"
                        << "4:24"
                        << "the entry reads -0.5; fix: write -0.5";
    // A point with no digit after it but with an exponent: 2.e3 is read as 2 times 1000, so the
    // message gives 2000.
    QTest::newRow("2.e3") << strictDocument(R"("custom_params": {"n": 2.e3}, "visible": true)")
                          << f + "/custom_params"
                          << "n"
                          << "json"
                          << "4:24"
                          << "the entry reads 2000";
    // The three bytes stand before the first brace. They belong to no node and no key, so path and
    // key are empty and the place is the start of the file.
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + strictDocument(R"("visible": true)") << ""
                                     << ""
                                     << "json"
                                     << "1:1"
                                     << "byte-order mark";
    // Values of another JSON type, as the parser converts them.
    QTest::newRow("visible an array") << strictDocument(R"("visible": [true])") << f << "visible"
                                      << "type"
                                      << "4:1"
                                      << "the entry reads it as false";
    // A text "true" is read as true, while the array in the row above is read as false. The
    // message has to name the outcome, because a wrong type does not always mean that the value is
    // lost.
    QTest::newRow("visible a string") << strictDocument(R"("visible": "true")") << f << "visible"
                                      << "type"
                                      << "4:1"
                                      << "the entry reads it as true";
    // Where the key wants a text, a boolean is turned into its word, so the entry would look for a
    // plug-in named "true".
    QTest::newRow("plugin_name a boolean")
        << strictDocument(R"("plugin_name": true, "visible": true)") << f << "plugin_name"
        << "type"
        << "4:1"
        << R"(the entry reads it as the text "true")";
    QTest::newRow("icon null") << strictDocument(R"("icon": null, "visible": true)") << f << "icon"
                               << "type"
                               << "4:1"
                               << "is null, not a string";
    // The key is "title" and the path ends in "tips". Column 10 follows from the 8 characters of
    // "tips" with its colon and blank, and the brace.
    QTest::newRow("tips title a number")
        << strictDocument(R"("tips": {"title": 1}, "visible": true)") << f + "/tips"
        << "title"
        << "type"
        << "4:10"
        << R"(the entry reads it as the text "1")";
    QTest::newRow("custom_params an array")
        << strictDocument(R"("custom_params": [], "visible": true)") << f << "custom_params"
        << "type"
        << "4:1"
        << "as an empty object";
    // An element of a list has no key, so its index goes into the path. It is at column 18, after
    // 16 characters for the key and the bracket.
    QTest::newRow("equity phase a number")
        << strictDocument(R"("equity_types": [1], "visible": true)") << f + "/equity_types[0]"
        << ""
        << "type"
        << "4:18"
        << "an equity phase is a number, not a string";
    // strictDocument changes the function, but here the group is to be wrong, so the document is
    // written out. Its second line starts with one blank, hence column 2.
    QTest::newRow("equity_types a string")
        << QByteArray(R"({"entry_info": {"child_list": [{"type": "category", "visible": true,
 "equity_types": "public_test", "child_list": [)" +
                      kPolish + "]}]}}")
        << kGroupPath << "equity_types"
        << "type"
        << "2:2"
        << "equity parse failure";
    // Not a wrong type but a value without an effect: the check is "no-effect", and the message
    // says that the button is shown and runs regardless.
    QTest::newRow("enable false where it does nothing")
        << strictDocument(R"("enable": false, "visible": true)") << f << "enable"
        << "no-effect"
        << "4:1"
        << "the entry shows it and runs it all the same";
    QTest::newRow("directory without ai_func_key")
        << QByteArray(R"({"entry_info": {"child_list": [{"type": "category", "visible": true,
  "equity_types": ["public_test"], "child_list": [
    {"type": "directory", "visible": true, "title": "More", "equity_types": ["public_test"],
     "child_list": [)" +
                      kPolish + "]}]}]}}")
        << inGroup(0) << ""
        << "missing-id"
        << "3:5"
        << "it gets no id";
}

void TestConfigTool::lintStrict()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, path);
    QFETCH(QString, key);
    QFETCH(QString, check);
    QFETCH(QString, position);
    QFETCH(QString, fragment);

    // All rows use one file, written anew each time. Nothing is kept between rows.
    const QString file = m_dir.filePath("strict.json");
    writeFile(file, document);
    const Run run = runTool({"lint", file, "--json"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 1);
    const QJsonArray findings = printedObject(run).value("findings").toArray();
    bool found = false;
    // Other findings of the document are skipped. Where several match path and check, each of them
    // has to agree with the row, so a second one at another place fails.
    for (const QJsonValue& value : findings) {
        const QJsonObject finding = value.toObject();
        if (finding.value("path").toString() != path || finding.value("check").toString() != check)
            continue;
        found = true;
        QCOMPARE(finding.value("key").toString(), key);
        QCOMPARE(QStringLiteral("%1:%2")
                     .arg(finding.value("line").toInt())
                     .arg(finding.value("column").toInt()),
                 position);
        // Message and remedy are joined the way the text form prints them, so a fragment may reach
        // across both, as in "the entry reads 1; fix: write 1.0".
        const QString said =
            finding.value("message").toString() + "; fix: " + finding.value("fix").toString();
        QVERIFY2(said.contains(fragment), qPrintable(said));
    }
    // Without this a row would pass if lint said nothing at the path, as the comparisons in the
    // loop would not run. The whole list is printed to show what was found instead.
    QVERIFY2(found, QJsonDocument(findings).toJson().constData());

    // The text form puts the same place after the file name.
    const Run text = runTool({"lint", file});
    // Colons on both sides of the position make sure that 4:1 is not satisfied by 4:14.
    QVERIFY2(QString::fromUtf8(text.out).contains(file + ":" + position + ": "),
             text.out.constData());
}

namespace {
// "entry_info/child_list[0]/visible" -> the steps into a JSON document.
QStringList pathSteps(const QString& path)
{
    // "entry_info/child_list[0]/visible" gives the four steps "entry_info", "child_list", "0" and
    // "visible". An index is kept as text and is turned into a number in replaced(), once an array
    // is met.
    QStringList steps;
    for (const QString& part : path.split('/', Qt::SkipEmptyParts)) {
        const int bracket = part.indexOf('[');
        if (bracket < 0) {
            steps << part;
            continue;
        }
        // For "child_list[0]" the part left of the bracket is the key, and "0]" without its last
        // character is the index. One pair of brackets per part is expected, which is how lint
        // writes its paths.
        steps << part.left(bracket) << part.mid(bracket + 1).chopped(1);
    }
    return steps;
}

// The value with the element at steps replaced (an undefined replacement removes a member).
QJsonValue replaced(const QJsonValue& value, QStringList steps, const QJsonValue& replacement)
{
    // Walks down one step per call and rebuilds the value on the way back. JSON values are copied
    // and not shared, so each level has to be written into a copy of its parent. steps is passed
    // by value, so taking the first one leaves the caller's list alone.
    if (steps.isEmpty())
        return replacement;
    const QString step = steps.takeFirst();
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        // The index must exist in the array: an element can be exchanged here but not added.
        const int index = step.toInt();
        array.replace(index, replaced(array.at(index), steps, replacement));
        return array;
    }
    QJsonObject object = value.toObject();
    // A missing member gives an undefined value, which toObject() turns into an empty object in
    // the next call. So a key that the shipped file does not have can be added, while an undefined
    // result takes a member away.
    const QJsonValue inner = replaced(object.value(step), steps, replacement);
    if (inner.isUndefined())
        object.remove(step);
    else
        object.insert(step, inner);
    return object;
}

// The place the schema's best error names, in lint's notation; "valid" when it accepts.
QString schemaVerdict(const QString& document)
{
    const QString schema = QFINDTESTDATA("../../../schemas/entry-configuration.schema.json");
    // Python's jsonschema serves as an independent judge of the document. KTALVO_PYTHON may name
    // another interpreter, for instance one in an environment that has the module installed.
    QProcess python;
    python.start(qEnvironmentVariable("KTALVO_PYTHON", "python3"),
                 {"-c",
                  "import json, sys, jsonschema\n"
                  "schema = json.load(open(sys.argv[1], encoding='utf-8'))\n"
                  "document = json.load(open(sys.argv[2], encoding='utf-8'))\n"
                  "error = jsonschema.exceptions.best_match(\n"
                  "    jsonschema.Draft202012Validator(schema).iter_errors(document))\n"
                  "print('valid' if error is None else '/'.join(\n"
                  "    '[%d]' % p if isinstance(p, int) else p for p in error.absolute_path))",
                  schema, document});
    // The text begins with "python3" so that schemaAgreement can tell a failed run from a verdict.
    // Otherwise it would be taken for a place and count as a rejection.
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return "python3 with jsonschema failed: " + python.readAllStandardError();
    // The script joins the steps with slashes and gives indexes brackets, as in
    // "entry_info/child_list/[0]/icon". Dropping the slash before a bracket turns that into lint's
    // "entry_info/child_list[0]/icon".
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed().replace("/[", "[");
}
} // namespace

// Mutated shipped configurations: whatever the schema rejects, lint reports at the place the
// schema's best error names (or around it). Some mistakes only lint sees.
void TestConfigTool::schemaAgreement_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("value"); // JSON; empty: the member is removed
    QTest::addColumn<bool>("schemaRejects");

    // These paths fit the shipped xa/entry_qor.json: its first group holds a function at index 0
    // and a drop-down at index 1. A new order in that file means new paths here.
    const QString group = "entry_info/child_list[0]";
    const QString function = group + "/child_list[1]/child_list[0]";
    const QString directory = group + "/child_list[1]";
    const QString taskPane = group + "/child_list[0]";
    // value is the JSON of the replacement and replaces the whole element: {"title": 1} for "tips"
    // leaves no "content" behind. An empty value removes the member.
    const struct
    {
        const char* tag;
        QString path;
        QByteArray value;
        // False marks a mistake that lint reports although the schema accepts the document, such
        // as two functions with one key. In these rows the place is not compared.
        bool schemaRejects;
    } rows[] = {
        {"visible an array", function + "/visible", "[true]", true},
        {"visible a string", function + "/visible", "\"true\"", true},
        {"enable a string", function + "/enable", "\"true\"", true},
        {"enable false on a group", group + "/enable", "false", false},
        {"tips title a number", function + "/tips", R"({"title": 1})", true},
        {"tips with an unknown key", function + "/tips", R"({"text": "a"})", true},
        {"tips a string", function + "/tips", "\"a\"", true},
        {"icon null", function + "/icon", "null", true},
        {"icon of another scheme", function + "/icon", "\"clientIcon://ai_polish\"", true},
        {"icon without a name", function + "/icon", "\"pubclientIcon://\"", true},
        {"plugin_name a boolean", function + "/plugin_name", "true", true},
        {"title a number", function + "/title", "12", true},
        {"hot_key a number", function + "/hot_key", "1", true},
        {"content null", function + "/content", "null", true},
        {"custom_params an array", function + "/custom_params", "[]", true},
        {"is_switch a number", function + "/is_switch", "1", true},
        {"have_separator a string", group + "/have_separator", "\"no\"", true},
        {"entry_visible a string", "entry_info/entry_visible", "\"yes\"", true},
        {"button_type unknown", function + "/button_type", "\"huge\"", true},
        {"exec_action unknown", function + "/exec_action", "\"open_pane\"", true},
        {"run_app without app_id", function + "/exec_action", "\"run_app\"", true},
        {"type in capitals", function + "/type", "\"Function\"", true},
        {"type removed", function + "/type", "", true},
        {"type a number", function + "/type", "3", true},
        {"equity_types empty", function + "/equity_types", "[]", true},
        {"equity_types unknown phase", function + "/equity_types", R"(["gold"])", true},
        {"equity_types a string", function + "/equity_types", "\"beta_test\"", true},
        {"equity phase a number", function + "/equity_types", "[1]", true},
        {"equity_types removed", function + "/equity_types", "", false},
        {"ai_func_key removed from a function", function + "/ai_func_key", "", true},
        {"ai_func_key removed from a directory", directory + "/ai_func_key", "", true},
        {"title removed from a directory", directory + "/title", "", true},
        {"child_list empty", directory + "/child_list", "[]", true},
        {"child_list removed", directory + "/child_list", "", true},
        {"child_list an object", directory + "/child_list", "{}", true},
        {"child_list on a function", function + "/child_list", "[]", true},
        {"have_separator on a function", function + "/have_separator", "true", true},
        {"misspelt key", taskPane + "/equity_type", R"(["beta_test"])", true},
        {"node a number", function, "1", true},
        {"function at the top level", group, R"({"type": "function", "visible": true,
            "title": "Top", "ai_func_key": "ai_top", "equity_types": ["beta_test"]})",
         true},
        {"visible removed", function + "/visible", "", false},
        {"duplicate ai_func_key", function + "/ai_func_key", "\"ai_expand\"", false},
    };
    for (const auto& row : rows)
        QTest::newRow(row.tag) << row.path << row.value << row.schemaRejects;
}

void TestConfigTool::schemaAgreement()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, value);
    QFETCH(bool, schemaRejects);

    // Starting from a shipped file means that the document has one mistake and not several, so the
    // schema's best error is the one the row has made.
    QFile shipped(QFINDTESTDATA("../../../src/resources/cfgs/xa/entry_qor.json"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    // QJsonDocument holds an object or an array at its top, so a bare value such as 12 or "huge"
    // is wrapped in an array and taken out again.
    const QJsonValue replacement = value.isEmpty()
                                       ? QJsonValue(QJsonValue::Undefined)
                                       : QJsonDocument::fromJson("[" + value + "]").array().first();
    const QJsonValue document =
        replaced(QJsonDocument::fromJson(shipped.readAll()).object(), pathSteps(path), replacement);
    const QString file = m_dir.filePath("mutated.json");
    writeFile(file, QJsonDocument(document.toObject()).toJson());

    // The verdict is either "valid" or a place. The check for "python3" comes first, because both
    // comparisons below would give a misleading answer for a run that failed.
    const QString verdict = schemaVerdict(file);
    QVERIFY2(!verdict.startsWith("python3"), qPrintable(verdict));
    QCOMPARE(verdict != "valid", schemaRejects);

    const Run run = runTool({"lint", file, "--json"});
    // Lint has to find something in every row, also where the schema has nothing to say.
    QCOMPARE(run.exitCode, 1);
    if (!schemaRejects)
        return;
    // The schema's place and a finding's lie on one branch of the document.
    QStringList places;
    for (const QJsonValue& item : printedObject(run).value("findings").toArray()) {
        const QJsonObject finding = item.toObject();
        const QString key = finding.value("key").toString();
        // A finding names a node and a key apart; joined with a slash they have the form of the
        // schema's path.
        const QString place = finding.value("path").toString() + (key.isEmpty() ? "" : "/" + key);
        // Either one may be the longer: the schema may reject at ".../tips/title" where lint names
        // the tip, or reject a whole node where lint names the key in it. Both mean the same
        // mistake.
        if (verdict.startsWith(place) || place.startsWith(verdict))
            return;
        places << place;
    }
    // Reached when no finding lay on the schema's branch. The places collected on the way show
    // where lint looked instead.
    QFAIL(qPrintable("the schema rejects at " + verdict + ", lint reports only at " +
                     places.join(", ")));
}

namespace {
// The shipped word-processor default with some functions changed by their "ai_func_key":
// an undefined value removes the function, an object's keys replace the function's.
QByteArray editedQorDefault(const QHash<QString, QJsonValue>& edits)
{
    // Reads the shipped default, applies the edits at every depth and writes it out again. With no
    // edits it still goes through the same steps, so the old and the new file in diff() have the
    // same formatting and differ just by the edits.
    QFile file(QFINDTESTDATA("../../../shell/profiles/defaults/entry_qor.json"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // The function calls itself for the nested lists, which a lambda held in auto could not do by
    // name, so it is kept in a std::function.
    const std::function<QJsonArray(const QJsonArray&)> edit = [&](const QJsonArray& list) {
        QJsonArray result;
        for (const QJsonValue& value : list) {
            QJsonObject node = value.toObject();
            const QString key = node.value("ai_func_key").toString();
            if (edits.contains(key)) {
                // Leaves the node out with everything below it, as it is not added to the result.
                if (edits.value(key).isUndefined())
                    continue;
                const QJsonObject keys = edits.value(key).toObject();
                // Each key given is replaced as a whole: a new "tips" object takes the place of
                // the old one and is not merged with it. Keys not given stay as they were.
                for (auto it = keys.begin(); it != keys.end(); ++it)
                    node.insert(it.key(), it.value());
            }
            if (node.contains("child_list"))
                node.insert("child_list", edit(node.value("child_list").toArray()));
            result.append(node);
        }
        return result;
    };
    QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    QJsonObject entry = root.value("entry_info").toObject();
    // toObject() and toArray() return copies, so the edited list has to be put back into the
    // entry, and the entry back into the root, for the change to reach the text.
    entry.insert("child_list", edit(entry.value("child_list").toArray()));
    root.insert("entry_info", entry);
    return QJsonDocument(root).toJson();
}
} // namespace

// changes: "APP PHASE ID CHANGE" that --json must list; absent: ones it must not; line: a line
// of the text form.
namespace {
// The schema's value with its "$ref"s followed.
QJsonObject resolved(const QJsonObject& schema, QJsonObject value)
{
    // Follows one reference after another until an object without "$ref" is reached.
    // "#/$defs/node" loses its first two characters and leads over "$defs" to "node". Other keys
    // beside a "$ref" are dropped with the object that held it.
    while (value.contains("$ref")) {
        QJsonValue target = schema;
        for (const QString& step : value.value("$ref").toString().mid(2).split('/'))
            target = target.toObject().value(step);
        value = target.toObject();
    }
    return value;
}

// The schema of a node of the kind: the branch of the node's if/then/else that names it.
QJsonObject kindSchema(const QJsonObject& schema, const QString& kind)
{
    // The node's schema is a chain of if, then and else. Each turn looks at one kind and goes on
    // with the "else" branch; when that is missing the step is empty and the loop ends.
    for (QJsonObject step = schema.value("$defs").toObject().value("node").toObject();
         !step.isEmpty(); step = step.value("else").toObject()) {
        if (step.value("if").toObject().value("properties").toObject().value("type")["const"] ==
            kind)
            return step.value("then").toObject();
    }
    // An unknown kind gives no properties, and the comparison in vocabulary() then fails with the
    // first key it misses.
    return QJsonObject();
}

// The properties the schema allows on the place, resolved.
QJsonObject schemaProperties(const QJsonObject& schema, const QString& place)
{
    // The place "document" is the schema itself. A tip has no kind, so its schema is taken from
    // the "tips" property of a function.
    QJsonObject object = schema;
    if (place == "entry_info")
        object = resolved(schema, schema.value("properties")["entry_info"].toObject());
    else if (place == "tips")
        object = resolved(
            schema,
            kindSchema(schema, "function").value("properties").toObject().value("tips").toObject());
    else if (place != "document")
        object = kindSchema(schema, place);
    QJsonObject properties;
    const QJsonObject listed = object.value("properties").toObject();
    // Resolving the properties here lets the caller read "type", "enum" and "const" directly,
    // wherever the schema keeps them.
    for (auto it = listed.begin(); it != listed.end(); ++it)
        properties.insert(it.key(), resolved(schema, it.value().toObject()));
    return properties;
}

QString typeName(ConfigValueType type)
{
    // There is no default branch, so a compiler that warns about unhandled enumerators points here
    // when a type is added. The return after the switch covers a value outside the enumeration.
    switch (type) {
    case ConfigValueType::Text:
        return "string";
    case ConfigValueType::Boolean:
        return "boolean";
    case ConfigValueType::Object:
        return "object";
    case ConfigValueType::Array:
        return "array";
    }
    return QString();
}

// A value of the key's type that the parser keeps as written.
QJsonValue valueOf(const ConfigKey& key, const QString& place)
{
    // Starts with the keys whose text is bound to something else: "type" has to fit the place, an
    // icon needs its scheme and an existing name, and the structural keys need usable content. The
    // rest follows from the type.
    const QString name = key.name;
    // texts is a pointer to a function that lists the allowed texts; null means that the key takes
    // free text.
    const QStringList texts = key.texts ? key.texts() : QStringList();
    if (name == "type")
        return place;
    if (name == "icon")
        return "pubclientIcon://ai_polish";
    if (name == "tips")
        return QJsonObject{{"title", "Tip"}, {"content", "More"}};
    if (name == "child_list")
        return QJsonArray{publicFunction("ai_child")};
    if (name == "entry_info")
        return QJsonObject{{"child_list", QJsonArray{}}};
    switch (key.type) {
    case ConfigValueType::Text:
        // An enumerated key gets the last of its texts, a free one its own name in capitals, such
        // as "TITLE". As the text comes from the name, a parser that mixed up two free keys would
        // be noticed.
        return texts.isEmpty() ? name.toUpper() : texts.last();
    case ConfigValueType::Boolean:
        // The opposite of what parse prints for an absent key: "entry_visible" defaults to true,
        // "visible" and "enable" to false. A key the parser overlooked would thus show its default
        // and not the written value.
        return name != "entry_visible";
    case ConfigValueType::Object:
        return QJsonObject{{"open_position", name}};
    case ConfigValueType::Array:
        return QJsonArray{texts.isEmpty() ? name : texts.last()};
    }
    return QJsonValue();
}

// A value of another type than the key's; the keys that hold the document's structure keep
// theirs (they have findings of their own).
QJsonValue mistypedValue(const ConfigKey& key, const QString& place)
{
    // The structural keys keep a good value: with a wrong "type" or "child_list" the parser could
    // not reach the other keys, and their findings would not appear.
    const QLatin1String name(key.name);
    if (name == ktalvokeys::kType || name == ktalvokeys::kChildList ||
        name == ktalvokeys::kEntryInfo)
        return valueOf(key, place);
    // A boolean key gets the text "true" and the others a number, so that the value differs in
    // type from what the key wants, for texts, objects and arrays alike.
    return key.type == ConfigValueType::Boolean ? QJsonValue("true") : QJsonValue(42);
}

// Every key of the place with a value; the place's object stands where the parser reads it.
QJsonObject vocabularyDocument(const QString& place, unsigned bits,
                               QJsonValue (*value)(const ConfigKey&, const QString&),
                               const QJsonObject& extra = QJsonObject())
{
    // bits picks the keys and place says where the object goes; the two must mean the same place.
    // value is valueOf or mistypedValue, called once for each key. extra is for a key outside the
    // vocabulary.
    QJsonObject object = extra;
    for (const ConfigKey& key : KConfigVocabulary::kKeys) {
        if (key.places & bits)
            object.insert(key.name, value(key, place));
    }
    if (place == "document")
        return object;
    if (place == "entry_info")
        return QJsonObject{{"entry_info", object}};
    // A tip has to stand in a function and a function or directory in a category, so the object is
    // wrapped as needed. A category goes straight into the entry, since that is where categories
    // stand.
    QJsonObject node = object;
    if (place == "tips")
        node = publicFunction("ai_tips", {{"tips", object}});
    if (place != "category")
        node = QJsonObject{{"type", "category"},
                           {"visible", true},
                           {"title", "Group"},
                           {"equity_types", QJsonArray{"public_test"}},
                           {"child_list", QJsonArray{node}}};
    return QJsonObject{{"entry_info", QJsonObject{{"child_list", QJsonArray{node}}}}};
}

// The place's object as parse printed it.
QJsonObject parsedPlace(const QJsonObject& printed, const QString& place)
{
    // Takes the way back that vocabularyDocument() built: the first node of the entry, its first
    // child unless a category is wanted, and from there the tip. The two functions have to be
    // changed together.
    const QJsonObject entry = printed.value("entry_info").toObject();
    if (place == "entry_info")
        return entry;
    QJsonObject node = entry.value("child_list")[0].toObject();
    if (place != "category")
        node = node.value("child_list")[0].toObject();
    return place == "tips" ? node.value("tips").toObject() : node;
}
} // namespace

// Every key of each place of a document (the document, its entry, each kind of node, a tip),
// as the vocabulary lists it, is the schema's, with the schema's type and texts; parse keeps
// each of them as written and prints no other; lint knows each of them, no other, and wants
// its type. A key added to one of them alone fails here.
void TestConfigTool::vocabulary_data()
{
    // A place is a bit of a key's places mask, so one key can belong to several. The tags are more
    // than labels: vocabulary() passes them on as the place's name to the helpers above.
    QTest::addColumn<unsigned>("bits");
    QTest::newRow("document") << unsigned(OnDocument);
    QTest::newRow("entry_info") << unsigned(OnEntryInfo);
    QTest::newRow("category") << unsigned(OnCategory);
    QTest::newRow("directory") << unsigned(OnDirectory);
    QTest::newRow("function") << unsigned(OnFunction);
    QTest::newRow("tips") << unsigned(OnTips);
}

void TestConfigTool::vocabulary()
{
    // Holds four descriptions of one place against each other in turn: the table in the program,
    // the schema, what parse prints, and what lint accepts or refuses.
    QFETCH(unsigned, bits);
    const QString place = QTest::currentDataTag();
    const QStringList keys = KConfigVocabulary::keysOf(bits);
    QVERIFY(!keys.isEmpty());

    QFile file(QFINDTESTDATA("../../../schemas/entry-configuration.schema.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject schema = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject properties = schemaProperties(schema, place);
    // Two orders are needed: parse's output comes sorted from QJsonObject, while lint lists the
    // keys in the order of the vocabulary.
    QStringList sorted = keys;
    sorted.sort();
    // Checked in both directions, each with its own message, so a failure tells on which side the
    // key is missing.
    for (const QString& key : keys)
        QVERIFY2(properties.contains(key), qPrintable("the schema lacks \"" + key + '"'));
    for (const QString& key : properties.keys())
        QVERIFY2(keys.contains(key), qPrintable("the vocabulary lacks \"" + key + '"'));
    for (const ConfigKey& key : KConfigVocabulary::kKeys) {
        if (!(key.places & bits))
            continue;
        const QJsonObject property = properties.value(key.name).toObject();
        // A property with fixed texts may leave its "type" out of the schema; it is then taken as
        // a string. Without such texts a missing "type" gives an empty text and fails.
        const bool enumerated = property.contains("enum") || property.contains("const");
        QCOMPARE(property.value("type").toString(enumerated ? "string" : QString()),
                 typeName(key.type));
        // For an array the allowed texts belong to its elements, so they are looked up under
        // "items", which may be a reference of its own.
        QJsonObject allowed = key.type == ConfigValueType::Array
                                  ? resolved(schema, property.value("items").toObject())
                                  : property;
        QStringList texts;
        for (const QJsonValue& text : allowed.value("enum").toArray())
            texts << text.toString();
        // In a kind's branch the schema allows the one "type" of that kind, whereas the vocabulary
        // lists all kinds. Equal lists cannot be asked for here, so the next check wants the
        // constant to be among the vocabulary's texts.
        if (allowed.contains("const")) // a kind's own "type"
            texts = key.texts ? key.texts() : QStringList();
        QVERIFY2(!allowed.contains("const") || texts.contains(allowed.value("const").toString()),
                 key.name);
        QCOMPARE(texts, key.texts ? key.texts() : QStringList());
    }

    const QString document = m_dir.filePath("vocabulary-" + place + ".json");
    writeFile(document, QJsonDocument(vocabularyDocument(place, bits, valueOf)).toJson());
    // parse prints the entry and not the document around it, so for "document" there is nothing to
    // read back.
    if (place != "document") {
        const Run parse = runTool({"parse", document});
        QCOMPARE(parse.exitCode, 0);
        const QJsonObject read = parsedPlace(printedObject(parse), place);
        QCOMPARE(read.keys(), sorted); // QJsonObject's keys are sorted
        for (const ConfigKey& key : KConfigVocabulary::kKeys) {
            // "child_list" is left out because the parser fills in the defaults of the child,
            // which then is no longer equal to what was written.
            if ((key.places & bits) && QLatin1String(key.name) != ktalvokeys::kChildList)
                QVERIFY2(read.value(key.name) == valueOf(key, place), key.name);
        }
    }

    // A key far from every known one: lint's fix lists what the place reads.
    const QString unknown = "zzzzzzzzzzzzzzzz";
    writeFile(document,
              QJsonDocument(vocabularyDocument(place, bits, valueOf, {{unknown, true}})).toJson());
    const Run lint = runTool({"lint", document, "--json"});
    QStringList listed;
    for (const QJsonValue& value : printedObject(lint).value("findings").toArray()) {
        const QJsonObject finding = value.toObject();
        // The values are of the right type, so a type finding means that lint and the vocabulary
        // disagree about a key.
        QVERIFY2(finding.value("check") != "type", qPrintable(finding.value("message").toString()));
        if (finding.value("check") != "unknown-key")
            continue;
        QCOMPARE(finding.value("key").toString(), unknown);
        const QString fix = finding.value("fix").toString();
        // The remedy ends in a list such as: reads "a", "b". The text after " reads ", 7
        // characters long, is split at the commas, and the quotes are cut off each piece.
        for (const QString& text : fix.mid(fix.indexOf(" reads ") + 7).split(", "))
            listed << text.mid(1).chopped(1);
    }
    // One unknown key gives one list, so the comparison also fails if a known key is reported as
    // unknown: its finding would not name the key expected above.
    QCOMPARE(listed, keys);

    // Each key with a value of another type: a type finding at it.
    writeFile(document, QJsonDocument(vocabularyDocument(place, bits, mistypedValue)).toJson());
    QSet<QString> typed;
    // The findings' keys are gathered in a set, since here it matters that a key is reported and
    // not how often or in which order.
    for (const QJsonValue& value :
         printedObject(runTool({"lint", document, "--json"})).value("findings").toArray()) {
        if (value["check"] == "type")
            typed << value["key"].toString();
    }
    // The three structural keys got good values from mistypedValue(), so no finding is expected
    // for them.
    for (const QString& key : keys) {
        if (key != ktalvokeys::kType && key != ktalvokeys::kChildList &&
            key != ktalvokeys::kEntryInfo)
            QVERIFY2(typed.contains(key), qPrintable(key));
    }
}

void TestConfigTool::diff_data()
{
    // changes and absent are checked against the JSON form, line against the text form, and err
    // replaces the rest when the command cannot do its work.
    QTest::addColumn<QByteArray>("changed");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QString>("line");

    // With no edits, old.json and new.json are equal byte for byte, and the exit code 0 stands for
    // "nothing changed".
    const QByteArray same = editedQorDefault({});
    QTest::newRow("the same document")
        << same << QStringList{} << 0 << QStringList{} << QStringList{} << ""
        << "no user would see a difference";
    // Each change is reported per phase. "ai_summary" now belongs to the commercial phase, so it
    // is hidden in the other two and must not be reported as hidden there. "removed" is used for a
    // function that is gone from the document, "hidden" for one that is still in it.
    QTest::newRow("removed, moved to the commercial phase, renamed")
        << editedQorDefault(
               {{"ai_expand", QJsonValue(QJsonValue::Undefined)},
                {"ai_summary", QJsonObject{{"equity_types", QJsonArray{"commercial_test"}}}},
                {"ai_polish", QJsonObject{{"title", "Refine"}}}})
        << QStringList{"--app", "qor"} << 1
        << QStringList{"qor beta ai_expand removed",       "qor public ai_expand removed",
                       "qor commercial ai_expand removed", "qor beta ai_summary hidden",
                       "qor public ai_summary hidden",     "qor beta ai_polish renamed",
                       "qor commercial ai_polish renamed"}
        << QStringList{"qor commercial ai_summary hidden"} << ""
        << "qor public: function ai_summary \"Summarize\": no longer shown in Document (now "
           "offered to commercial_test)";
    // One function with three changes gives three entries and not one. The title stays, so
    // "renamed" must not come up.
    QTest::newRow("another action, icon and tooltip")
        << editedQorDefault(
               {{"ai_shorten",
                 QJsonObject{{"exec_action", "open_taskpanel"},
                             {"icon", "pubclientIcon://ai_expand"},
                             {"tips", QJsonObject{{"title", "Short"}, {"content", "Less"}}}}}})
        << QStringList{"--app", "qor"} << 1
        << QStringList{"qor public ai_shorten action", "qor public ai_shorten icon",
                       "qor public ai_shorten tooltip"}
        << QStringList{"qor public ai_shorten renamed"} << ""
        << "qor beta: function ai_shorten \"Shorten\": action: \"notify_business\" before, "
           "\"open_taskpanel\" now";
    // The stray comma is the 17th character: the bracket before it closes the 16 characters of the
    // key, its colon, the blank and the outer brace.
    QTest::newRow("a broken document")
        << QByteArray("{\"entry_info\": [,]}") << QStringList{} << 2 << QStringList{}
        << QStringList{} << "is not a JSON object: a value was expected at 1:17"
        << "";
    QTest::newRow("a missing profile")
        << same << QStringList{"--profile", "missing.json"} << 2 << QStringList{} << QStringList{}
        << "cannot read host profile missing.json"
        << "";
    // Without a companion the entry reads no configuration: nobody sees either document.
    QTest::newRow("a profile without a companion")
        << editedQorDefault({{"ai_expand", QJsonValue(QJsonValue::Undefined)}})
        << QStringList{"--profile", "nocompanion.json", "--app", "qor"} << 0 << QStringList{}
        << QStringList{} << "the profile nocompanion.json installs no companion"
        << "";
}

void TestConfigTool::diff()
{
    QFETCH(QByteArray, changed);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QStringList, changes);
    QFETCH(QStringList, absent);
    QFETCH(QString, err);
    QFETCH(QString, line);

    // The files lie in the working folder of the run, so rows and messages can name them without a
    // path. "missing.json" is not written.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeFile(folder.filePath("old.json"), editedQorDefault({}));
    writeFile(folder.filePath("new.json"), changed);
    writeFile(folder.filePath("nocompanion.json"), "{}");
    const Run run =
        runTool(QStringList{"diff", "old.json", "new.json", "--json"} + options, folder.path());
    QCOMPARE(run.exitCode, exitCode);
    // A row with an expected error stops here: the exit code and the message are the whole result,
    // and there is no JSON to read. The row without a companion ends here as well, though its exit
    // code is 0.
    if (!err.isEmpty()) {
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
        return;
    }
    QCOMPARE(run.err, QString());
    QStringList listed;
    for (const QJsonValue& value : printedObject(run).value("changes").toArray()) {
        const QJsonObject change = value.toObject();
        QVERIFY(!change.value("message").toString().isEmpty());
        // Joins application, phase, key and kind of change with blanks, as the rows write them:
        // "qor beta ai_polish renamed".
        listed << QStringList{change.value("app").toString(), change.value("phase").toString(),
                              change.value("id").toString(), change.value("change").toString()}
                      .join(' ');
    }
    // Listed changes must be present, but others may be there too, because a removal can shift the
    // rest of the tab. diffChanges compares complete lists.
    for (const QString& change : changes)
        QVERIFY2(listed.contains(change), qPrintable(change + " not in " + listed.join(", ")));
    for (const QString& change : absent)
        QVERIFY2(!listed.contains(change), qPrintable(change));
    if (exitCode == 0)
        QCOMPARE(listed, QStringList{});

    // The text form names the application, the phase and the function on each line.
    // One application is enough to see the form.
    const QStringList textOptions =
        options.contains("--app") ? options : options + QStringList{"--app", "qor"};
    const Run text =
        runTool(QStringList{"diff", "old.json", "new.json"} + textOptions, folder.path());
    QCOMPARE(text.exitCode, exitCode);
    // The output is split first, so the expected line has to match a whole line and not a part of
    // one.
    QVERIFY2(QString::fromUtf8(text.out).split('\n').contains(line), text.out.constData());
}

namespace {
// A function of every phase: F(key, title) with more keys after.
QByteArray f(const char* key, const char* title, const QByteArray& more = QByteArray())
{
    // more begins with a comma and comes last. It may repeat a key that is already set, such as
    // "button_type" or "equity_types": Qt's reader keeps the later one, which is how rows override
    // the defaults. key and title are pasted in and must not need escaping.
    return QByteArray(R"({"type": "function", "visible": true, "title": ")") + title +
           R"(", "ai_func_key": ")" + key +
           R"(", "exec_action": "notify_business", "button_type": "smallIcon",
               "equity_types": ["beta_test", "public_test", "commercial_test"])" +
           more + "}";
}

// A group or drop-down of every phase, without a key unless more gives one.
QByteArray list(const char* type, const char* title, const QByteArray& children,
                const QByteArray& more = QByteArray())
{
    // children is nodes joined by commas, without brackets, as for grouped(). more stands before
    // "child_list" and begins with a comma as well.
    return QByteArray(R"({"type": ")") + type + R"(", "visible": true, "title": ")" + title +
           R"(", "equity_types": ["beta_test", "public_test", "commercial_test"])" + more +
           R"(, "child_list": [)" + children + "]}";
}

QByteArray tab(const QByteArray& groups)
{
    // Makes a complete document from groups joined by commas. Unlike grouped() it adds no group of
    // its own, so rows control the top level.
    return R"({"entry_info": {"child_list": [)" + groups + "]}}";
}
} // namespace

// Each change to the public phase's tab of the word processor, once, with its whole place: the
// lines of the text form, exactly.
void TestConfigTool::diffChanges_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QStringList>("lines");

    // The usual tab of these rows: "Writing", without a key, holds a, b and the drop-down "More"
    // with c and d; "Reading" has the key "g2" and holds e. A row repeats what stays the same and
    // changes one thing.
    const QByteArray more = list("directory", "More", f("c", "C") + "," + f("d", "D"));
    const QByteArray writing =
        list("category", "Writing", f("a", "A") + "," + f("b", "B") + "," + more);
    const QByteArray reading = list("category", "Reading", f("e", "E"), R"(, "ai_func_key": "g2")");
    const QByteArray base = tab(writing + "," + reading);
    QTest::newRow("nothing") << base << base << QStringList{"no user would see a difference"};
    // Two functions change places, but one line is enough to describe it, the one for the function
    // that moved up.
    QTest::newRow("two buttons swapped")
        << base
        << tab(list("category", "Writing", f("b", "B") + "," + f("a", "A") + "," + more) + "," +
               reading)
        << QStringList{"qor public: function b \"B\": reordered in Writing: position 2 before, "
                       "position 1 now"};
    // The group with the key "g2" is the one named. Its functions keep their places within the
    // group and bring no lines.
    QTest::newRow("groups reordered")
        << base << tab(reading + "," + writing)
        << QStringList{"qor public: group g2 \"Reading\": reordered in the tab: position 2 before, "
                       "position 1 now"};
    QTest::newRow("a small button made large")
        << base
        << tab(list("category", "Writing",
                    f("a", "A", R"(, "button_type": "largeIcon")") + "," + f("b", "B") + "," +
                        more) +
               "," + reading)
        << QStringList{"qor public: function a \"A\": size: \"small\" before, \"large\" now"};
    // One line, not one for every button below.
    QTest::newRow("a group without a key renamed")
        << base
        << tab(list("category", "Compose", f("a", "A") + "," + f("b", "B") + "," + more) + "," +
               reading)
        << QStringList{
               "qor public: group \"Compose\": renamed: \"Writing\" before, \"Compose\" now"};
    // The group has no key to be found by, so its unchanged title has to identify it; it is
    // neither removed nor added again. The new function comes fourth, after a, b and "More".
    QTest::newRow("added to a group without a key")
        << base
        << tab(list("category", "Writing",
                    f("a", "A") + "," + f("b", "B") + "," + more + "," + f("z", "Z")) +
               "," + reading)
        << QStringList{"qor public: function z \"Z\": added to Writing, position 4"};
    QTest::newRow("an item of a drop-down renamed, with its whole place")
        << base
        << tab(list("category", "Writing",
                    f("a", "A") + "," + f("b", "B") + "," +
                        list("directory", "More", f("c", "C") + "," + f("d", "Dee"))) +
               "," + reading)
        << QStringList{"qor public: function d \"Dee\": renamed: \"D\" before, \"Dee\" now"};
    // b and "More" each move up one position when a leaves, and that must not be reported as a
    // reordering: it follows from the move.
    QTest::newRow("moved into a drop-down")
        << base
        << tab(list("category", "Writing",
                    f("b", "B") + "," +
                        list("directory", "More",
                             f("c", "C") + "," + f("d", "D") + "," + f("a", "A"))) +
               "," + reading)
        << QStringList{"qor public: function a \"A\": moved from Writing, position 1 to Writing > "
                       "More, position 3"};
    // Nothing is left of the old key, yet the function is recognised by its look and place. The
    // line reports a changed key and not a removal with an addition.
    QTest::newRow("a new key, the look the same")
        << base
        << tab(list("category", "Writing", f("a2", "A") + "," + f("b", "B") + "," + more) + "," +
               reading)
        << QStringList{"qor public: function a2 \"A\": key: \"a\" before, \"a2\" now"};
    // Both nodes have the key "more" and are compared as one. Without a "button_type" the
    // drop-down was large, and f() makes the function small. The item c has nowhere to go and is
    // removed.
    QTest::newRow("a drop-down turned into a function")
        << tab(list("category", "Writing",
                    f("a", "A") + "," +
                        list("directory", "More", f("c", "C"), R"(, "ai_func_key": "more")")))
        << tab(list("category", "Writing", f("a", "A") + "," + f("more", "More")))
        << QStringList{
               "qor public: function more \"More\": kind: \"drop-down\" before, \"function\" now",
               "qor public: function more \"More\": size: \"large\" before, \"small\" now",
               "qor public: function more \"More\": page_name: \"AIGlobalEntry|more\" before, "
               "\"none\" now",
               "qor public: function c \"C\": removed from Writing > More"};
    // In the document before, but offered to another phase: "now shown", not "added".
    QTest::newRow("now shown")
        << tab(list("category", "Writing",
                    f("a", "A") + "," + f("b", "B", R"(, "equity_types": ["commercial_test"])")))
        << tab(list("category", "Writing", f("a", "A") + "," + f("b", "B")))
        << QStringList{"qor public: function b \"B\": now shown in Writing, position 2 (before: "
                       "offered to commercial_test)"};
    // The reverse of the row above: b remains in the document for another phase, so the text is
    // "no longer shown" with the new phase, not "removed".
    QTest::newRow("no longer shown")
        << tab(list("category", "Writing", f("a", "A") + "," + f("b", "B")))
        << tab(list("category", "Writing",
                    f("a", "A") + "," + f("b", "B", R"(, "equity_types": ["beta_test"])")))
        << QStringList{"qor public: function b \"B\": no longer shown in Writing (now offered to "
                       "beta_test)"};
    // The ribbon separates its groups whatever "have_separator" says.
    QTest::newRow("have_separator on a group")
        << tab(list("category", "Writing", f("a", "A")) + "," +
               list("category", "Reading", f("e", "E")))
        << tab(list("category", "Writing", f("a", "A"), R"(, "have_separator": true)") + "," +
               list("category", "Reading", f("e", "E")))
        << QStringList{"no user would see a difference"};
    // The group and its function are each listed, and the function's line names the place it had.
    QTest::newRow("removed from the tab")
        << base << tab(writing)
        << QStringList{"qor public: group g2 \"Reading\": removed from the tab",
                       "qor public: function e \"E\": removed from Reading"};
}

void TestConfigTool::diffChanges()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, lines);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeFile(folder.filePath("old.json"), before);
    writeFile(folder.filePath("new.json"), after);
    // One application and one phase are picked, so each change brings its lines once and the list
    // can be compared exactly.
    const Run run = runTool({"diff", "old.json", "new.json", "--app", "qor", "--phase", "public"},
                            folder.path());
    QCOMPARE(run.err, QString());
    // The expected exit code is read from the first expected line, so rows need no column for it.
    QCOMPARE(run.exitCode, lines.first().startsWith("no user") ? 0 : 1);
    QCOMPARE(QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts), lines);
}

namespace {
// Random tabs and their changes, of the kinds authors make: groups and drop-downs with and
// without keys, buttons of both sizes, tooltips, icons, switches, separators.
class TabGenerator
{
public:
    // Equal seeds give equal documents, so a failing pair comes up again in the next run.
    explicit TabGenerator(quint32 seed) : m_random(seed) {}

    // Makes 1 to 3 groups with 1 to 4 children. On average one child in five is a drop-down and
    // the others are functions; bounded(5) gives 0 to 4, and 0 stands for the drop-down.
    QJsonObject document()
    {
        QJsonArray groups;
        const int count = 1 + bounded(3);
        for (int i = 0; i < count; ++i) {
            QJsonArray children;
            const int size = 1 + bounded(4);
            for (int j = 0; j < size; ++j)
                children.append(bounded(5) == 0 ? dropDown() : function());
            groups.append(group(children));
        }
        return QJsonObject{{"entry_info", QJsonObject{{"child_list", groups}}}};
    }

    // The document with one change made, or two.
    QJsonObject changed(QJsonObject document)
    {
        // Two changes in a row may touch the same node or cancel each other out, so the result is
        // sometimes equal to the start.
        const int changes = 1 + bounded(2);
        for (int i = 0; i < changes; ++i)
            document = changedOnce(document);
        return document;
    }

private:
    int bounded(int n) { return int(m_random.bounded(quint32(n))); }
    // The counter is shared by all prefixes and is not set back, so a key made for a change does
    // not meet one that the document already has.
    QString fresh(const char* prefix) { return QStringLiteral("%1%2").arg(prefix).arg(++m_next); }
    QString pick(const QStringList& texts) { return texts.at(bounded(texts.size())); }

    QJsonObject node(const QString& type, const QString& title)
    {
        // The three phases are named so that a node starts out shown. A phase is taken away by a
        // change, not by chance at the start.
        return QJsonObject{
            {"type", type},
            {"visible", true},
            {"title", title},
            {"equity_types", QJsonArray{"beta_test", "public_test", "commercial_test"}}};
    }
    QJsonObject function()
    {
        // The draws follow one another from a single generator. An added or removed draw therefore
        // shifts everything after it and gives other documents for the same seed.
        QJsonObject f = node("function", pick({"Polish", "Expand", "Shorten", "Draft", "Scan"}));
        f.insert("ai_func_key", fresh("f"));
        f.insert("exec_action", pick({"notify_business", "open_taskpanel"}));
        f.insert("button_type", pick({"largeIcon", "smallIcon"}));
        if (bounded(2))
            f.insert("icon", "pubclientIcon://" + pick({"ai_polish", "ai_expand"}));
        if (bounded(2))
            f.insert("tips", QJsonObject{{"title", "Tip"}, {"content", pick({"One", "Two"})}});
        return f;
    }
    QJsonObject dropDown()
    {
        QJsonObject d = node("directory", pick({"More", "Rewrite", "Tools"}));
        // About half of the drop-downs and groups have no key, so diff has to recognise them by
        // other means as well.
        if (bounded(2))
            d.insert("ai_func_key", fresh("d"));
        d.insert("button_type", pick({"largeIcon", "smallIcon"}));
        QJsonArray items;
        for (int i = 0, n = 1 + bounded(3); i < n; ++i)
            items.append(function());
        d.insert("child_list", items);
        return d;
    }
    QJsonObject group(const QJsonArray& children)
    {
        QJsonObject g = node("category", pick({"Writing", "Reading", "Layout"}));
        if (bounded(2))
            g.insert("ai_func_key", fresh("g"));
        // Set at random although the ribbon separates its groups in either case: a difference here
        // must not count as a change.
        g.insert("have_separator", bool(bounded(2)));
        g.insert("child_list", children);
        return g;
    }

    // A path to a node: indexes into each "child_list".
    QList<int> anyNode(const QJsonArray& list, int levels)
    {
        // Picks a node at this level and, with a chance of two in three, goes on into its
        // children. The result {1, 0} means the first child of the second group. With 3 levels the
        // items of a drop-down are within reach.
        const int i = bounded(list.size());
        const QJsonArray children = list.at(i).toObject().value("child_list").toArray();
        if (levels > 1 && !children.isEmpty() && bounded(3))
            return QList<int>{i} + anyNode(children, levels - 1);
        return {i};
    }
    static QJsonObject edited(const QJsonObject& object, const QList<int>& path,
                              const std::function<void(QJsonArray&, int)>& edit)
    {
        // Copies each object on the path and writes it back on the return. edit is called once, at
        // the end of the path, with the list that holds the node and the node's index, so it can
        // also remove, insert or swap.
        QJsonArray list = object.value("child_list").toArray();
        if (path.size() == 1) {
            edit(list, path.first());
        } else {
            list[path.first()] = edited(list.at(path.first()).toObject(), path.mid(1), edit);
        }
        QJsonObject result = object;
        result.insert("child_list", list);
        return result;
    }

    QJsonObject changedOnce(const QJsonObject& document)
    {
        // The entry is taken out, changed and put back at the end; the document passed in stays as
        // it was, so many variants can be made from one base.
        QJsonObject entry = document.value("entry_info").toObject();
        const QList<int> path = anyNode(entry.value("child_list").toArray(), 3);
        // Sets one key of the chosen node, whatever its kind. A key that does not belong to the
        // kind, or the value it already had, makes a pair in which nothing visible changes.
        const auto set = [&](const QString& key, const QJsonValue& value) {
            return edited(entry, path, [&](QJsonArray& list, int i) {
                QJsonObject n = list.at(i).toObject();
                n.insert(key, value);
                list[i] = n;
            });
        };
        // Draws 0 to 15; the cases go to 14, and 15 falls to the default. The cases are a mix of
        // what a user sees and what he does not, because the test needs both outcomes.
        switch (bounded(16)) {
        case 0: // two neighbours swap
            entry = edited(entry, path, [&](QJsonArray& list, int i) {
                if (list.size() > 1) {
                    // The neighbour of the last node is the first, by the remainder. A list with
                    // one node stays as it is.
                    const int j = (i + 1) % list.size();
                    const QJsonValue a = list.at(i);
                    list[i] = list.at(j);
                    list[j] = a;
                }
            });
            break;
        case 1:
            entry = set("title", pick({"Polish", "Compose", "Writing", "More", "Draft"}));
            break;
        case 2:
            entry = set("button_type", pick({"largeIcon", "smallIcon"}));
            break;
        case 3: // a new key, the look the same
            entry = set("ai_func_key", fresh("k"));
            break;
        case 4:
            entry = edited(entry, path, [&](QJsonArray& list, int i) { list.removeAt(i); });
            break;
        case 5:
            entry = edited(entry, path, [&](QJsonArray& list, int i) {
                // A function at the top level would not be shown, so a path of length 1 gets a
                // whole group with a function in it.
                list.insert(i, path.size() == 1 ? QJsonValue(group({function()}))
                                                : QJsonValue(function()));
            });
            break;
        case 6: // a function turned into a drop-down, or the other way round
            entry = edited(entry, path, [&](QJsonArray& list, int i) {
                QJsonObject n = list.at(i).toObject();
                // Groups are left alone: only a category may stand there.
                if (path.size() == 1)
                    return;
                // The new drop-down keeps the function's key and gets an item of its own, since an
                // empty one would not be valid.
                if (n.value("type") == "function") {
                    n.insert("type", "directory");
                    n.insert("child_list", QJsonArray{function()});
                } else if (n.value("type") == "directory") {
                    // The drop-down may have had no key and had no action, so both are set, and
                    // the list of children goes.
                    n.insert("type", "function");
                    n.insert("ai_func_key", fresh("f"));
                    n.insert("exec_action", "notify_business");
                    n.remove("child_list");
                }
                list[i] = n;
            });
            break;
        case 7:
            entry = set("have_separator", bool(bounded(2)));
            break;
        case 8:
            entry = set("tips", QJsonObject{{"title", "Tip"}, {"content", pick({"One", "Three"})}});
            break;
        case 9:
            entry =
                set("icon", "pubclientIcon://" + pick({"ai_polish", "ai_expand", "ai_shorten"}));
            break;
        case 10: // hidden from the public phase
            // Offers the node to one of the other two phases, so it vanishes from the public phase
            // that the test looks at.
            entry = set("equity_types", QJsonArray{pick({"beta_test", "commercial_test"})});
            break;
        case 11:
            entry = set("visible", bool(bounded(2)));
            break;
        case 12:
            entry = set("is_switch", bool(bounded(2)));
            break;
        case 13:
            entry = set("exec_action", pick({"notify_business", "open_taskpanel", "run_plugin"}));
            break;
        case 14: // nothing a user sees
            entry = set("hot_key", pick({"", "Ctrl+J"}));
            break;
        default: { // a group's order
            QJsonArray groups = entry.value("child_list").toArray();
            // The first group goes to the end. Unlike the other cases this one ignores the path.
            if (groups.size() > 1)
                groups.append(groups.takeAt(0));
            entry.insert("child_list", groups);
            break;
        }
        }
        // The changed entry is put into a copy of the document, which leaves any other top-level
        // keys untouched.
        QJsonObject result = document;
        result.insert("entry_info", entry);
        return result;
    }

    QRandomGenerator m_random;
    int m_next = 0;
};

// What the shell's dump shows of a tab: every command as dumped, with the icon and the action
// the document gives it.
QJsonArray seenCommands(const QJsonArray& commands, const QHash<QString, QJsonObject>& records)
{
    // The shell's dump says whether a command has an icon but not which, and says nothing of the
    // action. Both are visible to a user in their effect, so they are added from the configuration
    // before two tabs are compared.
    QJsonArray result;
    for (const QJsonValue& value : commands) {
        QJsonObject command = value.toObject();
        const QJsonObject record = records.value(command.value("id").toString());
        if (command.value("hasIcon").toBool())
            command.insert("icon", record.value("icon"));
        // A command without a key finds no record. Its values are then undefined, and inserting an
        // undefined value leaves the key out, so such commands are compared as dumped.
        for (const char* key : {"exec_action", "plugin_name", "app_id", "cmd_id"})
            command.insert(key, record.value(key));
        command.insert("children", seenCommands(command.value("children").toArray(), records));
        result.append(command);
    }
    return result;
}

// Collects the nodes of a configuration by their key, going down into the children. If a key comes
// twice the first in the document's order counts; nodes without a key are skipped.
void recordsOf(const QJsonArray& list, QHash<QString, QJsonObject>& records)
{
    for (const QJsonValue& value : list) {
        const QJsonObject record = value.toObject();
        const QString id = record.value("ai_func_key").toString();
        if (!id.isEmpty() && !records.contains(id))
            records.insert(id, record);
        recordsOf(record.value("child_list").toArray(), records);
    }
}

// Starts each program with its arguments at once, each in a settings folder of its own; their
// outputs and exit codes, -1 for one that did not finish.
QList<Run> runAll(const QList<QStringList>& commands, const QString& scratch)
{
    // Starts all processes before it waits for the first one, so they run side by side. The
    // results are in the order of the commands, regardless of which finishes first.
    QList<QProcess*> processes;
    for (int i = 0; i < commands.size(); ++i) {
        auto* process = new QProcess;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Programs that run at the same time must not write to the same settings. The folder is
        // numbered by position, so a later call uses it again, but not before this one has waited
        // for its processes.
        const QString settings = QStringLiteral("%1/settings-%2").arg(scratch).arg(i);
        QDir().mkpath(settings);
        environment.insert("XDG_CONFIG_HOME", settings);
        process->setProcessEnvironment(environment);
        // The first element is the program's path and the others are its arguments.
        process->start(commands.at(i).first(), commands.at(i).mid(1));
        processes << process;
    }
    QList<Run> runs;
    for (QProcess* process : processes) {
        Run run;
        if (process->waitForFinished(300000) && process->exitStatus() == QProcess::NormalExit) {
            run.exitCode = process->exitCode();
            run.out = process->readAllStandardOutput();
            run.err = QString::fromLocal8Bit(process->readAllStandardError());
        }
        runs << run;
        // The processes belong to this function and are deleted here. Destroying a QProcess ends a
        // child that still runs, so one that exceeded the time does not stay behind.
        delete process;
    }
    return runs;
}
} // namespace

// diff says "no user would see a difference" exactly when the shell's own dumps of the two
// documents show the same tab, over a few hundred generated pairs; each change it lists once,
// with its place.
void TestConfigTool::diffAgreesWithTheShell()
{
    // Compares diff's exit code with an answer of its own: the tabs that the shell dumps for both
    // documents are equal or they are not. The rules of what a user sees are thus not written down
    // a second time in the test.
    const QString bin = qEnvironmentVariable("KTALVO_BIN_DIR");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The public phase, as the companion reports it after start-up.
    const QString script = folder.filePath("public.json");
    // The script sets the phase in the profile and sends the signal with it, so the shell builds
    // its tab for the public phase that diff is asked about.
    writeFile(script, R"([{"profile": {"companion": {"equityStatus": 2}}},
                         {"companion": "sigEquityStatusChanged", "args": [2]}])");
    // A fixed seed keeps the pairs the same in each run, which also keeps the counts checked at
    // the end steady.
    TabGenerator generator(20240);
    int pairs = 0;
    int same = 0;
    // 20 base documents with 15 variants each make 300 pairs. One base serves 15 pairs, so it has
    // to be dumped once per round and not once per pair.
    for (int round = 0; round < 20; ++round) {
        const QString base = folder.filePath(QStringLiteral("base-%1.json").arg(round));
        writeFile(base, QJsonDocument(generator.document()).toJson());
        // The base is read back from the file, so the variants start from exactly what the
        // programs get to see.
        const QJsonObject baseDocument = QJsonDocument::fromJson([&] {
                                             QFile file(base);
                                             file.open(QIODevice::ReadOnly);
                                             return file.readAll();
                                         }())
                                             .object();
        // Index 0 is the base. There are 16 dumps but 15 diffs, so the diff of files[i] is at i -
        // 1 further down.
        QStringList files{base};
        for (int i = 0; i < 15; ++i) {
            files << folder.filePath(QStringLiteral("changed-%1-%2.json").arg(round).arg(i));
            writeFile(files.last(), QJsonDocument(generator.changed(baseDocument)).toJson());
        }
        QList<QStringList> dumps;
        for (const QString& file : files)
            dumps << QStringList{bin + "/khostshell", "--app", "qor",   "--online-config", file,
                                 "--script",          script,  "--dump"};
        QList<QStringList> diffs;
        for (int i = 1; i < files.size(); ++i)
            diffs << QStringList{bin + "/ktalvoentry-config",
                                 "diff",
                                 base,
                                 files.at(i),
                                 "--app",
                                 "qor",
                                 "--phase",
                                 "public",
                                 "--json"};
        const QList<Run> shown = runAll(dumps, folder.filePath("settings"));
        // Run after the dumps are complete, as both calls use the same settings folders.
        const QList<Run> told = runAll(diffs, folder.filePath("settings"));
        QList<QJsonArray> tabs;
        for (const Run& run : shown) {
            QCOMPARE(run.exitCode, 0);
            const QJsonObject dump = printedObject(run);
            // The records come from the configuration in the dump, so they are what the shell
            // itself has read and not what the generator wrote.
            QHash<QString, QJsonObject> records;
            recordsOf(dump.value("config").toObject().value("child_list").toArray(), records);
            tabs << seenCommands(dump.value("tab").toObject().value("commands").toArray(), records);
        }
        for (int i = 1; i < files.size(); ++i) {
            const Run& run = told.at(i - 1);
            // Equal means equal in every command, its order, its children and the added icon and
            // action.
            const bool alike = tabs.at(i) == tabs.at(0);
            same += alike;
            ++pairs;
            // The message carries both file names and diff's own report. As the seed is fixed, the
            // pair can be made again.
            QVERIFY2(
                run.exitCode == (alike ? 0 : 1),
                qPrintable(QStringLiteral("diff %1 %2: exit %3, the dumps are %4\n%5")
                               .arg(base, files.at(i))
                               .arg(run.exitCode)
                               .arg(alike ? "alike" : "different", QString::fromUtf8(run.out))));
            QSet<QString> listed;
            for (const QJsonValue& value : printedObject(run).value("changes").toArray()) {
                const QJsonObject change = value.toObject();
                // Two blanks in a row would point to an empty name in the middle of a sentence, as
                // groups without a key or title could cause.
                QVERIFY2(!change.value("place").toString().isEmpty() &&
                             !change.value("message").toString().contains("  "),
                         qPrintable(QJsonDocument(change).toJson()));
                // The compact JSON holds all fields of the change, so two entries count as the
                // same one if nothing at all tells them apart.
                const QString line = QJsonDocument(change).toJson(QJsonDocument::Compact);
                QVERIFY2(!listed.contains(line), qPrintable("listed twice: " + line));
                listed.insert(line);
            }
        }
    }
    // Both answers came up often enough to mean something.
    QVERIFY2(same > 10 && pairs - same > 100,
             qPrintable(QString("%1 of %2 alike").arg(same).arg(pairs)));
}

// The authors' worked example says what diff says of it: the lines under its marker in
// docs/configuration-format.md, a rename and an addition.
void TestConfigTool::workedExample()
{
    // The documentation serves as the expected result: if the report's wording or the example
    // changes, the text in the docs has to follow.
    QFile docs(QFINDTESTDATA("../../../docs/configuration-format.md"));
    QVERIFY(docs.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(docs.readAll());
    const int marker = text.indexOf("<!-- the worked example's diff");
    QVERIFY(marker >= 0);
    // 8 is the length of the opening fence with its language and line break. The block found is
    // the first one after the marker, and it ends at the next fence.
    const int start = text.indexOf("```text\n", marker) + 8;
    const QStringList documented =
        text.mid(start, text.indexOf("```", start) - start).split('\n', Qt::SkipEmptyParts);
    // An empty or shortened block would make the comparison below worth little, so at least two
    // lines are required.
    QVERIFY(documented.size() > 1);
    // From the source folder, as the docs' commands run.
    const QString root = QFileInfo(QFINDTESTDATA("../../../examples")).path();
    const Run run = runTool(
        {"diff", "examples/writing.json", "examples/writing-next.json", "--app", "qor"}, root);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts), documented);
}

// pictures: the files preview must write beside index.html: each tab, and each of its
// drop-downs open.
void TestConfigTool::preview_data()
{
    // The expected names are built by rule rather than listed: 4 applications with a tab and 3
    // open drop-downs give 16 pictures, and with 3 phases each besides, 64.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("pictures");

    // The number in the suffix is the drop-down's position in the tab, followed by its key.
    const QStringList dropDowns{"-open-1-ai_rewrite", "-open-2-ai_translate", "-open-3-ai_layout"};
    QStringList tabs;
    QStringList phases;
    for (const QString app : {"qor", "dek", "numo", "pdf"}) {
        // The empty suffix stands for the picture of the tab with nothing open.
        for (const QString& suffix : QStringList{""} + dropDowns) {
            tabs << app + suffix + ".png";
            phases << app + suffix + ".png";
            // With --phases the pictures without a phase in their name remain; those per phase
            // come in addition.
            for (const QString phase : {"beta", "public", "commercial"})
                phases << QStringLiteral("%1-%2%3.png").arg(app, phase, suffix);
        }
    }
    QTest::newRow("one per application") << QStringList{} << tabs;
    QTest::newRow("per phase") << QStringList{"--phases"} << phases;
}

void TestConfigTool::preview()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, pictures);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // One document is drawn for all four applications, which is why they have the same drop-downs.
    const QString config = QFINDTESTDATA("../../../shell/profiles/defaults/entry_qor.json");
    // The folder does not exist yet: preview has to create it.
    const QString out = folder.filePath("pictures");
    const Run run = runTool(QStringList{"preview", config, "--out", out} + options);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QStringList sorted = pictures;
    sorted.sort();
    // The folder's whole list is compared, so a picture too many fails the test as well as a
    // missing one.
    QCOMPARE(QDir(out).entryList({"*.png"}, QDir::Files, QDir::Name), sorted);
    QFile index(QDir(out).filePath("index.html"));
    QVERIFY(index.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(index.readAll());
    for (const QString& picture : pictures) {
        QFile png(QDir(out).filePath(picture));
        QVERIFY(png.open(QIODevice::ReadOnly));
        // The eight bytes with which each PNG file begins. This catches an empty file or another
        // format without decoding the picture.
        QCOMPARE(png.read(8), QByteArray("\x89PNG\r\n\x1a\n"));
        // A file alone is not enough: the page has to show it too.
        QVERIFY2(page.contains(QStringLiteral("<img src=\"%1\"").arg(picture)), qPrintable(page));
    }
    // The page names the profile and the phases it draws.
    QVERIFY2(page.contains("profile: <code>the host shell's default (default.json)</code>, whose "
                           "user is in the public phase"),
             qPrintable(page));
    // The heading says where the phase comes from. Without --profile the host shell's default
    // profile is used, whose user is in the public phase.
    QVERIFY(page.contains("<h2>qor, public phase (the profile's)</h2>"));
    QVERIFY(page.contains("<figcaption>qor, public phase (the profile's): &quot;Rewrite&quot; "
                          "open</figcaption>"));
    if (options.contains("--phases"))
        QVERIFY(page.contains("<h2>numo, commercial phase</h2>"));
}

// Each phase's pictures are that phase's tab: the shell's own screenshot of it, the tab and a
// drop-down open, for a document whose phases differ; and the file name is escaped on the page.
void TestConfigTool::previewDrawsEachPhase()
{
    // Each phase sees "Everyone" in the drop-down and one button of its own. The added
    // "equity_types" repeats the key that f() has written, and the later one counts, so a button
    // belongs to a single phase.
    const QByteArray document =
        tab(list("category", "Writing",
                 f("ai_polish", "Polish", ", \"equity_types\": [\"beta_test\"]") + "," +
                     f("ai_expand", "Expand", ", \"equity_types\": [\"public_test\"]") + "," +
                     f("ai_shorten", "Shorten", ", \"equity_types\": [\"commercial_test\"]") + "," +
                     list("directory", "More",
                          f("ai_beta", "Beta only", ", \"equity_types\": [\"beta_test\"]") + "," +
                              f("ai_all", "Everyone"),
                          R"(, "ai_func_key": "ai_more")")));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The name holds the four characters that must be escaped in HTML. It reaches the tool
    // unchanged, as no command shell is involved.
    const QString config = folder.filePath("a<b>&\"c.json");
    writeFile(config, document);
    const QString out = folder.filePath("pictures");
    const Run run = runTool({"preview", config, "--out", out, "--phases"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);

    QFile index(QDir(out).filePath("index.html"));
    QVERIFY(index.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(index.readAll());
    QVERIFY2(page.contains("<code>a&lt;b&gt;&amp;&quot;c.json</code>"), qPrintable(page));
    // The escaped form being present does not rule out the plain one in a second place, so that is
    // checked apart.
    QVERIFY(!page.contains("a<b>"));

    const QString bin = qEnvironmentVariable("KTALVO_BIN_DIR");
    QList<QImage> phases;
    // Pairs each phase's name in the file names with the equityStatus that the script sends: 1, 2
    // and 4.
    for (const auto& phase : {qMakePair(QString("beta"), 1), qMakePair(QString("public"), 2),
                              qMakePair(QString("commercial"), 4)}) {
        const QString script = folder.filePath(phase.first + ".json");
        // %1 stands twice, in the profile and in the signal, and the one arg() fills both with the
        // same number.
        writeFile(script, QStringLiteral(R"([{"profile": {"companion": {"equityStatus": %1}}},
            {"companion": "sigEquityStatusChanged", "args": [%1]}])")
                              .arg(phase.second)
                              .toUtf8());
        // The first element is the shell's option and the second its value: the tab "ai", or the
        // drop-down "ai_more" opened.
        for (const QStringList& shot :
             {QStringList{"--tab", "ai"}, QStringList{"--open", "ai_more"}}) {
            const QString own = folder.filePath(phase.first + shot.at(1) + ".png");
            // A list with one command: runAll is used for the settings folder it provides, not to
            // run things side by side.
            const QList<Run> shell =
                runAll({QStringList{bin + "/khostshell", "--app", "dek", "--online-config", config,
                                    "--script", script, "--screenshot", own} +
                        shot},
                       folder.filePath("settings"));
            QCOMPARE(shell.first().exitCode, 0);
            // preview's own name for the same view: "dek-beta.png" for the tab and
            // "dek-beta-open-1-ai_more.png" for the open drop-down.
            const QString drawn = QDir(out).filePath(
                QStringLiteral("dek-%1%2.png")
                    .arg(phase.first, shot.first() == "--open" ? "-open-1-ai_more" : ""));
            // The images are compared by their pixels, so differences in how the two files were
            // compressed do not matter.
            QVERIFY2(QImage(drawn) == QImage(own), qPrintable(drawn + " is not " + own));
            // The tab's picture of each phase is kept for the last check, in the order beta,
            // public, commercial.
            if (shot.first() == "--tab")
                phases << QImage(own);
        }
    }
    // The phases' tabs differ, or the comparison above would say nothing.
    QVERIFY(phases.at(0) != phases.at(1) && phases.at(1) != phases.at(2));
}

void TestConfigTool::version()
{
    const Run run = runTool({"--version"});
    QCOMPARE(run.exitCode, 0);
    // KTALVO_VERSION has to be a string literal, since it is joined with its neighbours at compile
    // time. Standard output must hold this one line and nothing more.
    QCOMPARE(run.out, QByteArray("ktalvoentry-config " KTALVO_VERSION "\n"));
}

// A report written to a full disk is lost: the run says so and fails, whatever it found.
void TestConfigTool::lostOutputFails_data()
{
    const QString config = QFINDTESTDATA("../../../shell/profiles/defaults/entry_qor.json");
    QTest::addColumn<QStringList>("arguments");
    // The document has no findings, so this run would exit with 0 if the output had arrived. That
    // the write failed has to outweigh the good result.
    QTest::newRow("lint without findings") << QStringList{"lint", config};
    QTest::newRow("lint --json") << QStringList{"lint", config, "--json"};
    QTest::newRow("parse") << QStringList{"parse", config};
    // Help and version do not go through a command, so they are tried separately.
    QTest::newRow("help") << QStringList{"--help"};
    QTest::newRow("version") << QStringList{"--version"};
}

void TestConfigTool::lostOutputFails()
{
    QFETCH(QStringList, arguments);
    QProcess process;
    // A Linux device on which every write fails for lack of space. runTool reads standard output
    // through a pipe, so the process is set up here by hand.
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(qEnvironmentVariable("KTALVO_BIN_DIR") + "/ktalvoentry-config", arguments);
    QVERIFY(process.waitForFinished(300000));
    // The failure has to be noticed by the program itself: an end by a signal would also give an
    // exit code that is not to be relied on.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 2);
    // The end of the message is the system's own text for the error, so it depends on the language
    // of the environment.
    QVERIFY2(process.readAllStandardError().contains(
                 "ktalvoentry-config: cannot write the output: No space left on device"),
             "no message about the lost output");
}

// The include below belongs to it: the class with Q_OBJECT is declared in a source file and not in
// a header, so its generated meta-object code has to be compiled in here. QtTest finds the slots
// through it.
KTALVO_TEST_MAIN(TestConfigTool)
#include "tst_configtool.moc"
