#include "ktalvolog.h"

#include "logger/kxloggerlite.h"

#include <QStringBuilder>

namespace ktalvolog {
// Initialised at run time, so static initialisers in other source files must not rely on it.
const QString kEntryModule = QStringLiteral("ktalvoentry");

namespace {
QString entryText(const QString& label, const char* level, const QString& message)
{
    // Concatenated rather than formatted: rejected nodes write two lines each.
    return QLatin1String("func: ") % label % QLatin1String(", ") % QLatin1String(level) %
           QLatin1String(": ") % message;
}
} // namespace

void info(const QString& label, const QString& message)
{
    KxLoggerLite::writeInfo(kEntryModule, entryText(label, "info", message));
}

void warning(const QString& label, const QString& message)
{
    KxLoggerLite::writeWarning(kEntryModule, entryText(label, "warning", message));
}

void error(const QString& label, const QString& message)
{
    KxLoggerLite::writeError(kEntryModule, entryText(label, "error", message));
}

// Meant as the label argument of the functions above; name is read as Latin-1.
QString localLabel(const char* name)
{
    return QStringLiteral("`anonymous-namespace'::") + QLatin1String(name);
}

// Does not appear under kEntryModule, so a search of the log by that name misses it.
void parserWarning(const QString& label, const QString& message)
{
    KxLoggerLite::writeWarning(QStringLiteral("ktalvoclient"),
                               QLatin1String("__ai_talvo__>func: ") % label %
                                   QLatin1String(", warning: ") % message);
}
} // namespace ktalvolog
