#ifndef KXTASKPANEPLUGINCOMMAND_H
#define KXTASKPANEPLUGINCOMMAND_H

#include "command/ktriggercommand.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>

class KCefViewWidget;
class KxCoreWindow;
class KxMainWindow;

// A task-pane command whose page a plug-in provides: the assistant's pane ("TpTalvo"). Its
// plug-in keeps the assistant's web views by document and answers requests by
// "invokeMethod": "checkExistTaskPanelTalvoWebView", "createTalvoWebView",
// "switchTalvoWebView". Each view loads the companion's page
// <addons root>/ktalvoentrylite/web/assistant.html with the function's query items. The views
// go when the profile changes (its documents are replaced); the profile's "taskPane" gives
// the views open from the start and whether their script object has registered.
class KHOST_EXPORT KxTaskPanePluginCommand : public KTriggerCommand
{
    Q_OBJECT
public:
    // host: the main window whose task-pane container shows the pages.
    KxTaskPanePluginCommand(QObject* host, QObject* parent);

    // Both journal {"call": "invokeTargetCmdMethod", "args": args}. An unknown method, or an
    // entry of the wrong type, gets a host warning and an invalid answer.
    QVariant invokeTargetCmdMethodWithReturnArg(const QVariantMap& args);
    void invokeTargetCmdMethod(const QVariantMap& args);
    // Journals {"call": "trigger", "command": "TpTalvo", "properties": {...}}, then shows the
    // pane with the current document's web view (made when there is none), loading the page
    // with the properties "ai_func_key", "__trigger_source__", "entry", "action",
    // "plugin_name" as query items.
    void trigger() override;

    // The web view of a document id; null when there is none.
    KCefViewWidget* webView(const QString& docId) const;
    // Every web view of the pane, in the order they were made: {"docId", "docViewId",
    // "talvoId", "url", "ready" (its script object registered), "shown" (the pane shows it)}.
    QVariantList webViews() const;
    // The page the views load, with the query items (the function's first); empty values are
    // kept.
    static QString assistantPageUrl(const QVariantMap& queryItems);

Q_SIGNALS:
    // The page the pane shows finished loading, or its placeholder is shown.
    void loadFinished();

private:
    struct View
    {
        QString docId;
        QString docViewId;
        QString talvoId;
        QPointer<KCefViewWidget> widget;
    };

    KxMainWindow* window() const;
    QVariant dispatch(const QVariantMap& args);
    QVariant checkExist(const QVariantMap& args);
    QVariant create(const QVariantMap& args);
    QVariant switchTo(const QVariantMap& args);
    // Indexes into m_views; -1 for none.
    int indexOf(const QString& docId) const;
    int viewOf(KxCoreWindow* coreWindow, bool ready, const QVariantMap& queryItems);
    void load(const View& view, const QVariantMap& queryItems);
    void show(KCefViewWidget* widget);
    void followProfile();

    QList<View> m_views;
    QPointer<KCefViewWidget> m_shown;
};

#endif // KXTASKPANEPLUGINCOMMAND_H
