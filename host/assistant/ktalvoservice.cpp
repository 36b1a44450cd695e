#include "assistant/ktalvoservice.h"

#include "assistant/ktalvomanager.h"
#include "logger/kxloggerlite.h"
#include "runtime/kfile.h"
#include "runtime/khostjournal.h"
#include "runtime/kjsonerror.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

KTalvoService::KTalvoService(const QVariantMap& settings, QObject* parent)
    : QObject(parent), m_settings(settings)
{
}

QVariantMap KTalvoService::getDefaultEntryConfig(bool ensure, const QVariantMap& params)
{
    Q_UNUSED(ensure);
    Q_UNUSED(params);
    const QString fileName = m_settings.value(QStringLiteral("defaultConfig")).toString();
    if (fileName.isEmpty())
        return QVariantMap();
    // Looked at without opening it; a file swapped for a FIFO or rewritten is read as new.
    const QFileInfo file(fileName);
    const QDateTime modified = file.lastModified();
    if (fileName == m_defaultConfigFile && modified == m_defaultConfigModified &&
        file.size() == m_defaultConfigSize && file.isFile())
        return m_defaultConfig;
    QByteArray text;
    QString reason;
    if (!kfile::readRegularFile(fileName, kfile::kMaxFileSize, &text, &reason)) {
        KxLoggerLite::writeWarning(
            QStringLiteral("khost"),
            QStringLiteral("assistant default configuration %1: %2").arg(fileName, reason));
        return QVariantMap();
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (!doc.isObject()) {
        KxLoggerLite::writeWarning(QStringLiteral("khost"),
                                   QStringLiteral("assistant default configuration %1 is not a "
                                                  "JSON object: %2")
                                       .arg(fileName, error.error != QJsonParseError::NoError
                                                          ? kjsonerror::describe(text, error)
                                                          : QStringLiteral("top level is not "
                                                                           "an object")));
        return QVariantMap();
    }
    m_defaultConfigFile = fileName;
    m_defaultConfigModified = modified;
    m_defaultConfigSize = text.size();
    m_defaultConfig = doc.object().toVariantMap();
    return m_defaultConfig;
}

bool KTalvoService::isNodeAdmitted(const QVariantMap& nodeMap) const
{
    const QString key = nodeMap.value(QStringLiteral("ai_func_key")).toString();
    // An empty key is refused before the lookup, so a node without "ai_func_key" stays out even if
    // the list holds an empty string. Without an "admittedNodes" setting no node is admitted.
    return !key.isEmpty() &&
           m_settings.value(QStringLiteral("admittedNodes")).toStringList().contains(key);
}

void KTalvoService::notifyEvent(const QString& talvoId, const QString& eventType,
                                const QVariantMap& params)
{
    m_events.append(khostjournal::ownedCopy(QVariantMap{{QStringLiteral("talvoId"), talvoId},
                                                        {QStringLiteral("eventType"), eventType},
                                                        {QStringLiteral("params"), params}}));
    // Affects only the journal's "via" field; the stored event is the same for both classes.
    const bool manager = qobject_cast<KTalvoManager*>(this) != nullptr;
    khostjournal::record(
        {{QStringLiteral("call"), QStringLiteral("notifyEvent")},
         {QStringLiteral("via"), manager ? QStringLiteral("manager") : QStringLiteral("service")},
         {QStringLiteral("talvoId"), talvoId},
         {QStringLiteral("eventType"), eventType},
         {QStringLiteral("params"), params}});
}
