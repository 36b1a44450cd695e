/*
 * Collects log lines through a sink registered for the object's lifetime. The sink and the readers
 * share one mutex, and the filters all work on the snapshot that lines() returns.
 */
#include "logcapture.h"

#include <QMutexLocker>

LogCapture::LogCapture()
{
    m_sinkId = KxLoggerLite::addSink(
        [this](KxLoggerLite::Level level, const QString& module, const QString& text) {
            QMutexLocker lock(&m_mutex);
            m_lines.append({level, module, text});
        });
}

LogCapture::~LogCapture()
{
    KxLoggerLite::removeSink(m_sinkId);
}

QList<LogCapture::Line> LogCapture::lines() const
{
    // The copy is made under the lock, so callers iterate without holding it. The mutex is not
    // recursive: never call this with it held.
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

QStringList LogCapture::formatted() const
{
    QStringList out;
    for (const Line& line : lines())
        out << KxLoggerLite::levelName(line.level) + '\t' + line.module + '\t' + line.text;
    return out;
}

QStringList LogCapture::texts(const QString& module) const
{
    QStringList out;
    for (const Line& line : lines()) {
        if (line.module == module)
            out << line.text;
    }
    return out;
}

bool LogCapture::contains(const QString& module, const QString& text) const
{
    return count(module, text) > 0;
}

int LogCapture::count(const QString& module, const QString& text) const
{
    // Matches whole texts, not substrings: "saved" does not count "saved twice".
    return texts(module).count(text);
}

void LogCapture::clear()
{
    QMutexLocker lock(&m_mutex);
    m_lines.clear();
}
