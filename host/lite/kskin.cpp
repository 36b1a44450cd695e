/*
 * Keeps named packages of theme colours, read from JSON files when they are added, and answers
 * colour lookups for the current KLiteTheme variant. Adding a package parses the file into a
 * temporary SubPackage and stores it at the end; damage is logged and costs the package its
 * colours, not its registration. Separately, it maps objects to icon colour group names and drops
 * each entry when its object is destroyed.
 */
#include "lite/kskin.h"

#include "lite/klitetheme.h"
#include "logger/kxloggerlite.h"
#include "runtime/kfile.h"
#include "runtime/khostjournal.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
// THEMES is {THEME: {COLOUR: "#rrggbb" or "#aarrggbb"}}, where names it; what is wrong with
// it, or empty. Absent is empty.
QString readThemes(const QJsonValue& themes, const QString& where,
                   QMap<QString, QMap<QString, QColor>>* colors)
{
    if (themes.isUndefined())
        return QString();
    if (!themes.isObject())
        return QStringLiteral("%1 must be an object").arg(where);
    const QJsonObject all = themes.toObject();
    for (auto theme = all.begin(); theme != all.end(); ++theme) {
        if (!theme.value().isObject())
            return QStringLiteral("theme %1 must be an object")
                .arg(KxLoggerLite::quoted(theme.key()));
        const QJsonObject named = theme.value().toObject();
        for (auto c = named.begin(); c != named.end(); ++c) {
            // QColor also accepts colour names such as "red". A value that is not a string
            // converts to an empty one and is reported as no colour.
            const QColor color(c.value().toString());
            if (!color.isValid())
                return QStringLiteral("%1.%2 is not a colour")
                    .arg(KxLoggerLite::quoted(theme.key()), KxLoggerLite::quoted(c.key()));
            (*colors)[theme.key()].insert(c.key(), color);
        }
    }
    // On an early return above, the colours read so far remain in the output; addSubPackage()
    // clears them.
    return QString();
}

// What is wrong with a theme.json, or empty; fills package as far as it is right.
QString readPackage(const QByteArray& text, QMap<QString, QMap<QString, QColor>>* colors,
                    QMap<int, QMap<QString, QMap<QString, QColor>>>* variantColors)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset);
    // A document whose top level is an array yields an empty object here, so it is reported as
    // lacking "customThemes".
    const QJsonValue custom = document.object().value(QStringLiteral("customThemes"));
    if (!custom.isObject())
        return QStringLiteral("\"customThemes\" must be an object");
    QString damage = readThemes(custom, QStringLiteral("\"customThemes\""), colors);
    const QJsonValue variants = document.object().value(QStringLiteral("variants"));
    if (damage.isEmpty() && !variants.isUndefined() && !variants.isObject())
        return QStringLiteral("\"variants\" must be an object");
    // Light has no section of its own: "customThemes" serves it and is the fallback for the other
    // two. Only the first damage found is reported, as each step is skipped once there is one.
    // Without "variants", the lookups give undefined values, which readThemes() accepts.
    for (KLiteTheme::Variant variant : {KLiteTheme::Dark, KLiteTheme::HighContrast}) {
        if (damage.isEmpty())
            damage =
                readThemes(variants.toObject().value(KLiteTheme::name(variant)),
                           QStringLiteral("\"variants\".\"%1\"").arg(KLiteTheme::name(variant)),
                           &(*variantColors)[variant]);
    }
    return damage;
}
} // namespace

KSkin::KSkin(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("KSkin"));
}

bool KSkin::hasSubPackage(const QString& name) const
{
    return m_packages.contains(name);
}

void KSkin::addSubPackage(const QString& name, const QString& dir, const QString& extra)
{
    Q_UNUSED(extra);
    SubPackage package;
    package.dir = khostjournal::ownedString(dir);
    QByteArray text;
    QString reason;
    const QString file = dir + QStringLiteral("/theme.json");
    if (kfile::readRegularFile(file, kfile::kMaxFileSize, &text, &reason)) {
        const QString damage = readPackage(text, &package.colors, &package.variantColors);
        // All or nothing: one bad colour discards those of the whole package, including the ones
        // already read, so a skin is never half applied.
        if (!damage.isEmpty()) {
            package.colors.clear();
            package.variantColors.clear();
            KxLoggerLite::writeWarning(
                QStringLiteral("khost"),
                QStringLiteral("skin sub-package %1: %2 is damaged (%3); its colours are not "
                               "used")
                    .arg(name, file, damage));
        }
    } else {
        // An unreadable file is not fatal. The package is still inserted below, so hasSubPackage()
        // and subPackageDir() know it, and a package of the same name is replaced.
        KxLoggerLite::writeWarning(
            QStringLiteral("khost"),
            QStringLiteral("skin sub-package %1 has no theme.json in %2 (%3); its colours are "
                           "not used")
                .arg(name, dir, reason));
    }
    // The skin outlives the module that added the package.
    m_packages.insert(khostjournal::ownedString(name), package);
}

void KSkin::removeSubPackage(const QString& name)
{
    m_packages.remove(name);
}

QString KSkin::subPackageDir(const QString& name) const
{
    // An unknown name gives a default SubPackage.
    return m_packages.value(name).dir;
}

QColor KSkin::customThemeColor(const QString& theme, const QString& colorName) const
{
    // Asked for at each lookup, so a changed application palette takes effect without reloading
    // the packages.
    const KLiteTheme::Variant variant = KLiteTheme::current();
    // The first package with a valid colour wins. Within a package the variant's colour comes
    // before the common one, but a common colour in an earlier package beats a variant colour in a
    // later one. In the light variant the first lookup finds nothing, since readPackage() stores
    // no light entries.
    for (const SubPackage& package : m_packages) {
        QColor color = package.variantColors.value(variant).value(theme).value(colorName);
        if (!color.isValid())
            color = package.colors.value(theme).value(colorName);
        if (color.isValid())
            return color;
    }
    return QColor();
}

void KSkin::registerIconColorGroup(QObject* owner, const QString& group)
{
    if (!owner || group.isEmpty()) {
        KxLoggerLite::writeWarning(
            QStringLiteral("khost"),
            QStringLiteral("skin: an icon colour group needs an owner and a group name; ignored"));
        return;
    }
    // Connects once per owner; registering again only replaces the group. The slot uses the
    // pointer merely as a key, because the object is already being destroyed by then.
    if (!m_iconGroups.contains(owner)) {
        connect(owner, &QObject::destroyed, this,
                [this](QObject* gone) { m_iconGroups.remove(gone); });
    }
    m_iconGroups.insert(owner, khostjournal::ownedString(group));
}

QString KSkin::iconColorGroup(const QObject* owner) const
{
    // Empty for an owner that was never registered, as registration refuses empty group names.
    return m_iconGroups.value(owner);
}

QIcon KSkin::colorBoundIcon(const QObject* owner, const QIcon& icon) const
{
    // A null owner ends here too, since it can never be registered; the message therefore has to
    // cope with null. For a registered owner the icon is returned as given.
    if (!m_iconGroups.contains(owner)) {
        KxLoggerLite::writeWarning(
            QStringLiteral("khost"),
            QStringLiteral("skin: icon owner %1 \"%2\" has no icon colour group; no icon")
                .arg(owner ? QLatin1String(owner->metaObject()->className())
                           : QLatin1String("(null)"),
                     owner ? owner->objectName() : QString()));
        return QIcon();
    }
    return icon;
}
