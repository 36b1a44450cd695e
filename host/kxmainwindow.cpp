/*
 * Builds an application's main window: a painted document area that takes the spare width, a task
 * pane beside it, and the commands that can be looked up by id. The document shown is found by
 * index through the core application whenever it is needed. A window follows the active document
 * until setDocumentIndex() gives it an index of its own. Activating a window makes it the
 * application's current one.
 */
#include "kxmainwindow.h"

#include "kcommands.h"
#include "kxapplication.h"
#include "kxcoreapplication.h"
#include "kxdocument.h"
#include "kxhostcommand.h"
#include "kxloggerlite.h"
#include "kxsubwindow.h"
#include "kxtaskpanecontainer.h"
#include "kxtaskpaneplugincommand.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace {
// The document area as an office suite draws it: a white page on a grey desk, the document's
// name and id at the top of the page.
class DocumentArea : public QWidget
{
public:
    explicit DocumentArea(const KxMainWindow* window, QWidget* parent)
        : QWidget(parent), m_window(window)
    {
        setObjectName(QStringLiteral("documentArea"));
        setMinimumSize(640, 320);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), QColor(0xe3, 0xe5, 0xe8));
        const KxDocument* document = shownDocument();
        if (!document) {
            painter.setPen(QColor(0x8a, 0x90, 0x99));
            painter.drawText(rect(), Qt::AlignCenter, tr("No document is open."));
            return;
        }
        // The page is at most 620 wide and leaves at least 24 at each side: an area 640 wide gets
        // a page of 592 starting at 24, one 1000 wide a page of 620 starting at 190. Its top is at
        // 16 and its height is the area's, so the bottom edge runs out of view.
        const int pageWidth = qMin(620, width() - 48);
        const QRectF page((width() - pageWidth) / 2.0, 16, pageWidth, height());
        // The shadow is painted first and shifted by 2, so the white page covers all but a thin
        // rim of it.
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
        painter.setPen(QColor(0x8a, 0x90, 0x99));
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
    }

private:
    // Looked up at each paint rather than kept, since setDocuments() destroys the old documents.
    // Null, without an application, core or document, leads to the "No document is open." text.
    const KxDocument* shownDocument() const
    {
        const KxApplication* app = KxApplication::instance();
        const KxCoreApplication* core = app ? app->coreApplication() : nullptr;
        return core ? core->document(m_window->documentIndex()) : nullptr;
    }

    const KxMainWindow* m_window;
};
} // namespace

KxMainWindow::KxMainWindow(const QString& appName, QWidget* parent)
    : KMainWindow(parent), m_appName(appName)
{
    // The counter is shared by all applications' windows, so the object names are unique: a "qor"
    // window made first is "qor-window-1", a "pdf" window made next "pdf-window-2".
    static int windowsMade = 0;
    setObjectName(QStringLiteral("%1-window-%2").arg(appName).arg(++windowsMade));
    auto* body = new QWidget(this);
    auto* layout = new QHBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_documentArea = new DocumentArea(this, body);
    m_taskpane = new KxTaskPaneContainer(body);
    layout->addWidget(m_documentArea, 1);
    layout->addWidget(m_taskpane);
    setCentralWidget(body);

    commands()->addCommand(QStringLiteral("TpTalvo"), new KxTaskPanePluginCommand(this, this));
    for (const char* id :
         {"TpTypesetting", "PdfFullTextTranslate", "DekSmartBeautify", "NumoSmartChart"})
        commands()->addCommand(QLatin1String(id), new KxHostCommand(QLatin1String(id), this, this));

    if (KxApplication* app = KxApplication::instance()) {
        // With the document area as context object, the connection ends when the area is
        // destroyed. QOverload picks the update() without arguments.
        connect(app, &KCoreApplication::profileChanged, m_documentArea,
                QOverload<>::of(&QWidget::update));
        // The first window becomes current without waiting for activation; later ones take over in
        // event().
        if (!app->currentMainWindow())
            app->setCurrentMainWindow(this);
    }
}

KxMainWindow::~KxMainWindow() = default;

KxSubWindow* KxMainWindow::currentSubWindow() const
{
    return subWindow(documentIndex());
}

KxSubWindow* KxMainWindow::subWindow(int documentIndex) const
{
    const KxApplication* app = KxApplication::instance();
    const KxCoreApplication* core = app ? app->coreApplication() : nullptr;
    // Checked before the map is touched, so an index without a document leaves no entry behind.
    if (!core || !core->document(documentIndex))
        return nullptr;
    // The reference makes an empty slot for a new index and the assignment below fills it, so a
    // sub-window is made on first request and the same one is returned afterwards.
    KxSubWindow*& subWindow = m_subWindows[documentIndex];
    if (!subWindow)
        subWindow = new KxSubWindow(documentIndex, const_cast<KxMainWindow*>(this));
    return subWindow;
}

void KxMainWindow::setDocumentIndex(int index)
{
    // -1 is a valid way to show no document; anything lower is logged and treated as -1. An index
    // that is too high is kept, and the lookup decides later.
    if (index < -1) {
        KxLoggerLite::writeWarning(
            QStringLiteral("khost"),
            QStringLiteral("main window %1: document index %2 is not -1 or an index of the "
                           "profile's documents; it shows none")
                .arg(m_appName)
                .arg(index));
        index = -1;
    }
    // Any call, even with -1, stops the window from following the active document.
    m_followsActive = false;
    m_documentIndex = index;
    m_documentArea->update();
}

int KxMainWindow::documentIndex() const
{
    if (!m_followsActive)
        return m_documentIndex;
    const KxApplication* app = KxApplication::instance();
    const KxCoreApplication* core = app ? app->coreApplication() : nullptr;
    return core ? core->activeDocumentIndex() : -1;
}

void KxMainWindow::onUpdateAiEntryVisbile(QObject* sender, const QString& key, bool& visible)
{
    Q_UNUSED(sender);
    Q_UNUSED(key);
    KxApplication* app = KxApplication::instance();
    // visible is only ever cleared here, so a false set by the caller stays false.
    if (app && !app->profile().pdfAiEntryVisible())
        visible = false;
}

bool KxMainWindow::event(QEvent* event)
{
    // The event still goes on to the base class, which has its own work to do on it.
    if (event->type() == QEvent::WindowActivate) {
        if (KxApplication* app = KxApplication::instance())
            app->setCurrentMainWindow(this);
    }
    return KMainWindow::event(event);
}
