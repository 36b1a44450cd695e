/*
 * Checks how KUIAIEntryConfig turns a configuration document into a tree of category, directory
 * and function records, and what it logs on the way. Many tests pass one node as JSON to
 * parseSingleNode, which wraps it in a document and returns the record with the logged lines; they
 * then compare the typed record, its variant map or its outline. A LogCapture must exist before
 * entryInfo() is called, since that call does the parsing, not the constructor. Warnings are
 * compared as complete lines, so wording, order and number are pinned. Limits on depth, text
 * length and list size are tried at the bound and beyond it.
 */
#include "config/categoryinfo.h"
#include "config/configinfo.h"
#include "config/directoryinfo.h"
#include "config/functioninfo.h"
#include "config/ktalvoentrytypes.h"
#include "config/kuiaientryconfig.h"
#include "configbuilder.h"
#include "ktestmain.h"
#include "logcapture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTranslator>
#include <QtTest>

namespace {
// Tabs separate the level, the category and the message, the form in which LogCapture gives its
// lines. The constants below are built from this one, and constants of one source file are
// initialised from top to bottom, so it has to stay first.
const QString kParserLine =
    QStringLiteral("warning\tktalvoclient\t__ai_talvo__>func: %1, warning: %2");
const QString kEntryError =
    kParserLine.arg("KUIAIEntryConfig::parseEntryInfo", "parse entry info key entry error");
const QString kEntryChildListError =
    kParserLine.arg("KUIAIEntryConfig::parseEntryInfo", "parse entry info key child_list error");
// The message equals the one for the entry's own list; only the function name tells whether the
// entry or a node lacked its "child_list".
const QString kNodeChildListError = kParserLine.arg("`anonymous-namespace'::parseListItem",
                                                    "parse entry info key child_list error");
const QString kEquityError =
    kParserLine.arg("`anonymous-namespace'::assignEquityTypes", "equity parse failure");

// A fixture that is no JSON object stops the whole run through qFatal, because that is a mistake
// in the test and must not pass for a result of the parser.
QVariantMap parseJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qFatal("bad fixture: %s", json.constData());
    return document.object().toVariantMap();
}

// A document whose entry holds the one node given as JSON.
QVariantMap documentWithNode(const QByteArray& node)
{
    // The node is pasted in as it stands, so it has to be a complete JSON value.
    return parseJson(R"({"entry_info": {"child_list": [)" + node + "]}}");
}

// The single top-level node of a document holding one node; the log covers the parse only.
ConfigInfo parseSingleNode(const QByteArray& node, QStringList* log = nullptr)
{
    LogCapture capture;
    KUIAIEntryConfig config(documentWithNode(node));
    // entryInfo() is called just once: while the list is empty a further call parses again and
    // would log its lines twice. The list is a copy, so the returned record does not depend on the
    // configuration, which ends with this function.
    const QList<ConfigInfo> list = config.entryInfo().childList;
    if (log)
        *log = capture.formatted();
    // value(0) gives a default record when nothing was parsed, where first() would require a node.
    return list.value(0);
}

// The kind is checked before the conversion, so a record is converted only to what it holds.
// Functions and unknown kinds have no children and give an empty list, which ends the walks built
// on this.
QList<ConfigInfo> childrenOf(const ConfigInfo& item)
{
    if (item.type == CategoryType)
        return item.toCategoryInfo().childList;
    if (item.type == DirectoryType)
        return item.toDirectoryInfo().childList;
    return {};
}

// "c:Title[...]", "d:Title[...]", "f:Title" or "?" per node, so order and kinds read at a glance.
QString outline(const QList<ConfigInfo>& list)
{
    // The text is built depth first: a category A holding a function B and an unknown node gives
    // "c:A[f:B,?]", and an empty container keeps its brackets, as in "d:A[]".
    QStringList parts;
    for (const ConfigInfo& item : list) {
        switch (item.type) {
        case CategoryType:
            parts << "c:" + item.toCategoryInfo().baseInfo.title + "[" + outline(childrenOf(item)) +
                         "]";
            break;
        case DirectoryType:
            parts << "d:" + item.toDirectoryInfo().baseInfo.title + "[" +
                         outline(childrenOf(item)) + "]";
            break;
        case FunctionType:
            parts << "f:" + item.toFunctionInfo().baseInfo.title;
            break;
        // Unknown kinds hold no title to show, but they must appear, since their place among the
        // others is part of what is tested.
        default:
            parts << "?";
        }
    }
    return parts.join(',');
}

// Answers only for the configuration's context and records what it was asked.
class ConfigTranslator : public QTranslator
{
public:
    // Mutable because translate() is const in QTranslator and still has to record its calls.
    mutable QList<QPair<QByteArray, QByteArray>> asked;

    // A translator without loaded data counts as empty, and installTranslator() returns false for
    // an empty one, which installedTranslation() would report as a failure.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* = nullptr,
                      int = -1) const override
    {
        // Recorded before the context is looked at, so a lookup under a wrong context or with a
        // wrong source text is seen as well.
        asked.append(qMakePair(QByteArray(context), QByteArray(sourceText)));
        // A null string tells Qt that there is no translation here, so texts of other contexts
        // stay as they are.
        if (qstrcmp(context, "AiEntryContext") != 0)
            return QString();
        const QString source = QString::fromUtf8(sourceText);
        // There is no entry for "@Write", so a parser that looked up the text before taking off
        // the "@" would show the untranslated title.
        if (source == QStringLiteral("Write"))
            return QStringLiteral("写作");
        if (source == QStringLiteral("Résumé"))
            return QStringLiteral("简历");
        return QString();
    }
};
} // namespace

// Qt Test pairs a slot with the one named like it plus "_data" and runs it once per row. All slots
// share one object, so no state is kept in members.
class TestEntryConfigParser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entryLevel_data();
    void entryLevel();
    void reparseWhileEmpty_data();
    void reparseWhileEmpty();
    void entryInfoIsHeld();
    void completeFunctionNode();
    void minimalFunctionNode();
    void nodeValues_data();
    void nodeValues();
    void equityTypes_data();
    void equityTypes();
    void icons_data();
    void icons();
    void childLists_data();
    void childLists();
    void treeOrder();
    void roundTrip();
    void atPrefix_data();
    void atPrefix();
    void installedTranslation();
    void deepChain_data();
    void deepChain();
    void deepestJsonDocument();
    void boundedTexts_data();
    void boundedTexts();
    void boundedChildList_data();
    void boundedChildList();
};

// types: the kinds of the top-level nodes in order.
void TestEntryConfigParser::entryLevel_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QStringList>("log");

    // Without a usable "entry_info" the entry stays visible and empty; the default for a missing
    // "entry_visible" is true.
    QTest::newRow("no entry_info")
        << QByteArray("{}") << true << QList<int>{} << QStringList{kEntryError};
    QTest::newRow("entry_info null") << QByteArray(R"({"entry_info": null})") << true
                                     << QList<int>{} << QStringList{kEntryError};
    QTest::newRow("entry_info a string")
        << QByteArray(R"({"entry_info": "x"})") << true << QList<int>{} << QStringList{kEntryError};
    // The array holds a well-formed hidden entry. It must not be unpacked, so the entry stays
    // visible.
    QTest::newRow("entry_info an array")
        << QByteArray(R"({"entry_info": [{"entry_visible": false, "child_list": []}]})") << true
        << QList<int>{} << QStringList{kEntryError};
    // Visibility is read even when the list is missing: the result is hidden and warned about at
    // the same time.
    QTest::newRow("hidden without child_list")
        << QByteArray(R"({"entry_info": {"entry_visible": false}})") << false << QList<int>{}
        << QStringList{kEntryChildListError};
    QTest::newRow("child_list an object")
        << QByteArray(R"({"entry_info": {"child_list": {"type": "category"}}})") << true
        << QList<int>{} << QStringList{kEntryChildListError};
    QTest::newRow("child_list null, hidden")
        << QByteArray(R"({"entry_info": {"child_list": null, "entry_visible": false}})") << false
        << QList<int>{} << QStringList{kEntryChildListError};
    QTest::newRow("empty child_list") << QByteArray(R"({"entry_info": {"child_list": []}})") << true
                                      << QList<int>{} << QStringList{};
    QTest::newRow("entry_visible as a number")
        << QByteArray(R"({"entry_info": {"child_list": [], "entry_visible": 0}})") << false
        << QList<int>{} << QStringList{};
    // The key decides, not its value: a null that is present converts to false, while an absent
    // key leaves true.
    QTest::newRow("entry_visible null counts as given")
        << QByteArray(R"({"entry_info": {"child_list": [], "entry_visible": null}})") << false
        << QList<int>{} << QStringList{};
    // The five stray values take no place in the result, so the function ends up as the first and
    // sole node.
    QTest::newRow("non-objects dropped silently")
        << QByteArray(R"({"entry_info": {"child_list":
               [5, "x", null, [], true, {"type": "function", "equity_types": []}]}})")
        << true << QList<int>{FunctionType} << QStringList{};
    // Another case, a missing type and a number all give -1. Such nodes are kept, so the positions
    // of the known ones do not shift: five nodes in, five out.
    QTest::newRow("unknown kinds keep their place")
        << QByteArray(R"({"entry_info": {"entry_visible": true, "child_list": [
               {"type": "Function", "title": "A"},
               {"title": "B"},
               {"type": "function", "equity_types": []},
               {"type": 2},
               {"type": "category", "equity_types": [], "child_list": []}]}})")
        << true << QList<int>{-1, -1, FunctionType, -1, CategoryType} << QStringList{};
}

void TestEntryConfigParser::entryLevel()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, visible);
    QFETCH(QList<int>, types);
    QFETCH(QStringList, log);

    // Created ahead of the configuration, so a line logged at any stage of it would be caught.
    LogCapture capture;
    KUIAIEntryConfig config(parseJson(json));
    const EntryInfo& entry = config.entryInfo();

    QCOMPARE(entry.entryVisible, visible);
    QList<int> parsedTypes;
    for (const ConfigInfo& item : entry.childList) {
        // The variant is null exactly for the unknown kinds; a known kind with no values set must
        // still count as present.
        parsedTypes << item.type;
        // A record is a value like any other: callers may test the variant.
        QCOMPARE(item.info.isNull(), item.type == -1);
    }
    QCOMPARE(parsedTypes, types);
    QCOMPARE(capture.formatted(), log);
}

// perCall: the lines of one parse; reparsed: whether each later call parses again.
void TestEntryConfigParser::reparseWhileEmpty_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("perCall");
    QTest::addColumn<bool>("reparsed");
    QTest::addColumn<int>("nodes");

    QTest::newRow("no entry_info") << QByteArray("{}") << QStringList{kEntryError} << true << 0;
    QTest::newRow("no child_list")
        << QByteArray(R"({"entry_info": {}})") << QStringList{kEntryChildListError} << true << 0;
    QTest::newRow("hidden entry without nodes")
        << QByteArray(R"({"entry_info": {"entry_visible": false}})")
        << QStringList{kEntryChildListError} << true << 0;
    // Parsing these is silent, so the log cannot show the repetition here; the row pins that
    // strays neither count as nodes nor warn, however often they are parsed.
    QTest::newRow("only non-objects")
        << QByteArray(R"({"entry_info": {"child_list": [1, 2]}})") << QStringList{} << true << 0;
    // The missing "equity_types" warns once per parse. One line after three calls therefore proves
    // that a list with a node in it is kept and not parsed again.
    QTest::newRow("one node") << QByteArray(
                                     R"({"entry_info": {"child_list": [{"type": "function"}]}})")
                              << QStringList{kEquityError} << false << 1;
    // Even a node of unknown kind makes the list non-empty, so it counts as one node in each of
    // the three calls.
    QTest::newRow("an unknown kind is a node")
        << QByteArray(R"({"entry_info": {"child_list": [{"type": "separator"}]}})") << QStringList{}
        << false << 1;
}

void TestEntryConfigParser::reparseWhileEmpty()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, perCall);
    QFETCH(bool, reparsed);
    QFETCH(int, nodes);

    LogCapture capture;
    KUIAIEntryConfig config(parseJson(json));
    QVERIFY2(capture.lines().isEmpty(), "nothing is parsed at construction");

    const int calls = 3;
    for (int call = 0; call < calls; ++call)
        QCOMPARE(config.entryInfo().childList.size(), nodes);

    QStringList expected;
    // With three calls a repeated parse has to log its lines three times, a held one once.
    for (int call = 0; call < (reparsed ? calls : 1); ++call)
        expected += perCall;
    QCOMPARE(capture.formatted(), expected);
}

void TestEntryConfigParser::entryInfoIsHeld()
{
    // The node matters: with an empty list the next entryInfo() would parse again and could
    // overwrite an edit to the held record.
    KUIAIEntryConfig config(documentWithNode(R"({"type": "function", "equity_types": []})"));
    EntryInfo& entry = config.entryInfo();
    QCOMPARE(&config.entryInfo(), &entry);

    // The entry edits the held record in place, e.g. when it hides the entry.
    entry.entryVisible = false;
    QVERIFY(!config.entryInfo().entryVisible);

    // The document was copied: changing the caller's map afterwards changes nothing.
    QVariantMap document = documentWithNode(R"({"type": "category", "equity_types": []})");
    // The map is cleared before the first entryInfo(), so the parse that follows can succeed only
    // from the configuration's own copy.
    KUIAIEntryConfig copied(document);
    document.clear();
    QCOMPARE(copied.entryInfo().childList.size(), 1);
}

void TestEntryConfigParser::completeFunctionNode()
{
    QStringList log;
    // All keys a function reads are given values unlike their defaults, so one that is not read
    // shows up. "child_list" and "unknown_key" are there to be ignored: the node inside the list
    // lacks "equity_types" and would warn if it were parsed, yet the log must stay empty.
    const ConfigInfo item = parseSingleNode(R"({
        "type": "function",
        "visible": true,
        "enable": true,
        "title": "Polish",
        "content": "Polish the selection",
        "icon": "pubclientIcon://ai_polish",
        "custom_params": {"open_position": "toolbar", "ai_show": "polish"},
        "ai_func_key": "ai_polish",
        "app_id": "app.writer",
        "cmd_id": "CmdPolish",
        "hot_key": "Ctrl+J",
        "tips": {"title": "Polish", "content": "Makes text read better"},
        "equity_types": ["beta_test", "public_test", "commercial_test"],
        "plugin_name": "ktaskpaneltalvo",
        "button_type": "largeIcon",
        "exec_action": "open_taskpanel",
        "is_switch": true,
        "child_list": [{"type": "function"}],
        "unknown_key": 1
    })",
                                            &log);

    QCOMPARE(log, QStringList{});
    QCOMPARE(item.type, FunctionType);
    const FunctionInfo function = item.toFunctionInfo();
    const BaseInfo& base = function.baseInfo;
    QVERIFY(base.visible);
    QVERIFY(base.enable);
    QCOMPARE(base.title, QStringLiteral("Polish"));
    QCOMPARE(base.content, QStringLiteral("Polish the selection"));
    QCOMPARE(base.icon.type, PubClientIcon);
    QCOMPARE(base.icon.path, QStringLiteral("ai_polish"));
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into further macro arguments.
    QCOMPARE(base.customParams, (QVariantMap{{"open_position", QStringLiteral("toolbar")},
                                             {"ai_show", QStringLiteral("polish")}}));
    QCOMPARE(base.aiFuncKey, QStringLiteral("ai_polish"));
    QCOMPARE(base.appId, QStringLiteral("app.writer"));
    QCOMPARE(base.cmdId, QStringLiteral("CmdPolish"));
    QCOMPARE(base.hotKey, QStringLiteral("Ctrl+J"));
    QCOMPARE(base.tips.title, QStringLiteral("Polish"));
    QCOMPARE(base.tips.content, QStringLiteral("Makes text read better"));
    QCOMPARE(base.equityTypes, (QList<EquityType>{BetaTest, PublicTest, CommercialTest}));
    QCOMPARE(function.pluginName, QStringLiteral("ktaskpaneltalvo"));
    QCOMPARE(function.buttonType, LargeIcon);
    QCOMPARE(function.execAction, OpenTaskPanel);
    QVERIFY(function.isSwitch);
    QVERIFY(function.isValid());
}

void TestEntryConfigParser::minimalFunctionNode()
{
    QStringList log;
    // The missing "equity_types" is the sole absence that warns; the other keys fall back
    // silently.
    const ConfigInfo item = parseSingleNode(R"({"type": "function", "title": "Write"})", &log);

    // No "child_list" warning: a function never reads one.
    QCOMPARE(log, QStringList{kEquityError});
    const FunctionInfo function = item.toFunctionInfo();
    QCOMPARE(function.baseInfo.title, QStringLiteral("Write"));
    // A node's flags default to false, unlike the entry's own visibility, which defaults to true.
    QVERIFY(!function.baseInfo.visible);
    QVERIFY(!function.baseInfo.enable);
    // An enum without a value holds -1, which is none of the named enumerators, so it cannot be
    // mistaken for a real action, button or icon.
    QCOMPARE(function.execAction, ExecAction(-1));
    QCOMPARE(function.buttonType, ButtonType(-1));
    QVERIFY(!function.isSwitch);
    QCOMPARE(function.baseInfo.icon.type, IconType(-1));
    // A missing key gives a list with one EquityNone, whereas an empty array gives an empty list;
    // equityTypes() covers both.
    QCOMPARE(function.baseInfo.equityTypes, QList<EquityType>{EquityNone});
    QVERIFY(!function.isValid());
}

// A node's value as its variant map shows it; an invalid expected value means the key is absent.
void TestEntryConfigParser::nodeValues_data()
{
    QTest::addColumn<QByteArray>("node");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");

    // Tips are written back with both keys whatever was read, so the fallback is two empty texts
    // and not an empty map.
    const QVariantMap emptyTips{{"title", QString()}, {"content", QString()}};

    // Several of these nodes lack "equity_types" or "child_list" and so log warnings. The log is
    // not collected here, because just the value under test matters.
    QTest::newRow("visible absent is false")
        << QByteArray(R"({"type": "category"})") << "visible" << QVariant(false);
    QTest::newRow("enable absent is false")
        << QByteArray(R"({"type": "directory"})") << "enable" << QVariant(false);
    QTest::newRow("visible true") << QByteArray(R"({"type": "directory", "visible": true})")
                                  << "visible" << QVariant(true);
    QTest::newRow("enable as a number")
        << QByteArray(R"({"type": "function", "enable": 1})") << "enable" << QVariant(true);
    // Numbers are converted to text: 12 becomes "12", and 1.5 for the hot key further down becomes
    // "1.5".
    QTest::newRow("title as a number")
        << QByteArray(R"({"type": "function", "title": 12})") << "title" << QVariant("12");
    // Keys are matched exactly: a prefix, another case or a longer key is no "title".
    QTest::newRow("titl is not title")
        << QByteArray(R"({"type": "function", "titl": "A"})") << "title" << QVariant("");
    QTest::newRow("Title is not title")
        << QByteArray(R"({"type": "function", "Title": "A"})") << "title" << QVariant("");
    QTest::newRow("titles is not title")
        << QByteArray(R"({"type": "function", "titles": "A"})") << "title" << QVariant("");
    QTest::newRow("title beside titl and titles")
        << QByteArray(R"({"type": "function", "titl": "A", "title": "B", "titles": "C"})")
        << "title" << QVariant("B");
    QTest::newRow("hot_key as a number")
        << QByteArray(R"({"type": "function", "hot_key": 1.5})") << "hot_key" << QVariant("1.5");
    // JSON numbers are read as doubles, hence 2.0 for the 2 in the document.
    QTest::newRow("custom_params kept")
        << QByteArray(R"({"type": "category", "custom_params": {"ai_show": "x", "n": 2}})")
        << "custom_params" << QVariant(QVariantMap{{"ai_show", "x"}, {"n", 2.0}});
    QTest::newRow("custom_params not an object")
        << QByteArray(R"({"type": "function", "custom_params": "x"})") << "custom_params"
        << QVariant(QVariantMap());
    QTest::newRow("tips not an object")
        << QByteArray(R"({"type": "function", "tips": ["t"]})") << "tips" << QVariant(emptyTips);
    QTest::newRow("tips without content")
        << QByteArray(R"({"type": "function", "tips": {"title": "T"}})") << "tips"
        << QVariant(QVariantMap{{"title", "T"}, {"content", QString()}});
    QTest::newRow("exec_action") << QByteArray(R"({"type": "function", "exec_action": "run_app"})")
                                 << "exec_action" << QVariant("run_app");
    // Enum texts are matched exactly, unlike the icon scheme. "Run_App" is no action, and the
    // record writes an unset action back as an empty text, not as "Run_App".
    QTest::newRow("exec_action in other case")
        << QByteArray(R"({"type": "function", "exec_action": "Run_App"})") << "exec_action"
        << QVariant("");
    QTest::newRow("button_type of a function")
        << QByteArray(R"({"type": "function", "button_type": "smallIcon"})") << "button_type"
        << QVariant("smallIcon");
    // Functions and directories both carry a button type; the next row shows that an unknown text
    // gives an empty one, with the key still present.
    QTest::newRow("button_type of a directory")
        << QByteArray(R"({"type": "directory", "button_type": "largeIcon"})") << "button_type"
        << QVariant("largeIcon");
    QTest::newRow("button_type unknown")
        << QByteArray(R"({"type": "directory", "button_type": "hugeIcon"})") << "button_type"
        << QVariant("");
    QTest::newRow("is_switch absent")
        << QByteArray(R"({"type": "function"})") << "is_switch" << QVariant(false);
    QTest::newRow("is_switch") << QByteArray(R"({"type": "function", "is_switch": true})")
                               << "is_switch" << QVariant(true);
    QTest::newRow("have_separator absent")
        << QByteArray(R"({"type": "category"})") << "have_separator" << QVariant(false);
    QTest::newRow("have_separator") << QByteArray(R"({"type": "category", "have_separator": true})")
                                    << "have_separator" << QVariant(true);
    QTest::newRow("plugin_name") << QByteArray(R"({"type": "function", "plugin_name": "p"})")
                                 << "plugin_name" << QVariant("p");
    // From here on the expected value is invalid: a record must not write a key that its kind does
    // not read.
    QTest::newRow("plugin_name ignored by a directory")
        << QByteArray(R"({"type": "directory", "plugin_name": "p"})") << "plugin_name"
        << QVariant();
    QTest::newRow("is_switch ignored by a category")
        << QByteArray(R"({"type": "category", "is_switch": true})") << "is_switch" << QVariant();
    QTest::newRow("have_separator ignored by a directory")
        << QByteArray(R"({"type": "directory", "have_separator": true})") << "have_separator"
        << QVariant();
}

void TestEntryConfigParser::nodeValues()
{
    QFETCH(QByteArray, node);
    QFETCH(QString, key);
    QFETCH(QVariant, value);

    const QVariantMap map = parseSingleNode(node).toVariantMap();
    // Without this check the rows that expect an absent key would also pass for a node that was
    // not parsed at all.
    QVERIFY(!map.isEmpty());
    if (!value.isValid()) {
        QVERIFY(!map.contains(key));
        return;
    }
    // A key that should be there is compared by value.
    QCOMPARE(map.value(key), value);
}

// equity: the "equity_types" JSON value, or empty for an absent key.
void TestEntryConfigParser::equityTypes_data()
{
    // The numbers in the rows are the enum values: 0 none, 1 "beta_test", 2 "public_test" and 4
    // "commercial_test".
    QTest::addColumn<QByteArray>("equity");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<bool>("warned");

    QTest::newRow("absent") << QByteArray() << QList<int>{0} << true;
    // The text "null" puts the key into the node with a JSON null; the default QByteArray of the
    // row above leaves the key out. Both have to end the same way.
    QTest::newRow("null") << QByteArray("null") << QList<int>{0} << true;
    QTest::newRow("a single text") << QByteArray(R"("beta_test")") << QList<int>{0} << true;
    QTest::newRow("an object") << QByteArray(R"({"beta_test": true})") << QList<int>{0} << true;
    // An empty array is a valid answer and not a failure: no types and no warning.
    QTest::newRow("empty array") << QByteArray("[]") << QList<int>{} << false;
    // An unknown text becomes 0 in its own place: "beta_test", "gamma_test", "commercial_test"
    // gives 1, 0, 4, and the list keeps its length without a warning.
    QTest::newRow("unknown text gives none")
        << QByteArray(R"(["beta_test", "gamma_test", "commercial_test"])") << QList<int>{1, 0, 4}
        << false;
    QTest::newRow("duplicates and order kept")
        << QByteArray(R"(["commercial_test", "public_test", "public_test"])") << QList<int>{4, 2, 2}
        << false;
    QTest::newRow("non-texts give none")
        << QByteArray(R"([1, null, {}])") << QList<int>{0, 0, 0} << false;
}

void TestEntryConfigParser::equityTypes()
{
    QFETCH(QByteArray, equity);
    QFETCH(QList<int>, types);
    QFETCH(bool, warned);

    // Every kind reads them; a directory is used here, with children so nothing else warns.
    QByteArray node = R"({"type": "directory", "child_list": [])";
    // The node text is still open at this point, so the key can be appended before the brace
    // closes it. isNull() and not isEmpty() asks whether the row wants the key at all.
    if (!equity.isNull())
        node += R"(, "equity_types": )" + equity;
    node += "}";
    QStringList log;
    const ConfigInfo item = parseSingleNode(node, &log);

    // The enum values are copied into plain integers because the rows hold a QList<int>, a
    // different type from the record's list.
    QList<int> parsed;
    for (EquityType type : item.toDirectoryInfo().baseInfo.equityTypes)
        parsed << type;
    QCOMPARE(parsed, types);
    QCOMPARE(log, warned ? QStringList{kEquityError} : QStringList{});
}

void TestEntryConfigParser::icons_data()
{
    QTest::addColumn<QByteArray>("icon");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("path");

    // 5 is the value of PubClientIcon, the type completeFunctionNode() expects for the same
    // scheme; -1 means that no icon was recognised.
    QTest::newRow("pubclient") << QByteArray(R"("pubclientIcon://ai_writing")") << 5
                               << "ai_writing";
    // The scheme is compared without case, but the path after it keeps its own: "Ai_Writing" is
    // not lowered.
    QTest::newRow("pubclient in other case")
        << QByteArray(R"("PUBCLIENTicon://Ai_Writing")") << 5 << "Ai_Writing";
    // The scheme alone sets the type, so an icon with an empty path differs from an absent one,
    // which has type -1.
    QTest::newRow("pubclient prefix alone") << QByteArray(R"("pubclientIcon://")") << 5 << "";
    QTest::newRow("client scheme not read")
        << QByteArray(R"("clientIcon://ai_writing")") << -1 << "";
    QTest::newRow("https not read") << QByteArray(R"("https://host/a.png")") << -1 << "";
    QTest::newRow("bare path not read") << QByteArray(R"("icons/a.svg")") << -1 << "";
    // The leading space keeps the scheme from standing at the start. The text is not trimmed, so
    // no icon is read.
    QTest::newRow("prefix not at the start")
        << QByteArray(R"(" pubclientIcon://ai_writing")") << -1 << "";
    QTest::newRow("not a text") << QByteArray("5") << -1 << "";
    QTest::newRow("absent") << QByteArray() << -1 << "";
}

void TestEntryConfigParser::icons()
{
    QFETCH(QByteArray, icon);
    QFETCH(int, type);
    QFETCH(QString, path);

    QByteArray node = R"({"type": "function", "equity_types": [])";
    if (!icon.isNull())
        node += R"(, "icon": )" + icon;
    node += "}";
    // The base info is taken as a copy, so it stays usable after the temporary record is gone.
    const BaseInfo base = parseSingleNode(node).toFunctionInfo().baseInfo;

    QCOMPARE(int(base.icon.type), type);
    QCOMPARE(base.icon.path, path);
}

void TestEntryConfigParser::childLists_data()
{
    QTest::addColumn<QByteArray>("node");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("outline");
    QTest::addColumn<QStringList>("log");

    // The types are the enum values: 0 category, 1 directory, 2 function and -1 for an unknown
    // kind. A container without a usable list stays in the tree, empty.
    QTest::newRow("category without child_list")
        << QByteArray(R"({"type": "category", "title": "A", "equity_types": []})") << 0 << "c:A[]"
        << QStringList{kNodeChildListError};
    QTest::newRow("directory without child_list")
        << QByteArray(R"({"type": "directory", "title": "A", "equity_types": []})") << 1 << "d:A[]"
        << QStringList{kNodeChildListError};
    QTest::newRow("child_list null")
        << QByteArray(R"({"type": "directory", "title": "A", "equity_types": [],
                        "child_list": null})")
        << 1 << "d:A[]" << QStringList{kNodeChildListError};
    // The object looks like a node itself. It must not be taken for a list of one, so the category
    // stays empty.
    QTest::newRow("child_list an object")
        << QByteArray(R"({"type": "category", "title": "A", "equity_types": [],
                        "child_list": {"type": "function", "equity_types": []}})")
        << 0 << "c:A[]" << QStringList{kNodeChildListError};
    QTest::newRow("child_list a text")
        << QByteArray(R"({"type": "directory", "title": "A", "equity_types": [],
                        "child_list": "function"})")
        << 1 << "d:A[]" << QStringList{kNodeChildListError};
    QTest::newRow("empty child_list")
        << QByteArray(R"({"type": "directory", "title": "A", "equity_types": [],
                        "child_list": []})")
        << 1 << "d:A[]" << QStringList{};
    QTest::newRow("a number and a node")
        << QByteArray(R"({"type": "category", "title": "A", "equity_types": [], "child_list":
                        [3, {"type": "function", "title": "B", "equity_types": []}]})")
        << 0 << "c:A[f:B]" << QStringList{};
    // The directory inside lacks both "equity_types" and "child_list". Had the function read its
    // list, warnings would follow; the empty log proves that it did not.
    QTest::newRow("a function ignores its child_list")
        << QByteArray(R"({"type": "function", "title": "A", "equity_types": [], "child_list":
                        [{"type": "directory", "title": "B"}]})")
        << 2 << "f:A" << QStringList{};
    // No warning although "equity_types" is missing: the kind is decided first, and nothing more
    // is read from an unknown one.
    QTest::newRow("an unknown kind reads nothing")
        << QByteArray(R"({"type": "group", "title": "A"})") << -1 << "?" << QStringList{};
    // The outer list is fine and the inner directory has none, so exactly one line comes, from the
    // node level and not from the entry.
    QTest::newRow("the warning names the node level")
        << QByteArray(R"({"type": "category", "title": "A", "equity_types": [], "child_list":
                        [{"type": "directory", "title": "B", "equity_types": []}]})")
        << 0 << "c:A[d:B[]]" << QStringList{kNodeChildListError};
}

void TestEntryConfigParser::childLists()
{
    QFETCH(QByteArray, node);
    QFETCH(int, type);
    QFETCH(QString, outline);
    QFETCH(QStringList, log);

    QStringList parsedLog;
    const ConfigInfo item = parseSingleNode(node, &parsedLog);

    QCOMPARE(int(item.type), type);
    // The local variable made by QFETCH hides the function of the same name, so the call needs the
    // leading colons.
    QCOMPARE(::outline({item}), outline);
    QCOMPARE(parsedLog, log);
}

void TestEntryConfigParser::treeOrder()
{
    // Any kind at any level; order is menu order.
    LogCapture capture;
    KUIAIEntryConfig config(parseJson(R"({"entry_info": {"child_list": [
        {"type": "category", "title": "A", "equity_types": [], "child_list": [
            {"type": "function", "title": "A1", "equity_types": []},
            {"type": "directory", "title": "A2", "equity_types": [], "child_list": [
                {"type": "directory", "title": "A21", "equity_types": [], "child_list": [
                    {"type": "function", "title": "A211", "equity_types": []}]},
                {"type": "separator"},
                {"type": "function", "title": "A22", "equity_types": []}]},
            {"type": "category", "title": "A3", "equity_types": [], "child_list": [
                {"type": "function", "title": "A31", "equity_types": []}]}]},
        {"type": "function", "title": "B", "equity_types": []},
        {"type": "directory", "title": "C", "equity_types": [], "child_list": [
            {"type": "category", "title": "C1", "equity_types": [], "child_list": []}]}
    ]}})"));

    // The separator shows as "?" between A21 and A22, so an unknown node holds its place inside a
    // directory too.
    QCOMPARE(outline(config.entryInfo().childList),
             QStringLiteral("c:A[f:A1,d:A2[d:A21[f:A211],?,f:A22],c:A3[f:A31]],f:B,d:C[c:C1[]]"));
    // The separator has no "equity_types" and still logs nothing, as unknown kinds are not read
    // further.
    QCOMPARE(capture.formatted(), QStringList{});
}

void TestEntryConfigParser::roundTrip()
{
    // Every key in the form the records write it back, so any key misread or miswritten shows.
    const QByteArray function = R"({"type": "function", "visible": true, "enable": false,
        "title": "Summary", "content": "Summarise the document",
        "icon": "pubclientIcon://ai_summary", "custom_params": {"open_position": "toolbar"},
        "ai_func_key": "ai_summary", "app_id": "app.summary", "cmd_id": "CmdSummary",
        "hot_key": "Alt+S", "tips": {"title": "Summary", "content": "One paragraph"},
        "equity_types": ["beta_test", "commercial_test"], "plugin_name": "ktaskpaneltalvo",
        "button_type": "smallIcon", "exec_action": "notify_business", "is_switch": false})";
    // The function is nested in the directory and the directory in the category, so one parse and
    // one conversion cover all three kinds and their nesting.
    const QByteArray directory = R"({"type": "directory", "visible": false, "enable": true,
        "title": "More", "content": "", "icon": "pubclientIcon://ai_default",
        "custom_params": {}, "ai_func_key": "", "app_id": "", "cmd_id": "", "hot_key": "",
        "tips": {"title": "", "content": ""}, "equity_types": ["public_test"],
        "button_type": "largeIcon", "child_list": [)" +
                                 function + "]}";
    // The empty icon has to come back as an empty text even though no icon type was recognised.
    // Keys of the other kinds, such as "button_type" or "is_switch", are left out, because a
    // category would not write them and the comparison would fail.
    const QByteArray category = R"({"type": "category", "visible": true, "enable": true,
        "title": "Write", "content": "Writing tools", "icon": "", "custom_params": {"ai_show": "w"},
        "ai_func_key": "", "app_id": "", "cmd_id": "", "hot_key": "",
        "tips": {"title": "Write", "content": "Start writing"}, "equity_types": [],
        "have_separator": true, "child_list": [)" +
                                directory + "]}";

    const ConfigInfo item = parseSingleNode(category);
    // Comparing as JSON objects makes key order and white space irrelevant, while a missing,
    // surplus or changed key still fails.
    const QJsonObject written = QJsonObject::fromVariantMap(item.toVariantMap());
    const QJsonObject original = QJsonDocument::fromJson(category).object();
    QCOMPARE(written, original);
}

void TestEntryConfigParser::atPrefix_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("shown");

    QTest::newRow("leading @ removed") << "@Write"
                                       << "Write";
    // One character is removed, not all leading ones: "@@Write" shows as "@Write", which lets a
    // text begin with a real "@".
    QTest::newRow("only one @ removed") << "@@Write"
                                        << "@Write";
    QTest::newRow("inner @ kept") << "Mail @ home"
                                  << "Mail @ home";
    QTest::newRow("trailing @ kept") << "Write@"
                                     << "Write@";
    // Removing the "@" leaves an empty text, which must not fall back to the written one.
    QTest::newRow("@ alone") << "@"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("non-ASCII") << "@Résumé"
                               << "Résumé";
}

void TestEntryConfigParser::atPrefix()
{
    QFETCH(QString, written);
    QFETCH(QString, shown);

    // Built as a JSON object and not pasted as text, so that characters of the written title are
    // escaped properly.
    const QJsonObject node{{"type", "function"},
                           {"equity_types", QJsonArray()},
                           {"title", written},
                           {"content", written},
                           {"tips", QJsonObject{{"title", written}, {"content", written}}}};
    // The same text goes into the title, the content and both tips in one parse, so the three
    // treatments are compared under equal conditions.
    const BaseInfo base = parseSingleNode(QJsonDocument(node).toJson(QJsonDocument::Compact))
                              .toFunctionInfo()
                              .baseInfo;

    QCOMPARE(base.title, shown);
    QCOMPARE(base.content, shown);
    // Tips are shown as written.
    QCOMPARE(base.tips.title, written);
    QCOMPARE(base.tips.content, written);
}

void TestEntryConfigParser::installedTranslation()
{
    ConfigTranslator translator;
    // Has to be installed before the parse, since the texts are translated while the record is
    // made.
    QVERIFY(QCoreApplication::installTranslator(&translator));

    const BaseInfo base = parseSingleNode(R"({"type": "category", "equity_types": [],
        "child_list": [], "title": "@Write", "content": "Résumé",
        "tips": {"title": "Write", "content": "Write"}})")
                              .toCategoryInfo()
                              .baseInfo;
    // The checks follow after the translator is gone, so the record itself must hold the
    // translated texts and may not look them up later.
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(base.title, QStringLiteral("写作"));
    QCOMPARE(base.content, QStringLiteral("简历"));
    // "Write" has a translation, so its return unchanged proves that tips are not translated.
    QCOMPARE(base.tips.title, QStringLiteral("Write"));
    QCOMPARE(base.tips.content, QStringLiteral("Write"));
    // The title was written as "@Write", but the lookup must use "Write", because the "@" comes
    // off first. The last check rules out a lookup of the raw text as well.
    QVERIFY(translator.asked.contains({"AiEntryContext", "Write"}));
    // The source text goes to the translator as UTF-8 bytes, so a non-ASCII one is found only with
    // that encoding.
    QVERIFY(translator.asked.contains({"AiEntryContext", QString("Résumé").toUtf8()}));
    QVERIFY(!translator.asked.contains({"AiEntryContext", "@Write"}));
}

namespace {
// A chain of containers over one function, depth containers deep, built in code: far deeper
// than a JSON document can be, as a client library or a host may hand it over.
QVariantMap containerChain(int depth)
{
    QVariantMap node{{"type", "function"},
                     {"title", "Leaf"},
                     {"ai_func_key", "ai_leaf"},
                     {"equity_types", QVariantList()}};
    // Built from the inside out, one container per turn, so no recursion is needed. A depth of 2
    // gives a category "1" holding a directory "0" holding the leaf; the outermost title is depth
    // - 1.
    for (int level = 0; level < depth; ++level) {
        node = QVariantMap{{"type", level % 2 ? "category" : "directory"},
                           {"title", QString::number(level)},
                           {"equity_types", QVariantList()},
                           {"child_list", QVariantList{node}}};
    }
    return node;
}

// Qt destroys nested maps recursively; the test's own chain is taken apart level by level,
// also when an assertion returns early.
struct Chain
{
    explicit Chain(int depth) : node(containerChain(depth)) {}
    ~Chain()
    {
        while (!node.isEmpty()) {
            // The child is taken out before the outer map is replaced. Implicit sharing then means
            // that dropping the outer map merely lowers the child's reference count, so one level
            // is destroyed per turn and not the whole chain. The leaf has no "child_list", which
            // gives an empty map and ends the loop.
            QVariantMap child = node.value("child_list").toList().value(0).toMap();
            node = child;
        }
    }
    QVariantMap node;
};

// Node levels below the first, following the first child.
int levelsBelow(ConfigInfo item)
{
    // Walks in a loop and not by recursion, on its own copy of the record, which it replaces with
    // the first child at each step.
    int levels = 0;
    for (QList<ConfigInfo> children = childrenOf(item); !children.isEmpty();
         children = childrenOf(item)) {
        item = children.first();
        ++levels;
    }
    return levels;
}

// The bound is written out as 64 and not taken from the constant, so a change of kMaxNodeDepth
// alone would show here.
const QString kDeepWarning = QStringLiteral(
    "warning\tktalvoclient\t__ai_talvo__>func: `anonymous-namespace'::parseListItem, "
    "warning: nodes nested deeper than 64 levels are left out");
} // namespace

void TestEntryConfigParser::deepChain_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("cut");
    // The chain's containers plus its function are depth + 1 node levels.
    QTest::newRow("63 containers: 64 levels, all kept") << 63 << false;
    // One container more than in the row above makes 65 node levels. The function is the last of
    // them, so it alone is dropped.
    QTest::newRow("64 containers: the function is cut") << 64 << true;
    QTest::newRow("1,500 containers") << 1500 << true;
    // At this depth a walk with one call per level could exhaust the stack. The expected result is
    // that of 64 containers, so the cut has to come before the descent.
    QTest::newRow("100,000 containers") << 100000 << true;
}

void TestEntryConfigParser::deepChain()
{
    QFETCH(int, depth);
    QFETCH(bool, cut);
    // Declared before the configuration, so it is destroyed after it, with its destructor taking
    // the maps apart level by level.
    const Chain chain(depth);
    LogCapture capture;
    {
        // The inner block ends the configuration while the chain still holds the shared maps. The
        // other way round the configuration would drop the last reference, and the nested maps
        // would be destroyed recursively.
        KUIAIEntryConfig config(
            {{"entry_info", QVariantMap{{"child_list", QVariantList{chain.node}}}}});
        const QList<ConfigInfo> top = config.entryInfo().childList;
        QCOMPARE(capture.formatted(), cut ? QStringList{kDeepWarning} : QStringList{});
        // Levels are counted below the first, so 64 kept levels give 63. The uncut row also gives
        // 63, its number of containers.
        QCOMPARE(levelsBelow(top.value(0)), cut ? KUIAIEntryConfig::kMaxNodeDepth - 1 : depth);
        // The leaf is the one function in the chain, so a valid function is found exactly when the
        // chain was not cut.
        QCOMPARE(hasValidFunction(top), !cut);

        // The records convert back to maps as deep as they are.
        QVariantMap map = top.value(0).toVariantMap();
        int levels = 0;
        // Counts the levels in the converted map, which must equal those of the records: the
        // conversion may neither lose nor add one.
        for (; !map.value("child_list").toList().isEmpty(); ++levels)
            map = map.value("child_list").toList().value(0).toMap();
        QCOMPARE(levels, cut ? KUIAIEntryConfig::kMaxNodeDepth - 1 : depth);
    }
}

void TestEntryConfigParser::deepestJsonDocument()
{
    // QJsonDocument refuses more than 1024 levels, and each node costs two (the node and its
    // child_list) after the document's three: 510 nodes is as deep as a JSON document gets.
    const auto chain = [](int depth) {
        QByteArray json = R"({"entry_info": {"child_list": [)";
        for (int level = 0; level < depth; ++level)
            json += R"({"type": "category", "equity_types": [], "child_list": [)";
        for (int level = 0; level < depth; ++level)
            json += "]}";
        return json + "]}}";
    };
    // The sum: 3 levels plus 2 for each of 510 nodes make 1023, within the 1024 allowed; 511 nodes
    // would make 1025.
    const int depth = 510;
    QJsonParseError error;
    // The deeper document must be refused, or 510 would not be the deepest one and the test would
    // miss its purpose.
    QJsonDocument::fromJson(chain(depth + 1), &error);
    QCOMPARE(error.error, QJsonParseError::DeepNesting);
    const QJsonDocument document = QJsonDocument::fromJson(chain(depth), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);

    LogCapture capture;
    KUIAIEntryConfig config(document.object().toVariantMap());
    int levels = 0;
    // Counts the first level too, unlike levelsBelow(), so the result is the full 64 and not 63.
    for (QList<ConfigInfo> list = config.entryInfo().childList; !list.isEmpty();
         list = childrenOf(list.first()))
        ++levels;
    QCOMPARE(levels, KUIAIEntryConfig::kMaxNodeDepth);
    QCOMPARE(capture.formatted(), QStringList{kDeepWarning});
}

namespace {
// Here the namespace is part of the template, so just the function name and the message are filled
// in.
const QString kParserWarning =
    QStringLiteral("warning\tktalvoclient\t__ai_talvo__>func: `anonymous-namespace'::%1, "
                   "warning: %2");
} // namespace

// Texts a button, row or tooltip shows are cut to the longest one can hold, naming the key.
// Texts longer than the documented 1,024 characters are cut between two characters, counted in
// characters: a surrogate pair is one, and never split.
void TestEntryConfigParser::boundedTexts_data()
{
    QTest::addColumn<QString>("key"); // as the warning names it
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("warning"); // empty: none

    // One character for the parser, but two UTF-16 units in a QString, so size() counts it twice.
    // The rows use this to tell the two ways of counting apart.
    const QString emoji = QString::fromUtf8("\xf0\x9f\x98\x80");
    const auto repeated = [](const QString& unit, int times) { return unit.repeated(times); };
    // All four texts have the same bound, and each must name its own key in the warning.
    for (const char* key : {"title", "content", "tips.title", "tips.content"}) {
        QTest::addRow("%s at the bound", key)
            << key << repeated("T", 1024) << repeated("T", 1024) << QString();
        QTest::addRow("%s one beyond", key)
            << key << repeated("T", 1025) << repeated("T", 1024)
            << QStringLiteral("\"%1\" of 1025 characters is cut to 1024").arg(key);
    }
    // 601 characters take 1201 UTF-16 units, so a parser counting units would cut this text, which
    // must stay whole.
    QTest::newRow("600 emoji are 601 characters, kept whole")
        << "title"
        << "A" + repeated(emoji, 600) << "A" + repeated(emoji, 600) << QString();
    // 1 + 1100 gives 1101 characters. The 1024 that are kept are the "A" and 1023 emoji. A cut
    // after 1024 UTF-16 units would land in the middle of a pair, because the "A" shifts the pairs
    // to odd positions.
    QTest::newRow("emoji cut between two of them")
        << "title"
        << "A" + repeated(emoji, 1100) << "A" + repeated(emoji, 1023)
        << "\"title\" of 1101 characters is cut to 1024";
    // The text is over by the final "x" alone, so all 1024 emoji stay although they take 2048
    // units.
    QTest::newRow("emoji at the bound, one beyond in letters")
        << "content" << repeated(emoji, 1024) + "x" << repeated(emoji, 1024)
        << "\"content\" of 1025 characters is cut to 1024";
    QTest::newRow("title of a million") << "title" << repeated("T", 1000000) << repeated("T", 1024)
                                        << "\"title\" of 1000000 characters is cut to 1024";
}

void TestEntryConfigParser::boundedTexts()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QFETCH(QString, warning);
    QJsonObject function = configbuilder::function("f");
    // A key such as "tips.title" names a text inside the "tips" object: the five characters of
    // "tips." are taken off and the rest becomes the key there.
    if (key.startsWith("tips."))
        function.insert("tips", QJsonObject{{key.mid(5), text}});
    else
        function.insert(key, text);
    const QVariantMap document = configbuilder::documentMap({function});
    LogCapture capture;
    KUIAIEntryConfig config(document);
    const BaseInfo base = config.entryInfo().childList.value(0).toFunctionInfo().baseInfo;
    const QString read = key == "title"        ? base.title
                         : key == "content"    ? base.content
                         : key == "tips.title" ? base.tips.title
                                               : base.tips.content;
    // The sizes are compared first and the texts through QVERIFY, so a failure prints two numbers
    // and not texts of up to a million characters.
    QCOMPARE(read.size(), kept.size());
    QVERIFY(read == kept);
    // A text at the bound has to stay silent, and one that is cut has to log a single line with
    // its length before the cut.
    QCOMPARE(capture.formatted(), warning.isEmpty()
                                      ? QStringList()
                                      : QStringList{kParserWarning.arg("parseBaseInfo", warning)});
}

// A list holds as many nodes as a real ribbon or drop-down; the rest is left out, once warned:
// the 256 nodes docs/configuration-format.md promises authors, whatever the code's constant.
void TestEntryConfigParser::boundedChildList_data()
{
    QTest::addColumn<bool>("nested"); // the list of a directory, or the top level
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("strays"); // non-objects among them, which count for nothing

    const int most = 256;
    QTest::newRow("top level at the bound") << false << most << 0;
    QTest::newRow("top level one beyond") << false << most + 1 << 0;
    // 266 elements in all, 10 strays and 256 nodes. No warning may come, as strays do not count
    // towards the bound.
    QTest::newRow("directory at the bound, strays besides") << true << most << 10;
    QTest::newRow("directory of 20,000") << true << 20000 << 0;
}

void TestEntryConfigParser::boundedChildList()
{
    QFETCH(bool, nested);
    QFETCH(int, count);
    QFETCH(int, strays);
    QVariantList list;
    // The strays come first, so a bound on raw elements would lose the last ten nodes and fail the
    // check of the last key.
    for (int i = 0; i < strays; ++i)
        list << i;
    for (int i = 0; i < count; ++i) {
        list << QVariantMap{{"type", "function"},
                            {"ai_func_key", QStringLiteral("f%1").arg(i)},
                            {"equity_types", QVariantList()}};
    }
    // Built in every row, but used only when the list is to sit one level down.
    const QVariantMap directory{
        {"type", "directory"}, {"equity_types", QVariantList()}, {"child_list", list}};
    LogCapture capture;
    KUIAIEntryConfig config(
        {{"entry_info", QVariantMap{{"child_list", nested ? QVariantList{directory} : list}}}});
    const QList<ConfigInfo> top = config.entryInfo().childList;
    const QList<ConfigInfo> kept = nested ? childrenOf(top.value(0)) : top;
    QCOMPARE(kept.size(), qMin(count, 256));
    // The last key shows that the first nodes are kept, in order: of 257 the last one left is
    // "f255". No row has fewer than 256 nodes, so last() has one to return.
    QCOMPARE(kept.last().toFunctionInfo().baseInfo.aiFuncKey,
             QStringLiteral("f%1").arg(kept.size() - 1));
    const QStringList expected{kParserWarning.arg(
        "parseListItem", "a \"child_list\" of more than 256 nodes is cut to its first 256")};
    // The same line is expected for the top level and for a directory, and just once, even with
    // 20,000 nodes.
    QCOMPARE(capture.formatted(), count > 256 ? expected : QStringList());
}

// The moc include has to follow the class, since Q_OBJECT stands in a source file and the
// generated code needs the full definition.
KTALVO_TEST_MAIN(TestEntryConfigParser)
#include "tst_entryconfigparser.moc"
