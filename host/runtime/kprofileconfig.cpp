#include "runtime/kprofileconfig.h"

#include "logger/kxloggerlite.h"
#include "runtime/kprofileread.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace kprofileread;

void KProfileConfig::readSwitches(const QJsonObject& document)
{
    const QJsonValue value = document.value("switches");
    if (value.isObject())
        switches = boolMap(value.toObject(), "switches.%1");
    else if (!value.isUndefined())
        reportWrongType("switches", "an object");
}

void KProfileConfig::readValues(const QJsonObject& document)
{
    const QJsonValue given = document.value("values");
    if (given.isObject()) {
        const QJsonObject sections = given.toObject();
        for (auto it = sections.begin(); it != sections.end(); ++it) {
            if (it.value().isObject())
                values.insert(it.key(), it.value().toObject().toVariantMap());
            else
                reportWrongType(QStringLiteral("values.%1").arg(it.key()), "an object");
        }
    } else if (!given.isUndefined()) {
        reportWrongType("values", "an object");
    }
}

void KProfileConfig::readFeatureBits(const QJsonObject& document)
{
    readWholeNumber(document, "featureBits", "featureBits", &featureBits);
}

void KProfileConfig::readEntryControlHidden(const QJsonObject& document)
{
    entryControlHidden = stringList(document, "entryControlHidden");
}

void KProfileConfig::readOperationStrategy(const QJsonObject& document)
{
    const QJsonValue strategy = document.value("operationStrategy");
    if (strategy.isObject()) {
        reportUnknownKeys(strategy.toObject(), {"showList", "aiShow"},
                          QStringLiteral("\"operationStrategy\""));
        hasOperationStrategy = true;
        const QJsonObject o = strategy.toObject();
        const QJsonValue showList = o.value("showList");
        if (showList.isArray())
            operationStrategy.insert("showList", showList.toArray().toVariantList());
        else if (!showList.isUndefined())
            reportWrongType("operationStrategy.showList", "an array");
        const QJsonValue aiShow = o.value("aiShow");
        if (aiShow.isObject())
            operationStrategy.insert("aiShow",
                                     boolMap(aiShow.toObject(), "operationStrategy.aiShow.%1"));
        else if (!aiShow.isUndefined())
            reportWrongType("operationStrategy.aiShow", "an object");
    } else if (!strategy.isUndefined()) {
        reportWrongType("operationStrategy", "an object");
    }
}

void KProfileConfig::readKcc(const QJsonObject& document)
{
    const QJsonValue value = document.value("kcc");
    if (value.isObject())
        kcc = value.toObject().toVariantMap();
    else if (!value.isUndefined())
        reportWrongType("kcc", "an object");
}

void KProfileConfig::readFeatureConfig(const QJsonObject& document)
{
    const QJsonObject records = objectOf(document, "featureConfig");
    for (auto it = records.begin(); it != records.end(); ++it) {
        bool isNumber = false;
        const int id = it.key().toInt(&isNumber);
        if (!isNumber || !it.value().isArray()) {
            reportWrongType(QStringLiteral("featureConfig.%1").arg(it.key()),
                            "an array of items under a record number");
            continue;
        }
        QStringList items;
        for (const QJsonValue& item : it.value().toArray()) {
            // A text is the item's JSON text as the service sent it, readable or not.
            if (item.isString())
                items << item.toString();
            else if (item.isObject())
                items << QString::fromUtf8(
                    QJsonDocument(item.toObject()).toJson(QJsonDocument::Compact));
            else
                items << QString();
        }
        featureRecords.insert(id, items);
    }
}

void KProfileConfig::readVuzero(const QJsonObject& document)
{
    const QJsonObject given = objectOf(document, "vuzero");
    for (auto it = given.begin(); it != given.end(); ++it) {
        const QJsonObject o = it.value().toObject();
        reportUnknownKeys(o, {"switch", "version", "data"},
                          QStringLiteral("\"vuzero\".%1").arg(KxLoggerLite::quoted(it.key())));
        const QString where = QStringLiteral("vuzero.%1.").arg(it.key());
        if (!o.value("data").isObject() && !o.value("data").isUndefined())
            reportWrongType(where + QStringLiteral("data"), "an object");
        bool on = false;
        readBool(o, QStringLiteral("switch"), where + QStringLiteral("switch"), &on);
        QString version;
        readString(o, QStringLiteral("version"), where + QStringLiteral("version"), &version);
        vuzero.insert(it.key(), QVariantMap{{"switch", on},
                                            {"version", version},
                                            {"data", o.value("data").toObject().toVariantMap()}});
    }
}

void KProfileConfig::readDomains(const QJsonObject& document)
{
    domains = objectOf(document, "domains", &hasDomains).toVariantMap();
}

void KProfileConfig::readSettingsDir(const QJsonObject& document, const QString& baseDir)
{
    const QJsonValue value = document.value("settingsDir");
    if (value.isString())
        settingsDir = resolvePath(value.toString(), baseDir);
    else if (!value.isUndefined())
        reportWrongType("settingsDir", "a folder path");
}

bool KProfileConfig::switchSupported(const QString& name) const
{
    return switches.value(name).toBool();
}

QVariant KProfileConfig::value(const QString& section, const QString& key) const
{
    return values.value(section).toMap().value(key);
}

void KProfileConfig::setSwitch(const QString& name, bool supported)
{
    switches.insert(name, supported);
}

void KProfileConfig::setValue(const QString& section, const QString& key, const QVariant& value)
{
    QVariantMap s = values.value(section).toMap();
    s.insert(key, value);
    values.insert(section, s);
}
