#ifndef KSKIN_H
#define KSKIN_H

#include "khostglobal.h"

#include <QColor>
#include <QIcon>
#include <QMap>
#include <QObject>
#include <QPointer>

// The suite's skin: theme sub-packages that plug-ins add. A sub-package folder holds
// "theme.json" with {"customThemes": {theme: {colour name: "#rrggbb"}}} for the light skin and
// {"variants": {"dark" | "high-contrast": {theme: {colour name: ...}}}} for the others; a colour
// a variant leaves out is the light one.
class KHOST_EXPORT KSkin : public QObject
{
    Q_OBJECT
public:
    explicit KSkin(QObject* parent = nullptr);

    bool hasSubPackage(const QString& name) const;
    void addSubPackage(const QString& name, const QString& dir, const QString& extra);
    void removeSubPackage(const QString& name);
    QString subPackageDir(const QString& name) const;

    // The colour of the variant the application palette is (KLiteTheme::current()); invalid
    // when no sub-package defines it.
    QColor customThemeColor(const QString& theme, const QString& colorName) const;

    // Icons of an owner follow the colours of an icon colour group ("Default"); a null owner or
    // an empty group is refused with a warning.
    void registerIconColorGroup(QObject* owner, const QString& group);
    QString iconColorGroup(const QObject* owner) const;
    // The icon as the owner's colour group shows it; the light skin keeps the picture's own
    // colours. An owner registered with no group gets a null icon and a warning.
    QIcon colorBoundIcon(const QObject* owner, const QIcon& icon) const;

private:
    struct SubPackage
    {
        QString dir;
        QMap<QString, QMap<QString, QColor>> colors;
        QMap<int, QMap<QString, QMap<QString, QColor>>> variantColors;
    };
    QMap<QString, SubPackage> m_packages;
    QMap<const QObject*, QString> m_iconGroups;
};

#endif // KSKIN_H
