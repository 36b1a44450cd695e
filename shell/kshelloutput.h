#ifndef KSHELLOUTPUT_H
#define KSHELLOUTPUT_H

#include <QFile>
#include <QString>
#include <atomic>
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
    // The first write that failed ("cannot write the log to FILE: reason"); empty when every
    // line arrived. Lines after a failure are not written.
    QString failure() const;

private:
    // One output file and what became of its writes; the log's lines may come from any thread.
    struct Target
    {
        QFile file;
        QString what; // "the log", "the events"
        QString name; // as given on the command line
        std::atomic<bool> failed{false};
        QString failure; // set once, by the write that failed first
    };

    static std::unique_ptr<Target> openFile(const QString& fileName, const QString& what,
                                            QString* error);
    static void writeLine(Target* target, const QByteArray& line);

    std::unique_ptr<Target> m_log;
    std::unique_ptr<Target> m_events;
    int m_logSinkId = 0;
};

#endif // KSHELLOUTPUT_H
