#include "runtime/kprofileassistant.h"

#include "logger/kxloggerlite.h"
#include "runtime/kprofileread.h"

using namespace kprofileread;

namespace {
// One application's assistant, its kind already checked; where is "assistant.APP".
QVariantMap readAssistant(const QJsonObject& object, const QString& where, const QString& baseDir)
{
    QVariantMap settings{{"kind", object.value("kind").toString()}};
    QString defaultConfig;
    readString(object, "defaultConfig", where + QStringLiteral(".defaultConfig"), &defaultConfig);
    settings.insert("defaultConfig", resolvePath(defaultConfig, baseDir));

    const QJsonValue nodes = object.value("admittedNodes");
    if (nodes.isArray())
        settings.insert("admittedNodes", stringList(object, "admittedNodes"));
    else if (!nodes.isUndefined())
        reportWrongType(where + QStringLiteral(".admittedNodes"), "an array of strings");

    const QJsonValue states = object.value("switchStates");
    if (states.isObject()) {
        settings.insert("switchStates",
                        boolMap(states.toObject(), where + QStringLiteral(".switchStates.%1")));
    } else if (!states.isUndefined()) {
        reportWrongType(where + QStringLiteral(".switchStates"), "an object");
    }
    return settings;
}
} // namespace

void KProfileAssistant::readOnlineConfig(const QJsonObject& document, const QString& baseDir)
{
    const QJsonValue online = document.value("onlineConfig");
    if (online.isString()) {
        onlineConfig = resolvePath(online.toString(), baseDir);
    } else if (online.isObject()) {
        const QJsonObject files = online.toObject();
        for (auto it = files.begin(); it != files.end(); ++it) {
            if (it.value().isString())
                onlineConfigs.insert(it.key(), resolvePath(it.value().toString(), baseDir));
            else
                reportWrongType(QStringLiteral("onlineConfig.%1").arg(it.key()), "a file path");
        }
    } else if (!online.isUndefined()) {
        reportWrongType("onlineConfig", "a file path or an object, application -> file path");
    }
}

void KProfileAssistant::readCompanion(const QJsonObject& document)
{
    const QJsonValue given = document.value("companion");
    if (given.isObject()) {
        static const QSet<QString> companionKeys = {
            "equityStatus", "entryVisible",      "brand",    "registerLate",
            "cotSwitch",    "answerShowRequest", "aiAccess", "aiAccessLaterAllowed",
            "deepseekMode"};
        QJsonObject answers = given.toObject();
        reportUnknownKeys(answers, companionKeys, QStringLiteral("\"companion\""));
        // Not an object at all, the companion says when it is asked.
        if (answers.value("brand").isObject()) {
            answers.insert("brand", typedObject(answers.value("brand").toObject(),
                                                QStringLiteral("companion.brand"),
                                                QStringLiteral("\"companion\".\"brand\""),
                                                {{"logo", QJsonValue::String},
                                                 {"name", QJsonValue::String},
                                                 {"desc", QJsonValue::String}}));
        }
        // Its flags' types the companion checks when it is asked.
        if (answers.value("cotSwitch").isObject())
            reportUnknownKeys(answers.value("cotSwitch").toObject(), {"visible", "applies"},
                              QStringLiteral("\"companion\".\"cotSwitch\""));
        hasCompanion = true;
        companion = answers.toVariantMap();
    } else if (!given.isUndefined()) {
        reportWrongType("companion", "an object");
    }
}

void KProfileAssistant::readAssistants(const QJsonObject& document, const QString& baseDir)
{
    const QJsonValue assistant = document.value("assistant");
    if (assistant.isObject()) {
        const QJsonObject apps = assistant.toObject();
        for (auto it = apps.begin(); it != apps.end(); ++it) {
            const QString where = QStringLiteral("assistant.%1").arg(it.key());
            if (!it.value().isObject()) {
                reportWrongType(where, "an object");
                continue;
            }
            const QJsonObject o = it.value().toObject();
            reportUnknownKeys(
                o, {"kind", "defaultConfig", "admittedNodes", "switchStates"},
                QStringLiteral("\"assistant\".%1").arg(KxLoggerLite::quoted(it.key())));
            const QString kind = o.value("kind").toString();
            if (kind != QLatin1String("service") && kind != QLatin1String("manager")) {
                reportWrongType(where + QStringLiteral(".kind"), "\"service\" or \"manager\"");
                continue;
            }
            assistants.insert(it.key(), readAssistant(o, where, baseDir));
        }
    } else if (!assistant.isUndefined()) {
        reportWrongType("assistant", "an object");
    }
}

void KProfileAssistant::readClientLibrary(const QJsonObject& document)
{
    const QJsonValue client = document.value("clientLibrary");
    if (client.isObject()) {
        reportUnknownKeys(client.toObject(), {"answers"}, QStringLiteral("\"clientLibrary\""));
        const QJsonValue answers = client.toObject().value("answers");
        if (answers.isObject())
            clientLibraryAnswers = answers.toObject().toVariantMap();
        else if (!answers.isUndefined())
            reportWrongType("clientLibrary.answers", "an object");
    } else if (!client.isUndefined()) {
        reportWrongType("clientLibrary", "an object");
    }
}

QString KProfileAssistant::onlineConfigOf(const QString& component) const
{
    return onlineConfigs.isEmpty() ? onlineConfig : onlineConfigs.value(component);
}

void KProfileAssistant::setOnlineConfig(const QString& fileName)
{
    onlineConfig = fileName;
    onlineConfigs.clear();
}
