/*
 * Adds a sink to the host logger and keeps what it receives as JSON until the recorder is
 * destroyed.
 */
#include "klogrecorder.h"

#include "logger/kxloggerlite.h"

KLogRecorder::KLogRecorder()
    : m_sinkId(KxLoggerLite::addSink(
          [this](KxLoggerLite::Level level, const QString& module, const QString& text) {
              m_lines.append(QJsonArray{KxLoggerLite::levelName(level), module, text});
          }))
{
}

KLogRecorder::~KLogRecorder()
{
    // The sink holds this pointer, so it must go first.
    KxLoggerLite::removeSink(m_sinkId);
}
