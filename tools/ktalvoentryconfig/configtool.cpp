#include "configtool.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

namespace configtool {
QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

bool readFile(const QString& path, QByteArray& content)
{
    const QFileInfo info(path);
    QString reason;
    if (!info.exists())
        reason = QStringLiteral("no such file");
    else if (!info.isFile())
        reason = QStringLiteral("not a regular file");
    else if (info.size() > kMaxDocumentSize)
        reason = QStringLiteral("larger than %1 bytes").arg(kMaxDocumentSize);
    QFile file(path);
    if (reason.isEmpty() && !file.open(QIODevice::ReadOnly))
        reason = file.errorString();
    if (!reason.isEmpty()) {
        err() << "ktalvoentry-config: cannot read " << path << ": " << reason << Qt::endl;
        return false;
    }
    content = file.read(kMaxDocumentSize);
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
