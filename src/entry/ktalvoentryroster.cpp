#include "entry/ktalvoentryroster.h"

#include "common/ktalvolog.h"
#include "config/ktalvokeys.h"
#include "entry/krbtalvocommand.h"

#include "kxapplication.h"
#include "kxmainwindow.h"

#include <QPointer>

namespace {
// GUI thread only, like the entries themselves.
struct Roster
{
    QList<QPointer<KRbTalvoCommand>> entries;
    // Main windows in the order they became current, the latest last.
    QList<QPointer<KxMainWindow>> activated;
    bool watchingApplication = false;
    // The last hand-off that has not been answered yet.
    bool handOffPending = false;
    QPointer<KRbTalvoCommand> handOffEntry;
    QString handOffKey;
    // Companions whose show requests are routed.
    QList<QPointer<QObject>> companions;
};

// Carries one companion's show requests to the entry that shows them; lives with the companion.
class ShowRequestRoute : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

public Q_SLOTS:
    void route(const QVariantMap& params)
    {
        if (KRbTalvoCommand* target = KTalvoEntryRoster::showTarget(params))
            target->onShowQORTalvoAI(params);
    }
};

Roster& roster()
{
    static Roster instance;
    return instance;
}

void noteActivated(KxMainWindow* window)
{
    if (!window)
        return;
    QList<QPointer<KxMainWindow>>& activated = roster().activated;
    for (int i = activated.size() - 1; i >= 0; --i) {
        if (!activated.at(i) || activated.at(i) == window)
            activated.removeAt(i);
    }
    activated.append(window);
}

void watchApplication()
{
    KxApplication* app = KxApplication::instance();
    if (!app || roster().watchingApplication)
        return;
    roster().watchingApplication = true;
    noteActivated(app->currentMainWindow());
    QObject::connect(app, &KxApplication::currentMainWindowChanged, app,
                     [app] { noteActivated(app->currentMainWindow()); });
    QObject::connect(app, &QObject::destroyed, [] {
        roster().watchingApplication = false;
        roster().activated.clear();
    });
}

KRbTalvoCommand* entryOf(const KxMainWindow* window)
{
    if (!window)
        return nullptr;
    const KxApplication* app = KxApplication::instance();
    for (const QPointer<KRbTalvoCommand>& entry : qAsConst(roster().entries)) {
        if (entry && app->findRelativeMainWindowX(entry) == window)
            return entry;
    }
    return nullptr;
}
} // namespace

void KTalvoEntryRoster::add(KRbTalvoCommand* entry)
{
    watchApplication();
    remove(entry);
    roster().entries.append(entry);
}

void KTalvoEntryRoster::remove(const KRbTalvoCommand* entry)
{
    QList<QPointer<KRbTalvoCommand>>& entries = roster().entries;
    for (int i = entries.size() - 1; i >= 0; --i) {
        if (!entries.at(i) || entries.at(i) == entry)
            entries.removeAt(i);
    }
}

QList<KRbTalvoCommand*> KTalvoEntryRoster::entries()
{
    QList<KRbTalvoCommand*> out;
    for (const QPointer<KRbTalvoCommand>& entry : qAsConst(roster().entries)) {
        if (entry)
            out << entry.data();
    }
    return out;
}

QList<QPointer<KRbTalvoCommand>> KTalvoEntryRoster::everyEntry(KRbTalvoCommand* called)
{
    QList<QPointer<KRbTalvoCommand>> out;
    bool calledIsLive = false;
    for (KRbTalvoCommand* entry : entries()) {
        out << entry;
        calledIsLive = calledIsLive || entry == called;
    }
    if (!calledIsLive)
        out.prepend(called);
    return out;
}

KRbTalvoCommand* KTalvoEntryRoster::acting()
{
    KxApplication* app = KxApplication::instance();
    if (!app)
        return nullptr;
    if (KxMainWindow* current = app->currentMainWindow())
        return entryOf(current);
    const QList<QPointer<KxMainWindow>>& activated = roster().activated;
    for (int i = activated.size() - 1; i >= 0; --i) {
        if (KRbTalvoCommand* entry = entryOf(activated.at(i)))
            return entry;
    }
    const QList<KRbTalvoCommand*> live = entries();
    return live.isEmpty() ? nullptr : live.constLast();
}

void KTalvoEntryRoster::handedOff(KRbTalvoCommand* entry, const QString& aiFuncKey)
{
    Roster& state = roster();
    state.handOffPending = true;
    state.handOffEntry = entry;
    state.handOffKey = aiFuncKey;
}

void KTalvoEntryRoster::watchCompanion(QObject* companion)
{
    QList<QPointer<QObject>>& companions = roster().companions;
    companions.removeAll(QPointer<QObject>());
    if (!companion || companions.contains(companion))
        return;
    companions.append(companion);
    // One route per companion: every entry hears the signal and leaves it to the route.
    auto* route = new ShowRequestRoute(companion);
    QObject::connect(companion, SIGNAL(sigShowQORTalvoAI(const QVariantMap&)), route,
                     SLOT(route(const QVariantMap&)));
}

KRbTalvoCommand* KTalvoEntryRoster::showTarget(const QVariantMap& params)
{
    Roster& state = roster();
    const QString key = params.value(ktalvokeys::kAiFuncKey).toString();
    if (state.handOffPending && key == state.handOffKey) {
        state.handOffPending = false;
        if (state.handOffEntry)
            return state.handOffEntry;
        ktalvolog::info(
            QStringLiteral("KRbTalvoCommand::onShowQORTalvoAI"),
            QStringLiteral("the window that asked for %1 is closed; nothing opens").arg(key));
        return nullptr;
    }
    return acting();
}

#include "ktalvoentryroster.moc"
