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

bool readDocument(const QString& path, QVariantMap& document)
{
    QByteArray text;
    QString reason;
    if (!kfile::readRegularFile(path, kfile::kMaxFileSize, &text, &reason)) {
        err() << "ktalvoentry-config: cannot read " << path << ": " << reason << Qt::endl;
        return false;
    }
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(text, &error);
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

void printJson(const QJsonObject& object)
{
    // Raw bytes: JSON is UTF-8 whatever the locale's encoding.
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    out.write(QJsonDocument(object).toJson(QJsonDocument::Indented));
}
} // namespace configtool
