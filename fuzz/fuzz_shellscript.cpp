// A --script file from outside: the shell's step reader, from bytes and from a file. Either the
// whole script is refused with a reason, or every step it accepts is one the shell can run.
#include "kshellscript.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {
using Kind = KShellScript::Step::Kind;

// The reader's limit on a script file (docs/host-profile.md).
constexpr int kMaxScriptSize = 1024 * 1024;

QTemporaryDir* folder = nullptr;

// The fuzzer's own statement of what each step kind must carry, kept apart from the parser so that
// the two can disagree. Kinds that return true at once have no limit checked here.
bool runnable(const KShellScript::Step& step, int windowCount)
{
    switch (step.kind) {
    case Kind::Click:
    case Kind::Companion:
    case Kind::EntryCall:
        return !step.name.isEmpty();
    case Kind::CloseWindow:
        // Indexes count from zero: with windowCount 1 only 0 passes, with 4 it is 0 to 3.
        return step.number >= 0 && step.number < windowCount;
    case Kind::Window:
        // -1: no main window is current.
        return step.number >= -1 && step.number < windowCount;
    case Kind::Download:
        return step.name == QLatin1String("cancel") || step.name == QLatin1String("resume");
    case Kind::Wait:
        return step.number >= 0 && step.number <= 60000;
    case Kind::Settings:
        // A step with no actions passes, since the loop then finds nothing to reject.
        for (const KShellScript::Step::SettingsAction& action : step.settings) {
            if (action.text.isEmpty())
                return false;
        }
        return true;
    case Kind::Keys:
        return !step.keys.isEmpty();
    case Kind::TriggerEntry:
    case Kind::Account:
    case Kind::ManagerEvent:
    case Kind::Profile:
        return true;
    }
    // Reached only by a kind without a case above, so a newly added kind aborts the run until its
    // rule is written here.
    return false;
}

bool sameSteps(const KShellScript& a, const KShellScript& b)
{
    const QList<KShellScript::Step> left = a.steps();
    const QList<KShellScript::Step> right = b.steps();
    // Must come before the loop, which indexes both lists by the length of the left one.
    if (left.size() != right.size())
        return false;
    for (int i = 0; i < left.size(); ++i) {
        const KShellScript::Step& x = left.at(i);
        const KShellScript::Step& y = right.at(i);
        if (x.kind != y.kind || x.name != y.name || x.args != y.args || x.number != y.number ||
            x.loggedIn != y.loggedIn || x.userId != y.userId || x.talvoId != y.talvoId ||
            x.eventType != y.eventType || x.params != y.params || x.profile != y.profile ||
            x.keys != y.keys)
            return false;
    }
    return true;
}

// The file must already hold exactly these bytes: the result of parse is the reference that load
// is measured against. The same fileName goes to both, so their error texts can be compared too.
void check(const QByteArray& bytes, const QString& fileName, int windowCount)
{
    KShellScript parsed;
    QString parseError;
    const bool accepted = parsed.parse(bytes, fileName, windowCount, &parseError);
    // Aborts on an accepted script with an error text as well as on a refused one without.
    if (accepted != parseError.isEmpty())
        qFatal("KShellScript::parse: accepted and error disagree");
    if (!accepted && !parsed.steps().isEmpty())
        qFatal("KShellScript::parse kept steps of a refused script");
    for (const KShellScript::Step& step : parsed.steps()) {
        if (!runnable(step, windowCount))
            qFatal("KShellScript::parse accepted a step the shell cannot run");
    }

    KShellScript loaded;
    QString loadError;
    const bool read = loaded.load(fileName, windowCount, &loadError);
    // A file beyond the reader's limit is refused whatever it holds.
    if (bytes.size() > kMaxScriptSize) {
        // What parse made of the bytes does not count here, so this branch returns before the
        // comparison below. A file of exactly 1048576 bytes is still compared.
        if (read || loadError.isEmpty() || !loaded.steps().isEmpty())
            qFatal("KShellScript::load read a script beyond its size limit");
        return;
    }
    if (read != accepted || loadError != parseError || !sameSteps(loaded, parsed))
        qFatal("KShellScript::load disagrees with KShellScript::parse");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    new QCoreApplication(*argc, *argv);
    folder = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const QString fileName = folder->filePath(QStringLiteral("steps.json"));
    QFile file(fileName);
    // A short write counts as a failure, because load would then see other bytes than parse.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the script");
    // Closing flushes the buffered bytes, which load needs as it opens the file by name.
    file.close();
    // One window, where every window index but 0 is out of range, and several.
    for (int windowCount : {1, 4})
        check(bytes, fileName, windowCount);
    return 0;
}
