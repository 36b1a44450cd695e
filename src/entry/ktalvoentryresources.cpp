/*
 * Shares one set of host registrations among the entries of several windows. registerFor and
 * unregisterFor work as a pair: a list of entries makes repeated calls harmless to the counts,
 * RegisteredData counts the users of each resource file, and the theme sub-package goes with the
 * last entry. The instance object is kept apart from this, in a list of candidates from which a
 * successor is taken when the current one leaves. The shared state lives in function-local statics
 * without locks, so calls must stay on the GUI thread.
 */
#include "ktalvoentryresources.h"

#include "common/ktalvolog.h"
#include "common/ktalvoresourcedata.h"

#include "app/kapptranslators.h"
#include "app/kcoreapplication.h"
#include "lite/kskin.h"
#include "plugins/kpluginmanager.h"

#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QResource>
#include <QString>

namespace {
const QString kInstanceName = QStringLiteral("ktalvoentry");
const QString kSubPackage = QStringLiteral("ktalvoentry");
// These paths are appended to muiPath as plain text, so muiPath must end with a separator.
const QString kIconsFile = QStringLiteral("default/icons.data");
const QString kThemeDir = QStringLiteral("default/theme");
const QString kTranslationFile = QStringLiteral("ktalvoentry.qm");
const QString kXaConfigFile = QStringLiteral("cfgs/cfgs_xa.data");

// Entries whose registrations are in place; GUI thread only.
QList<const QObject*>& registeredEntries()
{
    // The raw pointers serve as keys and are not followed. An entry must unregister before it is
    // destroyed, or a later object at the same address would count as registered.
    static QList<const QObject*> entries;
    return entries;
}

// Entries that may stand as the instance object, oldest first.
QList<QPointer<QObject>>& instanceCandidates()
{
    // Guarded pointers, because the successor is handed to the plug-in manager: a destroyed entry
    // turns null and is swept out by unregisterInstanceObject.
    static QList<QPointer<QObject>> entries;
    return entries;
}

// A resource file is registered from its checked bytes, which must stay while Qt holds them:
// once for all entries, withdrawn with the last one (or when the module is unloaded).
class RegisteredData
{
public:
    // Qt holds bare pointers into these buffers. The destructor body runs before m_files is freed,
    // so they are withdrawn while the bytes still exist.
    ~RegisteredData()
    {
        for (const Loaded& loaded : qAsConst(m_files))
            QResource::unregisterResource(bytes(loaded.data));
    }

    // required: a missing file is worth a warning.
    void add(const QString& file, bool required, const QString& without)
    {
        Loaded& loaded = m_files[file];
        // The count rises even if the file turns out missing or refused, so add and remove stay
        // balanced and the warning comes once. With two entries it goes 1, 2 and the file is read
        // at 1; removal goes 1, 0 and withdraws it at 0.
        if (loaded.count++ > 0)
            return;
        QString problem;
        if (!required && !QFileInfo::exists(file))
            return;
        if (!ktalvoresourcedata::read(file, &loaded.data, &problem) ||
            !QResource::registerResource(bytes(loaded.data))) {
            // Empty data marks a file that Qt does not hold; remove tests for this before
            // withdrawing.
            loaded.data.clear();
            ktalvolog::warning(
                QStringLiteral("KTalvoEntryResources::registerFor"),
                QStringLiteral("the module's file %1 is not used: %2; %3")
                    .arg(file, problem.isEmpty() ? QStringLiteral("Qt refused it") : problem,
                         without));
        }
    }

    void remove(const QString& file)
    {
        auto it = m_files.find(file);
        // An unknown file is ignored; the count is lowered only when the file was found.
        if (it == m_files.end() || --it->count > 0)
            return;
        // Withdrawing must come before the erase, which frees the bytes.
        if (!it->data.isEmpty())
            QResource::unregisterResource(bytes(it->data));
        m_files.erase(it);
    }

private:
    struct Loaded
    {
        QByteArray data;
        int count = 0;
    };
    static const uchar* bytes(const QByteArray& data)
    {
        // constData does not detach the array, so the address given to Qt when registering is the
        // same one used to withdraw.
        return reinterpret_cast<const uchar*>(data.constData());
    }

    QHash<QString, Loaded> m_files;
};

RegisteredData& registeredData()
{
    static RegisteredData data;
    return data;
}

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
    if (muiPath.isEmpty() || registeredEntries().contains(entry))
        return;
    registeredEntries().append(entry);
    // Translations are counted per registration by the host.
    registeredData().add(muiPath + kIconsFile, true,
                         QStringLiteral("the AI tab is drawn without its icons"));
    // A skin takes the sub-package once, whereas the translation below is installed for each
    // entry.
    for (KSkin* skin : applicationSkins()) {
        if (!skin->hasSubPackage(kSubPackage))
            skin->addSubPackage(kSubPackage, muiPath + kThemeDir, QString());
    }
    if (KAppTranslators* translator = translators())
        translator->installTranslation(muiPath, {kTranslationFile});
    registeredData().add(muiPath + kXaConfigFile, false,
                         QStringLiteral("the certified edition has no default configuration"));
}

void KTalvoEntryResources::unregisterFor(const QObject* entry, const QString& muiPath)
{
    // removeOne is both the test and the removal: an entry that was not registered, or has already
    // gone, changes no count. muiPath must be the one given to registerFor, or other files would
    // be counted down.
    if (muiPath.isEmpty() || !registeredEntries().removeOne(entry))
        return;
    registeredData().remove(muiPath + kIconsFile);
    // The skin holds the sub-package once for all entries.
    if (registeredEntries().isEmpty()) {
        for (KSkin* skin : applicationSkins()) {
            if (skin->hasSubPackage(kSubPackage))
                skin->removeSubPackage(kSubPackage);
        }
    }
    if (KAppTranslators* translator = translators())
        translator->uninstallTranslation(muiPath);
    registeredData().remove(muiPath + kXaConfigFile);
}

void KTalvoEntryResources::registerInstanceObject(QObject* entry)
{
    KPluginManager* manager = KPluginManager::getInstance();
    if (!manager)
        return;
    // Registering again moves the entry to the end of the list, making it the newest candidate,
    // without a duplicate.
    instanceCandidates().removeAll(entry);
    instanceCandidates().append(entry);
    manager->registerPluginInstanceObject(kInstanceName, entry);
}

void KTalvoEntryResources::unregisterInstanceObject(const QObject* entry)
{
    QList<QPointer<QObject>>& candidates = instanceCandidates();
    // Runs backwards so that removeAt does not shift the positions still to be visited.
    for (int i = candidates.size() - 1; i >= 0; --i) {
        if (!candidates.at(i) || candidates.at(i) == entry)
            candidates.removeAt(i);
    }
    KPluginManager* manager = KPluginManager::getInstance();
    // The entry has left the candidates by now even when another one is the instance object, so it
    // cannot be chosen later.
    if (!manager || manager->getPluginInstanceObject(kInstanceName) != entry)
        return;
    manager->unRegisterPluginInstanceObject(kInstanceName);
    // The newest remaining entry takes over. With A, B and C registered, C leaving makes it B; A
    // leaving after that changes nothing for B.
    if (!candidates.isEmpty())
        manager->registerPluginInstanceObject(kInstanceName, candidates.constLast());
}
