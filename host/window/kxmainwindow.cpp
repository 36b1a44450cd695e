/*
 * Lays out one application window, with the ribbon on top and a painted page beside the task pane
 * below, and registers its commands. The window shows either the active document or, after
 * setDocumentIndex(), a fixed index; documentIndex() settles which, and both the painting and
 * currentSubWindow() ask it and then look the document up in KxCoreApplication, so no document
 * pointer is kept between calls. A profile change repaints the page, activation makes the window
 * the host's current one, and F6 moves the focus between the regions.
 */
#include "window/kxmainwindow.h"

#include "command/kcommands.h"
#include "command/kxhostcommand.h"
#include "lite/kdrawhelpfunc.h"
#include "logger/kxloggerlite.h"
#include "ribbon/krbsubtabbar.h"
#include "ribbon/krbtabpage.h"
#include "ribbon/krbtabwidget.h"
#include "runtime/khostcontext.h"
#include "taskpane/kxtaskpanecontainer.h"
#include "window/kxcoreapplication.h"
#include "window/kxdocument.h"
#include "window/kxsubwindow.h"
#include "window/kxtaskpaneplugincommand.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>

namespace {
// The document area as an office suite draws it: a white page on a grey desk, the document's
// name and id at the top of the page.
class DocumentArea : public QWidget
{
    Q_OBJECT
public:
    explicit DocumentArea(const KxMainWindow* window, QWidget* parent)
        : QWidget(parent), m_window(window)
    {
        setObjectName(QStringLiteral("documentArea"));
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(640, 320);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    // The document shown may have changed: painted again, and named again for screen readers.
    void refresh()
    {
        const KxDocument* document = shownDocument();
        setAccessibleName(document ? document->name() : tr("No document is open."));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(),
                         KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-bg-desk")));
        const KxDocument* document = shownDocument();
        if (!document) {
            painter.setPen(
                KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-text-secondary")));
            painter.drawText(rect(), Qt::AlignCenter, tr("No document is open."));
            if (hasFocus())
                KDrawHelpFunc::drawFocusFrame(&painter, this, rect());
            return;
        }
        // The page is at most 620 wide and leaves 24 pixels of desk on each side when space is
        // short: a width of 640 gives a page of 592 starting at 24, a width of 1000 one of 620
        // starting at 190.
        const int pageWidth = qMin(620, width() - 48);
        // It starts 16 pixels down but has the area's full height, so its bottom edge falls
        // outside and the page seems to run on.
        const QRectF page((width() - pageWidth) / 2.0, 16, pageWidth, height());
        // The shadow is painted first, so that the page covers all of it but a thin strip along
        // the edge.
        painter.fillRect(page.translated(2, 2), QColor(0, 0, 0, 28));
        painter.fillRect(page, Qt::white);

        const QRectF text = page.adjusted(56, 40, -56, 0);
        QFont title = font();
        title.setPointSizeF(title.pointSizeF() * 1.5);
        title.setBold(true);
        painter.setFont(title);
        painter.setPen(QColor(0x1f, 0x23, 0x29));
        const QFontMetricsF titleMetrics(title);
        painter.drawText(QRectF(text.left(), text.top(), text.width(), titleMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         titleMetrics.elidedText(document->name(), Qt::ElideRight, text.width()));
        painter.setFont(font());
        // The page is paper in every skin: its text keeps the light skin's colours.
        painter.setPen(QColor(0x5f, 0x66, 0x70));
        const qreal idTop = text.top() + titleMetrics.height() + 4;
        painter.drawText(QRectF(text.left(), idTop, text.width(), fontMetrics().height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         tr("Document id %1").arg(document->docId()));
        // Lines of body text, greyed, so that the page reads as a page.
        qreal y = idTop + fontMetrics().height() + 24;
        for (int line = 0; y + 8 < height(); ++line, y += 18) {
            const qreal length = text.width() * (line % 5 == 4 ? 0.55 : 1.0);
            QPainterPath bar;
            bar.addRoundedRect(QRectF(text.left(), y, length, 7), 3, 3);
            painter.fillPath(bar, QColor(0xee, 0xf0, 0xf2));
        }
        if (hasFocus())
            KDrawHelpFunc::drawFocusFrame(&painter, this, rect());
    }

private:
    const KxDocument* shownDocument() const
    {
        const KxCoreApplication* core = KxCoreApplication::instance();
        return core ? core->document(m_window->documentIndex()) : nullptr;
    }

    const KxMainWindow* m_window;
};
} // namespace

KxMainWindow::KxMainWindow(const QString& appName, QWidget* parent)
    : KMainWindow(parent), m_appName(appName)
{
    static int windowsMade = 0;
    setObjectName(QStringLiteral("%1-window-%2").arg(appName).arg(++windowsMade));
    auto* body = new QWidget(this);
    auto* layout = new QHBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* documentArea = new DocumentArea(this, body);
    m_documentArea = documentArea;
    m_taskpane = new KxTaskPaneContainer(body);
    // The stretch of 1 gives the document area all the width the task pane does not take.
    layout->addWidget(m_documentArea, 1);
    layout->addWidget(m_taskpane);
    setCentralWidget(body);

    // Must come after m_taskpane is set: the command's constructor runs followProfile(), which may
    // at once build web views inside that container.
    commands()->addCommand(QStringLiteral("TpTalvo"), new KxTaskPanePluginCommand(this, this));
    for (const char* id :
         {"TpTypesetting", "PdfFullTextTranslate", "DekSmartBeautify", "NumoSmartChart"})
        commands()->addCommand(QLatin1String(id), new KxHostCommand(QLatin1String(id), this, this));

    // Gives the area its first accessible name; later calls come from setDocumentIndex() and
    // profileChanged.
    documentArea->refresh();
    // A QShortcut works in its whole window by default, so F6 is heard whichever child has the
    // focus.
    auto* next = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(next, &QShortcut::activated, this, [this] { cycleFocusRegion(true); });
    auto* previous = new QShortcut(QKeySequence(Qt::SHIFT + Qt::Key_F6), this);
    connect(previous, &QShortcut::activated, this, [this] { cycleFocusRegion(false); });

    if (KHostContext* host = KHostContext::instance()) {
        connect(host, &KHostContext::profileChanged, documentArea, &DocumentArea::refresh);
        // The first window becomes current at once; later ones wait for their activation in
        // event().
        if (!host->currentWindow())
            host->setCurrentWindow(this);
    }
}

KxMainWindow::~KxMainWindow() = default;

KxSubWindow* KxMainWindow::currentSubWindow() const
{
    return subWindow(documentIndex());
}

// The document is checked at each call, but a sub-window once made is kept: an index that loses
// its document gives null, and gives the same sub-window again when a document is back at that
// index.
KxSubWindow* KxMainWindow::subWindow(int documentIndex) const
{
    const KxCoreApplication* core = KxCoreApplication::instance();
    if (!core || !core->document(documentIndex))
        return nullptr;
    // A reference into the map: a missing index is inserted as null, and the assignment below
    // fills that entry. The window is the parent, so it deletes the sub-windows.
    KxSubWindow*& subWindow = m_subWindows[documentIndex];
    if (!subWindow)
        subWindow = new KxSubWindow(documentIndex, const_cast<KxMainWindow*>(this));
    return subWindow;
}

// Fixes the window to an index and ends its following of the active document. An index past the
// last document is kept without a warning and shows nothing until the profile has a document
// there.
void KxMainWindow::setDocumentIndex(int index)
{
    if (index < -1) {
        KxLoggerLite::writeWarning(
            QStringLiteral("khost"),
            QStringLiteral("main window %1: document index %2 is not -1 or an index of the "
                           "profile's documents; it shows none")
                .arg(m_appName)
                .arg(index));
        index = -1;
    }
    m_followsActive = false;
    m_documentIndex = index;
    // The member is a plain QWidget because DocumentArea is known in this .cpp alone, hence the
    // cast.
    if (auto* area = qobject_cast<DocumentArea*>(m_documentArea))
        area->refresh();
}

int KxMainWindow::documentIndex() const
{
    if (!m_followsActive)
        return m_documentIndex;
    const KxCoreApplication* core = KxCoreApplication::instance();
    return core ? core->activeDocumentIndex() : -1;
}

// Can clear visible but does not set it, so a false given by another listener stays; without a
// host the value is left as it came.
void KxMainWindow::onUpdateAiEntryVisbile(QObject* sender, const QString& key, bool& visible)
{
    Q_UNUSED(sender);
    Q_UNUSED(key);
    const KHostContext* host = KHostContext::instance();
    if (host && !host->profile().pdfAiEntryVisible())
        visible = false;
}

// Lists the regions that can take the focus in the order document, ribbon, task pane, finds the
// one that holds it now, and steps to the neighbour.
void KxMainWindow::cycleFocusRegion(bool forward)
{
    // The ribbon's region is its current tab: the first control of its page, else its button.
    QWidget* ribbon = nullptr;
    const KRbSubTabBar* bar = headerBar()->tabBar();
    const QList<KRbTabPage*> pages = headerBar()->findChildren<KRbTabPage*>();
    for (KRbTabPage* page : pages) {
        if (page->isVisible())
            ribbon = page->firstFocusable();
    }
    // Also reached when the visible page has no control that takes the focus.
    if (!ribbon)
        ribbon = bar->tabButtonAt(bar->currentIndex());
    // The task pane's region is its page, not its close button.
    QWidget* pane = m_taskpane->isVisible() ? m_taskpane->focusTarget() : nullptr;
    QList<QWidget*> regions{m_documentArea};
    if (ribbon)
        regions << ribbon;
    if (pane)
        regions << pane;
    const QWidget* focus = QApplication::focusWidget();
    // Stays -1 when the focus is outside the regions, or in a ribbon or pane that is not in the
    // list, since indexOf() then finds nothing.
    int current = -1;
    if (focus && (focus == m_documentArea || m_documentArea->isAncestorOf(focus)))
        current = 0;
    else if (focus && headerBar()->isAncestorOf(focus))
        current = regions.indexOf(ribbon);
    else if (focus && (focus == m_taskpane || m_taskpane->isAncestorOf(focus)))
        current = regions.indexOf(pane);
    const int count = int(regions.size());
    // With three regions, a step back from 0 gives (-1 % 3 + 3) % 3 = 2; the added count is needed
    // because % keeps the minus sign in C++. With no current region, forward starts at the
    // document and backward at the last region. The document area is in the list at all times, so
    // count is at least 1.
    const int target = current < 0 ? (forward ? 0 : count - 1)
                                   : ((current + (forward ? 1 : -1)) % count + count) % count;
    regions.at(target)->setFocus(Qt::OtherFocusReason);
}

bool KxMainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        if (KHostContext* host = KHostContext::instance())
            host->setCurrentWindow(this);
    }
    // The activation is passed on as well, since the base class does its own work for it.
    return KMainWindow::event(event);
}

#include "kxmainwindow.moc"
