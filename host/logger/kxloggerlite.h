#ifndef KXLOGGERLITE_H
#define KXLOGGERLITE_H

#include "khostglobal.h"

#include <QString>
#include <functional>

// The suite's lightweight logger: every line goes to each installed sink.
class KHOST_EXPORT KxLoggerLite
{
public:
    enum Level
    {
        Info,
        Warning,
        Error
    };
    using Sink = std::function<void(Level level, const QString& module, const QString& text)>;

    static void writeInfo(const QString& module, const QString& text);
    static void writeWarning(const QString& module, const QString& text);
    static void writeError(const QString& module, const QString& text);

    // Returns an id for removeSink. Sinks may be called from any thread.
    static int addSink(Sink sink);
    static void removeSink(int id);

    static QString levelName(Level level);

    // Outside input named in a line, in double quotes: whole up to kQuotedLength characters,
    // else its first kQuotedLength and "…" with its full size, `"abc…" (1048576 characters)`,
    // so a huge id or name cannot make a huge line.
    static constexpr int kQuotedLength = 200;
    static QString quoted(const QString& text);

private:
    static void write(Level level, const QString& module, const QString& text);
};

#endif // KXLOGGERLITE_H
