#include "configtool.h"

#include "kfile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

namespace configtool {
QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

bool refuseCommandLine(const QCommandLineParser& parser, const QString& command,
                       const QString& message)
{
    err() << "ktalvoentry-config: " << command << ": " << message << "\n\n"
          << parser.helpText() << Qt::flush;
    return false;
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

QString childPath(const QString& parent, int index)
{
    return QStringLiteral("%1/child_list[%2]").arg(parent).arg(index);
}

void printJson(const QJsonObject& object)
{
    // Raw bytes: JSON is UTF-8 whatever the locale's encoding.
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    out.write(QJsonDocument(object).toJson(QJsonDocument::Indented));
}
} // namespace configtool
