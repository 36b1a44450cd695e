// A whole run of the host shell from outside input, in this process: the application, the host
// profile, the windows, the suite's settings store as it is on disk, the AI settings dialog and
// the script's steps (clicks, companion signals, account, profile and assistant events, the
// dialog's switches and links, closing windows). The input is a JSON object:
//   {"app": "qor" | "dek" | "numo" | "pdf", "profile": "default" | "intranet" | "dek-download"
//    or the keys of a profile merged over the default one, "windows": 1 to 3, "settings": true,
//    "store": "the store file's text", "steps": [script steps]}
// Anything else in it, or missing, takes the shipped default. The run must end as the shell
// says its runs end: done (exit 0, with the dump a JSON object) or refused with an error line
// (exit 2); never a crash, a hang or a sanitizer report.
#include "khostshell.h"
#include "kshelloptions.h"

#include "app/kxapplication.h"
#include "libraries/klibraries.h"
#include "logger/kxloggerlite.h"
#include "runtime/kruntime.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {
// The shipped profiles and what they name by relative path (default configurations, the plug-in
// server), copied once beside the profile each input writes.
QTemporaryDir* workFolder = nullptr;
int errorLines = 0;

// A script may wait up to a minute; the fuzzer waits a little.
constexpr int kLongestWait = 20;

bool copyTree(const QString& from, const QString& to)
{
    QDir source(from);
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo& entry :
         source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = QDir(to).filePath(entry.fileName());
        const bool copied = entry.isDir() ? copyTree(entry.filePath(), target)
                                          : QFile::copy(entry.filePath(), target);
        if (!copied)
            return false;
    }
    return true;
}

QJsonObject shippedProfile(const QString& name)
{
    static const QStringList names{QStringLiteral("default"), QStringLiteral("intranet"),
                                   QStringLiteral("dek-download")};
    QFile file(
        QDir(workFolder->path())
            .filePath((names.contains(name) ? name : names.first()) + QStringLiteral(".json")));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the shipped profile %s", qPrintable(name));
    return QJsonDocument::fromJson(file.readAll()).object();
}

// One level deep, as the script's profile step merges: an object value's keys replace those of
// the same name, other keys stay.
void mergeInto(QJsonObject* profile, const QJsonObject& keys)
{
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        QJsonObject inner = profile->value(it.key()).toObject();
        if (!it.value().isObject() || !profile->value(it.key()).isObject()) {
            profile->insert(it.key(), it.value());
            continue;
        }
        const QJsonObject given = it.value().toObject();
        for (auto key = given.begin(); key != given.end(); ++key)
            inner.insert(key.key(), key.value());
        profile->insert(it.key(), inner);
    }
}

QJsonArray shortWaits(QJsonArray steps)
{
    for (int i = 0; i < steps.size(); ++i) {
        QJsonObject step = steps.at(i).toObject();
        if (step.value(QStringLiteral("wait")).isDouble() &&
            step.value(QStringLiteral("wait")).toDouble() > kLongestWait) {
            step.insert(QStringLiteral("wait"), kLongestWait);
            steps.replace(i, step);
        }
    }
    return steps;
}

bool write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new KxApplication(*argc, *argv);
    if (qEnvironmentVariableIsEmpty("KHOST_ADDONS_DIR"))
        KLibraries::setAddonsRoot(QStringLiteral(KTALVO_ADDONS_DIR));
    // What the shell logs is formatted as in a run; only its error lines are counted.
    KxLoggerLite::addSink([](KxLoggerLite::Level level, const QString&, const QString&) {
        if (level == KxLoggerLite::Error)
            ++errorLines;
    });
    workFolder = new QTemporaryDir;
    if (!copyTree(QStringLiteral(KTALVO_PROFILES_DIR), workFolder->path()))
        qFatal("cannot copy the shipped profiles from %s", KTALVO_PROFILES_DIR);
    return 0;
}

extern "C" void KtalvoFuzzerCleanup()
{
    delete workFolder;
    workFolder = nullptr;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonObject input =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), int(size)))
            .object();
    static const QStringList apps{QStringLiteral("qor"), QStringLiteral("dek"),
                                  QStringLiteral("numo"), QStringLiteral("pdf")};
    const QString asked = input.value(QStringLiteral("app")).toString();
    const QString app = apps.contains(asked) ? asked : apps.first();
    const int windows = qBound(1, input.value(QStringLiteral("windows")).toInt(1), 3);

    // Each input starts from its own settings store, holding what the input says.
    const QTemporaryDir settings;
    const QJsonValue given = input.value(QStringLiteral("profile"));
    QJsonObject profile = shippedProfile(given.toString());
    mergeInto(&profile, given.toObject());
    profile.insert(QStringLiteral("settingsDir"), settings.path());
    const QString work = workFolder->path();
    const QString profileFile = QDir(work).filePath(QStringLiteral("input-profile.json"));
    const QString scriptFile = QDir(work).filePath(QStringLiteral("input-steps.json"));
    const QJsonValue store = input.value(QStringLiteral("store"));
    if (!write(profileFile, QJsonDocument(profile).toJson()) ||
        !write(
            scriptFile,
            QJsonDocument(shortWaits(input.value(QStringLiteral("steps")).toArray())).toJson()) ||
        (store.isString() &&
         !write(QDir(settings.path()).filePath(QStringLiteral("Varlo/Vodeve.conf")),
                store.toString().toUtf8())))
        qFatal("cannot write the input's files");

    QStringList arguments{QStringLiteral("khostshell"),
                          QStringLiteral("--app"),
                          app,
                          QStringLiteral("--profile"),
                          profileFile,
                          QStringLiteral("--windows"),
                          QString::number(windows),
                          QStringLiteral("--script"),
                          scriptFile,
                          QStringLiteral("--dump")};
    if (input.value(QStringLiteral("settings")).toBool())
        arguments << QStringLiteral("--settings");
    KShellOptions options;
    if (options.parse(arguments) != KShellOptions::Result::Run)
        qFatal("the shell refused its own options: %s", qPrintable(options.errorText()));

    KxApplication::setApplicationName(app);
    krt::setAppName(app);
    errorLines = 0;
    int exitCode = -1;
    QByteArray dump;
    {
        KHostShell shell(options);
        exitCode = shell.run();
        dump = shell.dump();
    }
    if (exitCode == 0 && !QJsonDocument::fromJson(dump).isObject())
        qFatal("a finished run's dump is not a JSON object");
    if (exitCode == 2 && errorLines == 0)
        qFatal("a refused run wrote no error line");
    if (exitCode != 0 && exitCode != 2)
        qFatal("the run ended with exit code %d", exitCode);
    return 0;
}
