/*
 * Compares the tabs that two configurations produce for a user, not the text of the files. For
 * each chosen application and phase, runDiff has KShellRunner dump the tab built from the old file
 * and from the new one. readTab turns each dump into a Tab, compare appends the differences to one
 * list, and print writes that list at the end as lines or as JSON. Within readTab the records must
 * be collected before the commands, because collectShown looks up each command's record by id.
 */
#include "diffcommand.h"

#include "configtool.h"
#include "kshellrunner.h"

#include "config/ktalvokeys.h"

#include "kjsonerror.h"

#include <QCommandLineParser>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace configtool {
namespace {
// After parsing, apps holds every application name unless --app narrowed it to one, and an empty
// profile means that --profile was absent.
struct Options
{
    QString oldFile;
    QString newFile;
    QString profile;
    QStringList apps;
    bool json = false;
};

// One command of the built tab, as a user meets it.
struct Shown
{
    QString kind; // "group", "drop-down", "function"
    QString title;
    QString place; // the titles above it, "Writing > Rewrite"
    // Title and content as "title: content", or empty when both are empty.
    QString tip;
    // Filled for functions alone, so a function that becomes a group reports a change of action
    // besides the change of kind.
    QString action;
    // The icon named by the record, left empty when the dump says the command has none.
    QString icon;
};

// order and shown hold the same ids, each entered once. records can hold more, which is how
// compare tells a hidden command from a removed one.
struct Tab
{
    QList<QString> order; // ids in the tab's order
    QHash<QString, Shown> shown;
    QHash<QString, QJsonObject> records; // every parsed node by id, shown or not
};

// One difference of one command in one application and phase. The meaning of from and to depends
// on change: titles for "renamed", places for "moved", but for "hidden" the old place and the
// phases the new document offers the command to.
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
};

// False after refusing the command line; help set after --help.
bool parseOptions(const QStringList& arguments, Options& options, bool& help)
{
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
    const QCommandLineOption jsonOption(QStringLiteral("json"),
                                        QStringLiteral("Print the changes as JSON."));
    parser.addOptions({profileOption, appOption, jsonOption});
    if (!parser.parse(QStringList{command} + arguments))
        return refuseCommandLine(parser, command, parser.errorText());
    // Answered before the files are counted, so --help needs neither OLD nor NEW.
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
    // value() is empty both for an absent option and for an empty one; isSet() tells them apart.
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
    // An array such as [] parses without error and is refused too; the message then has no parse
    // error to add.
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

// Any class but the two named here counts as a function. A new container class has to be added, or
// its commands would be reported as functions with an action.
QString kindOf(const QString& className)
{
    if (className == QLatin1String("KTalvoCategoryCmd"))
        return QStringLiteral("group");
    if (className == QLatin1String("KTalvoDirectoryCmd"))
        return QStringLiteral("drop-down");
    return QStringLiteral("function");
}

// Joins the action with those of its three parameters that are set, so a change in a parameter
// counts as a change of action. The action "open" with cmd_id "x" gives: open cmd_id "x".
QString actionOf(const QJsonObject& record)
{
    QString action = record.value(ktalvokeys::kExecAction).toString();
    if (action.isEmpty())
        action = QStringLiteral("no action");
    for (const char* key : {"plugin_name", "app_id", "cmd_id"}) {
        const QString value = record.value(QLatin1String(key)).toString();
        if (!value.isEmpty())
            action += QStringLiteral(" %1 \"%2\"").arg(QLatin1String(key), value);
    }
    return action;
}

// Walks the tree depth first, each node before its children. A node without an id is not stored
// but its children are still visited; of nodes sharing an id, the first one met stays.
void collectRecords(const QJsonArray& list, QHash<QString, QJsonObject>& records)
{
    for (const QJsonValue& value : list) {
        const QJsonObject record = value.toObject();
        const QString id = record.value(ktalvokeys::kAiFuncKey).toString();
        if (!id.isEmpty() && !records.contains(id))
            records.insert(id, record);
        // A missing child list reads as an empty array, which ends the recursion.
        collectRecords(record.value(ktalvokeys::kChildList).toArray(), records);
    }
}

// Flattens the command tree into the tab, each command before its children. place gains one title
// per level: a function inside the drop-down "Rewrite" of the group "Writing" gets "Writing >
// Rewrite".
void collectShown(const QJsonArray& commands, const QString& place, Tab& tab)
{
    for (const QJsonValue& value : commands) {
        const QJsonObject command = value.toObject();
        const QString id = command.value(QStringLiteral("id")).toString();
        if (id.isEmpty())
            continue; // separators
        const QJsonObject properties = command.value(QStringLiteral("properties")).toObject();
        // An id without a record gives an empty object, and so "no action" and no icon.
        const QJsonObject record = tab.records.value(id);
        Shown shown;
        shown.kind = kindOf(command.value(QStringLiteral("class")).toString());
        shown.title = command.value(QStringLiteral("text")).toString();
        shown.place = place;
        const QString tipTitle = properties.value(QStringLiteral("tipTitle")).toString();
        const QString tipContent = properties.value(QStringLiteral("tipContent")).toString();
        // Without this case a command that has no tip would get the text ": ".
        shown.tip = tipTitle.isEmpty() && tipContent.isEmpty()
                        ? QString()
                        : QStringLiteral("%1: %2").arg(tipTitle, tipContent);
        if (shown.kind == QLatin1String("function"))
            shown.action = actionOf(record);
        shown.icon = command.value(QStringLiteral("hasIcon")).toBool()
                         ? record.value(ktalvokeys::kIcon).toString()
                         : QString();
        // The first command with an id wins, as in collectRecords. A later one is not recorded,
        // but its children are still visited below.
        if (!tab.shown.contains(id)) {
            tab.order << id;
            tab.shown.insert(id, shown);
        }
        collectShown(
            command.value(QStringLiteral("children")).toArray(),
            place.isEmpty() ? shown.title : QStringLiteral("%1 > %2").arg(place, shown.title), tab);
    }
}

// Adds to tab without clearing it, so each call needs a fresh one. A single dump supplies both
// halves: "config" the parsed records, "tab" the commands really built.
bool readTab(KShellRunner& runner, const QString& app, const QString& config, int status, Tab& tab)
{
    QByteArray output;
    QString error;
    if (!runner.run(app, config, status, {QStringLiteral("--dump")}, &output, &error)) {
        err() << "ktalvoentry-config: diff: " << error << Qt::endl;
        return false;
    }
    const QJsonObject dump = QJsonDocument::fromJson(output).object();
    collectRecords(
        dump.value(QStringLiteral("config")).toObject().value(ktalvokeys::kChildList).toArray(),
        tab.records);
    collectShown(
        dump.value(QStringLiteral("tab")).toObject().value(QStringLiteral("commands")).toArray(),
        QString(), tab);
    return true;
}

// Lists the phases a record names, skipping empty entries: ["a", "", "b"] gives "a, b", and a
// missing or empty list gives "no phase".
QString phasesOf(const QJsonObject& record)
{
    QStringList phases;
    for (const QJsonValue& phase : record.value(ktalvokeys::kEquityTypes).toArray()) {
        if (!phase.toString().isEmpty())
            phases << phase.toString();
    }
    return phases.isEmpty() ? QStringLiteral("no phase") : phases.join(QStringLiteral(", "));
}

// Works in two passes: the old tab's order yields hidden, removed and altered commands, then the
// new tab's order yields those that only it shows. A command shown in both can give several
// changes, one for each field that differs. A mere change of order among commands in the same
// place is not reported.
void compare(const Tab& before, const Tab& after, const QString& app, const QString& phase,
             QList<Change>& changes)
{
    // The title comes from the Shown passed in: the new title for a command that is still there,
    // the old one for a command that is gone.
    const auto add = [&](const QString& id, const Shown& shown, const QString& change,
                         const QString& from, const QString& to) {
        changes.append(Change{app, phase, shown.kind, id, shown.title, change, from, to});
    };
    for (const QString& id : before.order) {
        // value() returns a copy; the const reference keeps it alive for the rest of the loop
        // body.
        const Shown& old = before.shown.value(id);
        if (!after.shown.contains(id)) {
            // Still in the document: another phase or rule hides it now.
            if (after.records.contains(id))
                add(id, old, QStringLiteral("hidden"), old.place,
                    QStringLiteral("offered to %1").arg(phasesOf(after.records.value(id))));
            else
                add(id, old, QStringLiteral("removed"), old.place, QString());
            // The command has no new side, so the field checks below do not apply.
            continue;
        }
        const Shown& now = after.shown.value(id);
        if (old.kind != now.kind)
            add(id, now, QStringLiteral("kind"), old.kind, now.kind);
        if (old.title != now.title)
            add(id, now, QStringLiteral("renamed"), old.title, now.title);
        // A place is made of titles, so renaming the group "Writing" also reports the commands
        // below it as moved.
        if (old.place != now.place)
            add(id, now, QStringLiteral("moved"), old.place, now.place);
        if (old.action != now.action)
            add(id, now, QStringLiteral("action"), old.action, now.action);
        if (old.icon != now.icon)
            add(id, now, QStringLiteral("icon"), old.icon, now.icon);
        if (old.tip != now.tip)
            add(id, now, QStringLiteral("tooltip"), old.tip, now.tip);
    }
    for (const QString& id : after.order) {
        if (before.shown.contains(id))
            continue;
        const Shown& now = after.shown.value(id);
        // The mirror of "hidden": the old document had the command, but its tab did not show it.
        if (before.records.contains(id))
            add(id, now, QStringLiteral("shown"),
                QStringLiteral("offered to %1").arg(phasesOf(before.records.value(id))), now.place);
        else
            add(id, now, QStringLiteral("added"), QString(), now.place);
    }
}

// The first four changes need sentences of their own, since one side is empty or names phases
// instead of a former value. The rest share one form, such as: renamed: "Fix" before, "Mend" now.
QString describe(const Change& change)
{
    const QString what = change.change;
    if (what == QLatin1String("removed"))
        return QStringLiteral("removed from %1").arg(change.from);
    if (what == QLatin1String("added"))
        return QStringLiteral("added to %1").arg(change.to);
    if (what == QLatin1String("hidden"))
        return QStringLiteral("no longer shown in %1 (now %2)").arg(change.from, change.to);
    if (what == QLatin1String("shown"))
        return QStringLiteral("now shown in %1 (before %2)").arg(change.to, change.from);
    return QStringLiteral("%1: \"%2\" before, \"%3\" now").arg(what, change.from, change.to);
}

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
                                    {QStringLiteral("message"), describe(change)}});
        // printJson opens stdout through a QFile of its own. Nothing has been written to out by
        // now, so the two buffers cannot mix their output.
        printJson(QJsonObject{{QStringLiteral("old"), options.oldFile},
                              {QStringLiteral("new"), options.newFile},
                              {QStringLiteral("changes"), list}});
        return;
    }
    // This form of arg() fills all six places in one pass, so a "%1" inside a title is printed as
    // it stands.
    for (const Change& change : changes)
        out.write(QStringLiteral("%1 %2: %3 %4 \"%5\": %6\n")
                      .arg(change.app, change.phase, change.kind, change.id, change.title,
                           describe(change))
                      .toUtf8());
    // Reached in text mode alone; JSON output shows the same result as an empty "changes" array.
    if (changes.isEmpty())
        out.write("no user would see a difference\n");
}
} // namespace

// Returns 0 after --help or when no difference is found, kFindingsExit when there is one, and 2
// when the command line, an input or a run of the shell fails.
int runDiff(const QStringList& arguments)
{
    Options options;
    bool help = false;
    if (!parseOptions(arguments, options, help))
        return kUsageExit;
    if (help)
        return 0;
    // Done before any run of the shell. The old file is checked first, and if it fails the new one
    // is not read.
    if (!checkDocument(options.oldFile) || !checkDocument(options.newFile))
        return kUnreadableExit;
    bool phases = true;
    QString error;
    if (!KShellRunner::installsCompanion(options.profile, &phases, &error)) {
        err() << "ktalvoentry-config: " << error << Qt::endl;
        return kUnreadableExit;
    }
    // A warning, not a failure: the comparison still runs, with status 0 in place of the phases'
    // own.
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
        // Each round runs the shell twice, once per file: four applications and, say, three phases
        // would make 24 runs.
        for (const KShellRunner::Phase& phase : KShellRunner::phases()) {
            Tab before;
            Tab after;
            const int status = phases ? phase.status : 0;
            // One failed run ends the command, and the changes gathered so far are dropped, so
            // standard output never carries a partial result.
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
