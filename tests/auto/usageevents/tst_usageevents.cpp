/*
 * Checks which usage events the reporting functions post, with which fields and sampling code, and
 * what they log meanwhile. A typical test applies a host profile, starts EventCapture and, where
 * log lines matter, LogCapture, calls one ktalvoreport function and compares what was captured.
 * Most expected field tables are built by laying a row's differences over common(), and lines()
 * turns both sides into sorted text first. The host profile and the usage sink are shared by the
 * whole process, so cleanup() applies an empty profile after a test and NoUsageSink puts a sink
 * back when its scope ends.
 */
#include "entryfixture.h"
#include "eventcapture.h"
#include "ktestmain.h"
#include "logcapture.h"
#include "profilebuilder.h"

#include "entry/krbtalvocommand.h"
#include "report/ktalvoreport.h"

#include "app/kcoreapplication.h"
#include "plugins/kpluginmanager.h"
#include "window/kxcoreapplication.h"
#include "window/kxdocument.h"

#include <QJsonArray>
#include <QJsonObject>
#include <memory>

using Fields = QHash<QString, QString>;

namespace {
// The module name the captured log is filtered by, so messages logged under other names do not
// reach the comparisons that use it.
const QString kEntry = QStringLiteral("ktalvoentry");
// Compared character for character, including the quoting of the unnamed namespace, so a change in
// how the function name is printed breaks the log tests even when the fields are right.
const QString kReportPrefix = QStringLiteral("func: `anonymous-namespace'::report, info: ");
// Used both for the registered plug-in in suite() and for the expected field in common(), so the
// two sides cannot drift apart.
const QString kVersion = QStringLiteral("6.1.0");

// The profile spells the key "integrityCheckValue", while the events carry the same value as
// "integritycheckvalue"; the expected tables use the second spelling.
QJsonObject document(int id, const QString& cloudFileId, const QString& checkValue, bool active)
{
    return {{"id", id},
            {"cloudFileId", cloudFileId},
            {"integrityCheckValue", checkValue},
            {"active", active}};
}

// One open document, "cf-7"/"icv-7", and this plug-in registered with its version.
ProfileBuilder suite(const QJsonObject& instanceObjects = QJsonObject())
{
    // The builder is only filled here and takes effect when the caller runs apply(). That lets
    // data rows hold it as a value, or copy a single part out of its JSON.
    ProfileBuilder profile;
    profile.set("documents", QJsonArray{document(7, "cf-7", "icv-7", true)})
        .set("plugins", QJsonArray{QJsonObject{
                            {"name", "ktalvoentry"}, {"version", kVersion}, {"present", true}}});
    // With no objects given the key is left out altogether, which is how the rows without another
    // plug-in's object are made.
    if (!instanceObjects.isEmpty())
        profile.set("instanceObjects", instanceObjects);
    return profile;
}

// The fields every builder but the entry's own event starts from, for suite().
Fields common(const QString& comp)
{
    // Unknown values are expected as empty strings and not as missing keys: "ai_app" is listed
    // here with "" because the comparison covers the whole table.
    return {{"ai_app", ""},
            {"comp", comp},
            {"integritycheckvalue", "icv-7"},
            {"cloud_file_id", "cf-7"},
            {"plug_version_name", "ktalvoentry"},
            {"plug_version", kVersion}};
}

// Works on its own copy of base, and QHash::insert replaces the value of an existing key. For
// example, base("numo") holds "ai_theme" as "public", and the click row's extra turns it into
// "QOR_AI" without adding a second entry.
Fields with(Fields base, const Fields& extra)
{
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// Sorted "name: [value]" lines, so that a failing comparison names the field.
QStringList lines(const Fields& fields)
{
    // QHash gives no fixed iteration order, so the lines are sorted; otherwise two equal tables
    // could compare as different.
    QStringList out;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        out << it.key() + QStringLiteral(": [") + it.value() + ']';
    out.sort();
    return out;
}

// Picks the lines written by the common report step out of everything logged under the entry's
// name, so their number tells how many times that step ran.
QStringList reportLines(const LogCapture& log)
{
    QStringList out;
    for (const QString& text : log.texts(kEntry)) {
        if (text.startsWith(kReportPrefix))
            out << text;
    }
    return out;
}

// Takes the host's usage sink away for the scope, as in a process without the data service.
class NoUsageSink
{
public:
    // The object is deleted directly and not merely hidden, so code that asks the application for
    // its sink while this guard lives gets null; reportWithoutSinkStillLogs() checks that first.
    NoUsageSink() { delete KDcInfoC::instance(); }
    // The destructor creates a fresh sink, so later tests post events again. It runs on an early
    // return too, which matters because a failing QCOMPARE leaves the test function at once.
    ~NoUsageSink() { new KDcInfoC(KCoreApplication::instance()); }
    // A copy would run the destructor a second time and create a second sink, so copying is ruled
    // out.
    NoUsageSink(const NoUsageSink&) = delete;
    NoUsageSink& operator=(const NoUsageSink&) = delete;
};
} // namespace

// Qt Test calls the private slots as tests, and a slot with a matching _data function once per
// row. Rows that compare through lines() check the complete table, so a field that is added,
// dropped or renamed in an event fails here until the expected table is changed too.
class TestUsageEvents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, also after a failure. Applying
    // an empty builder removes the documents, plug-ins and instance objects of the previous row;
    // currentDocumentIdsWithoutDocument() applies nothing itself and relies on that.
    void cleanup() { ProfileBuilder().apply(); }

    void samplingTag_data()
    {
        // The tag depends on an exact code and not on a range: 1000 gives "3_1000", while 999 and
        // 10000 on either side give an empty tag.
        QTest::addColumn<uint>("code");
        QTest::addColumn<QString>("tag");
        QTest::newRow("invalid") << 0u << "invalid";
        QTest::newRow("ordinary") << 1u << "1";
        QTest::newRow("hundred") << 100u << "3_100";
        QTest::newRow("thousand") << 1000u << "3_1000";
        QTest::newRow("last") << 1001u << "last";
        // A code without a tag of its own yields an empty string, which differs from code 0 with
        // its explicit "invalid".
        QTest::newRow("unknown") << 7u << "";
        QTest::newRow("near thousand") << 999u << "";
        QTest::newRow("ten thousand") << 10000u << "";
    }

    void samplingTag()
    {
        QFETCH(uint, code);
        QFETCH(QString, tag);
        QCOMPARE(ktalvoreport::samplingTag(code), tag);
    }

    void currentDocumentIdsReadTheActiveDocument()
    {
        // The active document stands second, so code that simply took the first one would return
        // "cf-3" and fail.
        ProfileBuilder()
            .set("documents", QJsonArray{document(3, "cf-3", "icv-3", false),
                                         document(9, "cf-9", "icv-9", true)})
            .apply();
        const ktalvoreport::DocumentIds ids = ktalvoreport::currentDocumentIds();
        QCOMPARE(ids.cloudFileId, QString("cf-9"));
        QCOMPARE(ids.integrityCheckValue, QString("icv-9"));

        // Starts as the opposite of the expected result, so the check passes only if the call
        // really writes the flag. The test without a document starts from true for the same
        // reason.
        bool ok = false;
        QCOMPARE(ktalvoreport::activeDocumentId(&ok), quint64(9));
        QVERIFY(ok);

        // Every reference taken while reading is given back.
        QCOMPARE(KxApplication::instance()->coreApplication()->activeDocument()->refCount(), 0);
    }

    void currentDocumentIdsWithoutDocument()
    {
        // No profile is applied here, so the host has no document, and both ids have to come back
        // empty.
        const ktalvoreport::DocumentIds ids = ktalvoreport::currentDocumentIds();
        QVERIFY(ids.cloudFileId.isEmpty());
        QVERIFY(ids.integrityCheckValue.isEmpty());

        bool ok = true;
        QCOMPARE(ktalvoreport::activeDocumentId(&ok), quint64(0));
        QVERIFY(!ok);
        // The flag argument may be omitted; the caller then sees only 0 and cannot learn from it
        // why no id was found.
        QCOMPARE(ktalvoreport::activeDocumentId(), quint64(0));
    }

    void commonEventFields_data()
    {
        QTest::addColumn<ProfileBuilder>("profile");
        QTest::addColumn<Fields>("fields");
        QTest::newRow("document and plug-in") << suite() << common("dek");
        // Only the "plugins" part of suite() is copied, so the document is the single thing
        // missing. Its two fields stay in the table with empty values.
        QTest::newRow("no document")
            << ProfileBuilder().set("plugins", suite().json().value("plugins"))
            << with(common("dek"), {{"integritycheckvalue", ""}, {"cloud_file_id", ""}});
        // The plug-in's name is still reported when it is not registered, because only
        // "plug_version" is expected to become empty.
        QTest::newRow("plug-in not registered")
            << ProfileBuilder().set("documents", suite().json().value("documents"))
            << with(common("dek"), {{"plug_version", ""}});
    }

    void commonEventFields()
    {
        // The profile has to be applied before the fields are built, since they are read from the
        // host's state at the time of the call.
        QFETCH(ProfileBuilder, profile);
        QFETCH(Fields, fields);
        profile.apply();
        QCOMPARE(lines(ktalvoreport::commonEventFields("dek")), lines(fields));
    }

    void reportEntryEvent_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("entrance");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("position");
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<uint>("sampling");

        // This hash hides the helper function of the same name inside this method. The entry's
        // event starts from these two fields and not from common(), as it carries no plug-in name
        // or version.
        const Fields document{{"integritycheckvalue", "icv-7"}, {"cloud_file_id", "cf-7"}};
        auto base = [&document](const QString& comp) {
            return with(document, {{"comp", comp}, {"ai_app", ""}, {"ai_theme", "public"}});
        };
        // The position argument is empty for the clicks, yet "open_position" is "toolbar": a click
        // takes its place from the application and the entrance, not from that argument.
        QTest::newRow("qor click")
            << "qor"
            << ""
            << "ai_click"
            << "" << with(base("qor"), {{"open_position", "toolbar"}, {"rp", "1"}}) << 1u;
        // The context-menu entrance makes no difference for "qor"; of the applications tested
        // here, only "pdf" turns it into "rightclick".
        QTest::newRow("qor click from a context menu")
            << "qor"
            << "ViewRightMenu"
            << "ai_click"
            << "" << with(base("qor"), {{"open_position", "toolbar"}, {"rp", "1"}}) << 1u;
        // This application's click differs from the others: it adds "position" and
        // "function_name", and its theme replaces the "public" that base() sets.
        QTest::newRow("numo click") << "numo"
                                    << ""
                                    << "ai_click"
                                    << ""
                                    << with(base("numo"), {{"open_position", "toolbar"},
                                                           {"position", "toolbar"},
                                                           {"ai_theme", "QOR_AI"},
                                                           {"function_name", "QOR_AI"},
                                                           {"rp", "1"}})
                                    << 1u;
        QTest::newRow("pdf right click")
            << "pdf"
            << "ViewRightMenu"
            << "ai_click"
            << "" << with(base("pdf"), {{"open_position", "rightclick"}, {"rp", "1"}}) << 1u;
        QTest::newRow("pdf ribbon click")
            << "pdf"
            << ""
            << "ai_click"
            << "" << with(base("pdf"), {{"open_position", "toolbar"}, {"rp", "1"}}) << 1u;
        // A show repeats the position argument in two fields. Here "rp" is the plain "1000" beside
        // sampling code 1000, not the "3_1000" that samplingTag() would give.
        QTest::newRow("qor show") << "qor"
                                  << ""
                                  << "ai_show"
                                  << "toolbar"
                                  << with(base("qor"), {{"entry_type", "collection"},
                                                        {"position", "toolbar"},
                                                        {"open_position", "toolbar"},
                                                        {"rp", "1000"}})
                                  << 1000u;
        // For "dek" the text and the code go separate ways: "rp" says "2_1000" while the event is
        // posted with sampling code 1.
        QTest::newRow("dek show") << "dek"
                                  << ""
                                  << "ai_show"
                                  << "toolbar"
                                  << with(base("dek"), {{"entry_type", "collection"},
                                                        {"position", "toolbar"},
                                                        {"open_position", "toolbar"},
                                                        {"rp", "2_1000"}})
                                  << 1u;
        // "comp" is the lower-cased name, and it decides the show's sampling.
        QTest::newRow("capitalised qor show") << "Qor"
                                              << ""
                                              << "ai_show"
                                              << "tab"
                                              << with(base("qor"), {{"entry_type", "collection"},
                                                                    {"position", "tab"},
                                                                    {"open_position", "tab"},
                                                                    {"rp", "1000"}})
                                              << 1000u;
        // A name that is neither click nor show is still posted with code 1, but gets only the
        // base fields: no "rp", and the given position is dropped.
        QTest::newRow("other event") << "qor"
                                     << ""
                                     << "ai_hover"
                                     << "toolbar" << base("qor") << 1u;
    }

    void reportEntryEvent()
    {
        QFETCH(QString, app);
        QFETCH(QString, entrance);
        QFETCH(QString, name);
        QFETCH(QString, position);
        QFETCH(Fields, fields);
        QFETCH(uint, sampling);

        suite().apply();
        // The fixture is created after the profile is applied, and the captures start after the
        // entrance is set, so messages from setting up the entry do not reach the log check at the
        // end.
        EntryFixture e(app, EntryFixture::Created);
        e.entry->setEntrance(entrance);
        LogCapture log;
        EventCapture events;
        ktalvoreport::reportEntryEvent(e.entry->appName(), e.entry->entrance(), name, position);

        // QCOMPARE returns from the test on a mismatch, so first() below is reached only when
        // exactly one event was captured.
        QCOMPARE(events.names(), QStringList{name});
        QCOMPARE(lines(events.events().first().fields), lines(fields));
        QCOMPARE(events.events().first().sampling, sampling);
        // The entry's own event leaves no line under this name, unlike the events that go through
        // report().
        QCOMPARE(log.texts(kEntry), QStringList());
    }

    void reportEntryEventNeedsSinkAndDocument_data()
    {
        QTest::addColumn<ProfileBuilder>("profile");
        QTest::addColumn<bool>("sink");
        // Each row takes away one of the two conditions and keeps the other, so either one missing
        // is enough to suppress the event.
        QTest::newRow("no document") << ProfileBuilder() << true;
        QTest::newRow("no sink") << suite() << false;
    }

    void reportEntryEventNeedsSinkAndDocument()
    {
        QFETCH(ProfileBuilder, profile);
        QFETCH(bool, sink);
        profile.apply();
        EntryFixture e(QStringLiteral("qor"), EntryFixture::Created);
        EventCapture events;
        {
            // The pointer stays null when the row wants the sink. Otherwise it holds the guard
            // until the inner scope closes, so the sink is back before the captured names are
            // compared.
            std::unique_ptr<NoUsageSink> noSink(sink ? nullptr : new NoUsageSink);
            for (const char* name : {"ai_click", "ai_show"})
                ktalvoreport::reportEntryEvent(e.entry->appName(), e.entry->entrance(), name,
                                               "toolbar");
        }
        QCOMPARE(events.names(), QStringList());
    }

    void reportFuncClick_data()
    {
        QTest::addColumn<QJsonObject>("instances");
        QTest::addColumn<QString>("intentionCode");
        QTest::addColumn<uint>("sampling");
        QTest::addColumn<Fields>("fields");

        // Builds the instance object whose two answers the report asks for; the arguments are the
        // UI flag first and the document mode second.
        auto official = [](bool ui, bool mode) {
            return QJsonObject{
                {"OfficialDocIntegration", QJsonObject{{"isActiveDocOfficialModeUI", ui},
                                                       {"isActiveDocOfficialMode", mode}}}};
        };
        // The expected table of an ordinary click. The rows below change single fields of it, and
        // since whole tables are compared, an empty intention code must leave "intention_code" out
        // entirely.
        const Fields click = with(common("qor"), {{"function_name", "ai_polish"},
                                                  {"open_position", "toolbar"},
                                                  {"entry_type", "collection"},
                                                  {"file_intention_type", "normal"},
                                                  {"rp", "1"}});
        QTest::newRow("no official-document plug-in") << QJsonObject() << "" << 1u << click;
        QTest::newRow("normal mode") << official(false, false) << "" << 1u << click;
        // The UI flag alone changes both fields: the position gains the "official_" prefix and the
        // intention type becomes "official".
        QTest::newRow("official UI mode") << official(true, false) << "" << 1u
                                          << with(click, {{"open_position", "official_toolbar"},
                                                          {"file_intention_type", "official"}});
        // The document mode alone changes the intention type but leaves the position as given, so
        // the prefix depends on the UI flag only.
        QTest::newRow("official mode") << official(false, true) << "" << 1u
                                       << with(click, {{"file_intention_type", "official"}});
        QTest::newRow("both official modes") << official(true, true) << "" << 1u
                                             << with(click, {{"open_position", "official_toolbar"},
                                                             {"file_intention_type", "official"}});
        QTest::newRow("intention code")
            << QJsonObject() << "qor_qor_layout_typedoc" << 1u
            << with(click, {{"intention_code", "qor_qor_layout_typedoc"}});
        QTest::newRow("official UI mode with intention code")
            << official(true, false) << "qor_qor_layout_typedoc" << 1u
            << with(click, {{"open_position", "official_toolbar"},
                            {"file_intention_type", "official"},
                            {"intention_code", "qor_qor_layout_typedoc"}});
        // Here "rp" is the tag of the code, so 1000 becomes "3_1000", while the event itself still
        // carries the number 1000.
        QTest::newRow("sampled") << QJsonObject() << "" << 1000u << with(click, {{"rp", "3_1000"}});
    }

    void reportFuncClick()
    {
        QFETCH(QJsonObject, instances);
        QFETCH(QString, intentionCode);
        QFETCH(uint, sampling);
        QFETCH(Fields, fields);

        suite(instances).apply();
        LogCapture log;
        EventCapture events;
        ktalvoreport::reportFuncClick("ai_polish", "toolbar", "qor", sampling, intentionCode);

        QCOMPARE(events.names(), QStringList{"ai_click"});
        QCOMPARE(lines(events.events().first().fields), lines(fields));
        QCOMPARE(events.events().first().sampling, sampling);
        // One call must write one report line; a second line would mean that the event went
        // through report() twice.
        QCOMPARE(reportLines(log).size(), 1);
    }

    void reportFuncClickWithForeignOfficialObject()
    {
        suite().apply();
        // Another plug-in's object under the name, without the two queries.
        QObject foreign;
        // The host receives the address of a local object, so it has to be unregistered before
        // this function ends.
        KPluginManager::getInstance()->registerPluginInstanceObject("OfficialDocIntegration",
                                                                    &foreign);
        EventCapture events;
        // Qt Test fails a test when an announced message does not appear. These two expectations
        // therefore also prove that both queries were attempted on the foreign object.
        for (const char* method : {"isActiveDocOfficialModeUI", "isActiveDocOfficialMode"}) {
            QTest::ignoreMessage(QtWarningMsg,
                                 qPrintable(QStringLiteral("QMetaObject::invokeMethod: No such "
                                                           "method QObject::%1()")
                                                .arg(method)));
        }
        ktalvoreport::reportFuncClick("ai_polish", "toolbar", "qor", 1, QString());
        // Unregistering comes before the comparisons because a failing QCOMPARE returns at once
        // and would leave the host with a pointer to a destroyed object.
        KPluginManager::getInstance()->unRegisterPluginInstanceObject("OfficialDocIntegration");

        QCOMPARE(events.names(), QStringList{"ai_click"});
        const Fields fields = events.events().first().fields;
        // Queries that cannot be answered count as no, so the click looks like one in normal mode.
        QCOMPARE(fields.value("open_position"), QString("toolbar"));
        QCOMPARE(fields.value("file_intention_type"), QString("normal"));
    }

    void reportPageShow_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<uint>("sampling");
        QTest::addColumn<QString>("rp");
        // The page name is passed through unchanged, and "rp" follows from the sampling code by
        // the same tags as in samplingTag().
        QTest::newRow("entry page") << "AIGlobalEntry" << 1u << "1";
        QTest::newRow("sampled directory page") << "ai_write_menu" << 1000u << "3_1000";
    }

    void reportPageShow()
    {
        QFETCH(QString, page);
        QFETCH(uint, sampling);
        QFETCH(QString, rp);

        suite().apply();
        EventCapture events;
        ktalvoreport::reportPageShow(page, "numo", sampling);

        QCOMPARE(events.names(), QStringList{"ai_funcshow"});
        // Both "open_position" and "position" are expected as "toolbar" although the caller passes
        // no position.
        QCOMPARE(lines(events.events().first().fields),
                 lines(with(common("numo"), {{"open_position", "toolbar"},
                                             {"position", "toolbar"},
                                             {"page_name", page},
                                             {"rp", rp}})));
        QCOMPARE(events.events().first().sampling, sampling);
    }

    void reportFuncShow()
    {
        suite().apply();
        EventCapture events;
        // The last name, "ai_continue", fills both "ai_theme" and "function_name", and "aiwriter"
        // replaces the empty "ai_app" of common(). The call takes no sampling code; the event goes
        // out with 1.
        ktalvoreport::reportFuncShow("ai_write_menu", "aiwriter", "write", "ai_continue", "qor");

        QCOMPARE(events.names(), QStringList{"ai_funcshow"});
        QCOMPARE(lines(events.events().first().fields),
                 lines(with(common("qor"), {{"ai_app", "aiwriter"},
                                            {"ai_type", "write"},
                                            {"ai_theme", "ai_continue"},
                                            {"page_name", "ai_write_menu"},
                                            {"open_position", "toolbar"},
                                            {"function_name", "ai_continue"},
                                            {"rp", "1"}})));
        QCOMPARE(events.events().first().sampling, 1u);
    }

    void reportSwitchShow_data()
    {
        QTest::addColumn<QJsonObject>("instances");
        QTest::addColumn<bool>("switchOn");
        QTest::addColumn<QString>("functionName");
        QTest::addColumn<QString>("funcName");

        // The last generated function is read from this object's "lastFuncName" and ends up in
        // "function_name".
        const QJsonObject generation{
            {"qoraigcplugininstance", QJsonObject{{"lastFuncName", "qor_generate_outline"}}}};
        QTest::newRow("switch on after a generation")
            << generation << true << "qor_generate_outline"
            << "cot_open";
        QTest::newRow("switch off after a generation")
            << generation << false << "qor_generate_outline"
            << "cot_close";
        // The object exists but lacks the property, which must give the same "public" as having no
        // such object at all.
        QTest::newRow("generation plug-in without a last function")
            << QJsonObject{{"qoraigcplugininstance", QJsonObject()}} << true << "public"
            << "cot_open";
        QTest::newRow("no generation plug-in") << QJsonObject() << false << "public"
                                               << "cot_close";
    }

    void reportSwitchShow()
    {
        QFETCH(QJsonObject, instances);
        QFETCH(bool, switchOn);
        QFETCH(QString, functionName);
        QFETCH(QString, funcName);

        suite(instances).apply();
        EventCapture events;
        ktalvoreport::reportSwitchShow("ai_menu", switchOn, "qor");

        QCOMPARE(events.names(), QStringList{"ai_funcshow"});
        // Two similar keys are easily mixed up: "function_name" comes from the generation plug-in,
        // while "func_name" only tells whether the switch is on.
        QCOMPARE(lines(events.events().first().fields),
                 lines(with(common("qor"), {{"function_name", functionName},
                                            {"func_name", funcName},
                                            {"open_position", "ai_menu"},
                                            {"rp", "1"}})));
        QCOMPARE(events.events().first().sampling, 1u);
    }

    void reportPptCheckShow()
    {
        suite().apply();
        EventCapture events;
        ktalvoreport::reportPptCheckShow("aippt", "ppt_check", "dek");

        QCOMPARE(events.names(), QStringList{"ai_show"});
        // One code fills "ai_type", "function_code" and "intention_code", and "abtest_group_name"
        // must be present even though it is empty. Unlike the entry's own show for "dek", "rp" is
        // "1" here.
        QCOMPARE(lines(events.events().first().fields),
                 lines(with(common("dek"), {{"ai_app", "aippt"},
                                            {"position", "toolbar"},
                                            {"ai_type", "qor_dek_pptcheck"},
                                            {"ai_theme", "ppt_check"},
                                            {"abtest_group_name", ""},
                                            {"function_code", "qor_dek_pptcheck"},
                                            {"intention_code", "qor_dek_pptcheck"},
                                            {"product_name", "qor-dek-pc"},
                                            {"rp", "1"}})));
        QCOMPARE(events.events().first().sampling, 1u);
    }

    void reportLogsOneFieldTableExactly_data()
    {
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<uint>("sampling");
        QTest::addColumn<QString>("text");
        // "rp" is always set, so a table holding only "rp" is the one-field case.
        QTest::newRow("empty table") << Fields() << 1u << "rp: [1]";
        // A value the caller already put under "rp" is overwritten: "stale" with code 1001 becomes
        // "last".
        QTest::newRow("rp replaced") << Fields{{"rp", "stale"}} << 1001u << "rp: [last]";
        QTest::newRow("invalid code") << Fields() << 0u << "rp: [invalid]";
        // A code without a tag does not stop the event; it is posted with the number 42 and an
        // empty "rp".
        QTest::newRow("unknown code") << Fields() << 42u << "rp: []";
    }

    void reportLogsOneFieldTableExactly()
    {
        QFETCH(Fields, fields);
        QFETCH(uint, sampling);
        QFETCH(QString, text);

        LogCapture log;
        EventCapture events;
        ktalvoreport::report("ai_click", fields, sampling);

        // Compares the whole captured log, with level and module in front of the text, so one
        // stray message from anywhere would fail the row.
        QCOMPARE(log.formatted(), QStringList{"info\tktalvoentry\t" + kReportPrefix + text});
        QCOMPARE(events.names(), QStringList{"ai_click"});
        QCOMPARE(events.events().first().fields.size(), 1);
        QCOMPARE(events.events().first().sampling, sampling);
    }

    void reportLogsFieldsInTableOrder()
    {
        LogCapture log;
        EventCapture events;
        const Fields fields{{"comp", "qor"}, {"page_name", "AIGlobalEntry"}, {"ai_app", ""}};
        ktalvoreport::report("ai_funcshow", fields, 1000);

        QCOMPARE(events.names(), QStringList{"ai_funcshow"});
        // The order of a hash cannot be written down in advance, so the expected line is put
        // together by walking the posted table itself. The log must list the fields in that same
        // order.
        const Fields posted = events.events().first().fields;
        QCOMPARE(lines(posted), lines(with(fields, {{"rp", "3_1000"}})));
        QStringList parts;
        for (auto it = posted.cbegin(); it != posted.cend(); ++it)
            parts << it.key() + ": [" + it.value() + ']';
        QCOMPARE(reportLines(log), QStringList{kReportPrefix + parts.join(", ")});
    }

    void reportWithoutSinkStillLogs()
    {
        LogCapture log;
        {
            NoUsageSink noSink;
            // Makes sure the guard worked; with a sink still present the calls below would prove
            // nothing.
            QVERIFY(!KCoreApplication::instance()->getDcInfo());
            ktalvoreport::report("ai_click", Fields{{"rp", "x"}}, 1);
            ktalvoreport::reportPageShow("AIGlobalEntry", "qor", 1);
        }
        // The log line does not depend on the sink: both calls leave one, and the first shows "rp"
        // already replaced, with "1" in place of "x".
        QCOMPARE(reportLines(log).size(), 2);
        QCOMPARE(reportLines(log).first(), kReportPrefix + "rp: [1]");
    }
};

// The include after this brings in the moc output, which a Q_OBJECT class declared in a source
// file needs in order to link.
KTALVO_TEST_MAIN(TestUsageEvents)
#include "tst_usageevents.moc"
