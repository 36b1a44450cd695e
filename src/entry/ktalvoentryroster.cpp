/*
 * Decides which window's entry acts when a request does not say so itself. Entries join through
 * add, which also starts following the application's current window, so acting can fall back on
 * the order in which windows were last used. A companion's show request passes through its route
 * to showTarget, which prefers the entry that announced a matching hand-off through handedOff and
 * otherwise asks acting. One static Roster holds this state; its pointers to entries and windows
 * are guarded, so closed ones read as null.
 */
#include "entry/ktalvoentryroster.h"

#include "common/ktalvolog.h"
#include "common/ktalvosdkhostquery.h"
#include "config/ktalvokeys.h"
#include "entry/krbtalvocommand.h"

#include "app/kxapplication.h"
#include "window/kxmainwindow.h"

#include <QPointer>
#include <memory>

namespace {
// Carries one companion's show requests to the entry that shows them.
class ShowRequestRoute : public QObject
{
    Q_OBJECT
public:
    explicit ShowRequestRoute(QObject* companion, QObject* parent)
        : QObject(parent), m_companion(companion)
    {
    }
    QObject* companion() const { return m_companion; }

public Q_SLOTS:
    void route(const QVariantMap& params)
    {
        if (KRbTalvoCommand* target = KTalvoEntryRoster::showTarget(params))
            target->onShowQORTalvoAI(params);
    }

private:
    // Turns null when the companion is destroyed, which is how watchCompanion recognises a route
    // it can delete.
    QPointer<QObject> m_companion;
};

// GUI thread only, like the entries themselves. Whatever the application or a companion calls
// back lives in the context below, which goes when the module is unloaded: no connection
// outlives the code it would run.
struct Roster
{
    QList<QPointer<KRbTalvoCommand>> entries;
    // Main windows in the order they became current, the latest last.
    QList<QPointer<KxMainWindow>> activated;
    // Remembers whose signal is already connected, so adding further entries does not connect
    // again.
    QPointer<KxApplication> watchedApplication;
    // The last hand-off that has not been answered yet.
    bool handOffPending = false;
    // May turn null while handOffPending stays true; that tells a closed asker apart from no
    // hand-off at all.
    QPointer<KRbTalvoCommand> handOffEntry;
    QString handOffKey;
    // The receiver of the application's signals and the parent of the companions' routes.
    std::unique_ptr<QObject> context = std::make_unique<QObject>();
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
    // The window is taken out before it is appended, so it appears once: with A, B, C in the list,
    // activating A gives B, C, A.
    QList<QPointer<KxMainWindow>>& activated = roster().activated;
    for (int i = activated.size() - 1; i >= 0; --i) {
        if (!activated.at(i) || activated.at(i) == window)
            activated.removeAt(i);
    }
    activated.append(window);
}

void watchApplication()
{
    KxApplication* app = KTalvoSdkHostQuery::instance().application();
    Roster& state = roster();
    if (!app || state.watchedApplication == app)
        return;
    state.watchedApplication = app;
    state.activated.clear();
    // The signal reports later changes only, so the window that is current now is entered by hand.
    noteActivated(app->currentMainWindow());
    // The lambda's bare app pointer is good for as long as the connection, which ends when the
    // application or the context is destroyed.
    QObject::connect(app, &KxApplication::currentMainWindowChanged, state.context.get(),
                     [app] { noteActivated(app->currentMainWindow()); });
}

KRbTalvoCommand* entryOf(const KxMainWindow* window)
{
    if (!window)
        return nullptr;
    const KxApplication* app = KTalvoSdkHostQuery::instance().application();
    for (const QPointer<KRbTalvoCommand>& entry : qAsConst(roster().entries)) {
        // The application is used unchecked here; acting, which calls this, has already made sure
        // there is one.
        if (entry && app->findRelativeMainWindowX(entry) == window)
            return entry;
    }
    return nullptr;
}
} // namespace

void KTalvoEntryRoster::add(KRbTalvoCommand* entry)
{
    watchApplication();
    // Adding an entry twice keeps it in the list once, at the end, where the last fallback of
    // acting looks.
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

// Gives guarded pointers so that a caller can act on one entry even if that destroys another; each
// must be tested before use. An entry missing from the roster is put first, so the one called is
// included in either case.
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
    KxApplication* app = KTalvoSdkHostQuery::instance().application();
    if (!app)
        return nullptr;
    // A current window without an entry gives null: the request is not moved to another window.
    // The fallbacks below are for when no window is current.
    if (KxMainWindow* current = app->currentMainWindow())
        return entryOf(current);
    const QList<QPointer<KxMainWindow>>& activated = roster().activated;
    // Goes from the latest activated window backwards and skips closed ones, since entryOf answers
    // null for null.
    for (int i = activated.size() - 1; i >= 0; --i) {
        if (KRbTalvoCommand* entry = entryOf(activated.at(i)))
            return entry;
    }
    // No remembered window has an entry, so the one added last is taken.
    const QList<KRbTalvoCommand*> live = entries();
    return live.isEmpty() ? nullptr : live.constLast();
}

void KTalvoEntryRoster::handedOff(KRbTalvoCommand* entry, const QString& aiFuncKey)
{
    Roster& state = roster();
    // A new hand-off replaces one still unanswered; only the latest is remembered.
    state.handOffPending = true;
    state.handOffEntry = entry;
    state.handOffKey = aiFuncKey;
}

void KTalvoEntryRoster::watchCompanion(QObject* companion)
{
    if (!companion)
        return;
    QObject* context = roster().context.get();
    // findChildren returns a separate list, so deleting a route inside the loop does not disturb
    // the walk.
    for (ShowRequestRoute* route : context->findChildren<ShowRequestRoute*>()) {
        if (!route->companion())
            delete route;
        else if (route->companion() == companion)
            return;
    }
    // One route per companion: every entry hears the signal and leaves it to the route.
    auto* route = new ShowRequestRoute(companion, context);
    // The companion is a plain QObject here, so the signal is matched by its text at run time and
    // must keep this signature.
    QObject::connect(companion, SIGNAL(sigShowQORTalvoAI(const QVariantMap&)), route,
                     SLOT(route(const QVariantMap&)));
}

KRbTalvoCommand* KTalvoEntryRoster::showTarget(const QVariantMap& params)
{
    Roster& state = roster();
    const QString key = params.value(ktalvokeys::kAiFuncKey).toString();
    // A request with another key leaves the hand-off waiting: after a hand-off for "a", a request
    // for "b" goes to acting, and a later one for "a" still finds its entry.
    if (state.handOffPending && key == state.handOffKey) {
        // Cleared before the entry is tested, so a hand-off is used up by its first matching
        // request even if its window has closed.
        state.handOffPending = false;
        if (state.handOffEntry)
            return state.handOffEntry;
        ktalvolog::info(
            QStringLiteral("KRbTalvoCommand::onShowQORTalvoAI"),
            QStringLiteral("the window that asked for %1 is closed; nothing opens").arg(key));
        // Null instead of acting, so that a request whose window has closed does not open in a
        // different one.
        return nullptr;
    }
    return acting();
}

#include "ktalvoentryroster.moc"
