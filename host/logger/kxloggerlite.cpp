/*
 * Hands each log line to the installed sinks synchronously, on the thread that logs. One
 * process-wide registry holds the sinks, and its lock is kept during the calls, so a slow sink
 * delays other threads that log. With no sink installed a line is dropped.
 */
#include "logger/kxloggerlite.h"

#include <QMutexLocker>
#include <QRecursiveMutex>
#include <map>

namespace {
struct SinkRegistry
{
    QRecursiveMutex mutex; // a sink may log while it is being called
    std::map<int, KxLoggerLite::Sink> sinks;
    // Ids count up and are not reused; the map's order therefore calls sinks in the order they
    // were added.
    int nextId = 1;
};

SinkRegistry& registry()
{
    static SinkRegistry instance;
    return instance;
}
} // namespace

void KxLoggerLite::writeInfo(const QString& module, const QString& text)
{
    write(Info, module, text);
}

void KxLoggerLite::writeWarning(const QString& module, const QString& text)
{
    write(Warning, module, text);
}

void KxLoggerLite::writeError(const QString& module, const QString& text)
{
    write(Error, module, text);
}

int KxLoggerLite::addSink(Sink sink)
{
    SinkRegistry& r = registry();
    QMutexLocker lock(&r.mutex);
    const int id = r.nextId++;
    r.sinks.emplace(id, std::move(sink));
    return id;
}

// Waits for a write() in progress on another thread; an unknown id changes nothing.
void KxLoggerLite::removeSink(int id)
{
    SinkRegistry& r = registry();
    QMutexLocker lock(&r.mutex);
    r.sinks.erase(id);
}

QString KxLoggerLite::levelName(Level level)
{
    switch (level) {
    case Info:
        return QStringLiteral("info");
    case Warning:
        return QStringLiteral("warning");
    case Error:
        return QStringLiteral("error");
    }
    return QString();
}

void KxLoggerLite::write(Level level, const QString& module, const QString& text)
{
    SinkRegistry& r = registry();
    QMutexLocker lock(&r.mutex);
    for (const auto& entry : r.sinks)
        entry.second(level, module, text);
}

QString KxLoggerLite::quoted(const QString& text)
{
    if (text.size() <= kQuotedLength)
        return QLatin1Char('"') + text + QLatin1Char('"');
    // A cut after a high surrogate would split a character, so if index 199 holds one, only 199
    // units are kept.
    const int cut =
        text.at(kQuotedLength - 1).isHighSurrogate() ? kQuotedLength - 1 : kQuotedLength;
    return QStringLiteral("\"%1\u2026\" (%2 characters)").arg(text.left(cut)).arg(text.size());
}
