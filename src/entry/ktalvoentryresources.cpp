/*
 * Keeps the module's host registrations in step with its entries. registerFor() and
 * unregisterFor() pair up through registeredEntries(): resource files and the translation are
 * registered once per entry, while the theme sub-package is added once per skin and goes with the
 * last entry. The instance object follows a separate list, instanceCandidates(), whose newest
 * member takes the name over when the holder leaves. Both calls of a pair need the same muiPath.
 */
#include "ktalvoentryresources.h"

#include "kapptranslators.h"
#include "kcoreapplication.h"
#include "kpluginmanager.h"
#include "kskin.h"

#include <QFile>
#include <QList>
#include <QPointer>
#include <QResource>
#include <QString>

namespace {
const QString kInstanceName = QStringLiteral("ktalvoentry");
const QString kSubPackage = QStringLiteral("ktalvoentry");
// Joined to muiPath without a separator, so muiPath must end in a slash: "/x/mui/" gives
// "/x/mui/default/icons.data".
const QString kIconsFile = QStringLiteral("default/icons.data");
const QString kThemeDir = QStringLiteral("default/theme");
const QString kTranslationFile = QStringLiteral("ktalvoentry.qm");
const QString kXaConfigFile = QStringLiteral("cfgs/cfgs_xa.data");

// Entries whose registrations are in place; GUI thread only.
QList<const QObject*>& registeredEntries()
{
    static QList<const QObject*> entries;
    return entries;
}

// Entries that may stand as the instance object, oldest first.
QList<QPointer<QObject>>& instanceCandidates()
{
    // A QPointer turns null when its entry is destroyed, which lets unregisterInstanceObject()
    // weed out dead candidates.
    static QList<QPointer<QObject>> entries;
    return entries;
}

// Searched anew on each call, so a skin created after one entry registered gets the sub-package
// when the next one does.
QList<KSkin*> applicationSkins()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->findChildren<KSkin*>() : QList<KSkin*>();
}

KAppTranslators* translators()
{
    KCoreApplication* app = KCoreApplication::instance();
    return app ? app->translator() : nullptr;
}
} // namespace

void KTalvoEntryResources::registerFor(const QObject* entry, const QString& muiPath)
{
    // A repeated call for the same entry must not raise the counts, since unregisterFor() lowers
    // them once.
    if (muiPath.isEmpty() || registeredEntries().contains(entry))
        return;
    registeredEntries().append(entry);
    // Resource files and translations are counted per registration by Qt and the host.
    QResource::registerResource(muiPath + kIconsFile);
    for (KSkin* skin : applicationSkins()) {
        if (!skin->hasSubPackage(kSubPackage))
            skin->addSubPackage(kSubPackage, muiPath + kThemeDir, QString());
    }
    if (KAppTranslators* translator = translators())
        translator->installTranslation(muiPath, {kTranslationFile});
    if (QFile::exists(muiPath + kXaConfigFile))
        QResource::registerResource(muiPath + kXaConfigFile);
}

void KTalvoEntryResources::unregisterFor(const QObject* entry, const QString& muiPath)
{
    // An entry that is not listed stops here; otherwise it would take away a registration
    // belonging to another entry.
    if (muiPath.isEmpty() || !registeredEntries().removeOne(entry))
        return;
    QResource::unregisterResource(muiPath + kIconsFile);
    // The skin holds the sub-package once for all entries.
    if (registeredEntries().isEmpty()) {
        for (KSkin* skin : applicationSkins()) {
            if (skin->hasSubPackage(kSubPackage))
                skin->removeSubPackage(kSubPackage);
        }
    }
    if (KAppTranslators* translator = translators())
        translator->uninstallTranslation(muiPath);
    if (QFile::exists(muiPath + kXaConfigFile))
        QResource::unregisterResource(muiPath + kXaConfigFile);
}

void KTalvoEntryResources::registerInstanceObject(QObject* entry)
{
    KPluginManager* manager = KPluginManager::getInstance();
    if (!manager)
        return;
    // Registering again moves the entry to the end instead of listing it twice.
    instanceCandidates().removeAll(entry);
    instanceCandidates().append(entry);
    manager->registerPluginInstanceObject(kInstanceName, entry);
}

void KTalvoEntryResources::unregisterInstanceObject(const QObject* entry)
{
    QList<QPointer<QObject>>& candidates = instanceCandidates();
    // Runs backwards so that a removal does not shift the indexes still to be visited.
    for (int i = candidates.size() - 1; i >= 0; --i) {
        if (!candidates.at(i) || candidates.at(i) == entry)
            candidates.removeAt(i);
    }
    KPluginManager* manager = KPluginManager::getInstance();
    // With A and then B registered, B holds the name: if A leaves, only the list shrinks; if B
    // leaves, A takes the name.
    if (!manager || manager->getPluginInstanceObject(kInstanceName) != entry)
        return;
    manager->unRegisterPluginInstanceObject(kInstanceName);
    if (!candidates.isEmpty())
        manager->registerPluginInstanceObject(kInstanceName, candidates.constLast());
}
