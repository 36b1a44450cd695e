#ifndef KPROFILEAPPLICATION_H
#define KPROFILEAPPLICATION_H

#include "khostglobal.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

// The host profile's sections of the application object and the services it makes (app/,
// account/, usage/): the account, the language, the cloud service, the device and the client's
// identity, and the application's page operations.
struct KHOST_EXPORT KProfileApplication
{
    bool loggedIn = false;
    QString userId;
    QString language = QStringLiteral("en_US");
    bool cloudService = false;
    QString deviceId;
    QVariantMap client;
    bool opensPagesInApp = true;
    int openPageResult = 0;
    int promeCommandResult = 0;

    // Each reads its key of the document ("account", "deviceId", ...).
    void readAccount(const QJsonObject& document);
    void readDeviceId(const QJsonObject& document);
    void readClient(const QJsonObject& document);
    void readApplication(const QJsonObject& document);
    void readLanguage(const QJsonObject& document);
    void readCloudService(const QJsonObject& document);

    // The client's identity ("client"): "version", "mc", "guid", "hdid".
    QString clientInfo(const QString& key) const;
};

#endif // KPROFILEAPPLICATION_H
