#ifndef PROFILEBUILDER_H
#define PROFILEBUILDER_H

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

// Builds a host profile in code and installs it on the running application.
class ProfileBuilder
{
public:
    ProfileBuilder& support(const QString& name, bool supported = true);
    ProfileBuilder& value(const QString& section, const QString& key, const QJsonValue& value);
    ProfileBuilder& featureBits(qint64 bits);
    ProfileBuilder& entryHidden(const QString& key);
    // Installs the companion with these answers ("equityStatus", "entryVisible", "brand", ...).
    ProfileBuilder& companion(const QVariantMap& answers = QVariantMap());
    ProfileBuilder& set(const QString& key, const QJsonValue& value);

    QJsonObject json() const { return m_profile; }
    // A profile shipped beside the programs (KTALVO_BIN_DIR/profiles/NAME), its default
    // configurations and plug-in server folder named by absolute paths so that it can be
    // written anywhere.
    static QJsonObject shipped(const QString& name = QStringLiteral("default.json"));
    // Sets the profile on KCoreApplication; paths resolve against baseDir.
    void apply(const QString& baseDir = QString()) const;

private:
    QJsonObject m_profile;
};

// Rows of case tables carry whole profiles.
Q_DECLARE_METATYPE(ProfileBuilder)

#endif // PROFILEBUILDER_H
