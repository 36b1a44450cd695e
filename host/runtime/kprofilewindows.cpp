/*
 * Reads the documents, the task pane and the AI entry flag out of the host profile into the fields
 * of KProfileWindows. Input that does not fit is warned of and then skipped or left at its
 * default, so one bad entry does not spoil the rest. readDocuments() has to run before
 * readTaskPane(), because the number of documents kept is the limit for the indices that web views
 * may name. The task pane is built as a separate value and assigned whole.
 */
#include "runtime/kprofilewindows.h"

#include "runtime/kprofileread.h"

#include <QJsonArray>
#include <QSet>

using namespace kprofileread;

namespace {
// Documents a window can have open, far beyond what a person works with; each may bring a web
// view of the task pane.
constexpr int kMaxDocuments = 64;

// "ready" or "waiting": whether a web view's script object has registered.
bool readWebViewState(const QJsonValue& value, const QString& key, bool fallback)
{
    if (value.isUndefined())
        return fallback;
    if (value.toString() == QLatin1String("ready"))
        return true;
    if (value.toString() == QLatin1String("waiting"))
        return false;
    // A number, a bool or an object ends here too, since toString() gives an empty string for a
    // value that is not a string.
    reportWrongType(key, "\"ready\" or \"waiting\"");
    return fallback;
}

KProfileWindows::TaskPane taskPaneOf(const QJsonObject& object, int documentCount)
{
    reportUnknownKeys(object, {"openIntercept", "newWebViewState", "webViews"},
                      QStringLiteral("\"taskPane\""));
    KProfileWindows::TaskPane pane;
    const QJsonValue intercept = object.value("openIntercept");
    if (intercept.isBool())
        pane.openIntercept = intercept.toBool();
    else if (!intercept.isUndefined())
        reportWrongType("taskPane.openIntercept", "a bool");
    pane.newWebViewReady =
        readWebViewState(object.value("newWebViewState"), "taskPane.newWebViewState", true);

    const QJsonValue views = object.value("webViews");
    if (!views.isArray()) {
        if (!views.isUndefined())
            reportWrongType("taskPane.webViews", "an array of objects");
        return pane;
    }
    // The first web view given for a document wins; later ones for the same index are warned of
    // and dropped.
    QSet<int> seen;
    for (const QJsonValue& element : views.toArray()) {
        // An element that is not an object becomes an empty one, so its index is -1 below and it
        // is refused there.
        const QJsonObject o = element.toObject();
        reportUnknownKeys(o, {"document", "state"}, QStringLiteral("a task-pane web view"));
        const QJsonValue index = o.value("document");
        const int document = index.isDouble() ? index.toInt(-1) : -1;
        // With 3 documents, 0 to 2 pass and 3 is refused. The comparison with the double refuses
        // fractions such as 1.5. The index counts the documents kept, not the elements given:
        // after [7, {A}, {B}], A is document 0.
        if (document < 0 || document >= documentCount || double(document) != index.toDouble()) {
            warn(QStringLiteral("a task-pane web view's \"document\" must be the index of one of "
                                "the %1 documents; ignored")
                     .arg(documentCount));
            continue;
        }
        if (seen.contains(document)) {
            warn(QStringLiteral("document %1 has a task-pane web view already; ignored")
                     .arg(document));
            continue;
        }
        seen.insert(document);
        pane.webViews.append(
            {document, readWebViewState(o.value("state"), "taskPane.webViews.state", true)});
    }
    return pane;
}
} // namespace

// Appends to the list as it stands, and the limit counts what is already there.
void KProfileWindows::readDocuments(const QJsonObject& document)
{
    const QJsonValue given = document.value("documents");
    if (given.isArray()) {
        const QJsonArray elements = given.toArray();
        for (int i = 0; i < elements.size(); ++i) {
            // Tested before the limit, so elements that are not objects take up none of the 64
            // places.
            if (!elements.at(i).isObject()) {
                reportNotAnObject("documents", i);
                continue;
            }
            if (documents.size() == kMaxDocuments) {
                warn(QStringLiteral("\"documents\" holds more than %1 documents; the first %1 are "
                                    "kept")
                         .arg(kMaxDocuments));
                break;
            }
            const QJsonObject o = elements.at(i).toObject();
            reportUnknownKeys(o, {"id", "name", "cloudFileId", "integrityCheckValue", "active"},
                              QStringLiteral("a document"));
            // An absent key keeps the field's default, so {} still adds a document, with id 0,
            // empty strings and not active.
            Document d;
            readWholeNumber(o, "id", "documents.id", &d.id);
            readString(o, "name", "documents.name", &d.name);
            readString(o, "cloudFileId", "documents.cloudFileId", &d.cloudFileId);
            readString(o, "integrityCheckValue", "documents.integrityCheckValue",
                       &d.integrityCheckValue);
            readBool(o, "active", "documents.active", &d.active);
            documents << d;
        }
    } else if (!given.isUndefined()) {
        reportWrongType("documents", "an array of objects");
    }
}

void KProfileWindows::readTaskPane(const QJsonObject& document)
{
    // Were no documents read yet, the count passed on would be 0 and each web view would be
    // refused.
    const QJsonValue given = document.value("taskPane");
    if (given.isObject())
        taskPane = taskPaneOf(given.toObject(), documents.size());
    else if (!given.isUndefined())
        reportWrongType("taskPane", "an object");
}

void KProfileWindows::readPdfAiEntryVisible(const QJsonObject& document)
{
    readBool(document, "pdfAiEntryVisible", "pdfAiEntryVisible", &pdfAiEntryVisible);
}
