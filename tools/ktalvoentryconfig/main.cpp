// ktalvoentry-config: checks entry configuration documents the way the entry reads them.

#include "config/ktalvokeys.h"
#include "configtool.h"
#include "explaincommand.h"
#include "klogrecorder.h"
#include "lintcommand.h"

#include "config/configinfo.h"
#include "config/kuiaientryconfig.h"
#include "kxapplication.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTextStream>
#include <memory>

using namespace configtool;

namespace {
struct Command
{
    const char* name;
    const char* arguments;
    const char* description;
    int argumentCount; // -1: the command reads its own options
    bool needsHost;    // the command asks host services and needs the suite's application object
    int (*run)(const QStringList& arguments);
};

int runParse(const QStringList& arguments)
{
    QVariantMap document;
    if (!readDocument(arguments.first(), document))
        return kUnreadableExit;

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

const QList<Command>& commands()
{
    static const QList<Command> list{
        {"parse", "FILE",
         "Parse the entry configuration FILE and print the parsed entry and the log lines as "
         "JSON.",
         1, false, runParse},
        {"explain", "FILE [--profile P] [--app NAME] [--equity N] [--default]",
         "Say whether the entry itself is shown in that application with that profile and\n"
         "which rule hid it, then whether each node of FILE is in the tab and why not, as the\n"
         "tab builder and the visibility rules decide; JSON, with the log lines.\n"
         "--profile P: the host profile (default: a\n"
         "host with nothing configured); --app NAME: the application (default: qor);\n"
         "--equity N: the user's equity status (default: the profile's companion answer, or 0);\n"
         "--default: evaluate as a default configuration, without the equity test.",
         -1, true, runExplain},
        {"lint", "FILE [--profile P] [--app A] [--json]",
         "Check FILE for what authors get wrong: unknown keys and values, missing icons and ids,\n"
         "duplicate keys, nodes the tab leaves out or no equity phase shows; each finding with\n"
         "its node's path and a fix. --profile P and --app A (default: qor) also check plug-ins\n"
         "and applications against that host. --json: print JSON. Exit code 0: clean,\n"
         "1: findings, 2: the file or the profile cannot be read.",
         -1, true, runLint},
    };
    return list;
}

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
    for (int i = 1; i < arguments.size(); ++i) {
        if (!arguments.at(i).startsWith(QLatin1Char('-')))
            return arguments.at(i);
    }
    return QString();
}

std::unique_ptr<QCoreApplication> createApplication(bool needsHost, int& argc, char** argv)
{
    if (!needsHost)
        return std::make_unique<QCoreApplication>(argc, argv);
    // The host's application object is a widget application; the tool shows no window, so it
    // needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<KxApplication>(argc, argv);
}

QString usageText(const QCommandLineParser& parser)
{
    QString text = parser.helpText();
    text += QStringLiteral("\nCommands:\n");
    for (const Command& command : commands()) {
        text += QStringLiteral("  %1 %2\n      %3\n")
                    .arg(QLatin1String(command.name), QLatin1String(command.arguments),
                         QString::fromLatin1(command.description)
                             .replace(QLatin1Char('\n'), QLatin1String("\n      ")));
    }
    return text;
}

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
    if (!parser.parse(arguments))
        return usageError(parser, parser.errorText());
    if (parser.isSet(versionOption)) {
        QTextStream(stdout) << "ktalvoentry-config " << QCoreApplication::applicationVersion()
                            << '\n';
        return 0;
    }
    if (parser.isSet(helpOption)) {
        QTextStream(stdout) << usageText(parser);
        return 0;
    }

    QStringList commandArguments = parser.positionalArguments();
    if (commandArguments.isEmpty())
        return usageError(parser, QStringLiteral("no command given"));
    const QString name = commandArguments.takeFirst();
    const Command* command = findCommand(name);
    if (!command)
        return usageError(parser, QStringLiteral("unknown command \"%1\"").arg(name));
    if (command->argumentCount >= 0) {
        // A command without options of its own refuses them, and honours "--", as the top
        // level does.
        QCommandLineParser commandParser;
        if (!commandParser.parse(QStringList{name} + commandArguments))
            return usageError(parser, commandParser.errorText());
        commandArguments = commandParser.positionalArguments();
        if (commandArguments.size() != command->argumentCount) {
            return usageError(
                parser, QStringLiteral("%1 takes %2").arg(name, QLatin1String(command->arguments)));
        }
    }
    return command->run(commandArguments);
}
