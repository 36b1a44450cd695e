#ifndef KCEFVIEWMANAGER_H
#define KCEFVIEWMANAGER_H

#include "khostglobal.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

class KCefViewWidget;

// The application's web views by name, so that drop-downs and panes share one view. A view
// that is destroyed drops out. It also knows the assistant's web views of the task panes, by
// document and document view, and whether their script object has registered.
class KHOST_EXPORT KCefViewManager : public QObject
{
    Q_OBJECT
public:
    enum WebViewInitState
    {
        Inited = 0,
        Uninit_NoWebview = 1,
        Uninit_Loading = 2,
        Uninit_JsTalvoObjUnRegistered = 3,
        Unknown = 4
    };
    Q_ENUM(WebViewInitState)

    explicit KCefViewManager(QObject* parent = nullptr);
    // The application's (KCoreApplication::getWebviewManager); null without an application.
    static KCefViewManager* instance();

    // Null when no live view has that name.
    KCefViewWidget* getWebviewWidget(const QString& name) const;
    // Replaces an earlier view of the same name; an empty name registers nothing.
    void registerWebviewWidget(const QString& name, KCefViewWidget* widget);
    void unregisterWebviewWidget(const QString& name);

    // The assistant web view of a document in one document view: true with *talvoId when its
    // script object has registered (Inited); a view still waiting for it gives its *talvoId and
    // Uninit_JsTalvoObjUnRegistered, no view Uninit_NoWebview; false then. Null pointers are
    // not written.
    bool isTalvoWebviewInited(const QString& docId, const QString& docViewId,
                              const QVariantMap& params, QString* talvoId, WebViewInitState* state);
    // Every isTalvoWebviewInited asked, in order: {"docId", "docViewId", "params", "state"}.
    QVariantList talvoWebviewQueries() const { return m_queries; }
    // A task pane made an assistant web view; it drops out when the view is destroyed.
    void registerTalvoWebview(const QString& talvoId, const QString& docId,
                              const QString& docViewId, KCefViewWidget* view, bool ready);
    // The view's script object registered; false with a warning for an unknown id.
    bool setTalvoWebviewReady(const QString& talvoId);
    // Whether the view's script object registered; false for an unknown id.
    bool isTalvoWebviewReady(const QString& talvoId) const;

private:
    struct TalvoView
    {
        QString talvoId;
        QString docId;
        QString docViewId;
        QPointer<KCefViewWidget> view;
        // The view as destroyed() names it: a widget says so before it stops being one.
        const QObject* identity = nullptr;
        bool ready = false;
    };
    const TalvoView* findTalvoView(const QString& talvoId) const;

    QMap<QString, QPointer<KCefViewWidget>> m_views;
    QList<TalvoView> m_talvoViews;
    QVariantList m_queries;
};

#endif // KCEFVIEWMANAGER_H
