#ifndef KSHELLOUTPUT_H
#define KSHELLOUTPUT_H

#include <QFile>
#include <QString>
#include <memory>

class KDcInfoC;

// Where the shell writes what people observe: log lines and usage events, one per line,
// flushed as they come. It outlives the application object so that lines written while the
// addons unload still arrive.
class KShellOutput
{
public:
    KShellOutput() = default;
    ~KShellOutput();
    KShellOutput(const KShellOutput&) = delete;
    KShellOutput& operator=(const KShellOutput&) = delete;

    // Empty name: nothing is written; "-": standard output. False with *error set when the
    // file cannot be opened.
    bool openLog(const QString& fileName, QString* error);
    bool openEvents(const QString& fileName, QString* error);
    // Starts writing the host logger's lines, or without a log file its warnings and errors to
    // standard error; before the application object is fine.
    void installLogSink();
    // Starts writing the events posted to the usage sink, which lives with the application.
    void installEventSink(KDcInfoC* usageSink);

private:
    static std::unique_ptr<QFile> openFile(const QString& fileName, QString* error);
    static void writeLine(QFile* file, const QByteArray& line);

    std::unique_ptr<QFile> m_log;
    std::unique_ptr<QFile> m_events;
    int m_logSinkId = 0;
};

#endif // KSHELLOUTPUT_H
