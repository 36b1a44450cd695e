/*
 * Shows a web page in the drop-down of a pop-up button. createPocketWidget makes the button;
 * createExtendedWidget puts the web view into the drop-down, reusing an existing view where it
 * can. eventFilter then ties button, view and container together. The view starts at a fixed size,
 * which onPageReady lifts. The three widgets can be destroyed from outside, so they are held in
 * guarded pointers and tested before use.
 */
#include "menu/ktalvoaiservicecmd.h"

#include "common/ktalvolog.h"
#include "common/ktalvourl.h"
#include "menu/kaiservicecefviewwidget.h"

#include "app/kcoreapplication.h"
#include "app/kqorstyle.h"
#include "config/kccpluginssettings.h"
#include "ribbon/kcefpopupmenubutton.h"
#include "taskpane/kcefviewmanager.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSet>

namespace {
// Shared by the lookup in the manager and the params of a new view; the two must agree for the
// view to be found again.
const QString kWebViewName = QStringLiteral("ai_privilege_widget");
}

KTalvoAIServiceCmd::KTalvoAIServiceCmd(const FunctionInfo& info, QObject* host, QObject* parent)
    : KTalvoFunctionCmd(info, host, parent)
{
}

KTalvoAIServiceCmd::~KTalvoAIServiceCmd()
{
    // Null when the view is already gone. Otherwise the view ends with this command, whether it
    // was made here or found through the manager.
    if (m_webView) {
        // No event of the dying view may reach this half-destroyed command.
        m_webView->removeEventFilter(this);
        m_webView->setParent(nullptr);
        delete m_webView.data();
    }
}

QWidget* KTalvoAIServiceCmd::createPocketWidget(QWidget* parent)
{
    m_button = new KCefPopupMenuButton(parent, nullptr);
    m_button->setDefaultCommand(this);
    // Brings the hover and press events to eventFilter, which compares with m_button and so
    // follows only the button made last.
    m_button->installEventFilter(this);
    return m_button;
}

QWidget* KTalvoAIServiceCmd::createExtendedWidget(QWidget* parent)
{
    // The cast gives null when the named view is of another class, and a new one is made. Without
    // a manager m_webView keeps the view of an earlier call, which is then reused.
    if (const KCefViewManager* manager = KCoreApplication::getWebviewManager())
        m_webView = qobject_cast<KAIServiceCefViewWidget*>(manager->getWebviewWidget(kWebViewName));
    if (!m_webView) {
        m_webView = new KAIServiceCefViewWidget(parent);
        m_webView->setFixedSize(getAIPrivilegeSize());
        m_webView->setAccessibleName(text());
        // Connected before init() starts the page, so that an early ready signal is not lost.
        connect(m_webView.data(), &KAIServiceCefViewWidget::sigPageReady, this,
                &KTalvoAIServiceCmd::onPageReady);
        KWebviewParams params;
        const QString url = getAIPrivilegeUrl();
        // A refused page shows the failure page, as one that does not load.
        params.url = ktalvourl::isOpenableWebPage(url) ? url : QString();
        params.name = kWebViewName;
        params.showWaitingPage = true;
        params.showFailedPage = true;
        m_webView->init(params);
        m_webView->installEventFilter(this);
    }
    // From here on eventFilter follows this drop-down and no longer the previous one.
    m_container = parent;
    m_webView->setParent(parent);
    if (parent) {
        parent->setProperty("relatedCmd", QStringLiteral("KTalvoAIServiceCmd"));
        parent->installEventFilter(this);
    }
    return m_webView;
}

void KTalvoAIServiceCmd::onPageReady()
{
    if (!m_webView)
        return;
    // The page sizes itself from now on.
    m_webView->setMinimumSize(0, 0);
    // setFixedSize() had set both the minimum and the maximum, so both have to be lifted.
    m_webView->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QSize KTalvoAIServiceCmd::getAIPrivilegeSize() const
{
    QSize size = KQORStyle::dpiScaledSize(367, 312);
    const QString text =
        m_info.baseInfo.customParams.value(QStringLiteral("ai_privilege_size")).toString();
    if (text.isEmpty())
        return size;
    // Empty parts are kept, so "400," still has two parts and its height reads as 0, while "400"
    // or "1,2,3" falls back to the default size.
    const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() != 2)
        return size;
    // No page is larger than the screen can show: a larger one only costs memory, and its
    // scaling overflows. Bounded before the scaling, and after it, which may grow it.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the default size is the bound.
    const QSize bound = screen ? screen->availableGeometry().size() : size;
    // toInt() turns text that is no number into 0.
    const QSize given(parts.at(0).toInt(), parts.at(1).toInt());
    const QSize wanted(qBound(0, given.width(), bound.width()),
                       qBound(0, given.height(), bound.height()));
    // On a screen of 1920 by 1040 at a scale of 1.5, "3000,500" is first cut to 1920 by 500,
    // scaled to 2880 by 750 and cut again to 1920 by 750.
    const QSize scaled = KQORStyle::dpiScaledSize(wanted.width(), wanted.height());
    size = scaled.boundedTo(bound);
    const QString label = QStringLiteral("KTalvoAIServiceCmd::getAIPrivilegeSize");
    ktalvolog::info(label,
                    QStringLiteral("use custom config sizeStr: %1, size: %2, %3")
                        .arg(text, QString::number(size.width()), QString::number(size.height())));
    // The second test catches values that fit before the scaling only: 1500 passes the first bound
    // of 1920, but becomes 2250 at 1.5.
    if (wanted != given || size != scaled) {
        ktalvolog::warning(
            label, QStringLiteral("\"ai_privilege_size\" %1 is outside 0,0 to the "
                                  "screen's %2,%3; the page is %4 by %5")
                       .arg(text, QString::number(bound.width()), QString::number(bound.height()),
                            QString::number(size.width()), QString::number(size.height())));
    }
    return size;
}

// The settings win over the function's own parameter, which is used when the settings cannot be
// opened or hold no address. The result is unchecked; createExtendedWidget tests it before
// loading.
QString KTalvoAIServiceCmd::getAIPrivilegeUrl() const
{
    QString url;
    QString problem;
    if (KCCPluginsSettings::canOpen(false, &problem)) {
        KCCPluginsSettings settings(false);
        settings.beginGroup(QStringLiteral("ktalvoentry"));
        url = settings.value(QStringLiteral("ai_privilege_url")).toString();
        settings.endGroup();
    } else {
        ktalvolog::warning(QStringLiteral("KTalvoAIServiceCmd::getAIPrivilegeUrl"), problem);
    }
    if (!url.isEmpty())
        return url;
    return m_info.baseInfo.customParams.value(QStringLiteral("ai_privilege_url")).toString();
}

bool KTalvoAIServiceCmd::eventFilter(QObject* watched, QEvent* event)
{
    // Only these events matter; the others may come from objects being destroyed.
    static const QSet<QEvent::Type> handled = {QEvent::Close, QEvent::Hide, QEvent::Enter,
                                               QEvent::Leave, QEvent::MouseButtonPress};
    if (watched && event && handled.contains(event->type())) {
        // Without the detaching, the closing container could take its child view along when it is
        // destroyed. A view that has already moved to another parent is left there.
        if (m_container && watched == m_container && event->type() == QEvent::Close) {
            // The shared web view survives its drop-down.
            if (m_webView && m_webView->parentWidget() == m_container)
                m_webView->setParent(nullptr);
        } else if (m_webView && watched == m_webView && event->type() == QEvent::Hide) {
            if (m_container)
                m_container->hide();
        } else if (m_button && watched == m_button) {
            if (event->type() == QEvent::Enter) {
                setHovered(true);
            } else if (event->type() == QEvent::Leave) {
                setHovered(false);
            } else if (event->type() == QEvent::MouseButtonPress &&
                       static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
                       !m_button->isDown()) {
                // The filter runs before the button handles the press, so isDown() still tells the
                // earlier state, and a press on a button already down is not reported.
                emit sigReportAIFuncClick(m_info, openPosition());
            }
        }
    }
    // Handled events go on to the base too; nothing is swallowed here.
    return KTalvoFunctionCmd::eventFilter(watched, event);
}
