#ifndef LOGCAPTURE_H
#define LOGCAPTURE_H

#include "logger/kxloggerlite.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

// Records every log line written while it lives.
class LogCapture
{
public:
    struct Line
    {
        KxLoggerLite::Level level;
        QString module;
        QString text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QList<Line> lines() const;
    // "level<TAB>module<TAB>text" per line, for compact comparisons.
    QStringList formatted() const;
    // Texts of the lines written under one module.
    QStringList texts(const QString& module) const;
    bool contains(const QString& module, const QString& text) const;
    int count(const QString& module, const QString& text) const;
    void clear();

private:
    mutable QMutex m_mutex;
    QList<Line> m_lines;
    int m_sinkId = 0;
};

#endif // LOGCAPTURE_H
