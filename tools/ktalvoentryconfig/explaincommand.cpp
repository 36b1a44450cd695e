#include "explaincommand.h"

#include "configtool.h"
#include "klogrecorder.h"

#include "common/ktalvolog.h"
#include "config/categoryinfo.h"
#include "config/directoryinfo.h"
#include "config/functioninfo.h"
#include "config/kuiaientryconfig.h"
#include "rules/ktalvoentrykcommonaiutil.h"

#include "kcoreapplication.h"
#include "khostprofile.h"
#include "kruntime.h"
#include "kxloggerlite.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonObject>

#include <climits>
#include <cmath>

namespace configtool {
namespace {
const QString kFunctionLabel = QStringLiteral("KTalvoEntryKCommonAiUtil::isFunctionVisible");
const QString kDirectoryLabel = QStringLiteral("KTalvoEntryKCommonAiUtil::isDirectoryVisible");
const QString kCategoryLabel = QStringLiteral("KTalvoEntryKCommonAiUtil::isCategoryVisible");

const QString kUnknownTypeReason =
    QStringLiteral("the node's type is unknown: \"type\" is missing or not \"category\", "
                   "\"directory\" or \"function\"; the menu skips it");
// The certified-edition strategy test and the platform test reject without a message.
const QString kSilentReason =
    QStringLiteral("hidden by the certified-edition strategy test or the platform test, which "
                   "log no reason");

struct Options
{
    QString file;
    QString profile;
    QString appName = QStringLiteral("qor");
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
    const KLogRecorder* log = nullptr;
    QJsonArray nodes;
};

// The profile's companion answer, taken as the companion takes it: a whole number within int
// range, else 0 (converting any other number would be undefined).
int profileEquityStatus(const QVariant& value)
{
    if (!value.isValid())
        return 0;
    const int type = value.userType();
    const double number = value.toDouble();
    if ((type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int) &&
        std::trunc(number) == number && number >= INT_MIN && number <= INT_MAX)
        return int(number);
    err() << "ktalvoentry-config: the profile's \"companion\".\"equityStatus\" must be a whole "
             "number within int range; taking 0"
          << Qt::endl;
    return 0;
}

bool refuse(const QCommandLineParser& parser, const QString& message)
{
    err() << "ktalvoentry-config: explain: " << message << "\n\n" << parser.helpText() << Qt::flush;
    return false;
}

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

    if (!parser.parse(QStringList{QStringLiteral("explain")} + arguments))
        return refuse(parser, parser.errorText());
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return refuse(parser, QStringLiteral("explain takes one FILE"));
    options.file = files.first();
    if (parser.isSet(profileOption)) {
        options.profile = parser.value(profileOption);
        if (options.profile.isEmpty())
            return refuse(parser, QStringLiteral("--profile takes a file name"));
    }
    if (parser.isSet(appOption)) {
        options.appName = parser.value(appOption);
        if (options.appName.isEmpty())
            return refuse(parser, QStringLiteral("--app takes an application name"));
    }
    if (parser.isSet(equityOption)) {
        const QString text = parser.value(equityOption);
        options.equityStatus = text.toInt(&options.hasEquity);
        if (!options.hasEquity)
            return refuse(parser,
                          QStringLiteral("--equity takes an integer, not \"%1\"").arg(text));
    }
    options.isDefaultConfig = parser.isSet(defaultOption);
    return true;
}

// The message of a warning that the rules wrote under label; a null string for any other line.
QString warningMessage(const QJsonValue& line, const QString& label)
{
    const QJsonArray fields = line.toArray();
    const QString prefix = QStringLiteral("func: %1, warning: ").arg(label);
    const QString text = fields.at(2).toString();
    if (fields.at(0).toString() != KxLoggerLite::levelName(KxLoggerLite::Warning) ||
        fields.at(1).toString() != ktalvolog::kEntryModule || !text.startsWith(prefix))
        return QString();
    return text.mid(prefix.size());
}

// The warning with which a node's own test rejected it, among the lines written from `from` on.
// A container's test runs its children's tests before its last check and writes nothing after
// its rejection, so its own warning is the last one under its label, whatever its children of
// the same kind wrote before. A function's last warning is the summary that follows every
// rejection; the one before it, if any, is the reason.
QString rejectionReason(ConfigType type, const QJsonArray& lines, int from)
{
    const QString& label = type == FunctionType    ? kFunctionLabel
                           : type == DirectoryType ? kDirectoryLabel
                                                   : kCategoryLabel;
    QStringList messages;
    for (int i = from; i < lines.size(); ++i) {
        const QString message = warningMessage(lines.at(i), label);
        if (!message.isNull())
            messages << message;
    }
    if (type == FunctionType)
        return messages.size() > 1 ? messages.first() : kSilentReason;
    return messages.isEmpty() ? QString() : messages.last();
}

// Evaluates the node with its own test, then its children, hidden or not.
void explainNode(const ConfigInfo& node, const QJsonArray& path, Evaluation& evaluation)
{
    const int from = evaluation.log->lines().size();
    BaseInfo base;
    QList<ConfigInfo> children;
    bool shown = false;
    switch (node.type) {
    case CategoryType: {
        const CategoryInfo category = node.toCategoryInfo();
        shown = KTalvoEntryKCommonAiUtil::isCategoryVisible(category, evaluation.equityStatus, node,
                                                            evaluation.isDefaultConfig,
                                                            evaluation.appName);
        base = category.baseInfo;
        children = category.childList;
        break;
    }
    case DirectoryType: {
        const DirectoryInfo directory = node.toDirectoryInfo();
        shown = KTalvoEntryKCommonAiUtil::isDirectoryVisible(directory, evaluation.equityStatus,
                                                             node, evaluation.isDefaultConfig,
                                                             evaluation.appName);
        base = directory.baseInfo;
        children = directory.childList;
        break;
    }
    case FunctionType: {
        const FunctionInfo function = node.toFunctionInfo();
        shown = KTalvoEntryKCommonAiUtil::isFunctionVisible(function, evaluation.equityStatus, node,
                                                            evaluation.isDefaultConfig,
                                                            evaluation.appName);
        base = function.baseInfo;
        break;
    }
    default:
        break;
    }

    const bool known = !configTypeToString(node.type).isEmpty();
    QString reason;
    if (!known)
        reason = kUnknownTypeReason;
    else if (!shown)
        reason = rejectionReason(node.type, evaluation.log->lines(), from);
    evaluation.nodes.append(QJsonObject{
        {QStringLiteral("path"), path},
        {QStringLiteral("type"), known ? configTypeToString(node.type) : QStringLiteral("unknown")},
        {QStringLiteral("ai_func_key"), base.aiFuncKey},
        {QStringLiteral("title"), base.title},
        {QStringLiteral("shown"), shown},
        {QStringLiteral("reason"), reason},
    });

    for (int i = 0; i < children.size(); ++i) {
        QJsonArray childPath = path;
        childPath.append(i);
        explainNode(children.at(i), childPath, evaluation);
    }
}
} // namespace

int runExplain(const QStringList& arguments)
{
    Options options;
    if (!parseOptions(arguments, options))
        return kUsageExit;

    QVariantMap document;
    if (!readDocument(options.file, document))
        return kUnreadableExit;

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
        app->setProfile(profile);
    }

    Evaluation evaluation;
    evaluation.equityStatus =
        options.hasEquity
            ? options.equityStatus
            : profileEquityStatus(app->profile().companion().value(QStringLiteral("equityStatus")));
    evaluation.isDefaultConfig = options.isDefaultConfig;
    evaluation.appName = options.appName;
    evaluation.log = &log;

    KUIAIEntryConfig config(document);
    const QList<ConfigInfo> childList = config.entryInfo().childList;
    for (int i = 0; i < childList.size(); ++i)
        explainNode(childList.at(i), QJsonArray{i}, evaluation);

    printJson(QJsonObject{{QStringLiteral("nodes"), evaluation.nodes},
                          {QStringLiteral("log"), log.lines()}});
    return 0;
}
} // namespace configtool
