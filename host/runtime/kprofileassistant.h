#ifndef KPROFILEASSISTANT_H
#define KPROFILEASSISTANT_H

#include "khostglobal.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QVariantMap>

// The host profile's sections of the assistant (assistant/) and of what stands in for its
// peers: the online entry configuration, the companion plug-in's answers, the assistants per
// application and the client library's answers.
struct KHOST_EXPORT KProfileAssistant
{
    QString onlineConfig;
    QMap<QString, QString> onlineConfigs; // the object form, by application
    bool hasCompanion = false;
    QVariantMap companion;
    QVariantMap assistants;
    QVariantMap clientLibraryAnswers;

    // Each reads its key of the document ("onlineConfig", "companion", ...).
    void readOnlineConfig(const QJsonObject& document, const QString& baseDir);
    void readCompanion(const QJsonObject& document);
    void readAssistants(const QJsonObject& document, const QString& baseDir);
    void readClientLibrary(const QJsonObject& document);

    QString onlineConfigOf(const QString& component) const;
    void setOnlineConfig(const QString& fileName);
};

#endif // KPROFILEASSISTANT_H
