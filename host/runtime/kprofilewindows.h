#ifndef KPROFILEWINDOWS_H
#define KPROFILEWINDOWS_H

#include "khostglobal.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// The host profile's sections that the main windows and their task panes show (window/,
// taskpane/): the open documents, the assistant's web views and whether the PDF view has the
// AI entry.
struct KHOST_EXPORT KProfileWindows
{
    struct Document
    {
        quint64 id = 0;
        QString name;
        QString cloudFileId;
        QString integrityCheckValue;
        bool active = false;
    };
    // The assistant's web views in the task panes ("taskPane").
    struct TaskPaneWebView
    {
        int document = -1; // index into documents
        bool ready = true; // the view's script object has registered
    };
    struct TaskPane
    {
        bool openIntercept = false;
        bool newWebViewReady = true;
        QList<TaskPaneWebView> webViews;
    };

    QList<Document> documents;
    TaskPane taskPane;
    bool pdfAiEntryVisible = true;

    // Each reads its key of the document; the task pane's web views name documents, which are
    // read first.
    void readDocuments(const QJsonObject& document);
    void readTaskPane(const QJsonObject& document);
    void readPdfAiEntryVisible(const QJsonObject& document);
};

#endif // KPROFILEWINDOWS_H
