// ktalvoentry-config: checks entry configuration documents the way the entry reads them.

#include "config/configinfo.h"
#include "config/kuiaientryconfig.h"
#include "kxloggerlite.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {
const int kUsageExit = 2;
const int kUnreadableExit = 2;

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

struct Command
{
    const char* name;
    const char* arguments;
    const char* description;
    int argumentCount;
    int (*run)(const QStringList& arguments);
};

// Reads FILE into the map the parser takes. A file that is not a JSON object gives an empty map,
// so the parser's own warning still shows what the entry would make of it.
bool readDocument(const QString& path, QVariantMap& document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err() << "ktalvoentry-config: cannot read " << path << ": " << file.errorString()
              << Qt::endl;
        return false;
    }
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        err() << "ktalvoentry-config: " << path << " is not valid JSON: " << error.errorString()
              << " at offset " << error.offset << "; parsing it as an empty document" << Qt::endl;
    } else if (!json.isObject()) {
        err() << "ktalvoentry-config: " << path
              << " is not a JSON object at the top level; parsing it as an empty document"
              << Qt::endl;
    } else {
        document = json.object().toVariantMap();
    }
    return true;
}

int runParse(const QStringList& arguments)
{
    QVariantMap document;
    if (!readDocument(arguments.first(), document))
        return kUnreadableExit;

    QJsonArray log;
    const int sink = KxLoggerLite::addSink(
        [&log](KxLoggerLite::Level level, const QString& module, const QString& text) {
            log.append(QJsonArray{KxLoggerLite::levelName(level), module, text});
        });
    KUIAIEntryConfig config(document);
    const EntryInfo& entry = config.entryInfo();
    KxLoggerLite::removeSink(sink);

    QVariantList childList;
    for (const ConfigInfo& item : entry.childList)
        childList.append(item.toVariantMap());
    const QJsonObject entryObject{
        {QStringLiteral("entry_visible"), entry.entryVisible},
        {QStringLiteral("child_list"), QJsonArray::fromVariantList(childList)},
    };
    const QJsonObject output{{QStringLiteral("entry_info"), entryObject},
                             {QStringLiteral("log"), log}};
    // Raw bytes: JSON is UTF-8 whatever the locale's encoding.
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    out.write(QJsonDocument(output).toJson(QJsonDocument::Indented));
    return 0;
}

const QList<Command>& commands()
{
    static const QList<Command> list{
        {"parse", "FILE",
         "Parse the entry configuration FILE and print the parsed entry and the log lines as "
         "JSON.",
         1, runParse},
    };
    return list;
}

QString usageText(const QCommandLineParser& parser)
{
    QString text = parser.helpText();
    text += QStringLiteral("\nCommands:\n");
    for (const Command& command : commands()) {
        text += QStringLiteral("  %1 %2\n      %3\n")
                    .arg(QLatin1String(command.name), QLatin1String(command.arguments),
                         QLatin1String(command.description));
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
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ktalvoentry-config"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Checks AI entry configuration documents the way the entry reads them."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("The command to run."),
                                 QStringLiteral("<command> [arguments]"));
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser, parser.errorText());
    if (parser.isSet(helpOption)) {
        QTextStream(stdout) << usageText(parser);
        return 0;
    }

    QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty())
        return usageError(parser, QStringLiteral("no command given"));
    const QString name = arguments.takeFirst();
    for (const Command& command : commands()) {
        if (name != QLatin1String(command.name))
            continue;
        if (arguments.size() != command.argumentCount) {
            return usageError(
                parser, QStringLiteral("%1 takes %2").arg(name, QLatin1String(command.arguments)));
        }
        return command.run(arguments);
    }
    return usageError(parser, QStringLiteral("unknown command \"%1\"").arg(name));
}
