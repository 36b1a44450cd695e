/*
 * Checks an entry configuration and reports what the entry would skip, hide, cut or read
 * differently, each finding with a fix. runLint() parses the file, scans the same bytes for the
 * place of each value and gives both results to a Linter. The Linter goes down from
 * lintDocument(), with lintList() and lintNode() calling each other for nested lists, and gathers
 * everything in one list of findings. Limits and known keys and texts come from the entry's own
 * classes. print() then sorts the list by place and writes it as lines or JSON; the exit code says
 * whether it was empty.
 */
#include "lintcommand.h"

#include "configtool.h"
#include "kjsonkeyscanner.h"

#include "config/functioninfo.h"
#include "config/kconfigvocabulary.h"
#include "config/ktalvoentrytypes.h"
#include "config/ktalvokeys.h"
#include "config/kuiaientryconfig.h"
#include "menu/ktalvocmdhelper.h"
#include "rules/ktalvoentrykcommonaiutil.h"

#include "app/kcoreapplication.h"
#include "libraries/klibraries.h"
#include "plugins/kappmgr.h"
#include "plugins/kpluginmanager.h"
#include "runtime/khostprofile.h"
#include "runtime/kjsonerror.h"
#include "runtime/kruntime.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QResource>
#include <QStringList>

#include <algorithm>

namespace configtool {
namespace {
// One problem, ready to print. addAt() builds it, and warns() may add the log warning afterwards.
struct Finding
{
    QString path;
    QString key; // the key the finding is about, empty for the node as a whole
    QString check;
    QString message;
    QString fix;
    int offset;                  // where it is written; -1 when the text does not say
    // Has a default, so addAt() can leave it out of the braces.
    QString warning = QString(); // the warning the entry logs for it, if it logs one
};

// A key's value as the parser reads it: through the variant conversions (a number for a text
// key is its decimal text, null is "").
QString readText(const QJsonObject& object, const QString& key)
{
    return object.value(key).toVariant().toString();
}

using Expected = ConfigValueType;

// The JSON type the key is read as, on any object of the document.
Expected expectedType(const QString& key)
{
    // The mask ~0u has every bit set, so the key is found whichever kind of object it belongs to.
    // A key outside the vocabulary counts as text.
    const ConfigKey* entry = KConfigVocabulary::find(key, ~0u);
    return entry ? entry->type : Expected::Text;
}

QString jsonTypeName(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a boolean");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a string");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    default:
        return QStringLiteral("nothing");
    }
}

bool hasType(const QJsonValue& value, Expected expected)
{
    // The match is strict: null fits none of the four, so "title": null is reported although the
    // entry can read it as "".
    switch (expected) {
    case Expected::Text:
        return value.isString();
    case Expected::Boolean:
        return value.isBool();
    case Expected::Object:
        return value.isObject();
    case Expected::Array:
        return value.isArray();
    }
    return false;
}

struct Options : CommandOptions
{
    bool json = false;
};

// The keys the parser reads from a node of the kind, or of any kind.
QStringList keysOf(ConfigType type)
{
    // The vocabulary is asked by bit mask, one bit for each kind of node. Values such as -1 for an
    // unknown kind must not reach the shift, which is undefined for negative counts; they get the
    // keys of every node.
    const bool isNode = type == CategoryType || type == DirectoryType || type == FunctionType;
    return KConfigVocabulary::keysOf(isNode ? 1u << type : unsigned(OnEveryNode));
}

// What the entry makes of a text of the key it does not know.
QString unknownTextEffect(const QString& key)
{
    return key == ktalvokeys::kExecAction ? QStringLiteral(": a click does nothing") : QString();
}

// The texts the key's value may be.
QStringList knownTexts(const QString& key)
{
    // An empty list means that the key takes free text, or that it is not in the vocabulary;
    // callers skip the check of the text then.
    const ConfigKey* entry = KConfigVocabulary::find(key, ~0u);
    return entry && entry->texts ? entry->texts() : QStringList();
}

int editDistance(const QString& a, const QString& b)
{
    // Levenshtein distance with a single row: before step i, row[j] is the distance between the
    // first i - 1 characters of a and the first j of b. Case does not count.
    QVector<int> row(b.size() + 1);
    for (int j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (int i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = i;
        for (int j = 1; j <= b.size(); ++j) {
            // row[j] is about to be overwritten, but the next column needs its old value as its
            // diagonal, so it is saved first.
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
    // The limit grows with the length: up to 2 edits for short texts, a third of the length for
    // longer ones. "titel" has 5 characters, so the limit is 2 and "title", two substitutions
    // away, is still offered; a text of 12 characters may differ by 4. The + 1 turns the limit
    // into a strict bound for the comparison below.
    int bestDistance = std::max(2, int(text.size()) / 3) + 1;
    for (const QString& candidate : candidates) {
        const int distance = editDistance(text, candidate);
        // Strictly less, so the first of equally close candidates wins. When none is close enough
        // the result stays empty, which callers take as no suggestion.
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

// Walks the parsed document and gathers findings. It keeps references to the options and the scan,
// so both must outlive it. One object serves one document, because m_keyPaths and the findings are
// not reset.
class Linter
{
public:
    Linter(const Options& options, bool checkIcons, const KJsonKeyScanner::Scan& scan)
        : m_options(options), m_checkIcons(checkIcons), m_scan(scan)
    {
    }

    void lintDocument(const QJsonObject& root);
    void lintText();
    const QList<Finding>& findings() const { return m_findings; }

private:
    void add(const QString& path, const char* check, const QString& message, const QString& fix)
    {
        addAt(path, QString(), check, message, fix);
    }
    // A finding about KEY of the object at PATH, placed at the key.
    void addAt(const QString& path, const QString& key, const char* check, const QString& message,
               const QString& fix, int offset = -1)
    {
        // Without an offset from the scanner, the place is looked up by its path: key "type" of
        // "entry_info/child_list[0]" is sought as "entry_info/child_list[0]/type". A key that is
        // not in the text falls back to its object, and an unknown object to -1.
        if (offset < 0) {
            const QString place =
                key.isEmpty() ? path : (path.isEmpty() ? key : path + QLatin1Char('/') + key);
            offset = m_scan.offsets.value(place, m_scan.offsets.value(path, -1));
        }
        m_findings.append(Finding{path, key, QLatin1String(check), message, fix, offset});
    }
    void lintType(const QJsonObject& object, const QString& path, const QString& key);
    void lintKeys(const QJsonObject& object, const QString& path, const QStringList& known,
                  const QString& what, ConfigType type);
    // The last finding is what the entry warns of with this text.
    void warns(const QString& warning) { m_findings.last().warning = warning; }
    void lintCut(const QJsonValue& value, const QString& path, const QString& key,
                 const QString& name);
    // depth: the node level of the list's elements, 1 for the top level.
    void lintList(const QJsonValue& list, const QString& path, int depth);
    void lintNode(const QJsonValue& value, const QString& path, int depth);
    void lintValues(const QJsonObject& node, const QString& path, ConfigType type);
    void lintIcon(const QJsonValue& value, const QString& path);
    void lintHost(const QJsonObject& node, const QString& path, ConfigType type);

    const Options& m_options;
    const bool m_checkIcons;
    const KJsonKeyScanner::Scan& m_scan;
    QList<Finding> m_findings;
    QHash<QString, QString> m_keyPaths; // ai_func_key -> the first node that uses it
};

void Linter::lintKeys(const QJsonObject& object, const QString& path, const QStringList& known,
                      const QString& what, ConfigType type)
{
    // QJsonObject holds a key once, so a repeated unknown key gives one finding here; the
    // repetition itself is reported by lintText().
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString& key = it.key();
        if (known.contains(key))
            continue;
        // A key of another kind of node is ignored on this one.
        const bool isNode = type == CategoryType || type == DirectoryType || type == FunctionType;
        // Separates a key that is real but useless on this kind from a misspelt one, where a
        // similar name is worth suggesting. The document, "entry_info" and "tips" pass
        // ConfigType(-2), which is no node kind, and so skip this.
        if (isNode && keysOf(ConfigType(-1)).contains(key)) {
            addAt(path, key, "unknown-key",
                  QStringLiteral("%1 has no \"%2\": the entry reads it only on other kinds of node")
                      .arg(what, key),
                  QStringLiteral("remove \"%1\"").arg(key));
            continue;
        }
        // When no known key is close, the fix is to remove the key and the known ones are listed;
        // otherwise suggestion() names the closest.
        addAt(path, key, "unknown-key", QStringLiteral("unknown key \"%1\" in %2").arg(key, what),
              nearest(key, known).isEmpty()
                  ? QStringLiteral("remove it; %1 reads %2").arg(what, quotedList(known))
                  : suggestion(key, known));
    }
}

// Turns the scanner's results into findings. Their offsets are passed on instead of looked up, as
// they point at the exact character, number or repeated key, which a path cannot do.
void Linter::lintText()
{
    for (const KJsonKeyScanner::Deviation& deviation : m_scan.deviations)
        addAt(deviation.path, deviation.key, "json",
              deviation.key.isEmpty()
                  ? deviation.message
                  : QStringLiteral("\"%1\": %2").arg(deviation.key, deviation.message),
              deviation.fix, deviation.offset);
    for (const KJsonKeyScanner::Repeat& repeat : m_scan.repeats) {
        addAt(repeat.path, repeat.key, "repeated-key",
              QStringLiteral("key \"%1\" appears more than once in this object; the entry reads "
                             "only the last")
                  .arg(repeat.key),
              QStringLiteral("keep one \"%1\"").arg(repeat.key), repeat.offset);
    }
}

// A value of another JSON type than the key's: what the parser's conversion makes of it.
void Linter::lintType(const QJsonObject& object, const QString& path, const QString& key)
{
    // Absence is no type error; the checks for keys that must be there are in lintValues().
    if (!object.contains(key))
        return;
    const QJsonValue value = object.value(key);
    const Expected expected = expectedType(key);
    if (hasType(value, expected))
        return;
    // The conversions below go through the same QVariant step as readText(), so the message shows
    // the value that results: "title": 12 is read as "12", while an object or null becomes "".
    const QVariant variant = value.toVariant();
    QString wanted;
    QString reading;
    QString fix;
    switch (expected) {
    case Expected::Text:
        wanted = QStringLiteral("a string");
        reading = variant.toString().isEmpty()
                      ? QStringLiteral("as \"\" (nothing)")
                      : QStringLiteral("as the text \"%1\"").arg(variant.toString());
        fix = variant.toString().isEmpty()
                  ? QStringLiteral("write \"%1\" as a string in quotes, or remove it").arg(key)
                  : QStringLiteral("write the value of \"%1\" in quotes, as a string").arg(key);
        break;
    case Expected::Boolean: {
        wanted = QStringLiteral("a boolean");
        // QVariant takes a string as false when it is empty, "0" or "false" and as true otherwise,
        // so "enable": "no" is reported as read as true.
        const QString truth = variant.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        reading = QStringLiteral("as %1").arg(truth);
        fix = QStringLiteral("write \"%1\": true or false, without quotes").arg(key);
        break;
    }
    case Expected::Object:
        wanted = QStringLiteral("an object");
        reading = QStringLiteral("as an empty object");
        fix = QStringLiteral("write \"%1\": {...}").arg(key);
        break;
    case Expected::Array:
        wanted = QStringLiteral("an array");
        reading = key == ktalvokeys::kEquityTypes
                      ? QStringLiteral("as no phase at all (\"equity parse failure\")")
                      : QStringLiteral("as no children (\"parse entry info key child_list "
                                       "error\")");
        fix = QStringLiteral("write \"%1\": [...]").arg(key);
        break;
    }
    addAt(path, key, "type",
          QStringLiteral("\"%1\" is %2, not %3: the entry reads it %4")
              .arg(key, jsonTypeName(value), wanted, reading),
          fix);
    // Must directly follow addAt(), since warns() writes to the last finding.
    if (key == ktalvokeys::kEquityTypes)
        warns(QStringLiteral("equity parse failure"));
}

void Linter::lintDocument(const QJsonObject& root)
{
    lintKeys(root, QString(), KConfigVocabulary::keysOf(OnDocument), QStringLiteral("the document"),
             ConfigType(-2));
    const QJsonValue entry = root.value(ktalvokeys::kEntryInfo);
    // Also catches a missing key, whose value is undefined and so not an object. Nothing below
    // could be read, so the walk ends here with this finding.
    if (!entry.isObject()) {
        add(QString(), "structure",
            QStringLiteral("no \"entry_info\" object: the entry has no nodes"),
            QStringLiteral("write {\"entry_info\": {\"entry_visible\": true, \"child_list\": "
                           "[...]}}"));
        warns(QStringLiteral("parse entry info key entry error"));
        return;
    }
    const QJsonObject entryInfo = entry.toObject();
    const QString path = ktalvokeys::kEntryInfo;
    const QStringList entryKeys = KConfigVocabulary::keysOf(OnEntryInfo);
    lintKeys(entryInfo, path, entryKeys, QStringLiteral("\"entry_info\""), ConfigType(-2));
    // "child_list" is left to lintList(), which reports a wrong or missing list itself; checking
    // its type here too would report it twice.
    for (const QString& key : entryKeys) {
        if (key != ktalvokeys::kChildList)
            lintType(entryInfo, path, key);
    }
    lintList(entryInfo.value(ktalvokeys::kChildList), path, 1);
}

void Linter::lintList(const QJsonValue& list, const QString& path, int depth)
{
    // Covers a list that is missing as well as one of another type.
    if (!list.isArray()) {
        add(path, "structure", QStringLiteral("no \"child_list\" array: nothing below is read"),
            QStringLiteral("add \"child_list\": [...]"));
        warns(QStringLiteral("parse entry info key child_list error"));
        return;
    }
    const QJsonArray array = list.toArray();
    const int most = KUIAIEntryConfig::kMaxChildren;
    // Counts objects, while i counts all elements; the two part as soon as the list holds
    // something else.
    int nodes = 0;
    for (int i = 0; i < array.size(); ++i) {
        // Only objects count: the entry skips anything else.
        if (array.at(i).isObject() && nodes++ == most) {
            // With a limit of 3 and five objects, the loop stops at i = 3 and reports the 4th node
            // and the 5 - 3 - 1 = 1 after it. The nodes left out are not checked, since the entry
            // does not read them.
            add(childPath(path, i), "cut",
                QStringLiteral("the %1th node of a \"child_list\": the entry reads only the first "
                               "%2 and leaves out this one and the %3 after it")
                    .arg(most + 1)
                    .arg(most)
                    .arg(array.size() - i - 1),
                QStringLiteral("keep at most %1 nodes in one \"child_list\"; move the others "
                               "into a drop-down or a group of their own")
                    .arg(most));
            warns(QStringLiteral("a \"child_list\" of more than %1 nodes is cut to its first %1")
                      .arg(most));
            return;
        }
        // Elements that are not objects go there too and get their own finding.
        lintNode(array.at(i), childPath(path, i), depth);
    }
}

// A text longer than the entry keeps: what the entry shows of it.
void Linter::lintCut(const QJsonValue& value, const QString& path, const QString& key,
                     const QString& name)
{
    // Converted as in readText(), so a number is measured by its decimal text. A missing key gives
    // an empty text, which is never too long.
    const QString text = value.toVariant().toString();
    const int most = KUIAIEntryConfig::kMaxTextLength;
    // Counted by the entry's own function rather than by QString::size(), which counts UTF-16
    // units, so the number agrees with where the entry cuts.
    const int characters = KUIAIEntryConfig::characterCount(text);
    if (characters <= most)
        return;
    addAt(path, key, "cut",
          QStringLiteral("\"%1\" of %2 characters: the entry shows only its first %3")
              .arg(name)
              .arg(characters)
              .arg(most),
          QStringLiteral("shorten \"%1\" to %2 characters or fewer").arg(name).arg(most));
    warns(
        QStringLiteral("\"%1\" of %2 characters is cut to %3").arg(name).arg(characters).arg(most));
}

// Checks one node in a fixed sequence: its kind, its keys and their types, its values, the host,
// its placement and last its children. A node of unknown kind still goes through the general
// checks, but its children are not visited.
void Linter::lintNode(const QJsonValue& value, const QString& path, int depth)
{
    const bool topLevel = depth == 1;
    if (!value.isObject()) {
        add(path, "structure", QStringLiteral("not an object: the entry skips it"),
            QStringLiteral("write the node as an object or remove it"));
        return;
    }
    const QJsonObject node = value.toObject();
    const QString typeText = readText(node, ktalvokeys::kType);
    const ConfigType type = configTypeFromString(typeText);
    const QStringList types = knownTexts(ktalvokeys::kType);
    if (type == ConfigType(-1)) {
        // A wrong "type" is placed at the key, a missing one at the node, since there is no key to
        // point at.
        if (node.contains(ktalvokeys::kType))
            addAt(path, ktalvokeys::kType, "unknown-value",
                  QStringLiteral("unknown \"type\" \"%1\": the entry skips the node").arg(typeText),
                  suggestion(typeText, types));
        else
            add(path, "unknown-value", QStringLiteral("no \"type\": the entry skips the node"),
                QStringLiteral("add \"type\": one of %1").arg(quotedList(types)));
    }
    const QString what =
        type == ConfigType(-1) ? QStringLiteral("a node") : QStringLiteral("a ") + typeText;
    lintKeys(node, path, keysOf(type), what, type);
    // The parser reads nothing but "type" of a node of no kind; "child_list" has its own check.
    const QStringList readKeys =
        type == ConfigType(-1) ? QStringList{ktalvokeys::kType} : keysOf(type);
    for (const QString& key : readKeys) {
        if (key != ktalvokeys::kChildList)
            lintType(node, path, key);
    }
    lintValues(node, path, type);
    lintHost(node, path, type);

    // The menu helper decides, and its text is quoted in the message; an empty text means that the
    // node may stand here.
    const QString refusal = KTalvoCmdHelper::placementRefusal(type, topLevel);
    if (!refusal.isEmpty())
        add(path, "top-level",
            QStringLiteral("a %1 at the top level: the tab leaves it out (\"%2\")")
                .arg(typeText, refusal),
            QStringLiteral("put it inside a category"));

    if (type == CategoryType || type == DirectoryType) {
        const QJsonValue children = node.value(ktalvokeys::kChildList);
        // The order of the three cases matters: an empty list at the deepest level is reported as
        // empty, not as too deep, because nothing is lost there.
        if (children.isArray() && children.toArray().isEmpty()) {
            // At the limit the list is not entered, so its nodes get no findings. With a limit of
            // 3, a category at level 3 that has children ends here, and one at level 2 goes on
            // with depth 3.
            add(path, "empty", QStringLiteral("an empty %1: the entry hides it").arg(typeText),
                QStringLiteral("add functions to its \"child_list\" or remove it"));
        } else if (children.isArray() && depth >= KUIAIEntryConfig::kMaxNodeDepth) {
            addAt(path, ktalvokeys::kChildList, "depth",
                  QStringLiteral("a %1 at level %2: the entry reads no deeper and leaves out its "
                                 "\"child_list\"")
                      .arg(typeText)
                      .arg(depth),
                  QStringLiteral("nest nodes at most %1 levels deep")
                      .arg(KUIAIEntryConfig::kMaxNodeDepth));
            warns(QStringLiteral("nodes nested deeper than %1 levels are left out")
                      .arg(KUIAIEntryConfig::kMaxNodeDepth));
        } else {
            // Also reached when "child_list" is missing or no array, at any depth; lintList() then
            // reports that.
            lintList(children, path, depth + 1);
        }
    }
}

// Checks what the values of one node mean to the entry: identity, visibility, phases, lengths,
// known texts, action, icon and tips. Types were checked by lintType() before, so values are read
// here through the same conversions without reporting the type again.
void Linter::lintValues(const QJsonObject& node, const QString& path, ConfigType type)
{
    const QString key = readText(node, ktalvokeys::kAiFuncKey);
    if (!key.isEmpty()) {
        // The map covers the whole document, not one list. A key keeps the path of its first node,
        // so a second and a third node with it both name the first.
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
    } else if (type == DirectoryType) {
        add(path, "missing-id",
            QStringLiteral("a directory without \"ai_func_key\": it gets no id, so nothing can "
                           "open it by id, and its drop-down reports the page \"%1|\"")
                .arg(QStringLiteral("AIGlobalEntry")),
            QStringLiteral("add \"ai_func_key\": an id of its own"));
    }
    // Only the companion's search for the first task-pane function reads "enable".
    const bool enableMatters =
        type == FunctionType &&
        execActionFromString(readText(node, ktalvokeys::kExecAction)) == OpenTaskPanel;
    // Converted like the entry's reading, so 0 and "false" count as false too. A true value passes
    // without a finding.
    if (type != ConfigType(-1) && node.contains(ktalvokeys::kEnable) && !enableMatters &&
        !node.value(ktalvokeys::kEnable).toVariant().toBool())
        addAt(path, ktalvokeys::kEnable, "no-effect",
              QStringLiteral("\"enable\": false has no effect on this node: the entry shows it "
                             "and runs it all the same (only an \"open_taskpanel\" function "
                             "reads \"enable\")"),
              QStringLiteral("remove \"enable\"; \"visible\": false hides a node"));
    // An empty title and one that reads as empty, such as null, count like a missing one.
    // Categories are not asked for a title.
    if ((type == FunctionType || type == DirectoryType) &&
        readText(node, ktalvokeys::kTitle).isEmpty())
        add(path, "incomplete",
            QStringLiteral("a %1 without \"title\": the entry hides it")
                .arg(configTypeToString(type)),
            QStringLiteral("add \"title\""));
    // A "visible" that is written as false is a choice and gives no finding; leaving it out has
    // the same effect and is easy to overlook.
    if (type != ConfigType(-1) && !node.contains(ktalvokeys::kVisible))
        add(path, "not-visible",
            QStringLiteral("no \"visible\": the entry takes it as false and never shows the node"),
            QStringLiteral("add \"visible\": true"));

    const QJsonValue equity = node.value(ktalvokeys::kEquityTypes);
    if (type != ConfigType(-1)) {
        const QStringList phases = knownTexts(ktalvokeys::kEquityTypes);
        bool anyPhase = false;
        // A missing key or a value of another type gives an empty array, so the loop is skipped
        // and the node ends up without a phase.
        const QJsonArray values = equity.toArray();
        for (int i = 0; i < values.size(); ++i) {
            const QString phase = values.at(i).toVariant().toString();
            if (!values.at(i).isString()) {
                // The place is spelt as the scanner spells elements, for example
                // "entry_info/child_list[0]/equity_types[1]", so the finding lands on the element
                // itself.
                addAt(QStringLiteral("%1/equity_types[%2]").arg(path).arg(i), QString(), "type",
                      QStringLiteral("an equity phase is %1, not a string: the entry reads it as "
                                     "\"%2\", no phase")
                          .arg(jsonTypeName(values.at(i)), phase),
                      QStringLiteral("write one of %1")
                          .arg(quotedList(knownTexts(ktalvokeys::kEquityTypes))));
                continue;
            }
            // One known phase is enough for the node to be shown to someone, so a misspelt phase
            // beside it is reported alone, without the finding below.
            if (equityTypeFromString(phase) != EquityNone) {
                anyPhase = true;
                continue;
            }
            add(QStringLiteral("%1/equity_types[%2]").arg(path).arg(i), "unknown-value",
                QStringLiteral("unknown equity phase \"%1\"").arg(phase),
                suggestion(phase, phases));
        }
        if (!anyPhase) {
            add(path, "no-equity-phase",
                QStringLiteral("no equity phase can show it: \"equity_types\" names none of %1 "
                               "(only a default configuration or the host's admission shows it)")
                    .arg(quotedList(phases)),
                QStringLiteral("set \"equity_types\": [%1]").arg(quotedList(phases)));
            // A value of another type has its own finding, which carries the warning.
            if (!node.contains(ktalvokeys::kEquityTypes))
                warns(QStringLiteral("equity parse failure"));
        }
        lintCut(node.value(ktalvokeys::kTitle), path, ktalvokeys::kTitle, ktalvokeys::kTitle);
        lintCut(node.value(ktalvokeys::kContent), path, ktalvokeys::kContent, ktalvokeys::kContent);
    }

    // "type" decided the kind above; the phases have their own check.
    for (const QString& key : type == ConfigType(-1) ? QStringList() : keysOf(type)) {
        const QStringList texts = knownTexts(key);
        if (key == ktalvokeys::kType || expectedType(key) != Expected::Text || texts.isEmpty() ||
            !node.contains(key))
            continue;
        const QString text = readText(node, key);
        // Compared exactly, case included; suggestion() ignores case and so still finds the right
        // spelling of a text that differs in case alone.
        if (!texts.contains(text))
            addAt(path, key, "unknown-value",
                  QStringLiteral("unknown \"%1\" \"%2\"%3").arg(key, text, unknownTextEffect(key)),
                  suggestion(text, texts));
    }
    if (type == FunctionType) {
        const QString text = readText(node, ktalvokeys::kExecAction);
        const ExecAction action = execActionFromString(text);
        // A stand-alone FunctionInfo with nothing but the key set, so that the entry's own tests
        // for its special functions can be asked without parsing the node.
        FunctionInfo function;
        function.baseInfo.aiFuncKey = readText(node, ktalvokeys::kAiFuncKey);
        // The service page and the thinking switch act by their key, not by an action.
        const bool actsByKey = KTalvoEntryKCommonAiUtil::isMemberServiceFunction(function) ||
                               KTalvoEntryKCommonAiUtil::isUseCotFunction(function);
        // Asks for absence, not for an unknown action: an action that is present but wrong was
        // reported by the loop above.
        if (!node.contains(ktalvokeys::kExecAction) && !actsByKey)
            add(path, "incomplete",
                QStringLiteral("a function without \"exec_action\": a click does nothing"),
                QStringLiteral("add \"exec_action\": one of %1")
                    .arg(quotedList(knownTexts(ktalvokeys::kExecAction))));
        // readText() accepts a numeric id as its decimal text, so a number here is a type finding
        // and not a missing id.
        if (action == RunApp && readText(node, ktalvokeys::kAppId).isEmpty())
            add(path, "missing-id",
                QStringLiteral("\"run_app\" without \"app_id\": the entry hides the function"),
                QStringLiteral("add \"app_id\": the app-centre application to start"));
        if (action == TriggerCmd && readText(node, ktalvokeys::kCmdId).isEmpty())
            add(path, "missing-id",
                QStringLiteral("\"trigger_cmd\" without \"cmd_id\": a click triggers nothing"),
                QStringLiteral("add \"cmd_id\": the host command to trigger"));
    }
    if (node.contains(ktalvokeys::kIcon))
        lintIcon(node.value(ktalvokeys::kIcon), path);
    // A "tips" of another type was already reported by lintType() and has nothing inside to check.
    if (node.value(ktalvokeys::kTips).isObject()) {
        const QJsonObject tips = node.value(ktalvokeys::kTips).toObject();
        const QString tipsPath = path + QStringLiteral("/tips");
        const QStringList tipsKeys = KConfigVocabulary::keysOf(OnTips);
        lintKeys(tips, tipsPath, tipsKeys, QStringLiteral("\"tips\""), ConfigType(-2));
        for (const QString& tipsKey : tipsKeys)
            lintType(tips, tipsPath, tipsKey);
        // The entry skips a node of unknown kind, so the length of its tips is of no consequence.
        if (type != ConfigType(-1)) {
            lintCut(tips.value(ktalvokeys::kTitle), tipsPath, ktalvokeys::kTitle,
                    QStringLiteral("tips.title"));
            lintCut(tips.value(ktalvokeys::kContent), tipsPath, ktalvokeys::kContent,
                    QStringLiteral("tips.content"));
        }
    }
}

// Checks the form of an icon reference first, then, when the module's icons could be registered,
// whether the names exist. A finding about the form ends the check.
void Linter::lintIcon(const QJsonValue& value, const QString& path)
{
    const QString text = value.toVariant().toString();
    if (text.isEmpty())
        return;
    // Asking for the reference of an empty name yields the bare prefix, so its spelling is not
    // repeated here.
    const QString prefix = iconReference(PubClientIcon, QString());
    if (!text.startsWith(prefix, Qt::CaseInsensitive)) {
        addAt(path, ktalvokeys::kIcon, "icon",
              QStringLiteral("icon \"%1\": the entry reads only %2 icons and shows none")
                  .arg(text, prefix),
              QStringLiteral("write \"%1NAME\" with an icon of the module").arg(prefix));
        return;
    }
    // "normal;hover;active": the entry draws the first and the third.
    const QStringList parts = text.mid(prefix.size()).split(QLatin1Char(';'));
    // split() returns at least one part even for an empty text, so first() is valid. The bare
    // prefix and a prefix followed by ";b;c" both end here, with different results for the reader.
    if (parts.first().trimmed().isEmpty()) {
        addAt(path, ktalvokeys::kIcon, "icon",
              QStringLiteral("icon \"%1\" names no icon: the entry shows %2")
                  .arg(text, text.size() == prefix.size() ? QStringLiteral("none")
                                                          : QStringLiteral("\"ai_default\"")),
              QStringLiteral("write \"%1NAME\" with an icon of the module").arg(prefix));
        return;
    }
    if (!m_checkIcons)
        return;
    // For "a;b;c" this looks at "a" and "c". With fewer than three parts the loop stops after the
    // first.
    for (int i : {0, 2}) {
        if (i >= parts.size())
            break;
        const QString name = parts.at(i).trimmed();
        // An empty third part is passed over; the first cannot be empty at this point. An icon may
        // be an SVG or a PNG file.
        if (name.isEmpty() || QFile::exists(QStringLiteral(":/icons/%1.svg").arg(name)) ||
            QFile::exists(QStringLiteral(":/icons/%1.png").arg(name)))
            continue;
        QStringList icons;
        // Cuts at the first dot, so "pen.svg" is offered as "pen", the form that a configuration
        // uses.
        for (const QString& file : QDir(QStringLiteral(":/icons")).entryList(QDir::Files))
            icons << file.section(QLatin1Char('.'), 0, 0);
        addAt(path, ktalvokeys::kIcon, "icon",
              QStringLiteral("icon \"%1\" is not among the module's icons: the entry shows "
                             "\"ai_default\"")
                  .arg(name),
              suggestion(name, icons));
    }
}

// With a profile: what the host of that application lacks.
void Linter::lintHost(const QJsonObject& node, const QString& path, ConfigType type)
{
    // Without a profile there is no described host to compare with, and the keys read below
    // concern functions.
    if (m_options.profile.isEmpty() || type != FunctionType)
        return;
    const QString plugin = readText(node, ktalvokeys::kPluginName);
    const KPluginManager* plugins = KPluginManager::getInstance();
    // A missing plug-in manager counts as a host without the plug-in, so the function is reported
    // rather than passed over.
    if (!plugin.isEmpty() && (!plugins || !plugins->getPluginByHostName(m_options.appName, plugin)))
        addAt(path, ktalvokeys::kPluginName, "host",
              QStringLiteral("plug-in \"%1\" is not configured for %2 in the profile: the entry "
                             "hides the function")
                  .arg(plugin, m_options.appName),
              QStringLiteral("add {\"name\": \"%1\", \"host\": \"%2\", \"configured\": true} to "
                             "the profile's \"plugins\", or fix \"plugin_name\"")
                  .arg(plugin, m_options.appName));
    const QString appId = readText(node, ktalvokeys::kAppId);
    const KAppMgr* apps = KAppMgr::getInstance();
    // "app_id" matters to the "run_app" action; an empty one was reported by lintValues() and is
    // left out here.
    if (execActionFromString(readText(node, ktalvokeys::kExecAction)) == RunApp &&
        !appId.isEmpty() && (!apps || !apps->getApp(appId)))
        addAt(path, ktalvokeys::kAppId, "host",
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
    // The shared parser fills in the file, profile, application and help fields, which Options
    // inherits; "--json" belongs to this command and is read once that has succeeded.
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
    // Registering makes the icons appear under ":/icons", where lintIcon() looks for them.
    if (QResource::registerResource(file))
        return true;
    // A missing resource file is a warning and not a finding: the run goes on, the exit code is
    // not affected, and lintIcon() still checks the form of the references.
    err() << "ktalvoentry-config: lint: the module's icons (" << file
          << ") are not there; icons are not checked" << Qt::endl;
    return false;
}

// A line a terminal shows as it is: control characters (a quoted key may hold a NUL or a line
// feed) and the marks that reorder text are written as JSON escapes.
QString printable(const QString& line)
{
    QString result;
    result.reserve(line.size());
    for (const QChar c : line) {
        const ushort u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || (u >= 0x202A && u <= 0x202E) ||
            (u >= 0x2066 && u <= 0x2069) || u == 0x2028 || u == 0x2029)
            result += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result;
}

// "LINE:COLUMN" of a finding, or empty when the text does not place it.
QString where(const QByteArray& text, const Finding& finding)
{
    return finding.offset < 0 ? QString() : kjsonerror::position(text, finding.offset);
}

// Takes the list by value, because it sorts its own copy. The sort is stable: findings at the same
// offset keep the order in which the linter made them, and those without a place (-1) come first.
void print(const Options& options, const QByteArray& text, QList<Finding> findings)
{
    // In the order of the text, as an editor lists them.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.offset < b.offset; });
    if (options.json) {
        QJsonArray list;
        for (const Finding& finding : findings) {
            QJsonObject object{{QStringLiteral("path"), finding.path},
                               {QStringLiteral("key"), finding.key},
                               {QStringLiteral("check"), finding.check},
                               {QStringLiteral("message"), finding.message},
                               {QStringLiteral("fix"), finding.fix}};
            if (!finding.warning.isEmpty())
                object.insert(QStringLiteral("warning"), finding.warning);
            const QString place = where(text, finding);
            if (!place.isEmpty()) {
                object.insert(QStringLiteral("line"),
                              place.section(QLatin1Char(':'), 0, 0).toInt());
                object.insert(QStringLiteral("column"),
                              place.section(QLatin1Char(':'), 1, 1).toInt());
            }
            list.append(object);
        }
        printJson(QJsonObject{{QStringLiteral("file"), options.file},
                              {QStringLiteral("findings"), list}});
        return;
    }
    QFile out;
    // Writing bytes to the open stdout keeps the output UTF-8 whatever the locale is.
    out.open(stdout, QIODevice::WriteOnly);
    for (const Finding& finding : findings) {
        const QString place = where(text, finding);
        const QString node = finding.path.isEmpty() ? QStringLiteral("(document)") : finding.path;
        // The five texts go into one arg() call, which replaces all markers in a single pass.
        // Chained calls would also replace a "%1" that happens to stand in a message or a key.
        out.write(
            printable(QStringLiteral("%1%2: %3: %4; fix: %5")
                          .arg(options.file, place.isEmpty() ? QString() : QLatin1Char(':') + place,
                               node, finding.message, finding.fix))
                .toUtf8() +
            '\n');
    }
    // Says so in words for a reader at a terminal; the JSON form shows the same by an empty list.
    if (findings.isEmpty())
        out.write(QStringLiteral("%1: no findings\n").arg(options.file).toUtf8());
}
} // namespace

// Returns 0 for help and for a file without findings, kFindingsExit when there are some,
// kUsageExit for wrong options, and kUnreadableExit when the file or the profile cannot be read.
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
    // A valid document with an array at the top is refused as well; it has no parse error, so the
    // message ends without a reason. Passing this test is also what the scanner below requires of
    // the text.
    if (error.error != QJsonParseError::NoError || !json.isObject()) {
        err() << "ktalvoentry-config: lint: " << options.file << " is not a JSON object"
              << (error.error != QJsonParseError::NoError
                      ? QStringLiteral(": ") + kjsonerror::describe(text, error)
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
        // Installed before the linter runs, as lintHost() asks the plug-in and application
        // managers. A KCoreApplication must exist by now, since its instance is used without a
        // test.
        KCoreApplication::instance()->setProfile(profile);
    }

    // Scans the same bytes that were parsed, so the offsets fit the text from which print() works
    // out lines and columns.
    const KJsonKeyScanner::Scan scan = KJsonKeyScanner::scan(text);
    Linter linter(options, registerModuleIcons(), scan);
    // Runs first, so at an equal offset a finding about the text is listed before one about its
    // meaning.
    linter.lintText();
    linter.lintDocument(json.object());
    print(options, text, linter.findings());
    return linter.findings().isEmpty() ? 0 : kFindingsExit;
}
} // namespace configtool
