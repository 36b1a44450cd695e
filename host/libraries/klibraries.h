#ifndef KLIBRARIES_H
#define KLIBRARIES_H

#include "khostglobal.h"

#include <QLibrary>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariantList>

// The host's library registry. Relative paths such as "./addons/<package>" name folders of the
// suite's addons root (beside the host executable, or KHOST_ADDONS_DIR), never of the working
// directory. A relative root (KHOST_ADDONS_DIR=addons, setAddonsRoot) is taken from the host
// executable's folder too.
class KHOST_EXPORT KLibraries : public QObject
{
    Q_OBJECT
public:
    explicit KLibraries(QObject* parent = nullptr);
    ~KLibraries() override;

    static KLibraries* getInstance();

    static QString addonsRoot();
    static void setAddonsRoot(const QString& root);
    // The absolute folder a path given by a plug-in stands for.
    static QString resolvePath(const QString& path);

    // Loads lib<dllName>.so from the folder; true when it is (or already was) loaded.
    bool loadPluginByDllName(const QString& packageName, const QString& dllName,
                             const QString& path);
    // Every loadPluginByDllName asked (a plug-in's loads; the host's own load() is not among
    // them), in order: {"packageName", "dllName", "path", "loaded"}.
    QVariantList pluginLoads() const { return m_pluginLoads; }
    // Loads the addon "<addons root>/<name>/lib<name>.so".
    bool load(const QString& name);
    // Loads a library named by its path without "lib" and ".so", e.g.
    // "./addons/kdektalvo/kdektalvo" loads <addons root>/kdektalvo/libkdektalvo.so.
    bool load(const QString& path, const QString& packageName);
    QLibrary* item(const QString& dllName) const;
    // Unloads every library in reverse load order.
    void unloadAll();

private:
    bool loadLibrary(const QString& dllName, const QString& path);

    QStringList m_order;
    QMap<QString, QLibrary*> m_libraries;
    QVariantList m_pluginLoads;
};

#endif // KLIBRARIES_H
