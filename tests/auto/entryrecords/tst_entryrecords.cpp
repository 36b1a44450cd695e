/*
 * Tests the records that describe an AI entry's menu tree: text and enumeration lookups,
 * conversion to variant maps, typed access, validity, tree walking, reset and delivery through
 * queued signals. Small builder functions wrap a record and its type tag into a ConfigInfo, and
 * nesting their calls makes whole trees. A slot ending in _data fills a table, and the slot of the
 * same name then runs once per row, reading the columns by name. Enumeration values travel through
 * the tables as plain ints, so that values outside the enumerations can be tried too. The tests
 * share constants and builders but no mutable state, so they can run alone or in any order.
 */
#include "config/categoryinfo.h"
#include "config/configinfo.h"
#include "config/configtreewalk.h"
#include "config/directoryinfo.h"
#include "config/entryinfo.h"
#include "config/functioninfo.h"
#include "config/ktalvoentrytypes.h"
#include "config/kuiaientryconfig.h"
#include "ktestmain.h"

#include <QtTest>

// For the tables of cases only.
Q_DECLARE_METATYPE(ConfigInfo)

namespace {
// The type tag and the record in the variant are set together, because the typed views give a
// default record when the two disagree. Fields other than title and key keep their defaults, and
// an empty title or key is how the validity tables make an invalid function.
ConfigInfo functionItem(const QString& title, const QString& key)
{
    FunctionInfo function;
    function.baseInfo.title = title;
    function.baseInfo.aiFuncKey = key;
    return {FunctionType, QVariant::fromValue(function)};
}

// The children are stored by value inside the record, so a tree is built from the inside out and a
// later change to a child's original does not reach the tree.
ConfigInfo directoryItem(const QString& title, const QList<ConfigInfo>& children)
{
    DirectoryInfo directory;
    directory.baseInfo.title = title;
    directory.childList = children;
    return {DirectoryType, QVariant::fromValue(directory)};
}

// The title may be left empty here without making the record invalid, unlike for a directory; the
// validity tables rely on that difference.
ConfigInfo categoryItem(const QString& title, const QList<ConfigInfo>& children)
{
    CategoryInfo category;
    category.baseInfo.title = title;
    category.childList = children;
    return {CategoryType, QVariant::fromValue(category)};
}

// Relies on the defaults of ConfigInfo being a type that is none of the three kinds and a variant
// without a record. The tests expect such a node to give an empty map and to count as a node in
// walks and child lists.
ConfigInfo unknownItem()
{
    return {};
}

// Puts the keys in the same order as withKeys() does, since QCOMPARE on string lists also compares
// positions.
QStringList sortedKeys(const QVariantMap& map)
{
    QStringList keys = map.keys();
    keys.sort();
    return keys;
}

// Has to stay in ascending order, because baseInfoVariantMap() compares it directly with sorted
// keys. A key added to the map of BaseInfo must be added here at its sorted place, and the tests
// for the function, directory and category maps then pick it up through withKeys().
const QStringList kBaseKeys{"ai_func_key",   "app_id", "cmd_id",       "content",
                            "custom_params", "enable", "equity_types", "hot_key",
                            "icon",          "tips",   "title",        "visible"};

// Takes the first list by value, so the shared constant stays as it is. Sorting after the append
// puts new keys in their place: "type" added to the base keys ends up between "title" and
// "visible".
QStringList withKeys(QStringList keys, const QStringList& more)
{
    keys += more;
    keys.sort();
    return keys;
}

// The fields get values that differ from the defaults, so a field lost in a conversion or missed
// by a reset shows up. That is why visible and enable are false: a default record has both true.
BaseInfo filledBaseInfo()
{
    BaseInfo base;
    base.visible = false;
    base.enable = false;
    base.title = QStringLiteral("Polish");
    base.content = QStringLiteral("Polish the selection");
    base.aiFuncKey = QStringLiteral("ai_polish");
    base.appId = QStringLiteral("app.writer");
    base.cmdId = QStringLiteral("CmdPolish");
    base.hotKey = QStringLiteral("Ctrl+J");
    base.icon = {PubClientIcon, QStringLiteral("ai_polish")};
    base.tips = {QStringLiteral("Tip"), QStringLiteral("Tip body")};
    base.customParams = {{QStringLiteral("open_position"), QStringLiteral("toolbar")}};
    base.equityTypes = {BetaTest, CommercialTest};
    return base;
}

// Sends the records through connections made with signature strings, as the menu commands do.
class RecordSender : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    // The parameter types are written as plain names, since the text must match both the SIGNAL()
    // strings in queuedConnections() and the names under which the metatypes are registered. A
    // const reference would still normalise to the same signature, but an alias or a qualified
    // name would not.
    void sigTriggerAIFunc(FunctionInfo function);
    void sigDirectory(DirectoryInfo directory);
    void sigCategory(CategoryInfo category);
};

// Keeps the last record of each kind, so that the test can look at what arrived after the event
// loop has delivered it.
class RecordReceiver : public QObject
{
    Q_OBJECT
public:
    FunctionInfo function;
    DirectoryInfo directory;
    CategoryInfo category;
    // Counts deliveries over the three slots together, which gives the test a single number to
    // wait for.
    int received = 0;

public Q_SLOTS:
    void onTriggerAIFunc(FunctionInfo value)
    {
        function = value;
        ++received;
    }
    void onDirectory(DirectoryInfo value)
    {
        directory = value;
        ++received;
    }
    void onCategory(CategoryInfo value)
    {
        category = value;
        ++received;
    }
};
} // namespace

// Qt Test finds the tests through the private slots, so a new test and its _data partner must both
// be declared in this section; a table function declared elsewhere would not be called.
class TestEntryRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nameLookups_data();
    void nameLookups();
    void iconReferences_data();
    void iconReferences();
    void baseInfoVariantMap();
    void equityTexts_data();
    void equityTexts();
    void functionVariantMap_data();
    void functionVariantMap();
    void configInfoVariantMap_data();
    void configInfoVariantMap();
    void nestedVariantMap();
    void typedViews_data();
    void typedViews();
    void hasValidFunction_data();
    void hasValidFunction();
    void treeWalk_data();
    void treeWalk();
    void treeWalkDepth();
    void recordValidity_data();
    void recordValidity();
    void resets();
    void metaTypeRegistration_data();
    void metaTypeRegistration();
    void queuedConnections();
};

// kind: which lookup; value: the expected enumeration value as an int.
void TestEntryRecords::nameLookups_data()
{
    // Columns must be declared before the first row, and QFETCH has to ask for the same name and
    // type.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    // Configuration types are matched exactly: neither another case nor a leading space is
    // tolerated, and a text without a match gives -1.
    QTest::newRow("category") << "config"
                              << "category" << 0;
    QTest::newRow("directory") << "config"
                               << "directory" << 1;
    QTest::newRow("function") << "config"
                              << "function" << 2;
    QTest::newRow("config capitalised") << "config"
                                        << "Function" << -1;
    QTest::newRow("config empty") << "config"
                                  << "" << -1;
    QTest::newRow("config padded") << "config"
                                   << " category" << -1;

    QTest::newRow("largeIcon") << "button"
                               << "largeIcon" << 0;
    QTest::newRow("smallIcon") << "button"
                               << "smallIcon" << 1;
    QTest::newRow("button other case") << "button"
                                       << "LargeIcon" << -1;
    QTest::newRow("button empty") << "button"
                                  << "" << -1;

    // The numbers fix the position of each action in the enumeration, so reordering the
    // enumerators breaks these rows even if the texts still convert both ways.
    QTest::newRow("run_plugin") << "exec"
                                << "run_plugin" << 0;
    QTest::newRow("notify_business") << "exec"
                                     << "notify_business" << 1;
    QTest::newRow("open_taskpanel") << "exec"
                                    << "open_taskpanel" << 2;
    QTest::newRow("run_app") << "exec"
                             << "run_app" << 3;
    QTest::newRow("trigger_cmd") << "exec"
                                 << "trigger_cmd" << 4;
    QTest::newRow("exec other case") << "exec"
                                     << "Run_App" << -1;
    QTest::newRow("exec empty") << "exec"
                                << "" << -1;

    // Equity types differ from the lookups above in two ways: the values are 1, 2 and 4 instead of
    // consecutive, and an unknown text gives 0 instead of -1.
    QTest::newRow("beta_test") << "equity"
                               << "beta_test" << 1;
    QTest::newRow("public_test") << "equity"
                                 << "public_test" << 2;
    QTest::newRow("commercial_test is 4") << "equity"
                                          << "commercial_test" << 4;
    QTest::newRow("equity unknown gives none") << "equity"
                                               << "gamma_test" << 0;
    QTest::newRow("equity other case gives none") << "equity"
                                                  << "Beta_test" << 0;
    QTest::newRow("equity empty gives none") << "equity"
                                             << "" << 0;
}

// Checks both directions of a lookup in one row. The way back starts from the expected value and
// not from the one just found, so a mistake in one direction does not hide a mistake in the other.
void TestEntryRecords::nameLookups()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, value);

    // No row expects -2, so it cannot be mistaken for the result of a lookup.
    int found = -2;
    QString back;
    if (kind == "config") {
        found = configTypeFromString(text);
        back = configTypeToString(ConfigType(value));
    } else if (kind == "button") {
        found = buttonTypeFromString(text);
        back = buttonTypeToString(ButtonType(value));
    } else if (kind == "exec") {
        found = execActionFromString(text);
        back = execActionToString(ExecAction(value));
    } else {
        // Any kind not named above lands here, so a table row with a misspelt kind would be looked
        // up as an equity type.
        found = equityTypeFromString(text);
        back = equityTypeToString(EquityType(value));
    }
    QCOMPARE(found, value);
    // Values without a text (-1, EquityNone) convert back to an empty string.
    const bool known = kind == "equity" ? value != 0 : value != -1;
    // For a row such as "Run_App", which maps to -1, the way back must give an empty string and
    // not the text that was looked up.
    QCOMPARE(back, known ? text : QString());
}

// Types 0 to 5 have a form of their own: most put a scheme before the path, while 2 passes the
// path through bare. The values -1 and 6 lie just outside on either side and must give an empty
// reference even though a path is set.
void TestEntryRecords::iconReferences_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reference");

    QTest::newRow("http") << 0 << "host/a.png"
                          << "http://host/a.png";
    QTest::newRow("https") << 1 << "host/a.png"
                           << "https://host/a.png";
    QTest::newRow("path is bare") << 2 << "icons/a.svg"
                                  << "icons/a.svg";
    QTest::newRow("client") << 3 << "ai_writing"
                            << "clientIcon://ai_writing";
    QTest::newRow("web") << 4 << "ai_writing"
                         << "webIcon://ai_writing";
    QTest::newRow("pubclient") << 5 << "ai_writing"
                               << "pubclientIcon://ai_writing";
    // The scheme is kept when the path is empty; only the type decides whether a reference is
    // written.
    QTest::newRow("pubclient without path") << 5 << ""
                                            << "pubclientIcon://";
    QTest::newRow("unset type drops the path") << -1 << "ai_writing"
                                               << "";
    QTest::newRow("type past the table drops the path") << 6 << "ai_writing"
                                                        << "";
}

// Goes through the map of the whole record, where the reference is made from the type and path.
// That the "icon" key exists at all is checked in baseInfoVariantMap(), as a missing key would
// read as an empty string here.
void TestEntryRecords::iconReferences()
{
    QFETCH(int, type);
    QFETCH(QString, path);
    QFETCH(QString, reference);

    BaseInfo base;
    base.icon = {IconType(type), path};
    QCOMPARE(base.toVariantMap().value("icon").toString(), reference);
}

void TestEntryRecords::baseInfoVariantMap()
{
    const QVariantMap map = filledBaseInfo().toVariantMap();

    // Comparing the complete key list catches extra keys as well as missing ones, which the single
    // lookups below would not.
    QCOMPARE(sortedKeys(map), kBaseKeys);
    QCOMPARE(map.value("title"), QVariant("Polish"));
    QCOMPARE(map.value("content"), QVariant("Polish the selection"));
    QCOMPARE(map.value("ai_func_key"), QVariant("ai_polish"));
    QCOMPARE(map.value("app_id"), QVariant("app.writer"));
    QCOMPARE(map.value("cmd_id"), QVariant("CmdPolish"));
    QCOMPARE(map.value("hot_key"), QVariant("Ctrl+J"));
    QCOMPARE(map.value("icon"), QVariant("pubclientIcon://ai_polish"));
    QCOMPARE(map.value("visible"), QVariant(false));
    QCOMPARE(map.value("enable"), QVariant(false));
    // Custom parameters stay a map of their own under one key instead of being merged into the
    // outer map, so a parameter name cannot collide with a base key.
    QCOMPARE(map.value("custom_params").toMap(),
             (QVariantMap{{"open_position", QStringLiteral("toolbar")}}));
    QCOMPARE(map.value("tips").toMap(), (QVariantMap{{"title", QStringLiteral("Tip")},
                                                     {"content", QStringLiteral("Tip body")}}));
    // Equity types leave the record as texts, in the order in which they were stored.
    QCOMPARE(map.value("equity_types").toStringList(),
             (QStringList{"beta_test", "commercial_test"}));

    // A default record still carries every key, tips included.
    const QVariantMap empty = BaseInfo().toVariantMap();
    QCOMPARE(sortedKeys(empty), kBaseKeys);
    QCOMPARE(empty.value("visible"), QVariant(true));
    QCOMPARE(empty.value("tips").toMap(),
             (QVariantMap{{"title", QString()}, {"content", QString()}}));
    // The unset icon gives an empty string and not a bare scheme, so readers of the map can test
    // it for emptiness.
    QCOMPARE(empty.value("icon"), QVariant(QString()));
}

void TestEntryRecords::equityTexts_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QStringList>("texts");

    // The value 3 is 1 and 2 combined as bits, yet it is not split into two texts. It gives one
    // empty text, so the output list keeps the length of the input.
    QTest::newRow("3 is not a phase")
        << QList<int>{1, 3, 4} << QStringList{"beta_test", "", "commercial_test"};
    // A list holding only 0 gives one empty string, which differs from the empty list in the last
    // row.
    QTest::newRow("none alone") << QList<int>{0} << QStringList{""};
    QTest::newRow("order and duplicates kept")
        << QList<int>{4, 2, 2, 1}
        << QStringList{"commercial_test", "public_test", "public_test", "beta_test"};
    QTest::newRow("empty") << QList<int>{} << QStringList{};
}

// Fills a FunctionInfo instead of a bare BaseInfo, so the texts are also shown to survive the step
// from the base map to the function map.
void TestEntryRecords::equityTexts()
{
    QFETCH(QList<int>, values);
    QFETCH(QStringList, texts);

    FunctionInfo function;
    for (int value : values)
        function.baseInfo.equityTypes << EquityType(value);
    QCOMPARE(function.toVariantMap().value("equity_types").toStringList(), texts);
}

// An action runs from 0 to 4 and a button type from 0 to 1. The first and last rows step over both
// ends, with -1 and with 5 and 2, and expect empty texts instead of a wrong table entry.
void TestEntryRecords::functionVariantMap_data()
{
    QTest::addColumn<int>("execAction");
    QTest::addColumn<int>("buttonType");
    QTest::addColumn<bool>("isSwitch");
    QTest::addColumn<QString>("execText");
    QTest::addColumn<QString>("buttonText");

    QTest::newRow("unset") << -1 << -1 << false << ""
                           << "";
    QTest::newRow("run_plugin large") << 0 << 0 << false << "run_plugin"
                                      << "largeIcon";
    QTest::newRow("notify_business small") << 1 << 1 << true << "notify_business"
                                           << "smallIcon";
    QTest::newRow("open_taskpanel") << 2 << 1 << false << "open_taskpanel"
                                    << "smallIcon";
    QTest::newRow("run_app") << 3 << 0 << true << "run_app"
                             << "largeIcon";
    QTest::newRow("trigger_cmd") << 4 << -1 << false << "trigger_cmd"
                                 << "";
    QTest::newRow("values past the tables") << 5 << 2 << false << ""
                                            << "";
}

void TestEntryRecords::functionVariantMap()
{
    QFETCH(int, execAction);
    QFETCH(int, buttonType);
    QFETCH(bool, isSwitch);
    QFETCH(QString, execText);
    QFETCH(QString, buttonText);

    FunctionInfo function;
    function.baseInfo = filledBaseInfo();
    function.execAction = ExecAction(execAction);
    function.buttonType = ButtonType(buttonType);
    function.isSwitch = isSwitch;
    function.pluginName = QStringLiteral("ktaskpaneltalvo");

    const QVariantMap map = function.toVariantMap();
    // Twelve base keys and four of the function's own: the "type" key is absent here, since it is
    // added only when the record is converted through ConfigInfo.
    QCOMPARE(sortedKeys(map),
             withKeys(kBaseKeys, {"exec_action", "plugin_name", "button_type", "is_switch"}));
    QCOMPARE(map.value("exec_action"), QVariant(execText));
    QCOMPARE(map.value("button_type"), QVariant(buttonText));
    QCOMPARE(map.value("is_switch"), QVariant(isSwitch));
    QCOMPARE(map.value("plugin_name"), QVariant("ktaskpaneltalvo"));
    // The common part is carried unchanged.
    const QVariantMap base = function.baseInfo.toVariantMap();
    // Walks the base map and not the function map, so the four added keys need no exception. An
    // added key that overwrote a base key with another value would fail here.
    for (auto it = base.cbegin(); it != base.cend(); ++it)
        QCOMPARE(map.value(it.key()), it.value());
}

void TestEntryRecords::configInfoVariantMap_data()
{
    QTest::addColumn<ConfigInfo>("item");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("type");

    // These two fields get values other than their defaults, so configInfoVariantMap() can tell a
    // copied field from one that was left at its default.
    DirectoryInfo directory;
    directory.buttonType = SmallIcon;
    CategoryInfo category;
    category.haveSeparator = true;

    // A function has no "child_list" key, whereas directories and categories carry one even when
    // they have no children.
    QTest::newRow("function") << functionItem("Write", "ai_writing")
                              << withKeys(kBaseKeys, {"exec_action", "plugin_name", "button_type",
                                                      "is_switch", "type"})
                              << "function";
    QTest::newRow("directory without children")
        << ConfigInfo{DirectoryType, QVariant::fromValue(directory)}
        << withKeys(kBaseKeys, {"button_type", "type", "child_list"}) << "directory";
    QTest::newRow("category without children")
        << ConfigInfo{CategoryType, QVariant::fromValue(category)}
        << withKeys(kBaseKeys, {"have_separator", "type", "child_list"}) << "category";
    QTest::newRow("unknown kind") << unknownItem() << QStringList() << "";
    // The type tag decides, not the content: with the unknown type 7 the map stays empty although
    // the variant holds a complete category.
    QTest::newRow("unknown kind holding a record")
        << ConfigInfo{ConfigType(7), QVariant::fromValue(category)} << QStringList() << "";
}

void TestEntryRecords::configInfoVariantMap()
{
    QFETCH(ConfigInfo, item);
    QFETCH(QStringList, keys);
    QFETCH(QString, type);

    const QVariantMap map = item.toVariantMap();
    QCOMPARE(sortedKeys(map), keys);
    // An empty key list marks the rows of unknown kind, which have no "type" or children left to
    // check.
    if (keys.isEmpty())
        return;
    QCOMPARE(map.value("type"), QVariant(type));
    if (type == "directory")
        QCOMPARE(map.value("button_type"), QVariant("smallIcon"));
    if (type == "category")
        QCOMPARE(map.value("have_separator"), QVariant(true));
    if (map.contains("child_list")) {
        // The stored type is checked before the conversion, because toList() would also give an
        // empty list for an invalid variant and so hide a missing list.
        QCOMPARE(map.value("child_list").userType(), int(QMetaType::QVariantList));
        QVERIFY(map.value("child_list").toList().isEmpty());
    }
}

// Follows a tree of three levels through the recursive conversion: the category holds a function,
// an unknown node and a directory, and the directory holds two functions. Order and depth must
// both come through.
void TestEntryRecords::nestedVariantMap()
{
    const ConfigInfo tree =
        categoryItem("Write", {functionItem("Draft", "ai_draft"), unknownItem(),
                               directoryItem("More", {functionItem("Expand", "ai_expand"),
                                                      functionItem("Shorten", "ai_shorten")})});

    const QVariantList top = tree.toVariantMap().value("child_list").toList();
    // The count includes the unknown node. Dropping it would give 2 and shift the directory from
    // index 2 to index 1.
    QCOMPARE(top.size(), 3);
    QCOMPARE(top.at(0).toMap().value("ai_func_key"), QVariant("ai_draft"));
    // Unknown kinds keep their place as empty maps.
    QCOMPARE(top.at(1).userType(), int(QMetaType::QVariantMap));
    QVERIFY(top.at(1).toMap().isEmpty());
    const QVariantMap more = top.at(2).toMap();
    QCOMPARE(more.value("type"), QVariant("directory"));
    const QVariantList inner = more.value("child_list").toList();
    QCOMPARE(inner.size(), 2);
    QCOMPARE(inner.at(0).toMap().value("ai_func_key"), QVariant("ai_expand"));
    QCOMPARE(inner.at(1).toMap().value("ai_func_key"), QVariant("ai_shorten"));
    QCOMPARE(inner.at(1).toMap().value("type"), QVariant("function"));
}

// view: which typed view is taken; title: the title it yields; children: its child count.
void TestEntryRecords::typedViews_data()
{
    QTest::addColumn<ConfigInfo>("item");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("children");

    // The three items are nested in each other, so the expected child counts follow from here: 1
    // for the directory and 2 for the category. Only direct children count, so the function inside
    // the directory adds nothing to the category.
    const ConfigInfo function = functionItem("Write", "ai_writing");
    const ConfigInfo directory = directoryItem("More", {function});
    const ConfigInfo category = categoryItem("Group", {function, directory});

    QTest::newRow("function as function") << function << "function"
                                          << "Write" << 0;
    QTest::newRow("directory as directory") << directory << "directory"
                                            << "More" << 1;
    QTest::newRow("category as category") << category << "category"
                                          << "Group" << 2;
    // Asking for another view than the item's own kind is allowed and gives a default record, not
    // a partly filled one, even though function, directory and category share the same base
    // fields.
    QTest::newRow("function as directory") << function << "directory"
                                           << "" << 0;
    QTest::newRow("function as category") << function << "category"
                                          << "" << 0;
    QTest::newRow("category as function") << category << "function"
                                          << "" << 0;
    QTest::newRow("directory as category") << directory << "category"
                                           << "" << 0;
    QTest::newRow("unknown as function") << unknownItem() << "function"
                                         << "" << 0;
    // The type tag and the stored record must both fit the view. Here the tag says category but
    // the variant holds a function, so the category view is a default record; in the next row the
    // tag fits but there is no record.
    QTest::newRow("type and record disagree")
        << ConfigInfo{CategoryType, function.info} << "category"
        << "" << 0;
    QTest::newRow("record missing") << ConfigInfo{DirectoryType, QVariant()} << "directory"
                                    << "" << 0;
}

// Checks the two ways to reach a record, toFunctionInfo() and functionRecord() and their
// counterparts, against the same expectations, so they cannot drift apart. The common fields are
// gathered in base and compared once after the branches.
void TestEntryRecords::typedViews()
{
    QFETCH(ConfigInfo, item);
    QFETCH(QString, view);
    QFETCH(QString, title);
    QFETCH(int, children);

    BaseInfo base;
    int childCount = 0;
    if (view == "function") {
        const FunctionInfo function = item.toFunctionInfo();
        base = function.baseInfo;
        // An empty title doubles as the sign that a default record is expected, so a row with a
        // real but untitled record would not fit this table.
        if (title.isEmpty()) {
            QCOMPARE(function.execAction, ExecAction(-1));
            QCOMPARE(function.buttonType, ButtonType(-1));
            QVERIFY(!function.isSwitch);
        }
        QCOMPARE(item.functionRecord().baseInfo.title, title);
    } else if (view == "directory") {
        const DirectoryInfo directory = item.toDirectoryInfo();
        base = directory.baseInfo;
        childCount = directory.childList.size();
        if (title.isEmpty())
            QCOMPARE(directory.buttonType, ButtonType(-1));
        QCOMPARE(item.directoryRecord().baseInfo.title, title);
        QCOMPARE(item.directoryRecord().childList.size(), children);
    } else {
        const CategoryInfo category = item.toCategoryInfo();
        base = category.baseInfo;
        childCount = category.childList.size();
        if (title.isEmpty())
            QVERIFY(!category.haveSeparator);
        QCOMPARE(item.categoryRecord().baseInfo.title, title);
        QCOMPARE(item.categoryRecord().childList.size(), children);
    }
    QCOMPARE(base.title, title);
    QCOMPARE(childCount, children);
    if (title.isEmpty()) {
        // A default record: shown, enabled, no icon.
        QVERIFY(base.visible);
        QVERIFY(base.enable);
        QCOMPARE(base.icon.type, IconType(-1));
        QVERIFY(base.equityTypes.isEmpty());
    }
}

// The rows pin down three rules: a function needs both a title and a key, a directory needs a
// title and a valid function somewhere below it, and a category needs only the valid function.
void TestEntryRecords::hasValidFunction_data()
{
    QTest::addColumn<QList<ConfigInfo>>("list");
    QTest::addColumn<bool>("valid");

    const ConfigInfo valid = functionItem("Write", "ai_writing");

    QTest::newRow("empty list") << QList<ConfigInfo>{} << false;
    QTest::newRow("valid function") << QList<ConfigInfo>{valid} << true;
    QTest::newRow("function without key") << QList<ConfigInfo>{functionItem("Write", "")} << false;
    QTest::newRow("function without title")
        << QList<ConfigInfo>{functionItem("", "ai_writing")} << false;
    QTest::newRow("untitled directory hides its function")
        << QList<ConfigInfo>{directoryItem("", {valid})} << false;
    QTest::newRow("titled directory") << QList<ConfigInfo>{directoryItem("More", {valid})} << true;
    QTest::newRow("untitled category") << QList<ConfigInfo>{categoryItem("", {valid})} << true;
    QTest::newRow("empty category") << QList<ConfigInfo>{categoryItem("Group", {})} << false;
    // The second item holds a valid function record, but its type 9 is unknown, so the record is
    // not considered.
    QTest::newRow("unknown kinds are skipped")
        << QList<ConfigInfo>{unknownItem(), ConfigInfo{ConfigType(9), valid.info}} << false;
    // Three invalid siblings come before the valid one, so a search that gave up at the first
    // failure would return false.
    QTest::newRow("found after invalid siblings")
        << QList<ConfigInfo>{unknownItem(), functionItem("Write", ""), directoryItem("", {valid}),
                             valid}
        << true;
    // The path to the function is untitled category, directory A, untitled category, directory B.
    // Both directories have titles, so nothing on the way blocks it; in the next row the inner
    // directory has none and the same kind of search fails.
    QTest::newRow("deep in categories and directories")
        << QList<ConfigInfo>{categoryItem(
               "", {directoryItem("A", {categoryItem("", {directoryItem("B", {valid})})})})}
        << true;
    QTest::newRow("untitled directory deep down")
        << QList<ConfigInfo>{categoryItem("", {directoryItem("A", {directoryItem("", {valid})})})}
        << false;
    // The tag makes this node a function, so the valid function stored inside its directory record
    // is not found.
    QTest::newRow("function type holding a directory")
        << QList<ConfigInfo>{ConfigInfo{FunctionType, directoryItem("More", {valid}).info}}
        << false;
}

void TestEntryRecords::hasValidFunction()
{
    QFETCH(QList<ConfigInfo>, list);
    QFETCH(bool, valid);

    // The leading :: is needed because this slot has the same name as the free function; without
    // it the call would resolve to the slot, which takes no arguments.
    QCOMPARE(::hasValidFunction(list), valid);
}

// The tree: category A (function a1, directory B (functions b1, b2), function a2), a node of
// unknown kind, category C (function c1), and a category whose record is a function's. Each
// visit is written "node<parent", "-" standing for no parent and "?" for a nameless node.
// skip: the node whose children are left out; stopAt: the node that ends the walk.
void TestEntryRecords::treeWalk_data()
{
    QTest::addColumn<QString>("skip");
    QTest::addColumn<QString>("stopAt");
    QTest::addColumn<QStringList>("visits");
    QTest::addColumn<bool>("stopped");

    QTest::newRow("each node before its children, siblings in order")
        << ""
        << ""
        << QStringList{"A<-", "a1<A", "B<A", "b1<B", "b2<B", "a2<A", "?<-", "C<-", "c1<C", "?<-"}
        << false;
    // The skipped node is still visited itself: "B<A" stays, only b1 and b2 disappear, and the
    // walk goes on with a2.
    QTest::newRow("a skipped node's children are left out")
        << "B"
        << "" << QStringList{"A<-", "a1<A", "B<A", "a2<A", "?<-", "C<-", "c1<C", "?<-"} << false;
    // Stopping at b1 leaves out its sibling b2, then a2 one level up, and also the remaining
    // top-level nodes. The result true tells the caller that the walk was cut short.
    QTest::newRow("a stop ends every level of the walk")
        << ""
        << "b1" << QStringList{"A<-", "a1<A", "B<A", "b1<B"} << true;
    QTest::newRow("a stop at a container visits none of its children")
        << ""
        << "C" << QStringList{"A<-", "a1<A", "B<A", "b1<B", "b2<B", "a2<A", "?<-", "C<-"} << true;
}

void TestEntryRecords::treeWalk()
{
    QFETCH(QString, skip);
    QFETCH(QString, stopAt);
    QFETCH(QStringList, visits);
    QFETCH(bool, stopped);

    // The last node is tagged as a category but holds a function's record, so the category view
    // gives an empty title and no children. It appears as "?<-", just like the unknown node.
    const QList<ConfigInfo> tree{
        categoryItem("A", {functionItem("a1", "k1"),
                           directoryItem("B", {functionItem("b1", "k2"), functionItem("b2", "k3")}),
                           functionItem("a2", "k4")}),
        unknownItem(),
        categoryItem("C", {functionItem("c1", "k5")}),
        ConfigInfo{CategoryType, functionItem("x", "k6").info},
    };
    // Gives a non-empty text for any node, with "?" where there is no title. The empty skip and
    // stopAt columns therefore match no node and simply switch the feature off.
    const auto name = [](const ConfigInfo* node) {
        if (!node)
            return QStringLiteral("-");
        QString title;
        if (node->type == CategoryType)
            title = node->categoryRecord().baseInfo.title;
        else if (node->type == DirectoryType)
            title = node->directoryRecord().baseInfo.title;
        else if (node->type == FunctionType)
            title = node->functionRecord().baseInfo.title;
        return title.isEmpty() ? QStringLiteral("?") : title;
    };
    QStringList seen;
    const bool result = walkConfigTree(tree, [&](const ConfigInfo& node, const ConfigInfo* parent) {
        // The visit is recorded before the decision is made, so the node that stops the walk or
        // has its children skipped still appears in the list.
        seen << name(&node) + QLatin1Char('<') + name(parent);
        if (name(&node) == stopAt)
            return WalkStep::Stop;
        // Descending into a function or an unknown node finds nothing below it.
        return name(&node) == skip ? WalkStep::Skip : WalkStep::Descend;
    });
    QCOMPARE(seen, visits);
    QCOMPARE(result, stopped);
    // With no nodes the callback is not called, so its Stop has no effect and the walk reports
    // that it was not stopped.
    QVERIFY(!walkConfigTree(QList<ConfigInfo>(),
                            [](const ConfigInfo&, const ConfigInfo*) { return WalkStep::Stop; }));
}

// The walk sets no depth limit of its own: records built by hand may nest deeper than the
// parser keeps.
void TestEntryRecords::treeWalkDepth()
{
    const int depth = 3 * KUIAIEntryConfig::kMaxNodeDepth;
    ConfigInfo node = functionItem("bottom", "k");
    // Each round wraps the tree built so far in one more directory, so the function ends up at the
    // bottom and the directory made last at the top.
    for (int level = 0; level < depth; ++level)
        node = directoryItem(QString::number(level), {node});
    int visited = 0;
    int deepest = 0;
    // Uses node addresses as keys, which works only because the walk passes references to the
    // nodes in the tree and hands the same address on as parent. Given copies, the lookup of a
    // parent would yield 0 and the deepest level would come out too small.
    QHash<const ConfigInfo*, int> levels;
    // The temporary list lives until the call returns, so the addresses collected in levels stay
    // valid during the whole walk.
    walkConfigTree(QList<ConfigInfo>{node}, [&](const ConfigInfo& item, const ConfigInfo* parent) {
        const int level = parent ? levels.value(parent) + 1 : 0;
        levels.insert(&item, level);
        deepest = qMax(deepest, level);
        ++visited;
        return WalkStep::Descend;
    });
    // There is one directory per level plus the function: with a depth of 2 the directories would
    // be at levels 0 and 1 and the function at level 2, giving 3 visits and a deepest level of 2.
    QCOMPARE(visited, depth + 1);
    QCOMPARE(deepest, depth);
}

// Holds isValid() of the single records to the same rules that hasValidFunction() applies to a
// list, so a change of a rule has to be made in both tables.
void TestEntryRecords::recordValidity_data()
{
    QTest::addColumn<ConfigInfo>("item");
    QTest::addColumn<bool>("valid");

    const ConfigInfo valid = functionItem("Write", "ai_writing");

    QTest::newRow("function") << valid << true;
    QTest::newRow("function with title only") << functionItem("Write", "") << false;
    QTest::newRow("function with key only") << functionItem("", "ai_writing") << false;
    QTest::newRow("directory") << directoryItem("More", {valid}) << true;
    QTest::newRow("directory without title") << directoryItem("", {valid}) << false;
    QTest::newRow("directory without valid child")
        << directoryItem("More", {functionItem("Write", "")}) << false;
    QTest::newRow("category without title") << categoryItem("", {valid}) << true;
    QTest::newRow("category without children") << categoryItem("Group", {}) << false;
}

void TestEntryRecords::recordValidity()
{
    QFETCH(ConfigInfo, item);
    QFETCH(bool, valid);

    switch (item.type) {
    case FunctionType:
        QCOMPARE(item.toFunctionInfo().isValid(), valid);
        break;
    case DirectoryType:
        QCOMPARE(item.toDirectoryInfo().isValid(), valid);
        break;
    case CategoryType:
        QCOMPARE(item.toCategoryInfo().isValid(), valid);
        break;
    default:
        // The table has no item of unknown kind, so arriving here means that a builder set the
        // wrong type tag.
        QFAIL("unexpected kind");
    }
}

// A reset does not bring back a default record: some fields are cleared and others survive. The
// fields are first set to values other than their defaults, so both groups can be told apart
// afterwards.
void TestEntryRecords::resets()
{
    FunctionInfo function;
    function.baseInfo = filledBaseInfo();
    function.isSwitch = true;
    function.buttonType = SmallIcon;
    function.execAction = RunApp;
    function.pluginName = QStringLiteral("ktaskpaneltalvo");

    function.reset();

    const BaseInfo& base = function.baseInfo;
    QVERIFY(base.visible);
    QVERIFY(base.enable);
    QVERIFY(base.title.isEmpty());
    QVERIFY(base.content.isEmpty());
    QVERIFY(base.aiFuncKey.isEmpty());
    QCOMPARE(base.icon.type, IconType(-1));
    QVERIFY(base.icon.path.isEmpty());
    QVERIFY(base.customParams.isEmpty());
    QVERIFY(base.equityTypes.isEmpty());
    // Kept on purpose.
    QCOMPARE(base.appId, QStringLiteral("app.writer"));
    QCOMPARE(base.cmdId, QStringLiteral("CmdPolish"));
    QCOMPARE(base.hotKey, QStringLiteral("Ctrl+J"));
    QCOMPARE(base.tips.title, QStringLiteral("Tip"));
    QCOMPARE(base.tips.content, QStringLiteral("Tip body"));
    // The button type also survives, although a default record has -1 here. Code that reuses a
    // record after a reset must set it anew if the old value no longer applies.
    QCOMPARE(function.buttonType, SmallIcon);

    QCOMPARE(function.execAction, ExecAction(-1));
    QVERIFY(function.pluginName.isEmpty());
    QVERIFY(!function.isSwitch);

    // The entry starts out hidden and with children, one of them of unknown kind; the reset must
    // make it visible again and drop them all.
    EntryInfo entry;
    entry.entryVisible = false;
    entry.childList = {functionItem("Write", "ai_writing"), unknownItem()};
    entry.reset();
    QVERIFY(entry.entryVisible);
    QVERIFY(entry.childList.isEmpty());
}

// The ids come from the compile-time side, so the test can compare them with what a lookup by name
// finds at run time.
void TestEntryRecords::metaTypeRegistration_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("id");

    QTest::newRow("FunctionInfo") << QByteArray("FunctionInfo") << qMetaTypeId<FunctionInfo>();
    QTest::newRow("DirectoryInfo") << QByteArray("DirectoryInfo") << qMetaTypeId<DirectoryInfo>();
    QTest::newRow("CategoryInfo") << QByteArray("CategoryInfo") << qMetaTypeId<CategoryInfo>();
}

void TestEntryRecords::metaTypeRegistration()
{
    QFETCH(QByteArray, name);
    QFETCH(int, id);

    // Called twice, since more than one user may register the types; the second call must leave
    // names and ids as they are.
    registerEntryMetaTypes();
    registerEntryMetaTypes();

    QCOMPARE(QMetaType::type(name.constData()), id);
    QCOMPARE(QByteArray(QMetaType::typeName(id)), name);
    // Compares the complete set of flags, so declaring a record type as movable, for instance,
    // would add a flag and fail here.
    QCOMPARE(QMetaType::typeFlags(id),
             QMetaType::TypeFlags(QMetaType::NeedsConstruction | QMetaType::NeedsDestruction |
                                  QMetaType::WasDeclaredAsMetaType));
}

void TestEntryRecords::queuedConnections()
{
    // Has to come before the connections: a queued connection made from signature strings looks up
    // its argument types by name and is refused if one is unknown.
    registerEntryMetaTypes();
    RecordSender sender;
    RecordReceiver receiver;
    // Strings are matched only at run time, so a wrong signature compiles and merely gives an
    // invalid connection. Checking the result makes that a failure here and not a timeout later.
    QVERIFY(connect(&sender, SIGNAL(sigTriggerAIFunc(FunctionInfo)), &receiver,
                    SLOT(onTriggerAIFunc(FunctionInfo)), Qt::QueuedConnection));
    QVERIFY(connect(&sender, SIGNAL(sigDirectory(DirectoryInfo)), &receiver,
                    SLOT(onDirectory(DirectoryInfo)), Qt::QueuedConnection));
    QVERIFY(connect(&sender, SIGNAL(sigCategory(CategoryInfo)), &receiver,
                    SLOT(onCategory(CategoryInfo)), Qt::QueuedConnection));

    FunctionInfo function = functionItem("Write", "ai_writing").toFunctionInfo();
    function.execAction = OpenTaskPanel;
    const ConfigInfo directory = directoryItem("More", {functionItem("Expand", "ai_expand")});
    const ConfigInfo category = categoryItem("Group", {directory});
    Q_EMIT sender.sigTriggerAIFunc(function);
    Q_EMIT sender.sigDirectory(directory.toDirectoryInfo());
    Q_EMIT sender.sigCategory(category.toCategoryInfo());
    // The sender's copy changing after the emit must not reach the queued copy.
    function.baseInfo.title = QStringLiteral("Changed");
    // Nothing may have arrived yet, as queued slots run only once the event loop gets control. A
    // direct connection would already show 3 here.
    QCOMPARE(receiver.received, 0);

    // Runs the event loop until the three records are delivered or the time limit is reached.
    QTRY_COMPARE(receiver.received, 3);
    QCOMPARE(receiver.function.baseInfo.title, QStringLiteral("Write"));
    QCOMPARE(receiver.function.baseInfo.aiFuncKey, QStringLiteral("ai_writing"));
    QCOMPARE(receiver.function.execAction, OpenTaskPanel);
    QCOMPARE(receiver.directory.baseInfo.title, QStringLiteral("More"));
    QCOMPARE(receiver.directory.childList.size(), 1);
    QCOMPARE(receiver.directory.childList.first().toFunctionInfo().baseInfo.aiFuncKey,
             QStringLiteral("ai_expand"));
    const QList<ConfigInfo> groupChildren = receiver.category.childList;
    QCOMPARE(groupChildren.size(), 1);
    // A directory is valid only with a title and a valid function below it, so this one check
    // shows that the function two levels under the category also survived the queue.
    QVERIFY(groupChildren.first().toDirectoryInfo().isValid());
}

KTALVO_TEST_MAIN(TestEntryRecords)
#include "tst_entryrecords.moc"
