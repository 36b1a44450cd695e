/*
 * Checks the rules that decide whether a configured AI entry, or a node inside it, is shown. Node
 * fixtures are written as configuration JSON, parsed by KUIAIEntryConfig into ConfigInfo and
 * handed to KTalvoEntryKCommonAiUtil together with a FakeHostQuery, which answers for the host's
 * plug-ins, switches, applications and strategies. Refusals are reported through the log, so
 * several tests compare the exact lines in order besides the result; that shows which rule refused
 * and how far the walk went. The last two tests cover KTalvoEntryVisibility, which judges the
 * entry as a whole.
 */
#include "common/ktalvodeployment.h"
#include "config/kuiaientryconfig.h"
#include "rules/ktalvoentrykcommonaiutil.h"
#include "rules/ktalvoentryvisibility.h"

#include "configbuilder.h"
#include "fakehostquery.h"
#include "ktestmain.h"
#include "lite/klite.h"
#include "logcapture.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
// The application the node rules are asked about; host facts recorded for "dek" in the rows must
// therefore have no effect.
const QString kApp = QStringLiteral("qor");
const QString kModule = QStringLiteral("ktalvoentry");

using configbuilder::with;

// Node fixtures as the configuration writes them; a null value in overrides drops the key.
QJsonObject function(const QString& key, const QString& title,
                     const QJsonObject& overrides = QJsonObject())
{
    // The overrides are applied last, so a row can replace or drop the title and the action as
    // well as add keys.
    return with(
        configbuilder::function(key, {{"title", title}, {"exec_action", "notify_business"}}),
        overrides);
}

// The plain function node of most rows. Its key "ai_polish" is also the one that rows with
// admits() refer to.
QJsonObject polish(const QJsonObject& overrides = QJsonObject())
{
    return function("ai_polish", "Polish", overrides);
}

QJsonObject taskPane(const QJsonObject& overrides = QJsonObject())
{
    // The action is merged with the overrides first, so taskPane({{"visible", false}}) still opens
    // the task pane and differs only in its visibility.
    return function("ai_chat", "Chat", with({{"exec_action", "open_taskpanel"}}, overrides));
}

// A container lists its own phases, just like a function. An override of "equity_types" here
// changes the container alone and leaves its children as they were built.
QJsonObject container(const char* type, const QString& key, const QString& title,
                      const QJsonArray& children, const QJsonObject& overrides = QJsonObject())
{
    return with(configbuilder::node(type, key,
                                    {{"title", title},
                                     {"equity_types", QJsonArray{"public_test", "commercial_test"}},
                                     {"child_list", children}}),
                overrides);
}

QJsonObject category(const QJsonArray& children, const QJsonObject& overrides = QJsonObject())
{
    return container("category", "cat_writing", "Writing", children, overrides);
}

QJsonObject directory(const QJsonArray& children, const QJsonObject& overrides = QJsonObject())
{
    return container("directory", "dir_rewrite", "Rewrite", children, overrides);
}

// Goes through the real configuration parser, so the rules see nodes as they arrive from a
// configuration. The list is returned by value and outlives the local config object.
QList<ConfigInfo> parse(const QJsonArray& childList)
{
    KUIAIEntryConfig config(configbuilder::documentMap(childList));
    return config.entryInfo().childList;
}

// Returns a default node when nothing was parsed; the callers check the type before they convert
// the node.
ConfigInfo parseNode(const QJsonObject& node)
{
    const QList<ConfigInfo> list = parse(QJsonArray{node});
    return list.isEmpty() ? ConfigInfo() : list.first();
}

// Starts a new fake for each chain of settings, so no row can inherit host state from another.
FakeHostQuery host()
{
    return FakeHostQuery();
}

// The level is used twice, as the first column and again inside the text. For instance, a warning
// "x" from isFunctionVisible reads "warning", tab, "ktalvoentry", tab, "func:
// KTalvoEntryKCommonAiUtil::isFunctionVisible, warning: x". The arguments go into one arg() call,
// so a percent sign followed by a digit in the message is not replaced again.
QString line(const char* level, const char* function, const QString& message)
{
    return QStringLiteral("%1\t%2\tfunc: KTalvoEntryKCommonAiUtil::%3, %1: %4")
        .arg(QLatin1String(level), kModule, QLatin1String(function), message);
}

QString infoLine(const char* function, const QString& message)
{
    return line("info", function, message);
}

QString warningLine(const char* function, const QString& message)
{
    return line("warning", function, message);
}

// Keeps the lines whose second tab-separated column is the entry's module, in the order logged, so
// messages from Qt or other modules cannot disturb an exact comparison.
QStringList entryLog(const LogCapture& log)
{
    QStringList out;
    for (const QString& text : log.formatted()) {
        if (text.section(QLatin1Char('\t'), 1, 1) == kModule)
            out << text;
    }
    return out;
}
} // namespace

// Most slots come as a _data function and a test that runs once per row. Rows usually differ from
// a shown baseline in one property, so a failing row name points at the rule that changed.
class TestVisibilityRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void functionVisibility_data();
    void functionVisibility();
    void containerVisibility_data();
    void containerVisibility();
    void childLists_data();
    void childLists();
    void emptyChildList();
    void followsHostState();

    void pluginVersion_data();
    void pluginVersion();
    void functionKinds_data();
    void functionKinds();

    void entryVerdict_data();
    void entryVerdict();
    void aiShowList_data();
    void aiShowList();
};

// A row gives a node, the host, the equity status and whether the configuration is the built-in
// default. The last flag lifts only the phase test; rows that set it to true and still expect a
// refusal pin down the rules it does not lift.
void TestVisibilityRules::functionVisibility_data()
{
    QTest::addColumn<QJsonObject>("node");
    QTest::addColumn<FakeHostQuery>("host");
    QTest::addColumn<int>("equityStatus");
    QTest::addColumn<bool>("isDefaultConfig");
    QTest::addColumn<bool>("shown");
    // The rejection's own warning; empty when the test that rejects has none.
    QTest::addColumn<QString>("reason");

    const QString notMatched = QStringLiteral("childCfg equityStatus is not matched");
    // Names a strategy under "ai_show"; the host is asked about it only when the
    // "AIProductCertify" switch is on, as the rows below show.
    const QJsonObject withStrategy{{"custom_params", QJsonObject{{"ai_show", "ai_show_beta"}}}};

    // The baseline: valid, visible and in the phase. A shown function logs nothing, hence the
    // empty reason.
    QTest::newRow("offered in the user's phase") << polish() << host() << 2 << false << true << "";
    // "enable" does not take part in visibility; only "visible" can hide the node.
    QTest::newRow("disabled is still shown")
        << polish({{"enable", false}}) << host() << 2 << false << true << "";

    QTest::newRow("no title") << polish({{"title", QJsonValue()}}) << host() << 2 << false << false
                              << "childCfg is not Valid";
    // Runs with the default configuration to show that an invalid node is refused there as well.
    QTest::newRow("no key") << polish({{"ai_func_key", ""}}) << host() << 2 << true << false
                            << "childCfg is not Valid";
    // A missing "visible" counts as false, so a configuration has to state it for a node to
    // appear.
    QTest::newRow("visible not given") << polish({{"visible", QJsonValue()}}) << host() << 2 << true
                                       << false << "The FunctionInfo is not visible!";
    QTest::newRow("hidden") << polish({{"visible", false}}) << host() << 2 << false << false
                            << "The FunctionInfo is not visible!";

    const QJsonObject toolbox{{"plugin_name", "kaitoolbox"}};
    QTest::newRow("plug-in not configured")
        << polish(toolbox) << host() << 2 << false << false << "The kaitoolbox is not configured!";
    // Configuration is recorded per application: the plug-in set up for "dek" does not help "qor".
    QTest::newRow("plug-in configured for another application")
        << polish(toolbox) << host().pluginConfigured("dek", "kaitoolbox") << 2 << false << false
        << "The kaitoolbox is not configured!";
    // An installed plug-in with a known version is still not enough; the rule asks whether it is
    // configured for the application.
    QTest::newRow("plug-in known but not configured")
        << polish(toolbox) << host().pluginInstalled("kaitoolbox", "2.1.0") << 2 << true << false
        << "The kaitoolbox is not configured!";
    QTest::newRow("plug-in configured")
        << polish(toolbox) << host().pluginConfigured("qor", "kaitoolbox") << 2 << false << true
        << "";

    const QJsonObject runApp{{"exec_action", "run_app"}, {"app_id", "ai_translate_app"}};
    // The missing id is reported before any lookup, so the application the host does know has no
    // influence.
    QTest::newRow("application without id")
        << polish({{"exec_action", "run_app"}}) << host().app("ai_app") << 2 << false << false
        << "runApp Polish appId is empty";
    // The two spaces in the expected message are part of the text and are compared exactly.
    QTest::newRow("application unknown") << polish(runApp) << host().app("x") << 2 << true << false
                                         << "appId ai_translate_app  is not exist";
    QTest::newRow("application known")
        << polish(runApp) << host().app("ai_translate_app") << 2 << false << true << "";
    // A host without an application manager refuses the node with a message of its own, distinct
    // from an unknown id.
    QTest::newRow("no app centre") << polish(runApp) << host().withoutAppManager() << 2 << false
                                   << false << "title Polish appmgr is null";
    // The id alone has no effect: the lookup belongs to the "run_app" action, and this node keeps
    // the action from function().
    QTest::newRow("application id without run_app")
        << polish({{"app_id", "ai_translate_app"}}) << host() << 2 << false << true << "";

    // Refusals by strategy log no reason of their own, only the summary line, so the reason column
    // is empty in this group even where shown is false.
    const FakeHostQuery certified = host().switchOn("AIProductCertify");
    QTest::newRow("certified, strategy without service")
        << polish(withStrategy) << certified << 2 << false << false << "";
    // Builds a new host because the setters change the object they are called on and the shared
    // one is const.
    QTest::newRow("certified, strategy refused")
        << polish(withStrategy)
        << host().switchOn("AIProductCertify").strategy("ai_show_beta", false) << 2 << false
        << false << "";
    // Permission is tied to the strategy's name; allowing "ai_show_gamma" leaves "ai_show_beta"
    // unanswered, which counts as a refusal.
    QTest::newRow("certified, other strategy allowed")
        << polish(withStrategy)
        << host().switchOn("AIProductCertify").strategy("ai_show_gamma", true) << 2 << false
        << false << "";
    QTest::newRow("certified, strategy allowed")
        << polish(withStrategy)
        << host().switchOn("AIProductCertify").strategy("ai_show_beta", true) << 2 << false << true
        << "";
    QTest::newRow("certified, no strategy") << polish() << certified << 2 << false << true << "";
    // The default configuration lifts the phase test but not this one.
    QTest::newRow("certified, default configuration still asks")
        << polish(withStrategy) << certified << 2 << true << false << "";
    QTest::newRow("strategy outside a certified edition")
        << polish(withStrategy) << host() << 2 << false << true << "";

    const QJsonObject numoToolbox{{"plugin_name", "knumoaitoolbox"}};

    // The plug-in is configured and the configuration is the default one, so nothing but the
    // device switch is left to refuse it. The two rows after this change the plug-in and then the
    // device, and both are shown.
    QTest::newRow("Euler pad, number toolbox")
        << polish(numoToolbox)
        << host().switchOn("IsEulerOSInHwpad").pluginConfigured("qor", "knumoaitoolbox") << 2
        << true << false << "";
    QTest::newRow("Euler pad, other plug-in")
        << polish(toolbox)
        << host().switchOn("IsEulerOSInHwpad").pluginConfigured("qor", "kaitoolbox") << 2 << false
        << true << "";
    QTest::newRow("number toolbox elsewhere")
        << polish(numoToolbox) << host().pluginConfigured("qor", "knumoaitoolbox") << 2 << false
        << true << "";

    const QJsonObject beta{{"equity_types", QJsonArray{"beta_test"}}};
    // The status works as a set of bits: 6 is 2 and 4 together, and "beta_test" belongs to
    // neither.
    QTest::newRow("beta only, status 6")
        << polish(beta) << host() << 6 << false << false << notMatched;
    QTest::newRow("public, status 6") << polish() << host() << 6 << false << true << "";
    QTest::newRow("commercial, status 6")
        << polish({{"equity_types", QJsonArray{"commercial_test"}}}) << host() << 6 << false << true
        << "";
    // One matching phase in the list is enough; status 4 is met by "commercial_test" although
    // "beta_test" does not match.
    QTest::newRow("second phase matches")
        << polish({{"equity_types", QJsonArray{"beta_test", "commercial_test"}}}) << host() << 4
        << false << true << "";
    // With no bit set, even a node that lists all three phases finds no match.
    QTest::newRow("status 0") << polish({{"equity_types", QJsonArray{"beta_test", "public_test",
                                                                     "commercial_test"}}})
                              << host() << 0 << false << false << notMatched;
    // The same phases are refused under status 6 above; with the default configuration they are
    // not tested at all.
    QTest::newRow("outside the phase, default configuration")
        << polish(beta) << host() << 2 << true << true << "";

    // A missing list is read as EquityNone alone, as is an unknown phase.
    const QJsonObject none{{"equity_types", QJsonValue()}};
    // Even status 7, with its three lowest bits all set, does not match a node that belongs to no
    // phase.
    QTest::newRow("no phase") << polish(none) << host() << 7 << false << false << notMatched;
    QTest::newRow("unknown phase") << polish({{"equity_types", QJsonArray{"gamma_test"}}}) << host()
                                   << 7 << false << false << notMatched;
    QTest::newRow("no phase, default configuration")
        << polish(none) << host() << 7 << true << true << "";
    // Admission by the host takes the place of the phase match, so the node is shown even with
    // status 0.
    QTest::newRow("no phase, admitted by the service")
        << polish(none) << host().admits("qor", "ai_polish") << 0 << false << true << "";
    QTest::newRow("no phase, admitted by the manager")
        << polish(none) << host().admits("qor", "ai_polish") << 0 << false << true << "";
    // Admission is looked up by application and node key together. This row changes the key and
    // the next one the application, and both are refused.
    QTest::newRow("no phase, other node admitted")
        << polish(none) << host().admits("qor", "ai_summary") << 7 << false << false << notMatched;
    QTest::newRow("no phase, admitted for another application")
        << polish(none) << host().admits("dek", "ai_polish") << 7 << false << false << notMatched;
}

void TestVisibilityRules::functionVisibility()
{
    QFETCH(QJsonObject, node);
    QFETCH(FakeHostQuery, host);
    QFETCH(int, equityStatus);
    QFETCH(bool, isDefaultConfig);
    QFETCH(bool, shown);
    QFETCH(QString, reason);

    const ConfigInfo item = parseNode(node);
    // Stops here if the fixture was parsed as another kind, since the conversion below only makes
    // sense for a function.
    QCOMPARE(item.type, FunctionType);
    const FunctionInfo info = item.toFunctionInfo();

    // Capturing begins after parsing, so messages of the configuration parser stay out of the
    // comparison.
    LogCapture log;
    QCOMPARE(KTalvoEntryKCommonAiUtil::isFunctionVisible(
                 host, info, equityStatus, item.toVariantMap(), isDefaultConfig, kApp),
             shown);

    // A refusal ends with a summary line naming the node, preceded by its reason if it has one. A
    // hidden function thus gives two lines, one refused by strategy gives one, and a shown
    // function gives none.
    QStringList expected;
    if (!reason.isEmpty())
        expected << warningLine("isFunctionVisible", reason);
    if (!shown) {
        expected << warningLine(
            "isFunctionVisible",
            QStringLiteral("aiFuncKey: %1 title: %2 pluginName: %3")
                .arg(info.baseInfo.aiFuncKey, info.baseInfo.title, info.pluginName));
    }
    QCOMPARE(entryLog(log), expected);
}

// The whole expected log is part of a row here. It begins with the container's own info line, and
// later lines show which children were visited before the decision.
void TestVisibilityRules::containerVisibility_data()
{
    QTest::addColumn<QJsonObject>("node");
    QTest::addColumn<FakeHostQuery>("host");
    QTest::addColumn<int>("equityStatus");
    QTest::addColumn<bool>("isDefaultConfig");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("log");

    const QString catEntry = infoLine("isCategoryVisible", "aiFuncKey: cat_writing title: Writing");
    const QString dirEntry =
        infoLine("isDirectoryVisible", "aiFuncKey: dir_rewrite title: Rewrite");
    // Ends in a blank because polish() names no plug-in and the empty name is printed as it is.
    const QString polishSummary =
        warningLine("isFunctionVisible", "aiFuncKey: ai_polish title: Polish pluginName: ");
    const QString notMatched = QStringLiteral("childCfg equityStatus is not matched");
    const QString noVisibleChild = QStringLiteral("The directoryInfo childList is not visible!");
    const QJsonObject beta{{"equity_types", QJsonArray{"beta_test"}}};

    QTest::newRow("category with a shown function")
        << category({polish()}) << host() << 2 << false << true << QStringList{catEntry};
    // A category may go without a title and is still shown, while a directory without one is
    // refused further down.
    QTest::newRow("category without title")
        << category({polish()}, {{"title", QJsonValue()}}) << host() << 2 << false << true
        << QStringList{infoLine("isCategoryVisible", "aiFuncKey: cat_writing title: ")};
    // The refusal comes from the category itself: there is no isFunctionVisible line, so the
    // child's validity was tested before any child was walked.
    QTest::newRow("category with nothing valid")
        << category({polish({{"ai_func_key", QJsonValue()}})}) << host() << 2 << false << false
        << QStringList{catEntry, warningLine("isCategoryVisible", "childCfg is not Valid")};
    // A directory needs a title to be valid, and with its only child invalid the category is
    // invalid too, even under the default configuration. The directory's own info line is missing
    // because it is not entered.
    QTest::newRow("category whose only child is a directory without title")
        << category({directory({polish()}, {{"title", ""}})}) << host() << 2 << true << false
        << QStringList{catEntry, warningLine("isCategoryVisible", "childCfg is not Valid")};
    // The directory logs that it was entered, whereas the shown function below it stays silent.
    QTest::newRow("category over a titled directory")
        << category({directory({polish()})}) << host() << 2 << false << true
        << QStringList{catEntry, dirEntry};
    QTest::newRow("directory without title")
        << directory({polish()}, {{"title", QJsonValue()}}) << host() << 2 << false << false
        << QStringList{infoLine("isDirectoryVisible", "aiFuncKey: dir_rewrite title: "),
                       warningLine("isDirectoryVisible", "childCfg is not Valid")};
    QTest::newRow("directory visible not given")
        << directory({polish()}, {{"visible", QJsonValue()}}) << host() << 2 << false << false
        << QStringList{dirEntry,
                       warningLine("isDirectoryVisible", "The FunctionInfo is not visible!")};
    // The list stops after the category's own refusal, so children are not examined once the
    // container is hidden.
    QTest::newRow("hidden category")
        << category({polish()}, {{"visible", false}}) << host() << 2 << true << false
        << QStringList{catEntry,
                       warningLine("isCategoryVisible", "The FunctionInfo is not visible!")};

    // The container's own phase is tested before, and besides, its children's.
    QTest::newRow("category outside the phase")
        << category({polish()}, beta) << host() << 2 << false << false
        << QStringList{catEntry, warningLine("isCategoryVisible", notMatched)};
    // The child is outside the phase as well; the flag is handed down, so neither level tests its
    // phase.
    QTest::newRow("category outside the phase, default configuration")
        << category({polish(beta)}, beta) << host() << 2 << true << true << QStringList{catEntry};
    QTest::newRow("category outside the phase, admitted")
        << category({polish()}, beta) << host().admits("qor", "cat_writing") << 2 << false << true
        << QStringList{catEntry};
    // Admitting a child does not open its parent: the directory is refused under its own key
    // before the child is looked at.
    QTest::newRow("directory outside the phase, child admitted")
        << directory({polish()}, beta) << host().admits("qor", "ai_polish") << 2 << false << false
        << QStringList{dirEntry, warningLine("isDirectoryVisible", notMatched)};

    // The refusals come in child order, each with its reason and summary, and the container's
    // verdict follows last. The message speaks of a directory for a category too.
    QTest::newRow("category whose children are all rejected")
        << category({polish(beta), function("ai_summary", "Summary", {{"visible", false}})})
        << host() << 2 << false << false
        << QStringList{catEntry,
                       warningLine("isFunctionVisible", notMatched),
                       polishSummary,
                       warningLine("isFunctionVisible", "The FunctionInfo is not visible!"),
                       warningLine("isFunctionVisible",
                                   "aiFuncKey: ai_summary title: Summary pluginName: "),
                       warningLine("isCategoryVisible", noVisibleChild)};
    // A refused first child does not end the search; its two lines are logged and the next child
    // then decides.
    QTest::newRow("category shown by its second child")
        << category({polish(beta), function("ai_summary", "Summary")}) << host() << 2 << false
        << true
        << QStringList{catEntry, warningLine("isFunctionVisible", notMatched), polishSummary};
    // The final message appears twice because the inner directory refuses first and the outer one,
    // left without a visible child, follows.
    QTest::newRow("directory whose child directory is rejected")
        << directory({container("directory", "dir_tone", "Tone", {polish(beta)})}) << host() << 2
        << false << false
        << QStringList{dirEntry,
                       infoLine("isDirectoryVisible", "aiFuncKey: dir_tone title: Tone"),
                       warningLine("isFunctionVisible", notMatched),
                       polishSummary,
                       warningLine("isDirectoryVisible", noVisibleChild),
                       warningLine("isDirectoryVisible", noVisibleChild)};
    // A node of an unknown type neither counts as a child nor leaves a log line, so only the
    // function beside it decides.
    QTest::newRow("unknown kinds are skipped")
        << category({QJsonObject{{"type", "separator"}, {"title", "x"}}, polish()}) << host() << 2
        << false << true << QStringList{catEntry};
}

void TestVisibilityRules::containerVisibility()
{
    QFETCH(QJsonObject, node);
    QFETCH(FakeHostQuery, host);
    QFETCH(int, equityStatus);
    QFETCH(bool, isDefaultConfig);
    QFETCH(bool, shown);
    QFETCH(QStringList, log);

    // The node is parsed before the capture starts, for the same reason as in
    // functionVisibility().
    const ConfigInfo item = parseNode(node);
    const QVariantMap nodeMap = item.toVariantMap();

    LogCapture capture;
    bool result = false;
    if (item.type == CategoryType) {
        result = KTalvoEntryKCommonAiUtil::isCategoryVisible(
            host, item.toCategoryInfo(), equityStatus, nodeMap, isDefaultConfig, kApp);
    } else {
        // Fails on any other kind of node, so a fixture parsed wrongly cannot slip through the
        // directory branch.
        QCOMPARE(item.type, DirectoryType);
        result = KTalvoEntryKCommonAiUtil::isDirectoryVisible(
            host, item.toDirectoryInfo(), equityStatus, nodeMap, isDefaultConfig, kApp);
    }
    QCOMPARE(result, shown);
    QCOMPARE(entryLog(capture), log);
}

// Every row asks two questions about one list: whether any child is visible, and whether a visible
// function that opens the task pane can be reached. The second can be false while the first is
// true.
void TestVisibilityRules::childLists_data()
{
    QTest::addColumn<QJsonArray>("list");
    QTest::addColumn<FakeHostQuery>("host");
    QTest::addColumn<int>("equityStatus");
    QTest::addColumn<bool>("isDefaultConfig");
    QTest::addColumn<bool>("childShown");
    QTest::addColumn<bool>("taskPanelShown");

    const QJsonObject beta{{"equity_types", QJsonArray{"beta_test"}}};
    const QJsonObject withStrategy{{"custom_params", QJsonObject{{"ai_show", "ai_show_beta"}}}};

    QTest::newRow("task-pane function at the top")
        << QJsonArray{polish(), taskPane()} << host() << 2 << false << true << true;
    QTest::newRow("no task-pane function")
        << QJsonArray{polish()} << host() << 2 << false << true << false;
    QTest::newRow("task-pane function hidden")
        << QJsonArray{taskPane({{"visible", false}})} << host() << 2 << false << false << false;
    // The pane function obeys the phase like any other; the plain function beside it keeps the
    // first answer true.
    QTest::newRow("task-pane function outside the phase")
        << QJsonArray{polish(), taskPane(beta)} << host() << 2 << false << true << false;
    QTest::newRow("task-pane function, default configuration")
        << QJsonArray{taskPane(beta)} << host() << 2 << true << true << true;
    // The first category holds no pane function, so the search must go on to its sibling and then
    // down through a directory.
    QTest::newRow("through a category and a directory")
        << QJsonArray{category({polish()}), category({polish(), directory({taskPane()})})} << host()
        << 2 << false << true << true;
    // The pane function itself would be visible, but its hidden parent cuts it off. The function
    // at the top keeps the first answer true.
    QTest::newRow("under a hidden category")
        << QJsonArray{category({taskPane()}, {{"visible", false}}), polish()} << host() << 2
        << false << true << false;
    QTest::newRow("under a category outside the phase")
        << QJsonArray{category({taskPane()}, beta)} << host() << 2 << false << false << false;
    // Admission applies to the category's key only; the pane function below it is within the phase
    // on its own account.
    QTest::newRow("under a category admitted by the host")
        << QJsonArray{category({taskPane()}, beta)} << host().admits("qor", "cat_writing") << 2
        << false << true << true;
    // The untitled directory is invalid, so what lies under it cannot be reached, while its
    // sibling still makes the category visible.
    QTest::newRow("under a directory without title")
        << QJsonArray{category({polish(), directory({taskPane()}, {{"title", ""}})})} << host() << 2
        << false << true << false;
    // The second object has a title but no type, and it is treated like the unknown type: present
    // in the list, yet not visible.
    QTest::newRow("only unknown kinds")
        << QJsonArray{QJsonObject{{"type", "separator"}}, QJsonObject{{"title", "Polish"}}}
        << host() << 2 << false << false << false;
    QTest::newRow("certified, strategy refused")
        << QJsonArray{category({taskPane(withStrategy)})}
        << host().switchOn("AIProductCertify").strategy("ai_show_beta", false) << 2 << false
        << false << false;
    QTest::newRow("certified, strategy allowed")
        << QJsonArray{category({taskPane(withStrategy)})}
        << host().switchOn("AIProductCertify").strategy("ai_show_beta", true) << 2 << false << true
        << true;
}

void TestVisibilityRules::childLists()
{
    QFETCH(QJsonArray, list);
    QFETCH(FakeHostQuery, host);
    QFETCH(int, equityStatus);
    QFETCH(bool, isDefaultConfig);
    QFETCH(bool, childShown);
    QFETCH(bool, taskPanelShown);

    const QList<ConfigInfo> childList = parse(list);
    // The parser must keep nodes of unknown type, so skipping them is left to the visibility rules
    // and is really tested there.
    QCOMPARE(childList.size(), list.size());

    QCOMPARE(KTalvoEntryKCommonAiUtil::isExistChildEntryVisible(host, childList, equityStatus,
                                                                isDefaultConfig, kApp),
             childShown);
    QCOMPARE(KTalvoEntryKCommonAiUtil::isExistOpenTaskPanelFunction(host, childList, equityStatus,
                                                                    isDefaultConfig, kApp),
             taskPanelShown);
}

void TestVisibilityRules::emptyChildList()
{
    LogCapture log;
    // Status 7 and the default configuration are the most lenient inputs, yet an empty list has
    // nothing to show. Both functions say so with an info line and not a warning.
    QVERIFY(!KTalvoEntryKCommonAiUtil::isExistChildEntryVisible(host(), {}, 7, true, kApp));
    QVERIFY(!KTalvoEntryKCommonAiUtil::isExistOpenTaskPanelFunction(host(), {}, 7, true, kApp));
    QCOMPARE(entryLog(log),
             QStringList({infoLine("isExistChildEntryVisible", "childCfgList isEmpty"),
                          infoLine("isExistOpenTaskPanelFunction", "childCfgList isEmpty")}));
}

void TestVisibilityRules::followsHostState()
{
    const QList<ConfigInfo> list = parse({category({polish({{"plugin_name", "kaitoolbox"}})})});
    // One fake is changed between two calls on the same parsed list. The answer must change with
    // it, so the rules may not remember an earlier result.
    FakeHostQuery changing;
    QVERIFY(!KTalvoEntryKCommonAiUtil::isExistChildEntryVisible(changing, list, 2, false, kApp));

    changing.pluginConfigured("qor", "kaitoolbox");
    QVERIFY(KTalvoEntryKCommonAiUtil::isExistChildEntryVisible(changing, list, 2, false, kApp));
}

void TestVisibilityRules::pluginVersion_data()
{
    QTest::addColumn<FakeHostQuery>("host");
    QTest::addColumn<QString>("version");

    QTest::newRow("installed") << host().pluginInstalled("kaitoolbox", "2.1.0") << "2.1.0";
    // The empty literal becomes an empty but non-null string, whereas the next rows use a null
    // one. pluginVersion() depends on this difference.
    QTest::newRow("installed without a version") << host().pluginInstalled("kaitoolbox", "") << "";
    // Being configured for an application does not make a plug-in installed, so no version is
    // found.
    QTest::newRow("configured, not installed")
        << host().pluginConfigured("qor", "kaitoolbox") << QString();
    QTest::newRow("another installed")
        << host().pluginInstalled("ktaskpaneltalvo", "2.1.0") << QString();
}

void TestVisibilityRules::pluginVersion()
{
    QFETCH(FakeHostQuery, host);
    QFETCH(QString, version);

    LogCapture log;
    // QString's comparison treats null and empty as equal, so this line alone cannot tell a
    // missing plug-in from one without a version. The log check below makes that distinction.
    QCOMPARE(KTalvoEntryKCommonAiUtil::getPluginVersion(host, "kaitoolbox"), version);
    // An installed plug-in without a version is no missing plug-in.
    QCOMPARE(entryLog(log), version.isNull()
                                ? QStringList{warningLine("getPluginVersion", "plugin obj is null")}
                                : QStringList());
}

void TestVisibilityRules::functionKinds_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("cot");
    QTest::addColumn<bool>("memberService");

    // Keys are matched with case, so "AI_Use_Cot" is an ordinary function.
    QTest::newRow("chain of thought") << "ai_use_cot" << true << false;
    QTest::newRow("chain of thought, other case") << "AI_Use_Cot" << false << false;
    QTest::newRow("member service") << "member_service" << false << true;
    QTest::newRow("member service, other case") << "Member_Service" << false << false;
    QTest::newRow("other") << "ai_polish" << false << false;
}

void TestVisibilityRules::functionKinds()
{
    QFETCH(QString, key);
    QFETCH(bool, cot);
    QFETCH(bool, memberService);

    // Only the key is set, which is enough because both predicates are expected to look at nothing
    // else.
    FunctionInfo info;
    info.baseInfo.aiFuncKey = key;
    QCOMPARE(KTalvoEntryKCommonAiUtil::isUseCotFunction(info), cot);
    QCOMPARE(KTalvoEntryKCommonAiUtil::isMemberServiceFunction(info), memberService);
}

// The rule column names the rule that must refuse the entry. Rows in which several could refuse
// fix their order, since only one name is returned.
void TestVisibilityRules::entryVerdict_data()
{
    QTest::addColumn<FakeHostQuery>("host");
    QTest::addColumn<QString>("app");
    QTest::addColumn<bool>("requested");
    QTest::addColumn<bool>("showListHides");
    // Empty when shown.
    QTest::addColumn<QString>("rule");

    // Kept const and shared by the rows; a row that needs more settings copies it first, because
    // the setters change the object they are called on.
    const FakeHostQuery global = host().switchOn("AiGlobalEntry");
    const FakeHostQuery xa = host()
                                 .switchOn("AiGlobalEntry")
                                 .configBool("CommercialCategory", "isXaVersion", true)
                                 .runtimeApp("numo");

    QTest::newRow("switch on") << global << "qor" << true << false << "";
    QTest::newRow("switch off") << host() << "qor" << true << false << "switch";
    // The intranet feature bit stands in for the missing switch. The next row sets a different bit
    // and is refused, so it is this bit that counts and not just any feature.
    QTest::newRow("switch off, intranet")
        << host().features(klite::kIntranetVersion7) << "qor" << true << false << "";
    QTest::newRow("switch off, another feature bit")
        << host().features(0x20000) << "qor" << true << false << "switch";
    QTest::newRow("entry control hides the application")
        << FakeHostQuery(global).entryHidden("cmd/qor/KTalvo") << "qor" << true << false
        << "entry-control";
    QTest::newRow("entry control hides another application")
        << FakeHostQuery(global).entryHidden("cmd/dek/KTalvo") << "qor" << true << false << "";
    // The request is refused and the show list hides the entry as well, yet entry control is
    // reported, so it is tested before both.
    QTest::newRow("entry control before the request")
        << FakeHostQuery(global).entryHidden("cmd/qor/KTalvo") << "qor" << false << true
        << "entry-control";
    QTest::newRow("show list") << global << "qor" << true << true << "show-list";
    // Needs three facts at once: the xa configuration, the spreadsheet as the running application,
    // and "numo" as the application asked about. Then the general switch is not enough and
    // "CommonNumoTalvoAI" is needed too. The rows after this supply that switch or take away one
    // of the facts.
    QTest::newRow("xa spreadsheet without its switch") << xa << "numo" << true << false << "switch";
    QTest::newRow("xa spreadsheet with its switch")
        << FakeHostQuery(xa).switchOn("CommonNumoTalvoAI") << "numo" << true << false << "";
    QTest::newRow("xa, another application running")
        << FakeHostQuery(xa).runtimeApp("qor") << "numo" << true << false << "";
    QTest::newRow("spreadsheet outside xa")
        << FakeHostQuery(global).runtimeApp("numo") << "numo" << true << false << "";
    QTest::newRow("refused") << global << "qor" << false << false << "request";
}

void TestVisibilityRules::entryVerdict()
{
    QFETCH(FakeHostQuery, host);
    QFETCH(QString, app);
    QFETCH(bool, requested);
    QFETCH(bool, showListHides);
    QFETCH(QString, rule);

    // Passed in every row, so the test also shows that the text is returned word for word when the
    // request is what refuses.
    const QString refusal = QStringLiteral("the companion said no");
    const KTalvoEntryVisibility::Verdict verdict =
        KTalvoEntryVisibility::verdict(host, app, requested, refusal, showListHides);
    QCOMPARE(verdict.shown, rule.isEmpty());
    QCOMPARE(verdict.rule, rule);
    // A reason must be given exactly when a rule refuses; a shown entry carries neither.
    QCOMPARE(verdict.reason.isEmpty(), rule.isEmpty());
    if (rule == QLatin1String("request"))
        QCOMPARE(verdict.reason, refusal);
    // The reason has to contain the entry-control key, so that a reader of the message can find
    // the setting. On failure the actual reason is printed.
    if (rule == QLatin1String("entry-control"))
        QVERIFY2(verdict.reason.contains(ktalvodeployment::entryControlKey(app)),
                 qPrintable(verdict.reason));
}

void TestVisibilityRules::aiShowList_data()
{
    QTest::addColumn<FakeHostQuery>("host");
    QTest::addColumn<QString>("app");
    QTest::addColumn<QVariantList>("showList");
    QTest::addColumn<bool>("offered");

    const FakeHostQuery beautify = host().switchOn("DEKBeautify");
    // "all" works from any place in the list, and the unknown "x" before it does no harm.
    QTest::newRow("all") << host() << "numo" << QVariantList{"x", "all"} << true;
    QTest::newRow("empty") << host() << "qor" << QVariantList() << false;
    QTest::newRow("word processor") << host() << "qor" << QVariantList{"chat_doc"} << true;
    // Feature keys belong to an application: "chat_pdf" says nothing for "qor", just as the PDF
    // view needs a key of its own.
    QTest::newRow("another application's feature")
        << host() << "qor" << QVariantList{"chat_pdf"} << false;
    QTest::newRow("PDF view") << host() << "pdf" << QVariantList{"aigc_pdf"} << true;
    QTest::newRow("spreadsheet has no features")
        << host() << "numo" << QVariantList{"chat_doc", "aigc_presentation", "chat_pdf"} << false;
    // The text with the bar is one single key. It counts only while the "DEKBeautify" switch is
    // on, as the next row shows.
    QTest::newRow("slides without the switch")
        << host() << "dek" << QVariantList{"ai_slides|aigc_ppt"} << false;
    QTest::newRow("slides with the switch")
        << beautify << "dek" << QVariantList{"ai_slides|aigc_ppt"} << true;
    // The part after the bar ties the slides to an application: "doc_ppt" serves "qor", whereas
    // "aigc_ppt" serves "dek" and is refused for "qor" even with the switch on.
    QTest::newRow("document slides in the word processor")
        << beautify << "qor" << QVariantList{"ai_slides|doc_ppt"} << true;
    QTest::newRow("presentation slides are not the word processor's")
        << beautify << "qor" << QVariantList{"ai_slides|aigc_ppt"} << false;
    // A number is not taken for a key, although QVariant could convert it to text.
    QTest::newRow("a key as a number is no key")
        << host() << "qor" << QVariantList{QVariant(1)} << false;
}

void TestVisibilityRules::aiShowList()
{
    QFETCH(FakeHostQuery, host);
    QFETCH(QString, app);
    QFETCH(QVariantList, showList);
    QFETCH(bool, offered);

    QCOMPARE(KTalvoEntryVisibility::isInAiShowList(host, app, showList), offered);
}

// As this Q_OBJECT class lives in a source file, its moc output has to be included after it.
KTALVO_TEST_MAIN(TestVisibilityRules)
#include "tst_visibilityrules.moc"
