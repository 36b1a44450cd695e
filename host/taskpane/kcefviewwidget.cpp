/*
 * Shows one web page through a stack that holds the engine's view or a placeholder, a waiting page
 * and a failure page. init() builds the view once and calls reload(), which enters Loading and
 * starts the timeout. The load then ends in onLoadFinished() or fail(); both do nothing outside
 * Loading, so whichever comes first settles the state, picks the page and emits loadFinished().
 * Subclasses change the pages through the virtual methods.
 */
#include "taskpane/kcefviewwidget.h"

#include "lite/kdrawhelpfunc.h"
#include "lite/klitebutton.h"
#include "lite/klitelabel.h"
#include "lite/klitestyle.h"
#include "lite/klitewidget.h"
#include "logger/kxloggerlite.h"
#include "taskpane/kcefviewmanager.h"

#include <QScrollArea>
#include <QStackedLayout>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#ifdef KHOST_HAS_WEBENGINE
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <unistd.h>
#endif

namespace {
const QString kModule = QStringLiteral("khost");

// A scroll area holding the message page; its widget has a vertical layout.
QScrollArea* messagePage(QWidget* parent, const QString& text, QLabel** labelOut = nullptr)
{
    // A long message in a large font scrolls rather than being cut.
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the page grow to the area's size; otherwise the stretches below would have no room to
    // centre the label in.
    scroll->setWidgetResizable(true);
    // The keys go to the page's controls, never to the area that scrolls them.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* page = new KLiteWidget(scroll);
    scroll->setWidget(page);
    auto* layout = new QVBoxLayout(page);
    auto* label = new KLiteLabel(page);
    label->setText(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(
                KDrawHelpFunc::hostColor(label, QStringLiteral("tq-color-text-secondary")).name()));
    layout->addStretch();
    layout->addWidget(label);
    layout->addStretch();
    if (labelOut)
        *labelOut = label;
    return scroll;
}

// What the page would show: its file and, one per line, its query items.
QString describePage(const QString& address)
{
    const QUrl url(address);
    if (address.isEmpty() || !url.isValid())
        return QString();
    // For "pane.html?doc=3&mode=a" the lines are "pane.html", "doc: 3" and "mode: a". An address
    // without a file name is shown whole, less its query.
    QString text =
        url.fileName().isEmpty() ? url.toDisplayString(QUrl::RemoveQuery) : url.fileName();
    const QList<QPair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    for (const auto& item : items)
        text += QLatin1Char('\n') + item.first + QStringLiteral(": ") + item.second;
    return text;
}

#ifdef KHOST_HAS_WEBENGINE
// Chromium refuses to start its sandbox as root; the engine reads its flags when the first
// view is made.
void allowRootChromium()
{
    if (geteuid() != 0)
        return;
    // Flags already set are kept, and the test stops a later view from adding this one twice. With
    // none set, trimmed() removes the leading space.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--no-sandbox"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --no-sandbox").trimmed());
}

// The engine draws with OpenGL; a display without it (the offscreen one, say) would abort.
bool canDrawWebPages()
{
    // Worked out once, on the first call, so the application object must exist by then.
    static const bool usable = QGuiApplication::platformName() != QLatin1String("offscreen") &&
                               QGuiApplication::platformName() != QLatin1String("minimal") &&
                               QOpenGLContext::globalShareContext() != nullptr;
    return usable;
}
#endif
} // namespace

KCefViewWidget::KCefViewWidget(QWidget* parent) : QWidget(parent), m_stack(new QStackedLayout(this))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] { fail(QStringLiteral("timed out")); });
}

KCefViewWidget::~KCefViewWidget() = default;

void KCefViewWidget::init(const KWebviewParams& params)
{
    m_params = params;
    if (!params.size.isEmpty())
        resize(params.size);
    if (KCefViewManager* manager = KCefViewManager::instance())
        manager->registerWebviewWidget(params.name, this);
    // A second init() keeps the view and only loads the new parameters into it.
    if (!m_view) {
#ifdef KHOST_HAS_WEBENGINE
        if (canDrawWebPages()) {
            allowRootChromium();
            m_engineView = new QWebEngineView(this);
            // Pages come from configurations: a local page must not read other local files
            // or send what it holds to a server.
            QWebEngineSettings* settings = m_engineView->settings();
            settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
            settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
            connect(m_engineView, &QWebEngineView::loadFinished, this,
                    &KCefViewWidget::onLoadFinished);
            m_view = m_engineView;
        } else {
            m_placeholderReason =
                tr("The web view is unavailable: this display cannot draw web pages.");
            m_view = messagePage(this, m_placeholderReason, &m_placeholder);
        }
#else
        m_placeholderReason = tr("The web view is unavailable: this build has no web engine.");
        m_view = messagePage(this, m_placeholderReason, &m_placeholder);
#endif
        m_stack->addWidget(m_view);
    }
    reload();
}

QWidget* KCefViewWidget::currentPage() const
{
    return m_stack->currentWidget();
}

void KCefViewWidget::reload()
{
    if (m_placeholder) {
        const QString page = describePage(m_params.url);
        m_placeholder->setText(page.isEmpty()
                                   ? m_placeholderReason
                                   : m_placeholderReason + QStringLiteral("\n\n") + page);
    }
    // Each failure makes a page of its own, so the old one goes here, while the waiting page is
    // kept and reused. deleteLater() lets a control of that page that led here finish first.
    if (m_failedPage) {
        m_failedPage->hide();
        m_failedPage->deleteLater();
    }
    // Has to come before the failures queued below, which fail() would otherwise ignore.
    m_state = Loading;
    if (m_params.showWaitingPage) {
        if (!m_waitingPage) {
            m_waitingPage = createWaitingPage();
            if (m_waitingPage)
                m_stack->addWidget(m_waitingPage);
        }
        showPage(m_waitingPage);
    } else {
        showPage(m_view);
    }
    const QUrl url(m_params.url, QUrl::StrictMode);
    // "pane.html" alone is valid but relative, so it fails here as well.
    if (!url.isValid() || url.isRelative()) {
        // Through the event loop, like every other failure, so callers see one order.
        QTimer::singleShot(0, this, [this] { fail(QStringLiteral("not a URL")); });
        return;
    }
    // Starting a running timer restarts it, so a reload gets the full time. A negative timeout
    // becomes 0 and expires as soon as the event loop runs.
    m_timeout.start(qMax(0, m_params.loadTimeoutMs));
#ifdef KHOST_HAS_WEBENGINE
    if (m_engineView) {
        m_engineView->load(url);
        return;
    }
#endif
    QTimer::singleShot(0, this, [this] { fail(QStringLiteral("no web engine")); });
}

void KCefViewWidget::onLoadFinished(bool ok)
{
    // Drops a result that comes after the timeout, and those of later navigation inside a page
    // that is already Ready.
    if (m_state != Loading)
        return;
    if (!ok) {
        fail(QStringLiteral("the page did not load"));
        return;
    }
    m_timeout.stop();
    // Set before pageReady() and the signal, so that overrides and listeners see Ready.
    m_state = Ready;
    pageReady();
    Q_EMIT loadFinished(true);
}

void KCefViewWidget::fail(const QString& reason)
{
    if (m_state != Loading)
        return;
    m_timeout.stop();
    // Set before stop(), which can make the engine report a failed load; onLoadFinished() then
    // ignores it instead of failing a second time.
    m_state = Failed;
#ifdef KHOST_HAS_WEBENGINE
    if (m_engineView)
        m_engineView->stop();
#endif
    KxLoggerLite::writeWarning(kModule, QStringLiteral("web view %1 could not load \"%2\": %3")
                                            .arg(m_params.name, m_params.url, reason));
    if (m_params.showFailedPage) {
        m_failedPage = createFailedPage();
        if (m_failedPage) {
            // A subclass may return any widget, so the signal is looked up by name and connected
            // only if it exists. The base page has none and connects its button itself. Queued, so
            // that reload() discards the page only after its signal has returned.
            if (m_failedPage->metaObject()->indexOfSignal("retry()") >= 0)
                connect(m_failedPage, SIGNAL(retry()), this, SLOT(reload()), Qt::QueuedConnection);
            m_stack->addWidget(m_failedPage);
        }
        showPage(m_failedPage);
    } else {
        showPage(m_view);
    }
    Q_EMIT loadFinished(false);
}

void KCefViewWidget::showPage(QWidget* page)
{
    // A subclass may give no waiting or failure page; the view is shown then.
    m_stack->setCurrentWidget(page ? page : m_view);
}

void KCefViewWidget::pageReady()
{
    // An override that does not call this leaves the waiting page up.
    showPage(m_view);
}

QWidget* KCefViewWidget::createWaitingPage()
{
    return messagePage(this, tr("Loading…"));
}

QWidget* KCefViewWidget::createFailedPage()
{
    QWidget* page = messagePage(this, tr("The page could not be loaded."));
    // Both casts here rely on messagePage() returning a scroll area whose widget has a vertical
    // box layout; change them together.
    QWidget* contents = static_cast<QScrollArea*>(page)->widget();
    auto* retry = new KLiteButton(2, contents);
    retry->setText(tr("Retry"));
    retry->applyThemeClass(QStringLiteral("KLiteButton_General"));
    retry->setFixedSize(KLiteStyle::dpiScaledSize(70, 30));
    connect(retry, &QPushButton::clicked, this, &KCefViewWidget::reload, Qt::QueuedConnection);
    auto* layout = static_cast<QVBoxLayout*>(contents->layout());
    // The layout holds a stretch, the label and a stretch at 0, 1 and 2, so index 2 puts the
    // button right under the label and keeps the pair centred.
    layout->insertWidget(2, retry, 0, Qt::AlignHCenter);
    return page;
}
