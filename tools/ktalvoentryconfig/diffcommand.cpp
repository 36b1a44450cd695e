/*
 * Shows what users would notice if one configuration document replaced another. For the chosen
 * applications and phases the shell runs once per document, and its JSON dump is flattened into a
 * Tab, where controls refer to one another by index. Matcher then pairs the controls of the two
 * tabs, compare turns pairs and leftovers into Change rows, and print writes the rows as text or
 * JSON. The pairing is stored in Control::match on both sides, so it has to be done before
 * reordered, samePlace or sameMembers is asked. The exit code tells no change, changes and failure
 * apart.
 */
#include "diffcommand.h"

#include "configtool.h"
#include "kshellrunner.h"

#include "config/ktalvokeys.h"

#include "runtime/kjsonerror.h"

#include <QCommandLineParser>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QVector>

#include <initializer_list>

namespace configtool {
namespace {
struct Options
{
    QString oldFile;
    QString newFile;
    // Empty when --profile is not given; an empty name on the command line is refused, so the two
    // cases cannot be confused.
    QString profile;
    QStringList apps;
    QStringList phases; // the equity phases compared, by name
    bool json = false;
};

// One command of the built tab as a user meets it: everything the shell's dump shows of it.
struct Control
{
    QString kind; // "group", "drop-down", "function", or the command's class
    QString id;   // empty for a group or drop-down without "ai_func_key"
    QString caption;
    QString size;   // "large", "small"
    QString icon;   // the icon the document names, when the command shows one
    QString tip;    // "TITLE: CONTENT"
    QString action; // functions: what a click does
    QString state;  // "on", "off"
    QString enabled;
    QString shown;
    QJsonObject properties; // the rest of the command's properties, compared as they are
    // Index into Tab::controls, or -1 for a control in the tab's own list.
    int parent = -1;
    // Indexes into Tab::controls in display order. Separators are not among them; Tab::separators
    // keeps those.
    QList<int> children;
    // Stays -1 while unpaired. Matcher::link sets both sides together, so a pair points at each
    // other.
    int match = -1; // the control's index in the other tab
};

// A text of two matched controls that diff compares as it is, and the change it names.
struct Look
{
    const char* change;
    QString Control::*field;
};

// A built tab, flattened. The controls stand in depth-first order, so a parent has a smaller index
// than its children, and indexes stay valid because controls are appended and not removed.
struct Tab
{
    QList<Control> controls;
    QList<int> top; // the groups in order
    // A list's separators, each as the number of controls before it; by the list's control, -1
    // for the tab's own list.
    QHash<int, QList<int>> separators;
    // With a duplicate id the first node met, depth first, is the one kept. An id found here but
    // not among the controls marks a node that the document has and the tab does not show.
    QHash<QString, QJsonObject> records; // every parsed node by id, shown or not
};

// One row of the result, its texts ready to print. What from and to hold depends on change: places
// for a move, reasons for a hidden control, plain values for the rest. describe puts them into a
// sentence.
struct Change
{
    QString app;
    QString phase;
    QString kind;
    QString id;
    QString title;
    QString change;
    QString from;
    QString to;
    QString place; // where the control is (was, when it is gone): never empty
};

// False after refusing the command line; help set after --help.
bool parseOptions(const QStringList& arguments, Options& options, bool& help)
{
    // QCommandLineParser::parse takes the first element for the program's name and skips it, so
    // the command's name is put before the arguments; without it OLD would be lost.
    const QString command = QStringLiteral("diff");
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("OLD"),
                                 QStringLiteral("The configuration users have now."),
                                 QStringLiteral("diff OLD"));
    parser.addPositionalArgument(QStringLiteral("NEW"),
                                 QStringLiteral("The configuration about to replace it."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption profileOption(
        QStringLiteral("profile"),
        QStringLiteral("The host profile P. Default: the host shell's default profile."),
        QStringLiteral("P"));
    const QCommandLineOption appOption(
        QStringLiteral("app"),
        QStringLiteral("Only the application A (%1). Default: all four.")
            .arg(applicationNames().join(QStringLiteral(", "))),
        QStringLiteral("A"));
    QStringList phaseNames;
    for (const KShellRunner::Phase& phase : KShellRunner::phases())
        phaseNames << phase.name;
    const QCommandLineOption phaseOption(
        QStringLiteral("phase"),
        QStringLiteral("Only the equity phase PHASE (%1). Default: all three.")
            .arg(phaseNames.join(QStringLiteral(", "))),
        QStringLiteral("PHASE"));
    const QCommandLineOption jsonOption(QStringLiteral("json"),
                                        QStringLiteral("Print the changes as JSON."));
    parser.addOptions({profileOption, appOption, phaseOption, jsonOption});
    if (!parser.parse(QStringList{command} + arguments))
        return refuseCommandLine(parser, command, parser.errorText());
    // parse, unlike process, does not act on the help option itself. It is tested before the files
    // are counted, so that --help works without OLD and NEW.
    if (parser.isSet(helpOption)) {
        QTextStream(stdout) << parser.helpText();
        help = true;
        return true;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2)
        return refuseCommandLine(parser, command, QStringLiteral("diff takes OLD and NEW"));
    options.oldFile = files.at(0);
    options.newFile = files.at(1);
    options.profile = parser.value(profileOption);
    // An empty name would be taken for the default profile further on, so "--profile=" is refused
    // instead of quietly comparing under another host.
    if (parser.isSet(profileOption) && options.profile.isEmpty())
        return refuseCommandLine(parser, command, QStringLiteral("--profile takes a file name"));
    options.apps = applicationNames();
    if (parser.isSet(appOption)) {
        const QString app = parser.value(appOption);
        if (!applicationNames().contains(app))
            return refuseCommandLine(
                parser, command,
                QStringLiteral("unknown application \"%1\" for --app; choose one of %2")
                    .arg(app, applicationNames().join(QStringLiteral(", "))));
        options.apps = QStringList{app};
    }
    options.phases = phaseNames;
    if (parser.isSet(phaseOption)) {
        const QString phase = parser.value(phaseOption);
        if (!phaseNames.contains(phase))
            return refuseCommandLine(
                parser, command,
                QStringLiteral("unknown equity phase \"%1\" for --phase; choose one of %2")
                    .arg(phase, phaseNames.join(QStringLiteral(", "))));
        options.phases = QStringList{phase};
    }
    options.json = parser.isSet(jsonOption);
    return true;
}

// The shell would fall back to its default tab on a broken document: say so instead.
bool checkDocument(const QString& path)
{
    QByteArray text;
    if (!readFile(path, text))
        return false;
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(text, &error);
    // A document whose top level is an array parses without an error, hence the second test. In
    // that case there is no parse error to describe, and the message ends after "is not a JSON
    // object".
    if (error.error != QJsonParseError::NoError || !json.isObject()) {
        err() << "ktalvoentry-config: diff: " << path << " is not a JSON object"
              << (error.error != QJsonParseError::NoError
                      ? QStringLiteral(": ") + kjsonerror::describe(text, error)
                      : QString())
              << Qt::endl;
        return false;
    }
    return true;
}

// A class without a user-facing name keeps its class name, so a switch between two such classes
// still shows up as a change of kind.
QString kindOf(const QString& className)
{
    if (className == QLatin1String("KTalvoCategoryCmd"))
        return QStringLiteral("group");
    if (className == QLatin1String("KTalvoDirectoryCmd"))
        return QStringLiteral("drop-down");
    if (className == QLatin1String("KTalvoFunctionCmd"))
        return QStringLiteral("function");
    return className;
}

// One text for what a click does, so that a change in the action or in one of its parameters is
// found by a single string comparison. Empty parameters are left out, which makes a missing key
// and an empty one equal. An empty record gives "no action".
QString actionOf(const QJsonObject& record)
{
    QString action = record.value(ktalvokeys::kExecAction).toString();
    if (action.isEmpty())
        action = QStringLiteral("no action");
    // The fixed order of the keys matters: the two documents' texts are compared as strings, and a
    // varying order would look like a change.
    for (const QString& key : {ktalvokeys::kPluginName, ktalvokeys::kAppId, ktalvokeys::kCmdId}) {
        const QString value = record.value(key).toString();
        if (!value.isEmpty())
            action += QStringLiteral(" %1 \"%2\"").arg(key, value);
    }
    return action;
}

// Walks the document's nodes depth first, hidden ones included. An element that is not an object
// turns into an empty record, which has neither id nor children and so adds nothing; a missing
// child list ends the recursion the same way.
void collectRecords(const QJsonArray& list, QHash<QString, QJsonObject>& records)
{
    for (const QJsonValue& value : list) {
        const QJsonObject record = value.toObject();
        const QString id = record.value(ktalvokeys::kAiFuncKey).toString();
        if (!id.isEmpty() && !records.contains(id))
            records.insert(id, record);
        collectRecords(record.value(ktalvokeys::kChildList).toArray(), records);
    }
}

// A missing or non-boolean value counts as false and gives the second word.
QString flag(const QJsonValue& value, const char* yes, const char* no)
{
    return QLatin1String(value.toBool() ? yes : no);
}

// Flattens a list of dumped commands, and the lists below it, into tab.controls. tab.records has
// to be filled first, because the icon and the action are looked up there by id.
void collectControls(const QJsonArray& commands, int parent, Tab& tab)
{
    for (const QJsonValue& value : commands) {
        const QJsonObject command = value.toObject();
        const QString className = command.value(QStringLiteral("class")).toString();
        // The reference points into tab.controls when there is a parent, so it holds good only
        // until the next control is appended.
        QList<int>& siblings = parent < 0 ? tab.top : tab.controls[parent].children;
        if (className == QLatin1String("KSeparatorCommand")) {
            // The position is the number of controls already in this list: A, separator, B, C,
            // separator gives 1 and 3. Two separators in a row give the same number twice.
            tab.separators[parent].append(siblings.size());
            continue;
        }
        Control control;
        control.kind = kindOf(className);
        control.id = command.value(QStringLiteral("id")).toString();
        control.caption = command.value(QStringLiteral("text")).toString();
        QJsonObject properties = command.value(QStringLiteral("properties")).toObject();
        // take removes the property while reading it. What has a field of its own thus drops out
        // of the properties that compare goes through at the end, and is not reported twice. A
        // hint other than 2, or none, counts as large.
        control.size = properties.take(QStringLiteral("spaceHint")).toInt() == 2
                           ? QStringLiteral("small")
                           : QStringLiteral("large");
        const QString tipTitle = properties.take(QStringLiteral("tipTitle")).toString();
        const QString tipContent = properties.take(QStringLiteral("tipContent")).toString();
        // Empty only when both parts are; a title "Rewrite" without content gives "Rewrite: ".
        control.tip = tipTitle.isEmpty() && tipContent.isEmpty()
                          ? QString()
                          : QStringLiteral("%1: %2").arg(tipTitle, tipContent);
        // A control without an id finds an empty record here, since collectRecords stores no node
        // under an empty id.
        const QJsonObject record = tab.records.value(control.id);
        // The icon is compared by the name in the document, and only if the command shows one. A
        // shown icon that the document does not name gets a fixed text, so that it differs from
        // having no icon.
        if (command.value(QStringLiteral("hasIcon")).toBool()) {
            control.icon = record.value(ktalvokeys::kIcon).toString();
            if (control.icon.isEmpty())
                control.icon = QStringLiteral("the default icon");
        }
        if (control.kind == QLatin1String("function"))
            control.action = actionOf(record);
        control.state = flag(command.value(QStringLiteral("checked")), "on", "off");
        control.enabled = flag(command.value(QStringLiteral("enabled")), "enabled", "disabled");
        control.shown = flag(command.value(QStringLiteral("visible")), "shown", "hidden");
        // By now the size and the tooltip parts have been taken out.
        control.properties = properties;
        control.parent = parent;
        const int index = tab.controls.size();
        // Appending may move the storage of tab.controls, and siblings with it, so the list is
        // looked up afresh below instead of being used through the old reference.
        tab.controls.append(control);
        (parent < 0 ? tab.top : tab.controls[parent].children).append(index);
        // The control is already stored and linked to its parent, so its index can serve as the
        // parent of the level below.
        collectControls(command.value(QStringLiteral("children")).toArray(), index, tab);
    }
}

// Runs the shell once for one document and fills the tab from its dump. Returns false, with the
// reason on standard error, when the run fails; the tab is then left as it was.
bool readTab(KShellRunner& runner, const QString& app, const QString& config, int status, Tab& tab)
{
    QByteArray output;
    QString error;
    if (!runner.run(app, config, status, {QStringLiteral("--dump")}, &output, &error)) {
        err() << "ktalvoentry-config: diff: " << error << Qt::endl;
        return false;
    }
    const QJsonObject dump = QJsonDocument::fromJson(output).object();
    // The records come first: collectControls reads icons and actions from them. They are taken
    // from the configuration in the dump, not from the file on disk.
    collectRecords(
        dump.value(QStringLiteral("config")).toObject().value(ktalvokeys::kChildList).toArray(),
        tab.records);
    collectControls(
        dump.value(QStringLiteral("tab")).toObject().value(QStringLiteral("commands")).toArray(),
        -1, tab);
    return true;
}

// Empty names are skipped, so a list holding nothing but empty strings reads "no phase", just as a
// missing one does.
QString phasesOf(const QJsonObject& record)
{
    QStringList phases;
    for (const QJsonValue& phase : record.value(ktalvokeys::kEquityTypes).toArray()) {
        if (!phase.toString().isEmpty())
            phases << phase.toString();
    }
    return phases.isEmpty() ? QStringLiteral("no phase") : phases.join(QStringLiteral(", "));
}

// Lets the tab's own list, parent -1, be treated like the list of a control. The reference belongs
// to the tab and lasts until its controls change.
const QList<int>& childrenOf(const Tab& tab, int parent)
{
    return parent < 0 ? tab.top : tab.controls.at(parent).children;
}

// "Writing > Rewrite": the captions above the control; "the tab" for a group.
QString placeOf(const Tab& tab, int index)
{
    QStringList captions;
    // Walks up from the parent to the top and prepends, so the outermost caption ends up first.
    // The control's own caption is not part of its place.
    for (int above = tab.controls.at(index).parent; above >= 0;
         above = tab.controls.at(above).parent) {
        const Control& control = tab.controls.at(above);
        captions.prepend(control.caption.isEmpty()
                             ? QStringLiteral("the %1 without a caption").arg(control.kind)
                             : control.caption);
    }
    return captions.isEmpty() ? QStringLiteral("the tab") : captions.join(QStringLiteral(" > "));
}

// Counts from 1 and leaves separators out: index 7 in the list 4, 7, 9 is position 2.
int positionOf(const Tab& tab, int index)
{
    return childrenOf(tab, tab.controls.at(index).parent).indexOf(index) + 1;
}

// Pairs the controls of two tabs: by id first, wherever they stand; then, below each pair of
// matched parents, the rest by kind and caption (a key changed, the look the same), and groups
// and drop-downs without a key by their order among their kind.
class Matcher
{
public:
    // Keeps references and writes the pairing into both tabs, so they must outlive the matcher.
    // The match fields are expected to be -1 at the start.
    Matcher(Tab& before, Tab& after) : m_before(before), m_after(after) {}

    void run()
    {
        // With a duplicate id in the new tab the first control holds it.
        QHash<QString, int> ids;
        for (int i = 0; i < m_after.controls.size(); ++i) {
            if (!m_after.controls.at(i).id.isEmpty() && !ids.contains(m_after.controls.at(i).id))
                ids.insert(m_after.controls.at(i).id, i);
        }
        // The test of the other side's match keeps a second old control with the same id from
        // stealing the partner of the first. Such a duplicate stays unpaired here and gets its
        // chance in matchChildren.
        for (int i = 0; i < m_before.controls.size(); ++i) {
            const int other = ids.value(m_before.controls.at(i).id, -1);
            if (!m_before.controls.at(i).id.isEmpty() && other >= 0 &&
                m_after.controls.at(other).match < 0)
                link(i, other);
        }
        // Works downwards from the two tabs themselves, -1 and -1. A pair's children are matched
        // before they are queued, so a group paired by caption a moment ago opens its own list to
        // matching in turn.
        QList<QPair<int, int>> pending{{-1, -1}};
        QSet<int> visited;
        while (!pending.isEmpty()) {
            const QPair<int, int> pair = pending.takeFirst();
            matchChildren(pair.first, pair.second);
            for (int child : childrenOf(m_before, pair.first)) {
                const int other = m_before.controls.at(child).match;
                // Unpaired children are not followed, since there is no list on the other side to
                // compare theirs with.
                if (other >= 0 && !visited.contains(child)) {
                    visited.insert(child);
                    pending.append({child, other});
                }
            }
        }
    }

private:
    void link(int before, int after)
    {
        m_before.controls[before].match = after;
        m_after.controls[after].match = before;
    }

    // Pairs what is still free in the lists of two matched parents. The references stay valid
    // throughout, because linking changes the match fields and not the lists.
    void matchChildren(int before, int after)
    {
        const QList<int>& old = childrenOf(m_before, before);
        const QList<int>& now = childrenOf(m_after, after);
        // With byCaption the ids may differ, which compare later reports as a changed key. Without
        // it both controls must lack an id and be of the same kind, and the first free one is
        // taken, whatever its caption.
        const auto pass = [&](bool byCaption) {
            for (int o : old) {
                const Control& a = m_before.controls.at(o);
                if (a.match >= 0 || (!byCaption && !a.id.isEmpty()))
                    continue;
                for (int n : now) {
                    const Control& b = m_after.controls.at(n);
                    // A control of another kind in the same place with the same caption is that
                    // control changed.
                    if (b.match >= 0 || (!byCaption && b.kind != a.kind))
                        continue;
                    if (byCaption ? b.caption == a.caption : b.id.isEmpty()) {
                        link(o, n);
                        break;
                    }
                }
            }
        };
        // Captions go first, or pairing by order would take partners that belong elsewhere. With
        // groups A, B before and B, C now, none with a key, this pass pairs B with B and the next
        // one A with C: one group renamed. In the reverse order A would pair with B and B with C,
        // and two would look renamed.
        pass(true);
        pass(false);
    }

    Tab& m_before;
    Tab& m_after;
};

// The positions, in the old order, of the controls that keep their place but not their rank:
// the fewest that, taken out, leave the rest in order.
QSet<int> reordered(const Tab& before, const Tab& after, int parent)
{
    // The result holds such indexes into before.controls too, which is how compare looks them up.
    QList<int> kept; // old indexes of children whose match stays under the matched parent
    QList<int> ranks;
    // Also -1 for an unpaired parent. Children found through that are harmless: compare asks
    // samePlace first, and it answers false for them.
    const int otherParent = parent < 0 ? -1 : before.controls.at(parent).match;
    const QList<int>& now = childrenOf(after, otherParent);
    for (int child : childrenOf(before, parent)) {
        const int match = before.controls.at(child).match;
        if (match >= 0 && after.controls.at(match).parent == otherParent) {
            kept << child;
            ranks << now.indexOf(match);
        }
    }
    // The longest increasing run of ranks stays; the others moved.
    QVector<int> length(ranks.size(), 1);
    // length holds the size of the longest increasing run that ends at an element, and previous
    // the element before it in that run, so the run can be walked backwards. For A B C D turned
    // into D A B C the ranks are 1, 2, 3, 0 and the lengths 1, 2, 3, 1: A, B and C stay, and D
    // alone is reported.
    QVector<int> previous(ranks.size(), -1);
    // Stays -1 for an empty list; the walk back then does not start and nothing counts as moved.
    // Among runs of equal length the one that ends first wins: when A and B swap, A stays and B is
    // reported.
    int best = -1;
    for (int i = 0; i < ranks.size(); ++i) {
        for (int j = 0; j < i; ++j) {
            if (ranks.at(j) < ranks.at(i) && length.at(j) + 1 > length.at(i)) {
                length[i] = length.at(j) + 1;
                previous[i] = j;
            }
        }
        if (best < 0 || length.at(i) > length.at(best))
            best = i;
    }
    QSet<int> inOrder;
    for (int i = best; i >= 0; i = previous.at(i))
        inOrder.insert(kept.at(i));
    QSet<int> moved;
    for (int child : kept) {
        if (!inOrder.contains(child))
            moved.insert(child);
    }
    return moved;
}

// Same place means the same list, whatever the position in it. The parents are compared through
// their pairing, so renaming a group does not make its children look moved. The test for newParent
// >= 0 keeps an unpaired old parent, whose match is -1, from equalling the tab's own list.
bool samePlace(const Tab& before, const Tab& after, int old, int now)
{
    const int oldParent = before.controls.at(old).parent;
    const int newParent = after.controls.at(now).parent;
    return oldParent < 0 ? newParent < 0
                         : newParent >= 0 && before.controls.at(oldParent).match == newParent;
}

// Whether the list holds the same controls in the same order in both tabs: only then is a
// separator that comes or goes a change of its own, not one of what was added, removed or moved.
bool sameMembers(const Tab& before, const Tab& after, int parent)
{
    // The parent must be -1 or a paired control, since an unpaired one would be compared with the
    // tab's own list. A removed member fails the loop below, because its match of -1 equals no
    // index.
    const QList<int>& old = childrenOf(before, parent);
    const QList<int>& now = childrenOf(after, parent < 0 ? -1 : before.controls.at(parent).match);
    if (old.size() != now.size())
        return false;
    for (int i = 0; i < old.size(); ++i) {
        if (before.controls.at(old.at(i)).match != now.at(i))
            return false;
    }
    return true;
}

// An undefined value is what QJsonObject gives for a missing key, so a property that comes or goes
// reads "none" on one side.
QString propertyText(const QJsonValue& value)
{
    if (value.isUndefined())
        return QStringLiteral("none");
    if (value.isString())
        return value.toString();
    // QJsonDocument can write only an array or an object, so the value is wrapped in an array and
    // the two brackets are cut off again: true becomes [true] and then true.
    return QString::fromUtf8(
        QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
}

// Positions 1 and 3 read "after position 1, 3"; a separator before the first control has position
// 0.
QString separatorsText(const QList<int>& separators)
{
    if (separators.isEmpty())
        return QStringLiteral("none");
    QStringList positions;
    for (int position : separators)
        positions << QString::number(position);
    return QStringLiteral("after position %1").arg(positions.join(QStringLiteral(", ")));
}

// What the current phase's users no longer see of a node that is still in the document.
QString whyHidden(const QJsonObject& record, const QString& phase)
{
    // A node without phases gives the single entry "no phase", which matches no phase and so leads
    // to the first answer.
    const QStringList phases = phasesOf(record).split(QStringLiteral(", "));
    // The document lists a phase under its name with "_test" added. If the current phase is
    // listed, something other than the phase hides the node, and the second answer points to the
    // explain command for it.
    if (!phases.contains(phase + QStringLiteral("_test")))
        return QStringLiteral("now offered to %1").arg(phasesOf(record));
    return QStringLiteral("still in the document; explain says why the entry leaves it out");
}

// Appends the differences between two tabs, so one list can collect several applications and
// phases. The rows follow the old tab's order, with the controls that are new in the other tab at
// the end.
void compare(Tab& before, Tab& after, const QString& app, const QString& phase,
             QList<Change>& changes)
{
    // Comes first, since the helpers below read the pairing it writes into both tabs.
    Matcher(before, after).run();
    // The control passed in supplies the kind, id and title of the row: the new one for a pair, so
    // a renamed control appears under its new caption, and the old one when it has no partner.
    const auto add = [&](const Control& control, const QString& change, const QString& from,
                         const QString& to, const QString& place) {
        changes.append(
            Change{app, phase, control.kind, control.id, control.caption, change, from, to, place});
    };
    const auto rank = [](const Tab& tab, int index) {
        return QStringLiteral("position %1").arg(positionOf(tab, index));
    };
    // The tab is not a control of its own, so one is made up to carry its row.
    if (sameMembers(before, after, -1) &&
        before.separators.value(-1) != after.separators.value(-1)) {
        Control tab;
        tab.kind = QStringLiteral("tab");
        tab.caption = QStringLiteral("AI");
        add(tab, QStringLiteral("separators"), separatorsText(before.separators.value(-1)),
            separatorsText(after.separators.value(-1)), QStringLiteral("the tab"));
    }
    // The lists can share one set because a control belongs to a single list and its index is
    // unique in the tab.
    QSet<int> moved = reordered(before, after, -1);
    for (int i = 0; i < before.controls.size(); ++i)
        moved += reordered(before, after, i);

    for (int i = 0; i < before.controls.size(); ++i) {
        const Control& old = before.controls.at(i);
        const QString place = placeOf(before, i);
        if (old.match < 0) {
            // Still in the document: another phase or rule hides it now.
            if (!old.id.isEmpty() && after.records.contains(old.id))
                add(old, QStringLiteral("hidden"), place,
                    whyHidden(after.records.value(old.id), phase), place);
            else
                add(old, QStringLiteral("removed"), place, QString(), place);
            // The children of a control that is gone have entries of their own in this loop.
            // Removing a group with three buttons that have no partner thus gives four rows, while
            // a button paired elsewhere by its id is reported as moved.
            continue;
        }
        const Control& now = after.controls.at(old.match);
        const QString newPlace = placeOf(after, old.match);
        // The fields are reached through member pointers, so one loop serves both tables below;
        // their order is the order of the rows.
        const auto addLooks = [&](std::initializer_list<Look> looks) {
            for (const Look& look : looks) {
                // A new kind brings its own action: the kind's change says it.
                if (look.field == &Control::action && old.kind != now.kind)
                    continue;
                if (old.*look.field != now.*look.field)
                    add(now, QLatin1String(look.change), old.*look.field, now.*look.field,
                        newPlace);
            }
        };
        // Splitting the looks in two puts what the control is before where it went, and its
        // remaining looks after that.
        addLooks({{"key", &Control::id}, {"kind", &Control::kind}, {"renamed", &Control::caption}});
        // A control that changed lists is reported as moved and not as reordered as well, because
        // its ranks in two different lists cannot be compared.
        if (!samePlace(before, after, i, old.match))
            add(now, QStringLiteral("moved"), QStringLiteral("%1, %2").arg(place, rank(before, i)),
                QStringLiteral("%1, %2").arg(newPlace, rank(after, old.match)), newPlace);
        else if (moved.contains(i))
            add(now, QStringLiteral("reordered"), rank(before, i), rank(after, old.match),
                newPlace);
        addLooks({{"size", &Control::size},
                  {"action", &Control::action},
                  {"icon", &Control::icon},
                  {"tooltip", &Control::tip},
                  {"switch", &Control::state},
                  {"enabled", &Control::enabled},
                  {"visible", &Control::shown}});
        // Separators are stored under each tab's own index, so the two sides are looked up with
        // different keys. A list without separators gives an empty one.
        if (sameMembers(before, after, i) &&
            before.separators.value(i) != after.separators.value(old.match))
            add(now, QStringLiteral("separators"), separatorsText(before.separators.value(i)),
                separatorsText(after.separators.value(old.match)), newPlace);
        // Keys from both sides are needed, or a property present in just one of them would be
        // missed. Sorting after joining gives the rows a steady order. The property's name itself
        // becomes the name of the change.
        QStringList keys = old.properties.keys() + now.properties.keys();
        keys.removeDuplicates();
        keys.sort();
        for (const QString& key : keys) {
            if (old.properties.value(key) != now.properties.value(key))
                add(now, key, propertyText(old.properties.value(key)),
                    propertyText(now.properties.value(key)), newPlace);
        }
    }
    // Pairs were dealt with from the old side, so what is left here has no partner there.
    for (int i = 0; i < after.controls.size(); ++i) {
        const Control& now = after.controls.at(i);
        if (now.match >= 0)
            continue;
        const QString place = placeOf(after, i);
        const QString where = QStringLiteral("%1, %2").arg(place, rank(after, i));
        // The mirror of "hidden": the old document had the node without showing it. whyHidden is
        // asked about the old record, so its "now offered" would be wrong in time and loses the
        // "now".
        if (!now.id.isEmpty() && before.records.contains(now.id))
            add(now, QStringLiteral("shown"),
                whyHidden(before.records.value(now.id), phase)
                    .replace(QStringLiteral("now offered"), QStringLiteral("offered")),
                where, place);
        else
            add(now, QStringLiteral("added"), QString(), where, place);
    }
}

// The change names with a sentence of their own are the ones whose from or to is a place, a
// position or a reason. The rest, property names included, share the last form: a caption changed
// from "Rewrite" to "Polish" reads: renamed: "Rewrite" before, "Polish" now.
QString describe(const Change& change)
{
    const QString what = change.change;
    if (what == QLatin1String("removed"))
        return QStringLiteral("removed from %1").arg(change.from);
    if (what == QLatin1String("added"))
        return QStringLiteral("added to %1").arg(change.to);
    if (what == QLatin1String("hidden"))
        return QStringLiteral("no longer shown in %1 (%2)").arg(change.from, change.to);
    if (what == QLatin1String("shown"))
        return QStringLiteral("now shown in %1 (before: %2)").arg(change.to, change.from);
    if (what == QLatin1String("moved"))
        return QStringLiteral("moved from %1 to %2").arg(change.from, change.to);
    if (what == QLatin1String("reordered"))
        return QStringLiteral("reordered in %1: %2 before, %3 now")
            .arg(change.place, change.from, change.to);
    // Passing the texts to one arg call fills the places in a single step, so a "%1" inside a
    // caption is left alone.
    return QStringLiteral("%1: \"%2\" before, \"%3\" now").arg(what, change.from, change.to);
}

// The JSON form prints its object even with an empty list of changes, so a reading program gets
// the same shape; the text form says in words that nothing differs.
void print(const Options& options, const QList<Change>& changes)
{
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    if (options.json) {
        QJsonArray list;
        for (const Change& change : changes)
            list.append(QJsonObject{{QStringLiteral("app"), change.app},
                                    {QStringLiteral("phase"), change.phase},
                                    {QStringLiteral("kind"), change.kind},
                                    {QStringLiteral("id"), change.id},
                                    {QStringLiteral("title"), change.title},
                                    {QStringLiteral("change"), change.change},
                                    {QStringLiteral("old"), change.from},
                                    {QStringLiteral("new"), change.to},
                                    {QStringLiteral("place"), change.place},
                                    {QStringLiteral("message"), describe(change)}});
        printJson(QJsonObject{{QStringLiteral("old"), options.oldFile},
                              {QStringLiteral("new"), options.newFile},
                              {QStringLiteral("changes"), list}});
        return;
    }
    // The id brings its own leading space, so a control without one leaves no gap. A new second
    // group reads, after application and phase: group "Writing": added to the tab, position 2.
    for (const Change& change : changes)
        out.write(QStringLiteral("%1 %2: %3%4 \"%5\": %6\n")
                      .arg(change.app, change.phase, change.kind,
                           change.id.isEmpty() ? QString() : QLatin1Char(' ') + change.id,
                           change.title, describe(change))
                      .toUtf8());
    if (changes.isEmpty())
        out.write("no user would see a difference\n");
}
} // namespace

// Returns 0 without differences and kFindingsExit with some; a refused command line and an
// unreadable input have exit codes of their own.
int runDiff(const QStringList& arguments)
{
    Options options;
    bool help = false;
    if (!parseOptions(arguments, options, help))
        return kUsageExit;
    if (help)
        return 0;
    // Both documents are tested before the shell starts, so a broken one ends the command at once.
    if (!checkDocument(options.oldFile) || !checkDocument(options.newFile))
        return kUnreadableExit;
    bool phases = true;
    QString error;
    if (!KShellRunner::installsCompanion(options.profile, &phases, &error)) {
        err() << "ktalvoentry-config: " << error << Qt::endl;
        return kUnreadableExit;
    }
    // A warning and not a failure: the comparison still runs, with the equity status 0 for the
    // chosen phases.
    if (!phases)
        err() << "ktalvoentry-config: diff: the profile " << options.profile
              << " installs no companion: the entry reads no configuration, so users see "
                 "neither document"
              << Qt::endl;
    KShellRunner runner(options.profile);
    if (!runner.isReady(&error)) {
        err() << "ktalvoentry-config: diff: " << error << Qt::endl;
        return kUnreadableExit;
    }

    QList<Change> changes;
    for (const QString& app : options.apps) {
        // The loop goes over the runner's phases and not over the chosen names, because the status
        // that the shell needs is kept there.
        for (const KShellRunner::Phase& phase : KShellRunner::phases()) {
            if (!options.phases.contains(phase.name))
                continue;
            // Fresh tabs for each round, since collecting appends and the pairing must start from
            // -1.
            Tab before;
            Tab after;
            const int status = phases ? phase.status : 0;
            // One failed run ends the command before print, so a partial list of changes is not
            // mistaken for the whole.
            if (!readTab(runner, app, options.oldFile, status, before) ||
                !readTab(runner, app, options.newFile, status, after))
                return kUnreadableExit;
            compare(before, after, app, phase.name, changes);
        }
    }
    print(options, changes);
    return changes.isEmpty() ? 0 : kFindingsExit;
}
} // namespace configtool
