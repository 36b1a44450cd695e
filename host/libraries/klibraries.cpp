/*
 * Loads shared libraries from folders that plug-ins and the host name, and registers them by
 * library name. Both load overloads and loadPluginByDllName end in loadLibrary, which checks the
 * registry, then the profile's missing libraries, then the folder, before it loads. m_order and
 * m_libraries change together, so that unloadAll can walk back through the load order. The addons
 * root is shared by the whole process and is worked out anew on each call until setAddonsRoot
 * fixes it.
 */
#include "libraries/klibraries.h"

#include "logger/kxloggerlite.h"
#include "runtime/khostcontext.h"
#include "runtime/khostjournal.h"

#include <QCoreApplication>
#include <QDir>

namespace {
KLibraries* g_instance = nullptr;
QString g_addonsRoot;
const QString kModule = QStringLiteral("khost");

// A relative root stands beside the program, wherever the user happens to stand; without an
// application object there is no program folder, and the root is refused.
QString absoluteRoot(const QString& root)
{
    if (QDir::isAbsolutePath(root))
        return QDir::cleanPath(root);
    if (!QCoreApplication::instance())
        return QString();
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') + root);
}
} // namespace

KLibraries::KLibraries(QObject* parent) : QObject(parent)
{
    // The latest registry constructed is the one getInstance returns; the destructor clears the
    // pointer only if it is still its own, so an older registry can go without hiding a newer one.
    g_instance = this;
}

KLibraries::~KLibraries()
{
    unloadAll();
    if (g_instance == this)
        g_instance = nullptr;
}

KLibraries* KLibraries::getInstance()
{
    return g_instance;
}

QString KLibraries::addonsRoot()
{
    // A root from setAddonsRoot wins over the environment, and the environment over "addons"
    // beside the program.
    if (!g_addonsRoot.isEmpty())
        return g_addonsRoot;
    const QString fromEnv = qEnvironmentVariable("KHOST_ADDONS_DIR");
    if (!fromEnv.isEmpty())
        return absoluteRoot(fromEnv);
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath() + QStringLiteral("/addons");
    return QString();
}

void KLibraries::setAddonsRoot(const QString& root)
{
    g_addonsRoot = root.isEmpty() ? QString() : absoluteRoot(root);
}

QString KLibraries::resolvePath(const QString& path)
{
    if (QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    QString rest = QDir::cleanPath(path);
    if (rest == QLatin1String("addons"))
        return addonsRoot();
    // "./addons/kdektalvo" is "addons/kdektalvo" after cleaning and "kdektalvo" here, so that
    // "addons" is not doubled when the root goes in front.
    if (rest.startsWith(QLatin1String("addons/")))
        rest = rest.mid(int(qstrlen("addons/")));
    const QString root = addonsRoot();
    // Cleaning has folded the inner steps, so a relative path that climbs out starts with "..":
    // "./addons/../../x" became "../x" and gives an empty result.
    if (root.isEmpty() || rest.startsWith(QLatin1String("..")))
        return QString();
    return QDir::cleanPath(root + '/' + rest);
}

bool KLibraries::loadPluginByDllName(const QString& packageName, const QString& dllName,
                                     const QString& path)
{
    const bool loaded = loadLibrary(dllName, path);
    // Appended after the attempt, so failed loads are listed too, with "loaded" false.
    m_pluginLoads.append(
        khostjournal::ownedCopy(QVariantMap{{QStringLiteral("packageName"), packageName},
                                            {QStringLiteral("dllName"), dllName},
                                            {QStringLiteral("path"), path},
                                            {QStringLiteral("loaded"), loaded}}));
    return loaded;
}

bool KLibraries::loadLibrary(const QString& dllName, const QString& path)
{
    // Only the name is compared: a second request with another path returns true without looking
    // at that path.
    if (m_libraries.contains(dllName))
        return true;
    KHostContext* host = KHostContext::instance();
    if (host && host->profile().isLibraryMissing(dllName)) {
        KxLoggerLite::writeInfo(kModule,
                                QStringLiteral("library %1 is not installed").arg(dllName));
        return false;
    }
    const QString folder = resolvePath(path);
    if (folder.isEmpty()) {
        KxLoggerLite::writeWarning(
            kModule, QStringLiteral("library path %1 is outside the addons root").arg(path));
        return false;
    }
    auto* library = new QLibrary(folder + '/' + dllName, this);
    if (!library->load()) {
        KxLoggerLite::writeWarning(
            kModule,
            QStringLiteral("cannot load library %1: %2").arg(dllName, library->errorString()));
        delete library;
        return false;
    }
    // Names given by a plug-in are copied: they are still needed after it is unloaded.
    const QString owned = khostjournal::ownedString(dllName);
    m_order << owned;
    m_libraries.insert(owned, library);
    return true;
}

bool KLibraries::load(const QString& name)
{
    return loadLibrary(name, QStringLiteral("./addons/") + name);
}

bool KLibraries::load(const QString& path, const QString& packageName)
{
    const QString clean = QDir::cleanPath(path);
    const int slash = clean.lastIndexOf('/');
    const QString dllName = clean.mid(slash + 1);
    if (dllName.isEmpty() || dllName == QLatin1String("..")) {
        KxLoggerLite::writeWarning(kModule,
                                   QStringLiteral("library path %1 names no library").arg(path));
        return false;
    }
    // "./addons/kdektalvo/kdektalvo" splits into folder "addons/kdektalvo" and library
    // "kdektalvo"; a bare name gets ".", which resolves to the addons root itself.
    return loadPluginByDllName(packageName, dllName,
                               slash < 0 ? QStringLiteral(".") : clean.left(slash));
}

QLibrary* KLibraries::item(const QString& dllName) const
{
    return m_libraries.value(dllName);
}

void KLibraries::unloadAll()
{
    while (!m_order.isEmpty()) {
        const QString name = m_order.takeLast();
        QLibrary* library = m_libraries.take(name);
        // Deleting a QLibrary does not unload it, so the explicit call is needed. Both registry
        // entries are gone by now, and a second unloadAll finds nothing to do.
        library->unload();
        delete library;
    }
}
