#ifndef KSKIN_H
#define KSKIN_H

#include "khostglobal.h"

#include <QColor>
#include <QMap>
#include <QObject>

// The suite's skin: theme sub-packages that plug-ins add. A sub-package folder holds
// "theme.json" with {"customThemes": {theme: {colour name: "#rrggbb"}}}.
class KHOST_EXPORT KSkin : public QObject
{
    Q_OBJECT
public:
    explicit KSkin(QObject* parent = nullptr);

    bool hasSubPackage(const QString& name) const;
    void addSubPackage(const QString& name, const QString& dir, const QString& extra);
    void removeSubPackage(const QString& name);
    QString subPackageDir(const QString& name) const;

    // Invalid colour when no sub-package defines it.
    QColor customThemeColor(const QString& theme, const QString& colorName) const;

private:
    struct SubPackage
    {
        QString dir;
        QMap<QString, QMap<QString, QColor>> colors;
    };
    QMap<QString, SubPackage> m_packages;
};

#endif // KSKIN_H
