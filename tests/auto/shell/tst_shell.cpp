/*
 * Starts the built khostshell as a separate process and judges it from outside by its exit code,
 * its JSON dump, its standard error, its log and the files it writes. Tests put profiles, scripts
 * and configurations into a temporary folder, call run() or dumpRun(), and then read the returned
 * Run; helpers such as calls(), logIndex() and readEvents() pick single facts out of it. Script
 * steps are executed in array order, and the shell names a faulty step by its index from 0. Exit
 * code 0 stands for a completed run, 1 for a screenshot that could not be saved, and 2 for refused
 * input, a failed step or lost output. initTestCase() must have found the program before any of
 * this works.
 */
#include "configbuilder.h"
#include "fullfilesystem.h"
#include "ktestmain.h"
#include "profilebuilder.h"
#include "unwritablepath.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

// Runs the built khostshell as a person would: a profile written to a folder, the command line,
// then the exit code, the printed state and the log file.
class TestShell : public QObject
{
    Q_OBJECT

private:
    // Holds what one finished process left behind. The initial values describe a run that got
    // nowhere, and run() replaces them after the process has ended; log stays empty when the log
    // file could not be opened or the caller sent the log elsewhere.
    struct Run
    {
        bool finished = false;
        int exitCode = -1;
        QProcess::ExitStatus exitStatus = QProcess::CrashExit;
        QByteArray out;
        QByteArray err;
        QStringList log;

        // Standard output as a whole must be the one JSON object.
        QJsonObject dump() const { return QJsonDocument::fromJson(out).object(); }
        // dump() turns unparsable output into an empty object, whose members then read as
        // undefined. This check is how a test tells such output from a dump that merely lacks a
        // member.
        bool dumped() const { return QJsonDocument::fromJson(out).isObject(); }
        QString describe() const
        {
            // The two texts are passed in one arg() call, so a "%3" that happens to occur in the
            // standard output is not taken for the place of standard error.
            return QStringLiteral("exit %1, stdout: %2\nstderr: %3")
                .arg(exitCode)
                .arg(QString::fromUtf8(out), QString::fromUtf8(err));
        }
    };

    // Full path of the program under test, set once by initTestCase() from the environment.
    QString m_shell;
    // Receives the profiles, scripts, logs, pictures and event files that newPath() names; it is
    // removed together with the test object, so a failing test leaves nothing behind here.
    QTemporaryDir m_dir;
    // Counts the names handed out by newPath() across all tests of the run; it is not reset, which
    // is what keeps the names apart.
    int m_files = 0;

    // Hands out a name and creates nothing, so a caller may make a file, a folder or a FIFO there,
    // or leave the name unused. If the first call asks for ".json" and the second for ".log", they
    // get f1.json and f2.log.
    QString newPath(const QString& suffix)
    {
        return m_dir.filePath(QStringLiteral("f%1%2").arg(++m_files).arg(suffix));
    }

    // A test cannot say anything useful without its input, so a failed write ends the whole test
    // program through qFatal(). The file is closed when the function returns, which puts the bytes
    // on disk before a shell is started on the path.
    QString writeFile(const QByteArray& content)
    {
        const QString path = newPath(QStringLiteral(".json"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    QString writeProfile(const QJsonObject& profile)
    {
        return writeFile(QJsonDocument(profile).toJson());
    }

    // The profile a consumer install ships, as a test writes one.
    static ProfileBuilder consumerProfile()
    {
        // AiGlobalEntry is what makes the entry visible; warningsGoToStandardErrorWithoutLog()
        // leaves it out to get a hidden one. The equityStatus of 2 is the value dumpStructure()
        // expects to find again in the entry.
        ProfileBuilder builder;
        builder.support(QStringLiteral("AiGlobalEntry"))
            .companion({{QStringLiteral("equityStatus"), 2},
                        {QStringLiteral("entryVisible"), QVariantMap()},
                        {QStringLiteral("brand"), QVariantMap()}});
        return builder;
    }

    // Every run writes its log to a file of its own, returned in Run::log. A run that has not
    // finished after timeoutMs is killed.
    Run run(QStringList arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
            const QString& workingDirectory = QString(), int timeoutMs = 60000)
    {
        const QString logPath = newPath(QStringLiteral(".log"));
        // A caller's own --log wins, and Run::log then stays empty. The default goes in front of
        // the caller's arguments, not behind them: a row such as "--dump --app" tests an option
        // whose value is absent, and anything appended would be taken as that value.
        if (!arguments.contains(QStringLiteral("--log")))
            arguments = QStringList{QStringLiteral("--log"), logPath} + arguments;
        QProcess process;
        // Environment and folder have to be set before start(), as QProcess hands them to the
        // child when it is launched. The default empty folder leaves the child in the test's own
        // working directory.
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(workingDirectory);
        process.start(m_shell, arguments);
        Run result;
        // The two waits are joined by &&, so a program that could not be started is not waited for
        // until the timeout. Both cases leave finished false, which is how a hang shows in a test.
        result.finished = process.waitForStarted() && process.waitForFinished(timeoutMs);
        if (!result.finished) {
            // The second wait reaps the killed process, so exit code, status and output below are
            // read from a process that has ended. kill() leaves no time for clean-up, so such a
            // run may have an incomplete log.
            process.kill();
            process.waitForFinished();
        }
        result.exitCode = process.exitCode();
        result.exitStatus = process.exitStatus();
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        QFile log(logPath);
        // The log is read after the process has ended, so lines written during shut-down are
        // included. Empty lines are dropped, hence the positions logIndex() returns count
        // non-empty lines.
        if (log.open(QIODevice::ReadOnly))
            result.log = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
        return result;
    }

    // Writes the profile, runs the given application on it and asks for the dump; the profile
    // replaces the shipped one entirely for that run.
    Run dumpRun(const QString& app, const QJsonObject& profile)
    {
        return run({QStringLiteral("--app"), app, QStringLiteral("--profile"),
                    writeProfile(profile), QStringLiteral("--dump")});
    }

    // The position of a step in this array is the number the shell uses in its messages, so a
    // fault in the second step is reported as "step 1". The steps come out as valid JSON; tests of
    // broken scripts go through writeFile() instead.
    QString writeScript(const QJsonArray& steps)
    {
        return writeFile(QJsonDocument(steps).toJson());
    }

    // The companion's journal entries of one method, in order.
    static QList<QJsonObject> calls(const QJsonObject& dump, const QString& method)
    {
        // A dump without a companion journal gives an empty list, the same as a journal without
        // the method. Callers that go on to first() therefore compare the size beforehand.
        QList<QJsonObject> out;
        for (const QJsonValue& call : dump.value("companionJournal").toArray()) {
            if (call.toObject().value("method").toString() == method)
                out << call.toObject();
        }
        return out;
    }

    // The index of the first log line containing every one of the texts, -1 when none does.
    static int logIndex(const QStringList& log, const QStringList& texts)
    {
        // The texts may stand in any order within the line. Tests use the result in two ways:
        // compared with 0 to see that a line exists, and compared with another index to prove
        // which of two lines was written first.
        for (int i = 0; i < log.size(); ++i) {
            if (std::all_of(texts.begin(), texts.end(),
                            [&](const QString& text) { return log.at(i).contains(text); }))
                return i;
        }
        return -1;
    }

    // Returns a set, so a comparison ignores the order of members but fails on one too many as
    // well as on one too few.
    static QSet<QString> keys(const QJsonObject& object)
    {
        const QStringList list = object.keys();
        return QSet<QString>(list.begin(), list.end());
    }

    // The shipped profile, in the intranet or not, keeping the suite's settings in a folder of
    // the test's own.
    static QJsonObject settingsProfile(bool intranet, const QString& settingsDir)
    {
        // featureBits is replaced as a whole, so other bits of the shipped profile do not carry
        // over. The separate settings folder keeps the run away from the settings of the user who
        // runs the tests and gives each test an untouched store.
        QJsonObject profile = ProfileBuilder::shipped();
        profile.insert("featureBits", intranet ? 262144 : 0);
        profile.insert("settingsDir", settingsDir);
        return profile;
    }

    // Turns a JSON array into strings for comparison. An absent array becomes an empty list, and
    // an element that is not a string becomes an empty text rather than being skipped, so
    // positions are kept.
    static QStringList texts(const QJsonValue& array)
    {
        QStringList out;
        for (const QJsonValue& value : array.toArray())
            out << value.toString();
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Qt Test skips the remaining tests when initTestCase() fails, so an unset variable or an
        // absent program is reported once here instead of as a failure of every run.
        const QString bin = qEnvironmentVariable("KTALVO_BIN_DIR");
        QVERIFY2(!bin.isEmpty(), "KTALVO_BIN_DIR must name the build's bin folder");
        m_shell = bin + QStringLiteral("/khostshell");
        QVERIFY2(QFileInfo(m_shell).isExecutable(), qPrintable(m_shell));
        QVERIFY(m_dir.isValid());
    }

    void helpListsTheOptions()
    {
        const Run r = run({QStringLiteral("--help")});
        QVERIFY(r.finished);
        QCOMPARE(r.exitCode, 0);
        // The help text is searched for the option names alone, so its wording and order may
        // change freely. The option itself is passed as the failure message, which names the one
        // that was not found.
        for (const char* option :
             {"--app", "--profile", "--log", "--events", "--online-config", "--click", "--open",
              "--script", "--windows", "--dump", "--screenshot", "--tab", "--theme", "--reverse",
              "--exit-after-start", "--version", "--help"})
            QVERIFY2(r.out.contains(option), option);
    }

    void refusedRuns_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Written to a file that replaces "PROFILE" in the arguments.
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<QString>("message");

        // The parent folders do not exist, so the same path serves for reading and for writing:
        // opening it fails either way, and the message must repeat it in full.
        const QString missingFolder = m_dir.filePath(QStringLiteral("no/such/folder/file"));
        QTest::newRow("unknown app")
            << QStringList{"--app", "writer", "--dump"} << QByteArray()
            << "unknown application \"writer\" for --app; choose one of qor, dek, numo, pdf";
        QTest::newRow("app in capitals")
            << QStringList{"--app", "Qor", "--dump"} << QByteArray() << "unknown application";
        // --app stands last on purpose, so there is nothing after it to take as its value. This
        // row depends on run() putting its own --log in front.
        QTest::newRow("app without name")
            << QStringList{"--dump", "--app"} << QByteArray() << "Missing value after '--app'";
        QTest::newRow("unknown option")
            << QStringList{"--dump", "--bogus"} << QByteArray() << "Unknown option 'bogus'";
        QTest::newRow("stray argument")
            << QStringList{"--dump", "stray"} << QByteArray() << "unexpected argument \"stray\"";
        QTest::newRow("empty profile name") << QStringList{"--dump", "--profile", ""}
                                            << QByteArray() << "--profile needs a file name";
        QTest::newRow("missing profile")
            << QStringList{"--dump", "--profile", missingFolder} << QByteArray()
            << "cannot read host profile " + missingFolder;
        QTest::newRow("profile not JSON")
            << QStringList{"--dump", "--profile", "PROFILE"} << QByteArray("{\"switches\": ")
            << "is not a JSON object";
        // The position can be counted in the second line: a space, then "featureBits" with its
        // quotes in columns 2 to 14, the colon in 15, a space in 16 and the closing brace in 17,
        // where a value should begin. Hence 2:17.
        QTest::newRow("profile broken on its second line")
            << QStringList{"--dump", "--profile", "PROFILE"}
            << QByteArray("{\"switches\": {},\n \"featureBits\": }")
            << "is not a JSON object: a value was expected at 2:17";
        // The content is one space rather than nothing, because refusedRuns() writes a file only
        // for a non-empty profile; with no bytes at all the argument PROFILE would be passed on
        // literally.
        QTest::newRow("empty profile file") << QStringList{"--dump", "--profile", "PROFILE"}
                                            << QByteArray(" ") << "is not a JSON object";
        // Valid JSON of the wrong shape, which has to give a different message from text that does
        // not parse.
        QTest::newRow("profile is an array") << QStringList{"--dump", "--profile", "PROFILE"}
                                             << QByteArray("[{}]") << "top level is not an object";
        QTest::newRow("log in a missing folder") << QStringList{"--dump", "--log", missingFolder}
                                                 << QByteArray() << "cannot write " + missingFolder;
        QTest::newRow("events in a missing folder")
            << QStringList{"--dump", "--events", missingFolder} << QByteArray()
            << "cannot write " + missingFolder;
        QTest::newRow("empty script name") << QStringList{"--dump", "--script", ""} << QByteArray()
                                           << "--script needs a file name";
        // 0 and 9 lie just outside the accepted range of 1 to 8, so these two rows pin down both
        // of its ends.
        QTest::newRow("no windows") << QStringList{"--dump", "--windows", "0"} << QByteArray()
                                    << "--windows needs a number from 1 to 8, not \"0\"";
        QTest::newRow("too many windows") << QStringList{"--dump", "--windows", "9"} << QByteArray()
                                          << "--windows needs a number from 1 to 8";
        QTest::newRow("windows in words")
            << QStringList{"--dump", "--windows", "two"} << QByteArray() << "not \"two\"";
        // An unknown id names the ones there are.
        QTest::newRow("unknown function")
            << QStringList{"--click", "no_such_function", "--dump"} << QByteArray()
            << "--click: the AI tab has no command \"no_such_function\"; its functions: "
               "qor_generate_article, ai_continue_writing, chat_doc,";
        // chat_doc is a known function but not a drop-down, so --open must refuse it even though
        // --click takes it. The message then lists drop-downs rather than functions.
        QTest::newRow("unknown drop-down")
            << QStringList{"--open", "chat_doc", "--dump"} << QByteArray()
            << "--open: the AI tab shows no drop-down \"chat_doc\"; its drop-downs: ai_rewrite, "
               "ai_translate, ai_layout";
        QTest::newRow("unknown tab")
            << QStringList{"--tab", "view", "--dump"} << QByteArray()
            << "--tab: the ribbon has no tab \"view\"; its tabs: home, insert, review, ai";
        QTest::newRow("unknown theme")
            << QStringList{"--dump", "--theme", "sepia"} << QByteArray()
            << "unknown skin \"sepia\" for --theme; choose one of light, dark, high-contrast";
        // Theme names are matched with their case, as application names are in the "Qor" row
        // above; the message repeats the name as it was typed.
        QTest::newRow("theme in capitals")
            << QStringList{"--dump", "--theme", "Dark"} << QByteArray() << "unknown skin \"Dark\"";
        QTest::newRow("empty tab")
            << QStringList{"--dump", "--tab", ""} << QByteArray() << "--tab needs an id";
        // A timed start does nothing after start-up.
        QTest::newRow("timed start with a dump")
            << QStringList{"--exit-after-start", "--dump"} << QByteArray()
            << "--exit-after-start ends the run at start-up: it takes no --dump, --screenshot, "
               "--click, --open, --settings or --script";
        // A second option that clashes with a timed start. The expected text breaks off early
        // because the full message is already checked in the row before and refusedRuns() looks
        // for a part of the output.
        QTest::newRow("timed start with a drop-down")
            << QStringList{"--open", "ai_rewrite", "--exit-after-start"} << QByteArray()
            << "--exit-after-start ends the run at start-up";
        // Qt's own options are not passed on: the shell says what sets them.
        QTest::newRow("-platform")
            << QStringList{"-platform", "offscreen", "--dump"} << QByteArray()
            << "-platform is one of Qt's own options, which khostshell does not take; use the "
               "environment variable QT_QPA_PLATFORM";
        // Given as one argument with a value attached, the option must still be recognised, and it
        // is named in the message without "=fusion".
        QTest::newRow("-style=")
            << QStringList{"--dump", "-style=fusion"} << QByteArray()
            << "-style is one of Qt's own options, which khostshell does not take; use the "
               "environment variable QT_STYLE_OVERRIDE";
    }

    void refusedRuns()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, profile);
        QFETCH(QString, message);
        // Writes the row's profile and puts its path in place of PROFILE in the argument list.
        // Rows without profile content keep their arguments as they are.
        if (!profile.isEmpty())
            arguments.replaceInStrings(QStringLiteral("PROFILE"), writeFile(profile));

        const Run r = run(arguments);
        QVERIFY(r.finished);
        QCOMPARE(r.exitStatus, QProcess::NormalExit);
        // A refusal is an orderly end with code 2. The status is compared before it, because a
        // crashed process has an exit code as well, and that number would say nothing about a
        // refusal.
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(QString::fromLocal8Bit(r.err).contains(message), r.err.constData());
        // Refused runs must not print a state, not even one that is complete in itself, since a
        // caller reading standard output could take it for the result.
        QVERIFY2(!r.dumped(), r.out.constData());
    }

    void unknownProfileKeysAreLogged_data()
    {
        QTest::addColumn<QJsonObject>("profile");
        // Holds a complete log line: level, source and text separated by tabs. The check compares
        // whole lines, so a change in the wording or in the source name fails too.
        QTest::addColumn<QString>("line");

        QTest::newRow("top level") << consumerProfile().set("switchs", QJsonObject()).json()
                                   << "warning\tkhost\thost profile: unknown key \"switchs\" in "
                                      "the profile ignored";
        // Built without consumerProfile(), since the entry need not be visible for the profile to
        // be read. The unknown key sits inside "companion", and the message has to name that
        // object rather than the top level.
        QTest::newRow("companion")
            << ProfileBuilder().companion({{QStringLiteral("equity"), 2}}).json()
            << "warning\tkhost\thost profile: unknown key \"equity\" in \"companion\" ignored";
        QTest::newRow("account")
            << consumerProfile()
                   .set("account", QJsonObject{{"loggedIn", true}, {"user", "u1"}})
                   .json()
            << "warning\tkhost\thost profile: unknown key \"user\" in \"account\" ignored";
        // A plug-in is an element of an array and has no key of its own, so the message says "in a
        // plug-in" where the other rows quote the object's name.
        QTest::newRow("plug-in")
            << consumerProfile()
                   .set("plugins", QJsonArray{QJsonObject{{"name", "ktalvoentry"}, {"ver", "1"}}})
                   .json()
            << "warning\tkhost\thost profile: unknown key \"ver\" in a plug-in ignored";
    }

    void unknownProfileKeysAreLogged()
    {
        QFETCH(QJsonObject, profile);
        QFETCH(QString, line);
        const Run r = dumpRun(QStringLiteral("qor"), profile);
        // An unknown key does not refuse the profile: the run completes with code 0, and the
        // warning in the log is the one trace of it.
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.log.contains(line), qPrintable(r.log.join('\n')));
    }

    void defaultProfileIsShippedAndClean()
    {
        // No --profile is passed, so the shell picks its default. Every line of its log is then
        // searched for the prefix that the rows of unknownProfileKeysAreLogged() expect, so the
        // shipped profile may not contain an unknown key.
        const Run r = run({QStringLiteral("--dump")});
        QCOMPARE(r.exitCode, 0);
        for (const QString& line : r.log)
            QVERIFY2(!line.contains(QLatin1String("host profile:")), qPrintable(line));

        const QJsonObject dump = r.dump();
        QCOMPARE(dump.value("app").toString(), QStringLiteral("qor"));
        const QJsonArray objects = dump.value("instanceObjects").toArray();
        QVERIFY2(objects.contains(QStringLiteral("ktalvoentry")), r.out.constData());
        QVERIFY2(objects.contains(QStringLiteral("ktalvoentrylite")), r.out.constData());
        const QJsonObject entry = dump.value("entry").toObject();
        // toBool(false) makes an absent member count as false, so the comparison with true fails
        // instead of passing by accident.
        QCOMPARE(entry.value("visible").toBool(false), true);
        QCOMPARE(entry.value("enabled").toBool(false), true);
    }

    // Fixes the shape of the dump: the exact member names at each level, and the values that are
    // known for a run in which nothing was clicked. The window's keyTips member is compared with
    // itself here, because its content is the business of keyTipsInEveryApplication(). Adding a
    // member to the dump means adding it to these sets.
    void dumpStructure()
    {
        const Run r = dumpRun(QStringLiteral("qor"), consumerProfile().json());
        QCOMPARE(r.exitCode, 0);
        // Without --log - nothing but the state reaches standard output.
        QVERIFY2(r.dumped(), r.out.constData());
        // Indented, for people: one member per line.
        QVERIFY(r.out.startsWith("{\n    \""));
        // Together with the check before it this holds the layout in place: four blanks before the
        // first member, and a newline after the closing brace, so that a shell prompt does not end
        // up on the dump's last line.
        QVERIFY(r.out.endsWith("}\n"));

        const QJsonObject dump = r.dump();
        QCOMPARE(keys(dump), (QSet<QString>{"app",
                                            "registeredCommands",
                                            "instanceObjects",
                                            "entry",
                                            "tab",
                                            "windows",
                                            "config",
                                            "companionJournal",
                                            "hostJournal",
                                            "taskPane",
                                            "queries",
                                            "modalDialogs",
                                            "settings",
                                            "clientRequests",
                                            "journalsDropped",
                                            "pluginLoads",
                                            "loginListeners",
                                            "webViewQueries",
                                            "layoutFaults",
                                            "accessibility",
                                            "focus"}));
        QVERIFY(dump.value("hostJournal").isArray());
        QCOMPARE(dump.value("clientRequests").toArray(), QJsonArray());
        // The entry's login listener, with the plug-in it named.
        QCOMPARE(dump.value("loginListeners").toArray(),
                 (QJsonArray{QJsonObject{{"pluginName", "ktalvoentrylite"},
                                         {"receiver", "KQorTalvoCommand"},
                                         {"slot", "1onLoginStatusChanged()"},
                                         {"connected", true}}}));
        // No dialog was opened, so the list is empty and "settings" is null. The null is
        // significant: other tests read it as "no settings dialog is open at the end of the run".
        QCOMPARE(dump.value("modalDialogs").toArray(), QJsonArray());
        QVERIFY(dump.value("settings").isNull());
        QCOMPARE(dump.value("queries").toArray(), QJsonArray());
        // One window: the top-level entry and tab are those of its only element.
        QCOMPARE(
            dump.value("windows").toArray(),
            (QJsonArray{QJsonObject{
                {"index", 0},
                {"objectName", "qor-window-1"},
                {"entry", dump.value("entry")},
                {"tab", dump.value("tab")},
                {"taskPane", QJsonObject{{"open", false}, {"function", QJsonValue()}}},
                {"keyTips", dump.value("windows").toArray().first().toObject().value("keyTips")},
                {"toasts", QJsonArray()}}}));
        const QJsonObject pane = dump.value("taskPane").toObject();
        QCOMPARE(keys(pane),
                 (QSet<QString>{"visible", "activeCommand", "paneCommand", "webViews"}));
        // Nothing was clicked: the panes are closed.
        QCOMPARE(pane.value("visible").toInt(-1), 0);
        // Null says that no command is active in the pane, while the visible count above uses -1
        // as its default so that an absent member cannot pass for 0.
        QVERIFY(pane.value("activeCommand").isNull());
        QCOMPARE(keys(pane.value("paneCommand").toObject()),
                 (QSet<QString>{"visible", "checked", "properties"}));
        QCOMPARE(pane.value("webViews").toArray(), QJsonArray());
        QVERIFY(dump.value("companionJournal").isArray());
        // All four entry classes are registered although the run is for qor: registration belongs
        // to the module, and which class is used is decided per application, as entryPerApp()
        // checks.
        QCOMPARE(dump.value("registeredCommands").toArray(),
                 (QJsonArray{"KRbTalvoCommand", "KDekTalvoCommand", "KQorTalvoCommand",
                             "KNumoTalvoCommand"}));

        const QJsonObject entry = dump.value("entry").toObject();
        QCOMPARE(keys(entry), (QSet<QString>{"class", "visibleKey", "visible", "enabled",
                                             "equityStatus", "isDefaultConfig", "iconName"}));
        QCOMPARE(entry.value("iconName").toString(), QString("QorTalvoEntry"));
        QVERIFY(entry.value("visible").isBool());
        QVERIFY(entry.value("enabled").isBool());
        QVERIFY(entry.value("isDefaultConfig").isBool());
        // 2 is what consumerProfile() gave the companion, so the value has travelled from the
        // profile through the companion to the entry. The default of -1 keeps an absent member
        // from looking like a real status.
        QCOMPARE(entry.value("equityStatus").toInt(-1), 2);

        const QJsonObject tab = dump.value("tab").toObject();
        QCOMPARE(keys(tab), (QSet<QString>{"text", "hasIcon", "commands"}));
        QCOMPARE(tab.value("text").toString(), QStringLiteral("AI"));
        QVERIFY(tab.value("hasIcon").isBool());
        QVERIFY(tab.value("commands").isArray());

        const QJsonObject config = dump.value("config").toObject();
        // Two members at the top of the configuration, with the categories below child_list;
        // configurationSource() walks the same path to find out where the configuration came from.
        QCOMPARE(keys(config), (QSet<QString>{"entry_visible", "child_list"}));
        QVERIFY(config.value("child_list").isArray());
    }

    void entryPerApp_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("entryClass");
        QTest::addColumn<QString>("visibleKey");

        QTest::newRow("qor") << "qor"
                             << "KQorTalvoCommand"
                             << "qor_tabbarAIEntry_visible";
        QTest::newRow("dek") << "dek"
                             << "KDekTalvoCommand"
                             << "dek_tabbarAIEntry_visible";
        QTest::newRow("numo") << "numo"
                              << "KNumoTalvoCommand"
                              << "numo_tabbarAIEntry_visible";
        // pdf has no class named after it and uses KRbTalvoCommand, while its visible key still
        // starts with its own name as in the other three rows.
        QTest::newRow("pdf") << "pdf"
                             << "KRbTalvoCommand"
                             << "pdf_tabbarAIEntry_visible";
    }

    void entryPerApp()
    {
        QFETCH(QString, app);
        QFETCH(QString, entryClass);
        QFETCH(QString, visibleKey);
        // The profile is the same in each row and the application is what differs, so a wrong
        // class or key can come only from the choice per application.
        const Run r = dumpRun(app, consumerProfile().json());
        QCOMPARE(r.exitCode, 0);
        const QJsonObject dump = r.dump();
        QCOMPARE(dump.value("app").toString(), app);
        const QJsonObject entry = dump.value("entry").toObject();
        QCOMPARE(entry.value("class").toString(), entryClass);
        QCOMPARE(entry.value("visibleKey").toString(), visibleKey);
    }

    // On the shipped defaults, as a person first runs it: the process must also end cleanly,
    // after the host has unloaded the module.
    void shippedDefaultsPerApp_data()
    {
        QTest::addColumn<QString>("app");
        for (const char* app : {"qor", "dek", "numo", "pdf"})
            QTest::newRow(app) << QString::fromLatin1(app);
    }

    void shippedDefaultsPerApp()
    {
        QFETCH(QString, app);
        const Run r = run({QStringLiteral("--app"), app, QStringLiteral("--dump")});
        QVERIFY2(r.finished, qPrintable(r.describe()));
        // The status is checked apart from the exit code because a crash while the module is
        // unloaded comes after the dump was written: the output alone would look perfect.
        QVERIFY2(r.exitStatus == QProcess::NormalExit, qPrintable(r.describe()));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.dump().value("app").toString(), app);
    }

    void entryVisibilityWholeSystem_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QJsonObject>("profile");
        QTest::addColumn<bool>("visible");

        // The companion answers false for numo's key. The two rows that use this profile run it
        // once as numo and once as qor, which shows that the answer is looked up by key and does
        // not hide other applications' entries.
        const QJsonObject companionHidesNumo =
            consumerProfile()
                .support(QStringLiteral("TalvoEntryMgrControl"))
                .companion({{QStringLiteral("equityStatus"), 2},
                            {QStringLiteral("entryVisible"),
                             QVariantMap{{QStringLiteral("numo_tabbarAIEntry_visible"), false}}}})
                .json();
        QTest::newRow("companion hides numo") << "numo" << companionHidesNumo << false;
        QTest::newRow("companion's numo answer leaves qor") << "qor" << companionHidesNumo << true;

        // Here the companion says that qor's entry is visible and the entry control hides it. The
        // expected result is hidden, so a hide from the control outweighs the companion's yes;
        // numo, with another key, stays visible.
        const QJsonObject controlHidesQor =
            consumerProfile()
                .companion({{QStringLiteral("equityStatus"), 2},
                            {QStringLiteral("entryVisible"),
                             QVariantMap{{QStringLiteral("qor_tabbarAIEntry_visible"), true}}}})
                .entryHidden(QStringLiteral("cmd/qor/KTalvo"))
                .json();
        QTest::newRow("entry control hides qor") << "qor" << controlHidesQor << false;
        QTest::newRow("qor's entry control leaves numo") << "numo" << controlHidesQor << true;
    }

    void entryVisibilityWholeSystem()
    {
        QFETCH(QString, app);
        QFETCH(QJsonObject, profile);
        QFETCH(bool, visible);
        const Run r = dumpRun(app, profile);
        QCOMPARE(r.exitCode, 0);
        const QJsonValue shown = r.dump().value("entry").toObject().value("visible");
        // An absent value would read as false and satisfy the two rows that expect a hidden entry,
        // so the type is checked before the value.
        QVERIFY2(shown.isBool(), r.out.constData());
        QCOMPARE(shown.toBool(), visible);
    }

    // Every log line comes first, those of the shut-down included; the indented dump last.
    void logToStandardOutput()
    {
        // The caller's "--log -" keeps run() from adding a log file, so Run::log is empty here and
        // the lines are taken from standard output. The unknown key "bogus" guarantees at least
        // one line that is known in advance.
        const Run r = run({QStringLiteral("--dump"), QStringLiteral("--log"), QStringLiteral("-"),
                           QStringLiteral("--profile"),
                           writeProfile(consumerProfile().set("bogus", 1).json())});
        QCOMPARE(r.exitCode, 0);
        const QString out = QString::fromUtf8(r.out);
        // The dump begins at the first line that consists of a lone brace. A position above 0 also
        // proves that log lines came before it, since the match includes the newline that ends the
        // last of them.
        const int dumpStart = out.indexOf(QStringLiteral("\n{\n"));
        QVERIFY2(dumpStart > 0, r.out.constData());
        const QStringList lines = out.left(dumpStart).split('\n', Qt::SkipEmptyParts);
        QVERIFY(lines.contains(
            "warning\tkhost\thost profile: unknown key \"bogus\" in the profile ignored"));
        // Level, tab, source, tab: each line before the dump must have this form, so neither a Qt
        // notice nor a piece of the dump can hide among them.
        const QRegularExpression form(QStringLiteral("^(info|warning|error)\t[^\t]+\t"));
        for (const QString& line : lines)
            QVERIFY2(form.match(line).hasMatch(), qPrintable(line));
        // One is added to step over the newline that the search matched, so the remainder starts
        // with the brace and can be parsed and compared from its first byte.
        const QByteArray dump = out.mid(dumpStart + 1).toUtf8();
        QVERIFY2(QJsonDocument::fromJson(dump).isObject(), dump.constData());
        QVERIFY2(dump.startsWith("{\n    \""), dump.constData());
        QVERIFY(dump.endsWith("}\n"));
    }

    // Without --log people see warnings and errors at once; info lines stay quiet.
    void warningsGoToStandardErrorWithoutLog()
    {
        // Uses QProcess directly, since run() would add a --log option and the case to be tested
        // is its absence.
        QProcess process;
        process.start(m_shell, {QStringLiteral("--dump"), QStringLiteral("--profile"),
                                writeProfile(ProfileBuilder().companion().set("bogus", 1).json())});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        // On standard error the same message carries the program's name and uses colons where the
        // log file has tabs.
        QVERIFY2(err.contains("khostshell: warning: khost: host profile: unknown key \"bogus\" in "
                              "the profile ignored\n"),
                 qPrintable(err));
        // Without "AiGlobalEntry" the entry is hidden, and the shell says where to look.
        QVERIFY2(err.contains("khostshell: warning: the AI entry of qor is hidden; "
                              "\"ktalvoentry-config explain CONFIG --profile "),
                 qPrintable(err));
        // "starting qor" belongs to an info line; its absence shows that the lower level is held
        // back while both warnings above get through.
        QVERIFY2(!err.contains("starting qor"), qPrintable(err));
        QVERIFY(QJsonDocument::fromJson(process.readAllStandardOutput()).isObject());
    }

    // A plain run as a root shell, a container or CI starts it (no runtime folder, no display)
    // says on standard error just what the README promises: the one warning of the shipped
    // defaults, none of Qt's notices.
    void plainRunPrintsTheDocumentedWarningAlone_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("dump") << QStringList{QStringLiteral("--dump")};
        // The picture's name is drawn while the table is built, so the two screenshot rows get
        // different files in the test's folder.
        QTest::newRow("screenshot of a drop-down")
            << QStringList{QStringLiteral("--open"), QStringLiteral("ai_rewrite"),
                           QStringLiteral("--screenshot"), newPath(QStringLiteral(".png"))};
        QTest::newRow("settings dialog")
            << QStringList{QStringLiteral("--settings"), QStringLiteral("--screenshot"),
                           newPath(QStringLiteral(".png"))};
        // Shown and drawn with no screen, then over.
        QTest::newRow("timed start, AI tab current") << QStringList{
            QStringLiteral("--exit-after-start"), QStringLiteral("--tab"), QStringLiteral("ai")};
    }

    void plainRunPrintsTheDocumentedWarningAlone()
    {
        QFETCH(QStringList, arguments);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With these variables gone the child sees neither a display nor a chosen platform nor a
        // runtime folder, whatever the machine running the tests provides. The rest of the
        // environment is kept.
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
            environment.remove(QLatin1String(name));
        QProcess process;
        process.setProcessEnvironment(environment);
        // Started without run(), whose --log option would send warnings to a file and leave
        // standard error with nothing to compare.
        process.start(m_shell,
                      QStringList{QStringLiteral("--app"), QStringLiteral("qor")} + arguments);
        QVERIFY(process.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        QCOMPARE(process.exitCode(), 0);
        // The whole of standard error is compared, not searched, so a single additional line from
        // Qt, the font system or the shell fails the row.
        QCOMPARE(err, QStringLiteral("khostshell: warning: ktalvoclient: __ai_talvo__>func: "
                                     "KUIAIEntryConfig::parseEntryInfo, warning: parse entry "
                                     "info key entry error\n"));
    }

    void version()
    {
        // KTALVO_VERSION is a string literal supplied by the build and joined to its neighbours by
        // the compiler, so program and test must be built with the same value.
        const Run r = run({QStringLiteral("--version")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray("khostshell " KTALVO_VERSION "\n"));
    }

    // A window for a person needs a display: instead of Qt's abort the shell says what to do.
    void windowWithoutDisplay_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("message");
        // An empty value stands for an unset variable: the test inserts DISPLAY only when the row
        // gives one.
        QTest::newRow("no DISPLAY") << QString()
                                    << "khostshell: no display to open the window on (DISPLAY is "
                                       "not set); to run without one, use --dump or --screenshot "
                                       "FILE, or start the shell under Xvfb";
        QTest::newRow("no X server") << ":7391"
                                     << "khostshell: no X server answers on DISPLAY=:7391; to run "
                                        "without one, use --dump or --screenshot FILE";
    }

    void windowWithoutDisplay()
    {
        QFETCH(QString, display);
        QFETCH(QString, message);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Wayland and a chosen platform are taken out as well, so that DISPLAY alone decides which
        // of the two messages appears.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        if (!display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), display);
        // No option is passed besides the log that run() adds, so the shell has to try to open a
        // real window.
        const Run r = run({}, environment);
        QVERIFY(r.finished);
        // Qt ends a program without a usable display by aborting it, which would show as a crash
        // here; an orderly end proves that the shell noticed first.
        QCOMPARE(r.exitStatus, QProcess::NormalExit);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(QString::fromLocal8Bit(r.err).contains(message), r.err.constData());
    }

    // --tab picks the tab the picture shows; without it the first one.
    void tabBeforeScreenshot()
    {
        // A failed run yields a null image, which the checks below have to rule out, since two
        // null images compare as equal.
        const auto shot = [this](const QStringList& options) {
            const QString picture = newPath(QStringLiteral(".png"));
            const Run r = run(QStringList{QStringLiteral("--screenshot"), picture} + options);
            return r.exitCode == 0 ? QImage(picture) : QImage();
        };
        const QImage first = shot({});
        // "Home" is accepted with a capital, unlike application and theme names, and gives the
        // same picture as passing no tab at all.
        const QImage home = shot({QStringLiteral("--tab"), QStringLiteral("Home")});
        const QImage ai = shot({QStringLiteral("--tab"), QStringLiteral("ai")});
        // The AI tab answers to a second id, so both spellings must produce the same picture.
        const QImage aiById = shot({QStringLiteral("--tab"), QStringLiteral("ct_ai")});
        // Checking two of the four images is enough: home and aiById are compared with these two,
        // and a null image does not equal one that holds a picture.
        QVERIFY(!first.isNull() && !ai.isNull());
        QCOMPARE(home, first);
        QCOMPARE(aiById, ai);
        QVERIFY(ai != first);
    }

    // A huge id, name or key in a log line is cut, with its size named: a megabyte of input
    // never makes a megabyte line.
    void hugeInputMakesAShortLogLine_data()
    {
        QTest::addColumn<QString>("where"); // "click", "companion", "profile key", "open"
        QTest::addColumn<int>("size");
        // A million characters can be passed here because the text travels in a script or profile
        // file. The drop-down row puts it on the command line, where the system's limit for one
        // argument forces the smaller size.
        QTest::newRow("a clicked id") << "click" << 1000000;
        QTest::newRow("a companion signal") << "companion" << 1000000;
        QTest::newRow("a profile key") << "profile key" << 1000000;
        // The system takes no longer argument.
        QTest::newRow("an opened drop-down") << "open" << 100000;
    }

    void hugeInputMakesAShortLogLine()
    {
        QFETCH(QString, where);
        QFETCH(int, size);
        const QString huge(size, QChar('k'));
        QStringList arguments{"--app", "qor", "--dump"};
        // Click and companion names go into a one-step script and the drop-down's id onto the
        // command line; what is left is the profile row, in which the huge text is itself the key.
        if (where == "click" || where == "companion")
            arguments << "--script"
                      << writeScript({where == "click" ? QJsonObject{{"click", huge}}
                                                       : QJsonObject{{"companion", huge}}});
        else if (where == "open")
            arguments << "--open" << huge;
        else
            arguments << "--profile" << writeProfile(QJsonObject{{huge, true}});
        const Run r = run(arguments);
        // Just the end of the run is required, not a code, because some of these inputs are
        // refused and an unknown profile key is not.
        QVERIFY2(r.finished, qPrintable(r.describe()));
        // The expected form is a quote, the first 200 characters, an ellipsis, a quote and the
        // full length. For the clicked id that is 200 times "k", then "(1000000 characters)".
        const QString named = "\"" + huge.left(200) + QString("\u2026\" (%1 characters)").arg(size);
        QVERIFY2(std::any_of(r.log.cbegin(), r.log.cend(),
                             [&](const QString& line) { return line.contains(named); }),
                 qPrintable(r.log.join('\n').left(4000)));
        // Applies to all lines of the log, not just to the one that names the input, so a second
        // message quoting the text uncut is caught too. The texts printed on failure are cut as
        // well, to keep the test's own output readable.
        for (const QString& line : r.log)
            QVERIFY2(line.size() < 1024, qPrintable(line.left(300)));
        // Standard error gets a larger allowance than one log line, since it may hold several
        // messages.
        QVERIFY2(r.err.size() < 4096, r.err.left(300).constData());
    }

    void missingModuleLeavesNoEntry()
    {
        // An empty folder given as the addons root makes the module impossible to find without
        // touching the build.
        QTemporaryDir emptyAddons;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KHOST_ADDONS_DIR"), emptyAddons.path());
        const Run r = run({QStringLiteral("--dump")}, environment);
        // The shell carries on without its AI entry, so the run counts as successful although an
        // error is logged.
        QCOMPARE(r.exitCode, 0);
        const QString message =
            QStringLiteral("cannot load the AI entry module ktalvoentry; running without an AI "
                           "entry");
        QVERIFY2(QString::fromLocal8Bit(r.err).contains(message), r.err.constData());
        QVERIFY2(r.log.contains("error\tkhostshell\t" + message), qPrintable(r.log.join('\n')));

        // The entry is null rather than an object with empty members, and no commands are
        // registered. The tab itself remains with its text and an empty command list, because the
        // host makes it without the module's help.
        const QJsonObject dump = r.dump();
        QVERIFY2(dump.value("entry").isNull(), r.out.constData());
        QCOMPARE(dump.value("registeredCommands").toArray(), QJsonArray());
        QCOMPARE(dump.value("tab").toObject().value("text").toString(), QStringLiteral("AI"));
        QCOMPARE(dump.value("tab").toObject().value("commands").toArray(), QJsonArray());
    }

    // The module's own files damaged, missing or a FIFO: the shell starts (a FIFO opened as Qt
    // opens files would hold it for good), warns naming the file, and the AI tab is built with
    // the built-in look.
    void damagedModuleFiles_data()
    {
        QTest::addColumn<QString>("file");   // below addons/ktalvoentry/mui/
        QTest::addColumn<QString>("damage"); // "garbage", "cut", "fifo" or "missing"
        QTest::addColumn<bool>("xa");
        QTest::addColumn<QString>("warning");

        const QString icons = "; the AI tab is drawn without its icons";
        QTest::newRow("icons.data: garbage")
            << "default/icons.data"
            << "garbage" << false << "is not used: not a resource file" + icons;
        // Cutting leaves the first half of a valid file, so the header is recognised and the fault
        // shows only when one of its offsets is compared with the length. That is why this message
        // differs from the one for garbage.
        QTest::newRow("icons.data: cut short")
            << "default/icons.data"
            << "cut" << false
            << "is not used: damaged (an offset of its header is past its end)" + icons;
        QTest::newRow("icons.data: a FIFO")
            << "default/icons.data"
            << "fifo" << false << "is not used: not a regular file" + icons;
        QTest::newRow("icons.data: missing")
            << "default/icons.data"
            << "missing" << false << "is not used: no such file" + icons;
        // The cfgs_xa.data rows set the xa flag, because that file is the certified edition's
        // default configuration and other editions would start without complaint.
        QTest::newRow("cfgs_xa.data: garbage in the certified edition")
            << "cfgs/cfgs_xa.data"
            << "garbage" << true
            << "is not used: not a resource file; the certified edition has no default "
               "configuration";
        QTest::newRow("cfgs_xa.data: a FIFO in the certified edition")
            << "cfgs/cfgs_xa.data"
            << "fifo" << true
            << "is not used: not a regular file; the certified edition has no default "
               "configuration";
        // The garbage is a run of the letter x, so the JSON parser stops at the very first
        // character, which it reports as offset 1.
        QTest::newRow("theme.json: garbage")
            << "default/theme/theme.json"
            << "garbage" << false
            << "is damaged (illegal value at offset 1); its colours are not used";
        QTest::newRow("theme.json: a FIFO")
            << "default/theme/theme.json"
            << "fifo" << false << "(not a regular file); its colours are not used";
        // For the translation file the consequence is different: the texts stay as they are in the
        // source language and nothing about the drawing changes.
        QTest::newRow("ktalvoentry.qm: garbage") << "ktalvoentry.qm"
                                                 << "garbage" << false
                                                 << ": not a translation file; the texts stay "
                                                    "untranslated";
        QTest::newRow("ktalvoentry.qm: a FIFO")
            << "ktalvoentry.qm"
            << "fifo" << false << ": not a regular file; the texts stay untranslated";
    }

    void damagedModuleFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, damage);
        QFETCH(bool, xa);
        QFETCH(QString, warning);
        // The build's addons, but for a copy of the module's mui folder.
        QTemporaryDir addons;
        // Mirrors the built addons in a temporary folder so that the damage stays out of the
        // build. Other modules are linked as whole folders; ktalvoentry becomes a real folder with
        // linked libraries and copied data files, since a write through a link would change the
        // original.
        const QDir built(KTALVO_TEST_BIN_DIR "/addons");
        for (const QString& name : built.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (name != "ktalvoentry") {
                QVERIFY(QFile::link(built.filePath(name), addons.filePath(name)));
                continue;
            }
            QVERIFY(QDir().mkpath(addons.filePath("ktalvoentry")));
            const QDir module(built.filePath(name));
            for (const QString& library : module.entryList({"*.so"}, QDir::Files))
                QVERIFY(QFile::link(module.filePath(library),
                                    addons.filePath("ktalvoentry/" + library)));
            QDirIterator shipped(module.filePath("mui"), QDir::Files, QDirIterator::Subdirectories);
            while (shipped.hasNext()) {
                const QString from = shipped.next();
                // relativeFilePath() returns a path that starts with "mui/", and mid(4) drops
                // those four characters: "mui/default/icons.data" becomes "default/icons.data" and
                // is put below the copy's own mui folder.
                const QString to =
                    addons.filePath("ktalvoentry/mui/" + module.relativeFilePath(from).mid(4));
                QVERIFY(QDir().mkpath(QFileInfo(to).path()));
                QVERIFY(QFile::copy(from, to));
            }
        }
        const QString path = addons.filePath("ktalvoentry/mui/" + file);
        // The original bytes are read before the file goes away, because the damaged versions are
        // made from them: garbage keeps the length, and the cut version keeps the first half.
        QFile target(path);
        QVERIFY(target.open(QIODevice::ReadOnly));
        const QByteArray bytes = target.readAll();
        target.close();
        // Removal is all the "missing" rows need. It also has to come first for a FIFO, as
        // mkfifo() fails when the name is taken.
        QVERIFY(QFile::remove(path));
        if (damage == "garbage" || damage == "cut") {
            QVERIFY(target.open(QIODevice::WriteOnly));
            target.write(damage == "cut" ? bytes.left(bytes.size() / 2)
                                         : QByteArray(bytes.size(), 'x'));
            target.close();
        } else if (damage == "fifo") {
            // Nobody ever opens this FIFO for writing, so a plain blocking open for reading would
            // wait without end. The run's time limit turns that into a failure.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }

        // Chinese is chosen because a translation has to be wanted before the .qm file is looked
        // at; the other rows do not depend on the language.
        QJsonObject profile = ProfileBuilder::shipped();
        profile.insert("language", "zh_CN");
        if (xa) {
            // The switches object is read, extended and put back, so the switches the shipped
            // profile already sets stay in force.
            QJsonObject switches = profile.value("switches").toObject();
            switches.insert("AIProductCertify", true);
            profile.insert("switches", switches);
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KHOST_ADDONS_DIR"), addons.path());
        // 20 seconds instead of the usual 60: the FIFO rows would hang if the file were opened
        // carelessly, and the shorter limit reports that sooner.
        const Run r = run({"--app", "qor", "--profile", writeProfile(profile), "--dump"},
                          environment, QString(), 20000);
        QVERIFY2(r.finished && r.exitStatus == QProcess::NormalExit && r.exitCode == 0,
                 qPrintable(r.describe()));
        // For theme.json as a FIFO the warning is expected to name the folder that holds the file;
        // in the other rows it names the file itself.
        const QString named =
            file.endsWith("theme.json") && damage == "fifo" ? QFileInfo(path).path() : path;
        // Level, path and ending are tested on the same line, so a warning about another file
        // together with the right ending elsewhere cannot pass.
        QVERIFY2(std::any_of(r.log.cbegin(), r.log.cend(),
                             [&](const QString& line) {
                                 return line.startsWith("warning\t") && line.contains(named) &&
                                        line.endsWith(warning);
                             }),
                 qPrintable(r.log.join('\n')));
        const QJsonObject dump = r.dump();
        QVERIFY2(dump.value("entry").isObject(), r.out.constData());
        // The certified rows lose the only source of their default configuration, so an empty tab
        // is acceptable there. In the others the damage concerns looks or texts, and the commands
        // must still be present.
        if (!xa)
            QVERIFY(!dump.value("tab").toObject().value("commands").toArray().isEmpty());
    }

    // Where the entry's configuration comes from, seen from outside: the shipped defaults, an
    // online configuration, and the xa edition.
    void configurationSource_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("online"); // "", "visible" or "outsideEquity"
        QTest::addColumn<bool>("xa");
        // Empty means that the row does not say which category comes first, only that it is not
        // the online one.
        QTest::addColumn<QString>("firstCategory");
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<bool>("fallbackLogged");
        QTest::addColumn<bool>("onlineAsked");

        QTest::newRow("shipped default") << "qor"
                                         << "" << false << "" << true << true << true;
        QTest::newRow("online with a visible function")
            << "qor"
            << "visible" << false << "online_cat" << false << false << true;
        // The online document is served and parsed, but its one function belongs to a phase the
        // user is not in. Nothing visible is left in it, so the default configuration takes its
        // place and the fallback is logged.
        QTest::newRow("online outside the equity phase")
            << "qor"
            << "outsideEquity" << false << "" << true << true << true;
        // The certified rows get an online configuration as well, to show that it is ignored: with
        // "online_cat" on offer, the first category must still be the module's own.
        QTest::newRow("xa qor: the module's resource, no online request")
            << "qor"
            << "visible" << true << "ai_category_writing" << true << true << false;
        QTest::newRow("xa dek: the assistant service")
            << "dek"
            << "visible" << true << "" << true << true << false;
    }

    void configurationSource()
    {
        QFETCH(QString, app);
        QFETCH(QString, online);
        QFETCH(bool, xa);
        QFETCH(QString, firstCategory);
        QFETCH(bool, isDefault);
        QFETCH(bool, fallbackLogged);
        QFETCH(bool, onlineAsked);

        QJsonObject profile = ProfileBuilder::shipped();
        // Certified rows switch the edition on and also take the client library away. An online
        // request would then leave a line about the absent channel in the log, so no such line
        // means that none was made.
        if (xa) {
            QJsonObject switches = profile.value("switches").toObject();
            switches.insert("AIProductCertify", true);
            profile.insert("switches", switches);
            // Any online request would now say that it has no channel.
            profile.insert("missingLibraries", QJsonArray{"ktalvoclient"});
        }
        QStringList arguments{"--app", app, "--dump"};
        if (!online.isEmpty()) {
            // Chooses the phase by the row's text before the name online is reused: the object
            // declared on the next line shadows that string until the end of the block.
            const QString equity = online == "visible" ? "public_test" : "commercial_test";
            const QJsonObject online{{"title", "Online"}, {"equity_types", QJsonArray{equity}}};
            // The function must have an action, and both the function and its category carry the
            // same title and phase, so the category is visible exactly when its function is.
            const QJsonObject fn = configbuilder::function(
                "online_fn", configbuilder::with(online, {{"exec_action", "notify_business"}}));
            const QJsonObject cat = configbuilder::category("online_cat", {fn}, online);
            const QJsonObject doc = configbuilder::document({cat});
            arguments << "--online-config" << writeFile(QJsonDocument(doc).toJson());
        }
        arguments << "--profile" << writeProfile(profile);
        const Run r = run(arguments);
        QCOMPARE(r.exitCode, 0);

        const QJsonObject dump = r.dump();
        QCOMPARE(dump.value("entry").toObject().value("isDefaultConfig").toBool(), isDefault);
        const QJsonArray top = dump.value("config").toObject().value("child_list").toArray();
        // Checked first because top.first() below needs an element, and because an empty
        // configuration would satisfy the "not online_cat" branch without proving anything.
        QVERIFY2(!top.isEmpty(), r.out.constData());
        if (!firstCategory.isEmpty())
            QCOMPARE(top.first().toObject().value("ai_func_key").toString(), firstCategory);
        else
            QVERIFY(top.first().toObject().value("ai_func_key").toString() != "online_cat");
        // The expected text is one complete log line; its presence must match the row in both
        // directions, so a fallback in the "visible" row fails as much as a silent one in the
        // others.
        QCOMPARE(r.log.contains("info\tktalvoentry\tfunc: `anonymous-namespace'::getEntryConfig, "
                                "info: isExistChildEntryVisible false"),
                 fallbackLogged);
        // The right side comes out true in all five rows: the certified rows do not ask online,
        // and the others have the library, so the line about a null channel must not appear in any
        // of them.
        QCOMPARE(r.log.filter("talvochannel nullptr").isEmpty(), !onlineAsked || !xa);
    }

    void oneEntryShowPerDocument()
    {
        // The events file holds one JSON object per line. The empty piece after the last newline
        // parses to an empty object, whose name does not match, so it needs no special case here.
        const QString events = newPath(QStringLiteral(".events"));
        const Run r = run({QStringLiteral("--events"), events, QStringLiteral("--dump")});
        QCOMPARE(r.exitCode, 0);
        QFile file(events);
        QVERIFY(file.open(QIODevice::ReadOnly));
        int shows = 0;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QJsonObject event = QJsonDocument::fromJson(line).object();
            if (event.value("name").toString() != QLatin1String("ai_show"))
                continue;
            ++shows;
            QCOMPARE(event.value("fields").toObject().value("rp").toString(), QString("1000"));
            QCOMPARE(event.value("fields").toObject().value("comp").toString(), QString("qor"));
            QCOMPARE(event.value("sampling").toInt(), 1000);
        }
        // The loop checks the fields of each report it meets, and this count makes sure there was
        // exactly one; with none at all the loop would have checked nothing.
        QCOMPARE(shows, 1);
    }

    // The entry is shown once per document: each refresh while a document is active shows it
    // again, and only a document not reported before is reported.
    void entryShowIsReportedOncePerDocument()
    {
        QJsonArray steps;
        // The sequence covers a repeat (11, 11), a change to a new document (12) and returns to
        // both known ones. Of the five refreshes two may report, so the expected list has cf-11
        // and cf-12 once each after the document the window opened with.
        for (const int active : {11, 11, 12, 11, 12}) {
            QJsonArray documents;
            // Both documents are listed in each step and only the active mark moves, so a document
            // is not closed and reopened between steps; a new report could come only from the
            // change of the active one.
            for (const int id : {11, 12}) {
                documents << QJsonObject{{"id", id},
                                         {"cloudFileId", QStringLiteral("cf-%1").arg(id)},
                                         {"active", id == active}};
            }
            // A wait longer than the refresh period, so that the entry is shown again.
            steps << QJsonObject{{"profile", QJsonObject{{"documents", documents}}}}
                  << QJsonObject{{"wait", 600}};
        }
        const QString events = newPath(QStringLiteral(".events"));
        const Run r = run({"--script", writeScript(steps), "--events", events, "--dump"});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        QFile file(events);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The order matters as well as the number: ids are collected as they come in the file, so
        // a late or early report shows as a different list.
        QStringList shown;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QJsonObject event = QJsonDocument::fromJson(line).object();
            if (event.value("name").toString() == QLatin1String("ai_show"))
                shown << event.value("fields").toObject().value("cloud_file_id").toString();
        }
        // The profile's own document first, as the window opens.
        QCOMPARE(shown, (QStringList{"cf-1001", "cf-11", "cf-12"}));
    }

    void clickHandsTheFunctionToTheCompanion()
    {
        const Run r =
            run({QStringLiteral("--click"), QStringLiteral("chat_doc"), QStringLiteral("--dump")});
        QCOMPARE(r.exitCode, 0);
        QJsonObject trigger;
        // Keeps the last hand-off found. An empty object afterwards means there was none, which
        // the check below reports together with the dump.
        for (const QJsonValue& call : r.dump().value("companionJournal").toArray()) {
            if (call.toObject().value("method") == QLatin1String("triggerTalvo"))
                trigger = call.toObject();
        }
        QVERIFY2(!trigger.isEmpty(), r.out.constData());
        // A hand-off has three arguments: the name of the window, the visible key of the entry it
        // came from, and the parameters of the function.
        const QJsonArray args = trigger.value("args").toArray();
        QCOMPARE(args.at(0).toString(), QString("qor-window-1"));
        QCOMPARE(args.at(1).toString(), QString("qor_tabbarAIEntry_visible"));
        const QJsonObject params = args.at(2).toObject();
        // The set of parameters is compared as a whole, so a value added to the hand-off has to be
        // added here on purpose.
        QCOMPARE(keys(params),
                 (QSet<QString>{"ai_func_key", "custom_params", "plugin_name", "entry"}));
        QCOMPARE(params.value("ai_func_key").toString(), QString("chat_doc"));
        QCOMPARE(params.value("plugin_name").toString(), QString("ktaskpaneltalvo"));
        QCOMPARE(params.value("entry").toString(), QString("toolbar"));
        // The click is reported before the hand-off runs.
        QVERIFY(r.log.filter("ai_func_key is chat_doc").size() == 1);
    }

    void clickOnAnUnknownFunctionIsRefused()
    {
        const Run r = run({QStringLiteral("--click"), QStringLiteral("no_such_function"),
                           QStringLiteral("--dump")});
        // The id is checked against the tab before anything is clicked, so the run ends as a
        // refusal, with code 2 and without any dump.
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY(QString::fromUtf8(r.err).contains("no_such_function"));
    }

    void screenshotThenDump()
    {
        // Both outputs are asked for in one run; the picture goes to its file and standard output
        // must still hold nothing but the dump.
        const QString picture = newPath(QStringLiteral(".png"));
        const Run r = run({QStringLiteral("--screenshot"), picture, QStringLiteral("--dump")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.dumped(), r.out.constData());

        QImageReader reader(picture);
        QCOMPARE(reader.format(), QByteArray("png"));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        // Loose bounds that a main window fits and a stray popup or a single widget does not. They
        // also make the pixel loop below stay inside the image, since it reads 400 by 40 pixels.
        QVERIFY2(image.width() >= 1000 && image.width() <= 2000, qPrintable(picture));
        QVERIFY2(image.height() >= 300 && image.height() <= 1000, qPrintable(picture));
        // The ribbon's tab texts make the top strip more than a flat background.
        QSet<QRgb> colours;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 400; ++x)
                colours.insert(image.pixel(x, y));
        }
        // A flat strip would have one colour; the smoothed edges of letters alone bring in more
        // than four.
        QVERIFY2(colours.size() > 4, "the ribbon is blank");
    }

    // --open also drops the AI service page down, so that what it loads can be seen; a page
    // from the configuration that is not a web page is refused and the failure page shows.
    void openServicePage_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("loaded");
        // An empty url means that no online configuration is written, so the page comes from the
        // shipped defaults, and no refusal is expected.
        QTest::newRow("shipped defaults")
            << QString() << "https://assistant.example.invalid/privilege";
        QTest::newRow("local file") << "file:///etc/hostname" << QString();
        QTest::newRow("data") << "data:text/html,<b>x</b>" << QString();
        QTest::newRow("javascript") << "javascript:alert(1)" << QString();
    }

    void openServicePage()
    {
        QFETCH(QString, url);
        QFETCH(QString, loaded);
        const QString picture = newPath(QStringLiteral(".png"));
        // The page is opened through the drop-down of member_service. A screenshot replaces the
        // dump here, as the evidence is in the log.
        QStringList arguments{"--app", "qor", "--open", "member_service", "--screenshot", picture};
        if (!url.isEmpty()) {
            // Builds a configuration with a single function of the id the command line opens. Its
            // ai_privilege_url carries the row's address, the rest is what a large button needs to
            // be shown on the tab.
            const QJsonObject service = configbuilder::function(
                "member_service", {{"title", "Privileges"},
                                   {"button_type", "largeIcon"},
                                   {"custom_params", QJsonObject{{"ai_privilege_url", url}}}});
            const QJsonObject document = configbuilder::document(
                {configbuilder::category("membership", {service}, {{"title", "Membership"}})});
            arguments << "--online-config" << writeFile(QJsonDocument(document).toJson())
                      << "--profile" << writeProfile(ProfileBuilder::shipped());
        }
        const Run r = run(arguments);
        QVERIFY2(r.exitCode == 0, qPrintable(r.describe()));
        QVERIFY(!QImage(picture).isNull());

        // Put together from the row's address, so the log must quote what was refused. With an
        // empty url the line would quote nothing, and the comparison below then requires that it
        // is absent.
        const QString refusal =
            "warning\tktalvoentry\trefused URL \"" + url + "\": only http and https pages open";
        QCOMPARE(r.log.contains(refusal), !url.isEmpty());
        // The drop-down asked its web view for the page, which this display cannot draw.
        const QString reason = loaded.isEmpty() ? "not a URL" : "no web engine";
        const QString line = "warning\tkhost\tweb view ai_privilege_widget could not load \"" +
                             loaded + "\": " + reason;
        // In the refused rows the web view is given an empty address and says "not a URL"; in the
        // first row it names the page and lacks an engine. Both lines prove that the drop-down
        // opened and asked for something.
        QVERIFY2(r.log.contains(line), qPrintable(r.log.join('\n')));
    }

    // A configured page size beyond the screen opens the page within the screen, with a warning.
    void servicePageSizeIsBounded_data()
    {
        QTest::addColumn<QString>("size");
        // Three ways out of the permitted range: the largest value an int can hold, where adding a
        // margin would overflow, a size that is merely too big, and negative numbers.
        QTest::newRow("largest int") << "2147483647,2147483647";
        QTest::newRow("beyond any screen") << "30000,20000";
        QTest::newRow("negative") << "-5,-7";
    }
    void servicePageSizeIsBounded()
    {
        QFETCH(QString, size);
        const QString bin = qEnvironmentVariable("KTALVO_BIN_DIR");
        QFile shipped(bin + "/profiles/defaults/entry_qor.json");
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        // Takes the shipped configuration and swaps the one size in it, so everything else about
        // the page is as shipped. The quotes are part of the search, which keeps other numbers
        // from matching.
        const QByteArray config =
            shipped.readAll().replace("\"367,312\"", '"' + size.toUtf8() + '"');
        // Makes sure the replacement took place. If the shipped size changed, the text would be
        // left alone, and the run would test a size that is perfectly acceptable.
        QVERIFY(config.contains(size.toUtf8()));
        const QString picture = newPath(QStringLiteral(".png"));
        const Run r = run({"--app", "qor", "--online-config", writeFile(config), "--open",
                           "member_service", "--screenshot", picture});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        const QImage image(picture);
        QVERIFY(!image.isNull());
        // The main window and a drop-down no larger than the offscreen screen.
        QVERIFY2(image.width() < 4000 && image.height() < 4000,
                 qPrintable(QString("%1 by %2").arg(image.width()).arg(image.height())));
        // The warning has to quote the configured size, and the three texts are searched in one
        // line. The comparison with 0 means that it was found at all.
        QVERIFY2(logIndex(r.log, {"warning\tktalvoentry", "\"ai_privilege_size\" " + size,
                                  "is outside 0,0 to the screen's"}) >= 0,
                 qPrintable(r.log.join('\n')));
    }

    void screenshotThatCannotBeSaved()
    {
        // A folder that does not exist makes saving impossible while the command line itself is in
        // order.
        const QString picture = m_dir.filePath(QStringLiteral("no/such/folder/shot.png"));
        const Run r = run({QStringLiteral("--screenshot"), picture, QStringLiteral("--dump")});
        QVERIFY(r.finished);
        // Code 1 rather than 2: the run was accepted and carried out, and the output failed at the
        // end. The dump is held back as well, so a script cannot mistake the run for a complete
        // one.
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("cannot save the screenshot to"), r.err.constData());
        QVERIFY(!r.dumped());
    }

    // Lines that cannot be written are lost output, not a finished run.
    void lostOutputFailsTheRun_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("standardOutput"); // empty: read by the test
        QTest::addColumn<QString>("message");
        // /dev/full accepts being opened and fails on writing as if the disk had no room, so the
        // fault shows up when lines are written, not when the file is opened.
        QTest::newRow("events") << QStringList{"--events", "/dev/full", "--dump"} << ""
                                << "khostshell: cannot write the events to /dev/full: ";
        QTest::newRow("log") << QStringList{"--log", "/dev/full", "--dump"} << ""
                             << "khostshell: cannot write the log to /dev/full: ";
        QTest::newRow("log on standard output")
            << QStringList{"--log", "-"} << "/dev/full"
            << "khostshell: cannot write the log to standard output: ";
        // Here the dump's own channel fails, so the message can reach the caller only through
        // standard error.
        QTest::newRow("dump") << QStringList{"--dump"} << "/dev/full"
                              << "khostshell: cannot write the dump to standard output";
    }
    void lostOutputFailsTheRun()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, standardOutput);
        QFETCH(QString, message);
        // run() cannot be used: it would add a log file, and it has no means to connect standard
        // output to a device.
        QProcess process;
        // The redirection has to be in place before start(). Rows with an empty name keep the pipe
        // that the test holds open.
        if (!standardOutput.isEmpty())
            process.setStandardOutputFile(standardOutput);
        process.start(m_shell, arguments);
        QVERIFY(process.waitForFinished(60000));
        const QByteArray err = process.readAllStandardError();
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        // Losing output gives the same code as refused input, so a caller that checks the exit
        // code learns of it even when the work itself was done.
        QVERIFY2(process.exitCode() == 2, err.constData());
        QVERIFY2(err.contains(message.toUtf8()), err.constData());
    }

    // Windows nobody can see cannot be closed: a run that only clicks or runs steps ends after
    // them, whether the shell picked the offscreen platform itself or the user did.
    void stepsWithoutScreenEndTheRun_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("option");
        QTest::newRow("--click, no display") << QString() << "--click";
        QTest::newRow("--script, no display") << QString() << "--script";
        // The third row chooses the platform that the shell would pick by itself, to show that the
        // run ends because nobody can see the window and not because of who chose.
        QTest::newRow("--click, offscreen chosen") << "offscreen"
                                                   << "--click";
    }

    void stepsWithoutScreenEndTheRun()
    {
        QFETCH(QString, platform);
        QFETCH(QString, option);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        if (!platform.isEmpty())
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        // --click takes the id itself and --script the path of a file with a single click step, so
        // both forms do the same work.
        const QString value =
            option == "--click"
                ? QStringLiteral("chat_doc")
                : writeScript(QJsonArray{QJsonObject{{"click", QStringLiteral("chat_doc")}}});
        // Events are sent to standard output, which is free because no dump is asked for. The
        // click's event in it proves that the step ran before the shell ended.
        const Run r =
            run({option, value, QStringLiteral("--events"), QStringLiteral("-")}, environment);
        QVERIFY2(r.finished, qPrintable(r.describe()));
        QCOMPARE(r.exitStatus, QProcess::NormalExit);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains("\"name\":\"ai_click\""), qPrintable(r.describe()));
    }

    void windowSystemChoice_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("runs");
        QTest::newRow("no display, none chosen: offscreen") << QString() << true;
        // A platform that does not exist must reach Qt unchanged and stop the run; falling back to
        // offscreen would mean that the user's setting was ignored.
        QTest::newRow("the user's choice is kept") << "no-such-platform" << false;
    }

    void windowSystemChoice()
    {
        QFETCH(QString, platform);
        QFETCH(bool, runs);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        if (!platform.isEmpty())
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        const Run r = run({QStringLiteral("--dump")}, environment);
        QVERIFY(r.finished);
        // The three conditions are folded into one value because the failing row may end in
        // different ways, as a crash or as a refusal, and either counts as not running.
        const bool ran = r.exitStatus == QProcess::NormalExit && r.exitCode == 0 && r.dumped();
        QVERIFY2(ran == runs, qPrintable(r.describe()));
    }

    // A script that cannot be carried out as written is refused as a whole: nothing starts,
    // not even the steps before the faulty one.
    void malformedScriptsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("message");

        // A valid first step for the rows that put their fault second. Those rows expect "step 1",
        // and refusing them also shows that the good step is not executed beforehand.
        const QByteArray click = R"({"click": "chat_doc"}, )";
        QTest::newRow("not JSON") << QByteArray(R"([{"wait": 1},)") << "is not JSON";
        // Counted in the second line: a space, the brace in column 2, "wait" with its quotes in 3
        // to 8, a space in 9 and the number in 10, where the colon should be. Hence 2:10.
        QTest::newRow("not JSON on its second line")
            << QByteArray("[{\"wait\": 1},\n {\"wait\" 2}]")
            << "is not JSON: a colon after the key was expected at 2:10";
        QTest::newRow("an object, not an array")
            << QByteArray(R"({"click": "chat_doc"})") << "the top level must be an array of steps";
        QTest::newRow("step not an object") << "[" + click + R"("chat_doc"])"
                                            << "step 1: not an object";
        // A step without any action is an error of its own, distinct from a step with an unknown
        // key, and the message offers the possible actions.
        QTest::newRow("empty step") << QByteArray("[{}]") << "step 0: no action; use one of click";
        QTest::newRow("unknown key") << "[" + click + R"({"clik": "chat_doc"}])"
                                     << "step 1: unknown key \"clik\"";
        QTest::newRow("two actions") << QByteArray(R"([{"click": "chat_doc", "wait": 5}])")
                                     << "step 0: more than one action (\"click\" and \"wait\")";
        QTest::newRow("args without companion")
            << QByteArray(R"([{"click": "chat_doc", "args": []}])")
            << "step 0: \"args\" goes only with \"companion\"";
        QTest::newRow("click a number")
            << QByteArray(R"([{"click": 3}])") << "step 0: \"click\" must be a non-empty string";
        QTest::newRow("click nothing")
            << QByteArray(R"([{"click": ""}])") << "step 0: \"click\" must be a non-empty string";
        QTest::newRow("companion args not an array")
            << "[" + click + R"({"companion": "sigEquityStatusChanged", "args": 4}])"
            << "step 1: \"args\" must be an array";
        // This action has just one meaningful value, so false is refused instead of being read as
        // "do nothing".
        QTest::newRow("triggerEntry false") << QByteArray(R"([{"triggerEntry": false}])")
                                            << "step 0: \"triggerEntry\" must be true";
        QTest::newRow("account not an object")
            << QByteArray(R"([{"account": true}])") << "step 0: \"account\" must be an object";
        // loggedIn is required even when a user id is given, so that nobody is signed in by
        // implication.
        QTest::newRow("account without loggedIn")
            << QByteArray(R"([{"account": {"userId": "u-1"}}])")
            << "step 0: \"account\" needs \"loggedIn\"";
        QTest::newRow("loggedIn as text") << QByteArray(R"([{"account": {"loggedIn": "yes"}}])")
                                          << "step 0: \"account\".\"loggedIn\" must be a bool";
        QTest::newRow("userId a number")
            << QByteArray(R"([{"account": {"loggedIn": true, "userId": 7}}])")
            << "step 0: \"account\".\"userId\" must be a string";
        QTest::newRow("account's unknown key")
            << QByteArray(R"([{"account": {"loggedIn": true, "user": "u-1"}}])")
            << "step 0: unknown key \"user\" in \"account\"";
        QTest::newRow("manager event without type")
            << QByteArray(R"([{"managerEvent": {"app": "numo", "talvoId": "t"}}])")
            << "step 0: \"managerEvent\" needs \"eventType\"";
        QTest::newRow("manager event params an array")
            << QByteArray(R"([{"managerEvent": {"app": "numo", "talvoId": "t", "eventType": "e",
                                                "params": []}}])")
            << "step 0: \"managerEvent\".\"params\" must be an object";
        QTest::newRow("profile an array")
            << QByteArray(R"([{"profile": []}])") << "step 0: \"profile\" must be an object";
        // The run has one window, so the only valid index is 0 and the message shows the range
        // "from 0 to 0". This is found before the start, unlike closing the same window twice,
        // which stepsThatFailStopTheRun() covers.
        QTest::newRow("close a window that is not open")
            << "[" + click + R"({"closeWindow": 1}])"
            << "step 1: \"closeWindow\" must be a window index from 0 to 0";
        QTest::newRow("close a negative window")
            << QByteArray(R"([{"closeWindow": -1}])") << "\"closeWindow\" must be a window index";
        QTest::newRow("wait a fraction")
            << QByteArray(R"([{"wait": 1.5}])")
            << "step 0: \"wait\" must be a whole number of milliseconds from 0 to 60000";
        // 60001 is one more than the limit named in the row above, so the upper end of the range
        // is inclusive.
        QTest::newRow("wait too long")
            << QByteArray(R"([{"wait": 60001}])") << "\"wait\" must be a whole number";
        QTest::newRow("download anything but cancel or resume")
            << QByteArray(R"([{"download": "stop"}])")
            << "step 0: \"download\" must be \"cancel\" or \"resume\"";
    }

    void malformedScriptsAreRefused()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, message);
        // The bytes are written as they are, since writeScript() could not produce most of these
        // faults.
        const QString file = writeFile(script);
        const Run r = run({QStringLiteral("--script"), file, QStringLiteral("--dump")});
        QVERIFY(r.finished);
        QCOMPARE(r.exitCode, 2);
        const QString err = QString::fromLocal8Bit(r.err);
        // The message names the script before the fault, which matters to somebody who generates
        // several of them.
        QVERIFY2(err.contains("khostshell: script " + file), r.err.constData());
        QVERIFY2(err.contains(message), r.err.constData());
        QVERIFY(!r.dumped());
        // Refused before the profile was read or the module loaded.
        QVERIFY2(r.log.filter("starting").isEmpty(), qPrintable(r.log.join('\n')));
        QVERIFY2(r.log.filter("\tktalvoentry\t").isEmpty(), qPrintable(r.log.join('\n')));
    }

    // Only a regular file of a sensible size is read; a FIFO must not make the shell wait for
    // a writer, nor a device make it read without end.
    void unreadableFilesAreRefused_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("kind");
        // The text is a template with two places, filled in by the test once the path is known;
        // the folder and file names are made per row.
        QTest::addColumn<QString>("message"); // %1 the file, %2 the reason
        QTest::addColumn<QString>("reason");
        const QString script = QStringLiteral("cannot read script %1: %2");
        const QString profile = QStringLiteral("cannot read host profile %1: %2");
        QTest::newRow("script missing") << "--script"
                                        << "missing" << script << "no such file";
        QTest::newRow("script folder") << "--script"
                                       << "folder" << script << "not a regular file";
        QTest::newRow("script FIFO") << "--script"
                                     << "fifo" << script << "not a regular file";
        QTest::newRow("script device") << "--script"
                                       << "device" << script << "not a regular file";
        // The content is valid JSON, blanks between two brackets, so the size is the only ground
        // for refusing it.
        QTest::newRow("script over 1 MiB, though valid")
            << "--script"
            << "large" << script << "larger than 1 MiB";
        QTest::newRow("profile folder") << "--profile"
                                        << "folder" << profile << "not a regular file";
        QTest::newRow("profile FIFO") << "--profile"
                                      << "fifo" << profile << "not a regular file";
        QTest::newRow("profile device") << "--profile"
                                        << "device" << profile << "not a regular file";
        QTest::newRow("profile over 16 MiB, though valid")
            << "--profile"
            << "large" << profile << "larger than 16 MiB";
    }

    void unreadableFilesAreRefused()
    {
        QFETCH(QString, option);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(QString, reason);
        // "missing" matches none of the branches below: the name was handed out and nothing is
        // created there. "device" replaces the name with a device that yields bytes without end.
        QString path = newPath(QStringLiteral(".json"));
        // Scripts may have 1 MiB and profiles 16 MiB; the large file is built from the limit that
        // belongs to the row's option.
        const int limit = option == "--script" ? 1024 * 1024 : 16 * 1024 * 1024;
        if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        else if (kind == "fifo")
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        else if (kind == "device")
            path = QStringLiteral("/dev/zero");
        else if (kind == "large")
            path = writeFile((option == "--script" ? "[" : "{") + QByteArray(limit, ' ') +
                             (option == "--script" ? "]" : "}"));
        // The shorter limit of 20 seconds catches both ways of hanging, a FIFO without a writer
        // and a device without an end. finished is therefore the first thing to be checked.
        const Run r = run({option, path, QStringLiteral("--dump")},
                          QProcessEnvironment::systemEnvironment(), QString(), 20000);
        QVERIFY(r.finished);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(QString::fromLocal8Bit(r.err).contains(message.arg(path, reason)),
                 r.err.constData());
        QVERIFY(!r.dumped());
    }

    // An online configuration that is no regular file is not served; the shell goes on with
    // the assistant's default and closes down without waiting on it.
    void onlineConfigThatIsNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO") << "fifo"
                              << "not a regular file";
        QTest::newRow("device") << "device"
                                << "not a regular file";
        QTest::newRow("over 16 MiB") << "large"
                                     << "larger than 16 MiB";
    }

    void onlineConfigThatIsNoFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QString path = newPath(QStringLiteral(".json"));
        if (kind == "fifo")
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        else if (kind == "device")
            path = QStringLiteral("/dev/zero");
        else
            path = writeFile("{" + QByteArray(16 * 1024 * 1024, ' ') + "}");
        // The profile is passed explicitly, so the entry's own settings are the shipped ones and
        // the online file is the only thing out of order. Its largest form has 16 MiB of blanks
        // plus two braces, two bytes beyond the limit.
        const Run r = run({QStringLiteral("--online-config"), path, QStringLiteral("--profile"),
                           writeProfile(ProfileBuilder::shipped()), QStringLiteral("--dump")},
                          QProcessEnvironment::systemEnvironment(), QString(), 20000);
        QVERIFY2(r.finished, "the shell waited on the online configuration");
        // An unusable online configuration is treated like one that was not delivered: the run
        // succeeds, in contrast to an unusable script or profile.
        QCOMPARE(r.exitCode, 0);
        const QString warning =
            QStringLiteral("warning\tktalvoclient\tcannot read online configuration %1: %2")
                .arg(path, reason);
        QVERIFY2(r.log.contains(warning), qPrintable(r.log.join('\n')));
        const QJsonObject entry = r.dump().value("entry").toObject();
        // The entry says itself that it runs on the default configuration, and it stays visible to
        // the user.
        QCOMPARE(entry.value("isDefaultConfig").toBool(), true);
        QCOMPARE(entry.value("visible").toBool(), true);
    }

    // A relative KHOST_ADDONS_DIR names a folder beside the program, never one of the working
    // directory: a decoy "addons" folder there is not looked at.
    void relativeAddonsRootStandsBesideTheProgram()
    {
        // The decoy contains a folder of the module's name with nothing in it. If the shell looked
        // there, loading would fail with the message that is searched for below.
        QTemporaryDir workingDir;
        QVERIFY(QDir(workingDir.path()).mkpath(QStringLiteral("addons/ktalvoentry")));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KHOST_ADDONS_DIR"), QStringLiteral("addons"));
        // The third argument makes the decoy's parent the working directory, so a path taken
        // relative to it would lead straight to the decoy.
        const Run r = run({QStringLiteral("--dump")}, environment, workingDir.path());
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(!r.err.contains("cannot load the AI entry module"), r.err.constData());
        const QJsonObject dump = r.dump();
        QCOMPARE(dump.value("entry").toObject().value("class").toString(),
                 QStringLiteral("KQorTalvoCommand"));
        // Four registered commands show that the real module was loaded, not merely that no error
        // was printed.
        QCOMPARE(dump.value("registeredCommands").toArray().size(), 4);
    }

    // A step that is well formed but cannot be carried out stops the run where it stands.
    void stepsThatFailStopTheRun_data()
    {
        QTest::addColumn<QJsonArray>("steps");
        QTest::addColumn<QString>("message");
        // The harmless first step moves the faulty one to index 1, so the message proves that the
        // count follows the script.
        QTest::newRow("unknown function")
            << QJsonArray{QJsonObject{{"wait", 0}}, QJsonObject{{"click", "no_such_function"}}}
            << "step 1: the AI tab has no command \"no_such_function\"";
        QTest::newRow("unknown companion signal")
            << QJsonArray{QJsonObject{{"companion", "sigNoSuchSignal"}}}
            << "step 0: the companion refused \"sigNoSuchSignal\"";
        // The signal exists and the number of arguments is right, but a text is given where a
        // number is expected; the next row leaves the argument out. Both are refused like an
        // unknown signal.
        QTest::newRow("companion argument of the wrong type")
            << QJsonArray{QJsonObject{{"companion", "sigEquityStatusChanged"},
                                      {"args", QJsonArray{"two"}}}}
            << "step 0: the companion refused \"sigEquityStatusChanged\"";
        QTest::newRow("companion argument missing")
            << QJsonArray{QJsonObject{{"companion", "sigEquityStatusChanged"}}}
            << "step 0: the companion refused \"sigEquityStatusChanged\"";
        // Both steps are valid when the script is checked, as window 0 exists at the start. The
        // second can fail only when it is its turn.
        QTest::newRow("window closed twice")
            << QJsonArray{QJsonObject{{"closeWindow", 0}}, QJsonObject{{"closeWindow", 0}}}
            << "step 1: window 0 is already closed";
        QTest::newRow("click with every window closed")
            << QJsonArray{QJsonObject{{"closeWindow", 0}}, QJsonObject{{"click", "chat_doc"}}}
            << "step 1: no window is open";
        QTest::newRow("entry with every window closed")
            << QJsonArray{QJsonObject{{"closeWindow", 0}}, QJsonObject{{"triggerEntry", true}}}
            << "step 1: no window is open";
        // Well-formed, but there is nothing to cancel. The download step depends on the state of
        // the run, so it cannot be judged in advance.
        QTest::newRow("cancel without a download")
            << QJsonArray{QJsonObject{{"download", "cancel"}}}
            << "step 0: no plug-in download is running";
        QTest::newRow("resume without a download")
            << QJsonArray{QJsonObject{{"download", "resume"}}}
            << "step 0: no plug-in download is running";
    }

    void stepsThatFailStopTheRun()
    {
        QFETCH(QJsonArray, steps);
        QFETCH(QString, message);
        const QString file = writeScript(steps);
        const Run r = run({QStringLiteral("--script"), file, QStringLiteral("--dump")});
        QVERIFY(r.finished);
        QCOMPARE(r.exitCode, 2);
        // The same text is looked for on standard error with the program's name in front and in
        // the log at error level, so it is found whether a person or a log reader looks for it.
        const QString line = "khostshell: script " + file + ": " + message;
        QVERIFY2(QString::fromLocal8Bit(r.err).contains(line), r.err.constData());
        QVERIFY2(!r.log.filter("error\tkhostshell\tscript " + file).isEmpty(),
                 qPrintable(r.log.join('\n')));
        QVERIFY(!r.dumped());
    }

    // Every window has its own ribbon and entry; closing one leaves the others' entry, tab,
    // translation and instance object working, and a click still reaches the companion.
    void windowsLiveOnTheirOwn_data()
    {
        QTest::addColumn<QJsonArray>("steps");
        QTest::addColumn<QList<int>>("open");
        QTest::newRow("both open") << QJsonArray() << QList<int>{0, 1};
        QTest::newRow("first closed")
            << QJsonArray{QJsonObject{{"closeWindow", 0}}} << QList<int>{1};
        QTest::newRow("second closed")
            << QJsonArray{QJsonObject{{"closeWindow", 1}}} << QList<int>{0};
    }

    void windowsLiveOnTheirOwn()
    {
        QFETCH(QJsonArray, steps);
        QFETCH(QList<int>, open);
        // A run with one window supplies the reference: each window that stays open must show the
        // same entry and tab as a window that was alone from the start.
        const Run single = run({QStringLiteral("--dump")});
        QCOMPARE(single.exitCode, 0);

        // Time for the periodic refresh to reach the windows that are left, then a click.
        steps << QJsonObject{{"wait", 600}} << QJsonObject{{"click", "chat_doc"}};
        // The click is the last step and carries no window of its own, so it goes to a window that
        // is still open.
        const Run r =
            run({QStringLiteral("--windows"), QStringLiteral("2"), QStringLiteral("--script"),
                 writeScript(steps), QStringLiteral("--dump")});
        QCOMPARE(r.exitCode, 0);
        const QJsonObject dump = r.dump();
        const QJsonArray windows = dump.value("windows").toArray();
        QCOMPARE(windows.size(), open.size());
        // Positions in the dump follow the open windows, while "index" keeps the number from the
        // start: with window 0 closed, the first element has index 1.
        for (int i = 0; i < open.size(); ++i) {
            const QJsonObject window = windows.at(i).toObject();
            QCOMPARE(window.value("index").toInt(-1), open.at(i));
            QCOMPARE(window.value("entry").toObject(), single.dump().value("entry").toObject());
            QCOMPARE(window.value("tab").toObject(), single.dump().value("tab").toObject());
        }
        // The entry and tab at the top of the dump belong to the first window that is still open,
        // not to window 0 as such.
        QCOMPARE(dump.value("entry"), windows.first().toObject().value("entry"));
        QCOMPARE(dump.value("tab"), windows.first().toObject().value("tab"));
        const QJsonArray objects = dump.value("instanceObjects").toArray();
        QVERIFY2(objects.contains(QStringLiteral("ktalvoentry")), r.out.constData());
        QVERIFY2(objects.contains(QStringLiteral("ktalvoentrylite")), r.out.constData());
        const QList<QJsonObject> triggers = calls(dump, QStringLiteral("triggerTalvo"));
        // One click gives one hand-off, however many windows have an entry that could have
        // answered.
        QCOMPARE(triggers.size(), 1);
        QCOMPARE(triggers.first().value("args").toArray().at(2).toObject().value("ai_func_key"),
                 QJsonValue("chat_doc"));
    }

    // The host refreshes the AI tab's commands, not only the entry: a switch shows the
    // assistant manager's state, at start-up and after the state changed.
    void aiTabCommandsAreRefreshed_data()
    {
        QTest::addColumn<bool>("onAtStart");
        QTest::addColumn<bool>("turnedOff");
        QTest::addColumn<bool>("checked");
        QTest::newRow("on") << true << false << true;
        QTest::newRow("off") << false << false << false;
        QTest::newRow("turned off while running") << true << true << false;
    }

    void aiTabCommandsAreRefreshed()
    {
        QFETCH(bool, onAtStart);
        QFETCH(bool, turnedOff);
        QFETCH(bool, checked);
        QJsonObject profile = ProfileBuilder::shipped();
        // QJsonObject is a value type, so each level is copied out, changed and put back; changing
        // numo alone would leave the profile as it was.
        QJsonObject assistant = profile.value("assistant").toObject();
        QJsonObject numo = assistant.value("numo").toObject();
        numo.insert("switchStates", QJsonObject{{"ai_numo_cell_entry", onAtStart}});
        assistant.insert("numo", numo);
        profile.insert("assistant", assistant);
        QStringList arguments{"--app", "numo", "--profile", writeProfile(profile), "--dump"};
        if (turnedOff) {
            // The step sends the whole numo object and not just the switch. A profile step merges
            // one level deep, so a shorter object would replace numo and lose the rest of it. The
            // wait then gives the periodic refresh time to reach the tab.
            numo.insert("switchStates", QJsonObject{{"ai_numo_cell_entry", false}});
            const QJsonArray steps{
                QJsonObject{{"profile", QJsonObject{{"assistant", QJsonObject{{"numo", numo}}}}}},
                QJsonObject{{"wait", 600}}};
            arguments << "--script" << writeScript(steps);
        }
        const Run r = run(arguments);
        QCOMPARE(r.exitCode, 0);

        QJsonObject cell;
        QList<QJsonArray> lists{r.dump().value("tab").toObject().value("commands").toArray()};
        while (!lists.isEmpty()) {
            // takeFirst() hands the loop an array of its own, so appending the children to the
            // queue inside the loop does not disturb it. The walk goes level by level and ends
            // when no list is left.
            for (const QJsonValue& value : lists.takeFirst()) {
                if (value.toObject().value("id") == QLatin1String("ai_numo_cell_entry"))
                    cell = value.toObject();
                lists << value.toObject().value("children").toArray();
            }
        }
        QVERIFY2(!cell.isEmpty(), r.out.constData());
        // The default is the opposite of what is expected, so an absent "checked" member fails in
        // each of the three rows.
        QCOMPARE(cell.value("checked").toBool(!checked), checked);
    }

    // A function inside a drop-down is reached as a person reaches it: the drop-down opens
    // (its page is reported), the pointer rests on the row (hover), then the click.
    void dropDownClickInUserOrder_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("function");
        // The second row of the menu is chosen in one case and the first in the other, so the
        // pointer must find the right row and not simply the top one.
        QTest::newRow("qor, second row") << "qor"
                                         << "ai_rewrite"
                                         << "ai_expand";
        QTest::newRow("numo, first row") << "numo"
                                         << "ai_process_data"
                                         << "ai_table_summary";
    }

    void dropDownClickInUserOrder()
    {
        QFETCH(QString, app);
        QFETCH(QString, directory);
        QFETCH(QString, function);
        const QString events = newPath(QStringLiteral(".events"));
        // --click names only the function. Opening the drop-down that contains it is up to the
        // shell.
        const Run r = run({"--app", app, "--events", events, "--click", function, "--dump"});
        QCOMPARE(r.exitCode, 0);

        // Three positions in the log stand for the three stages. Each one is the first matching
        // line, and the test requires them to be found and to be in increasing order.
        const int pageShow = logIndex(r.log, {"page_name is AIGlobalEntry|" + directory});
        const int hover =
            logIndex(r.log, {"ai_globalentrypanel_hover_pc", "\"ai_func_hover_status\":true",
                             "\"ai_func_key\":\"" + function + "\""});
        const int click = logIndex(r.log, {"ai_func_key is " + function});
        // pageShow is the only one compared with 0; the other two must be greater than their
        // predecessor, which rules out -1 for them.
        QVERIFY2(pageShow >= 0 && hover > pageShow && click > hover,
                 qPrintable(QStringLiteral("page %1, hover %2, click %3\n%4")
                                .arg(pageShow)
                                .arg(hover)
                                .arg(click)
                                .arg(r.log.join('\n'))));
        // Only the row under the pointer was hovered.
        QCOMPARE(r.log.filter("ai_globalentrypanel_hover_pc").size(),
                 r.log.filter("\"ai_func_key\":\"" + function + "\"").filter("hover_pc").size());

        QFile file(events);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList reports;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QJsonObject event = QJsonDocument::fromJson(line).object();
            const QJsonObject fields = event.value("fields").toObject();
            // A report about the drop-down's page is kept as "page" and one about the function as
            // "function"; everything else in the file, such as start-up reports, is passed over.
            if (fields.value("page_name") == "AIGlobalEntry|" + directory)
                reports << event.value("name").toString() + " page";
            if (fields.value("function_name") == function)
                reports << event.value("name").toString() + " function";
        }
        // Nothing but the page show and the click may be reported for the two names, and in this
        // order: a second show caused by the hover would lengthen the list.
        QCOMPARE(reports, (QStringList{"ai_funcshow page", "ai_click function"}));

        const QList<QJsonObject> triggers = calls(r.dump(), QStringLiteral("triggerTalvo"));
        QCOMPARE(triggers.size(), 1);
        const QJsonObject params = triggers.first().value("args").toArray().at(2).toObject();
        QCOMPARE(params.value("ai_func_key").toString(), function);
        QCOMPARE(params.value("entry").toString(), QString("toolbar"));
    }

    // The companion's two query signals come back filled; the dump keeps them in order.
    void companionQueriesAreRecorded()
    {
        // The middle step is a signal too but asks nothing. With three steps and two recorded
        // queries, the dump shows that plain notifications are kept out of the list.
        const QJsonArray steps{
            QJsonObject{{"companion", "sigQueryFunctionInfo"}, {"args", QJsonArray{"ai_summary"}}},
            QJsonObject{{"companion", "sigEquityStatusChanged"}, {"args", QJsonArray{2}}},
            QJsonObject{{"companion", "sigGetFirstValidTaskPanelFuncEntryInfo"}}};
        const Run r =
            run({QStringLiteral("--script"), writeScript(steps), QStringLiteral("--dump")});
        QCOMPARE(r.exitCode, 0);
        const QJsonArray queries = r.dump().value("queries").toArray();
        QCOMPARE(queries.size(), 2);
        const QJsonObject byKey = queries.at(0).toObject();
        // A recorded query consists of the signal, the arguments that came with it and what the
        // entry filled in, with nothing else.
        QCOMPARE(keys(byKey), (QSet<QString>{"signal", "args", "filled"}));
        QCOMPARE(byKey.value("signal").toString(), QString("sigQueryFunctionInfo"));
        QCOMPARE(byKey.value("args").toArray(), (QJsonArray{"ai_summary"}));
        QCOMPARE(byKey.value("filled").toObject().value("ai_func_key").toString(),
                 QString("ai_summary"));
        const QJsonObject first = queries.at(1).toObject();
        QCOMPARE(first.value("signal").toString(),
                 QString("sigGetFirstValidTaskPanelFuncEntryInfo"));
        QCOMPARE(first.value("args").toArray(), QJsonArray());
        // Which function comes first depends on the shipped configuration, so it is enough that
        // one was filled in.
        QVERIFY2(!first.value("filled").toObject().value("ai_func_key").toString().isEmpty(),
                 r.out.constData());
    }

    // A profile step merges its keys one level deep and sets the profile again: keys of an
    // object it does not name stay.
    void profileStepMergesOneLevel()
    {
        // The profile begins with one instance object, and the step names a different one. Both
        // must exist at the end: replacing instanceObjects as a whole would have dropped the
        // first.
        QJsonObject profile = ProfileBuilder::shipped();
        profile.insert("instanceObjects",
                       QJsonObject{{"OfficialDocIntegration",
                                    QJsonObject{{"isActiveDocOfficialModeUI", false},
                                                {"isActiveDocOfficialMode", false}}}});
        const QJsonArray steps{QJsonObject{
            {"profile", QJsonObject{{"instanceObjects",
                                     QJsonObject{{"qoraigcplugininstance",
                                                  QJsonObject{{"lastFuncName", "public"}}}}}}}}};
        const Run r =
            run({"--profile", writeProfile(profile), "--script", writeScript(steps), "--dump"});
        QCOMPARE(r.exitCode, 0);
        const QJsonArray objects = r.dump().value("instanceObjects").toArray();
        QVERIFY2(objects.contains(QStringLiteral("OfficialDocIntegration")), r.out.constData());
        QVERIFY2(objects.contains(QStringLiteral("qoraigcplugininstance")), r.out.constData());
    }

    // The equity the companion answers changes with the profile; the entry reads it again
    // when the companion says it changed.
    void equityChangeReachesTheEntry()
    {
        // The order counts. The profile step changes what the companion will answer, and the
        // signal makes the entry ask; sent first, the signal would find the old value.
        const QJsonArray steps{
            QJsonObject{{"profile", QJsonObject{{"companion", QJsonObject{{"equityStatus", 4}}}}}},
            QJsonObject{{"companion", "sigEquityStatusChanged"}, {"args", QJsonArray{4}}}};
        const Run r =
            run({QStringLiteral("--script"), writeScript(steps), QStringLiteral("--dump")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.dump().value("entry").toObject().value("equityStatus").toInt(), 4);
    }

    void managerEventNeedsAManager_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<bool>("warned");
        // The shipped profile gives numo an assistant manager, qor a plain service.
        QTest::newRow("numo's manager") << "numo" << false;
        QTest::newRow("qor has none") << "qor" << true;
    }

    void managerEventNeedsAManager()
    {
        QFETCH(QString, app);
        QFETCH(bool, warned);
        const QJsonArray steps{
            QJsonObject{{"managerEvent", QJsonObject{{"app", app},
                                                     {"talvoId", "talvo-1"},
                                                     {"eventType", "ai_settings_changed"},
                                                     {"params", QJsonObject{{"on", true}}}}}}};
        // The path is part of the expected warning, so the script is written before the run and
        // its name kept.
        const QString file = writeScript(steps);
        const Run r = run({"--app", app, "--script", file, "--dump"});
        // An event without a receiver is no failure of the step: the run goes on to a normal end,
        // and the log tells that nothing was sent.
        QCOMPARE(r.exitCode, 0);
        const QStringList warnings =
            r.log.filter("warning\tkhostshell\tscript " + file + ": step 0: " + app +
                         " has no assistant manager; event \"ai_settings_changed\" not sent");
        // The count is checked in both rows, so numo's run proves that the warning is absent when
        // there is a manager.
        QCOMPARE(warnings.size(), warned ? 1 : 0);
    }

    // The assistant's pane opens from the AI tab: the companion is told, the user's access is
    // checked, and the host shows the pane with the function's page.
    void clickOpensTheAssistantPane()
    {
        const Run r =
            run({QStringLiteral("--click"), QStringLiteral("chat_doc"), QStringLiteral("--dump")});
        QCOMPARE(r.exitCode, 0);
        const QJsonObject dump = r.dump();

        // Only the two calls of interest are kept, in the order of the journal. The access check
        // has to follow the hand-off.
        QStringList order;
        for (const QJsonValue& call : dump.value("companionJournal").toArray()) {
            const QString method = call.toObject().value("method").toString();
            if (method == QLatin1String("triggerTalvo") || method == QLatin1String("checkAIAccess"))
                order << method;
        }
        QCOMPARE(order, (QStringList{"triggerTalvo", "checkAIAccess"}));
        const QJsonObject request =
            calls(dump, "checkAIAccess").first().value("args").toArray().at(0).toObject();
        // The names of the request's members are fixed as a set. Of the values only the component
        // is compared, which must be the running application.
        QCOMPARE(keys(request), (QSet<QString>{"entryId", "comp", "open_position", "product_name",
                                               "ai_type", "intention_code"}));
        QCOMPARE(request.value("comp").toString(), QString("qor"));

        // Looks for the moment at which the host activated the pane's command. The properties
        // recorded with it show what the pane was told.
        QJsonObject paneTrigger;
        for (const QJsonValue& entry : dump.value("hostJournal").toArray()) {
            if (entry.toObject().value("call") == QLatin1String("trigger") &&
                entry.toObject().value("command") == QLatin1String("TpTalvo"))
                paneTrigger = entry.toObject();
        }
        QVERIFY2(!paneTrigger.isEmpty(), r.out.constData());
        const QJsonObject properties = paneTrigger.value("properties").toObject();
        QCOMPARE(properties.value("__trigger_source__").toString(), QString("toolbar"));
        QCOMPARE(properties.value("plugin_name").toString(), QString("ktaskpaneltalvo"));

        const QJsonObject pane = dump.value("taskPane").toObject();
        // A closed pane has 0 here, as dumpStructure() expects; after the click the count is 2,
        // and the active command names the pane.
        QCOMPARE(pane.value("visible").toInt(), 2);
        QCOMPARE(pane.value("activeCommand").toString(), QString("TpTalvo"));
        QCOMPARE(pane.value("paneCommand")
                     .toObject()
                     .value("properties")
                     .toObject()
                     .value("ai_func_key"),
                 QJsonValue("chat_doc"));
        // The pane made the document's web view; the shipped profile has it ready at once.
        const QJsonArray views = pane.value("webViews").toArray();
        QCOMPARE(views.size(), 1);
        const QJsonObject view = views.first().toObject();
        QCOMPARE(keys(view), (QSet<QString>{"docId", "talvoId", "state"}));
        // The document id is made at run time, so its value cannot be compared. Converting it and
        // keeping only the success flag checks that it is a number.
        bool numeric = false;
        view.value("docId").toString().toULongLong(&numeric);
        QVERIFY2(numeric, r.out.constData());
        QVERIFY(!view.value("talvoId").toString().isEmpty());
        QCOMPARE(view.value("state").toString(), QString("Inited"));
    }

    // A function the companion triggered from a shortcut leaves its caller behind: the next
    // click is handed over as coming from the shortcut too.
    void shortcutCallerCarriesOver()
    {
        // The first step names the shortcut as the caller, the second is an ordinary click.
        // Without the carry-over the click would be handed over as "toolbar", as
        // clickHandsTheFunctionToTheCompanion() expects.
        const QJsonArray steps{QJsonObject{{"companion", "sigTriggerAiFunc"},
                                           {"args", QJsonArray{"KShortcut", "ai_summary"}}},
                               QJsonObject{{"click", "chat_doc"}}};
        const Run r =
            run({QStringLiteral("--script"), writeScript(steps), QStringLiteral("--dump")});
        QCOMPARE(r.exitCode, 0);
        QString entry;
        // The first step causes a hand-off as well. Picking by function key leaves that one out
        // and looks only at the click that followed.
        for (const QJsonObject& call : calls(r.dump(), "triggerTalvo")) {
            const QJsonObject params = call.value("args").toArray().at(2).toObject();
            if (params.value("ai_func_key") == QLatin1String("chat_doc"))
                entry = params.value("entry").toString();
        }
        QCOMPARE(entry, QString("shortcut"));
    }

    // In the intranet edition the entry learns of a login from the login notifier, which the
    // account step fires along with the account service.
    // A companion request reaches the entry of every main window; with three windows it is
    // carried out as often, and answered the same, as with one, by the current window's entry.
    // What it leads to is what the run shows beyond a run without it: windows alike answer
    // alike, but each entry that answers writes its own lines.
    void broadcastActsOnce_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<bool>("intranet");
        QTest::addColumn<QJsonArray>("steps");
        // What the request must lead to once ("error lines" none).
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("times");
        // Builds a companion step. args is written even when it is empty, so signals without
        // parameters have the same form as the others.
        const auto companion = [](const char* signal, const QJsonArray& args = QJsonArray()) {
            return QJsonObject{{"companion", signal}, {"args", args}};
        };
        QTest::newRow("trigger a function")
            << "qor" << false << QJsonArray{companion("sigTriggerAiFunc", {"", "ai_polish"})}
            << "triggerTalvo" << 1;
        // The settings function is not handed over like ai_polish in the row above; outside the
        // intranet it ends in a call for the companion's own settings widget.
        QTest::newRow("trigger the settings function")
            << "qor" << false << QJsonArray{companion("sigTriggerAiFunc", {"", "ai_func_setting"})}
            << "showAISettingWidget" << 1;
        QTest::newRow("intranet settings dialog")
            << "qor" << true << QJsonArray{companion("sigShowAISettingsOnIntranet")}
            << "dialogs opened" << 1;
        QTest::newRow("show request")
            << "qor" << false
            << QJsonArray{companion("sigShowQORTalvoAI",
                                    {QJsonObject{{"ai_func_key", "chat_doc"}}})}
            << "checkAIAccess" << 1;
        // The presentation handles the request before the common entry does.
        QTest::newRow("presentation show request")
            << "dek" << false
            << QJsonArray{companion("sigShowQORTalvoAI",
                                    {QJsonObject{{"ai_func_key", "dek_content_generate"}}})}
            << "showTalvoAigcBox" << 1;
        QTest::newRow("failed certification")
            << "qor" << false << QJsonArray{companion("sigCertificationFinish", {false})}
            << "error lines" << 0;
        // Two signals are sent, each of which must be recorded once, so the expected number is 2
        // whatever the number of windows.
        QTest::newRow("function queries")
            << "qor" << false
            << QJsonArray{companion("sigQueryFunctionInfo", {"ai_summary"}),
                          companion("sigGetFirstValidTaskPanelFuncEntryInfo")}
            << "queries" << 2;
        // An ordinary click is no broadcast. It is included to show that several windows do not
        // add errors to it either.
        QTest::newRow("ordinary click")
            << "qor" << false << QJsonArray{QJsonObject{{"click", "ai_continue_writing"}}}
            << "error lines" << 0;
    }

    void broadcastActsOnce()
    {
        QFETCH(QString, app);
        QFETCH(bool, intranet);
        QFETCH(QJsonArray, steps);
        QFETCH(QString, outcome);
        QFETCH(int, times);
        // The intranet row uses the profile file that comes with the build, since that edition
        // needs more than one changed setting; the others write out the shipped default.
        const QString profile =
            intranet ? qEnvironmentVariable("KTALVO_BIN_DIR") + "/profiles/intranet.json"
                     : writeProfile(ProfileBuilder::shipped());
        const QString script = writeScript(steps);
        // What a request led to: the companion's and the host's calls, dialogs, answers, errors,
        // the lines written after start-up (idle: the same windows without the request).
        const auto results = [](const Run& r, const Run& idle) {
            // Reduces a run to numbers that can be compared between one window and three. Log
            // lines are counted as the difference from the idle run, because three windows write
            // more at start-up than one.
            const QJsonObject dump = r.dump();
            QMap<QString, int> counts;
            for (const char* method :
                 {"triggerTalvo", "checkAIAccess", "showAISettingWidget", "checkAIAccessCallback"})
                counts.insert(method, calls(dump, method).size());
            // Each host call is counted under its own name. The map supplies 0 for a name it meets
            // for the first time, so no list of calls has to be kept here.
            for (const QJsonValue& entry : dump.value("hostJournal").toArray())
                ++counts[entry.toObject().value("call").toString()];
            counts.insert("modal dialogs", dump.value("modalDialogs").toArray().size());
            const QRegularExpression error("^error\t");
            // Subtracting the idle run's errors leaves those the request caused, which must not be
            // hidden by or blamed on messages from start-up.
            counts.insert("error lines",
                          r.log.filter(error).size() - idle.log.filter(error).size());
            counts.insert("queries", dump.value("queries").toArray().size());
            // A dialog opened after the run is over is closed at once, and only the log tells.
            counts.insert("dialogs opened", r.log.filter("modal dialog KTalvoSetting").size());
            counts.insert("lines after start-up", r.log.size() - idle.log.size());
            // The queries are returned as they are, besides their number, so the answers
            // themselves are compared too.
            return qMakePair(counts, dump.value("queries").toArray());
        };
        // Starts the application with the given number of windows. The script parameter named
        // steps hides the row's column of that name inside this function.
        const auto runIn = [&](const QString& windows, const QString& steps) {
            const Run r = run({"--app", app, "--profile", profile, "--windows", windows, "--script",
                               steps, "--dump"});
            // QVERIFY2 contains a bare return, which a function returning a Run does not allow.
            // Inside the small lambda it only leaves the lambda; the failure is recorded and
            // looked up further down.
            [&] { QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe())); }();
            return r;
        };
        // A script without steps gives runs that differ from the tested ones only in the request,
        // which is what the subtraction needs.
        const QString idle = writeScript(QJsonArray());
        const Run one = runIn("1", script);
        const Run three = runIn("3", script);
        const Run oneIdle = runIn("1", idle);
        const Run threeIdle = runIn("3", idle);
        // A failure inside runIn() does not leave this function by itself, so it is looked for
        // here, before results from broken runs are compared.
        if (QTest::currentTestFailed())
            return;
        // First the absolute number with one window, then equality between three windows and one.
        // Together they exclude both a request carried out three times and one carried out not at
        // all.
        QCOMPARE(results(one, oneIdle).first.value(outcome), times);
        QCOMPARE(results(three, threeIdle), results(one, oneIdle));
        // Background windows may say so while they start, not when a request comes.
        QVERIFY2(three.log.filter("mainWindow != curWindow").size() ==
                     threeIdle.log.filter("mainWindow != curWindow").size(),
                 qPrintable(three.log.join('\n')));
        // The first window in the dump is the current one in this run, as no step changes it; each
        // hand-off must name it as its origin.
        const QString current = three.dump()
                                    .value("windows")
                                    .toArray()
                                    .first()
                                    .toObject()
                                    .value("objectName")
                                    .toString();
        for (const QJsonObject& call : calls(three.dump(), "triggerTalvo"))
            QCOMPARE(call.value("args").toArray().first().toString(), current);
    }

    // Each window has a name of its own; the hand-off names the current one.
    void handOffNamesTheCurrentWindow()
    {
        // Window 0 is closed first, so another one has to become current before the request comes
        // in.
        const QString script = writeScript(
            {QJsonObject{{"closeWindow", 0}}, QJsonObject{{"companion", "sigTriggerAiFunc"},
                                                          {"args", QJsonArray{"", "ai_polish"}}}});
        const Run r = run({"--windows", "3", "--script", script, "--dump"});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        const QJsonArray windows = r.dump().value("windows").toArray();
        QStringList names;
        for (const QJsonValue& window : windows)
            names << window.toObject().value("objectName").toString();
        // Names count from 1 and indexes from 0: with window 0 gone, qor-window-2 and qor-window-3
        // are left.
        QCOMPARE(names, (QStringList{"qor-window-2", "qor-window-3"}));
        const QList<QJsonObject> triggers = calls(r.dump(), "triggerTalvo");
        QCOMPARE(triggers.size(), 1);
        QCOMPARE(triggers.first().value("args").toArray().first().toString(),
                 QString("qor-window-2"));
    }

    // A modal dialog runs everything else in its loop: the equity rebuild deletes the function
    // that opened the settings dialog, closing its window deletes the entry. The run goes on,
    // and a dialog whose window closed is closed with it.
    void settingsDialogSurvivesItsLoop_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QJsonObject>("event");
        QTest::addColumn<bool>("windowCloses");
        // Four applications times two events give eight rows. addRow() formats the name, so each
        // can be run on its own from the command line.
        for (const char* app : {"qor", "dek", "numo", "pdf"}) {
            QTest::addRow("%s, equity rebuild", app)
                << QString(app)
                << QJsonObject{{"companion", "sigEquityStatusChanged"}, {"args", QJsonArray{4}}}
                << false;
            QTest::addRow("%s, window closes", app)
                << QString(app) << QJsonObject{{"closeWindow", 0}} << true;
        }
    }

    void settingsDialogSurvivesItsLoop()
    {
        QFETCH(QString, app);
        QFETCH(QJsonObject, event);
        QFETCH(bool, windowCloses);
        QTemporaryDir settings;
        // The click opens a modal dialog and does not return to its caller while the dialog is
        // open. The second step therefore runs inside the dialog's own event loop.
        const QString script = writeScript({QJsonObject{{"click", "ai_func_setting"}}, event});
        // A second window is opened so that closing the first does not leave the run without any.
        const Run r =
            run({"--app", app, "--profile", writeProfile(settingsProfile(true, settings.path())),
                 "--windows", "2", "--script", script, "--dump"});
        QVERIFY2(r.finished && r.exitStatus == QProcess::NormalExit && r.exitCode == 0,
                 qPrintable(r.describe()));
        const QJsonObject dump = r.dump();
        // modalDialogs is a record of what was opened and keeps the dialog after it closed, while
        // "settings" describes the one open at the end and is null after the window went.
        QCOMPARE(dump.value("modalDialogs").toArray().size(), 1);
        QCOMPARE(dump.value("settings").isNull(), windowCloses);
        QCOMPARE(dump.value("windows").toArray().size(), windowCloses ? 1 : 2);
    }

    // The spreadsheet's settings dialog closes with the window it was opened for: a toggle
    // after that finds no dialog, and nothing is written or reported.
    void settingsDialogClosesWithItsWindow()
    {
        // --settings opens the dialog for window 0, and the first step closes just that window.
        // The toggle is step 1 and must find no dialog, although window 1 is still open.
        QTemporaryDir settings;
        const QString script = writeScript(
            {QJsonObject{{"closeWindow", 0}},
             QJsonObject{
                 {"settings", QJsonArray{QJsonObject{{"toggle", "Show cell shortcut entry"}}}}}});
        const Run r = run({"--app", "numo", "--profile",
                           writeProfile(settingsProfile(false, settings.path())), "--windows", "2",
                           "--settings", "--script", script, "--dump"});
        QVERIFY2(r.finished && r.exitStatus == QProcess::NormalExit && r.exitCode == 2,
                 qPrintable(r.describe()));
        QVERIFY2(r.err.contains("step 1: no AI settings dialog is open"), qPrintable(r.describe()));
        // The store file does not exist at all, which is a stronger statement than an unchanged
        // value: nothing in the run wrote to it.
        QVERIFY(!QFileInfo::exists(settings.filePath("Varlo/Vodeve.conf")));
    }

    // The answer goes to the window that asked: a click in window 0, window 1 made current, and
    // the companion's show request opens the pane in window 0.
    void answerGoesToTheWindowThatAsked()
    {
        // Stops the companion from answering show requests by itself, so the answer can be sent by
        // hand in the last step, after another window was made current.
        QJsonObject profile = ProfileBuilder::shipped();
        QJsonObject answers = profile.value("companion").toObject();
        answers.insert("answerShowRequest", false);
        profile.insert("companion", answers);
        const QString script = writeScript(
            {QJsonObject{{"click", "ai_summary"}}, QJsonObject{{"window", 1}},
             QJsonObject{{"companion", "sigShowQORTalvoAI"},
                         {"args", QJsonArray{QJsonObject{{"ai_func_key", "ai_summary"}}}}}});
        const Run r = run(
            {"--profile", writeProfile(profile), "--windows", "2", "--script", script, "--dump"});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        const QJsonArray windows = r.dump().value("windows").toArray();
        // Window 0 has the pane with the function, and window 1 has none although it was current
        // when the answer came. The null function belongs to a closed pane.
        QCOMPARE(windows.at(0).toObject().value("taskPane").toObject(),
                 (QJsonObject{{"open", true}, {"function", "ai_summary"}}));
        QCOMPARE(windows.at(1).toObject().value("taskPane").toObject(),
                 (QJsonObject{{"open", false}, {"function", QJsonValue()}}));
    }

    // A presentation download started in window 0 ends while window 1 is current: what it
    // brings, the function or the failure's toast, is in window 0, where the user asked.
    void downloadAnswersTheWindowThatAsked_data()
    {
        QTest::addColumn<QJsonObject>("remote");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QJsonArray>("toasts");
        // The download stops at 40 until the script resumes it, which leaves room to make window 1
        // current in between. In the second row it fails at 60, beyond the stop, so that the
        // failure happens after the change.
        QTest::newRow("finished") << QJsonObject{{"holdAt", 40}} << true << QJsonArray();
        QTest::newRow("failed") << QJsonObject{{"holdAt", 40}, {"failAt", 60}} << false
                                << QJsonArray{"The AI plug-in could not be downloaded."};
    }

    void downloadAnswersTheWindowThatAsked()
    {
        QFETCH(QJsonObject, remote);
        QFETCH(bool, opens);
        QFETCH(QJsonArray, toasts);
        const QString profiles = qEnvironmentVariable("KTALVO_BIN_DIR") + "/profiles/";
        // Four steps in a necessary order: set up the simulated download, click in window 0, make
        // window 1 current, and let the download continue.
        const QString script =
            writeScript({QJsonObject{{"profile", QJsonObject{{"remotePlugins", remote}}}},
                         QJsonObject{{"click", "dek_ai_reading"}}, QJsonObject{{"window", 1}},
                         QJsonObject{{"download", "resume"}}});
        const Run r = run({"--app", "dek", "--profile", profiles + "dek-download.json", "--windows",
                           "2", "--script", script, "--dump"});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        const QJsonArray windows = r.dump().value("windows").toArray();
        QCOMPARE(windows.at(0).toObject().value("taskPane").toObject().value("open").toBool(),
                 opens);
        // Toasts are compared for both windows: the message belongs to the one where the user
        // clicked, and the current one stays empty.
        QCOMPARE(windows.at(0).toObject().value("toasts").toArray(), toasts);
        QCOMPARE(windows.at(1).toObject().value("taskPane").toObject().value("open").toBool(),
                 false);
        QCOMPARE(windows.at(1).toObject().value("toasts").toArray(), QJsonArray());
    }

    // With no main window current ({"window": null}) the last current window's entry answers
    // the companion's query with the record and hands its function off once.
    void noCurrentWindow()
    {
        // Window 2 is made current before the current window is taken away, so the "last current"
        // one is not simply the first, and a fallback to window 0 would show.
        const QString script = writeScript(
            {QJsonObject{{"window", 2}}, QJsonObject{{"window", QJsonValue()}},
             QJsonObject{{"companion", "sigQueryFunctionInfo"}, {"args", QJsonArray{"ai_summary"}}},
             QJsonObject{{"companion", "sigTriggerAiFunc"},
                         {"args", QJsonArray{"", "ai_polish"}}}});
        const Run r = run({"--profile", writeProfile(ProfileBuilder::shipped()), "--windows", "3",
                           "--script", script, "--dump"});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        const QJsonObject dump = r.dump();
        // A filled record means that an entry did answer; unanswered, the record would have no
        // function key.
        const QJsonObject filled =
            dump.value("queries").toArray().at(0).toObject().value("filled").toObject();
        QCOMPARE(filled.value("ai_func_key").toString(), QString("ai_summary"));
        const QList<QJsonObject> handOffs = calls(dump, "triggerTalvo");
        QCOMPARE(handOffs.size(), 1);
        // The hand-off must carry the name of the window at position 2, and the size check before
        // it rules out a second one from another window.
        QCOMPARE(handOffs.first().value("args").toArray().first().toString(),
                 dump.value("windows").toArray().at(2).toObject().value("objectName").toString());
    }

    // The suite's by-name calls on "ktalvoentry" reach every window: after the equity changed,
    // resetEntryRelativeData and updateTalvoRbTabCmd give each window the new phase's tab; the
    // icon named after a login is every window's.
    void byNameCallsReachEveryWindow()
    {
        // Two categories, each with one function and each limited to one phase. Which of them is
        // on the tab tells which phase the entry was built for.
        QJsonArray top;
        for (const QString phase : {"beta_test", "public_test"}) {
            const QJsonObject overrides{{"equity_types", QJsonArray{phase}}};
            top << configbuilder::category(
                "cat_" + phase, {configbuilder::function("fn_" + phase, overrides)}, overrides);
        }
        QJsonObject profile = consumerProfile().json();
        // The online configuration is named in the profile here; other tests do the same with the
        // --online-config option.
        profile.insert("onlineConfig",
                       writeFile(QJsonDocument(configbuilder::document(top)).toJson()));
        // The companion's answer changes first, then the entry forgets what it had read, and then
        // the tab is built again. No signal is sent, so the calls by name are the only cause of
        // the change; the icon call follows the login.
        const QString script = writeScript({
            QJsonObject{{"profile", QJsonObject{{"companion", QJsonObject{{"equityStatus", 1}}}}}},
            QJsonObject{{"entryCall", "resetEntryRelativeData"}},
            QJsonObject{{"entryCall", "updateTalvoRbTabCmd"}},
            QJsonObject{{"account", QJsonObject{{"loggedIn", true}, {"userId", "u1"}}}},
            QJsonObject{{"entryCall", "updateIntranetAIEntryIconOnLoginChange"},
                        {"args", QJsonArray{"QorTalvoEntryLogin"}}},
        });
        const Run r = run(
            {"--profile", writeProfile(profile), "--windows", "3", "--script", script, "--dump"});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        const QJsonArray windows = r.dump().value("windows").toArray();
        QCOMPARE(windows.size(), 3);
        for (const QJsonValue& value : windows) {
            const QJsonObject window = value.toObject();
            const QJsonArray commands = window.value("tab").toObject().value("commands").toArray();
            // One command per window: the category of the earlier phase must be gone and not
            // merely joined by the new one.
            QCOMPARE(commands.size(), 1);
            QCOMPARE(commands.first().toObject().value("id").toString(), QString("cat_beta_test"));
            QCOMPARE(window.value("entry").toObject().value("iconName").toString(),
                     QString("QorTalvoEntryLogin"));
        }
    }

    // Presentation windows opened in the background start without errors; the spreadsheet's
    // "AI in Cells" switch shows the host's state after a rebuild as at start.
    void startAndRebuildAsTheFirstTime_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QJsonArray>("steps");
        // An empty list of steps: here the start of three windows is the whole test, and the log
        // must show no error from it.
        QTest::newRow("dek, three windows") << "dek" << QJsonArray();
        QTest::newRow("numo, equity rebuild")
            << "numo"
            << QJsonArray{
                   QJsonObject{{"companion", "sigEquityStatusChanged"}, {"args", QJsonArray{2}}}};
    }

    void startAndRebuildAsTheFirstTime()
    {
        QFETCH(QString, app);
        QFETCH(QJsonArray, steps);
        const Run r = run({"--app", app, "--profile", writeProfile(ProfileBuilder::shipped()),
                           "--windows", "3", "--script", writeScript(steps), "--dump"});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        QVERIFY2(r.log.filter(QRegularExpression("^error\t")).isEmpty(),
                 qPrintable(r.log.join('\n')));
        // The switch exists in the spreadsheet's tab only, so for the other application the check
        // of the log is all there is.
        if (app != "numo")
            return;
        for (const QJsonValue& window : r.dump().value("windows").toArray()) {
            bool found = false;
            // Held in a std::function because the lambda calls itself for the children, and a
            // lambda cannot refer to a variable declared auto in its own initialiser.
            std::function<void(const QJsonArray&)> look = [&](const QJsonArray& commands) {
                for (const QJsonValue& command : commands) {
                    const QJsonObject object = command.toObject();
                    if (object.value("id") == "ai_numo_cell_entry") {
                        found = true;
                        QCOMPARE(object.value("checked").toBool(), true);
                    }
                    look(object.value("children").toArray());
                }
            };
            look(window.toObject().value("tab").toObject().value("commands").toArray());
            // Shows that the walk met the switch in this window. Without it a tab lacking the
            // switch would pass, as the comparison inside would not be reached.
            QVERIFY(found);
        }
    }

    // The two steps are checked like every other, and a call the entry does not take is refused.
    void windowAndEntryCallSteps_data()
    {
        QTest::addColumn<QJsonObject>("step");
        QTest::addColumn<QString>("message");
        // The test opens two windows, so index 2 is the first one out of range, and the message
        // gives the range as 0 to 1.
        QTest::newRow("window out of range")
            << QJsonObject{{"window", 2}}
            << "step 0: \"window\" must be a window index from 0 to 1, or null";
        QTest::newRow("window not a number")
            << QJsonObject{{"window", "1"}} << "step 0: \"window\" must be a window index";
        QTest::newRow("empty method")
            << QJsonObject{{"entryCall", ""}} << "step 0: \"entryCall\" must be a non-empty string";
        QTest::newRow("arguments not an array")
            << QJsonObject{{"entryCall", "updateTalvoRbTabCmd"}, {"args", 1}}
            << "step 0: \"args\" must be an array";
        // The message goes on with the methods that exist. The list is left out of the
        // expectation, so adding one does not break the row.
        QTest::newRow("unknown method")
            << QJsonObject{{"entryCall", "deleteEverything"}}
            << "step 0: ktalvoentry has no method deleteEverything; it has ";
        // The method exists but needs an argument. Its name is accepted and the number of
        // arguments is what is refused.
        QTest::newRow("wrong argument count")
            << QJsonObject{{"entryCall", "updateTaskPanelTalvoVisible"}}
            << "step 0: updateTaskPanelTalvoVisible takes no 0 arguments";
    }

    void windowAndEntryCallSteps()
    {
        QFETCH(QJsonObject, step);
        QFETCH(QString, message);
        const Run r = run({"--profile", writeProfile(consumerProfile().json()), "--windows", "2",
                           "--script", writeScript({step}), "--dump"});
        // Faults found when the script is checked and faults found when the step runs end alike,
        // with code 2 and the step's number.
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(message.toUtf8()), qPrintable(r.describe()));
    }

    // A NUL inside a configuration's text, escaped or raw, stays in it.
    void textsKeepTheirNul_data()
    {
        QTest::addColumn<bool>("raw");
        QTest::newRow("escaped") << false;
        QTest::newRow("raw") << true;
    }

    void textsKeepTheirNul()
    {
        QFETCH(bool, raw);
        // The title is kept in two parts because a NUL cannot simply be typed into the literal:
        // converting a C string would stop there. QChar(0) puts it between the parts.
        const QString texts[] = {"@Pol", "ish"};
        const QJsonObject function = configbuilder::function(
            "ai_polish", {{"title", texts[0] + QChar(0) + texts[1]},
                          {"content", "Con" + QString(QChar(0)) + "tent"},
                          {"exec_action", "notify_business"},
                          {"tips", QJsonObject{{"title", "Ti" + QString(QChar(0)) + "p"},
                                               {"content", "Polish the text"}}}});
        const QJsonObject config = configbuilder::document({configbuilder::category(
            "ai_category_writing", {function}, {{"title", "Wri" + QString(QChar(0)) + "ting"}})});
        // Qt writes a NUL in JSON as an escape of six characters. The check makes sure that it is
        // there, since otherwise the replacement for the raw row would do nothing and both rows
        // would test the same.
        QByteArray text = QJsonDocument(config).toJson();
        QVERIFY(text.contains("\\u0000"));
        if (raw)
            text.replace("\\u0000", QByteArray(1, '\0'));
        const Run r = run({"--online-config", writeFile(text), "--click", "ai_polish", "--dump"});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        const QJsonObject category =
            r.dump().value("tab").toObject().value("commands").toArray().first().toObject();
        QCOMPARE(category.value("text").toString(), "Wri" + QString(QChar(0)) + "ting");
        const QJsonObject command = category.value("children").toArray().first().toObject();
        // The leading @ of the configured title is gone from the text on the tab, while the NUL
        // and everything after it are kept.
        QCOMPARE(command.value("text").toString(), "Pol" + QString(QChar(0)) + "ish");
        QCOMPARE(command.value("properties").toObject().value("tipTitle").toString(),
                 "Ti" + QString(QChar(0)) + "p");
        // The click event carries the function whole; the log shows the NUL.
        bool clicked = false;
        // The host journal has entries of many kinds; the ones about this function are recognised
        // by its key, and title and content must both be complete.
        for (const QJsonValue& entry : r.dump().value("hostJournal").toArray()) {
            const QJsonObject params = entry.toObject().value("params").toObject();
            if (params.value("ai_func_key") == "ai_polish")
                clicked = params.value("title") == "Pol" + QString(QChar(0)) + "ish" &&
                          params.value("content") == "Con" + QString(QChar(0)) + "tent";
        }
        QVERIFY2(clicked, r.out.constData());
        // In the log the NUL appears as a backslash and a zero, two printable characters, so the
        // line can be read and searched as text.
        QVERIFY2(!r.log.filter("title: Wri\\0ting").isEmpty(), qPrintable(r.log.join('\n')));
    }

    // The client library keeps the intranet model request as it arrived.
    void intranetModelRequestIsKept()
    {
        const Run r =
            run({"--profile", qEnvironmentVariable("KTALVO_BIN_DIR") + "/profiles/intranet.json",
                 "--dump"});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        const QJsonArray requests = r.dump().value("clientRequests").toArray();
        // Checked because the loop below would be content with an empty list.
        QVERIFY2(!requests.isEmpty(), r.out.constData());
        // Each request is compared as a whole object, so a field dropped, added or retyped on its
        // way through the client library fails.
        for (const QJsonValue& request : requests) {
            QCOMPARE(
                request.toObject(),
                (QJsonObject{{"kind", "__request__"},
                             {"data", QJsonObject{{"ids", QJsonArray{283}}}},
                             {"ext", QJsonObject{{"use_sse", false},
                                                 {"use_http", true},
                                                 {"api_path", "open/api/view/deriri/v1/configures"},
                                                 {"api_method", "POST"}}}}));
        }
        // The answer came through: the switch shows the service's mode.
        QVERIFY(r.log.filter(QRegularExpression("^warning\tktalvoclient\t.*call:")).isEmpty());
        // What the account SDK and the library registry were given is kept.
        QCOMPARE(r.dump().value("pluginLoads").toArray().first().toObject(),
                 (QJsonObject{{"packageName", "ktalvoentrylite"},
                              {"dllName", "ktalvoentrylite"},
                              {"path", "./addons/ktalvoentrylite"},
                              {"loaded", true}}));
    }

    // A profile step that hides the entry tells the entry at once, as the suite's entry control
    // does; showing it again too.
    void profileStepFiresTheEntryControl_data()
    {
        QTest::addColumn<QJsonArray>("hidden");
        QTest::addColumn<bool>("visible");
        QTest::newRow("hidden") << QJsonArray{"cmd/qor/KTalvo"} << false;
        QTest::newRow("another key") << QJsonArray{"cmd/numo/KTalvo"} << true;
        // The empty list stands for the way back: the test then hides the entry in a first step
        // and clears the list in a second.
        QTest::newRow("hidden, then shown") << QJsonArray() << true;
    }

    void profileStepFiresTheEntryControl()
    {
        QFETCH(QJsonArray, hidden);
        QFETCH(bool, visible);
        QJsonArray steps;
        // Adds the hiding step in front for the third row only. Starting from a visible entry, a
        // single step with an empty list would change nothing and prove nothing.
        if (hidden.isEmpty())
            steps << QJsonObject{
                {"profile", QJsonObject{{"entryControlHidden", QJsonArray{"cmd/qor/KTalvo"}}}}};
        // The list is an array, so the step replaces it as a whole, and an empty one removes the
        // key that was hidden before.
        steps << QJsonObject{{"profile", QJsonObject{{"entryControlHidden", hidden}}}};
        const Run r = run({"--script", writeScript(steps), "--dump"});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        // The batch run's periodic refresh ran before the steps: only the watch can tell.
        QCOMPARE(r.dump().value("entry").toObject().value("visible").toBool(), visible);
    }

    // With the cloud service the entry connects its broadcast only where a slot takes it.
    void cloudServiceStartsQuietly()
    {
        QJsonObject profile = ProfileBuilder::shipped();
        profile.insert("cloudService", true);
        const Run r = run({"--profile", writeProfile(profile), "--dump"});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        // Qt reports a connection made by signal and slot names that fails with a message at run
        // time and goes on, so the exit code would not show it. The second check covers other
        // complaints of the same function.
        QVERIFY2(!r.err.contains("No such slot"), r.err.constData());
        QVERIFY2(!r.err.contains("QObject::connect"), r.err.constData());
    }

    void intranetLoginReachesTheEntry_data()
    {
        QTest::addColumn<bool>("login");
        QTest::newRow("logged in") << true;
        // The run without a login is the counter-check: the entry's handler must not be called
        // merely because the application starts.
        QTest::newRow("no login") << false;
    }

    void intranetLoginReachesTheEntry()
    {
        QFETCH(bool, login);
        QStringList arguments{"--profile",
                              qEnvironmentVariable("KTALVO_BIN_DIR") + "/profiles/intranet.json",
                              "--dump"};
        // The account step is added for one row only; everything else about the two runs is equal.
        if (login) {
            arguments << "--script"
                      << writeScript({QJsonObject{
                             {"account", QJsonObject{{"loggedIn", true}, {"userId", "u-7"}}}}});
        }
        const Run r = run(arguments);
        QCOMPARE(r.exitCode, 0);
        // Exactly one line after a login. The account step informs two services, and the entry
        // must not react twice.
        QCOMPARE(r.log.filter("KRbTalvoCommand::onLoginStatusChanged").size(), login ? 1 : 0);
    }

    // The host activating the entry itself: reported as a click on the entry and the show of
    // its page, nothing handed to the companion.
    void triggeringTheEntryIsReported_data()
    {
        QTest::addColumn<bool>("trigger");
        QTest::newRow("triggered") << true;
        QTest::newRow("not triggered") << false;
    }

    void triggeringTheEntryIsReported()
    {
        QFETCH(bool, trigger);
        const QString events = newPath(QStringLiteral(".events"));
        QStringList arguments{"--events", events, "--dump"};
        if (trigger)
            arguments << "--script" << writeScript({QJsonObject{{"triggerEntry", true}}});
        const Run r = run(arguments);
        QCOMPARE(r.exitCode, 0);
        QFile file(events);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList reports;
        // Two kinds of report are collected: clicks with the function they name, and anything that
        // concerns the entry's page.
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QJsonObject event = QJsonDocument::fromJson(line).object();
            const QJsonObject fields = event.value("fields").toObject();
            if (event.value("name") == QLatin1String("ai_click"))
                reports << "click " + fields.value("function_name").toString();
            if (fields.value("page_name") == QLatin1String("AIGlobalEntry"))
                reports << event.value("name").toString();
        }
        // The click on the entry itself names no function, so its text is "click " with nothing
        // behind it. In the other row the list must be empty, although the entry was shown at
        // start-up.
        QCOMPARE(reports, trigger ? (QStringList{"click ", "ai_funcshow"}) : QStringList());
        QVERIFY(calls(r.dump(), QStringLiteral("triggerTalvo")).isEmpty());
    }
    // In the intranet a click on the settings function opens the module's own dialog. The test
    // compares its class, title, rows and links, and makes sure that the companion was not asked
    // for its widget as well.
    void settingsDialogInTheIntranet()
    {
        QTemporaryDir settings;
        const Run r =
            run({"--app", "qor", "--profile", writeProfile(settingsProfile(true, settings.path())),
                 "--click", "ai_func_setting", "--dump"});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        const QJsonObject dump = r.dump();
        QCOMPARE(
            dump.value("modalDialogs").toArray(),
            (QJsonArray{QJsonObject{{"class", "KTalvoSetting"}, {"title", "QOR AI Setting"}}}));
        const QJsonObject dialog = dump.value("settings").toObject();
        // The shortcut field shows the default combination, as the store in the fresh folder is
        // still empty.
        QCOMPARE(dialog.value("shortcut").toObject().value("defaultText").toString(),
                 QString("Ctrl + Ctrl"));
        const QJsonArray rows = dialog.value("rows").toArray();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).toObject().value("title").toString(),
                 QString("Display the AI entrance guidance copy on the blank document"));
        // One link is left in this edition. Outside the intranet further ones are expected, which
        // settingsDialogOutsideTheIntranet() looks for.
        QCOMPARE(texts(dialog.value("links")), QStringList{"Restore default shortcut keys"});
        QVERIFY(!texts(dialog.value("labels")).contains("More"));
        QCOMPARE(calls(dump, "showAISettingWidget").size(), 0);
        // Opening wrote nothing.
        QCOMPARE(dialog.value("store").toObject(), QJsonObject());
    }

    void settingsDialogOutsideTheIntranet_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("qor") << "qor"
                             << QStringList{"Display the AI entrance guidance copy on the blank "
                                            "document"};
        // Row titles are compared in order and in full, so these lists also fix which applications
        // have which switches; the presentation has none.
        QTest::newRow("numo") << "numo"
                              << QStringList{"Show cell shortcut entry",
                                             "Triggered by entering the equal sign and pressing "
                                             "Enter"};
        QTest::newRow("dek") << "dek" << QStringList();
    }

    void settingsDialogOutsideTheIntranet()
    {
        QFETCH(QString, app);
        QFETCH(QStringList, rows);
        QTemporaryDir settings;
        const Run r =
            run({"--app", app, "--profile", writeProfile(settingsProfile(false, settings.path())),
                 "--settings", "--dump"});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        const QJsonObject dialog = r.dump().value("settings").toObject();
        QStringList titles;
        for (const QJsonValue& row : dialog.value("rows").toArray())
            titles << row.toObject().value("title").toString();
        QCOMPARE(titles, rows);
        // The links are searched one by one and may include others, unlike the rows, which must
        // match exactly.
        const QStringList links = texts(dialog.value("links"));
        for (const char* link :
             {"Feedback", "QOR AI Guidance", "QOR AI Service Agreement", "QOR AI Privacy Policy"})
            QVERIFY2(links.contains(link), qPrintable(links.join(", ")));
    }

    void settingsScriptTurnsTheCellEntryOff()
    {
        QTemporaryDir settings;
        // The toggle names the row by its title, as a user would find it, so a changed title has
        // to be changed here too.
        const QString script = writeScript({QJsonObject{
            {"settings", QJsonArray{QJsonObject{{"toggle", "Show cell shortcut entry"}}}}}});
        const Run r = run({"--app", "numo", "--profile",
                           writeProfile(settingsProfile(false, settings.path())), "--settings",
                           "--script", script, "--dump"});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        const QJsonObject dump = r.dump();
        const QJsonObject dialog = dump.value("settings").toObject();
        // The key says "hide" and the switch says "show", so turning the switch off stores 1.
        QCOMPARE(
            dialog.value("store").toObject().value("6.0/numo/Application Settings/AICellEntryHide"),
            QJsonValue(1));
        const QJsonArray rows = dialog.value("rows").toArray();
        // Defaults opposite to the expectation are used for both rows, so absent members fail. The
        // second switch depends on the first and is disabled with it.
        QCOMPARE(rows.at(0).toObject().value("checked").toBool(true), false);
        QCOMPARE(rows.at(1).toObject().value("enabled").toBool(true), false);
        QJsonArray changes;
        for (const QJsonValue& entry : dump.value("hostJournal").toArray()) {
            if (entry.toObject().value("eventType") == "ai_globalentrypanel_setting_changed_pc")
                changes.append(entry.toObject().value("params"));
        }
        // Exactly one change is told to the assistant, and it carries the sense of the key: true
        // means hidden.
        QCOMPARE(changes,
                 (QJsonArray{QJsonObject{{"key", "NumoEntryHideSwitchChange"}, {"val", true}}}));
        // The store is the profile's folder's, and it outlives the run.
        QSettings stored(settings.filePath("Varlo/Vodeve.conf"), QSettings::IniFormat);
        QCOMPARE(stored.value("6.0/numo/Application Settings/AICellEntryHide").toInt(), 1);
    }

    // A store that cannot take the change, through the shell: the row keeps the stored state,
    // the file its bytes, the log names the store, and the assistant hears of no change.
    void settingsScriptUnsavedChange_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("fileExists"); // false: an unwritable folder without the file
        // In the second read-only row there is no file yet and its folder refuses new ones, so the
        // fault lies in creating the store rather than in changing it.
        QTest::newRow("read-only file") << "read-only" << true;
        QTest::newRow("read-only folder") << "read-only" << false;
        QTest::newRow("one free page") << "full disk" << true;
        QTest::newRow("malformed file") << "malformed" << true;
    }

    void settingsScriptUnsavedChange()
    {
        QFETCH(QString, fault);
        QFETCH(bool, fileExists);
        QTemporaryDir settings;
        const QString folder = settings.filePath("Varlo");
        const QString file = folder + "/Vodeve.conf";
        QVERIFY(QDir().mkpath(folder));
        // Declared after the temporary folder and therefore destroyed before it, so the extra file
        // system no longer exists when the folder is removed. The same holds for the lock further
        // down.
        std::unique_ptr<FullFileSystem> disk;
        if (fault == "full disk") {
            // Set up before the store is written, so that the file ends up on the small file
            // system and not beneath it.
            disk = std::make_unique<FullFileSystem>(folder);
            if (!disk->isMounted())
                QSKIP("a full file system for the shell alone needs a mount, so root");
        }
        // The store begins with the cell entry hidden, which is a switch turned off. Toggling it
        // would have to change this value, so an unchanged row tells that the change was not kept.
        // A value of another application shows whether the rest survives.
        if (fileExists) {
            QSettings stored(file, QSettings::IniFormat);
            stored.setValue("6.0/numo/Application Settings/AICellEntryHide", 1);
            stored.setValue("6.0/qor/DisplayAiTextTip", 0);
            stored.setValue("6.0/padding", QString(FullFileSystem::kLimit, QChar('x')));
        }
        // Appends a section header that is not closed. The values written before it are still in
        // the file, so a rewrite that dropped them would show in the comparison of bytes.
        if (fault == "malformed") {
            QFile broken(file);
            QVERIFY(broken.open(QIODevice::Append));
            broken.write("[6.0\n");
        }
        // Takes a copy of the file before the run; when there is no file, the copy is empty. It
        // comes after all preparation and before the lock.
        QFile original(file);
        const QByteArray bytes = original.open(QIODevice::ReadOnly) ? original.readAll() : "";
        original.close();
        std::unique_ptr<UnwritablePath> locked;
        // Locks the file where one exists and the folder otherwise. The check that the lock works
        // matters because some users may write regardless of the permissions.
        if (fault == "read-only") {
            locked = std::make_unique<UnwritablePath>(fileExists ? file : folder);
            QVERIFY2(locked->isUnwritable(), qPrintable(locked->problem()));
        }
        const QString script = writeScript({QJsonObject{
            {"settings", QJsonArray{QJsonObject{{"toggle", "Show cell shortcut entry"}}}}}});
        // Script and profile are written to the test's own folder before the disk is filled, as
        // late steps should not need space.
        const QString profile = writeProfile(settingsProfile(false, settings.path()));
        if (disk)
            QVERIFY2(disk->fill(), qPrintable(disk->problem()));
        const Run r = run(
            {"--app", "numo", "--profile", profile, "--settings", "--script", script, "--dump"});
        if (disk)
            disk->empty();
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        const QJsonObject dump = r.dump();
        const QJsonArray rows = dump.value("settings").toObject().value("rows").toArray();
        QCOMPARE(rows.at(0).toObject().value("title").toString(),
                 QString("Show cell shortcut entry"));
        // With a file the stored state is off and must stay off. Without one there is no stored
        // state, so the row shows the default, which is on.
        QCOMPARE(rows.at(0).toObject().value("checked").toBool(), !fileExists);
        QVERIFY2(logIndex(r.log, {"warning", "KTalvoSetting::writeNumoSetting",
                                  "cannot save the settings store " + file}) >= 0,
                 qPrintable(r.log.join('\n')));
        // The assistant must not hear of a change that was not saved, since it would then act on a
        // state that is lost at the next start.
        for (const QJsonValue& entry : dump.value("hostJournal").toArray())
            QVERIFY(entry.toObject().value("eventType") !=
                    "ai_globalentrypanel_setting_changed_pc");
        // The file must open again if it existed. If it did not, reading from the unopened object
        // gives no bytes, which equals the empty copy taken before.
        QVERIFY(original.open(QIODevice::ReadOnly) || !fileExists);
        QCOMPARE(original.readAll(), bytes);
    }

    // A FIFO as a settings store: the settings dialog and the service page still open, with the
    // defaults and a warning naming the file. A hang shows as a run that does not finish.
    void fifoSettingsStore_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("label");
        // Two different stores are involved: the dialog reads Vodeve.conf and the service page
        // Vodeve.ini. The label is the function that must report the problem in each case.
        QTest::newRow("settings dialog")
            << QStringList{"--app", "numo", "--settings"} << "Vodeve.conf"
            << "KTalvoSetting::readNumoSetting";
        QTest::newRow("service page")
            << QStringList{"--app", "qor", "--open", "member_service"} << "Vodeve.ini"
            << "KTalvoAIServiceCmd::getAIPrivilegeUrl";
    }

    void fifoSettingsStore()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, store);
        QFETCH(QString, label);
        QTemporaryDir settings;
        QVERIFY(QDir().mkpath(settings.filePath("Varlo")));
        const QString fifo = settings.filePath("Varlo/" + store);
        // The FIFO takes the exact place of the store, with nobody writing to it, so any plain
        // attempt to read the settings would wait.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const Run r =
            run(arguments + QStringList{"--profile",
                                        writeProfile(settingsProfile(false, settings.path())),
                                        "--dump"});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        QVERIFY2(logIndex(r.log, {"warning", label,
                                  "the settings store " + fifo + " is not a regular file"}) >= 0,
                 qPrintable(r.log.join('\n')));
        // The FIFO is still there after the run: it was passed over and not replaced with a
        // regular file.
        QVERIFY(!QFileInfo(fifo).isFile());
    }

    // The word processor's keys outlive the module in the settings store: the run still ends
    // cleanly once the module is unloaded (the clang build shows it when it does not).
    void settingsScriptTurnsTheGuidanceOff()
    {
        QTemporaryDir settings;
        // Both actions are in one step. The link stores the default shortcut explicitly, and the
        // toggle turns the guidance off.
        const QString script = writeScript({QJsonObject{
            {"settings",
             QJsonArray{QJsonObject{{"click", "Restore default shortcut keys"}},
                        QJsonObject{{"toggle", "Display the AI entrance guidance copy on the "
                                               "blank document"}}}}}});
        const Run r =
            run({"--app", "qor", "--profile", writeProfile(settingsProfile(false, settings.path())),
                 "--settings", "--script", script, "--dump"});
        QVERIFY2(r.finished && r.exitStatus == QProcess::NormalExit && r.exitCode == 0,
                 qPrintable(r.describe()));
        const QJsonObject store = r.dump().value("settings").toObject().value("store").toObject();
        // These two keys are written into the store by the module's dialog, with 1 for the
        // restored default shortcut and 0 for the guidance that was turned off.
        QCOMPARE(store.value("6.0/qor/UseAiShortcut"), QJsonValue(1));
        QCOMPARE(store.value("6.0/qor/DisplayAiTextTip"), QJsonValue(0));
    }

    void settingsScriptClicksALink()
    {
        QTemporaryDir settings;
        const QString script = writeScript({QJsonObject{
            {"settings", QJsonArray{QJsonObject{{"click", "QOR AI Privacy Policy"}}}}}});
        const Run r =
            run({"--app", "dek", "--profile", writeProfile(settingsProfile(false, settings.path())),
                 "--settings", "--script", script, "--dump"});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        // Collects the calls that open a page. The comparison covers the entire entry, so the link
        // must lead to the right page, once, with no flags set.
        QJsonArray opened;
        for (const QJsonValue& entry : r.dump().value("hostJournal").toArray()) {
            if (entry.toObject().value("call") == "openUrlInApp")
                opened.append(entry);
        }
        QCOMPARE(opened,
                 (QJsonArray{QJsonObject{{"call", "openUrlInApp"},
                                         {"url", "https://www.vodeve.com/policies/privacy/QOR-AI"},
                                         {"flags", 0}}}));
    }

    void companionOpensTheDialogAndAnotherAccountClosesIt()
    {
        QTemporaryDir settings;
        // The profile is not an intranet one, yet the companion's signal opens the dialog. The
        // toggle proves that the dialog is usable, and the change of account then ends it.
        const QString script = writeScript({
            QJsonObject{{"companion", "sigShowAISettingsOnIntranet"}},
            QJsonObject{
                {"settings", QJsonArray{QJsonObject{{"toggle", "Show cell shortcut entry"}}}}},
            QJsonObject{{"account", QJsonObject{{"loggedIn", true}, {"userId", "someone-else"}}}},
        });
        const Run r = run({"--app", "numo", "--profile",
                           writeProfile(settingsProfile(false, settings.path())), "--script",
                           script, "--dump"});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        const QJsonObject dump = r.dump();
        QCOMPARE(dump.value("modalDialogs").toArray().size(), 1);
        QVERIFY(dump.value("settings").isNull()); // closed by the account change
        int changes = 0;
        for (const QJsonValue& entry : dump.value("hostJournal").toArray())
            changes +=
                entry.toObject().value("eventType") == "ai_globalentrypanel_setting_changed_pc";
        // The change made before the dialog was closed has been reported once; closing it must
        // neither repeat nor withdraw that.
        QCOMPARE(changes, 1);
    }

    void settingsScriptRefusals_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<QJsonArray>("actions");
        QTest::addColumn<QString>("error");
        QTest::newRow("no dialog open")
            << false << QJsonArray{QJsonObject{{"toggle", "Show cell shortcut entry"}}}
            << "no AI settings dialog is open";
        // "Show cell" is the beginning of a real title, so the row shows that titles have to match
        // in full.
        QTest::newRow("unknown row") << true << QJsonArray{QJsonObject{{"toggle", "Show cell"}}}
                                     << "the settings dialog has no switch \"Show cell\"";
        // The first action succeeds and turns the main switch off, which disables the second. The
        // refusal comes from the state the script itself brought about.
        QTest::newRow("disabled switch")
            << true
            << QJsonArray{QJsonObject{{"toggle", "Show cell shortcut entry"}},
                          QJsonObject{{"toggle", "Triggered by entering the equal sign and "
                                                 "pressing Enter"}}}
            << "is disabled";
        QTest::newRow("unknown link") << true << QJsonArray{QJsonObject{{"click", "Help"}}}
                                      << "the settings dialog has no link \"Help\"";
    }

    void settingsScriptRefusals()
    {
        QFETCH(bool, open);
        QFETCH(QJsonArray, actions);
        QFETCH(QString, error);
        QTemporaryDir settings;
        QStringList arguments{"--app",     "numo",
                              "--profile", writeProfile(settingsProfile(false, settings.path())),
                              "--script",  writeScript({QJsonObject{{"settings", actions}}}),
                              "--dump"};
        // Without --settings nothing opens the dialog, which is the first row's case. The order of
        // options does not matter, so it is simply appended.
        if (open)
            arguments << "--settings";
        const Run r = run(arguments);
        QVERIFY2(r.finished, qPrintable(r.describe()));
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(error.toUtf8()), qPrintable(r.describe()));
        // Even when the first of two actions was carried out, the failed step ends the run without
        // a dump.
        QVERIFY(!r.dumped());
    }

    void settingsStepIsChecked_data()
    {
        QTest::addColumn<QJsonValue>("value");
        // These values are wrong in form, so they are refused before any dialog is looked for. The
        // rows of settingsScriptRefusals() are well formed and fail in the dialog.
        QTest::newRow("not an array") << QJsonValue("Feedback");
        QTest::newRow("unknown action") << QJsonValue(QJsonArray{QJsonObject{{"press", "x"}}});
        QTest::newRow("two actions")
            << QJsonValue(QJsonArray{QJsonObject{{"toggle", "a"}, {"click", "b"}}});
        QTest::newRow("empty text") << QJsonValue(QJsonArray{QJsonObject{{"click", ""}}});
    }

    void settingsStepIsChecked()
    {
        QFETCH(QJsonValue, value);
        // --settings is left out on purpose: had the form not been checked first, the message
        // would be that no dialog is open.
        const Run r = run({"--app", "numo", "--profile", writeProfile(consumerProfile().json()),
                           "--script", writeScript({QJsonObject{{"settings", value}}}), "--dump"});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains("step 0: \"settings\""), qPrintable(r.describe()));
    }

    void settingsScreenshotIsTheDialog()
    {
        QTemporaryDir settings;
        const QString picture = newPath(".png");
        const Run r =
            run({"--app", "qor", "--profile", writeProfile(settingsProfile(false, settings.path())),
                 "--settings", "--screenshot", picture});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        const QImage image(picture);
        QVERIFY(!image.isNull());
        // The dialog: 480 pixels wide inside its shadow, not the 1100-pixel main window.
        QVERIFY2(image.width() > 480 && image.width() < 560,
                 qPrintable(QString::number(image.width())));
        // The log confirms that a modal dialog of this class was run, so the narrow picture is not
        // of some other small window.
        QVERIFY(logIndex(r.log, {"modal dialog KTalvoSetting"}) >= 0);
    }

    // The events a run wrote to its events file, one object per line.
    static QList<QJsonObject> readEvents(const QString& path)
    {
        // A file that cannot be opened gives an empty list, which the callers' comparisons then
        // report. It stands among the slots, but Qt Test calls only those without parameters.
        QList<QJsonObject> out;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                out << QJsonDocument::fromJson(line).object();
        }
        return out;
    }

    // A click on the spreadsheet's entry reports every visible function outside directories
    // of the shipped configuration, in order, then the base trigger's click and page show.
    void numoEntryShowReports()
    {
        const QString events = newPath(".events");
        const Run r = run({"--app", "numo", "--script",
                           writeScript(QJsonArray{QJsonObject{{"triggerEntry", true}}}), "--events",
                           events, "--dump"});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        QStringList names;
        QSet<QString> ids;
        // Three kinds of report are collected by name. Other events pass unnoticed, and so do
        // "ai_show" reports whose sampling is not 1000.
        for (const QJsonObject& event : readEvents(events)) {
            const QString name = event.value("name").toString();
            const QJsonObject fields = event.value("fields").toObject();
            if (name == "numo_show") {
                const QString id = fields.value("unique_id").toString();
                // Each report of the spreadsheet's own kind carries an id of 32 upper-case
                // hexadecimal digits. The ids go into a set, which drops repeats.
                QVERIFY(QRegularExpression("^[0-9A-F]{32}$").match(id).hasMatch());
                ids.insert(id);
                names << name;
            } else if (name == "ai_show" && event.value("sampling").toInt() == 1000) {
                names << "ai_show " + fields.value("function_name").toString();
            } else if (name == "ai_click" || name == "ai_funcshow") {
                names << name;
            }
        }
        // Each function contributes a pair, numo_show and then ai_show with its name. Seven
        // functions give 14 entries, and the click and the page show of the entry itself make 16.
        QStringList expected;
        for (const char* function :
             {"ai_formula", "ai_formula_explain", "ai_numo_cell_entry", "insightandquery",
              "ai_numo_chart", "ai_numo_report", "numo_assistant"})
            expected << "numo_show" << QStringLiteral("ai_show %1").arg(function);
        expected << "ai_click"
                 << "ai_funcshow";
        QCOMPARE(names, expected);
        // Seven ids in the set for seven reports, so no two of them share one.
        QCOMPARE(ids.size(), 7);
    }

    // The branded analysis assistant needs the account SDK loaded by the suite, a signed-in
    // user and the dock panel switched on.
    void numoBrandedAnalysis_data()
    {
        QTest::addColumn<bool>("sdkLoaded");
        QTest::addColumn<QString>("shown");
        // The two rows differ only in the library. Without it the same function is still reported,
        // under its ordinary name.
        QTest::newRow("SDK loaded") << true << "sorva_show";
        QTest::newRow("SDK not installed") << false << "ai_show insightandquery";
    }
    void numoBrandedAnalysis()
    {
        QFETCH(bool, sdkLoaded);
        QFETCH(QString, shown);
        QJsonObject profile = ProfileBuilder::shipped();
        // The signed-in user and the dock panel's setting are given in both rows, so the outcome
        // can depend on nothing but the account SDK.
        profile.insert("account", QJsonObject{{"loggedIn", true}, {"userId", "u-5"}});
        profile.insert("kcc", QJsonObject{{"plugins/kqorsorva/dockpanelshow", true}});
        if (!sdkLoaded)
            profile.insert("missingLibraries", QJsonArray{"kaccountsdk"});
        const QString events = newPath(".events");
        const Run r = run({"--app", "numo", "--profile", writeProfile(profile), "--script",
                           writeScript(QJsonArray{QJsonObject{{"triggerEntry", true}}}), "--events",
                           events, "--dump"});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        QStringList names;
        // Picks the report that concerns the analysis function, in whichever of its two forms it
        // comes. The other functions of the spreadsheet are reported as well and are left out.
        for (const QJsonObject& event : readEvents(events)) {
            const QString function =
                event.value("fields").toObject().value("function_name").toString();
            if (event.value("name") == "sorva_show")
                names << "sorva_show";
            else if (function == "insightandquery" && event.value("name") == "ai_show")
                names << "ai_show insightandquery";
        }
        // One entry and no more: the branded report replaces the ordinary one and is not added to
        // it.
        QCOMPARE(names, QStringList{shown});
    }

    // A click on a typesetting function of the word processor: its click under the word
    // processor's name, then the typesetting click.
    void qorTypesettingClick()
    {
        const QString events = newPath(".events");
        const Run r = run({"--app", "qor", "--click", "QOR_layout_typeDoc_official", "--events",
                           events, "--dump"});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        QList<QJsonObject> clicks;
        for (const QJsonObject& event : readEvents(events)) {
            if (event.value("name") == "ai_click" || event.value("name") == "ai_funcclick")
                clicks << event;
        }
        // The size is checked before at(0) and at(1) are used, and it also excludes a third report
        // for the same click.
        QCOMPARE(clicks.size(), 2);
        const QJsonObject click = clicks.at(0).value("fields").toObject();
        QCOMPARE(clicks.at(0).value("name").toString(), QString("ai_click"));
        // The click on QOR_layout_typeDoc_official is reported as layout_official, so the id in
        // the configuration and the name in the report are not the same. The second report uses
        // yet another code.
        QCOMPARE(click.value("function_name").toString(), QString("layout_official"));
        QCOMPARE(click.value("intention_code").toString(), QString("qor_qor_layout_typedoc"));
        const QJsonObject typesetting = clicks.at(1).value("fields").toObject();
        QCOMPARE(clicks.at(1).value("name").toString(), QString("ai_funcclick"));
        QCOMPARE(typesetting.value("function_code").toString(),
                 QString("QOR_layout_typeDoc_sTheme_Official"));
        QCOMPARE(typesetting.value("func_name").toString(), QString("choose_official_template"));
    }

    // The presentation: a kdektalvo function whose plug-in is not installed is downloaded
    // first (the shipped example profile), then shown; one that did not download opens
    // nothing, and a failure (not the user's Cancel) is told in a toast; another function
    // opens the generation box with its three flags.
    void dekShowFlows_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QJsonArray>("steps");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("calls");
        const QJsonObject click{{"click", "dek_ai_reading"}};
        // Builds a step that changes the simulated download server: failAt makes the transfer
        // fail, holdAt makes it stop and wait for a download step.
        const auto remote = [](const QJsonObject& keys) {
            return QJsonObject{{"profile", QJsonObject{{"remotePlugins", keys}}}};
        };
        // The list of calls tells the story: the download begins, its dialog shows, it finishes,
        // and then the pane is triggered.
        QTest::newRow("download") << "dek-download.json" << QJsonArray{click} << "succeeded"
                                  << QStringList{"downloadPlugin", "showDownloadDialog",
                                                 "downloadFinished", "trigger"};
        QTest::newRow("failed download")
            << "dek-download.json" << QJsonArray{remote({{"failAt", 40}}), click} << "failed"
            << QStringList{"downloadPlugin", "showDownloadDialog", "downloadFinished", "toast"};
        // Cancelling ends the list with downloadFinished. No trigger follows, because nothing was
        // installed, and no toast either, because the user knows.
        QTest::newRow("cancelled download")
            << "dek-download.json"
            << QJsonArray{remote({{"holdAt", 40}}), click, QJsonObject{{"download", "cancel"}}}
            << "cancelled"
            << QStringList{"downloadPlugin", "showDownloadDialog", "downloadFinished"};
        QTest::newRow("held download resumed")
            << "dek-download.json"
            << QJsonArray{remote({{"holdAt", 40}}), click, QJsonObject{{"download", "resume"}}}
            << "succeeded"
            << QStringList{"downloadPlugin", "showDownloadDialog", "downloadFinished", "trigger"};
        // This function does not go through the task pane at all, so none of the download calls
        // may appear.
        QTest::newRow("generation box")
            << "default.json" << QJsonArray{QJsonObject{{"click", "dek_content_generate"}}}
            << QString() << QStringList{"showTalvoAigcBox"};
    }
    void dekShowFlows()
    {
        QFETCH(QString, profile);
        QFETCH(QJsonArray, steps);
        QFETCH(QString, result);
        QFETCH(QStringList, calls);
        const QString profiles = qEnvironmentVariable("KTALVO_BIN_DIR") + "/profiles/";
        const QString picture = newPath(".png");
        const Run r = run({"--app", "dek", "--profile", profiles + profile, "--script",
                           writeScript(steps), "--screenshot", picture, "--dump"});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        // The journal has more kinds of calls than these six. Filtering keeps the comparison to
        // the flow in question, while any of the six in the wrong place still fails.
        const QStringList watched{
            "downloadPlugin", "showDownloadDialog", "downloadFinished", "trigger",
            "toast",          "showTalvoAigcBox"};
        QStringList seen;
        QJsonObject box;
        for (const QJsonValue& value : r.dump().value("hostJournal").toArray()) {
            const QJsonObject entry = value.toObject();
            const QString call = entry.value("call").toString();
            if (watched.contains(call))
                seen << call;
            // Each call that matters has one field that distinguishes success from a mere attempt,
            // so these are checked as the journal is read.
            if (call == "downloadPlugin")
                QVERIFY(entry.value("started").toBool());
            if (call == "downloadFinished")
                QCOMPARE(entry.value("result").toString(), result);
            if (call == "toast")
                QCOMPARE(entry.value("text").toString(),
                         QString("The AI plug-in could not be downloaded."));
            if (call == "showTalvoAigcBox")
                box = entry.value("params").toObject();
        }
        QCOMPARE(seen, calls);
        // From here on calls is the row's list, which hides the helper function of the same name
        // in this method. The box's parameters are checked only where the row expects a box.
        if (calls.contains("showTalvoAigcBox")) {
            QCOMPARE(box.value("AigcWidgetBoxType").toInt(), 1);
            QCOMPARE(box.value("updateTalvo").toBool(), true);
            QCOMPARE(box.value("showDownloadDialog").toBool(), true);
            // The function key in the box has to be the id that the last step clicked.
            QCOMPARE(box.value("ai_func_key").toString(),
                     steps.last().toObject().value("click").toString());
        }
        QVERIFY(!QImage(picture).isNull());
    }

    // Downloads killed while they copy leave their temporary folders; the next start removes
    // those of processes that are gone, and nothing else: not a live process's, not another
    // user's, not what a link of that name points to.
    void killedDownloadsLeaveNothingBehind()
    {
        QTemporaryDir temporary;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", temporary.path());
        const QDir folder(temporary.path());
        // Lists whatever carries the download's prefix. The System filter adds entries such as
        // broken links, which a listing of files and folders would leave out.
        const auto staging = [&] {
            return folder.entryList({"khost-plugins-*"}, QDir::AllEntries | QDir::System);
        };
        const QString profile =
            qEnvironmentVariable("KTALVO_BIN_DIR") + "/profiles/dek-download.json";
        // The download stops at 40 and the script then waits for a minute, so the process is
        // certain to be in the middle of the copy, with its temporary folder in place, when it is
        // killed.
        const QString script = writeScript(
            {QJsonObject{{"profile", QJsonObject{{"remotePlugins", QJsonObject{{"folder", "remote"},
                                                                               {"holdAt", 40}}}}}},
             QJsonObject{{"click", "dek_ai_reading"}}, QJsonObject{{"wait", 60000}}});
        QString dead;
        // Five rounds, so that the clean-up at the start is tested on leftovers that the test did
        // not make by hand.
        for (int run = 0; run < 5; ++run) {
            QProcess shell;
            shell.setProcessEnvironment(environment);
            // run() would wait for the end of the process, and this one has to be killed half-way,
            // so it is started here with all its options.
            shell.start(m_shell, {"--app", "dek", "--profile", profile, "--script", script, "--log",
                                  newPath(".log"), "--dump"});
            QVERIFY(shell.waitForStarted());
            dead = QString::number(shell.processId());
            // Each start has already removed the folders of the runs killed before it. One look
            // at the folder: between two, the start may have removed the last run's and not yet
            // made its own.
            const QString own = QString("khost-plugins-%1-").arg(dead);
            // True when exactly one folder is there and it carries this process's number. The
            // earlier ones must be gone and the new one made, and both are seen in a single
            // listing.
            const auto onlyOwn = [&] {
                const QStringList names = staging();
                return names.size() == 1 && names.first().startsWith(own);
            };
            QTRY_VERIFY_WITH_TIMEOUT(onlyOwn(), 20000);
            shell.kill(); // SIGKILL: no clean-up runs
            QVERIFY(shell.waitForFinished());
        }
        // What is not the download's own, or not left behind, stays.
        const QString live =
            QString("khost-plugins-%1-abcdef").arg(QCoreApplication::applicationPid());
        QVERIFY(folder.mkdir(live));
        QTemporaryDir elsewhere;
        QFile kept(elsewhere.filePath("kept"));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.close();
        // The link has the number of a dead process, so by its name it would be removed. It points
        // to a folder with a file in it, and a deletion that followed the link would take that
        // file along.
        const QString link = QString("khost-plugins-%1-linked").arg(dead);
        QVERIFY(QFile::link(elsewhere.path(), folder.filePath(link)));
        QStringList left{live, link};
        // Giving a folder to somebody else needs the rights of root, so this part is added only
        // there. The name again belongs to a dead process, and the owner is the one reason to
        // leave it.
        if (::geteuid() == 0) {
            const QString others = QString("khost-plugins-%1-others").arg(dead);
            QVERIFY(folder.mkdir(others));
            QCOMPARE(::chown(QFile::encodeName(folder.filePath(others)).constData(), 65534, 65534),
                     0);
            left << others;
        }
        // One more start, without any download. It has to remove the folder of the fifth killed
        // run and nothing else.
        const Run r = run({"--dump"}, environment);
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        QStringList remaining = staging();
        // Both lists are sorted, as the order in which the folder lists its entries is not the
        // order in which the test made them.
        remaining.sort();
        left.sort();
        QCOMPARE(remaining, left);
        QVERIFY(QFile::exists(elsewhere.filePath("kept")));
    }

    // The host's widgets keep the parameters of a show request after the module has unloaded;
    // texts they still hold of it crash the exit (clang, whose builds unmap the module).
    void showParametersOutliveTheModule_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("call"); // the host journal's entry with the parameters
        QTest::newRow("dek generation box") << "dek"
                                            << "showTalvoAigcBox";
        QTest::newRow("qor task pane") << "qor"
                                       << "";
    }
    void showParametersOutliveTheModule()
    {
        QFETCH(QString, app);
        QFETCH(QString, call);
        // The long key and the long nested value are texts that come from the script, so the host
        // receives them through the module's handling of the request.
        const QString key(120, QLatin1Char('K'));
        const QJsonObject params{{key, 1},
                                 {"ai_func_key", "ai_summary"},
                                 {"nested", QJsonObject{{key, QString(130, 'V')}}}};
        const QString script = writeScript(QJsonArray{
            QJsonObject{{"companion", "sigShowQORTalvoAI"}, {"args", QJsonArray{params}}}});
        const Run r = run({"--app", app, "--script", script, "--dump"});
        QVERIFY2(r.finished && r.exitStatus == QProcess::NormalExit && r.exitCode == 0,
                 qPrintable(r.describe()));
        // For the task pane the clean exit above is all that is checked. The generation box also
        // leaves its parameters in the host's journal.
        if (call.isEmpty())
            return;
        QJsonObject shown;
        for (const QJsonValue& value : r.dump().value("hostJournal").toArray()) {
            if (value.toObject().value("call").toString() == call)
                shown = value.toObject().value("params").toObject();
        }
        // Finds the value under the long key, so the parameters were passed on whole and not
        // reduced to the known names.
        QCOMPARE(shown.value(key).toInt(), 1);
    }

    // A keyboard-only run: from the document F6 reaches the AI tab, Tab goes on to Rewrite,
    // Down opens it on Polish and Return chooses it: the same hand-off and events as a click.
    void keysReachPolishAsAClickDoes()
    {
        QTemporaryDir settings;
        // Keyboard and mouse runs share this profile and its settings folder, so differences
        // between them can only come from the way the function was chosen.
        const QString profile = writeProfile(settingsProfile(false, settings.path()));
        const auto journalOf = [this, &profile](const QJsonArray& steps, QList<QJsonObject>* events,
                                                QJsonObject* dump) {
            // Each call uses an events file of its own; the dump and the events are returned
            // through the two pointers and the companion's journal as the result.
            const QString eventsFile = newPath(".events");
            const Run r = run({"--app", "qor", "--profile", profile, "--tab", "ai", "--script",
                               writeScript(steps), "--events", eventsFile, "--dump"});
            // A lambda with a return value cannot use QVERIFY, so a failed run is only printed
            // here. The comparisons that follow then fail on its empty data.
            if (!r.finished || r.exitCode != 0)
                qWarning("%s", qPrintable(r.describe()));
            *events = readEvents(eventsFile);
            *dump = r.dump();
            return dump->value("companionJournal").toArray();
        };
        QList<QJsonObject> keyEvents;
        QList<QJsonObject> clickEvents;
        QJsonObject keyDump;
        QJsonObject clickDump;
        const QJsonArray byKeys = journalOf(
            {QJsonObject{{"key", "F6"}}, QJsonObject{{"key", "Tab"}}, QJsonObject{{"key", "Tab"}},
             QJsonObject{{"key", "Down"}}, QJsonObject{{"key", "Return"}}},
            &keyEvents, &keyDump);
        const QJsonArray byClick =
            journalOf({QJsonObject{{"click", "ai_polish"}}}, &clickEvents, &clickDump);
        // Two empty journals are equal, so the reference run must have recorded something before
        // the comparison means anything.
        QVERIFY(!byClick.isEmpty());
        QCOMPARE(byKeys, byClick);
        QCOMPARE(byKeys.last().toObject().value("method").toString(), QString("triggerTalvo"));
        QCOMPARE(keyEvents, clickEvents);
        // The host's side is compared as well. Opening the drop-down and hovering over the row
        // leave their traces there, and the keys must leave the same.
        QCOMPARE(keyDump.value("hostJournal"), clickDump.value("hostJournal"));
        // Choosing closed the drop-down; the focus is back on its button.
        QCOMPARE(keyDump.value("focus").toObject(),
                 (QJsonObject{{"role", "ButtonMenu"}, {"name", "Rewrite"}}));
        QCOMPARE(keyDump.value("accessibility").toObject().value("dropDowns").toArray(),
                 QJsonArray());
    }

    void keysOpenAndEscapeCloses_data()
    {
        QTest::addColumn<QJsonArray>("steps");
        QTest::addColumn<QJsonObject>("focus");
        QTest::addColumn<int>("dropDowns");
        // Three keys lead to Rewrite: F6 puts the focus on AI Writing, the first button, and two
        // Tabs go on from there, past one control in between.
        const QJsonArray toRewrite{QJsonObject{{"key", "F6"}}, QJsonObject{{"key", "Tab"}},
                                   QJsonObject{{"key", "Tab"}}};
        QTest::newRow("--tab starts in the document")
            << QJsonArray() << QJsonObject{{"role", "Document"}, {"name", "Document 1001"}} << 0;
        QTest::newRow("F6 reaches the tab's first button")
            << QJsonArray{QJsonObject{{"key", "F6"}}}
            << QJsonObject{{"role", "PushButton"}, {"name", "AI Writing"}} << 0;
        // The keys are given in one step here and in separate steps elsewhere; F6 works as a
        // toggle between the document and the ribbon.
        QTest::newRow("F6 twice is back in the document")
            << QJsonArray{QJsonObject{{"keys", "F6, F6"}}}
            << QJsonObject{{"role", "Document"}, {"name", "Document 1001"}} << 0;
        // The longer sequences are built from the shorter ones. QJsonArray copies by value, so
        // appending to one leaves the earlier array as it was for its own row.
        QJsonArray open = toRewrite;
        open.append(QJsonObject{{"key", "Down"}});
        QTest::newRow("Down opens on the first row")
            << open << QJsonObject{{"role", "MenuItem"}, {"name", "Polish"}} << 1;
        QJsonArray next = open;
        next.append(QJsonObject{{"key", "Down"}});
        QTest::newRow("Down moves in the menu")
            << next << QJsonObject{{"role", "MenuItem"}, {"name", "Expand"}} << 1;
        QJsonArray escape = next;
        escape.append(QJsonObject{{"key", "Escape"}});
        // Two checks in one: the drop-down is gone from the tree and the focus is back where it
        // was opened from, so a further key would go on from Rewrite.
        QTest::newRow("Esc closes, back on the button")
            << escape << QJsonObject{{"role", "ButtonMenu"}, {"name", "Rewrite"}} << 0;
        QTest::newRow("Shift+Tab goes back")
            << QJsonArray{QJsonObject{{"key", "F6"}}, QJsonObject{{"key", "Tab"}},
                          QJsonObject{{"key", "Shift+Tab"}}}
            << QJsonObject{{"role", "PushButton"}, {"name", "AI Writing"}} << 0;
    }

    void keysOpenAndEscapeCloses()
    {
        QFETCH(QJsonArray, steps);
        QFETCH(QJsonObject, focus);
        QFETCH(int, dropDowns);
        QTemporaryDir settings;
        QStringList arguments{
            "--app", "qor", "--profile", writeProfile(settingsProfile(false, settings.path())),
            "--tab", "ai",  "--dump"};
        // The first row has no steps and gets no script at all, so it shows where the focus is
        // after start-up alone.
        if (!steps.isEmpty())
            arguments << "--script" << writeScript(steps);
        const Run r = run(arguments);
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        const QJsonObject dump = r.dump();
        QCOMPARE(dump.value("focus").toObject(), focus);
        QCOMPARE(dump.value("accessibility").toObject().value("dropDowns").toArray().size(),
                 dropDowns);
        // Keys alone never hand anything over.
        for (const QJsonValue& call : dump.value("companionJournal").toArray())
            QVERIFY(call.toObject().value("method").toString() != "triggerTalvo");
    }

    // What a screen reader gets of the AI tab, an open drop-down and the settings dialog: every
    // node has a role of its own and a name, spoken once: a container may be unnamed (its
    // controls carry the names), but no node repeats a name of the nodes around it, and a
    // control named like the label beside it is labelled by it.
    void accessibilityTreeIsNamed_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("tree");
        // Two rows per application, one for the AI tab and one for the settings dialog. The last
        // column is the member of the accessibility dump that holds the tree.
        for (const char* app : {"qor", "dek", "numo", "pdf"}) {
            QTest::addRow("%s tab", app) << app << QStringList{"--tab", "ai"} << "tab";
            QTest::addRow("%s settings", app) << app << QStringList{"--settings"} << "dialogs";
        }
        QTest::newRow("qor drop-down")
            << "qor" << QStringList{"--open", "ai_rewrite"} << "dropDowns";
        QTest::newRow("qor switch drop-down")
            << "qor" << QStringList{"--open", "ai_layout"} << "dropDowns";
        QTest::newRow("qor AI service page")
            << "qor" << QStringList{"--open", "member_service"} << "dropDowns";
        QTest::newRow("numo drop-down")
            << "numo" << QStringList{"--open", "ai_process_data"} << "dropDowns";
    }

    void accessibilityTreeIsNamed()
    {
        QFETCH(QString, app);
        QFETCH(QStringList, arguments);
        QFETCH(QString, tree);
        QTemporaryDir settings;
        const Run r =
            run(QStringList{"--app", app, "--profile",
                            writeProfile(settingsProfile(false, settings.path())), "--dump"} +
                arguments);
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        const QJsonObject accessibility = r.dump().value("accessibility").toObject();
        QJsonArray roots;
        // For the tab two nodes are examined, the button in the tab bar and the page beneath it.
        // Drop-downs and dialogs come as lists of their own.
        if (tree == "tab")
            roots = {accessibility.value("tabButton"), accessibility.value("tab")};
        else
            roots = accessibility.value(tree).toArray();
        // Exactly one drop-down or dialog must be open. An empty list would give the walk nothing
        // to find fault with.
        QCOMPARE(roots.size(), tree == "dialogs" || tree == "dropDowns" ? 1 : 2);
        QStringList faults;
        int nodes = 0;
        // Visits each node together with the path to it, for the message, and the names of all
        // nodes above it. Faults are gathered and not reported at once, so one run shows them all.
        std::function<void(const QJsonObject&, const QString&, const QStringList&)> walk =
            [&](const QJsonObject& node, const QString& path, const QStringList& above) {
                ++nodes;
                const QString role = node.value("role").toString();
                const QString name = node.value("name").toString();
                const QString here = path + "/" + role + ":" + name;
                const QJsonArray children = node.value("children").toArray();
                // These two roles may be without a name, provided that they have children to speak
                // for them. An unnamed container without children is a fault, as there would be
                // nothing to read out.
                const bool container = role == "Grouping" || role == "Client";
                // Four faults in one condition: no role, the unspecific role Pane, a Client that
                // has a name, and an unnamed node that is not a container with children.
                if (role.isEmpty() || role == "Pane" || (role == "Client" && !name.isEmpty()) ||
                    (name.isEmpty() && !(container && !children.isEmpty())))
                    faults << here;
                // A label is text, not a name: the dialog's title may show as its heading.
                if (!name.isEmpty() && role != "StaticText" && above.contains(name))
                    faults << here + " (repeats a name above it)";
                // A description is read aloud as it stands, so a tag left in it would be spoken.
                if (node.value("description").toString().contains('<'))
                    faults << here + " (markup)";
                // The labels beside a control are gathered first, because a label may come after
                // its control in the list.
                QStringList labels;
                for (const QJsonValue& child : children) {
                    if (child.toObject().value("role") == "StaticText")
                        labels << child.toObject().value("name").toString();
                }
                for (const QJsonValue& child : children) {
                    const QJsonObject control = child.toObject();
                    const QString controlName = control.value("name").toString();
                    if (control.value("role") != "StaticText" && labels.contains(controlName) &&
                        !control.value("labelledBy").toArray().contains(controlName))
                        faults << here + "/" + controlName + " (not labelled by its label)";
                }
                // An unnamed node adds nothing to the names above, so an empty text does not count
                // as repeated further down.
                for (const QJsonValue& child : children)
                    walk(child.toObject(), here,
                         name.isEmpty() ? above : above + QStringList{name});
            };
        for (const QJsonValue& root : roots)
            walk(root.toObject(), QString(), QStringList());
        // A guard against a tree that is practically empty: without nodes there would be no faults
        // either.
        QVERIFY(nodes > 3);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // Switches report their state, and a disabled control says so.
    void accessibilityStates()
    {
        QTemporaryDir settings;
        const QString profile = writeProfile(settingsProfile(false, settings.path()));
        // ai_layout is opened because its drop-down contains a switch, and the button it hangs
        // from has to report that it is expanded.
        const Run tab =
            run({"--app", "qor", "--profile", profile, "--open", "ai_layout", "--dump"});
        QVERIFY2(tab.finished && tab.exitCode == 0, qPrintable(tab.describe()));
        const QJsonObject tabTree = tab.dump().value("accessibility").toObject();
        // By role and name: a row, its switch and its label share the name.
        QMap<QString, QJsonObject> byName;
        std::function<void(const QJsonObject&)> collect = [&](const QJsonObject& node) {
            // The key joins role and name. When two nodes share both, the later one replaces the
            // earlier, so the lookups below name combinations that are meant to be unique.
            byName.insert(node.value("role").toString() + ":" + node.value("name").toString(),
                          node);
            for (const QJsonValue& child : node.value("children").toArray())
                collect(child.toObject());
        };
        collect(tabTree.value("tab").toObject());
        QCOMPARE(tabTree.value("dropDowns").toArray().size(), 1);
        // Being checkable and being checked are separate states: a switch that is off must still
        // say that it is one. An absent node would have no states and fail the first check.
        const QJsonArray deepThink = byName.value("CheckBox:Deep Think").value("states").toArray();
        QVERIFY(deepThink.contains("checkable"));
        QVERIFY(!deepThink.contains("checked"));
        QVERIFY(
            byName.value("ButtonMenu:AI Layout").value("states").toArray().contains("expanded"));
        // The closed drop-down next to it is the counter-check, in case the state were given to
        // each button with a menu.
        QVERIFY(!byName.value("ButtonMenu:Rewrite").value("states").toArray().contains("expanded"));

        // In the spreadsheet's dialog, the cell entry switched off disables the Enter switch.
        const Run dialog = run(
            {"--app", "numo", "--profile", profile, "--settings", "--script",
             writeScript({QJsonObject{{"key", "Tab"}}, QJsonObject{{"key", "Space"}}}), "--dump"});
        QVERIFY2(dialog.finished && dialog.exitCode == 0, qPrintable(dialog.describe()));
        // The map is emptied before the second tree is read, so nothing from the tab can answer
        // for the dialog.
        byName.clear();
        for (const QJsonValue& node :
             dialog.dump().value("accessibility").toObject().value("dialogs").toArray())
            collect(node.toObject());
        const QJsonArray entry =
            byName.value("CheckBox:Show cell shortcut entry").value("states").toArray();
        QVERIFY(entry.contains("checkable"));
        QVERIFY(!entry.contains("checked"));
        // Tab put the focus on the switch and Space turned it off; the focus must still be there
        // and not jump because the switch below was disabled.
        QVERIFY(entry.contains("focused"));
        // The switch, its row and its label have the same text. The relation tells a screen reader
        // that they belong together, so the text is not read as three separate things.
        QCOMPARE(byName.value("CheckBox:Show cell shortcut entry").value("labelledBy").toArray(),
                 QJsonArray{"Show cell shortcut entry"});
        const QJsonArray enter =
            byName.value("CheckBox:Triggered by entering the equal sign and pressing Enter")
                .value("states")
                .toArray();
        QVERIFY(enter.contains("disabled"));
    }

    // In Chinese every surface speaks Chinese: the module's texts and the host's (tabs, the
    // drop-down, the settings dialog with its cloud section, the download dialog, the failed
    // download's toast); what stays Latin is names (brand, key names), never an internal id.
    void chineseThroughout_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QJsonArray>("steps");
        QTest::addColumn<QString>("surface");
        for (const char* app : {"qor", "dek", "numo", "pdf"}) {
            QTest::addRow("%s tab", app)
                << app << "default.json" << QStringList{"--tab", "ai"} << QJsonArray() << "tab";
            QTest::addRow("%s settings", app)
                << app << "default.json" << QStringList{"--settings"} << QJsonArray() << "dialogs";
        }
        QTest::newRow("qor drop-down")
            << "qor"
            << "default.json" << QStringList{"--open", "ai_rewrite"} << QJsonArray() << "dropDowns";
        // The function names differ between applications, so each one's own drop-down is opened;
        // the surfaces are found by the same member name.
        QTest::newRow("numo drop-down")
            << "numo"
            << "default.json" << QStringList{"--open", "ai_process_data"} << QJsonArray()
            << "dropDowns";
        const QJsonObject click{{"click", "dek_ai_reading"}};
        const auto remote = [](const QJsonObject& keys) {
            // Takes the shipped settings of the download server and lays the row's keys over them,
            // so the step carries a complete object.
            QJsonObject plugins =
                ProfileBuilder::shipped("dek-download.json").value("remotePlugins").toObject();
            for (auto it = keys.begin(); it != keys.end(); ++it)
                plugins.insert(it.key(), it.value());
            return QJsonObject{{"profile", QJsonObject{{"remotePlugins", plugins}}}};
        };
        QTest::newRow("download dialog")
            << "dek"
            << "dek-download.json" << QStringList() << QJsonArray{remote({{"holdAt", 40}}), click}
            << "dialogs";
        // The wait after the click lets the failure arrive and its toast appear before the dump is
        // made.
        QTest::newRow("failed download toast")
            << "dek"
            << "dek-download.json" << QStringList()
            << QJsonArray{remote({{"failAt", 40}}), click, QJsonObject{{"wait", 300}}} << "toasts";
    }

    void chineseThroughout()
    {
        QFETCH(QString, app);
        QFETCH(QString, profile);
        QFETCH(QStringList, arguments);
        QFETCH(QJsonArray, steps);
        QFETCH(QString, surface);
        QTemporaryDir settings;
        // Begins with the profile of the row and changes only the language, the settings folder
        // and the feature that adds the cloud section.
        QJsonObject chinese = ProfileBuilder::shipped(profile);
        chinese.insert("language", "zh_CN");
        chinese.insert("settingsDir", settings.path());
        // The cloud section too, wherever the settings dialog opens.
        chinese.insert(
            "featureConfig",
            QJsonObject{{"41553", QJsonArray{QJsonObject{{"enable_guidance_upload", true}}}}});
        QStringList command{"--app", app, "--profile", writeProfile(chinese), "--dump"};
        if (!steps.isEmpty())
            command << "--script" << writeScript(steps);
        const Run r = run(command + arguments);
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        const QJsonObject accessibility = r.dump().value("accessibility").toObject();
        QJsonArray roots;
        if (surface == "tab")
            roots = {accessibility.value("tabButton"), accessibility.value("tab")};
        else
            roots = accessibility.value(surface).toArray();
        QVERIFY2(!roots.isEmpty(), qPrintable(surface));
        // Names that stay as they are in every language.
        static const QRegularExpression names(
            "QOR|AI|PDF|NUMO|Ctrl|Shift|Alt|DeepSeek|R1|Varlo|Vodeve|Enter");
        // Two letters or more in a row count as a foreign word; a single letter does not.
        static const QRegularExpression latin("[A-Za-z]{2,}");
        QStringList english;
        int texts = 0;
        std::function<void(const QJsonObject&)> walk = [&](const QJsonObject& node) {
            for (const char* key : {"name", "description", "value"}) {
                // A copy, because remove() changes the text. The message below therefore reads the
                // value from the node again, to show it in full.
                QString text = node.value(key).toString();
                if (text.isEmpty())
                    continue;
                ++texts;
                // Looked for before the names are taken out, as an internal id is wrong in every
                // language and deserves a message of its own.
                if (text.contains("kdektalvo"))
                    english << text + " (an internal id)";
                // "Ctrl + Ctrl" is empty of letters after the removal and passes, while an
                // untranslated "Rewrite" keeps all of its letters and is listed with its role.
                if (text.remove(names).contains(latin))
                    english << node.value("role").toString() + ": " + node.value(key).toString();
            }
            for (const QJsonValue& child : node.value("children").toArray())
                walk(child.toObject());
        };
        for (const QJsonValue& root : roots)
            walk(root.toObject());
        // At least one text must have been examined, or the list of English ones would be empty
        // for the wrong reason.
        QVERIFY(texts > 0);
        QVERIFY2(english.isEmpty(), qPrintable(english.join('\n')));
    }

    // In the settings dialog Tab reaches the switch and Space turns it off, as a click does.
    void settingsKeysToggleAsAClickDoes()
    {
        // Each call has a settings folder of its own. With a shared one the second run would find
        // the switch already off and turn it on.
        const auto storeAfter = [this](const QJsonArray& steps, QJsonArray* changes) {
            QTemporaryDir settings;
            const Run r = run({"--app", "numo", "--profile",
                               writeProfile(settingsProfile(false, settings.path())), "--settings",
                               "--script", writeScript(steps), "--dump"});
            if (!r.finished || r.exitCode != 0)
                qWarning("%s", qPrintable(r.describe()));
            for (const QJsonValue& entry : r.dump().value("hostJournal").toArray()) {
                if (entry.toObject().value("eventType") == "ai_globalentrypanel_setting_changed_pc")
                    changes->append(entry.toObject().value("params"));
            }
            // Returns the stored values as the dialog reports them; the changes told to the
            // assistant are returned through the pointer.
            return r.dump().value("settings").toObject().value("store").toObject();
        };
        QJsonArray keyChanges;
        QJsonArray clickChanges;
        const QJsonObject byKeys =
            storeAfter({QJsonObject{{"key", "Tab"}}, QJsonObject{{"key", "Space"}}}, &keyChanges);
        const QJsonObject byClick = storeAfter(
            {QJsonObject{
                {"settings", QJsonArray{QJsonObject{{"toggle", "Show cell shortcut entry"}}}}}},
            &clickChanges);
        // The absolute value first, then equality. Two runs in which nothing was stored would be
        // equal too.
        QCOMPARE(byKeys.value("6.0/numo/Application Settings/AICellEntryHide"), QJsonValue(1));
        QCOMPARE(byKeys, byClick);
        QCOMPARE(keyChanges, clickChanges);
        QCOMPARE(keyChanges.size(), 1);

        // Tab goes on past the second switch to the first link; Return follows it.
        QTemporaryDir linkSettings;
        const Run link = run(
            {"--app", "numo", "--profile",
             writeProfile(settingsProfile(false, linkSettings.path())), "--settings", "--script",
             writeScript({QJsonObject{{"keys", "Tab, Tab, Tab"}}, QJsonObject{{"key", "Return"}}}),
             "--dump"});
        QVERIFY2(link.finished && link.exitCode == 0, qPrintable(link.describe()));
        int opened = 0;
        for (const QJsonValue& entry : link.dump().value("hostJournal").toArray())
            opened += entry.toObject().value("call") == "openUrlInApp" ? 1 : 0;
        // Which page opens is not compared; one call shows that Return followed a link and did not
        // also act on something else.
        QCOMPARE(opened, 1);

        // Esc closes the dialog.
        QTemporaryDir settings;
        const Run closed = run(
            {"--app", "numo", "--profile", writeProfile(settingsProfile(false, settings.path())),
             "--settings", "--script", writeScript({QJsonObject{{"key", "Escape"}}}), "--dump"});
        QVERIFY2(closed.finished && closed.exitCode == 0, qPrintable(closed.describe()));
        // Null says that the dialog is gone at the end of the run, so Escape was enough to close
        // it.
        QVERIFY(closed.dump().value("settings").isNull());
    }

    // Enter after a typed combination keeps it: no hidden button of the dialog is its default.
    void settingsEnterKeepsTheShortcut_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Enter after the combination") << "Tab, Ctrl+Alt+K, Return"
                                                     << "Ctrl + Alt + K";
        // The second Enter finds a field that was already confirmed. A hidden default button would
        // react here and reset the combination.
        QTest::newRow("Enter twice") << "Tab, Ctrl+Alt+K, Return, Return"
                                     << "Ctrl + Alt + K";
        // Enter without any typed combination must leave the default as it is, which is shown as
        // the same key pressed twice.
        QTest::newRow("Enter in the untouched field") << "Tab, Return"
                                                      << "Ctrl + Ctrl";
    }

    void settingsEnterKeepsTheShortcut()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QTemporaryDir settings;
        QJsonArray steps;
        // One step for each key. "Ctrl+Alt+K" has no comma, so it stays a single key with its
        // modifiers.
        for (const QString& key : keys.split(", "))
            steps.append(QJsonObject{{"key", key}});
        const Run r =
            run({"--app", "qor", "--profile", writeProfile(settingsProfile(false, settings.path())),
                 "--settings", "--script", writeScript(steps), "--dump"});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        const QJsonObject field =
            r.dump().value("settings").toObject().value("shortcut").toObject();
        QCOMPARE(field.value("defaultText").toString(), shown);
    }

    void keyStepIsChecked_data()
    {
        QTest::addColumn<QJsonObject>("step");
        QTest::addColumn<QString>("message");
        // "key" takes one key and "keys" takes a list, so a list under the wrong name is refused
        // although each part is valid.
        QTest::newRow("two keys in key")
            << QJsonObject{{"key", "Tab, Tab"}} << "step 0: \"key\" must be a key such as";
        QTest::newRow("unknown key")
            << QJsonObject{{"key", "Tabulator"}} << "step 0: \"key\" must be a key such as";
        QTest::newRow("empty") << QJsonObject{{"keys", ""}}
                               << "step 0: \"keys\" must be keys separated by commas";
        QTest::newRow("not a string")
            << QJsonObject{{"key", 9}} << "step 0: \"key\" must be a key such as";
        // A trailing plus leaves the combination open, and the step is refused instead of pressing
        // Alt alone.
        QTest::newRow("a modifier waiting for its key")
            << QJsonObject{{"key", "Alt+"}} << "step 0: \"key\" must be a key such as";
        // One faulty name rejects the whole list before the first key is pressed, since half a
        // sequence would leave the tips open.
        QTest::newRow("one unknown key among many")
            << QJsonObject{{"keys", "Alt, A, R, Tabulator, P"}}
            << "step 0: \"keys\" must be keys separated by commas";
        // An empty place between two commas is taken as a mistake and not skipped.
        QTest::newRow("a gap between keys") << QJsonObject{{"keys", "Tab, , Down"}}
                                            << "step 0: \"keys\" must be keys separated by commas";
    }

    void keyStepIsChecked()
    {
        QFETCH(QJsonObject, step);
        QFETCH(QString, message);
        const Run r = run({"--app", "qor", "--profile", writeProfile(consumerProfile().json()),
                           "--script", writeScript({step}), "--dump"});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(message.toUtf8()), qPrintable(r.describe()));
    }

    // The AI tab's key tips as the dump lists them for the current window: the tips of its
    // controls and drop-down rows by "id", and the keys that reach each from the window.
    static void collectKeyTips(const QJsonArray& controls, QMap<QString, QString>* keys,
                               QList<QStringList>* levels)
    {
        // The children are collected before the level itself is added, so the deepest lists come
        // first and the tab's own list comes last. The map takes the path of keys for each id
        // regardless of its depth.
        QStringList level;
        for (const QJsonValue& value : controls) {
            const QJsonObject control = value.toObject();
            keys->insert(control.value("id").toString(), control.value("keys").toString());
            level << control.value("keyTip").toString();
            collectKeyTips(control.value("children").toArray(), keys, levels);
        }
        *levels << level;
    }

    // Typed as the dump gives them, in one step or key by key, after Alt, F10 or Alt with the
    // tab's letter, in English or Chinese, the AI tab's key tips hand a function to the
    // assistant exactly as a click does: the same companion journal, host journal and events.
    void keyTipsHandOffAsAClick_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("how");
        // A pointer's click on a ribbon button passes over it first; keys do not hover.
        QTest::addColumn<bool>("sameHostJournal");
        // Five ways to type the same path, with one function. The remaining rows vary the language
        // and the kind of control.
        for (const char* how : {"key by key", "one step", "F10", "chord", "after a false start"})
            QTest::addRow("Polish, %s", how) << "en_US"
                                             << "ai_polish" << how << true;
        QTest::newRow("Polish in Chinese") << "zh_CN"
                                           << "ai_polish"
                                           << "key by key" << true;
        QTest::newRow("a sub-menu's row") << "en_US"
                                          << "QOR_layout_typeDoc_Gen"
                                          << "one step" << true;
        // For the button on the tab the host's journals differ by the pointer's passage, so only
        // the companion's journal and the events are compared there.
        QTest::newRow("a button on the tab") << "en_US"
                                             << "ai_summary"
                                             << "one step" << false;
        QTest::newRow("a button on the tab, in Chinese") << "zh_CN"
                                                         << "ai_summary"
                                                         << "one step" << false;
    }

    void keyTipsHandOffAsAClick()
    {
        QFETCH(QString, language);
        QFETCH(QString, function);
        QFETCH(QString, how);
        QFETCH(bool, sameHostJournal);
        QTemporaryDir settings;
        QJsonObject profileJson = settingsProfile(false, settings.path());
        // Written into the profile before it is saved; the runs that list, type and click all use
        // that file, so the tips listed are the ones that are valid in that language.
        profileJson.insert("language", language);
        const QString profile = writeProfile(profileJson);
        const auto runSteps = [this, &profile](const QJsonArray& steps,
                                               QList<QJsonObject>* events) {
            const QString eventsFile = newPath(".events");
            const Run r = run({"--app", "qor", "--profile", profile, "--tab", "ai", "--script",
                               writeScript(steps), "--events", eventsFile, "--dump"});
            if (!r.finished || r.exitCode != 0)
                qWarning("%s", qPrintable(r.describe()));
            *events = readEvents(eventsFile);
            return r.dump();
        };
        QList<QJsonObject> before;
        // The first run does nothing but start and list its tips. The sequence to be typed is read
        // from it, so the test does not depend on which letters were given.
        const QJsonObject listed = runSteps({}, &before);
        QMap<QString, QString> keys;
        QList<QStringList> levels;
        collectKeyTips(listed.value("windows")
                           .toArray()
                           .first()
                           .toObject()
                           .value("keyTips")
                           .toObject()
                           .value("aiTab")
                           .toArray(),
                       &keys, &levels);
        // For Polish in English the dump gives "Alt, A, R, P", which becomes four keys.
        const QStringList typed = keys.value(function).split(", ");
        // The rest of the method takes the sequence apart by position, so it is made certain that
        // it starts with Alt and the tab's letter and has something after them.
        QVERIFY2(typed.size() >= 3 && typed.first() == "Alt" && typed.at(1) == "A",
                 qPrintable(keys.value(function)));
        QJsonArray steps;
        if (how == "key by key") {
            for (const QString& key : typed)
                steps.append(QJsonObject{{"key", key}});
        } else if (how == "one step") {
            steps.append(QJsonObject{{"keys", typed.join(", ")}});
        } else if (how == "F10") {
            // F10 takes the place of Alt and the rest stays: "F10, A, R, P".
            steps.append(QJsonObject{{"keys", (QStringList{"F10"} + typed.mid(1)).join(", ")}});
        } else if (how == "chord") {
            // Alt and the tab's letter are pressed together, "Alt+A", and the remaining keys
            // follow in a second step from position 2 on.
            steps.append(QJsonObject{{"key", "Alt+" + typed.at(1)}});
            steps.append(QJsonObject{{"keys", typed.mid(2).join(", ")}});
        } else {
            // The false start opens the tab's tips and leaves them with two Escapes, the first
            // back to the tabs and the second out. The full sequence then has to work as if
            // nothing had been typed.
            steps.append(QJsonObject{{"keys", "Alt, A, Escape, Escape, " + typed.join(", ")}});
        }

        QList<QJsonObject> tipEvents;
        QList<QJsonObject> clickEvents;
        const QJsonObject byTips = runSteps(steps, &tipEvents);
        const QJsonObject byClick = runSteps({QJsonObject{{"click", function}}}, &clickEvents);
        const QJsonArray journal = byTips.value("companionJournal").toArray();
        const QList<QJsonObject> handOffs = calls(byTips, "triggerTalvo");
        // One hand-off, and for the right function. Comparing with the click alone would not
        // notice if both runs had chosen something else.
        QCOMPARE(handOffs.size(), 1);
        QCOMPARE(handOffs.first().value("args").toArray().at(2).toObject().value("ai_func_key"),
                 QJsonValue(function));
        QCOMPARE(journal, byClick.value("companionJournal").toArray());
        QCOMPARE(tipEvents, clickEvents);
        // Where the journals are comparable, the host must have seen the same calls in the same
        // order with either method.
        if (sameHostJournal)
            QCOMPARE(byTips.value("hostJournal"), byClick.value("hostJournal"));
        // Choosing put the tips away.
        const QJsonObject tips =
            byTips.value("windows").toArray().first().toObject().value("keyTips").toObject();
        QCOMPARE(tips.value("shown").toArray(), QJsonArray());
        QCOMPARE(byTips.value("layoutFaults").toArray(), QJsonArray());
    }

    // From another tab, the AI tab's tip chooses it as a click on its button does: the entry's
    // own click and page show are reported before the function's.
    void keyTipsChooseTheAiTabAsAClick()
    {
        const QString eventsFile = newPath(".events");
        // Starts on the Home tab, so the letter A has to change the tab first, which "--tab ai"
        // spares the other tests.
        const Run r = run({"--app", "qor", "--tab", "home", "--script",
                           writeScript({QJsonObject{{"keys", "Alt, A, R, P"}}}), "--events",
                           eventsFile, "--dump"});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        QStringList reported;
        for (const QJsonObject& event : readEvents(eventsFile)) {
            const QJsonObject fields = event.value("fields").toObject();
            // Event, function and page are joined into one text. For the entry's own click both
            // names are empty, which leaves "ai_click:".
            reported << event.value("name").toString() + ":" +
                            fields.value("function_name").toString() +
                            fields.value("page_name").toString();
        }
        // Everything before the entry's click belongs to start-up and is left out of the
        // comparison.
        const int entryClick = reported.indexOf("ai_click:");
        QVERIFY2(entryClick >= 0, qPrintable(reported.join(' ')));
        // Three reports after it, in order: the page of the tab, the page of the drop-down, and
        // the click on the function.
        QCOMPARE(reported.mid(entryClick + 1),
                 (QStringList{"ai_funcshow:AIGlobalEntry", "ai_funcshow:AIGlobalEntry|ai_rewrite",
                              "ai_click:ai_polish"}));
        QCOMPARE(calls(r.dump(), "triggerTalvo").size(), 1);
    }

    // Every application's ribbon, in English and in Chinese: each tab has its letter, every
    // control of the AI tab and every row of its drop-downs a tip, none the start of another
    // at its level, and the keys of each lead there from the window.
    void keyTipsInEveryApplication_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("appTab");
        // The third tab is different in each application and has its own letter; the other three
        // tabs keep theirs.
        for (const auto& [app, tab] : {std::pair<const char*, const char*>{"qor", "R"},
                                       {"dek", "S"},
                                       {"numo", "D"},
                                       {"pdf", "T"}}) {
            for (const char* language : {"en_US", "zh_CN"})
                QTest::addRow("%s %s", app, language) << app << language << tab;
        }
    }

    void keyTipsInEveryApplication()
    {
        QFETCH(QString, app);
        QFETCH(QString, language);
        QFETCH(QString, appTab);
        QJsonObject profile = ProfileBuilder::shipped();
        profile.insert("language", language);
        const Run r = dumpRun(app, profile);
        QVERIFY2(r.dumped(), qPrintable(r.describe()));
        const QJsonObject tips =
            r.dump().value("windows").toArray().first().toObject().value("keyTips").toObject();
        QStringList tabTips;
        for (const QJsonValue& tab : tips.value("tabs").toArray())
            tabTips << tab.toObject().value("keyTip").toString();
        // Compared in the order of the tab bar and for both languages: the letters do not change
        // with the language.
        QCOMPARE(tabTips, (QStringList{"H", "N", appTab, "A"}));

        const std::function<void(const QJsonArray&, const QString&)> check =
            [&check](const QJsonArray& controls, const QString& path) {
                // A drop-down that is listed with children must have some, and the tab must have
                // controls, or the loop below would have nothing to check.
                QVERIFY(!controls.isEmpty());
                QStringList level;
                for (const QJsonValue& value : controls) {
                    const QJsonObject control = value.toObject();
                    const QString tip = control.value("keyTip").toString();
                    // One or two characters, capital letters or digits, so each tip can be typed
                    // with the keys alone.
                    QVERIFY2(QRegularExpression("^[A-Z0-9]{1,2}$").match(tip).hasMatch(),
                             qPrintable(control.value("id").toString() + ": " + tip));
                    // No tip may be the beginning of another at its level: with both "S" and "SA",
                    // typing S would already choose the first. Each new tip is compared with those
                    // before it, in both directions.
                    for (const QString& other : qAsConst(level))
                        QVERIFY2(!tip.startsWith(other) && !other.startsWith(tip),
                                 qPrintable(tip + " and " + other));
                    level << tip;
                    // Starts with the path of the parent and adds the tip one character at a time,
                    // so a tip of "Y1" below "Alt, A" has the keys "Alt, A, Y, 1".
                    QStringList keys = path.split(", ");
                    for (const QChar c : tip)
                        keys << QString(c);
                    QCOMPARE(control.value("keys").toString(), keys.join(", "));
                    // Goes down with the keys of this control as the new path. Controls without
                    // children have no such member and end the recursion.
                    if (control.contains("children"))
                        check(control.value("children").toArray(), keys.join(", "));
                }
            };
        check(tips.value("aiTab").toArray(), QStringLiteral("Alt, A"));
        // The tips are listed for each control although none is on the screen: nobody has pressed
        // Alt in this run.
        QCOMPARE(tips.value("shown").toArray(), QJsonArray());
    }

    // Through the shell as at the keyboard: Esc steps back one level, another key ends.
    void keyTipsStepBackAndEnd_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("dropDowns");
        // The shown list holds the tips of one level, in the order of the controls, and the number
        // beside it counts the open drop-downs.
        QTest::newRow("the tabs") << "Alt" << QStringList{"H", "N", "R", "A"} << 0;
        QTest::newRow("a drop-down's rows") << "Alt, A, R" << QStringList{"P", "E", "S"} << 1;
        QTest::newRow("Esc closes the drop-down and shows the tab's tips again")
            << "Alt, A, R, Escape"
            << QStringList{"W", "C", "R", "D", "S", "T", "O", "L", "E", "I", "P"} << 0;
        // The first Escape closes the drop-down and returns to the tab's tips, and the second goes
        // from there to the tabs'. A third would end them.
        QTest::newRow("twice, the tabs'")
            << "Alt, A, R, Escape, Escape" << QStringList{"H", "N", "R", "A"} << 0;
        // Down is not a tip, so the tips go away, but the drop-down remains open and takes the
        // key.
        QTest::newRow("Down ends the tips and moves in the drop-down")
            << "Alt, A, R, Down" << QStringList() << 1;
        QTest::newRow("a letter that is no tip ends") << "Alt, A, Q" << QStringList() << 0;
    }

    void keyTipsStepBackAndEnd()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, shown);
        QFETCH(int, dropDowns);
        // All keys are sent in a single step, so the shell has to find the right target for each
        // of them as popups come and go.
        const Run r = run({"--app", "qor", "--tab", "ai", "--script",
                           writeScript({QJsonObject{{"keys", keys}}}), "--dump"});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
        const QJsonObject dump = r.dump();
        const QJsonObject tips =
            dump.value("windows").toArray().first().toObject().value("keyTips").toObject();
        QCOMPARE(texts(tips.value("shown")), shown);
        QCOMPARE(dump.value("accessibility").toObject().value("dropDowns").toArray().size(),
                 dropDowns);
        // None of these sequences ends in a choice, so nothing may be handed to the companion on
        // the way.
        QCOMPARE(calls(dump, "triggerTalvo").size(), 0);
        QCOMPARE(dump.value("layoutFaults").toArray(), QJsonArray());
    }
};

KTALVO_TEST_MAIN(TestShell)

#include "tst_shell.moc"
