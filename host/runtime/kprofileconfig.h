#ifndef KPROFILECONFIG_H
#define KPROFILECONFIG_H

#include "khostglobal.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The host profile's sections that the configuration centre and its stores answer from
// (config/): switches, values, feature bits, hidden entries, the operation strategy, the
// plug-ins' values, feature records, Vuzero, domains and the settings folder.
struct KHOST_EXPORT KProfileConfig
{
    QVariantMap switches;
    QVariantMap values;
    quint64 featureBits = 0;
    QStringList entryControlHidden;
    bool hasOperationStrategy = false;
    QVariantMap operationStrategy;
    QVariantMap kcc;
    QMap<int, QStringList> featureRecords;
    QVariantMap vuzero;
    bool hasDomains = false;
    QVariantMap domains;
    QString settingsDir;

    // Each reads its key of the document ("switches", "values", ...).
    void readSwitches(const QJsonObject& document);
    void readValues(const QJsonObject& document);
    void readFeatureBits(const QJsonObject& document);
    void readEntryControlHidden(const QJsonObject& document);
    void readOperationStrategy(const QJsonObject& document);
    void readKcc(const QJsonObject& document);
    void readFeatureConfig(const QJsonObject& document);
    void readVuzero(const QJsonObject& document);
    void readDomains(const QJsonObject& document);
    void readSettingsDir(const QJsonObject& document, const QString& baseDir);

    bool switchSupported(const QString& name) const;
    QVariant value(const QString& section, const QString& key) const;
    void setSwitch(const QString& name, bool supported);
    void setValue(const QString& section, const QString& key, const QVariant& value);
};

#endif // KPROFILECONFIG_H
