#ifndef CONFIGTOOL_H
#define CONFIGTOOL_H

#include <QCommandLineParser>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVariantMap>

// What the commands of ktalvoentry-config share: exit codes, reading a document, printing.
namespace configtool {
// The command line was refused.
const int kUsageExit = 2;
// An input file (document or host profile) cannot be used.
const int kUnreadableExit = 2;
// lint found something to mend.
const int kFindingsExit = 1;
QTextStream& err();

// The applications whose hosts the module runs in, as --app takes them.
const QStringList& applicationNames();

// Says why COMMAND's command line is refused, with its usage, on standard error; false.
bool refuseCommandLine(const QCommandLineParser& parser, const QString& command,
                       const QString& message);

// What explain, lint and preview take: FILE [--profile P] [--app NAME], and --help. --app is
// one of applicationNames().
struct CommandOptions
{
    bool help = false;
    QString file;
    QString profile;
    QString appName = QStringLiteral("qor");
};

// Parses COMMAND's arguments with PARSER, which holds the command's options, profileOption and
// appOption among them. --help prints the usage and sets help. False after refusing.
bool parseCommandLine(QCommandLineParser& parser, const QString& command,
                      const QStringList& arguments, const QCommandLineOption& profileOption,
                      const QCommandLineOption& appOption, CommandOptions& options);

// Reads the regular file FILE of at most 16 MiB (kfile::readRegularFile). False, with the reason
// on standard error, for anything else (a folder, a FIFO, a device, a huge file).
bool readFile(const QString& path, QByteArray& content);

// Reads FILE into the map the parser takes; a JSON error names its line:column. A file that is not
// a JSON object gives an empty map, so the parser's own warning still shows what the entry would
// make of it. False, with the reason on standard error, when the file cannot be read.
bool readDocument(const QString& path, QVariantMap& document);

// "PARENT/child_list[INDEX]": a node's place in the document, as authors find it there.
QString childPath(const QString& parent, int index);

// Writes the object to standard output as indented JSON.
void printJson(const QJsonObject& object);
} // namespace configtool

#endif // CONFIGTOOL_H
