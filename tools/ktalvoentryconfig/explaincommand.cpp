/*
 * Tells why the entry and the nodes of a configuration show or not, by putting them to the entry's
 * own rules in this process. The application name and the profile are set first, then the
 * companion is loaded, because its answers feed the verdict on the entry and the equity status for
 * the nodes. explainList and explainNode call each other down the tree and collect a flat list in
 * Evaluation. Nodes below a hidden one are still judged, with the reason handed down through
 * Parent. The result is printed as one JSON object with the entry, the nodes and the recorded log.
 */
#include "explaincommand.h"

#include "config/ktalvokeys.h"
#include "configtool.h"
#include "klogrecorder.h"

#include "common/ktalvocompanion.h"
#include "common/ktalvodeployment.h"
#include "common/ktalvosdkhostquery.h"
#include "config/categoryinfo.h"
#include "config/directoryinfo.h"
#include "config/functioninfo.h"
#include "config/kuiaientryconfig.h"
#include "menu/ktalvocmdhelper.h"
#include "rules/ktalvoentrykcommonaiutil.h"
#include "rules/ktalvoentryvisibility.h"

#include "app/kcoreapplication.h"
#include "config/kcmc.h"
#include "libraries/klibraries.h"
#include "runtime/khostprofile.h"
#include "runtime/kruntime.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonObject>

namespace configtool {
namespace {
// Serves as the plugin's name and as its folder below ./addons.
const QString kCompanionName = QStringLiteral("ktalvoentrylite");

const QString kUnknownTypeReason =
    QStringLiteral("the node's type is unknown: \"type\" is missing or not \"category\", "
                   "\"directory\" or \"function\"; the menu skips it");

struct Options : CommandOptions
{
    // Tells "--equity 0" from no --equity at all, where the companion is asked instead.
    bool hasEquity = false;
    int equityStatus = 0;
    bool isDefaultConfig = false;
};

// What every node is evaluated with, and what the run collects.
struct Evaluation
{
    int equityStatus = 0;
    bool isDefaultConfig = false;
    QString appName;
    // A flat list in which a parent stands before its children; the path tells where a node
    // belongs.
    QJsonArray nodes;
};

// False, with the reason and the usage on standard error, when the command line is refused.
bool parseOptions(const QStringList& arguments, Options& options)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The entry configuration to evaluate."),
                                 QStringLiteral("explain FILE"));
    const QCommandLineOption profileOption(
        QStringLiteral("profile"),
        QStringLiteral("The host profile P. Default: a host with nothing configured."),
        QStringLiteral("P"));
    const QCommandLineOption appOption(
        QStringLiteral("app"), QStringLiteral("The application the rules judge for. Default: qor."),
        QStringLiteral("NAME"));
    const QCommandLineOption equityOption(
        QStringLiteral("equity"),
        QStringLiteral("The user's equity status, an integer. Default: the profile's companion "
                       "answer, 0 without a companion."),
        QStringLiteral("N"));
    const QCommandLineOption defaultOption(
        QStringLiteral("default"),
        QStringLiteral("Evaluate as a default configuration: no equity test."));
    parser.addOptions({profileOption, appOption, equityOption, defaultOption});
    if (!parseCommandLine(parser, QStringLiteral("explain"), arguments, profileOption, appOption,
                          options))
        return false;
    // Help wins over the options checked below, so a bad --equity next to --help is not refused.
    if (options.help)
        return true;
    if (parser.isSet(equityOption)) {
        const QString text = parser.value(equityOption);
        // toInt clears the flag for text that is not a whole int: "12" gives 12, while "12x", an
        // empty value or a number out of range is refused.
        options.equityStatus = text.toInt(&options.hasEquity);
        if (!options.hasEquity)
            return refuseCommandLine(
                parser, QStringLiteral("explain"),
                QStringLiteral("--equity takes an integer, not \"%1\"").arg(text));
    }
    options.isDefaultConfig = parser.isSet(defaultOption);
    return true;
}

// The raw list's index of each parsed element: the parser drops elements that are not objects.
QList<int> rawIndexes(const QVariant& rawList)
{
    // For a raw list of an object, a string and an object the result is 0, 2: the second parsed
    // node is the third element in the file.
    QList<int> indexes;
    const QVariantList list = rawList.toList();
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).canConvert<QVariantMap>())
            indexes << i;
    }
    return indexes;
}

// Where a node sits in the built tab.
QString placement(ConfigType type, bool topLevel, bool inDropDown)
{
    // The level matters for a category alone and the drop-down for a function alone. An unknown
    // type has no place and gives an empty text.
    switch (type) {
    case CategoryType:
        return topLevel ? QStringLiteral("group") : QStringLiteral("section");
    case DirectoryType:
        return QStringLiteral("drop-down");
    case FunctionType:
        return inDropDown ? QStringLiteral("menu item") : QStringLiteral("button");
    default:
        return QString();
    }
}

struct Parent
{
    QString path;
    // True while the list belongs to the entry itself; the builder's placement rules depend on it.
    bool topLevel = true;
    // Once true it stays true further down, so a function in a section of a drop-down is still a
    // menu item.
    bool inDropDown = false;
    // Empty while the builder reaches the list; otherwise why it never does.
    QString leftOut;
};

void explainList(const QList<ConfigInfo>& list, const QVariant& rawList, const Parent& parent,
                 Evaluation& evaluation);

// The node as the builder treats it: refused at its level, or tested by the rules, or never
// reached because its parent was left out. Its children follow, hidden or not.
void explainNode(const ConfigInfo& node, const QVariantMap& raw, const QString& path,
                 const Parent& parent, Evaluation& evaluation)
{
    BaseInfo base;
    QList<ConfigInfo> children;
    // Starts as the answer for an unknown type, which the default case leaves in place; the known
    // types replace it below.
    KTalvoEntryKCommonAiUtil::Verdict verdict{false, kUnknownTypeReason};
    const QString refusal = KTalvoCmdHelper::placementRefusal(node.type, parent.topLevel);
    const auto logged = KTalvoEntryKCommonAiUtil::Logging::Logged;
    switch (node.type) {
    case CategoryType: {
        const CategoryInfo category = node.toCategoryInfo();
        verdict = KTalvoEntryKCommonAiUtil::categoryVerdict(
            KTalvoSdkHostQuery::instance(), category, evaluation.equityStatus, node,
            evaluation.isDefaultConfig, evaluation.appName, logged);
        base = category.baseInfo;
        children = category.childList;
        break;
    }
    case DirectoryType: {
        const DirectoryInfo directory = node.toDirectoryInfo();
        // A node refused at its level is not put to the rules, so they add nothing about it to the
        // log. The refusal becomes its verdict further down.
        if (refusal.isEmpty())
            verdict = KTalvoEntryKCommonAiUtil::directoryVerdict(
                KTalvoSdkHostQuery::instance(), directory, evaluation.equityStatus, node,
                evaluation.isDefaultConfig, evaluation.appName, logged);
        base = directory.baseInfo;
        children = directory.childList;
        break;
    }
    case FunctionType: {
        const FunctionInfo function = node.toFunctionInfo();
        if (refusal.isEmpty())
            verdict = KTalvoEntryKCommonAiUtil::functionVerdict(
                KTalvoSdkHostQuery::instance(), function, evaluation.equityStatus, node,
                evaluation.isDefaultConfig, evaluation.appName, logged);
        base = function.baseInfo;
        break;
    }
    default:
        break;
    }
    // The order decides which reason is seen: a refusal first, then the node's own rule, and the
    // parent's only if the node would otherwise show. Whoever repairs the parent thus learns what
    // would still hide the child.
    if (!refusal.isEmpty())
        verdict = {false, refusal};
    else if (verdict.shown && !parent.leftOut.isEmpty())
        verdict = {false, parent.leftOut};

    // A type without a name is written as "unknown", so that the output has a value for it.
    const bool known = !configTypeToString(node.type).isEmpty();
    evaluation.nodes.append(QJsonObject{
        {QStringLiteral("path"), path},
        {ktalvokeys::kType, known ? configTypeToString(node.type) : QStringLiteral("unknown")},
        {ktalvokeys::kAiFuncKey, base.aiFuncKey},
        {ktalvokeys::kTitle, base.title},
        {QStringLiteral("shown"), verdict.shown},
        {QStringLiteral("reason"), verdict.reason},
        {QStringLiteral("as"),
         refusal.isEmpty() ? placement(node.type, parent.topLevel, parent.inDropDown) : QString()},
    });

    // What the children inherit. The reason names the direct parent: if A is hidden, its child B
    // is left out with A, and B's child C with B, since B is by then not shown either.
    Parent below;
    below.path = path;
    below.topLevel = false;
    below.inDropDown = parent.inDropDown || node.type == DirectoryType;
    below.leftOut = verdict.shown
                        ? QString()
                        : QStringLiteral("left out with %1, which is not shown").arg(path);
    // Functions and unknown types have left children empty, so the recursion ends there. The raw
    // list goes along to keep the paths right.
    explainList(children, raw.value(ktalvokeys::kChildList), below, evaluation);
}

void explainList(const QList<ConfigInfo>& list, const QVariant& rawList, const Parent& parent,
                 Evaluation& evaluation)
{
    // Two counters run here: i for the parsed nodes and index for the raw elements. Paths are
    // built from the raw index, so they point at the element as it stands in the file even after
    // dropped ones. The second bound in the loop keeps the lookup in range if the two lists
    // disagree.
    const QList<int> indexes = rawIndexes(rawList);
    const QVariantList raw = rawList.toList();
    for (int i = 0; i < list.size() && i < indexes.size(); ++i) {
        const int index = indexes.at(i);
        explainNode(list.at(i), raw.at(index).toMap(), childPath(parent.path, index), parent,
                    evaluation);
    }
}

// The companion as the entry meets it: loaded from the addons folder when the profile installs
// it, its instance object published, a late one after an event-loop turn.
QObject* loadCompanion()
{
    // Null when the library cannot be loaded. Callers take that as a host without a companion and
    // go on.
    KLibraries* libraries = KLibraries::getInstance();
    if (!libraries ||
        !libraries->loadPluginByDllName(kCompanionName, kCompanionName,
                                        QStringLiteral("./addons/%1").arg(kCompanionName)))
        return nullptr;
    QCoreApplication::processEvents();
    return KTalvoSdkHostQuery::instance().companion();
}

// The entry's state once started and updated, as KRbTalvoCommand reaches it.
QJsonObject explainEntry(const QString& appName, QObject* companion, const KHostProfile& profile)
{
    // For "qor" the key is "qor_tabbarAIEntry_visible".
    const QString visibleKey = QStringLiteral("%1_tabbarAIEntry_visible").arg(appName.toLower());
    bool requested = true;
    QString refusal;
    if (companion && ktalvodeployment::isEntryMgrControlled(KTalvoSdkHostQuery::instance())) {
        // False until the companion says otherwise, so an answer that is not given counts as a no.
        requested = false;
        ktalvocompanion::getEntryVisible(companion, visibleKey, requested);
        refusal = QStringLiteral("the companion answers false for \"%1\" (it decides with "
                                 "\"TalvoEntryMgrControl\" or on the intranet)")
                      .arg(visibleKey);
    }
    // The entry subscribes to the show list once the companion is connected.
    const bool showListHides =
        companion && ktalvodeployment::isXaVersion(KTalvoSdkHostQuery::instance()) &&
        profile.hasOperationStrategy() &&
        !KTalvoEntryVisibility::isInAiShowList(
            KTalvoSdkHostQuery::instance(), appName,
            profile.operationStrategy().value(QStringLiteral("showList")).toList());
    // The show list can hide the entry only with a companion, in the xa edition, with a strategy
    // in the profile and with the application missing from the list. If one of these fails, the
    // list has no say.
    KTalvoEntryVisibility::Verdict verdict = KTalvoEntryVisibility::verdict(
        KTalvoSdkHostQuery::instance(), appName, requested, refusal, showListHides);
    QString tab = QStringLiteral("built");
    // The tab's state is reported apart from the entry's: the entry may show while its tab is
    // empty. The text tells a companion that was not installed from one that failed to load.
    if (!companion) {
        const QString why =
            profile.hasCompanion()
                ? QStringLiteral("could not be loaded from %1").arg(KLibraries::addonsRoot())
                : QStringLiteral("is not installed (the profile has no \"companion\")");
        tab = QStringLiteral("empty: the companion %1 %2, so the entry never reads its "
                             "configuration")
                  .arg(kCompanionName, why);
        // Without a companion and outside the xa edition the entry keeps the host's state.
        if (!ktalvodeployment::isXaVersion(KTalvoSdkHostQuery::instance()))
            verdict = KTalvoEntryVisibility::Verdict();
    }
    bool enabled = true;
    // Asked last, and only while the entry would show, so the reason of an earlier rule is not
    // overwritten.
    if (verdict.shown && appName == QLatin1String("pdf") && !profile.pdfAiEntryVisible())
        verdict = {false, QStringLiteral("pdf-view"),
                   QStringLiteral("the PDF view answers that the entry may not show for the "
                                  "open document (\"pdfAiEntryVisible\": false)")};
    // Has to follow the PDF test, because it copies the final verdict. Without this feature the
    // entry stays enabled even when it is hidden.
    if (kcmc::support(QStringLiteral("DisablePDFEBookAIEntry")))
        enabled = verdict.shown;
    return QJsonObject{
        {QStringLiteral("app"), appName},           {QStringLiteral("shown"), verdict.shown},
        {QStringLiteral("enabled"), enabled},       {QStringLiteral("rule"), verdict.rule},
        {QStringLiteral("reason"), verdict.reason}, {QStringLiteral("tab"), tab}};
}
} // namespace

int runExplain(const QStringList& arguments)
{
    Options options;
    if (!parseOptions(arguments, options))
        return kUsageExit;
    if (options.help)
        return 0;

    QVariantMap document;
    if (!readDocument(options.file, document))
        return kUnreadableExit;

    // Set up before the profile and the companion are loaded and kept to the end, so it is in
    // place for what they and the rules log.
    const KLogRecorder log;
    QCoreApplication::setApplicationName(options.appName);
    krt::setAppName(options.appName);
    KCoreApplication* app = KCoreApplication::instance();
    if (!options.profile.isEmpty()) {
        KHostProfile profile;
        QString error;
        if (!KHostProfile::load(options.profile, &profile, &error)) {
            err() << "ktalvoentry-config: " << error << Qt::endl;
            return kUnreadableExit;
        }
        // Must come before loadCompanion: the profile decides whether there is a companion to
        // load.
        app->setProfile(profile);
    }

    QObject* companion = loadCompanion();
    const QJsonObject entry = explainEntry(options.appName, companion, app->profile());

    Evaluation evaluation;
    // The command line wins over the companion, and without either the status is 0.
    evaluation.equityStatus = options.hasEquity ? options.equityStatus
                              : companion       ? ktalvocompanion::getEquityStatus(companion)
                                                : 0;
    evaluation.isDefaultConfig = options.isDefaultConfig;
    evaluation.appName = options.appName;

    // The nodes come parsed from the same document whose raw list is passed along below, which is
    // what lets explainList line the two up. They are judged even when the entry itself is hidden.
    KUIAIEntryConfig config(document);
    const QList<ConfigInfo> childList = config.entryInfo().childList;
    explainList(childList,
                document.value(ktalvokeys::kEntryInfo).toMap().value(ktalvokeys::kChildList),
                Parent{ktalvokeys::kEntryInfo, true, false, QString()}, evaluation);

    // The log is read last, after the rules have run for the nodes. The exit code is 0 whatever
    // the verdicts are, so a caller has to read them from the output.
    printJson(QJsonObject{{QStringLiteral("entry"), entry},
                          {QStringLiteral("nodes"), evaluation.nodes},
                          {QStringLiteral("log"), log.lines()}});
    return 0;
}
} // namespace configtool
