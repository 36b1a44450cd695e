/*
 * Checks the entry configurations that ship with the module against what the running code makes of
 * them. Each document comes either from the assistant of the default profile or from a registered
 * resource, and then passes through the real parser, the visibility rules, the shipped translation
 * and the icon resource. The helpers return lists of problems instead of failing, so one run
 * reports every problem they found in a document. The same helpers are then run on small broken
 * documents, which shows that an empty list means something. Translation and resources are loaded
 * once in initTestCase, and the checks depend on them.
 */
#include "configbuilder.h"
#include "fakehostquery.h"
#include "ktestmain.h"
#include "logcapture.h"
#include "profilebuilder.h"

#include "common/ktalvosdkhostquery.h"
#include "config/categoryinfo.h"
#include "config/directoryinfo.h"
#include "config/functioninfo.h"
#include "config/kuiaientryconfig.h"
#include "rules/ktalvoentrykcommonaiutil.h"

#include "app/kcoreapplication.h"
#include "app/kxapplication.h"
#include "assistant/ktalvomanager.h"
#include "assistant/ktalvoservice.h"
#include "runtime/khostprofile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QResource>
#include <QTranslator>
#include <functional>

namespace {
// The context the texts are looked up under; translate() finds nothing if it differs from the one
// in the .qm file.
const char kContext[] = "AiEntryContext";
const QString kIconScheme = QStringLiteral("pubclientIcon://");

QString addonsDir()
{
    // Empty when the variable is unset, which initTestCase turns into a failure before a path is
    // built from it.
    return qEnvironmentVariable("KHOST_ADDONS_DIR");
}

// Names a node by the keys leading to it, for messages and as the map key of hiddenNodes: key "f"
// under parent "cat" gives "cat/f", and a top node is just its key.
QString nodePath(const QString& parent, const QVariantMap& node)
{
    const QString key = node.value("ai_func_key").toString();
    return parent.isEmpty() ? key : parent + '/' + key;
}

// Every node of a configuration document as written, depth first, with its path of keys.
void forEachNode(const QVariantList& list, const QString& parent,
                 const std::function<void(const QVariantMap&, const QString&)>& visit)
{
    for (const QVariant& element : list) {
        const QVariantMap node = element.toMap();
        const QString path = nodePath(parent, node);
        visit(node, path);
        // A node without "child_list" gives an empty list here, which ends the recursion.
        forEachNode(node.value("child_list").toList(), path, visit);
    }
}

// A missing "entry_info" or "child_list" yields an empty list, not an error, so callers that need
// nodes have to test for that themselves.
QVariantList topNodes(const QVariantMap& document)
{
    return document.value("entry_info").toMap().value("child_list").toList();
}

// The configuration the host's assistant hands the entry, with the profile installed.
QVariantMap servedDefaultConfig(const QString& app, QStringList* problems)
{
    const QString fileName = qEnvironmentVariable("KTALVO_BIN_DIR") + "/profiles/default.json";
    // Declared before the profile is loaded and installed, so that messages from loading,
    // installing and serving all fall within its lifetime.
    LogCapture log;
    KHostProfile profile;
    QString error;
    if (!KHostProfile::load(fileName, &profile, &error)) {
        *problems << error;
        return QVariantMap();
    }
    // Replaces the profile of the whole process. It stays in force after this function returns,
    // which everyNodeIsShown relies on when it reads the equity status; cleanup() puts a plain one
    // back.
    KCoreApplication::instance()->setProfile(profile);

    const KxApplication* application = KxApplication::instance();
    QVariantMap document;
    // The service is asked first and the manager only if the application has no service; having
    // neither is a problem of its own.
    if (KTalvoService* service = application->getTalvoService(app))
        document = service->getDefaultEntryConfig(true, QVariantMap());
    else if (KTalvoManager* manager = application->getTalvoManager(app))
        document = manager->getDefaultEntryConfig(true, QVariantMap());
    else
        *problems << QStringLiteral("the profile gives %1 no assistant").arg(app);
    // Any line of the host module above or below Info counts as a problem. Lines of other modules
    // are left to the checks that follow.
    for (const LogCapture::Line& line : log.lines()) {
        if (line.module == QLatin1String("khost") && line.level != KxLoggerLite::Info)
            *problems << line.text;
    }
    // An empty document is reported only when nothing else was, so a missing assistant does not
    // show up as two problems.
    if (problems->isEmpty() && document.isEmpty())
        *problems << QStringLiteral("the assistant of %1 serves an empty configuration").arg(app);
    return document;
}

// Reads the document from the resource cfgs_xa.data, so the ":/cfgs/xa" path resolves only between
// initTestCase and cleanupTestCase.
QVariantMap xaConfig(const QString& app, QStringList* problems)
{
    QFile file(QStringLiteral(":/cfgs/xa/entry_%1.json").arg(app));
    if (!file.open(QIODevice::ReadOnly)) {
        *problems << file.fileName() + ": " + file.errorString();
        return QVariantMap();
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Broken JSON gives a null document, for which isObject() is false too, so this one test
    // covers a parse failure as well as a document that is an array.
    if (!document.isObject())
        *problems << file.fileName() + ": " + error.errorString();
    return document.object().toVariantMap();
}

// The nodes as the module's own parser sees them, in contrast to topNodes, which gives them as
// written.
QList<ConfigInfo> parsedNodes(const QVariantMap& document)
{
    KUIAIEntryConfig config(document);
    return config.entryInfo().childList;
}

// Parses the document just for what it logs. The result of entryInfo() is dropped, but the call is
// needed to have the nodes parsed while the capture is alive.
QStringList parseWarnings(const QVariantMap& document)
{
    LogCapture log;
    KUIAIEntryConfig config(document);
    config.entryInfo();
    return log.formatted();
}

// Top-level nodes become ribbon groups; anything else is left out of the tab.
QStringList nonCategoriesAtTop(const QVariantMap& document)
{
    QStringList problems;
    for (const ConfigInfo& node : parsedNodes(document)) {
        // Looks at the top level only; directories and functions are fine further down.
        if (node.type != CategoryType)
            problems << QStringLiteral("top-level node of type %1: %2")
                            .arg(node.type)
                            .arg(node.toVariantMap().value("ai_func_key").toString());
    }
    return problems;
}

// The nodes of a default configuration that the running profile would not show, each with
// the reasons the rules logged. The default is taken without an equity test; every other rule
// applies.
QMap<QString, QString> hiddenNodes(const KTalvoHostQuery& host, const QList<ConfigInfo>& list,
                                   int equityStatus, const QString& app,
                                   const QString& parent = QString())
{
    QMap<QString, QString> hidden;
    for (const ConfigInfo& node : list) {
        const QVariantMap map = node.toVariantMap();
        const QString path = nodePath(parent, map);
        // A fresh capture for each node, so the reasons stored for it do not include those of the
        // siblings before it.
        LogCapture log;
        bool shown = false;
        // Stays empty for a function, so the recursion below has nothing to visit there.
        QList<ConfigInfo> children;
        switch (node.type) {
        case CategoryType:
            shown = KTalvoEntryKCommonAiUtil::isCategoryVisible(host, node.toCategoryInfo(),
                                                                equityStatus, map, true, app);
            children = node.toCategoryInfo().childList;
            break;
        case DirectoryType:
            shown = KTalvoEntryKCommonAiUtil::isDirectoryVisible(host, node.toDirectoryInfo(),
                                                                 equityStatus, map, true, app);
            children = node.toDirectoryInfo().childList;
            break;
        case FunctionType:
            shown = KTalvoEntryKCommonAiUtil::isFunctionVisible(host, node.toFunctionInfo(),
                                                                equityStatus, map, true, app);
            break;
        // A node of any other type keeps shown == false and is therefore reported as hidden, not
        // skipped.
        default:
            break;
        }
        // The log is read before the children are examined, so lines logged by the recursion below
        // do not end up among this node's reasons.
        if (!shown)
            hidden.insert(path, log.texts("ktalvoentry").join(" | "));
        // Children are examined even when their parent is hidden. A category hidden because of its
        // one function thus gives two entries, "cat" and "cat/f", and the second leads to the
        // cause.
        const QMap<QString, QString> below = hiddenNodes(host, children, equityStatus, app, path);
        for (auto it = below.begin(); it != below.end(); ++it)
            hidden.insert(it.key(), it.value());
    }
    return hidden;
}

// One line per hidden node in the order of the paths, as QMap sorts its keys; this is the failure
// message of everyNodeIsShown.
QString describe(const QMap<QString, QString>& hidden)
{
    QStringList lines;
    for (auto it = hidden.begin(); it != hidden.end(); ++it)
        lines << it.key() + " is hidden: " + it.value();
    return lines.join('\n');
}

// Titles and contents are translated without their leading '@'; tips are shown as written,
// so a marker there would show. Every text of a shipped menu has its Chinese version.
QStringList untranslatedTexts(const QVariantMap& document, const QTranslator& translator)
{
    QStringList problems;
    // Empty texts pass, since a node need not have each of them. For the others an empty result
    // from translate() means that the .qm file holds no entry for the text.
    const auto check = [&](const QString& text, const QString& where) {
        if (!text.isEmpty() && translator.translate(kContext, text.toUtf8().constData()).isEmpty())
            problems << QStringLiteral("%1: no translation for \"%2\"").arg(where, text);
    };
    forEachNode(topNodes(document), QString(), [&](const QVariantMap& node, const QString& path) {
        for (const char* key : {"title", "content"}) {
            QString text = node.value(key).toString();
            // Removes a single leading '@', so "@AI Settings" is looked up as "AI Settings".
            if (text.startsWith('@'))
                text.remove(0, 1);
            check(text, path);
        }
        const QVariantMap tips = node.value("tips").toMap();
        for (const char* key : {"title", "content"}) {
            // The marker is kept for the lookup here. A tip "@AI Settings" therefore gives two
            // problems: the visible '@' and the missing translation of the text with its marker.
            const QString text = tips.value(key).toString();
            if (text.startsWith('@'))
                problems << QStringLiteral("%1: tip \"%2\" would show its '@'").arg(path, text);
            check(text, path + " tips");
        }
    });
    return problems;
}

// An icon is "pubclientIcon://<name>" or a list "normal;hover;active;" of module icons; any
// other reference leaves the node without an icon.
QStringList missingIcons(const QVariantMap& document)
{
    QStringList problems;
    forEachNode(topNodes(document), QString(), [&](const QVariantMap& node, const QString& path) {
        // Having no icon is allowed. An "icon" that is present but empty is not, as it fails the
        // scheme test below.
        if (!node.contains("icon"))
            return;
        const QString icon = node.value("icon").toString();
        if (!icon.startsWith(kIconScheme, Qt::CaseInsensitive)) {
            problems << QStringLiteral("%1: icon \"%2\" is not a module icon").arg(path, icon);
            return;
        }
        // Skipping empty parts allows for the closing ';': "ai_polish;ai_nowhere;" gives two
        // names, not three. A reference with nothing but the scheme gives none and is reported.
        const QStringList names = icon.mid(kIconScheme.size()).split(';', Qt::SkipEmptyParts);
        if (names.isEmpty())
            problems << QStringLiteral("%1: icon \"%2\" names no icon").arg(path, icon);
        for (const QString& name : names) {
            // Looks in the icons resource registered by initTestCase; without it every name would
            // be reported as missing.
            if (!QFile::exists(QStringLiteral(":/icons/%1.svg").arg(name)))
                problems << QStringLiteral("%1: no icon \"%2\"").arg(path, name);
        }
    });
    return problems;
}

using configbuilder::documentMap;

// Titled and described by texts the shipped translations hold.
QJsonObject node(const char* type, const QString& key, const QJsonObject& extra = QJsonObject())
{
    // Entries of extra take the place of the defaults with the same key, so a fixture can swap its
    // title for a faulty one and keep the rest in order.
    return configbuilder::with(
        configbuilder::node(
            type, key,
            {{"title", "@AI Settings"}, {"content", "@Shortcut key and other assistant settings"}}),
        extra);
}

// Wraps the nodes in a valid category with the key "cat", which is why the expected paths below
// start with "cat/".
QJsonObject category(const QJsonArray& children)
{
    return node("category", "cat", {{"child_list", children}});
}
} // namespace

// Runs three checks over the shipped documents, then two tests of the checks themselves on
// fixtures.
class TestShippedConfigs : public QObject
{
    Q_OBJECT

private:
    // Queried directly and never installed in the application, so the tests see whether a text has
    // a translation and not what the application would show.
    QTranslator m_translator;
    // The two resource paths are kept because unregistering needs the same file names as
    // registering.
    QString m_icons;
    QString m_xaConfigs;

    // Rows of the shipped configurations: the consumer defaults the host's assistants serve
    // and, with withXa, the certified edition's that the module carries.
    static void addConfigRows(bool withXa)
    {
        // Gives four rows without the xa documents and seven with them. There is no xa row for
        // "dek".
        QTest::addColumn<bool>("xa");
        QTest::addColumn<QString>("app");
        for (const char* app : {"qor", "dek", "numo", "pdf"})
            QTest::addRow("default %s", app) << false << QString(app);
        if (!withXa)
            return;
        for (const char* app : {"qor", "numo", "pdf"})
            QTest::addRow("xa %s", app) << true << QString(app);
    }

    // Appends to problems and returns what it could get, so callers test the list before they use
    // the document.
    static QVariantMap config(bool xa, const QString& app, QStringList* problems)
    {
        return xa ? xaConfig(app, problems) : servedDefaultConfig(app, problems);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Both variables are tested first, because an empty one would turn the paths built from it
        // into paths from the root of the file system.
        QVERIFY2(!addonsDir().isEmpty(), "KHOST_ADDONS_DIR must name the build's addons folder");
        QVERIFY2(!qEnvironmentVariable("KTALVO_BIN_DIR").isEmpty(),
                 "KTALVO_BIN_DIR must name the build's bin folder");
        const QString mui = addonsDir() + "/ktalvoentry/mui/";
        QVERIFY2(m_translator.load(mui + "ktalvoentry.qm"), qPrintable(mui + "ktalvoentry.qm"));
        m_icons = mui + "default/icons.data";
        m_xaConfigs = mui + "cfgs/cfgs_xa.data";
        // Registering makes the content reachable under ":/", which missingIcons and xaConfig read
        // from.
        QVERIFY2(QResource::registerResource(m_icons), qPrintable(m_icons));
        QVERIFY2(QResource::registerResource(m_xaConfigs), qPrintable(m_xaConfigs));
    }

    void cleanupTestCase()
    {
        QResource::unregisterResource(m_icons);
        QResource::unregisterResource(m_xaConfigs);
    }

    // Runs after every row and drops the profile that servedDefaultConfig installed, so no row
    // depends on the one before it.
    void cleanup() { ProfileBuilder().apply(); }

    void parsesCleanly_data() { addConfigRows(true); }
    void parsesCleanly()
    {
        QFETCH(bool, xa);
        QFETCH(QString, app);
        QStringList problems;
        const QVariantMap doc = config(xa, app, &problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // An empty document would pass the checks below without testing anything, so it has to
        // fail here.
        QVERIFY(!topNodes(doc).isEmpty());
        problems << parseWarnings(doc) << nonCategoriesAtTop(doc);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // Leaves out the xa documents: visibility depends on the installed profile, and only
    // servedDefaultConfig installs the default one.
    void everyNodeIsShown_data() { addConfigRows(false); }
    void everyNodeIsShown()
    {
        QFETCH(bool, xa);
        QFETCH(QString, app);
        QStringList problems;
        const QVariantMap doc = config(xa, app, &problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // Read after config() has installed the default profile; before that it would come from
        // the plain one. A missing value counts as 0.
        const int equityStatus =
            KCoreApplication::instance()->profile().companion().value("equityStatus").toInt();
        const QList<ConfigInfo> top = parsedNodes(doc);
        // Asks the rules about the menu as a whole first; hiddenNodes then goes through it node by
        // node.
        QVERIFY(KTalvoEntryKCommonAiUtil::isExistChildEntryVisible(KTalvoSdkHostQuery::instance(),
                                                                   top, equityStatus, true, app));
        const QMap<QString, QString> hidden =
            hiddenNodes(KTalvoSdkHostQuery::instance(), top, equityStatus, app);
        QVERIFY2(hidden.isEmpty(), qPrintable(describe(hidden)));
    }

    void textsAndIconsAreShipped_data() { addConfigRows(true); }
    void textsAndIconsAreShipped()
    {
        QFETCH(bool, xa);
        QFETCH(QString, app);
        QStringList problems;
        const QVariantMap doc = config(xa, app, &problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        problems << untranslatedTexts(doc, m_translator) << missingIcons(doc);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The checks above pass only if they can fail: each fixture carries one shipping fault.
    void checksCatchFaults_data()
    {
        QTest::addColumn<QVariantMap>("doc");
        QTest::addColumn<QStringList>("problems");

        // A null "equity_types" makes the parser warn. The text has to match in full, with its
        // level and module, as formatted() returns them.
        QTest::newRow("parse warning")
            << documentMap(
                   {category({node("function", "f", {{"equity_types", QJsonValue::Null}})})})
            << QStringList{"warning\tktalvoclient\t__ai_talvo__>func: "
                           "`anonymous-namespace'::assignEquityTypes, warning: equity parse "
                           "failure"};
        QTest::newRow("function at top")
            << documentMap({node("function", "ai_func_setting")})
            << QStringList{"top-level node of type 2: ai_func_setting"};
        QTest::newRow("untranslated title")
            << documentMap({category({node("function", "f", {{"title", "@Nowhere Translated"}})})})
            << QStringList{"cat/f: no translation for \"Nowhere Translated\""};
        // One fault, two expected problems, because untranslatedTexts looks the tip up with its
        // '@'. The content "AI Settings" is translated and adds nothing.
        QTest::newRow("marker in a tip")
            << documentMap({category({node("function", "f",
                                           {{"tips", QJsonObject{{"title", "@AI Settings"},
                                                                 {"content", "AI Settings"}}}})})})
            << QStringList{"cat/f: tip \"@AI Settings\" would show its '@'",
                           "cat/f tips: no translation for \"@AI Settings\""};
        QTest::newRow("unknown icon")
            << documentMap({category(
                   {node("function", "f", {{"icon", "pubclientIcon://ai_polish;ai_nowhere;"}})})})
            << QStringList{"cat/f: no icon \"ai_nowhere\""};
        // The icon name itself is a shipped one, so it is the scheme alone that gets the node
        // reported.
        QTest::newRow("icon of another scheme")
            << documentMap(
                   {category({node("function", "f", {{"icon", "clientIcon://ai_polish"}})})})
            << QStringList{"cat/f: icon \"clientIcon://ai_polish\" is not a module icon"};
    }
    void checksCatchFaults()
    {
        QFETCH(QVariantMap, doc);
        QFETCH(QStringList, problems);
        // Runs all four checks on each fixture and compares the joined list, so a fault must be
        // found by its own check and must not set off another. The order of the operands is the
        // order of the expected problems.
        QCOMPARE(parseWarnings(doc) + nonCategoriesAtTop(doc) +
                     untranslatedTexts(doc, m_translator) + missingIcons(doc),
                 problems);
    }

    void hiddenNodesAreFound_data()
    {
        QTest::addColumn<QVariantMap>("doc");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("reason");

        // With its only function hidden, the category has nothing to show and is hidden as well.
        QTest::newRow("plug-in not configured for the application")
            << documentMap({category({node("function", "f", {{"plugin_name", "knumoaitoolbox"}})})})
            << QStringList{"cat", "cat/f"}
            << "func: KTalvoEntryKCommonAiUtil::isFunctionVisible, warning: The knumoaitoolbox "
               "is not configured!";
        // Here "f" remains visible, which keeps the category shown, so just "cat/g" is expected.
        QTest::newRow("application unknown to the app centre")
            << documentMap({category({node("function", "f"), node("function", "g",
                                                                  {{"exec_action", "run_app"},
                                                                   {"app_id", "ai_nowhere"}})})})
            << QStringList{"cat/g"}
            << "func: KTalvoEntryKCommonAiUtil::isFunctionVisible, warning: appId ai_nowhere  is "
               "not exist";
        QTest::newRow("outside the user's equity phase: still shown")
            << documentMap({category(
                   {node("function", "f", {{"equity_types", QJsonArray{"commercial_test"}}})})})
            << QStringList() << QString();
    }
    void hiddenNodesAreFound()
    {
        QFETCH(QVariantMap, doc);
        QFETCH(QStringList, hidden);
        QFETCH(QString, reason);
        // A bare host: no plug-in configured, no application in the app centre.
        const QMap<QString, QString> found =
            hiddenNodes(FakeHostQuery(), parsedNodes(doc), 2, "qor");
        // keys() is sorted by path, so the expected lists have to be written in that order.
        QCOMPARE(found.keys(), hidden);
        // The last entry has the greatest path, which is the function at fault in both rows:
        // "cat/f" comes after "cat".
        if (!hidden.isEmpty())
            QVERIFY2(found.last().contains(reason), qPrintable(found.last()));
    }
};

KTALVO_TEST_MAIN(TestShippedConfigs)
#include "tst_shippedconfigs.moc"
