/*
 * Writes log lines and usage events to files or standard output, one flushed line at a time.
 * Opening creates a target on the heap, and installing then registers a callback that holds a
 * plain pointer to it, so the open calls have to come before the install calls. The file callbacks
 * end in one shared write routine, which stops writing to a target after its first failure. That
 * failure is kept in the target until the caller asks for it.
 */
#include "kshelloutput.h"

#include "logger/kxloggerlite.h"
#include "usage/kdcinfoc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {
// One log call stays one line, and a NUL in a text shows instead of ending it.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QChar(0), QLatin1String("\\0"));
    return text;
}
} // namespace

KShellOutput::~KShellOutput()
{
    // Runs before the members are destroyed, so the logger has let go of the target pointer by the
    // time m_log frees it. The event callback is not removed here and relies on the usage sink
    // being gone first.
    if (m_logSinkId)
        KxLoggerLite::removeSink(m_logSinkId);
}

bool KShellOutput::openLog(const QString& fileName, QString* error)
{
    // Success without a target: m_log stays null, which makes installLogSink() choose standard
    // error.
    if (fileName.isEmpty())
        return true;
    // Must not run again once the file sink is installed, because the assignment would free the
    // target that sink points to.
    m_log = openFile(fileName, QStringLiteral("the log"), error);
    return m_log != nullptr;
}

bool KShellOutput::openEvents(const QString& fileName, QString* error)
{
    if (fileName.isEmpty())
        return true;
    m_events = openFile(fileName, QStringLiteral("the events"), error);
    return m_events != nullptr;
}

void KShellOutput::installLogSink()
{
    // An id of 0 means no sink yet; without this check a second call would write each line twice.
    if (m_logSinkId)
        return;
    if (!m_log) {
        // Without a log file people still see what went wrong, at once. The shell's own errors
        // it prints itself.
        m_logSinkId = KxLoggerLite::addSink([](KxLoggerLite::Level level, const QString& module,
                                               const QString& text) {
            if (level == KxLoggerLite::Info ||
                (level == KxLoggerLite::Error && module == QLatin1String("khostshell")))
                return;
            const QString where =
                module == QLatin1String("khostshell") ? QString() : module + QLatin1String(": ");
            const QByteArray line =
                (QLatin1String("khostshell: ") + KxLoggerLite::levelName(level) +
                 QLatin1String(": ") + where + oneLine(text) + QLatin1Char('\n'))
                    .toLocal8Bit();
            std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
            std::fflush(stderr);
        });
        return;
    }
    // The logger calls its sinks one at a time under its own lock, whatever the thread.
    Target* file = m_log.get();
    m_logSinkId = KxLoggerLite::addSink(
        [file](KxLoggerLite::Level level, const QString& module, const QString& text) {
            // The text comes last, so a tab inside it does not shift the level or module column.
            writeLine(file, (KxLoggerLite::levelName(level) + QLatin1Char('\t') + module +
                             QLatin1Char('\t') + oneLine(text))
                                .toUtf8());
        });
}

void KShellOutput::installEventSink(KDcInfoC* usageSink)
{
    if (!m_events || !usageSink)
        return;
    Target* file = m_events.get();
    usageSink->addSink([file](const QString& name, const QHash<QString, QString>& fields,
                              unsigned int reserved1, unsigned int reserved2,
                              KDcProbability sampling, bool final) {
        QJsonObject fieldObject;
        for (auto it = fields.begin(); it != fields.end(); ++it)
            fieldObject.insert(it.key(), it.value());
        const QJsonObject event{
            {QStringLiteral("name"), name},
            {QStringLiteral("fields"), fieldObject},
            {QStringLiteral("reserved"), QJsonArray{qint64(reserved1), qint64(reserved2)}},
            {QStringLiteral("sampling"), qint64(sampling)},
            {QStringLiteral("final"), final}};
        // Compact JSON has no line breaks between its parts and escapes those inside strings, so
        // oneLine() is not needed here.
        writeLine(file, QJsonDocument(event).toJson(QJsonDocument::Compact));
    });
}

QString KShellOutput::failure() const
{
    // The log is asked first, so its failure wins when both targets failed.
    for (const Target* target : {m_log.get(), m_events.get()}) {
        if (target && target->failed.load())
            return target->failure;
    }
    return QString();
}

std::unique_ptr<KShellOutput::Target> KShellOutput::openFile(const QString& fileName,
                                                             const QString& what, QString* error)
{
    auto target = std::make_unique<Target>();
    target->what = what;
    target->name = fileName;
    QFile& file = target->file;
    bool opened = false;
    if (fileName == QLatin1String("-")) {
        opened = file.open(stdout, QIODevice::WriteOnly);
    } else {
        file.setFileName(fileName);
        opened = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    if (!opened) {
        *error = QStringLiteral("cannot write %1: %2").arg(fileName, file.errorString());
        return nullptr;
    }
    return target;
}

void KShellOutput::writeLine(Target* target, const QByteArray& line)
{
    // The log's sink runs under the logger's lock, the events' on the GUI thread only: one
    // writer per target at a time.
    if (target->failed.load())
        return;
    QFile& file = target->file;
    // A short write counts as a failure too, and flushing here lets a full disk show at this line
    // instead of a later one.
    if (file.write(line) == line.size() && file.write("\n", 1) == 1 && file.flush())
        return;
    const QString name =
        target->name == QLatin1String("-") ? QStringLiteral("standard output") : target->name;
    target->failure =
        QStringLiteral("cannot write %1 to %2: %3").arg(target->what, name, file.errorString());
    // Set last: failure() reads the text only after seeing this flag, possibly from another
    // thread, so the text must be complete by then.
    target->failed.store(true);
}
