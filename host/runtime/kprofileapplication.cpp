#include "runtime/kprofileapplication.h"

#include "runtime/kprofileread.h"

using namespace kprofileread;

void KProfileApplication::readAccount(const QJsonObject& document)
{
    const QJsonValue given = document.value("account");
    if (given.isObject()) {
        const QJsonObject o = given.toObject();
        reportUnknownKeys(o, {"loggedIn", "userId"}, QStringLiteral("\"account\""));
        readBool(o, "loggedIn", "account.loggedIn", &loggedIn);
        readString(o, "userId", "account.userId", &userId);
    } else if (!given.isUndefined()) {
        reportWrongType("account", "an object");
    }
}

void KProfileApplication::readDeviceId(const QJsonObject& document)
{
    const QJsonValue given = document.value("deviceId");
    if (given.isString())
        deviceId = given.toString();
    else if (!given.isUndefined())
        reportWrongType("deviceId", "a string");
}

void KProfileApplication::readClient(const QJsonObject& document)
{
    const QJsonObject given = objectOf(document, "client");
    reportUnknownKeys(given, {"version", "mc", "guid", "hdid"}, QStringLiteral("\"client\""));
    for (auto it = given.begin(); it != given.end(); ++it) {
        if (it.value().isString())
            client.insert(it.key(), it.value().toString());
        else
            reportWrongType(QStringLiteral("client.") + it.key(), "a string");
    }
}

void KProfileApplication::readApplication(const QJsonObject& document)
{
    const QJsonObject application = objectOf(document, "application");
    reportUnknownKeys(application, {"openPagesInApp", "openPageResult", "promeCommandResult"},
                      QStringLiteral("\"application\""));
    readBool(application, QStringLiteral("openPagesInApp"),
             QStringLiteral("application.openPagesInApp"), &opensPagesInApp);
    // A result is any small whole number; negative ones are failures.
    openPageResult = boundedInt(application, "openPageResult", "application", -1000000, 1000000, 0);
    promeCommandResult =
        boundedInt(application, "promeCommandResult", "application", -1000000, 1000000, 0);
}

void KProfileApplication::readLanguage(const QJsonObject& document)
{
    readString(document, "language", "language", &language);
}

void KProfileApplication::readCloudService(const QJsonObject& document)
{
    readBool(document, "cloudService", "cloudService", &cloudService);
}

QString KProfileApplication::clientInfo(const QString& key) const
{
    static const QVariantMap defaults = {{"version", QStringLiteral("12.1.0.23542")},
                                         {"mc", QStringLiteral("00100.00000001")},
                                         {"guid", QStringLiteral("guid-of-this-install")},
                                         {"hdid", QStringLiteral("hdid-of-this-machine")}};
    return client.value(key, defaults.value(key)).toString();
}
