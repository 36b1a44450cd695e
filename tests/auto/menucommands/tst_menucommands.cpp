/*
 * Checks how a JSON menu configuration becomes the commands of a ribbon tab, and how the resulting
 * buttons, menus and web page behave when shown, hovered and clicked. The structure and hover
 * tests share one path: parse() turns JSON into an EntryInfo, Built hands it to
 * KTalvoCmdHelper::createRbTabCmds, and the test reads the tab back through describe() or
 * findById(). Other tests construct a command, button or view directly. A host profile has to be
 * applied before the EntryFixture that is to see it, and the captures of logs, events and signals
 * have to start before the action they observe.
 */
#include "companionjournal.h"
#include "configbuilder.h"
#include "entryfixture.h"
#include "eventcapture.h"
#include "ktestmain.h"
#include "logcapture.h"
#include "profilebuilder.h"
#include "shownmenu.h"

#include "common/ktalvosdkhostquery.h"
#include "config/kuiaientryconfig.h"
#include "entry/krbtalvocommand.h"
#include "menu/kaiservicecefviewfailedpage.h"
#include "menu/kaiservicecefviewwidget.h"
#include "menu/kcotswitchfunctioncmd.h"
#include "menu/ktalvoaiservicecmd.h"
#include "menu/ktalvocategorycmd.h"
#include "menu/ktalvocmdhelper.h"
#include "menu/ktalvodirectorycmd.h"
#include "menu/ktalvofunctioncmd.h"
#include "menu/ktalvomenuwidget.h"
#include "menu/ktalvotoolbutton.h"
#include "rules/ktalvoentrykcommonaiutil.h"

#include "app/kqorstyle.h"
#include "app/kxapplication.h"
#include "assistant/ktalvomanager.h"
#include "command/kseparatorcommand.h"
#include "config/kccpluginssettings.h"
#include "lite/klitebutton.h"
#include "lite/klitelabel.h"
#include "plugins/kpluginmanager.h"
#include "ribbon/kcefpopupmenubutton.h"
#include "ribbon/krblogicgroupbutton.h"
#include "ribbon/krbtabcommand.h"
#include "ribbon/kstyleoptiontoolbutton.h"
#include "window/kxmainwindow.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {
// Log lines are filtered by this module name; it is the first argument of LogCapture's count(),
// contains() and texts().
const QString kEntryModule = QStringLiteral("ktalvoentry");

using companionjournal::calls;
using companionjournal::companion;

// Nodes are shown only when they say so; the tables leave that out unless it matters.
QJsonArray withDefaults(QJsonArray nodes)
{
    // QJsonArray::at() gives a copy of the node, so the defaults go into that copy and the loop
    // ends by writing it back into the array.
    for (int i = 0; i < nodes.size(); ++i) {
        QJsonObject node = nodes.at(i).toObject();
        // Testing for the key, not for its value, lets a row keep an explicit "visible": false, as
        // category B does in builderStructure_data().
        if (!node.contains("visible"))
            node.insert("visible", true);
        // The key doubles as the title, so a function "f" without a title gets the text "f" that
        // builderProperties() expects.
        if (!node.contains("title"))
            node.insert("title", node.value("ai_func_key"));
        // The recursion gives nested nodes the same defaults; without it children would lack
        // "visible" and drop out of the expected structures.
        if (node.contains("child_list"))
            node.insert("child_list", withDefaults(node.value("child_list").toArray()));
        // Without this assignment the changes to the copy would be lost.
        nodes[i] = node;
    }
    return nodes;
}

// Runs a child list through the real configuration parser by wrapping it in a complete document
// first. JSON with a syntax error gives an empty array here, so a typo in a table row shows up as
// an empty tab and not as a parse error.
EntryInfo parse(const QByteArray& childList)
{
    const QJsonArray nodes = withDefaults(QJsonDocument::fromJson(childList).array());
    KUIAIEntryConfig config(configbuilder::documentMap(nodes));
    return config.entryInfo();
}

// "C:key(...)" for a category, "D:key(...)" for a directory, "|" for a separator and, for
// functions, "F:", "S:" (chain-of-thought switch) or "M:" (AI service) with the key.
QString describe(const KListCommand* list)
{
    // Walks the list in order and recurses into categories and directories, so one string
    // comparison covers kinds, keys, nesting and separators together.
    QStringList parts;
    for (KCommand* command : list->subCommands()) {
        const QString id = command->property("id").toString();
        // The order of the casts matters: a KTalvoAIServiceCmd is a KTalvoFunctionCmd as well, so
        // the plain function has to be tried after the special classes, or member_service would
        // read "F:" instead of "M:".
        if (qobject_cast<KSeparatorCommand*>(command))
            parts << "|";
        else if (auto* category = qobject_cast<KTalvoCategoryCmd*>(command))
            parts << QString("C:%1(%2)").arg(id, describe(category));
        else if (auto* directory = qobject_cast<KTalvoDirectoryCmd*>(command))
            parts << QString("D:%1(%2)").arg(id, describe(directory));
        else if (qobject_cast<KTalvoAIServiceCmd*>(command))
            parts << "M:" + id;
        else if (qobject_cast<KCotSwitchFunctionCmd*>(command))
            parts << "S:" + id;
        else if (qobject_cast<KTalvoFunctionCmd*>(command))
            parts << "F:" + id;
        else
            parts << "?";
    }
    // An empty list joins to an empty string, so a directory without children reads "D:D()".
    return parts.join(' ');
}

// Searches depth first and tests a command before its children. The first match wins, so ids in a
// test's configuration have to be unique for the lookup to be clear; an unknown id gives null.
KCommand* findById(const KListCommand* list, const QString& id)
{
    for (KCommand* command : list->subCommands()) {
        if (command->property("id").toString() == id)
            return command;
        // Categories and directories are both list commands, so this one cast descends into either
        // of them.
        if (auto* sub = qobject_cast<KListCommand*>(command)) {
            if (KCommand* found = findById(sub, id))
                return found;
        }
    }
    return nullptr;
}

// Makes a function's description without going through JSON, for tests that construct a command
// directly. The title repeats the key as in withDefaults(); fields not set here, such as isSwitch,
// are left to the caller.
FunctionInfo function(const QString& key, const QVariantMap& customParams = QVariantMap())
{
    FunctionInfo info;
    info.baseInfo.aiFuncKey = key;
    info.baseInfo.title = key;
    info.baseInfo.visible = true;
    info.baseInfo.customParams = customParams;
    return info;
}

// The tab the builder fills, apart from the entry's own AI tab.
struct Built
{
    // The tab is made for the fixture's window, so a Built has to be declared after its
    // EntryFixture and is then destroyed before it.
    Built(EntryFixture& e, const QByteArray& childList, KRbTalvoCommand* owner,
          int equityStatus = 0, bool isDefaultConfig = true)
        : tab(e.ribbon.window(), nullptr)
    {
        // The tab already exists at this point because the initialiser list made it. A null owner
        // is passed on with an empty application name, the case noOwnerBuildsNoFunctions() needs.
        KTalvoCmdHelper::createRbTabCmds(owner, owner ? owner->appName() : QString(), &tab,
                                         parse(childList), equityStatus, isDefaultConfig);
    }
    KRbTabCommand tab;
};

// A function's signals in order, "hover:key", "leave:key", "trigger:key", "report:key@pos".
struct SignalJournal
{
    // The command is the context object of the connections, so they end when it is destroyed. The
    // lambdas hold a pointer to this journal, which therefore must stay where it is as long as a
    // watched command can still emit.
    void watch(KTalvoFunctionCmd* command)
    {
        QObject::connect(command, &KTalvoFunctionCmd::sigHoverEvent, command,
                         [this](FunctionInfo i) { lines << "hover:" + i.baseInfo.aiFuncKey; });
        QObject::connect(command, &KTalvoFunctionCmd::sigLeaveEvent, command,
                         [this](FunctionInfo i) { lines << "leave:" + i.baseInfo.aiFuncKey; });
        QObject::connect(command, &KTalvoFunctionCmd::sigTriggerAIFunc, command,
                         [this](FunctionInfo i) { lines << "trigger:" + i.baseInfo.aiFuncKey; });
        QObject::connect(command, &KTalvoFunctionCmd::sigReportAIFuncClick, command,
                         [this](FunctionInfo i, QString position) {
                             lines << QString("report:%1@%2").arg(i.baseInfo.aiFuncKey, position);
                         });
    }
    // Commands watched by the same journal write into one list, so the order between two functions
    // is kept, for example "leave:f1" before "hover:f2".
    QStringList lines;
};

// Reaches the protected style-option hook, and the base class's filling for comparison.
class ProbeButton : public KTalvoToolButton
{
public:
    using KTalvoToolButton::KTalvoToolButton;
    // Calls the hook under test, including for a null option.
    void fill(KStyleOptionToolButton* option) const { initStyleOption(option); }
    // The qualified name skips KTalvoToolButton's version, so both fillings can be taken from one
    // button in one state and then compared.
    void fillBase(KStyleOptionToolButton* option) const { KToolButton::initStyleOption(option); }
};

// QIcon has no equality operator, so icons are compared by the pixels they render. Size and mode
// have to be the same on both sides for the comparison to mean anything.
QImage pixmapImage(const QIcon& icon, const QSize& size, QIcon::Mode mode)
{
    return icon.pixmap(size, mode, QIcon::Off).toImage();
}

// Aims at the middle of the widget, in the host's coordinates. Callers wait with the QTRY macros
// afterwards, since the hover signals may arrive only once events have been processed.
void moveTo(QWidget* host, QWidget* widget)
{
    QTest::mouseMove(host, widget->mapTo(host, widget->rect().center()));
}
} // namespace

// QtTest pairs a slot with its "_data" slot by name and runs it once for each row, with init() and
// cleanup() around every row. Rows therefore start from the same profile and must not count on
// what an earlier row did.
class TestMenuCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // The common starting profile. A test that needs more applies its own, which has to name this
    // support and the companion again.
    void init() { ProfileBuilder().support("AiGlobalEntry").companion().apply(); }
    // Applies a profile without any settings, so that an "assistant" section or a strategy from
    // one test is not carried into the next.
    void cleanup() { ProfileBuilder().apply(); }

    void builderStructure_data();
    void builderStructure();
    void builderAsksHostAboutNodes_data();
    void builderAsksHostAboutNodes();
    void misplacedNodesAreWarned_data();
    void misplacedNodesAreWarned();
    void builderProperties_data();
    void builderProperties();
    void iconsFallBackToDefault();
    void chainOfThoughtKeysReachCompanion_data();
    void chainOfThoughtKeysReachCompanion();
    void noOwnerBuildsNoFunctions();

    void toolButtonHoverPairs();
    void clickOrderEndsHoverSilently();
    void menuHoverFollowsItems();
    void menuShowReportsPage();
    void logicGroupButtonReleasedOnce();

    void switchStyleOption_data();
    void switchStyleOption();
    void functionUpdate_data();
    void functionUpdate();
    void cotSwitchVisibility();
    void cotSwitchWithoutCompanion();
    void showReports_data();
    void showReports();

    void servicePageSize_data();
    void servicePageSize();
    void servicePageSizeIsBounded_data();
    void servicePageSizeIsBounded();
    void servicePageUrl();
    void servicePageWebViewSharing();
    void servicePageOpensWebPagesOnly_data();
    void servicePageOpensWebPagesOnly();
    void serviceButtonPressReports();
    void failurePage_data();
    void failurePage();

private:
    // Holds the settings files of the run and is deleted along with the test object.
    // servicePageUrl() expects the plug-in settings file below this directory.
    QTemporaryDir m_settingsDir;
};

void TestMenuCommands::initTestCase()
{
    // A failure in initTestCase() keeps QtTest from running the test functions, so nothing is
    // written when there is no temporary directory.
    QVERIFY(m_settingsDir.isValid());
    // Keeps the tests away from the settings of whoever runs them. QSettings applies a new path
    // only to objects created afterwards, so this has to come before the first settings object.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
}

void TestMenuCommands::builderStructure_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("expected");

    // B leaves no trace: the single bar stands between A and C, which are both shown, and is not
    // repeated for the node in between.
    QTest::newRow("invisible category gets no separator") << QByteArray(R"([
            {"type": "category", "ai_func_key": "A", "child_list": [{"type": "function", "ai_func_key": "a1"}]},
            {"type": "category", "ai_func_key": "B", "visible": false, "child_list": [{"type": "function", "ai_func_key": "b1"}]},
            {"type": "category", "ai_func_key": "C", "child_list": [{"type": "function", "ai_func_key": "c1"}]}])")
                                                          << "C:A(F:a1) | C:C(F:c1)";
    // A category below the top level gives no command of its own. Its functions go straight into
    // the directory's list behind a separator, so S and T turn into "| F:f2" and "| F:f3".
    QTest::newRow("category inside a directory is a section")
        << QByteArray(R"([{"type": "category", "ai_func_key": "A", "child_list": [
            {"type": "directory", "ai_func_key": "D", "child_list": [
                {"type": "function", "ai_func_key": "f1"},
                {"type": "category", "ai_func_key": "S", "child_list": [{"type": "function", "ai_func_key": "f2"}]},
                {"type": "category", "ai_func_key": "T", "child_list": [{"type": "function", "ai_func_key": "f3"}]}]}]}])")
        << "C:A(D:D(F:f1 | F:f2 | F:f3))";
    // A separator belongs in front of a section and only when something precedes it. S is first
    // and gets none, and f2 after the section gets none either.
    QTest::newRow("leading section has no separator")
        << QByteArray(R"([{"type": "category", "ai_func_key": "A", "child_list": [
            {"type": "category", "ai_func_key": "S", "child_list": [{"type": "function", "ai_func_key": "f1"}]},
            {"type": "function", "ai_func_key": "f2"}]}])")
        << "C:A(F:f1 F:f2)";
    // The child e1 is visible by itself, since withDefaults() fills that in, but it goes away
    // together with its invisible directory E.
    QTest::newRow("invisible function and directory are left out")
        << QByteArray(R"([{"type": "category", "ai_func_key": "A", "child_list": [
            {"type": "function", "ai_func_key": "gone", "visible": false},
            {"type": "directory", "ai_func_key": "E", "visible": false, "child_list": [{"type": "function", "ai_func_key": "e1"}]},
            {"type": "function", "ai_func_key": "kept"}]}])")
        << "C:A(F:kept)";
    // The class is chosen by an exact, case-sensitive key: "member_service" gives the AI service,
    // while "Member_Service" and "MEMBER_SERVICE" are plain functions. The same holds for
    // "ai_use_cot".
    QTest::newRow("class by key")
        << QByteArray(R"([{"type": "category", "ai_func_key": "A", "child_list": [
            {"type": "function", "ai_func_key": "ai_use_cot"},
            {"type": "function", "ai_func_key": "member_service"},
            {"type": "function", "ai_func_key": "Member_Service"},
            {"type": "function", "ai_func_key": "MEMBER_SERVICE"},
            {"type": "function", "ai_func_key": "AI_USE_COT"}]}])")
        << "C:A(S:ai_use_cot M:member_service F:Member_Service F:MEMBER_SERVICE F:AI_USE_COT)";
    // The unknown node does not stop the loop over its siblings: f, which follows it, is still
    // built.
    QTest::newRow("unknown kind is skipped")
        << QByteArray(R"([{"type": "category", "ai_func_key": "A", "child_list": [
            {"type": "widget", "ai_func_key": "w"}, {"type": "function", "ai_func_key": "f"}]}])")
        << "C:A(F:f)";
}

void TestMenuCommands::builderStructure()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, expected);
    // Declared before Built so that the window and the entry outlive the tab that uses them.
    EntryFixture e(QStringLiteral("qor"), EntryFixture::Connected);
    Built built(e, config, e.entry);
    QCOMPARE(describe(&built.tab), expected);
}

// The host judges a node by its whole map: the builder must hand it the node it is building.
void TestMenuCommands::builderAsksHostAboutNodes_data()
{
    QTest::addColumn<QByteArray>("config");
    // The rows leave their profile unapplied; the test function adds the common support and the
    // companion and then applies it.
    QTest::addColumn<ProfileBuilder>("profile");
    QTest::addColumn<QString>("expected");

    // The user is in the public phase; "beta_test" nodes are outside it.
    const QByteArray outsidePhase(R"([{"type": "category", "ai_func_key": "A",
            "equity_types": ["public_test"], "child_list": [
        {"type": "function", "ai_func_key": "f1", "equity_types": ["beta_test"]},
        {"type": "directory", "ai_func_key": "D", "equity_types": ["beta_test"], "child_list": [
            {"type": "function", "ai_func_key": "d1", "equity_types": ["public_test"]}]},
        {"type": "function", "ai_func_key": "f2", "equity_types": ["public_test"]}]}])");
    // Makes a profile whose "qor" service admits the given keys, even when a node's equity_types
    // lie outside the user's phase.
    const auto admitting = [](const QJsonArray& keys) {
        return ProfileBuilder().set(
            "assistant",
            QJsonObject{{"qor", QJsonObject{{"kind", "service"}, {"admittedNodes", keys}}}});
    };
    // f1 and D are both outside the phase. D takes d1 with it, although d1 on its own would be
    // shown.
    QTest::newRow("nothing admitted") << outsidePhase << ProfileBuilder() << "C:A(F:f2)";
    // Admission goes by key: f1 comes in while D, which has the same equity_types, stays out.
    QTest::newRow("function admitted") << outsidePhase << admitting({"f1"}) << "C:A(F:f1 F:f2)";
    // Once D is admitted its child d1 needs no admission of its own, because "public_test" is
    // within the phase.
    QTest::newRow("directory admitted")
        << outsidePhase << admitting({"D"}) << "C:A(D:D(F:d1) F:f2)";
    // Admission is not passed down. A is let in, but f1 is judged by its own map and stays out;
    // this row would fail if the builder asked about the parent's node while building the child.
    QTest::newRow("category admitted, its children are not")
        << QByteArray(R"([{"type": "category", "ai_func_key": "A", "equity_types": ["beta_test"],
            "child_list": [{"type": "function", "ai_func_key": "f1", "equity_types": ["beta_test"]},
                           {"type": "function", "ai_func_key": "f2", "equity_types": ["public_test"]}]}])")
        << admitting({"A"}) << "C:A(F:f2)";

    // All nodes here are within the phase, so only the strategy named by "ai_show" can remove one.
    // "plain" names no strategy and is expected in both rows.
    const QByteArray strategies(R"([{"type": "category", "ai_func_key": "A",
            "equity_types": ["public_test"], "child_list": [
        {"type": "function", "ai_func_key": "beta", "equity_types": ["public_test"],
         "custom_params": {"ai_show": "ai_show_beta"}},
        {"type": "function", "ai_func_key": "plain", "equity_types": ["public_test"]}]}])");
    // The argument becomes the profile's answer for "ai_show_beta"; nothing else differs between
    // the two rows.
    const auto certified = [](bool shown) {
        return ProfileBuilder()
            .support("AIProductCertify")
            .set("operationStrategy",
                 QJsonObject{{"aiShow", QJsonObject{{"ai_show_beta", shown}}}});
    };
    QTest::newRow("strategy allows") << strategies << certified(true) << "C:A(F:beta F:plain)";
    QTest::newRow("strategy refuses") << strategies << certified(false) << "C:A(F:plain)";
}

void TestMenuCommands::builderAsksHostAboutNodes()
{
    QFETCH(QByteArray, config);
    QFETCH(ProfileBuilder, profile);
    QFETCH(QString, expected);
    // init() has already applied the common profile, so this one has to name support and companion
    // again. It must be in force before the fixture below connects.
    profile.support("AiGlobalEntry").companion().apply();
    EntryFixture e(QStringLiteral("qor"), EntryFixture::Connected);
    // The other tests keep Built's defaults of 0 and true. The expectations of these rows hold for
    // status 2 together with a configuration that is not the default one.
    Built built(e, config, e.entry, 2, false);
    QCOMPARE(describe(&built.tab), expected);
}

void TestMenuCommands::misplacedNodesAreWarned_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("warning");

    // In both rows a proper category follows the misplaced node, which shows that building goes on
    // after the warning.
    QTest::newRow("directory")
        << QByteArray(
               R"([{"type": "directory", "ai_func_key": "D", "child_list": [{"type": "function", "ai_func_key": "f"}]},
                          {"type": "category", "ai_func_key": "A", "child_list": [{"type": "function", "ai_func_key": "a"}]}])")
        << "func: KTalvoCmdHelper::createCmdByConfigInfo, warning: cannot create command ! "
           "configInfo is DirectoryType!(must CategoryType)";
    QTest::newRow("function")
        << QByteArray(R"([{"type": "function", "ai_func_key": "f"},
                          {"type": "category", "ai_func_key": "A", "child_list": [{"type": "function", "ai_func_key": "a"}]}])")
        << "func: KTalvoCmdHelper::createCmdByConfigInfo, warning: cannot create command ! "
           "configInfo is FunctionType!(must CategoryType)";
}

void TestMenuCommands::misplacedNodesAreWarned()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, warning);
    EntryFixture e(QStringLiteral("qor"), EntryFixture::Connected);
    // The warning is written while the tab is being built, so the capture has to start before
    // Built is constructed.
    LogCapture log;
    Built built(e, config, e.entry);
    // Left out with its subtree, and no separator before the category that follows.
    QCOMPARE(describe(&built.tab), QString("C:A(F:a)"));
    // Exactly one match is required, so a node that is visited and reported twice fails the test.
    QCOMPARE(log.count(kEntryModule, warning), 1);
}

void TestMenuCommands::builderProperties_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("id");
    // Properties by name, "text" the command's text; an invalid value: not set.
    QTest::addColumn<QVariantMap>("expected");

    // Deep enough to follow two values down the tree. The position "tab_vip" is set on A and
    // inherited until f replaces it with "own", and the page name grows by one key with each
    // directory.
    const QByteArray nested = R"([{"type": "category", "ai_func_key": "A",
        "custom_params": {"open_position": "tab_vip"}, "child_list": [
        {"type": "directory", "ai_func_key": "D", "button_type": "smallIcon", "child_list": [
            {"type": "directory", "ai_func_key": "E", "child_list": [
                {"type": "function", "ai_func_key": "f", "custom_params": {"open_position": "own"}}]},
            {"type": "function", "ai_func_key": "g", "button_type": "largeIcon"}]}]}])";
    // A category adds nothing to the page name, unlike the directories in the rows below.
    QTest::newRow("category") << nested << "A"
                              << QVariantMap{{"page_name", "AIGlobalEntry"},
                                             {"spaceHint", 3},
                                             {"open_position", "tab_vip"}};
    // The spaceHint of 2 comes from D's own "smallIcon". It is not inherited: E inside D names no
    // button type and is expected to have 3.
    QTest::newRow("directory in a category")
        << nested << "D"
        << QVariantMap{
               {"page_name", "AIGlobalEntry|D"}, {"spaceHint", 2}, {"open_position", "tab_vip"}};
    // The name is built on that of the enclosing directory: "AIGlobalEntry|D" plus "|E".
    QTest::newRow("directory in a directory")
        << nested << "E"
        << QVariantMap{
               {"page_name", "AIGlobalEntry|D|E"}, {"spaceHint", 3}, {"open_position", "tab_vip"}};
    // The invalid value demands that page_name is not set on the function at all. In showReports()
    // the page name is put on the function's parent group instead.
    QTest::newRow("function has its own position and no page")
        << nested << "f"
        << QVariantMap{{"page_name", QVariant()}, {"spaceHint", 3}, {"open_position", "own"}};
    // g stands in D, which names no position itself, so "tab_vip" has come down from A through two
    // levels.
    QTest::newRow("function inherits the position")
        << nested << "g" << QVariantMap{{"spaceHint", 3}, {"open_position", "tab_vip"}};

    // The text is pasted directly behind the key, so it has to be empty or begin with a comma, as
    // in , "content": "c".
    auto single = [](const QByteArray& functionFields) {
        return QByteArray(R"([{"type": "category", "ai_func_key": "A", "child_list": [
            {"type": "function", "ai_func_key": "f")") +
               functionFields + "}]}]";
    };
    // No node on the way up names a position, so "toolbar" is used. The text "f" is the title that
    // withDefaults() took from the key.
    QTest::newRow("toolbar by default")
        << single("") << "f"
        << QVariantMap{{"open_position", "toolbar"}, {"spaceHint", 3}, {"text", "f"}};
    QTest::newRow("small icon") << single(R"(, "button_type": "smallIcon")") << "f"
                                << QVariantMap{{"spaceHint", 2}};
    // An empty position counts as a missing one and is not stored as an empty string.
    QTest::newRow("empty position falls back")
        << single(R"(, "custom_params": {"open_position": ""})") << "f"
        << QVariantMap{{"open_position", "toolbar"}};
    // A complete pair in "tips" is preferred to the function's own title and content, so "c" is
    // not used.
    QTest::newRow("tip texts")
        << single(R"(, "content": "c", "tips": {"title": "tt", "content": "tc"})") << "f"
        << QVariantMap{{"tipTitle", "tt"}, {"tipContent", "tc"}};
    // The two sources are not mixed. Because tips has no content its title "tt" is dropped as
    // well, and the pair is "T" and "C" from the node itself.
    QTest::newRow("half a tip shows title and content")
        << single(R"(, "title": "T", "content": "C", "tips": {"title": "tt"})") << "f"
        << QVariantMap{{"tipTitle", "T"}, {"tipContent", "C"}, {"text", "T"}};
    // The node has a title but no content and tips has content but no title. Neither source is
    // complete, so no tip property is set.
    QTest::newRow("no tip without content")
        << single(R"(, "title": "T", "tips": {"content": "tc"})") << "f"
        << QVariantMap{{"tipTitle", QVariant()}, {"tipContent", QVariant()}};
}

void TestMenuCommands::builderProperties()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, id);
    QFETCH(QVariantMap, expected);
    EntryFixture e(QStringLiteral("qor"), EntryFixture::Connected);
    Built built(e, config, e.entry);
    KCommand* command = findById(&built.tab, id);
    QVERIFY(command);
    // Required in every row, so it covers categories, directories and functions alike.
    QVERIFY(!command->needLogin());
    // Only the names listed in the row are compared; other properties of the command do not make
    // the test fail.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // The text is read through the command's own getter, because "text" is the tables' name
        // for it and not a property they look up.
        const QVariant actual =
            it.key() == "text" ? command->text() : command->property(qPrintable(it.key()));
        // property() returns an invalid QVariant for a name that was never set, which tells an
        // unset property from one that was set to an empty string.
        if (!it.value().isValid())
            QVERIFY2(!actual.isValid(), qPrintable(it.key()));
        else
            QCOMPARE(actual, it.value());
    }
}

void TestMenuCommands::iconsFallBackToDefault()
{
    EntryFixture e(QStringLiteral("qor"), EntryFixture::Connected);
    Built built(e, R"([{"type": "category", "ai_func_key": "A", "icon": "pubclientIcon://ai_polish",
        "child_list": [{"type": "function", "ai_func_key": "missing", "icon": "pubclientIcon://no_such_icon"},
                       {"type": "function", "ai_func_key": "none"}]}])",
                e.entry);
    const QSize size(16, 16);
    QObject probe;
    const QIcon fallback = KTalvoSdkHostQuery::instance().themedIcon(&probe, "ai_default");
    const QIcon polish = KTalvoSdkHostQuery::instance().themedIcon(&probe, "ai_polish");
    QVERIFY(!fallback.isNull());
    // Guards the comparisons below: if both names gave the same picture, they would pass whichever
    // icon the builder had chosen.
    QVERIFY(pixmapImage(fallback, size, QIcon::Normal) != pixmapImage(polish, size, QIcon::Normal));

    // An icon name that exists is used as it is, here on a category.
    QCOMPARE(pixmapImage(findById(&built.tab, "A")->icon(), size, QIcon::Normal),
             pixmapImage(polish, size, QIcon::Normal));
    // A name that cannot be found is replaced by the default icon.
    QCOMPARE(pixmapImage(findById(&built.tab, "missing")->icon(), size, QIcon::Normal),
             pixmapImage(fallback, size, QIcon::Normal));
    // Without any icon name the command gets no icon, so the default is for names that fail and
    // not for names that are absent.
    QVERIFY(findById(&built.tab, "none")->icon().isNull());
}

void TestMenuCommands::chainOfThoughtKeysReachCompanion_data()
{
    // JSON text that is placed unchanged as the function's custom_params.
    QTest::addColumn<QString>("params");
    QTest::addColumn<QVariantList>("expected"); // empty: no call

    // The call carries the application name first, then cotkey, then intention_code.
    QTest::newRow("keys") << R"({"hasCot": true, "cotkey": "k", "intention_code": "i"})"
                          << QVariantList{"qor", "k", "i"};
    // The string "true" counts like the boolean. Both keys are missing, so they arrive as empty
    // strings and the call is still made.
    QTest::newRow("absent keys are empty")
        << R"({"hasCot": "true"})" << QVariantList{"qor", "", ""};
    // A cotkey alone does not cause a call; hasCot decides.
    QTest::newRow("false") << R"({"hasCot": false, "cotkey": "k"})" << QVariantList();
    QTest::newRow("absent") << R"({"cotkey": "k"})" << QVariantList();
}

void TestMenuCommands::chainOfThoughtKeysReachCompanion()
{
    QFETCH(QString, params);
    QFETCH(QVariantList, expected);
    EntryFixture e(QStringLiteral("qor"), EntryFixture::Connected);
    // The keys are sent while the tab is built, so the journal is cleared before that, and after
    // the fixture so that calls made while connecting do not count.
    QMetaObject::invokeMethod(companion(), "clearJournal");
    Built built(e,
                QString(R"([{"type": "category", "ai_func_key": "A", "child_list": [
                    {"type": "function", "ai_func_key": "f", "custom_params": %1}]}])")
                    .arg(params)
                    .toUtf8(),
                e.entry);
    // The function itself is built in all rows; hasCot affects only the call to the companion.
    QVERIFY(findById(&built.tab, "f"));
    const QList<QVariantList> inserted = calls("insertCotStatusMgrKeys");
    if (expected.isEmpty()) {
        QVERIFY(inserted.isEmpty());
    } else {
        // The size is checked first because at(0) needs an element; it also rules out sending the
        // keys twice.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.at(0), expected);
    }
}

void TestMenuCommands::noOwnerBuildsNoFunctions()
{
    EntryFixture e(QStringLiteral("qor"), EntryFixture::Connected);
    QMetaObject::invokeMethod(companion(), "clearJournal");
    // hasCot is set so that building f would leave a call in the journal. The empty journal at the
    // end then shows that the function was not even started on.
    Built built(e, R"([{"type": "category", "ai_func_key": "A", "child_list": [
        {"type": "directory", "ai_func_key": "D", "child_list": [{"type": "function", "ai_func_key": "f",
         "custom_params": {"hasCot": true}}]}]}])",
                nullptr);
    // The directory is created, though it stays hidden with nothing in it.
    QCOMPARE(describe(&built.tab), QString("C:A(D:D())"));
    // Index 0 is category A. Its only child is the empty directory, so the category is not shown
    // either.
    QVERIFY(!built.tab.subCommand(0)->isVisible());
    QVERIFY(calls("insertCotStatusMgrKeys").isEmpty());
}

void TestMenuCommands::toolButtonHoverPairs()
{
    EntryFixture e(QStringLiteral("qor"), EntryFixture::Connected);
    Built built(e, R"([{"type": "category", "ai_func_key": "A", "child_list": [
        {"type": "function", "ai_func_key": "f"}]}])",
                e.entry);
    auto* command = qobject_cast<KTalvoFunctionCmd*>(findById(&built.tab, "f"));
    QVERIFY(command);
    SignalJournal journal;
    journal.watch(command);

    QWidget host;
    host.resize(300, 200);
    auto* button = qobject_cast<KTalvoToolButton*>(command->createPocketWidget(&host));
    QVERIFY(button);
    QCOMPARE(button->defaultCommand(), command);
    // The host has no layout, so the place is set by hand. The button covers x from 20 to 99 and y
    // from 20 to 49, and the point 250,150 used below is clear of it.
    button->setGeometry(20, 20, 80, 30);
    // Watches the button's own signal, while the journal records what the command passes on.
    QSignalSpy buttonHover(button, &KTalvoToolButton::sigHoverEvent);
    host.show();
    // Enter and leave events need a window that is really on screen, so the test waits for that
    // before moving the mouse.
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    moveTo(&host, button);
    // Waits until the button has noticed the mouse. Moving away earlier could lose the first hover
    // and spoil the counts that follow.
    QTRY_COMPARE(buttonHover.count(), 1);
    QTest::mouseMove(&host, QPoint(250, 150));
    // Two lines by now: the hover from entering and the leave from this move. A second round
    // brings the total to four.
    QTRY_COMPARE(journal.lines.size(), 2);
    moveTo(&host, button);
    QTRY_COMPARE(journal.lines.size(), 3);
    QTest::mouseMove(&host, QPoint(250, 150));
    QTRY_COMPARE(journal.lines.size(), 4);
    QCOMPARE(journal.lines, (QStringList{"hover:f", "leave:f", "hover:f", "leave:f"}));

    // The guard pairs them whatever the button sends.
    emit button->sigLeaveEvent();
    emit button->sigHoverEvent();
    emit button->sigHoverEvent();
    // The journal last held a leave, so the extra leave is dropped, the first hover passes and the
    // second is dropped: three emissions give one new line.
    QCOMPARE(journal.lines.mid(4), (QStringList{"hover:f"}));
}

void TestMenuCommands::clickOrderEndsHoverSilently()
{
    EntryFixture e(QStringLiteral("qor"), EntryFixture::Connected);
    Built built(
        e,
        R"([{"type": "category", "ai_func_key": "A", "custom_params": {"open_position": "tab_vip"},
        "child_list": [{"type": "function", "ai_func_key": "f"}]}])",
        e.entry);
    auto* command = qobject_cast<KTalvoFunctionCmd*>(findById(&built.tab, "f"));
    QVERIFY(command);
    SignalJournal journal;
    journal.watch(command);
    // Clears out what building the tab caused, so that the single triggerTalvo expected at the end
    // belongs to the click.
    QMetaObject::invokeMethod(companion(), "clearJournal");
    LogCapture log;

    QWidget host;
    host.resize(300, 200);
    QWidget* button = command->createPocketWidget(&host);
    button->setGeometry(20, 20, 80, 30);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    moveTo(&host, button);
    // The hover has to be recorded before the click, since the test is about what becomes of a
    // hover that is still open.
    QTRY_COMPARE(journal.lines.size(), 1);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseMove(&host, QPoint(250, 150));
    // Waits until the mouse has really left the button. Comparing earlier would prove nothing
    // about the missing "leave:f".
    QTRY_VERIFY(!button->underMouse());
    // The trigger comes before the report, and no "leave:f" follows because the click has already
    // ended the hover. "tab_vip" is the position inherited from category A.
    QCOMPARE(journal.lines, (QStringList{"hover:f", "trigger:f", "report:f@tab_vip"}));
    QVERIFY(
        log.contains(kEntryModule, "func: KTalvoFunctionCmd::onTriggered, info: ai_func_key is f"));
    // The entry received the click and handed it to the companion.
    QTRY_COMPARE(calls("triggerTalvo").size(), 1);
}

void TestMenuCommands::menuHoverFollowsItems()
{
    EntryFixture e(QStringLiteral("qor"), EntryFixture::Connected);
    Built built(e, R"([{"type": "category", "ai_func_key": "A", "child_list": [
        {"type": "directory", "ai_func_key": "D", "child_list": [
            {"type": "function", "ai_func_key": "f1"},
            {"type": "category", "ai_func_key": "S", "child_list": [{"type": "function", "ai_func_key": "f2"}]}]}]}])",
                e.entry);
    auto* directory = qobject_cast<KTalvoDirectoryCmd*>(findById(&built.tab, "D"));
    QVERIFY(directory);
    SignalJournal journal;
    // Both functions write into the same journal, so the order between them can be compared. f2
    // comes from the inner category S and belongs to the same menu as f1.
    journal.watch(qobject_cast<KTalvoFunctionCmd*>(findById(&built.tab, "f1")));
    journal.watch(qobject_cast<KTalvoFunctionCmd*>(findById(&built.tab, "f2")));

    ShownMenu shown(directory);
    auto* menu = qobject_cast<KTalvoMenuWidget*>(shown.menu());
    QVERIFY(menu);
    QCOMPARE(menu->command(), directory);
    QVERIFY(shown.isExposed());
    const QList<KMenuWidgetItem*> items = shown.items();
    // The separator between f1 and f2 is not among the items and is fetched separately below.
    QCOMPARE(items.size(), 2);
    QWidget* separator = shown.separator();
    QVERIFY(separator);

    // Counting these changes gives the test something to wait for after each move, so that the
    // journal is compared only once the menu has reacted.
    QSignalSpy current(menu, &KMenuWidget::currentItemChange);
    shown.moveTo(items.at(0));
    QTRY_COMPARE(current.count(), 1);
    shown.moveTo(items.at(1));
    QTRY_COMPARE(current.count(), 2);
    // Going straight from one item to the next ends the first hover before the second begins.
    QCOMPARE(journal.lines, (QStringList{"hover:f1", "leave:f1", "hover:f2"}));
    shown.moveTo(separator);
    // The separator is not an item, but moving onto it still changes the current item: f2 is left
    // and nothing new is entered.
    QTRY_COMPARE(current.count(), 3);
    QCOMPARE(journal.lines.mid(3), (QStringList{"leave:f2"}));
    shown.moveTo(items.at(1));
    QTRY_COMPARE(current.count(), 4);
    // This point lies away from both items, so the fifth change ends f2's second hover.
    shown.moveTo(QPoint(390, 290));
    QTRY_COMPARE(current.count(), 5);
    QCOMPARE(journal.lines.mid(4), (QStringList{"hover:f2", "leave:f2"}));
}

void TestMenuCommands::menuShowReportsPage()
{
    EntryFixture e(QStringLiteral("qor"), EntryFixture::Connected);
    Built built(e, R"([{"type": "category", "ai_func_key": "A", "child_list": [
        {"type": "directory", "ai_func_key": "D", "child_list": [{"type": "function", "ai_func_key": "f"}]}]}])",
                e.entry);
    auto* directory = qobject_cast<KTalvoDirectoryCmd*>(findById(&built.tab, "D"));
    QVERIFY(directory);
    // The events and the log lines are written later than this, so both captures have to exist
    // before the menu is created.
    EventCapture events;
    LogCapture log;
    // Created without a parent, so the unique_ptr is its sole owner.
    std::unique_ptr<QWidget> menu(directory->createExtendedWidget(nullptr));
    auto* talvoMenu = qobject_cast<KTalvoMenuWidget*>(menu.get());
    QVERIFY(talvoMenu);
    // The menu has to give the same answer as the directory it was created from.
    QCOMPARE(talvoMenu->isSendRibbonClose(), directory->isSendRibbonClose());
    QSignalSpy shown(talvoMenu, &KTalvoMenuWidget::sigShowEvent);
    menu->show();
    // The hide in between makes the second show() a real one; on a widget that is already visible
    // it would do nothing.
    menu->hide();
    menu->show();
    QCOMPARE(shown.count(), 2);
    // One report per show, not one per menu, and none for the hide.
    QCOMPARE(events.names(), (QStringList{"ai_funcshow", "ai_funcshow"}));
    const EventCapture::Event event = events.events().first();
    QCOMPARE(event.fields.value("page_name"), QString("AIGlobalEntry|D"));
    QCOMPARE(event.sampling, KDcProbability(1));
    // The line names createExtendedWidget, which the test calls once, yet two lines are expected:
    // their number follows the two shows.
    QCOMPARE(log.count(kEntryModule,
                       "func: KTalvoDirectoryCmd::createExtendedWidget, info: page_name is "
                       "AIGlobalEntry|D"),
             2);
}

void TestMenuCommands::logicGroupButtonReleasedOnce()
{
    EntryFixture e(QStringLiteral("qor"), EntryFixture::Connected);
    Built built(e, R"([{"type": "category", "ai_func_key": "A", "child_list": [
        {"type": "directory", "ai_func_key": "D", "child_list": [{"type": "function", "ai_func_key": "d1"}]},
        {"type": "function", "ai_func_key": "f"}]}])",
                e.entry);
    QWidget group;
    // Puts the group's button one level below the widget passed to createPocketWidget(), so it is
    // found only if the search goes deeper than direct children.
    auto* inner = new QWidget(&group);
    auto* groupButton = new KRbLogicGroupButton(inner);
    // The button needs a login from the start, so a later "false" can come only from
    // createPocketWidget().
    QVERIFY(groupButton->needLogin());

    // A plain tool button found first is not the group's: nothing is released.
    QWidget plainGroup;
    auto* plain = new KToolButton(&plainGroup);
    // Set by hand so that a wrongly released plain button would be noticed.
    plain->setNeedLogin(true);
    new KRbLogicGroupButton(&plainGroup);
    findById(&built.tab, "D")->createPocketWidget(&plainGroup);
    QVERIFY(plain->needLogin());

    findById(&built.tab, "D")->createPocketWidget(&group);
    QVERIFY(!groupButton->needLogin());
    // The requirement is set again by hand. Creating the function's button in the same group then
    // has to leave it alone, unlike the directory's button before.
    groupButton->setNeedLogin(true);
    findById(&built.tab, "f")->createPocketWidget(&group);
    QVERIFY(groupButton->needLogin());
}

void TestMenuCommands::switchStyleOption_data()
{
    QTest::addColumn<bool>("isSwitch");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<QString>("theme");    // empty: the button's own
    QTest::addColumn<int>("iconMode");     // -1: the base class's icon
    QTest::addColumn<QColor>("textColor"); // invalid: the base class's
    QTest::addColumn<QColor>("background");

    // Being checked changes nothing on a button that is not a switch.
    QTest::newRow("plain button checked")
        << false << true << false << "" << -1 << QColor() << QColor();
    QTest::newRow("switch off") << true << false << false << "" << -1 << QColor() << QColor();
    // The one state with its own look: a switch that is checked and not pressed takes the Selected
    // icon and the theme's two colours.
    QTest::newRow("switch on") << true << true << false << "" << int(QIcon::Selected)
                               << QColor("#2A47C9") << QColor("#E8EDFE");
    // The icon does not depend on the theme. It still changes to Selected, while text and
    // background fall back to the base class's values.
    QTest::newRow("switch on, theme without colours")
        << true << true << false << "NoSuchTheme" << int(QIcon::Selected) << QColor() << QColor();
    // While pressed, a checked switch shows the Normal icon and the base class's colours.
    QTest::newRow("switch pressed")
        << true << true << true << "" << int(QIcon::Normal) << QColor() << QColor();
}

void TestMenuCommands::switchStyleOption()
{
    QFETCH(bool, isSwitch);
    QFETCH(bool, checked);
    QFETCH(bool, pressed);
    QFETCH(QString, theme);
    QFETCH(int, iconMode);
    QFETCH(QColor, textColor);
    QFETCH(QColor, background);
    // The entry registers the module's theme.
    EntryFixture e(QStringLiteral("qor"), EntryFixture::Connected);
    ProbeButton button(nullptr, isSwitch);
    // The constructor selects the theme: a switch gets one of its own and a plain button has none.
    QCOMPARE(button.getCustomTheme(), isSwitch ? QString("KTalvoToolButton_Switcher") : QString());
    if (!theme.isEmpty())
        button.setCustomTheme(theme);
    // One solid colour for each icon mode, so the rendered picture tells which mode was used: red
    // for Normal, blue for Selected.
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QImage blue(16, 16, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(red), QIcon::Normal, QIcon::Off);
    icon.addPixmap(QPixmap::fromImage(blue), QIcon::Selected, QIcon::Off);
    button.setIcon(icon);
    button.setChecked(checked);
    button.resize(80, 30);
    // The button is held down while both options are filled and is let go at the end of the test.
    if (pressed)
        QTest::mousePress(&button, Qt::LeftButton);

    // Filled from the same button in the same state, as the yardstick for everything the override
    // should leave alone.
    KStyleOptionToolButton base;
    button.fillBase(&base);
    KStyleOptionToolButton option;
    button.fill(&option);
    // A null option has to be put up with; reaching the next line is the check.
    button.fill(nullptr);
    const QSize size = option.iconSize;
    if (iconMode < 0) {
        // The same cache key means that the icon was left untouched, which is stricter than
        // showing the same pixels.
        QCOMPARE(option.icon.cacheKey(), base.icon.cacheKey());
    } else {
        // The filled icon is asked for its Normal picture, yet for iconMode Selected it has to be
        // the blue one. The chosen picture therefore ends up as the option icon's Normal one.
        QCOMPARE(pixmapImage(option.icon, size, QIcon::Normal),
                 pixmapImage(icon, size, QIcon::Mode(iconMode)));
    }
    QCOMPARE(option.textColor, textColor.isValid() ? textColor : base.textColor);
    QCOMPARE(option.backgroundBrush,
             background.isValid() ? QBrush(background) : base.backgroundBrush);
    // State and text are the base class's in all rows; only the icon and the colours may differ.
    QCOMPARE(option.state, base.state);
    QCOMPARE(option.text, base.text);
    // Let go outside the button, at -5,-5, so that the release does not become a click.
    if (pressed)
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(-5, -5));
}

void TestMenuCommands::functionUpdate_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<bool>("isSwitch");
    QTest::addColumn<bool>("state");
    QTest::addColumn<bool>("checked");

    QTest::newRow("switch on") << true << true << true << true;
    QTest::newRow("switch off") << true << true << false << false;
    // The manager says "on", but a function that is not a switch does not take that over.
    QTest::newRow("not a switch") << true << false << true << false;
    // Without a manager a switch ends up off; "state" has no effect in this row because no profile
    // entry is made from it.
    QTest::newRow("no manager") << false << true << true << false;
}

void TestMenuCommands::functionUpdate()
{
    QFETCH(bool, manager);
    QFETCH(bool, isSwitch);
    QFETCH(bool, state);
    QFETCH(bool, checked);
    ProfileBuilder profile;
    profile.support("AiGlobalEntry").companion();
    // Without this entry getTalvoManager() is expected to return null, which the "no manager" row
    // relies on.
    if (manager)
        profile.set(
            "assistant",
            QJsonObject{{"qor", QJsonObject{{"kind", "manager"},
                                            {"switchStates", QJsonObject{{"sw", state}}}}}});
    profile.apply();
    EntryFixture e(QStringLiteral("qor"), EntryFixture::Connected);
    FunctionInfo info = function("sw");
    info.isSwitch = isSwitch;
    KTalvoFunctionCmd command(info, nullptr, nullptr);
    // Starts from the opposite of the expected value, so a pass shows that update() changed it. In
    // the "no manager" row the check starts as true and has to become false.
    command.setCheckedHint(!checked);
    KTalvoManager* talvo = KxApplication::instance()->getTalvoManager(QString());
    QCOMPARE(talvo != nullptr, manager);
    // The counter may have moved before this point, so only the difference counts.
    const int before = talvo ? talvo->functionCmdUpdates() : 0;
    // In the "not a switch" row the check starts as true, "checked" is false and the check has to
    // remain true. The manager still has to be told once.
    command.update();
    // A function that is not a switch keeps whatever check it had.
    QCOMPARE(command.isChecked(), isSwitch ? checked : !checked);
    if (talvo)
        QCOMPARE(talvo->functionCmdUpdates(), before + 1);
}

void TestMenuCommands::cotSwitchVisibility()
{
    EntryFixture e(QStringLiteral("qor"), EntryFixture::Connected);
    KCotSwitchFunctionCmd command(function("ai_use_cot"), nullptr, nullptr);
    // Emits the companion's signal by name, which saves the test from needing the companion's
    // class. An unloaded companion could not emit, so the fixture has to exist first.
    auto announce = [](bool visible, bool applicable) {
        QMetaObject::invokeMethod(companion(), "sigHasCotFunction", Q_ARG(bool, visible),
                                  Q_ARG(bool, applicable));
    };
    // With the second argument false the announcement is ignored, even though the first one says
    // the switch should not be visible.
    announce(false, false);
    QVERIFY(command.isVisible());
    announce(true, true);
    QVERIFY(command.isVisible());
    // The first argument counts now that the second is true, and the switch hides.
    announce(false, true);
    QVERIFY(!command.isVisible());
    // Hiding is final: the announcement that left the switch visible before does not bring it
    // back.
    announce(true, true);
    QVERIFY(!command.isVisible());
}

void TestMenuCommands::cotSwitchWithoutCompanion()
{
    // No entry has loaded the companion: nothing can hide the switch later.
    QVERIFY(!companion());
    // Constructed while there is no companion to connect to.
    KCotSwitchFunctionCmd alone(function("ai_use_cot"), nullptr, nullptr);
    EntryFixture e(QStringLiteral("qor"), EntryFixture::Connected);
    // The announcement that hides the switch in cotSwitchVisibility(), sent by a companion that
    // was loaded only after this command had been made.
    QMetaObject::invokeMethod(companion(), "sigHasCotFunction", Q_ARG(bool, false),
                              Q_ARG(bool, true));
    QVERIFY(alone.isVisible());
}

void TestMenuCommands::showReports_data()
{
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariantMap>("params");
    QTest::addColumn<QString>("event"); // empty: nothing reported
    QTest::addColumn<QVariantMap>("fields");

    const QVariantMap app{{"ai_app", "x"}, {"ai_type", "t"}, {"ai_theme", "th"}};
    // The switch is on in this row too, but only the report with the ai_app fields is expected,
    // not a second one for the switch.
    QTest::newRow("function show wins over the switch")
        << "qor"
        << "ai_use_cot" << app << "ai_funcshow"
        << QVariantMap{{"ai_app", "x"}, {"ai_type", "t"}, {"ai_theme", "th"}, {"page_name", "P"}};
    // Without ai_app the switch itself is reported. Nobody sets open_position on this command, so
    // "toolbar" is the fallback.
    QTest::newRow("switch on in qor")
        << "qor"
        << "ai_use_cot" << QVariantMap() << "ai_funcshow"
        << QVariantMap{{"func_name", "cot_open"}, {"open_position", "toolbar"}};
    // The same switch, also on, is not reported from another application.
    QTest::newRow("switch in numo") << "numo"
                                    << "ai_use_cot" << QVariantMap() << "" << QVariantMap();
    // An empty ai_app counts as a missing one, and "plain" has no report of its own to fall back
    // on.
    QTest::newRow("empty ai_app") << "qor"
                                  << "plain" << QVariantMap{{"ai_app", ""}} << "" << QVariantMap();
    // The parameters name no ai_type, so "qor_dek_pptcheck" is supplied by the command. The event
    // is "ai_show" here, not "ai_funcshow".
    QTest::newRow("ppt check in dek")
        << "dek"
        << "ai_dek_check_ppt" << QVariantMap{{"ai_theme", "th"}} << "ai_show"
        << QVariantMap{{"ai_theme", "th"}, {"ai_type", "qor_dek_pptcheck"}};
    // The check is reported in dek only; the same key in qor gives nothing.
    QTest::newRow("ppt check in qor") << "qor"
                                      << "ai_dek_check_ppt" << QVariantMap() << "" << QVariantMap();
}

void TestMenuCommands::showReports()
{
    QFETCH(QString, app);
    QFETCH(QString, key);
    QFETCH(QVariantMap, params);
    QFETCH(QString, event);
    QFETCH(QVariantMap, fields);
    // The switch is on for the tested key in every row, so rows without a report are silent for
    // another reason than a switch that is off.
    ProfileBuilder()
        .support("AiGlobalEntry")
        .companion()
        .set("assistant",
             QJsonObject{{app, QJsonObject{{"kind", "manager"},
                                           {"switchStates", QJsonObject{{key, true}}}}}})
        .apply();
    EntryFixture e(app, EntryFixture::Connected);
    KListCommand group(nullptr, nullptr);
    // The command reads its page from the parent, so this is where the "P" expected in the first
    // row comes from.
    group.setProperty("page_name", "P");
    auto* command = new KTalvoFunctionCmd(function(key, params), nullptr, &group);
    group.addSubCommand(command);
    QWidget host;
    // Started after the command exists and before its button does, so that it sees just what
    // creating and showing the button reports.
    EventCapture events;
    command->createPocketWidget(&host);
    host.show();
    // Rows that expect nothing stop here, since the check without a parent says something only
    // where a parent does lead to a report.
    if (event.isEmpty()) {
        QCOMPARE(events.names(), QStringList());
        return;
    }
    QCOMPARE(events.names(), QStringList{event});
    const QHash<QString, QString> actual = events.events().first().fields;
    // The capture holds strings, so the expected values are compared as strings; further fields in
    // the event are not looked at.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        QCOMPARE(actual.value(it.key()), it.value().toString());

    // Without a parent command nothing is reported.
    events.clear();
    KTalvoFunctionCmd orphan(function(key, params), nullptr, nullptr);
    QWidget other;
    orphan.createPocketWidget(&other);
    other.show();
    QCOMPARE(events.names(), QStringList());
}

void TestMenuCommands::servicePageSize_data()
{
    QTest::addColumn<QVariant>("sizeText"); // invalid: no such parameter
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<QString>("logged"); // empty: no line

    // The size used when the parameter is missing or does not have exactly two parts, scaled like
    // a custom one.
    const QSize standard = KQORStyle::dpiScaledSize(367, 312);
    QTest::newRow("absent") << QVariant() << standard << "";
    QTest::newRow("two numbers") << QVariant("400,500") << KQORStyle::dpiScaledSize(400, 500)
                                 << "use custom config sizeStr: 400,500, size: 400, 500";
    // One part or three are not taken as a custom size: the standard one is used and no line is
    // logged.
    QTest::newRow("single number") << QVariant("400") << standard << "";
    QTest::newRow("three numbers") << QVariant("1,2,3") << standard << "";
    // Two parts are enough to count as a custom size. Each one that is not a number becomes 0, so
    // the result is 0 by 0 and not the standard size.
    QTest::newRow("not numbers") << QVariant("wide,tall") << QSize(0, 0)
                                 << "use custom config sizeStr: wide,tall, size: 0, 0";
    // The comma yields a second part that is empty and is read as 0, while 400 is kept.
    QTest::newRow("empty part") << QVariant("400,") << QSize(400, 0)
                                << "use custom config sizeStr: 400,, size: 400, 0";
    // "300%2" is not a number and gives 0. The log must show it literally, whereas chained
    // QString::arg() calls would take the "%2" for a place to fill in.
    QTest::newRow("placeholder in the text is logged as given")
        << QVariant("300%2,200") << QSize(0, 200)
        << "use custom config sizeStr: 300%2,200, size: 0, 200";
    QTest::newRow("only placeholders")
        << QVariant("%1,%3") << QSize(0, 0) << "use custom config sizeStr: %1,%3, size: 0, 0";
}

// Sizes beyond the screen's available area are brought within it and named in a warning, also
// when the size fits before the screen's dpi scales it and not after ("screen": the screen's
// available size).
void TestMenuCommands::servicePageSizeIsBounded_data()
{
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<bool>("scaled");    // at the screen's own dpi, not at 96
    QTest::addColumn<QSize>("expected"); // before the scaling; a side of -1: the screen's
    QTest::addColumn<bool>("warned");

    // The largest 32-bit int, so that scaling or comparing has the greatest value to cope with.
    QTest::newRow("largest int") << "2147483647,2147483647" << false << QSize(-1, -1) << true;
    QTest::newRow("beyond any screen") << "30000,20000" << false << QSize(-1, -1) << true;
    // The range is bounded below as well: negative sides become 0, with a warning.
    QTest::newRow("negative") << "-5,-7" << false << QSize(0, 0) << true;
    // The sides are limited one by one: the width is cut to the screen's and the height of 100 is
    // kept.
    QTest::newRow("one side too wide") << "30000,100" << false << QSize(-1, 100) << true;
    QTest::newRow("within") << "300,200" << false << QSize(300, 200) << false;
    // The limit is inclusive: exactly the screen's size is accepted without a warning.
    QTest::newRow("the screen's size") << "screen" << false << QSize(-1, -1) << false;
    // The same request is too large once it is scaled. On a screen 800 wide at 120 dpi, 800
    // becomes 1000 and is cut back to 800 with a warning.
    QTest::newRow("the screen's size, scaled") << "screen" << true << QSize(-1, -1) << true;
    QTest::newRow("beyond any screen, scaled") << "30000,20000" << true << QSize(-1, -1) << true;
    // Scaling alone is no reason to warn. At 120 dpi the request becomes 375 by 250, which still
    // has to fit the screen.
    QTest::newRow("within, scaled") << "300,200" << true << QSize(300, 200) << false;
}

void TestMenuCommands::servicePageSizeIsBounded()
{
    QFETCH(QString, sizeText);
    QFETCH(bool, scaled);
    QFETCH(QSize, expected);
    QFETCH(bool, warned);
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QSize screen = primary->availableGeometry().size();
    if (sizeText == "screen")
        sizeText = QStringLiteral("%1,%2").arg(screen.width()).arg(screen.height());
    // The tests run at 96 dpi, where scaling changes nothing; the offscreen screen's own is
    // higher.
    const qreal dpi = scaled ? primary->logicalDotsPerInch() : 96.0;
    // At a dpi close to 96 the scaled rows would hardly differ from the others, so the test fails
    // instead of passing without meaning.
    if (scaled)
        QVERIFY2(dpi >= 100, qPrintable(QString::number(dpi)));
    // Lifts the 96 dpi setting for this scope. The destructor puts it back even when a failed
    // comparison returns early; otherwise the following tests would run scaled.
    struct OwnDpi
    {
        const bool on;
        explicit OwnDpi(bool on) : on(on)
        {
            if (on)
                QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
        }
        ~OwnDpi()
        {
            if (on)
                QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
        }
    } ownDpi(scaled);
    // A side of -1 becomes the screen's side and is not scaled; other sides are, so 300 at 120 dpi
    // is 300 * 120 / 96 = 375.
    expected =
        QSize(expected.width() < 0 ? screen.width() : qRound(expected.width() * dpi / 96),
              expected.height() < 0 ? screen.height() : qRound(expected.height() * dpi / 96));
    LogCapture log;
    KTalvoAIServiceCmd command(function("member_service", {{"ai_privilege_size", sizeText}}),
                               nullptr, nullptr);
    QCOMPARE(command.getAIPrivilegeSize(), expected);
    // A custom size also logs an info line, so the warnings are picked out before they are
    // counted.
    QStringList warnings;
    for (const QString& line : log.texts(kEntryModule)) {
        if (line.contains("warning: "))
            warnings << line;
    }
    if (!warned) {
        QCOMPARE(warnings, QStringList());
        return;
    }
    // One warning covers both sides, also when width and height are both out of range.
    QCOMPARE(warnings.size(), 1);
    // The warning names the text as configured, the screen's limits and the size finally used.
    // Chained arg() calls are fine here because none of these size texts contains a percent sign.
    QVERIFY2(warnings.first().contains(QStringLiteral("\"ai_privilege_size\" %1 is outside 0,0 to "
                                                      "the screen's %2,%3; the page is %4 by %5")
                                           .arg(sizeText)
                                           .arg(screen.width())
                                           .arg(screen.height())
                                           .arg(expected.width())
                                           .arg(expected.height())),
             qPrintable(warnings.first()));
}

void TestMenuCommands::servicePageSize()
{
    QFETCH(QVariant, sizeText);
    QFETCH(QSize, expected);
    QFETCH(QString, logged);
    QVariantMap params;
    // An invalid value means the parameter is left out altogether, which is not the same as an
    // empty text.
    if (sizeText.isValid())
        params.insert("ai_privilege_size", sizeText);
    LogCapture log;
    KTalvoAIServiceCmd command(function("member_service", params), nullptr, nullptr);
    QCOMPARE(command.getAIPrivilegeSize(), expected);
    // The complete list is compared, so an additional line from the module fails the test as well.
    const QStringList lines = log.texts(kEntryModule);
    if (logged.isEmpty())
        QCOMPARE(lines, QStringList());
    else
        QCOMPARE(lines,
                 QStringList{"func: KTalvoAIServiceCmd::getAIPrivilegeSize, info: " + logged});
}

void TestMenuCommands::servicePageUrl()
{
    KTalvoAIServiceCmd command(
        function("member_service", {{"ai_privilege_url", "https://p.test/"}}), nullptr, nullptr);
    QCOMPARE(command.getAIPrivilegeUrl(), QString("https://p.test/"));
    {
        // The inner block ends the settings object before the command is asked again.
        KCCPluginsSettings settings(false);
        settings.setValue("ktalvoentry/ai_privilege_url", "https://s.test/");
    }
    // The stored address goes before the parameter. It is looked up on every call, since this
    // command returned the parameter's address a moment ago.
    QCOMPARE(command.getAIPrivilegeUrl(), QString("https://s.test/"));
    {
        // Takes the address out again, because it would override the parameter in the checks
        // below.
        KCCPluginsSettings settings(false);
        settings.remove("ktalvoentry/ai_privilege_url");
    }
    // With neither a stored address nor a parameter the result is empty.
    KTalvoAIServiceCmd empty(function("member_service"), nullptr, nullptr);
    QCOMPARE(empty.getAIPrivilegeUrl(), QString());

    // A FIFO in the plug-in settings' place is not opened: the configuration's address is used.
    const QString fifo = m_settingsDir.filePath("Varlo/Vodeve.ini");
    // That the removal succeeds also shows that the settings above were stored in this very file,
    // so the FIFO takes the right place.
    QVERIFY(QFile::remove(fifo));
    // Reading from a FIFO that has no writer would block, so a command that opened it would hang
    // the test.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Runs on a failed comparison too, so the FIFO does not stay behind for later tests.
    const auto removeFifo = qScopeGuard([&] { QFile::remove(fifo); });
    LogCapture log;
    QCOMPARE(command.getAIPrivilegeUrl(), QString("https://p.test/"));
    // Exactly one line: the warning is given once and nothing else is logged on this path.
    QCOMPARE(
        log.texts(kEntryModule),
        QStringList{"func: KTalvoAIServiceCmd::getAIPrivilegeUrl, warning: the settings store " +
                    fifo +
                    " is not a regular file; the defaults are used and nothing is "
                    "written"});
}

void TestMenuCommands::servicePageWebViewSharing()
{
    // Held by pointer so that the command can be destroyed in the middle of the test, while a
    // container still holds its view.
    auto command = std::make_unique<KTalvoAIServiceCmd>(
        function("member_service",
                 {{"ai_privilege_size", "300,200"}, {"ai_privilege_url", "https://p.test/"}}),
        nullptr, nullptr);
    auto container = std::make_unique<QWidget>();
    // The QPointer turns null when the view is deleted, which lets the test follow who keeps it
    // alive.
    QPointer<QWidget> view = command->createExtendedWidget(container.get());
    auto* webView = qobject_cast<KAIServiceCefViewWidget*>(view.data());
    QVERIFY(webView);
    QCOMPARE(webView->parentWidget(), container.get());
    QCOMPARE(container->property("relatedCmd").toString(), QString("KTalvoAIServiceCmd"));
    // Minimum and maximum are equal, so the view is fixed at the configured size. At 96 dpi
    // scaling leaves 300 by 200 as it is.
    QCOMPARE(webView->minimumSize(), QSize(300, 200));
    QCOMPARE(webView->maximumSize(), QSize(300, 200));
    QCOMPARE(webView->params().url, QString("https://p.test/"));
    QCOMPARE(webView->params().name, QString("ai_privilege_widget"));
    QVERIFY(webView->params().showWaitingPage);
    QVERIFY(webView->params().showFailedPage);

    // Showing and hiding the view takes its container along.
    container->show();
    webView->hide();
    QVERIFY(container->isHidden());
    webView->show();
    QVERIFY(container->isVisible());

    // A closed container gives the view up; the next drop-down takes the same view.
    container->close();
    QVERIFY(view);
    // The view must have no parent before the container is deleted, because a QWidget deletes its
    // children.
    QCOMPARE(webView->parentWidget(), nullptr);
    container.reset();
    QVERIFY(view);
    auto next = std::make_unique<QWidget>();
    // The same pointer as before: the command keeps one view and moves it to the new container
    // instead of loading the page again.
    QCOMPARE(command->createExtendedWidget(next.get()), view.data());
    QCOMPARE(webView->parentWidget(), next.get());

    // Once the page is ready it sizes itself.
    QMetaObject::invokeMethod(command.get(), "onPageReady");
    // Zero and QWIDGETSIZE_MAX are Qt's values for an unlimited widget, so the fixed size has been
    // lifted.
    QCOMPARE(webView->minimumSize(), QSize(0, 0));
    QCOMPARE(webView->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    // The command takes the shared view with it.
    command.reset();
    QVERIFY(!view);
}

void TestMenuCommands::servicePageOpensWebPagesOnly_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opens");
    QTest::newRow("https") << "https://p.test/privilege" << true;
    // The scheme is compared without regard to case, and the address is handed on with its
    // capitals as given.
    QTest::newRow("http in capitals") << "HTTP://p.test/" << true;
    QTest::newRow("local file") << "file:///etc/hostname" << false;
    QTest::newRow("local file in capitals") << "FILE:///etc/hostname" << false;
    QTest::newRow("data") << "data:text/html,<script>alert(1)</script>" << false;
    QTest::newRow("javascript") << "javascript:alert(document.cookie)" << false;
    // A bare path is refused; it is not turned into a file address.
    QTest::newRow("no scheme") << "/etc/hostname" << false;
    // The rule names the schemes that open, so one that is not on the list is refused without
    // being known.
    QTest::newRow("another scheme") << "ftp://p.test/" << false;
}

void TestMenuCommands::servicePageOpensWebPagesOnly()
{
    QFETCH(QString, url);
    QFETCH(bool, opens);
    LogCapture log;
    KTalvoAIServiceCmd command(function("member_service", {{"ai_privilege_url", url}}), nullptr,
                               nullptr);
    QWidget container;
    auto* webView =
        qobject_cast<KAIServiceCefViewWidget*>(command.createExtendedWidget(&container));
    QVERIFY(webView);
    const QString refusal =
        QStringLiteral("refused URL \"%1\": only http and https pages open").arg(url);
    // The refusal is logged once and names the address; for one that opens there must be no such
    // line.
    QCOMPARE(log.count(kEntryModule, refusal), opens ? 0 : 1);
    // A refused page is never handed to the web view: it shows the failure page.
    QCOMPARE(webView->params().url, opens ? url : QString());
    // The failure page comes up with a delay, so the test waits for it.
    if (!opens)
        QTRY_VERIFY(qobject_cast<KAIServiceCefViewFailedPage*>(webView->currentPage()));
}

void TestMenuCommands::serviceButtonPressReports()
{
    EntryFixture e(QStringLiteral("qor"), EntryFixture::Connected);
    KListCommand group(nullptr, nullptr);
    auto* command = new KTalvoAIServiceCmd(function("member_service"), nullptr, &group);
    group.addSubCommand(command);
    // Set by hand because this command does not come from the builder, which would otherwise
    // provide the position.
    command->setProperty("open_position", "tab_vip");
    SignalJournal journal;
    journal.watch(command);

    QWidget host;
    host.resize(300, 200);
    // The service gets a button of another class than a plain function, one that opens a
    // drop-down.
    auto* button = qobject_cast<KCefPopupMenuButton*>(command->createPocketWidget(&host));
    QVERIFY(button);
    QCOMPARE(button->defaultCommand(), command);
    button->setGeometry(20, 20, 80, 30);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    moveTo(&host, button);
    QTRY_COMPARE(journal.lines, QStringList{"hover:member_service"});
    // The right button neither reports nor opens anything, so the journal keeps its one line.
    QTest::mousePress(button, Qt::RightButton);
    QTest::mouseRelease(button, Qt::RightButton);
    QCOMPARE(journal.lines.size(), 1);
    // Pressing is enough, without a release. Only the report is expected: the press adds no
    // "trigger:" line, unlike a click on a plain function.
    QTest::mousePress(button, Qt::LeftButton);
    QCOMPARE(journal.lines.mid(1), QStringList{"report:member_service@tab_vip"});
    // The drop-down is open now: the button is down, a further press reports nothing.
    QVERIFY(button->isDown());
    QTest::mousePress(button, Qt::LeftButton);
    QCOMPARE(journal.lines.size(), 2);
    // The drop-down may not exist, hence the test for null; an open one is closed so that it does
    // not stay on screen.
    if (QWidget* popup = button->popupWidget())
        popup->close();
}

void TestMenuCommands::failurePage_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("image");

    // The two heights lie on either side of the point where the image is left out; the rows do not
    // pin down the exact limit.
    QTest::newRow("150 px: no image") << 150 << false;
    QTest::newRow("300 px: image") << 300 << true;
}

void TestMenuCommands::failurePage()
{
    QFETCH(int, height);
    QFETCH(bool, image);
    KAIServiceCefViewWidget view(nullptr);
    // The size is fixed before init(), so the failure page is made for the height under test.
    view.setFixedSize(KQORStyle::dpiScaledSize(367, height));
    KWebviewParams params;
    params.name = QStringLiteral("failure_test");
    params.showFailedPage = true;
    // The parameters contain no address, so the view ends up in the failed state; it gets there
    // with a delay, hence the wait.
    view.init(params);
    QTRY_COMPARE(view.state(), KCefViewWidget::Failed);
    auto* page = qobject_cast<KAIServiceCefViewFailedPage*>(view.currentPage());
    QVERIFY(page);

    QStringList texts;
    int pictures = 0;
    // The image and the message are both labels. One with a pixmap counts as a picture, and the
    // others are collected as text.
    for (KLiteLabel* label : page->findChildren<KLiteLabel*>()) {
        if (!label->pixmap(Qt::ReturnByValue).isNull())
            ++pictures;
        else
            texts << label->text();
    }
    QCOMPARE(pictures, image ? 1 : 0);
    // The message is expected at both heights; only the image gives way when there is little room.
    QCOMPARE(texts, QStringList{"Network exception, page loading failed."});
    auto* button = page->findChild<KLiteButton*>();
    QVERIFY(button);
    QCOMPARE(button->text(), QString("retry"));
    QCOMPARE(button->themeClass(), QString("KLiteButton_General"));
    QSignalSpy retry(page, &KAIServiceCefViewFailedPage::retry);
    // The click has to come out as the page's own retry signal, exactly once.
    button->click();
    QCOMPARE(retry.count(), 1);
}

// The .moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
KTALVO_TEST_MAIN(TestMenuCommands)
#include "tst_menucommands.moc"
