/*
 * Keeps two separate registries of web views: general ones by name, and assistant views by id,
 * document and document view. A task pane registers an assistant view, its script object later
 * marks it ready by id, and isTalvoWebviewInited() looks it up by the two document ids. Both
 * registries hold guarded pointers and own no view, so lookups have to allow for entries whose
 * view is gone.
 */
#include "taskpane/kcefviewmanager.h"

#include "logger/kxloggerlite.h"
#include "runtime/khostcontext.h"
#include "runtime/khostjournal.h"
#include "taskpane/kcefviewwidget.h"

#include <QMetaEnum>

KCefViewManager::KCefViewManager(QObject* parent) : QObject(parent) {}

KCefViewManager* KCefViewManager::instance()
{
    const KHostContext* host = KHostContext::instance();
    return host ? host->service<KCefViewManager>() : nullptr;
}

KCefViewWidget* KCefViewManager::getWebviewWidget(const QString& name) const
{
    // A destroyed view leaves a null pointer under its name, which reads the same as a name that
    // was not registered.
    return m_views.value(name);
}

void KCefViewManager::registerWebviewWidget(const QString& name, KCefViewWidget* widget)
{
    if (name.isEmpty())
        return;
    m_views.insert(khostjournal::ownedString(name), widget);
}

void KCefViewManager::unregisterWebviewWidget(const QString& name)
{
    m_views.remove(name);
}

bool KCefViewManager::isTalvoWebviewInited(const QString& docId, const QString& docViewId,
                                           const QVariantMap& params, QString* talvoId,
                                           WebViewInitState* state)
{
    // Which view is meant is said by the two ids alone; the module's pane request is kept so
    // that what it passed can be seen.
    WebViewInitState found = Uninit_NoWebview;
    QString foundId;
    for (const TalvoView& entry : qAsConst(m_talvoViews)) {
        if (!entry.view || entry.docId != docId || entry.docViewId != docViewId)
            continue;
        // A view that is still loading its page is reported as waiting for its script object;
        // Uninit_Loading is not given here.
        found = entry.ready ? Inited : Uninit_JsTalvoObjUnRegistered;
        foundId = entry.talvoId;
        break;
    }
    // Recorded whatever the outcome, with the state as its enum name, for example
    // "Uninit_NoWebview".
    m_queries.append(khostjournal::ownedCopy(QVariantMap{
        {QStringLiteral("docId"), docId},
        {QStringLiteral("docViewId"), docViewId},
        {QStringLiteral("params"), params},
        {QStringLiteral("state"),
         QString::fromLatin1(QMetaEnum::fromType<WebViewInitState>().valueToKey(found))}}));
    if (state)
        *state = found;
    // A view waiting for its script object is named too: its register reply will carry that id.
    if (found != Uninit_NoWebview && talvoId)
        *talvoId = foundId;
    return found == Inited;
}

void KCefViewManager::registerTalvoWebview(const QString& talvoId, const QString& docId,
                                           const QString& docViewId, KCefViewWidget* view,
                                           bool ready)
{
    if (talvoId.isEmpty() || !view)
        return;
    // Keeps ids and document/view pairs unique: registering id B for a pair held by id A drops A.
    // Running backwards keeps the indices still to be visited right after a removal.
    for (int i = m_talvoViews.size() - 1; i >= 0; --i) {
        const TalvoView& entry = m_talvoViews.at(i);
        if (!entry.view || entry.talvoId == talvoId ||
            (entry.docId == docId && entry.docViewId == docViewId))
            m_talvoViews.removeAt(i);
    }
    // Kept by the host beyond the module that named the view.
    m_talvoViews.append({khostjournal::ownedString(talvoId), khostjournal::ownedString(docId),
                         khostjournal::ownedString(docViewId), view, view, ready});
    // The guarded pointer is already null when destroyed() arrives, so the entry is found by the
    // plain address, which is compared and not dereferenced. If the view was registered again, a
    // repeated call finds nothing left to remove.
    connect(view, &QObject::destroyed, this, [this](QObject* gone) {
        for (int i = m_talvoViews.size() - 1; i >= 0; --i) {
            if (m_talvoViews.at(i).identity == gone)
                m_talvoViews.removeAt(i);
        }
    });
}

bool KCefViewManager::setTalvoWebviewReady(const QString& talvoId)
{
    // Iterates by non-const reference so that the flag is set in the list itself. Ready is not
    // taken back here; only a new registration replaces the entry.
    for (TalvoView& entry : m_talvoViews) {
        if (entry.view && entry.talvoId == talvoId) {
            entry.ready = true;
            return true;
        }
    }
    KxLoggerLite::writeWarning(
        QStringLiteral("khost"),
        QStringLiteral("assistant web view %1 is not open; its registration is ignored")
            .arg(KxLoggerLite::quoted(talvoId)));
    return false;
}

bool KCefViewManager::isTalvoWebviewReady(const QString& talvoId) const
{
    const TalvoView* entry = findTalvoView(talvoId);
    return entry && entry->ready;
}

// The result points into m_talvoViews, so use it before an entry is added or removed.
const KCefViewManager::TalvoView* KCefViewManager::findTalvoView(const QString& talvoId) const
{
    for (const TalvoView& entry : m_talvoViews) {
        if (entry.view && entry.talvoId == talvoId)
            return &entry;
    }
    return nullptr;
}
