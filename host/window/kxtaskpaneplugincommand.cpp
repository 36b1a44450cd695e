/*
 * Keeps one web view per document for the assistant's task pane and answers requests about them. A
 * request is a map whose "invokeMethod" names what to do: dispatch() passes it to checkExist(),
 * create() or switchTo(), while trigger() makes and shows a view in one step. Views are found or
 * made in viewOf() and put in the pane by show(), which also sees to it that loadFinished is sent
 * for a page that was ready earlier. Documents are known by their address as text, so
 * followProfile() drops the views whenever the profile changes.
 */
#include "window/kxtaskpaneplugincommand.h"

#include "command/kxhostcommand.h"
#include "libraries/klibraries.h"
#include "logger/kxloggerlite.h"
#include "runtime/khostcontext.h"
#include "runtime/khostjournal.h"
#include "taskpane/kcefviewmanager.h"
#include "taskpane/kcefviewwidget.h"
#include "taskpane/kxtaskpaneapiadapter.h"
#include "taskpane/kxtaskpanecontainer.h"
#include "window/kxcorewindow.h"
#include "window/kxdocument.h"
#include "window/kxmainwindow.h"
#include "window/kxsubwindow.h"

#include <QFileInfo>
#include <QUrl>

namespace {
// The order here is the order in the page's URL; assistantPageUrl() puts other items after these.
const char* const kQueryKeys[] = {"ai_func_key", "__trigger_source__", "entry", "action",
                                  "plugin_name"};
// Counts for all windows of the process and is not reset when views are dropped, so "talvo-1" is
// not given to a second view.
int g_lastTalvoView = 0;

void warn(const QString& text)
{
    KxLoggerLite::writeWarning(QStringLiteral("khost"),
                               QStringLiteral("task pane TpTalvo: ") + text);
}

// The address as a decimal number. It tells objects apart only while they live, so an id must not
// outlast its object.
QString objectId(const void* object)
{
    return QString::number(qint64(quintptr(object)));
}

// A text entry of a request, which must be a QString when required or present.
bool textArg(const QVariantMap& args, const QString& method, const char* key, QString* value)
{
    const QVariant entry = args.value(QLatin1String(key));
    // The stored type is compared, not what it could convert to: a number 12 is refused although
    // toString() would give "12". On refusal value is left untouched.
    if (entry.userType() != QMetaType::QString) {
        warn(QStringLiteral("%1 needs \"%2\" as text, got %3; no answer")
                 .arg(KxLoggerLite::quoted(method), QLatin1String(key),
                      entry.isValid() ? QLatin1String(entry.typeName()) : QLatin1String("none")));
        return false;
    }
    *value = entry.toString();
    return true;
}

// Each of the five keys is in the result, as empty text when the source lacks it, and other keys
// are dropped. Equal properties therefore give equal URLs, which trigger() relies on when it
// compares them.
QVariantMap queryItemsOf(const QVariantMap& source)
{
    QVariantMap items;
    for (const char* key : kQueryKeys)
        items.insert(QLatin1String(key), source.value(QLatin1String(key)).toString());
    return items;
}

// A failed load counts as finished only when a placeholder stands in for the page, the same rule
// as in viewOf()'s loadFinished handler.
bool hasFinished(const KCefViewWidget* view)
{
    return view->state() == KCefViewWidget::Ready ||
           (view->state() == KCefViewWidget::Failed && view->showsPlaceholder());
}
} // namespace

KxTaskPanePluginCommand::KxTaskPanePluginCommand(QObject* host, QObject* parent)
    : KTriggerCommand(host, parent)
{
    setObjectName(QStringLiteral("TpTalvo"));
    setText(tr("Assistant"));
    // The assistant's own page asks for an account when it needs one.
    setNeedLogin(false);
    if (KHostContext* host = KHostContext::instance())
        connect(host, &KHostContext::profileChanged, this, &KxTaskPanePluginCommand::followProfile);
    // A profile loaded before the connection was made sends no signal for it, so its views are
    // made here.
    followProfile();
}

QVariant KxTaskPanePluginCommand::invokeTargetCmdMethodWithReturnArg(const QVariantMap& args)
{
    // Recorded before dispatch, so that a refused request is in the journal too.
    khostjournal::record({{QStringLiteral("call"), QStringLiteral("invokeTargetCmdMethod")},
                          {QStringLiteral("args"), args}});
    return dispatch(args);
}

void KxTaskPanePluginCommand::invokeTargetCmdMethod(const QVariantMap& args)
{
    // The same call name as in the variant with an answer: the journal does not tell the two
    // apart.
    khostjournal::record({{QStringLiteral("call"), QStringLiteral("invokeTargetCmdMethod")},
                          {QStringLiteral("args"), args}});
    dispatch(args);
}

void KxTaskPanePluginCommand::trigger()
{
    const QVariantMap properties = KxHostCommand::dynamicProperties(this);
    khostjournal::record({{QStringLiteral("call"), QStringLiteral("trigger")},
                          {QStringLiteral("command"), objectName()},
                          {QStringLiteral("properties"), properties}});
    KxMainWindow* main = window();
    KxSubWindow* subWindow = main ? main->currentSubWindow() : nullptr;
    KxCoreWindow* coreWindow = subWindow ? subWindow->coreWindow() : nullptr;
    const KHostContext* host = KHostContext::instance();
    // Without a host context a new view counts as ready.
    const bool ready = !host || host->profile().taskPane().newWebViewReady;
    const QVariantMap queryItems = queryItemsOf(properties);
    const int index = coreWindow ? viewOf(coreWindow, ready, queryItems) : -1;
    if (index < 0) {
        warn(QStringLiteral("no web view for the window's document; nothing shown"));
    } else {
        // A copy, so it stays valid if something run during the load changes m_views.
        const View view = m_views.at(index);
        // viewOf() may return a view made earlier for another function, whose page must then be
        // replaced. When the URL is the same, the page is shown as it is and not loaded again.
        if (view.widget->params().url != assistantPageUrl(queryItems))
            load(view, queryItems);
        show(view.widget);
    }
    // Sent even when there was no view to show.
    Q_EMIT triggered();
}

KCefViewWidget* KxTaskPanePluginCommand::webView(const QString& docId) const
{
    const int index = indexOf(docId);
    return index < 0 ? nullptr : m_views.at(index).widget.data();
}

QVariantList KxTaskPanePluginCommand::webViews() const
{
    const KCefViewManager* manager = KCefViewManager::instance();
    const KxMainWindow* main = window();
    const KxTaskPaneApiAdapter* active =
        main && main->taskpaneContainer() ? main->taskpaneContainer()->activeItem() : nullptr;
    QVariantList list;
    for (const View& view : m_views) {
        // The list holds guarded pointers, so an entry can outlive its widget; such entries are
        // left out.
        if (!view.widget)
            continue;
        list << QVariantMap{
            {QStringLiteral("docId"), view.docId},
            {QStringLiteral("docViewId"), view.docViewId},
            {QStringLiteral("talvoId"), view.talvoId},
            {QStringLiteral("url"), view.widget->params().url},
            {QStringLiteral("ready"), manager && manager->isTalvoWebviewReady(view.talvoId)},
            {QStringLiteral("shown"), active && active->widget() == view.widget}};
    }
    return list;
}

QString KxTaskPanePluginCommand::assistantPageUrl(const QVariantMap& queryItems)
{
    const QString file =
        KLibraries::addonsRoot() + QStringLiteral("/ktalvoentrylite/web/assistant.html");
    QUrl url = QUrl::fromLocalFile(file);
    // The function first, as the page and its placeholder show them; other items after.
    QStringList keys;
    for (const char* key : kQueryKeys) {
        if (queryItems.contains(QLatin1String(key)))
            keys << QLatin1String(key);
    }
    // The map is walked in key order, so the same extra items give the same URL each time; the
    // test keeps the known keys from appearing twice.
    for (auto it = queryItems.constBegin(); it != queryItems.constEnd(); ++it) {
        if (!keys.contains(it.key()))
            keys << it.key();
    }
    QStringList query;
    for (const QString& key : qAsConst(keys)) {
        // Key and value are encoded before they are joined, so that a '&' or '=' inside a value
        // cannot split the query: "a&b" becomes "a%26b".
        query << QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' +
                                     QUrl::toPercentEncoding(queryItems.value(key).toString()));
    }
    // The text is already encoded, so it is parsed strictly, without the corrections of the
    // tolerant mode.
    url.setQuery(query.join(QLatin1Char('&')), QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

// Null when the host is not a KxMainWindow; callers must check.
KxMainWindow* KxTaskPanePluginCommand::window() const
{
    return qobject_cast<KxMainWindow*>(host());
}

QVariant KxTaskPanePluginCommand::dispatch(const QVariantMap& args)
{
    const QString method = args.value(QStringLiteral("invokeMethod")).toString();
    // The type is tested apart from the text, so a missing or non-text method is refused, and the
    // warning can still quote what it converts to.
    if (args.value(QStringLiteral("invokeMethod")).userType() == QMetaType::QString) {
        if (method == QLatin1String("checkExistTaskPanelTalvoWebView"))
            return checkExist(args);
        if (method == QLatin1String("createTalvoWebView"))
            return create(args);
        if (method == QLatin1String("switchTalvoWebView"))
            return switchTo(args);
    }
    warn(QStringLiteral("unknown method %1; no answer").arg(KxLoggerLite::quoted(method)));
    return QVariant();
}

QVariant KxTaskPanePluginCommand::checkExist(const QVariantMap& args)
{
    QString docId;
    if (!textArg(args, QStringLiteral("checkExistTaskPanelTalvoWebView"), "docId", &docId))
        return QVariant();
    // Speaks of all views of this command, while talvoId below speaks only of the document asked
    // about: with a view for another document alone, the answer is true with an empty talvoId.
    bool any = false;
    for (const View& view : qAsConst(m_views))
        any = any || view.widget;
    const int index = indexOf(docId);
    const KHostContext* host = KHostContext::instance();
    return QVariantMap{
        {QStringLiteral("isExistTaskPanelTalvoWebView"), any},
        {QStringLiteral("open_intercept"), host && host->profile().taskPane().openIntercept},
        {QStringLiteral("talvoId"), index < 0 ? QString() : m_views.at(index).talvoId}};
}

// Makes sure the window's current document has a view, without showing it. The document comes from
// the window and not from args; if it already has a view, that view's ids are returned and the
// query items in args have no effect.
QVariant KxTaskPanePluginCommand::create(const QVariantMap& args)
{
    KxMainWindow* main = window();
    KxSubWindow* subWindow = main ? main->currentSubWindow() : nullptr;
    KxCoreWindow* coreWindow = subWindow ? subWindow->coreWindow() : nullptr;
    const KHostContext* host = KHostContext::instance();
    const bool ready = !host || host->profile().taskPane().newWebViewReady;
    const int index = coreWindow ? viewOf(coreWindow, ready, queryItemsOf(args)) : -1;
    if (index < 0) {
        warn(QStringLiteral("\"createTalvoWebView\": no web view for the window's document"));
        return QVariantMap{{QStringLiteral("success"), false}};
    }
    const View& view = m_views.at(index);
    return QVariantMap{{QStringLiteral("success"), true},
                       {QStringLiteral("docId"), view.docId},
                       {QStringLiteral("docViewId"), view.docViewId},
                       {QStringLiteral("talvoId"), view.talvoId}};
}

QVariant KxTaskPanePluginCommand::switchTo(const QVariantMap& args)
{
    const QString method = QStringLiteral("switchTalvoWebView");
    QString docId;
    QString talvoId;
    if (!textArg(args, method, "docId", &docId) || !textArg(args, method, "talvoId", &talvoId))
        return QVariant();
    const int index = indexOf(docId);
    // Both ids must match. After a profile change a new document may get an old docId, but its
    // view has a new talvoId, so a pair kept from before is refused.
    if (index < 0 || m_views.at(index).talvoId != talvoId) {
        warn(QStringLiteral("%1: no web view %2 for document %3; nothing shown")
                 .arg(KxLoggerLite::quoted(method), KxLoggerLite::quoted(talvoId), docId));
        return QVariant();
    }
    show(m_views.at(index).widget);
    return QVariant();
}

// A view whose widget is gone counts as absent, so callers can use the widget at the returned
// index, and viewOf() makes a new view in its place.
int KxTaskPanePluginCommand::indexOf(const QString& docId) const
{
    for (int i = 0; i < m_views.size(); ++i) {
        if (m_views.at(i).widget && m_views.at(i).docId == docId)
            return i;
    }
    return -1;
}

// Returns an index into m_views, or -1 when there is no document or no pane to hold a view. ready
// and queryItems are used only for a view made here; one that exists is returned unchanged.
int KxTaskPanePluginCommand::viewOf(KxCoreWindow* coreWindow, bool ready,
                                    const QVariantMap& queryItems)
{
    const KxDocument* document = coreWindow->document();
    if (!document)
        return -1;
    const QString docId = objectId(document);
    const int existing = indexOf(docId);
    if (existing >= 0)
        return existing;
    KxMainWindow* main = window();
    KxTaskPaneContainer* container = main ? main->taskpaneContainer() : nullptr;
    if (!container)
        return -1;
    auto* widget = new KCefViewWidget(container);
    // Without this, a child added while its container is hidden would appear together with it; the
    // view has to wait for show().
    widget->hide();
    View view{docId, objectId(coreWindow), QStringLiteral("talvo-%1").arg(++g_lastTalvoView),
              widget};
    // Connected before load(), so a load that ends at once is heard as well. Only the view last
    // shown is reported; one that finishes in the background stays silent until show() finds it
    // finished.
    connect(widget, &KCefViewWidget::loadFinished, this, [this, widget](bool ok) {
        if (m_shown == widget && (ok || widget->showsPlaceholder()))
            Q_EMIT loadFinished();
    });
    // Registered before the load starts, so the manager already knows the view's id when the page
    // begins to run.
    if (KCefViewManager* manager = KCefViewManager::instance())
        manager->registerTalvoWebview(view.talvoId, view.docId, view.docViewId, widget, ready);
    m_views.append(view);
    load(view, queryItems);
    return m_views.size() - 1;
}

void KxTaskPanePluginCommand::load(const View& view, const QVariantMap& queryItems)
{
    KWebviewParams params;
    params.url = assistantPageUrl(queryItems);
    params.name = view.talvoId;
    // toLocalFile() leaves the query out, so the check below is on the file alone. A missing page
    // is only warned about, and the widget is still given the URL.
    const QString file = QUrl(params.url).toLocalFile();
    if (!QFileInfo::exists(file))
        warn(QStringLiteral("the assistant's page %1 is not installed").arg(file));
    view.widget->init(params);
}

void KxTaskPanePluginCommand::show(KCefViewWidget* widget)
{
    KxMainWindow* main = window();
    KxTaskPaneContainer* container = main ? main->taskpaneContainer() : nullptr;
    if (!widget || !container)
        return;
    // Set before showItem(), so that a load finishing during that call already counts as this
    // view's.
    m_shown = widget;
    container->showItem(this, widget);
    // A page that finished while hidden will not report again, so its signal is sent from here;
    // one still loading reports through the handler connected in viewOf().
    if (hasFinished(widget)) {
        // Told from the event loop, as a load that finishes later would be.
        QMetaObject::invokeMethod(
            this,
            [this, guarded = QPointer<KCefViewWidget>(widget)] {
                // Before the queued call runs, the view may be deleted or another one shown; then
                // nothing is sent for it.
                if (guarded && m_shown == guarded)
                    Q_EMIT loadFinished();
            },
            Qt::QueuedConnection);
    }
}

void KxTaskPanePluginCommand::followProfile()
{
    // The documents were replaced, and a new one may sit at an old one's address.
    const QList<View> old = m_views;
    // Emptied before the widgets are deleted, so that code run by a deletion finds none of the old
    // views in the list.
    m_views.clear();
    for (const View& view : old)
        delete view.widget.data();
    KxMainWindow* main = window();
    const KHostContext* host = KHostContext::instance();
    if (!main || !host)
        return;
    // The profile's views are made ahead of use and stay hidden, with empty query items; trigger()
    // loads the page again if its properties give another URL. An entry for a document that does
    // not exist is skipped, and of two entries for the same document the first decides ready.
    for (const KHostProfile::TaskPaneWebView& wanted : host->profile().taskPane().webViews) {
        KxSubWindow* subWindow = main->subWindow(wanted.document);
        if (subWindow)
            viewOf(subWindow->coreWindow(), wanted.ready, queryItemsOf(QVariantMap()));
    }
}
