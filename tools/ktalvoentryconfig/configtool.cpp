/*
 * Parses a command line into CommandOptions, loads a document into a map and writes results for
 * the tool's commands. Diagnostics go to standard error through the one stream of err(), while
 * requested help and JSON go to standard output. The parsing and reading functions print the
 * reason for a failure themselves and return false, so a caller need not report it again.
 */
#include "configtool.h"

#include "runtime/kfile.h"
#include "runtime/kjsonerror.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

namespace configtool {
QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

const QStringList& applicationNames()
{
    static const QStringList names{QStringLiteral("qor"), QStringLiteral("dek"),
                                   QStringLiteral("numo"), QStringLiteral("pdf")};
    return names;
}

bool refuseCommandLine(const QCommandLineParser& parser, const QString& command,
                       const QString& message)
{
    err() << "ktalvoentry-config: " << command << ": " << message << "\n\n"
          << parser.helpText() << Qt::flush;
    return false;
}

bool parseCommandLine(QCommandLineParser& parser, const QString& command,
                      const QStringList& arguments, const QCommandLineOption& profileOption,
                      const QCommandLineOption& appOption, CommandOptions& options)
{
    const QCommandLineOption helpOption = parser.addHelpOption();
    // parse() reports errors where process() would exit. It takes the first element for the
    // program's name, so the command goes there and is not counted as a FILE.
    if (!parser.parse(QStringList{command} + arguments))
        return refuseCommandLine(parser, command, parser.errorText());
    // Help is checked before FILE is counted, so --help works alone. The result is then true with
    // no file set, and the caller must look at options.help first.
    if (parser.isSet(helpOption)) {
        QTextStream(stdout) << parser.helpText();
        options.help = true;
        return true;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return refuseCommandLine(parser, command, command + QStringLiteral(" takes one FILE"));
    options.file = files.first();
    if (parser.isSet(profileOption)) {
        options.profile = parser.value(profileOption);
        // An empty name is refused because an empty options.profile is what a command line without
        // --profile leaves.
        if (options.profile.isEmpty())
            return refuseCommandLine(parser, command,
                                     QStringLiteral("--profile takes a file name"));
    }
    if (parser.isSet(appOption)) {
        options.appName = parser.value(appOption);
        // The module matches application names exactly: "Qor" would find no host.
        if (!applicationNames().contains(options.appName))
            return refuseCommandLine(
                parser, command,
                QStringLiteral("unknown application \"%1\" for --app; choose one of %2")
                    .arg(options.appName, applicationNames().join(QStringLiteral(", "))));
    }
    return true;
}

bool readFile(const QString& path, QByteArray& content)
{
    QString reason;
    if (!kfile::readRegularFile(path, kfile::kMaxFileSize, &content, &reason)) {
        err() << "ktalvoentry-config: cannot read " << path << ": " << reason << Qt::endl;
        return false;
    }
    return true;
}

bool readDocument(const QString& path, QVariantMap& document)
{
    QByteArray content;
    if (!readFile(path, content))
        return false;
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(content, &error);
    // fromJson() returns a null document on an error, so one that locate() does not class as
    // syntax falls to the next branch.
    if (error.error != QJsonParseError::NoError && kjsonerror::locate(content, error).syntax) {
        err() << "ktalvoentry-config: " << path
              << " is not valid JSON: " << kjsonerror::describe(content, error)
              << "; parsing it as an empty document" << Qt::endl;
    } else if (!json.isObject()) {
        err() << "ktalvoentry-config: " << path
              << " is not a JSON object at the top level; parsing it as an empty document"
              << Qt::endl;
    } else {
        // Only a JSON object is assigned. The other branches leave document as it was passed, so
        // it must come in empty.
        document = json.object().toVariantMap();
    }
    return true;
}

QString childPath(const QString& parent, int index)
{
    // Calls nest to give a full path: "a/child_list[0]" with index 2 becomes
    // "a/child_list[0]/child_list[2]".
    return QStringLiteral("%1/child_list[%2]").arg(parent).arg(index);
}

void printJson(const QJsonObject& object)
{
    // Raw bytes: JSON is UTF-8 whatever the locale's encoding.
    QFile out;
    // QFile does not own a stream opened this way: its destructor flushes stdout but leaves it
    // open.
    out.open(stdout, QIODevice::WriteOnly);
    out.write(QJsonDocument(object).toJson(QJsonDocument::Indented));
}
} // namespace configtool
