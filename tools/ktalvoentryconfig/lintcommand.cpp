#include "lintcommand.h"

#include "config/ktalvokeys.h"
#include "configtool.h"
#include "kjsonkeyscanner.h"

#include "config/ktalvoentrytypes.h"
#include "menu/ktalvocmdhelper.h"

#include "kappmgr.h"
#include "kcoreapplication.h"
#include "khostprofile.h"
#include "klibraries.h"
#include "kpluginmanager.h"
#include "kruntime.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QResource>
#include <QStringList>

namespace configtool {
namespace {
struct Finding
{
    QString path;
    QString check;
    QString message;
    QString fix;
};

struct Options : CommandOptions
{
    bool json = false;
};

// The texts a configuration may use for a value, as the parser knows them.
template <typename Enum>
QStringList knownTexts(QString (*toString)(Enum))
{
    QStringList texts;
    for (int value = 0; value < 16; ++value) {
        const QString text = toString(static_cast<Enum>(value));
        if (!text.isEmpty())
            texts << text;
    }
    return texts;
}

QStringList commonKeys()
{
    return {ktalvokeys::kType,         ktalvokeys::kVisible,   ktalvokeys::kEnable,
            ktalvokeys::kTitle,        ktalvokeys::kContent,   ktalvokeys::kIcon,
            ktalvokeys::kCustomParams, ktalvokeys::kAiFuncKey, ktalvokeys::kAppId,
            ktalvokeys::kCmdId,        ktalvokeys::kHotKey,    ktalvokeys::kEquityTypes,
            ktalvokeys::kTips};
}

// The keys the parser reads from a node of each kind.
QStringList keysOf(ConfigType type)
{
    QStringList keys = commonKeys();
    switch (type) {
    case CategoryType:
        keys << ktalvokeys::kChildList << ktalvokeys::kHaveSeparator;
        break;
    case DirectoryType:
        keys << ktalvokeys::kChildList << ktalvokeys::kButtonType;
        break;
    case FunctionType:
        keys << ktalvokeys::kPluginName << ktalvokeys::kButtonType << ktalvokeys::kExecAction
             << ktalvokeys::kIsSwitch;
        break;
    default:
        keys << ktalvokeys::kChildList << ktalvokeys::kHaveSeparator << ktalvokeys::kButtonType
             << ktalvokeys::kPluginName << ktalvokeys::kExecAction << ktalvokeys::kIsSwitch;
        break;
    }
    return keys;
}

int editDistance(const QString& a, const QString& b)
{
    QVector<int> row(b.size() + 1);
    for (int j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (int i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = i;
        for (int j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1,
                          diagonal + (a.at(i - 1).toLower() == b.at(j - 1).toLower() ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The closest candidate, when it is close enough to be a slip of the keyboard.
QString nearest(const QString& text, const QStringList& candidates)
{
    QString best;
    int bestDistance = std::max(2, int(text.size()) / 3) + 1;
    for (const QString& candidate : candidates) {
        const int distance = editDistance(text, candidate);
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

QString quotedList(const QStringList& texts)
{
    QStringList quoted;
    for (const QString& text : texts)
        quoted << QLatin1Char('"') + text + QLatin1Char('"');
    return quoted.join(QLatin1String(", "));
}

QString suggestion(const QString& text, const QStringList& candidates)
{
    const QString best = nearest(text, candidates);
    if (!best.isEmpty())
        return QStringLiteral("did you mean \"%1\"?").arg(best);
    return QStringLiteral("use one of %1").arg(quotedList(candidates));
}

class Linter
{
public:
    Linter(const Options& options, bool checkIcons) : m_options(options), m_checkIcons(checkIcons)
    {
    }

    void lintDocument(const QJsonObject& root);
    void lintRepeats(const QByteArray& text);
    const QList<Finding>& findings() const { return m_findings; }

private:
    void add(const QString& path, const char* check, const QString& message, const QString& fix)
    {
        m_findings.append(Finding{path, QLatin1String(check), message, fix});
    }
    void lintKeys(const QJsonObject& object, const QString& path, const QStringList& known,
                  const QString& what, ConfigType type);
    void lintList(const QJsonValue& list, const QString& path, bool topLevel);
    void lintNode(const QJsonValue& value, const QString& path, bool topLevel);
    void lintValues(const QJsonObject& node, const QString& path, ConfigType type);
    void lintIcon(const QJsonValue& value, const QString& path);
    void lintHost(const QJsonObject& node, const QString& path, ConfigType type);

    const Options& m_options;
    const bool m_checkIcons;
    QList<Finding> m_findings;
    QHash<QString, QString> m_keyPaths; // ai_func_key -> the first node that uses it
};

void Linter::lintKeys(const QJsonObject& object, const QString& path, const QStringList& known,
                      const QString& what, ConfigType type)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString& key = it.key();
        if (known.contains(key))
            continue;
        // A key of another kind of node is ignored on this one.
        const bool isNode = type == CategoryType || type == DirectoryType || type == FunctionType;
        if (isNode && keysOf(ConfigType(-1)).contains(key)) {
            add(path, "unknown-key",
                QStringLiteral("%1 has no \"%2\": the entry reads it only on other kinds of node")
                    .arg(what, key),
                QStringLiteral("remove \"%1\"").arg(key));
            continue;
        }
        add(path, "unknown-key", QStringLiteral("unknown key \"%1\" in %2").arg(key, what),
            nearest(key, known).isEmpty()
                ? QStringLiteral("remove it; %1 reads %2").arg(what, quotedList(known))
                : suggestion(key, known));
    }
}

void Linter::lintRepeats(const QByteArray& text)
{
    for (const KJsonKeyScanner::Repeat& repeat : KJsonKeyScanner::repeatedKeys(text)) {
        add(repeat.path, "repeated-key",
            QStringLiteral("key \"%1\" appears more than once in this object; the entry reads "
                           "only the last")
                .arg(repeat.key),
            QStringLiteral("keep one \"%1\"").arg(repeat.key));
    }
}

void Linter::lintDocument(const QJsonObject& root)
{
    lintKeys(root, QString(), {ktalvokeys::kEntryInfo}, QStringLiteral("the document"),
             ConfigType(-2));
    const QJsonValue entry = root.value(ktalvokeys::kEntryInfo);
    if (!entry.isObject()) {
        add(QString(), "structure",
            QStringLiteral("no \"entry_info\" object: the entry has no nodes"),
            QStringLiteral("write {\"entry_info\": {\"entry_visible\": true, \"child_list\": "
                           "[...]}}"));
        return;
    }
    const QJsonObject entryInfo = entry.toObject();
    const QString path = ktalvokeys::kEntryInfo;
    lintKeys(entryInfo, path, {ktalvokeys::kEntryVisible, ktalvokeys::kChildList},
             QStringLiteral("\"entry_info\""), ConfigType(-2));
    lintList(entryInfo.value(ktalvokeys::kChildList), path, true);
}

void Linter::lintList(const QJsonValue& list, const QString& path, bool topLevel)
{
    if (!list.isArray()) {
        add(path, "structure", QStringLiteral("no \"child_list\" array: nothing below is read"),
            QStringLiteral("add \"child_list\": [...]"));
        return;
    }
    const QJsonArray array = list.toArray();
    for (int i = 0; i < array.size(); ++i)
        lintNode(array.at(i), childPath(path, i), topLevel);
}

void Linter::lintNode(const QJsonValue& value, const QString& path, bool topLevel)
{
    if (!value.isObject()) {
        add(path, "structure", QStringLiteral("not an object: the entry skips it"),
            QStringLiteral("write the node as an object or remove it"));
        return;
    }
    const QJsonObject node = value.toObject();
    const QString typeText = node.value(ktalvokeys::kType).toString();
    const ConfigType type = configTypeFromString(typeText);
    const QStringList types = knownTexts(configTypeToString);
    if (type == ConfigType(-1)) {
        if (node.contains(ktalvokeys::kType))
            add(path, "unknown-value",
                QStringLiteral("unknown \"type\" \"%1\": the entry skips the node").arg(typeText),
                suggestion(typeText, types));
        else
            add(path, "unknown-value", QStringLiteral("no \"type\": the entry skips the node"),
                QStringLiteral("add \"type\": one of %1").arg(quotedList(types)));
    }
    const QString what =
        type == ConfigType(-1) ? QStringLiteral("a node") : QStringLiteral("a ") + typeText;
    lintKeys(node, path, keysOf(type), what, type);
    lintValues(node, path, type);
    lintHost(node, path, type);

    const QString refusal = KTalvoCmdHelper::placementRefusal(type, topLevel);
    if (!refusal.isEmpty())
        add(path, "top-level",
            QStringLiteral("a %1 at the top level: the tab leaves it out (\"%2\")")
                .arg(typeText, refusal),
            QStringLiteral("put it inside a category"));

    if (type == CategoryType || type == DirectoryType) {
        const QJsonValue children = node.value(ktalvokeys::kChildList);
        if (children.isArray() && children.toArray().isEmpty())
            add(path, "empty", QStringLiteral("an empty %1: the entry hides it").arg(typeText),
                QStringLiteral("add functions to its \"child_list\" or remove it"));
        else
            lintList(children, path, false);
    }
}

void Linter::lintValues(const QJsonObject& node, const QString& path, ConfigType type)
{
    const QString key = node.value(ktalvokeys::kAiFuncKey).toString();
    if (!key.isEmpty()) {
        const auto first = m_keyPaths.constFind(key);
        if (first != m_keyPaths.constEnd())
            add(path, "duplicate-ai-func-key",
                QStringLiteral("\"ai_func_key\" \"%1\" is already used at %2; clicks, reports "
                               "and the companion's requests find only one of them")
                    .arg(key, first.value()),
                QStringLiteral("give this node a key of its own"));
        else
            m_keyPaths.insert(key, path);
    } else if (type == FunctionType) {
        add(path, "incomplete",
            QStringLiteral("a function without \"ai_func_key\": the entry hides it"),
            QStringLiteral("add \"ai_func_key\""));
    }
    if ((type == FunctionType || type == DirectoryType) &&
        node.value(ktalvokeys::kTitle).toString().isEmpty())
        add(path, "incomplete",
            QStringLiteral("a %1 without \"title\": the entry hides it")
                .arg(configTypeToString(type)),
            QStringLiteral("add \"title\""));
    if (type != ConfigType(-1) && !node.contains(ktalvokeys::kVisible))
        add(path, "not-visible",
            QStringLiteral("no \"visible\": the entry takes it as false and never shows the node"),
            QStringLiteral("add \"visible\": true"));

    const QJsonValue equity = node.value(ktalvokeys::kEquityTypes);
    if (type != ConfigType(-1)) {
        const QStringList phases = knownTexts(equityTypeToString);
        bool anyPhase = false;
        const QJsonArray values = equity.toArray();
        for (int i = 0; i < values.size(); ++i) {
            const QString phase = values.at(i).toString();
            if (equityTypeFromString(phase) != EquityNone) {
                anyPhase = true;
                continue;
            }
            add(QStringLiteral("%1/equity_types[%2]").arg(path).arg(i), "unknown-value",
                QStringLiteral("unknown equity phase \"%1\"").arg(phase),
                suggestion(phase, phases));
        }
        if (!anyPhase)
            add(path, "no-equity-phase",
                QStringLiteral("no equity phase can show it: \"equity_types\" names none of %1 "
                               "(only a default configuration or the host's admission shows it)")
                    .arg(quotedList(phases)),
                QStringLiteral("set \"equity_types\": [%1]").arg(quotedList(phases)));
    }

    if (node.contains(ktalvokeys::kButtonType) && (type == FunctionType || type == DirectoryType)) {
        const QString text = node.value(ktalvokeys::kButtonType).toString();
        if (buttonTypeFromString(text) == ButtonType(-1))
            add(path, "unknown-value", QStringLiteral("unknown \"button_type\" \"%1\"").arg(text),
                suggestion(text, knownTexts(buttonTypeToString)));
    }
    if (type == FunctionType) {
        const QString text = node.value(ktalvokeys::kExecAction).toString();
        const ExecAction action = execActionFromString(text);
        if (node.contains(ktalvokeys::kExecAction) && action == ExecAction(-1))
            add(path, "unknown-value",
                QStringLiteral("unknown \"exec_action\" \"%1\": a click does nothing").arg(text),
                suggestion(text, knownTexts(execActionToString)));
        if (action == RunApp && node.value(ktalvokeys::kAppId).toString().isEmpty())
            add(path, "missing-id",
                QStringLiteral("\"run_app\" without \"app_id\": the entry hides the function"),
                QStringLiteral("add \"app_id\": the app-centre application to start"));
        if (action == TriggerCmd && node.value(ktalvokeys::kCmdId).toString().isEmpty())
            add(path, "missing-id",
                QStringLiteral("\"trigger_cmd\" without \"cmd_id\": a click triggers nothing"),
                QStringLiteral("add \"cmd_id\": the host command to trigger"));
    }
    if (node.contains(ktalvokeys::kIcon))
        lintIcon(node.value(ktalvokeys::kIcon), path);
    if (node.contains(ktalvokeys::kTips)) {
        if (node.value(ktalvokeys::kTips).isObject())
            lintKeys(node.value(ktalvokeys::kTips).toObject(), path + QStringLiteral("/tips"),
                     {ktalvokeys::kTitle, ktalvokeys::kContent}, QStringLiteral("\"tips\""),
                     ConfigType(-2));
        else
            add(path, "structure", QStringLiteral("\"tips\" is not an object: no tip"),
                QStringLiteral("write \"tips\": {\"title\": ..., \"content\": ...}"));
    }
    if (node.contains(ktalvokeys::kCustomParams) &&
        !node.value(ktalvokeys::kCustomParams).isObject())
        add(path, "structure",
            QStringLiteral("\"custom_params\" is not an object: none are passed"),
            QStringLiteral("write \"custom_params\": {...}"));
}

void Linter::lintIcon(const QJsonValue& value, const QString& path)
{
    const QString text = value.toString();
    if (text.isEmpty())
        return;
    const QString prefix = iconReference(PubClientIcon, QString());
    if (!text.startsWith(prefix, Qt::CaseInsensitive)) {
        add(path, "icon",
            QStringLiteral("icon \"%1\": the entry reads only %2 icons and shows none")
                .arg(text, prefix),
            QStringLiteral("write \"%1NAME\" with an icon of the module").arg(prefix));
        return;
    }
    if (!m_checkIcons)
        return;
    // "normal;hover;active": the entry draws the first and the third.
    const QStringList parts = text.mid(prefix.size()).split(QLatin1Char(';'));
    for (int i : {0, 2}) {
        if (i >= parts.size())
            break;
        const QString name = parts.at(i).trimmed();
        if (name.isEmpty() || QFile::exists(QStringLiteral(":/icons/%1.svg").arg(name)) ||
            QFile::exists(QStringLiteral(":/icons/%1.png").arg(name)))
            continue;
        QStringList icons;
        for (const QString& file : QDir(QStringLiteral(":/icons")).entryList(QDir::Files))
            icons << file.section(QLatin1Char('.'), 0, 0);
        add(path, "icon",
            QStringLiteral("icon \"%1\" is not among the module's icons: the entry shows "
                           "\"ai_default\"")
                .arg(name),
            suggestion(name, icons));
    }
}

// With a profile: what the host of that application lacks.
void Linter::lintHost(const QJsonObject& node, const QString& path, ConfigType type)
{
    if (m_options.profile.isEmpty() || type != FunctionType)
        return;
    const QString plugin = node.value(ktalvokeys::kPluginName).toString();
    const KPluginManager* plugins = KPluginManager::getInstance();
    if (!plugin.isEmpty() && (!plugins || !plugins->getPluginByHostName(m_options.appName, plugin)))
        add(path, "host",
            QStringLiteral("plug-in \"%1\" is not configured for %2 in the profile: the entry "
                           "hides the function")
                .arg(plugin, m_options.appName),
            QStringLiteral("add {\"name\": \"%1\", \"host\": \"%2\", \"configured\": true} to "
                           "the profile's \"plugins\", or fix \"plugin_name\"")
                .arg(plugin, m_options.appName));
    const QString appId = node.value(ktalvokeys::kAppId).toString();
    const KAppMgr* apps = KAppMgr::getInstance();
    if (execActionFromString(node.value(ktalvokeys::kExecAction).toString()) == RunApp &&
        !appId.isEmpty() && (!apps || !apps->getApp(appId)))
        add(path, "host",
            QStringLiteral("application \"%1\" is unknown to the profile's app centre: the entry "
                           "hides the function")
                .arg(appId),
            QStringLiteral("add \"%1\" to the profile's \"apps\", or fix \"app_id\"").arg(appId));
}

bool parseOptions(const QStringList& arguments, Options& options)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The entry configuration to check."),
                                 QStringLiteral("lint FILE"));
    const QCommandLineOption profileOption(
        QStringLiteral("profile"),
        QStringLiteral("Also check plug-ins and applications against the host profile P."),
        QStringLiteral("P"));
    const QCommandLineOption appOption(
        QStringLiteral("app"),
        QStringLiteral("The application whose host the profile describes. Default: qor."),
        QStringLiteral("A"));
    const QCommandLineOption jsonOption(QStringLiteral("json"),
                                        QStringLiteral("Print the findings as JSON."));
    parser.addOptions({profileOption, appOption, jsonOption});
    if (!parseCommandLine(parser, QStringLiteral("lint"), arguments, profileOption, appOption,
                          options))
        return false;
    options.json = parser.isSet(jsonOption);
    return true;
}

// The module's icons as the entry registers them, from the addons folder beside the tool.
bool registerModuleIcons()
{
    const QString file =
        KLibraries::addonsRoot() + QStringLiteral("/ktalvoentry/mui/default/icons.data");
    if (QResource::registerResource(file))
        return true;
    err() << "ktalvoentry-config: lint: the module's icons (" << file
          << ") are not there; icons are not checked" << Qt::endl;
    return false;
}

void print(const Options& options, const QList<Finding>& findings)
{
    if (options.json) {
        QJsonArray list;
        for (const Finding& finding : findings)
            list.append(QJsonObject{{QStringLiteral("path"), finding.path},
                                    {QStringLiteral("check"), finding.check},
                                    {QStringLiteral("message"), finding.message},
                                    {QStringLiteral("fix"), finding.fix}});
        printJson(QJsonObject{{QStringLiteral("file"), options.file},
                              {QStringLiteral("findings"), list}});
        return;
    }
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    for (const Finding& finding : findings) {
        const QString where = finding.path.isEmpty() ? QStringLiteral("(document)") : finding.path;
        out.write(QStringLiteral("%1: %2: %3; fix: %4\n")
                      .arg(options.file, where, finding.message, finding.fix)
                      .toUtf8());
    }
    if (findings.isEmpty())
        out.write(QStringLiteral("%1: no findings\n").arg(options.file).toUtf8());
}
} // namespace

int runLint(const QStringList& arguments)
{
    Options options;
    if (!parseOptions(arguments, options))
        return kUsageExit;
    if (options.help)
        return 0;

    QByteArray text;
    if (!readFile(options.file, text))
        return kUnreadableExit;
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !json.isObject()) {
        err()
            << "ktalvoentry-config: lint: " << options.file << " is not a JSON object"
            << (error.error != QJsonParseError::NoError
                    ? QStringLiteral(": %1 at offset %2").arg(error.errorString()).arg(error.offset)
                    : QString())
            << Qt::endl;
        return kUnreadableExit;
    }

    QCoreApplication::setApplicationName(options.appName);
    krt::setAppName(options.appName);
    if (!options.profile.isEmpty()) {
        KHostProfile profile;
        QString profileError;
        if (!KHostProfile::load(options.profile, &profile, &profileError)) {
            err() << "ktalvoentry-config: " << profileError << Qt::endl;
            return kUnreadableExit;
        }
        KCoreApplication::instance()->setProfile(profile);
    }

    Linter linter(options, registerModuleIcons());
    linter.lintRepeats(text);
    linter.lintDocument(json.object());
    print(options, linter.findings());
    return linter.findings().isEmpty() ? 0 : kFindingsExit;
}
} // namespace configtool
