/*
 * Collects the fields of the AI entry's usage events and posts them through KDcInfoC. The
 * function, page, switch and presentation check reports start from commonEventFields(), add or
 * replace fields of their own and end in report(), which tags, logs and posts them.
 * reportEntryEvent() takes its own path: it fills its fields itself, posts to the application's
 * sink without logging and sends nothing when no document is active. The document's ids are read
 * through ActiveDocument, which holds a reference meanwhile.
 */
#include "ktalvoreport.h"

#include "common/ktalvolog.h"
#include "common/ktalvosdkhostquery.h"
#include "rules/ktalvoentrykcommonaiutil.h"

#include "app/kapplication.h"
#include "app/kxapplication.h"
#include "window/kxcoreapplication.h"
#include "window/kxdocument.h"

#include <QStringList>
#include <QVariant>

namespace ktalvoreport {
namespace {
// Sent as plug_version_name and also used to look up the version, so a change here affects both
// fields.
const QString kPluginName = QStringLiteral("ktalvoentry");

// The active document, referenced for as long as this object lives.
class ActiveDocument
{
public:
    // The pointer is null when the application, its core application or an active document is
    // lacking; then no reference is taken and none is released.
    ActiveDocument() : m_document(find())
    {
        if (m_document)
            m_document->AddRef();
    }
    ~ActiveDocument()
    {
        if (m_document)
            m_document->Release();
    }
    // A copied object would release a reference it never took.
    ActiveDocument(const ActiveDocument&) = delete;
    ActiveDocument& operator=(const ActiveDocument&) = delete;

    explicit operator bool() const { return m_document != nullptr; }
    // Needs a document: unlike ids() it does not test for null, so check the object as a bool
    // first, as activeDocumentId() does.
    quint64 docId() const { return m_document->docId(); }
    DocumentIds ids() const
    {
        // Without a document the ids keep their default values, and the events from
        // commonEventFields() still carry both id fields.
        if (!m_document)
            return {};
        CloudFileEntry entry;
        m_document->getCloudFileEntry(&entry);
        return {entry.fileId, m_document->integrityCheckValue()};
    }

private:
    static KxDocument* find()
    {
        const KxApplication* app = KTalvoSdkHostQuery::instance().application();
        const KxCoreApplication* core = app ? app->coreApplication() : nullptr;
        return core ? core->activeDocument() : nullptr;
    }

    KxDocument* m_document;
};

void insertDocumentIds(Fields* fields, const DocumentIds& ids)
{
    fields->insert(QStringLiteral("integritycheckvalue"), ids.integrityCheckValue);
    fields->insert(QStringLiteral("cloud_file_id"), ids.cloudFileId);
}

// A by-name query of another plug-in's object; false when the call cannot be made.
bool askBool(QObject* object, const char* method)
{
    bool answer = false;
    // A direct call has finished, and written its answer, before the next line reads it; Qt cannot
    // return a value from a queued call.
    QMetaObject::invokeMethod(object, method, Qt::DirectConnection, Q_RETURN_ARG(bool, answer));
    return answer;
}
} // namespace

QString samplingTag(KDcProbability code)
{
    // For example, 1 gives "1", 1000 gives "3_1000" and 1001 gives "last"; a code not listed, such
    // as 10, gives an empty tag.
    switch (code) {
    case 0:
        return QStringLiteral("invalid");
    case 1:
        return QStringLiteral("1");
    case 100:
    case 1000:
        return QStringLiteral("3_%1").arg(code);
    case 1001:
        return QStringLiteral("last");
    default:
        return QString();
    }
}

void report(const QString& name, Fields fields, KDcProbability samplingCode)
{
    // Replaces an rp the caller may have set. The fields are passed by value, so the caller's own
    // set stays as it was.
    fields.insert(QStringLiteral("rp"), samplingTag(samplingCode));

    QStringList parts;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        parts << QStringLiteral("%1: [%2]").arg(it.key(), it.value());
    ktalvolog::info(ktalvolog::localLabel("report"), parts.join(QStringLiteral(", ")));

    // The log line above is written even when there is no sink to post to.
    if (KDcInfoC* sink = KDcInfoC::instance())
        sink->postGeneralEvent(name, fields, 0, 0, samplingCode, true);
}

Fields commonEventFields(const QString& comp)
{
    // ai_app starts empty so that the field is present in each event built from here;
    // reportFuncShow() and reportPptCheckShow() replace it.
    Fields fields{
        {QStringLiteral("ai_app"), QString()},
        {QStringLiteral("comp"), comp},
        {QStringLiteral("plug_version_name"), kPluginName},
        {QStringLiteral("plug_version"),
         KTalvoEntryKCommonAiUtil::getPluginVersion(KTalvoSdkHostQuery::instance(), kPluginName)}};
    insertDocumentIds(&fields, currentDocumentIds());
    return fields;
}

DocumentIds currentDocumentIds()
{
    // The temporary lives until the ids have been built, so the document stays referenced while
    // both are read.
    return ActiveDocument().ids();
}

quint64 activeDocumentId(bool* ok)
{
    const ActiveDocument document;
    if (ok)
        *ok = bool(document);
    // Returns 0 without a document; ok, when given, tells whether there was one.
    return document ? document.docId() : 0;
}

void reportEntryEvent(const QString& appName, const QString& entrance, const QString& name,
                      const QString& position)
{
    const KCoreApplication* app = KCoreApplication::instance();
    KDcInfoC* sink = app ? app->getDcInfo() : nullptr;
    const ActiveDocument document;
    if (!sink || !document)
        return;

    // Only comp is lowered. The pdf and numo tests below compare appName as passed, case included,
    // while the qor test reads comp.
    Fields fields{{QStringLiteral("comp"), appName.toLower()},
                  {QStringLiteral("ai_app"), QString()},
                  {QStringLiteral("ai_theme"), QStringLiteral("public")}};
    const QString toolbar = QStringLiteral("toolbar");
    if (name == QLatin1String("ai_click")) {
        if (appName == QLatin1String("pdf") && entrance == QLatin1String("ViewRightMenu")) {
            fields.insert(QStringLiteral("open_position"), QStringLiteral("rightclick"));
        } else if (appName == QLatin1String("numo")) {
            fields.insert(QStringLiteral("open_position"), toolbar);
            fields.insert(QStringLiteral("position"), toolbar);
            // Replaces the "public" theme set at the start.
            fields.insert(QStringLiteral("ai_theme"), QStringLiteral("QOR_AI"));
            fields.insert(QStringLiteral("function_name"), QStringLiteral("QOR_AI"));
        } else {
            fields.insert(QStringLiteral("open_position"), toolbar);
        }
        fields.insert(QStringLiteral("rp"), QStringLiteral("1"));
    } else if (name == QLatin1String("ai_show")) {
        fields.insert(QStringLiteral("entry_type"), QStringLiteral("collection"));
        fields.insert(QStringLiteral("position"), position);
        fields.insert(QStringLiteral("open_position"), position);
        fields.insert(QStringLiteral("rp"),
                      fields.value(QStringLiteral("comp")) == QLatin1String("qor")
                          ? QStringLiteral("1000")
                          : QStringLiteral("2_1000"));
    }
    // Uses the document checked above, referenced since then, rather than a second lookup that
    // might find another one active.
    insertDocumentIds(&fields, document.ids());

    // Only the word processor's entry show counts as a high-volume event.
    const bool sampled = name == QLatin1String("ai_show") &&
                         fields.value(QStringLiteral("rp")) == QLatin1String("1000");
    // For example, ai_show from qor carries rp "1000" and is posted with code 1000; ai_show from
    // numo carries "2_1000" and is posted with code 1, as every ai_click is. Another event name is
    // posted with code 1 and no rp field.
    sink->postGeneralEvent(name, fields, 0, 0, sampled ? 1000 : 1, true);
}

void reportFuncClick(const QString& functionName, const QString& openPosition, const QString& comp,
                     KDcProbability samplingCode, const QString& intentionCode)
{
    bool officialModeUI = false;
    bool officialMode = false;
    // The plug-in is asked only when the application object is a KApplication. Otherwise, or when
    // the plug-in is not found, both flags stay false and the click is reported as "normal".
    if (qobject_cast<KApplication*>(QCoreApplication::instance())) {
        if (QObject* official = KTalvoSdkHostQuery::instance().pluginInstance(
                QStringLiteral("OfficialDocIntegration"))) {
            officialModeUI = askBool(official, "isActiveDocOfficialModeUI");
            officialMode = askBool(official, "isActiveDocOfficialMode");
        }
    }

    Fields fields = commonEventFields(comp);
    fields.insert(QStringLiteral("function_name"), functionName);
    // Only the UI flag changes the position, "toolbar" becoming "official_toolbar", while either
    // flag makes file_intention_type "official".
    fields.insert(QStringLiteral("open_position"),
                  officialModeUI ? QStringLiteral("official_") + openPosition : openPosition);
    fields.insert(QStringLiteral("entry_type"), QStringLiteral("collection"));
    fields.insert(QStringLiteral("file_intention_type"), officialModeUI || officialMode
                                                             ? QStringLiteral("official")
                                                             : QStringLiteral("normal"));
    // Without a code the field is left out, not sent empty.
    if (!intentionCode.isEmpty())
        fields.insert(QStringLiteral("intention_code"), intentionCode);
    report(QStringLiteral("ai_click"), fields, samplingCode);
}

void reportPageShow(const QString& pageName, const QString& comp, KDcProbability samplingCode)
{
    Fields fields = commonEventFields(comp);
    fields.insert(QStringLiteral("open_position"), QStringLiteral("toolbar"));
    fields.insert(QStringLiteral("position"), QStringLiteral("toolbar"));
    fields.insert(QStringLiteral("page_name"), pageName);
    // Shares its event name with reportFuncShow() and reportSwitchShow(); a page's event is the
    // one without a function_name.
    report(QStringLiteral("ai_funcshow"), fields, samplingCode);
}

void reportFuncShow(const QString& pageName, const QString& aiApp, const QString& aiType,
                    const QString& aiTheme, const QString& comp)
{
    Fields fields = commonEventFields(comp);
    fields.insert(QStringLiteral("ai_app"), aiApp);
    fields.insert(QStringLiteral("ai_type"), aiType);
    fields.insert(QStringLiteral("ai_theme"), aiTheme);
    fields.insert(QStringLiteral("page_name"), pageName);
    fields.insert(QStringLiteral("open_position"), QStringLiteral("toolbar"));
    // The theme also names the function.
    fields.insert(QStringLiteral("function_name"), aiTheme);
    report(QStringLiteral("ai_funcshow"), fields, 1);
}

void reportSwitchShow(const QString& openPosition, bool switchOn, const QString& comp)
{
    QString functionName = QStringLiteral("public");
    // "public" remains the name when the plug-in is not found or its lastFuncName is null.
    if (const QObject* generation = KTalvoSdkHostQuery::instance().pluginInstance(
            QStringLiteral("qoraigcplugininstance"))) {
        const QVariant last = generation->property("lastFuncName");
        if (!last.isNull())
            functionName = last.toString();
    }

    Fields fields = commonEventFields(comp);
    fields.insert(QStringLiteral("function_name"), functionName);
    // Not the same field as function_name: this one tells the switch's state, the other the last
    // function used.
    fields.insert(QStringLiteral("func_name"),
                  switchOn ? QStringLiteral("cot_open") : QStringLiteral("cot_close"));
    fields.insert(QStringLiteral("open_position"), openPosition);
    report(QStringLiteral("ai_funcshow"), fields, 1);
}

void reportPptCheckShow(const QString& aiApp, const QString& aiTheme, const QString& comp)
{
    // One value fills ai_type, function_code and intention_code, so the three stay equal.
    const QString pptCheck = QStringLiteral("qor_dek_pptcheck");
    Fields fields = commonEventFields(comp);
    fields.insert(QStringLiteral("ai_app"), aiApp);
    fields.insert(QStringLiteral("position"), QStringLiteral("toolbar"));
    fields.insert(QStringLiteral("ai_type"), pptCheck);
    fields.insert(QStringLiteral("ai_theme"), aiTheme);
    fields.insert(QStringLiteral("abtest_group_name"), QString());
    fields.insert(QStringLiteral("function_code"), pptCheck);
    fields.insert(QStringLiteral("intention_code"), pptCheck);
    fields.insert(QStringLiteral("product_name"), QStringLiteral("qor-dek-pc"));
    // Same event name as the entry's show in reportEntryEvent(), but it goes through report() with
    // code 1, so its rp is "1".
    report(QStringLiteral("ai_show"), fields, 1);
}
} // namespace ktalvoreport
