/*
 * Holds skin sub-packages with the colours from their theme.json, and the icon colour group of
 * each registered owner. addSubPackage() reads the file once into a base colour table and separate
 * tables for the dark and high-contrast variants; customThemeColor() then searches these tables
 * for the variant that is current at the time of the call. colorBoundIcon() hands an icon back
 * only for an owner that went through registerIconColorGroup() first.
 */
#include "kskin.h"

#include "kfile.h"
#include "khostjournal.h"
#include "klitetheme.h"
#include "kxloggerlite.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
// A theme that is not a JSON object adds no colours. Text that QColor cannot parse is stored as an
// invalid colour, which customThemeColor() treats as absent.
void readThemes(const QJsonObject& themes, QMap<QString, QMap<QString, QColor>>* colors)
{
    for (auto theme = themes.begin(); theme != themes.end(); ++theme) {
        const QJsonObject named = theme.value().toObject();
        for (auto c = named.begin(); c != named.end(); ++c)
            (*colors)[theme.key()].insert(c.key(), QColor(c.value().toString()));
    }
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

// The package is registered even when theme.json cannot be read, so its name and folder can still
// be looked up. Adding a name again replaces the earlier package.
void KSkin::addSubPackage(const QString& name, const QString& dir, const QString& extra)
{
    Q_UNUSED(extra);
    SubPackage package;
    package.dir = khostjournal::ownedString(dir);
    QByteArray text;
    QString reason;
    if (kfile::readRegularFile(dir + QStringLiteral("/theme.json"), kfile::kMaxFileSize, &text,
                               &reason)) {
        // Text that is not valid JSON yields an empty object here, which leaves the package
        // without colours and logs nothing.
        const QJsonObject document = QJsonDocument::fromJson(text).object();
        readThemes(document.value("customThemes").toObject(), &package.colors);
        const QJsonObject variants = document.value("variants").toObject();
        // Other variants get no table of their own, so their lookups fall through to the base
        // colours.
        for (KLiteTheme::Variant variant : {KLiteTheme::Dark, KLiteTheme::HighContrast}) {
            readThemes(variants.value(KLiteTheme::name(variant)).toObject(),
                       &package.variantColors[variant]);
        }
    } else {
        KxLoggerLite::writeWarning(
            QStringLiteral("khost"),
            QStringLiteral("skin sub-package %1 has no theme.json in %2").arg(name, dir));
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
    return m_packages.value(name).dir;
}

// Within a package the variant's colour goes before the base one: with base "#ffffff" and dark
// "#202020", the dark variant gives "#202020", and a colour missing from the dark table gives its
// base value. The search stops at the first package with a valid colour; an invalid QColor means
// that none has it.
QColor KSkin::customThemeColor(const QString& theme, const QString& colorName) const
{
    const KLiteTheme::Variant variant = KLiteTheme::current();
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
    // Connects once per owner; registering again only replaces the group. The entry must go when
    // the owner dies, or a new object at the same address would inherit its group. The pointer
    // from destroyed() serves only as a key, as the object is already being torn down.
    if (!m_iconGroups.contains(owner)) {
        connect(owner, &QObject::destroyed, this,
                [this](QObject* gone) { m_iconGroups.remove(gone); });
    }
    m_iconGroups.insert(owner, khostjournal::ownedString(group));
}

QString KSkin::iconColorGroup(const QObject* owner) const
{
    return m_iconGroups.value(owner);
}

QIcon KSkin::colorBoundIcon(const QObject* owner, const QIcon& icon) const
{
    // A null owner ends here too, since registerIconColorGroup() refuses null and it can never be
    // a key.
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
