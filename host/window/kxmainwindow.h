#ifndef KXMAINWINDOW_H
#define KXMAINWINDOW_H

#include "window/kmainwindow.h"

#include <QMap>

class KxSubWindow;
class KxTaskPaneContainer;

// The main window of one application ("qor", "dek", "numo", "pdf"): the ribbon above a
// document area that shows one of the suite's documents as a page, and the task panes on the
// right. Its commands hold the assistant's pane "TpTalvo" and the suite's own commands
// "TpTypesetting", "PdfFullTextTranslate", "DekSmartBeautify", "NumoSmartChart".
// Each window has an object name of its own, "APP-window-N" (N counting the windows made in
// the process from 1), so that what names a window (journals, the dump) tells them apart.
class KHOST_EXPORT KxMainWindow : public KMainWindow
{
    Q_OBJECT
public:
    explicit KxMainWindow(const QString& appName, QWidget* parent = nullptr);
    ~KxMainWindow() override;

    QString appName() const { return m_appName; }

    // The sub-window of the document the window shows; null when it shows none.
    KxSubWindow* currentSubWindow() const;
    // The sub-window that shows the document at that index of the profile's "documents" in
    // this window; null when there is no such document.
    KxSubWindow* subWindow(int documentIndex) const;
    KxTaskPaneContainer* taskpaneContainer() const { return m_taskpane; }
    // The document area ("a page").
    QWidget* getActiveView() const { return m_documentArea; }
    // Which of the profile's documents this window shows (index into the profile's
    // "documents"); default: the active document. -1: none.
    void setDocumentIndex(int index);
    int documentIndex() const;

    // Asked by the PDF view's AI entry whether it may be shown for the open document; clears
    // visible when the document does not allow it.
    Q_INVOKABLE void onUpdateAiEntryVisbile(QObject* sender, const QString& key, bool& visible);

    // F6 and Shift+F6: the keyboard focus goes round the document, the ribbon's current tab
    // and the task pane (when shown), as office suites do.
    void cycleFocusRegion(bool forward);

protected:
    bool event(QEvent* event) override;

private:
    QString m_appName;
    // Until set, the window follows the active document.
    bool m_followsActive = true;
    int m_documentIndex = -1;
    // Made when first asked for, one per document index.
    mutable QMap<int, KxSubWindow*> m_subWindows;
    QWidget* m_documentArea;
    KxTaskPaneContainer* m_taskpane;
};

#endif // KXMAINWINDOW_H
