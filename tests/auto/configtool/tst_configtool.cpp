#include "ktestmain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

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

Run runTool(const QStringList& arguments)
{
    QProcess process;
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

private:
    QTemporaryDir m_dir;
};

void TestConfigTool::initTestCase()
{
    QVERIFY(m_dir.isValid());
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
    QTest::newRow("unknown command") << QStringList{"explain", "x.json"} << 2 << ""
                                     << "unknown command \"explain\"";
    QTest::newRow("parse without file") << QStringList{"parse"} << 2 << ""
                                        << "parse takes FILE";
    QTest::newRow("parse with two files") << QStringList{"parse", "a.json", "b.json"} << 2 << ""
                                          << "parse takes FILE";
    QTest::newRow("unknown option") << QStringList{"--strict", "parse", "a.json"} << 2 << ""
                                    << "Usage:";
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

KTALVO_TEST_MAIN(TestConfigTool)
#include "tst_configtool.moc"
