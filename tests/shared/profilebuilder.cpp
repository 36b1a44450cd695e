/*
 * Collects a host profile as one JSON object and hands it to the application in apply(). The
 * setters return the builder so that calls chain, and those for nested parts read the inner object
 * or array out, change that copy and insert it back. shipped() needs no builder: it loads a
 * profile from disk and puts the profiles folder before the paths in it.
 */
#include "profilebuilder.h"

#include "app/kcoreapplication.h"

#include <QFile>
#include <QJsonDocument>

ProfileBuilder& ProfileBuilder::support(const QString& name, bool supported)
{
    QJsonObject switches = m_profile.value("switches").toObject();
    switches.insert(name, supported);
    m_profile.insert("switches", switches);
    return *this;
}

ProfileBuilder& ProfileBuilder::value(const QString& section, const QString& key,
                                      const QJsonValue& value)
{
    // A missing section starts as an empty object, so value("a", "x", 1) and then value("a", "y",
    // 2) leave both x and y under "a".
    QJsonObject values = m_profile.value("values").toObject();
    QJsonObject s = values.value(section).toObject();
    s.insert(key, value);
    values.insert(section, s);
    m_profile.insert("values", values);
    return *this;
}

ProfileBuilder& ProfileBuilder::featureBits(qint64 bits)
{
    m_profile.insert("featureBits", double(bits));
    return *this;
}

ProfileBuilder& ProfileBuilder::entryHidden(const QString& key)
{
    QJsonArray hidden = m_profile.value("entryControlHidden").toArray();
    hidden.append(key);
    m_profile.insert("entryControlHidden", hidden);
    return *this;
}

ProfileBuilder& ProfileBuilder::companion(const QVariantMap& answers)
{
    m_profile.insert("companion", QJsonObject::fromVariantMap(answers));
    return *this;
}

ProfileBuilder& ProfileBuilder::set(const QString& key, const QJsonValue& value)
{
    // Replaces the whole top-level key: set("switches", ...) drops what support() gathered before.
    m_profile.insert(key, value);
    return *this;
}

void ProfileBuilder::apply(const QString& baseDir) const
{
    KCoreApplication::instance()->setProfile(KHostProfile::fromJson(m_profile, baseDir));
}

QJsonObject ProfileBuilder::shipped(const QString& name)
{
    const QString profiles = qEnvironmentVariable("KTALVO_BIN_DIR") + "/profiles/";
    QFile file(profiles + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    QJsonObject profile = QJsonDocument::fromJson(file.readAll()).object();
    QJsonObject assistant = profile.value("assistant").toObject();
    // keys() returns a list of its own, so inserting into assistant does not disturb the loop.
    for (const QString& key : assistant.keys()) {
        QJsonObject settings = assistant.value(key).toObject();
        settings.insert("defaultConfig", profiles + settings.value("defaultConfig").toString());
        assistant.insert(key, settings);
    }
    profile.insert("assistant", assistant);
    QJsonObject remote = profile.value("remotePlugins").toObject();
    // Without this test, insert() would add a folder to a profile that names none.
    if (remote.contains("folder")) {
        remote.insert("folder", profiles + remote.value("folder").toString());
        profile.insert("remotePlugins", remote);
    }
    return profile;
}
