/*
 * Turns a JSON array into a list of checked steps, or into one error text that names the script.
 * Loading reads the file and hands its bytes to the parser, which takes the elements in order: one
 * helper finds the single action key of a step, the next checks that action's value and fills the
 * fields its kind uses. Nothing is run here. The stored list is replaced only after the last step
 * has passed, so a failed load leaves the former steps in place.
 */
#include "kshellscript.h"

#include "runtime/kfile.h"
#include "runtime/kjsonerror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QKeySequence>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {
// Far more than any script a person writes; a larger file is a mistake, not a script.
constexpr qint64 kMaxScriptSize = qint64(1024) * 1024;
// A wait longer than this would look like a hang.
constexpr int kMaxWaitMs = 60000;

using Kind = KShellScript::Step::Kind;

// Ties a JSON key to the kind of step it makes. Two keys may share a kind, as "key" and "keys" do,
// so readAction() is given the key's text as well as the kind.
struct Action
{
    const char* key;
    Kind kind;
};

// A new action needs an entry here and a case in readAction(). The order matters only for the list
// of names in the "no action" error.
const Action kActions[] = {
    {"click", Kind::Click},
    {"triggerEntry", Kind::TriggerEntry},
    {"companion", Kind::Companion},
    {"account", Kind::Account},
    {"managerEvent", Kind::ManagerEvent},
    {"profile", Kind::Profile},
    {"closeWindow", Kind::CloseWindow},
    {"wait", Kind::Wait},
    {"settings", Kind::Settings},
    {"download", Kind::Download},
    {"key", Kind::Keys},
    {"keys", Kind::Keys},
    {"window", Kind::Window},
    {"entryCall", Kind::EntryCall},
};

QString actionNames()
{
    QStringList names;
    for (const Action& action : kActions)
        names << QLatin1String(action.key);
    return names.join(QStringLiteral(", "));
}

// For error texts only: quotes inside the text are not escaped.
QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The keys of a "key" or "keys" step, each with its modifiers, in Qt's portable text separated
// by commas ("Tab, Ctrl+,"): as many as given, and a modifier alone ("Alt") is that key
// pressed and released by itself. False when a part names no key Qt knows.
bool parseKeys(const QString& text, QList<int>* out)
{
    QStringList parts;
    QString part;
    // With "Tab, Ctrl+,", the first comma ends "Tab"; the second follows a "+", so it is kept and
    // the last part becomes "Ctrl+,".
    for (const QChar c : text) {
        // A comma right after "+" or at a part's start is the key itself.
        if (c == QLatin1Char(',') && !part.trimmed().isEmpty() &&
            !part.endsWith(QLatin1Char('+'))) {
            parts << part.trimmed();
            part.clear();
            continue;
        }
        part += c;
    }
    // Added even when empty, so that "Tab," leaves an empty last part, which the check below
    // refuses instead of ignoring the stray comma.
    parts << part.trimmed();
    static const QList<QPair<QString, int>> modifiers{{QStringLiteral("alt"), Qt::Key_Alt},
                                                      {QStringLiteral("shift"), Qt::Key_Shift},
                                                      {QStringLiteral("ctrl"), Qt::Key_Control},
                                                      {QStringLiteral("meta"), Qt::Key_Meta}};
    for (const QString& each : qAsConst(parts)) {
        // Compares the whole part: "alt" matches and is done, while "Alt+K" matches nothing here
        // and goes on to QKeySequence.
        const auto alone = std::find_if(modifiers.begin(), modifiers.end(), [&each](const auto& m) {
            return each.compare(m.first, Qt::CaseInsensitive) == 0;
        });
        if (alone != modifiers.end()) {
            *out << alone->second;
            continue;
        }
        const QKeySequence key = QKeySequence::fromString(each, QKeySequence::PortableText);
        // key[0] holds the key and its modifier bits in one number; masking leaves Qt::Key_K for
        // "Ctrl+Alt+K". An empty sequence has no key[0] to read, hence the test before it.
        const int pressed = key.isEmpty() ? 0 : key[0] & ~Qt::KeyboardModifierMask;
        // By now earlier parts may already be in the output list, so a caller must not use the
        // list after false.
        if (key.count() != 1 || pressed == 0 || pressed == Qt::Key_unknown)
            return false;
        *out << key[0];
    }
    return !out->isEmpty();
}

// JSON numbers arrive as doubles: 2.0 passes as 2, 2.5 does not, and both bounds are included. A
// value that passes fits an int, so the callers' toInt() returns it exactly.
bool isWholeNumber(const QJsonValue& value, int low, int high)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    return std::floor(number) == number && number >= low && number <= high;
}

// The keys of an object step's value: each of them must be known, the required ones present.
bool checkKeys(const QJsonObject& object, const QString& where, const QStringList& known,
               const QStringList& required, QString* problem)
{
    // Unknown keys are looked for first, so a misspelt "logedIn" is reported by its own name and
    // not as a missing "loggedIn".
    for (const QString& key : object.keys()) {
        if (!known.contains(key)) {
            *problem = QStringLiteral("unknown key %1 in %2").arg(quoted(key), where);
            return false;
        }
    }
    for (const QString& key : required) {
        if (!object.contains(key)) {
            *problem = QStringLiteral("%1 needs %2").arg(where, quoted(key));
            return false;
        }
    }
    return true;
}

bool readString(const QJsonObject& object, const QString& key, const QString& where, QString* out,
                QString* problem)
{
    const QJsonValue value = object.value(key);
    // An absent key is no error and leaves the output as it was; required keys have been checked
    // by checkKeys() before. A JSON null is present, so it fails the string test below.
    if (value.isUndefined())
        return true;
    if (!value.isString()) {
        *problem = QStringLiteral("%1.%2 must be a string").arg(where, quoted(key));
        return false;
    }
    *out = value.toString();
    return true;
}

// Fills the fields that belong to the kind. A case either returns false with its own text or
// breaks out of the switch to share the "must be an object" text at the end. The problem text has
// to be empty on entry, or that shared text would never be set. After a failure the step may be
// half filled and must be dropped.
bool readAction(Kind kind, const QString& key, const QJsonObject& step, int windowCount,
                KShellScript::Step* out, QString* problem)
{
    const QJsonValue value = step.value(key);
    const QString where = quoted(key);
    out->kind = kind;
    switch (kind) {
    case Kind::Click:
    case Kind::Companion:
    case Kind::EntryCall:
        if (!value.isString() || value.toString().isEmpty()) {
            *problem = QStringLiteral("%1 must be a non-empty string").arg(where);
            return false;
        }
        out->name = value.toString();
        // readStep() has already refused "args" beside "click". Leaving "args" out gives an empty
        // list.
        if (kind != Kind::Click && step.contains(QLatin1String("args"))) {
            if (!step.value(QLatin1String("args")).isArray()) {
                *problem = QStringLiteral("\"args\" must be an array");
                return false;
            }
            out->args = step.value(QLatin1String("args")).toArray().toVariantList();
        }
        return true;
    case Kind::TriggerEntry:
        // Compares type and value, so 1 and "true" are refused as well as false.
        if (value != QJsonValue(true)) {
            *problem = QStringLiteral("%1 must be true").arg(where);
            return false;
        }
        return true;
    case Kind::Account: {
        const QJsonObject account = value.toObject();
        // The type test must come first: toObject() gives an empty object for a number or string,
        // and checkKeys() would then complain of a missing key instead of the wrong type.
        if (!value.isObject() ||
            !checkKeys(account, where, {QStringLiteral("loggedIn"), QStringLiteral("userId")},
                       {QStringLiteral("loggedIn")}, problem))
            break;
        // checkKeys() has only shown that the key is there, not what type it has.
        if (!account.value(QLatin1String("loggedIn")).isBool()) {
            *problem = QStringLiteral("%1.\"loggedIn\" must be a bool").arg(where);
            return false;
        }
        out->loggedIn = account.value(QLatin1String("loggedIn")).toBool();
        return readString(account, QStringLiteral("userId"), where, &out->userId, problem);
    }
    case Kind::ManagerEvent: {
        const QJsonObject event = value.toObject();
        // Serves both as the required keys and, with "params" added, as the known ones.
        const QStringList required{QStringLiteral("app"), QStringLiteral("talvoId"),
                                   QStringLiteral("eventType")};
        if (!value.isObject() ||
            !checkKeys(event, where, required + QStringList{QStringLiteral("params")}, required,
                       problem))
            break;
        // Unlike the name of a "click", these strings may be empty.
        if (!readString(event, QStringLiteral("app"), where, &out->name, problem) ||
            !readString(event, QStringLiteral("talvoId"), where, &out->talvoId, problem) ||
            !readString(event, QStringLiteral("eventType"), where, &out->eventType, problem))
            return false;
        const QJsonValue params = event.value(QLatin1String("params"));
        if (!params.isUndefined() && !params.isObject()) {
            *problem = QStringLiteral("%1.\"params\" must be an object").arg(where);
            return false;
        }
        // Without "params" the value is undefined, and toObject() turns that into an empty map.
        out->params = params.toObject().toVariantMap();
        return true;
    }
    case Kind::Profile:
        // Takes an object with whatever keys it has; their names and values are not checked here.
        if (!value.isObject())
            break;
        out->profile = value.toObject();
        return true;
    case Kind::Window:
    case Kind::CloseWindow: {
        // A window step's null: the user is in another program, no main window is current.
        const bool noneAllowed = kind == Kind::Window;
        if (noneAllowed && value.isNull()) {
            // Real indexes start at 0, so -1 cannot be mistaken for a window. A null for
            // "closeWindow" falls through to the range check and is refused.
            out->number = -1;
            return true;
        }
        // With two windows, 0 and 1 pass. The bound is the count given at load time, not the
        // number of windows still open when the step runs.
        if (!isWholeNumber(value, 0, windowCount - 1)) {
            *problem = QStringLiteral("%1 must be a window index from 0 to %2%3")
                           .arg(where)
                           .arg(windowCount - 1)
                           .arg(noneAllowed ? QStringLiteral(", or null") : QString());
            return false;
        }
        out->number = value.toInt();
        return true;
    }
    case Kind::Settings: {
        if (!value.isArray()) {
            *problem = QStringLiteral("%1 must be an array of {\"toggle\": TITLE} or "
                                      "{\"click\": TEXT}")
                           .arg(where);
            return false;
        }
        const QJsonArray actions = value.toArray();
        // An empty array passes and leaves a step without dialog actions.
        for (int i = 0; i < actions.size(); ++i) {
            const QJsonObject action = actions.at(i).toObject();
            const QString at = QStringLiteral("%1[%2]").arg(where).arg(i);
            const QStringList keys = action.keys();
            // The size is tested before first() is called, since first() must not be used on an
            // empty list; an entry of {} stops there.
            if (!actions.at(i).isObject() || keys.size() != 1 ||
                (keys.first() != QLatin1String("toggle") &&
                 keys.first() != QLatin1String("click")) ||
                !action.value(keys.first()).isString() ||
                action.value(keys.first()).toString().isEmpty()) {
                *problem = QStringLiteral("%1 must be {\"toggle\": TITLE} or {\"click\": TEXT} "
                                          "with a non-empty text")
                               .arg(at);
                return false;
            }
            // The braces fill SettingsAction in the order of its members, toggle and then text, so
            // reordering them would break this line.
            out->settings.append(
                {keys.first() == QLatin1String("toggle"), action.value(keys.first()).toString()});
        }
        return true;
    }
    // toString() gives an empty string for other JSON types, so a number or null fails the
    // comparison without a type test of its own.
    case Kind::Download:
        // What a person does to a running download besides waiting: cancel it, or (for a
        // download held at "holdAt") let the network come back.
        if (value.toString() != QLatin1String("cancel") &&
            value.toString() != QLatin1String("resume")) {
            *problem = QStringLiteral("%1 must be \"cancel\" or \"resume\"").arg(where);
            return false;
        }
        out->name = value.toString();
        return true;
    case Kind::Keys: {
        // "key" is one key with its modifiers ("Tab", "Shift+F6"); "keys" may be several,
        // pressed one after the other ("Ctrl+K, Ctrl+S").
        const bool single = key == QLatin1String("key");
        // A local list, because parseKeys() may leave keys behind when it fails. "Ctrl+K, Ctrl+S"
        // yields two keys, which "keys" accepts and "key" refuses.
        QList<int> keys;
        if (!value.isString() || !parseKeys(value.toString(), &keys) ||
            (single && keys.size() != 1)) {
            *problem = QStringLiteral("%1 must be %2 such as \"Tab\", \"Down\", \"Return\", "
                                      "\"Escape\", \"F6\", \"Alt\" or \"Ctrl+Alt+K\"")
                           .arg(where, single ? QStringLiteral("a key")
                                              : QStringLiteral("keys separated by commas"));
            return false;
        }
        out->keys = keys;
        return true;
    }
    case Kind::Wait:
        // Both ends pass: 0 and 60000 are accepted, 60001 is not.
        if (!isWholeNumber(value, 0, kMaxWaitMs)) {
            *problem = QStringLiteral("%1 must be a whole number of milliseconds from 0 to %2")
                           .arg(where)
                           .arg(kMaxWaitMs);
            return false;
        }
        out->number = value.toInt();
        return true;
    }
    // Reached only through a break. A text already written by checkKeys() is more exact and is
    // kept.
    if (problem->isEmpty())
        *problem = QStringLiteral("%1 must be an object").arg(where);
    return false;
}

// Finds the one action key of a step and leaves its value to readAction(). Any other key except
// "args" is an error, so a misspelt action cannot pass unnoticed.
bool readStep(const QJsonValue& value, int windowCount, KShellScript::Step* out, QString* problem)
{
    if (!value.isObject()) {
        *problem = QStringLiteral("not an object");
        return false;
    }
    const QJsonObject step = value.toObject();
    const Action* found = nullptr;
    for (const QString& key : step.keys()) {
        const Action* action = nullptr;
        for (const Action& candidate : kActions) {
            if (key == QLatin1String(candidate.key))
                action = &candidate;
        }
        if (!action) {
            // QJsonObject lists its keys in sorted order, so "args" comes before "companion" and
            // "entryCall" and nothing has been found yet. That is why the step itself is asked for
            // those keys.
            if (key == QLatin1String("args")) {
                if (step.contains(QLatin1String("companion")) ||
                    step.contains(QLatin1String("entryCall")))
                    continue;
                *problem = QStringLiteral("\"args\" goes only with \"companion\" or \"entryCall\"");
                return false;
            }
            *problem = QStringLiteral("unknown key %1").arg(quoted(key));
            return false;
        }
        // "key" and "keys" in the same step count as two actions, although they share a kind.
        if (found) {
            *problem = QStringLiteral("more than one action (%1 and %2)")
                           .arg(quoted(QLatin1String(found->key)), quoted(key));
            return false;
        }
        found = action;
    }
    // Only an empty object gets here, since a lone "args" has been refused in the loop.
    if (!found) {
        *problem = QStringLiteral("no action; use one of %1").arg(actionNames());
        return false;
    }
    return readAction(found->kind, QLatin1String(found->key), step, windowCount, out, problem);
}
} // namespace

bool KShellScript::load(const QString& fileName, int windowCount, QString* error)
{
    QByteArray text;
    QString reason;
    // The size limit is passed to the reader, so a file that is too large fails here and never
    // reaches the JSON parser.
    if (!kfile::readRegularFile(fileName, kMaxScriptSize, &text, &reason)) {
        *error = QStringLiteral("cannot read script %1: %2").arg(fileName, reason);
        return false;
    }
    return parse(text, fileName, windowCount, error);
}

bool KShellScript::parse(const QByteArray& text, const QString& source, int windowCount,
                         QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    // Has to be checked before isArray(): after a syntax error the document is null and would be
    // reported as having the wrong top level.
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("script %1 is not JSON: %2")
                     .arg(source, kjsonerror::describe(text, parseError));
        return false;
    }
    if (!document.isArray()) {
        *error = QStringLiteral("script %1: the top level must be an array of steps").arg(source);
        return false;
    }
    // An empty array is a valid script with no steps.
    const QJsonArray array = document.array();
    QList<Step> steps;
    for (int i = 0; i < array.size(); ++i) {
        // Both start fresh for each element, so no field is carried over from the step before and
        // readAction() finds the problem text empty.
        Step step;
        QString problem;
        // Steps are counted from 0 in the error, so a mistake in the second one is reported as
        // "step 1".
        if (!readStep(array.at(i), windowCount, &step, &problem)) {
            *error = QStringLiteral("script %1: step %2: %3").arg(source).arg(i).arg(problem);
            return false;
        }
        steps << step;
    }
    m_steps = steps;
    return true;
}
