// ktalvoentry-config: checks entry configuration documents the way the entry reads them.

#include "config/ktalvokeys.h"
#include "configtool.h"
#include "diffcommand.h"
#include "explaincommand.h"
#include "klogrecorder.h"
#include "lintcommand.h"
#include "previewcommand.h"

#include "app/kxapplication.h"
#include "config/configinfo.h"
#include "config/kuiaientryconfig.h"
#include "runtime/kruntime.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <cerrno>
#include <cstdio>
#include <memory>

using namespace configtool;

namespace {
// Dispatches a command line to one entry of a table of subcommands and turns its result into the
// process exit code. main looks the command up twice: first in the raw arguments, because the kind
// of application object depends on it, then in the parsed ones to run it. The top-level parser
// stops at the command's name, and what follows goes untouched to the command's function, which
// parses it itself. Help, version and command runs all end in withOutputWritten, so lost output
// changes the exit code, while top-level usage errors return through usageError.
struct Command
{
    const char* name;
    const char* arguments;
    // Goes through wrapped() for the help text: a "\n" starts a new paragraph, and all other line
    // breaks are computed.
    const char* description;
    bool needsHost; // the command asks host services and needs the suite's application object
    // Gets the arguments without the command's name. The return value becomes the exit code unless
    // writing the output fails.
    int (*run)(const QStringList& arguments);
};

// Once the document has been read the result is 0, whatever the log holds: what was logged shows
// up only in the "log" array of the JSON.
int runParse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The entry configuration to parse."),
                                 QStringLiteral("parse FILE"));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption jsonOption(QStringLiteral("json"),
                                        QStringLiteral("Print JSON (the only form parse prints)."));
    parser.addOption(jsonOption);
    const QString command = QStringLiteral("parse");
    // QCommandLineParser takes the first element for the program name and skips it, so the
    // command's name is put in front; without it FILE itself would be dropped. parse() reports
    // errors to the caller, where process() would end the program.
    if (!parser.parse(QStringList{command} + arguments)) {
        refuseCommandLine(parser, command, parser.errorText());
        return kUsageExit;
    }
    // Tested before the argument count, so that "parse --help" works without a FILE.
    if (parser.isSet(helpOption)) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    if (parser.positionalArguments().size() != 1) {
        refuseCommandLine(parser, command, QStringLiteral("parse takes FILE"));
        return kUsageExit;
    }

    QVariantMap document;
    if (!readDocument(parser.positionalArguments().first(), document))
        return kUnreadableExit;

    // Has to exist before the configuration is built, and lines() is read only after the entry has
    // been fetched, so that messages from in between can be recorded.
    const KLogRecorder log;
    KUIAIEntryConfig config(document);
    const EntryInfo& entry = config.entryInfo();
    QVariantList childList;
    for (const ConfigInfo& item : entry.childList)
        childList.append(item.toVariantMap());
    const QJsonObject entryObject{
        {ktalvokeys::kEntryVisible, entry.entryVisible},
        {ktalvokeys::kChildList, QJsonArray::fromVariantList(childList)},
    };
    printJson(
        QJsonObject{{ktalvokeys::kEntryInfo, entryObject}, {QStringLiteral("log"), log.lines()}});
    return 0;
}

// Paragraphs separated by "\n", each wrapped at word boundaries to width.
QString wrapped(const QString& text, int width, const QString& indent)
{
    QString result;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The 1 is the space that would join the word. With width 79 and an indent of 6, a
            // line of 70 characters still takes a 2-letter word (6+70+1+2 = 79), but a 3-letter
            // word starts a new line. The isEmpty test gives a word longer than the width its own
            // line, without a blank one before it.
            if (!line.isEmpty() && indent.size() + line.size() + 1 + word.size() > width) {
                result += indent + line + QLatin1Char('\n');
                line.clear();
            }
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        // Writes out the rest of the paragraph. An empty paragraph gives a line with only the
        // indent, and the result always ends in a newline.
        result += indent + line + QLatin1Char('\n');
    }
    return result;
}

// The one table behind both lookup and help; its order is the order in the help text. It is built
// on the first call, which main makes before any application object exists, so entries must not
// depend on one.
const QList<Command>& commands()
{
    static const QList<Command> list{
        {"parse", "FILE [--json]",
         "Parse the entry configuration FILE and print the parsed entry and the log lines as "
         "JSON.",
         false, runParse},
        {"explain", "FILE [--profile P] [--app NAME] [--equity N] [--default]",
         "Say whether the entry itself is shown in that application with that profile and "
         "which rule hid it, then whether each node of FILE is in the tab and why not, as the "
         "tab builder and the visibility rules decide; JSON, with the log lines.\n"
         "--profile P: the host profile (default: a host with nothing configured); --app NAME: "
         "the application (default: qor); --equity N: the user's equity status (default: the "
         "profile's companion answer, or 0); --default: evaluate as a default configuration, "
         "without the equity test.",
         true, runExplain},
        {"lint", "FILE [--profile P] [--app A] [--json]",
         "Check FILE for what authors get wrong: JSON that editors refuse, values of the wrong "
         "type, unknown keys and values, missing icons and ids, duplicate keys, nodes the tab "
         "leaves out or no equity phase shows; each finding with its line:column, its node's "
         "path and a fix. --profile P and --app A (default: qor) also check plug-ins and "
         "applications against that host. --json: print JSON.\n"
         "Exit code 0: clean, 1: findings, 2: the file or the profile cannot be read.",
         true, runLint},
        {"diff", "OLD NEW [--profile P] [--app A] [--json]",
         "Say what users would see change in the AI tab when NEW replaces OLD as the online "
         "configuration: for each application (all four unless --app) and each equity phase "
         "(beta, public, commercial), the functions, drop-downs and groups added, removed, "
         "renamed, moved, or given another action, icon or tooltip, as the entry builds the "
         "tab in the host shell. --json: print JSON.\n"
         "Exit code 0: no user sees a difference, 1: some do, 2: a document or the profile "
         "cannot be read.",
         false, runDiff},
        {"preview", "CONFIG --out DIR [--profile P] [--phases]",
         "Draw the AI tab of each application as users see it with CONFIG as the online "
         "configuration (the host shell's widgets, offscreen): DIR/APP.png, with --phases "
         "DIR/APP-PHASE.png for each equity phase too, and DIR/index.html showing them side by "
         "side.",
         false, runPreview},
    };
    return list;
}

// Matches the whole name, case included. The pointer refers to the static table and stays valid;
// an unknown or empty name gives nullptr.
const Command* findCommand(const QString& name)
{
    for (const Command& command : commands()) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

// The first argument that is not an option: the top level takes none but --help.
QString commandName(const QStringList& arguments)
{
    // Starts at 1 to pass over the program name.
    for (int i = 1; i < arguments.size(); ++i) {
        if (!arguments.at(i).startsWith(QLatin1Char('-')))
            return arguments.at(i);
    }
    return QString();
}

// argc is a reference because Qt keeps referring to it for as long as the application object
// lives, so it must be the caller's own variable and not a copy.
std::unique_ptr<QCoreApplication> createApplication(bool needsHost, int& argc, char** argv)
{
    if (!needsHost)
        return std::make_unique<QCoreApplication>(argc, argv);
    // The host's application object is a widget application; the tool shows no window, so it
    // needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plug-in during this construction, so the variable has to be set by
    // now. A value already in the environment is kept.
    return std::make_unique<KxApplication>(argc, argv);
}

QString usageText(const QCommandLineParser& parser)
{
    QString text = parser.helpText();
    text += QStringLiteral("\nCommands (COMMAND --help for each one's options):\n");
    for (const Command& command : commands()) {
        // The two-argument arg() fills both places in one pass, so a "%" in a command's text would
        // not be substituted again.
        text += QStringLiteral("  %1 %2\n")
                    .arg(QLatin1String(command.name), QLatin1String(command.arguments));
        text += wrapped(QString::fromLatin1(command.description), 79, QStringLiteral("      "));
    }
    return text;
}

// A report that could not be written is no answer: a run whose output was lost fails.
int withOutputWritten(int code)
{
    // Both tests are needed: fflush reports a failure on what is still buffered, ferror one from
    // an earlier write.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return code;
    err() << "ktalvoentry-config: cannot write the output: " << qt_error_string(errno) << Qt::endl;
    return kUsageExit;
}

// Prints to err() and hands back the exit code; it does not end the program, so callers must
// return its result.
int usageError(const QCommandLineParser& parser, const QString& message)
{
    err() << "ktalvoentry-config: " << message << "\n\n" << usageText(parser) << Qt::flush;
    return kUsageExit;
}
} // namespace

int main(int argc, char** argv)
{
    // Taken before the application object consumes Qt's own options, which the tool refuses.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const Command* requested = findCommand(commandName(arguments));
    // Declared before app and therefore destroyed after it: the directory is still there while the
    // application object is torn down.
    const std::unique_ptr<QTemporaryDir> runtimeDir =
        krt::privateRuntimeDir(QStringLiteral("ktalvoentry-config"));
    const std::unique_ptr<QCoreApplication> app =
        createApplication(requested && requested->needsHost, argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ktalvoentry-config"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KTALVO_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Checks AI entry configuration documents the way the entry reads them."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("The command to run."),
                                 QStringLiteral("<command> [arguments]"));
    // Options after the command are the command's own.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    // parse() leaves errors, --help and --version to the code below, which can then add the
    // command list and check that the output was written.
    if (!parser.parse(arguments))
        return usageError(parser, parser.errorText());
    if (parser.isSet(versionOption)) {
        QTextStream(stdout) << "ktalvoentry-config " << QCoreApplication::applicationVersion()
                            << '\n';
        return withOutputWritten(0);
    }
    if (parser.isSet(helpOption)) {
        QTextStream(stdout) << usageText(parser);
        return withOutputWritten(0);
    }

    // For "lint a.json --json" this holds all three words; taking off the first leaves "a.json
    // --json" for the command.
    QStringList commandArguments = parser.positionalArguments();
    if (commandArguments.isEmpty())
        return usageError(parser, QStringLiteral("no command given"));
    const QString name = commandArguments.takeFirst();
    const Command* command = findCommand(name);
    if (!command)
        return usageError(parser, QStringLiteral("unknown command \"%1\"").arg(name));
    // A command's own code, such as lint's 1 for findings, passes through unchanged when the
    // output was written.
    return withOutputWritten(command->run(commandArguments));
}
