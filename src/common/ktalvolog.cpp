#include "ktalvolog.h"

#include "kxloggerlite.h"

namespace ktalvolog {
const QString kEntryModule = QStringLiteral("ktalvoentry");

namespace {
QString entryText(const QString& label, const char* level, const QString& message)
{
    return QStringLiteral("func: %1, %2: %3").arg(label, QLatin1String(level), message);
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

QString localLabel(const char* name)
{
    return QStringLiteral("`anonymous-namespace'::") + QLatin1String(name);
}

void parserWarning(const QString& label, const QString& message)
{
    KxLoggerLite::writeWarning(
        QStringLiteral("ktalvoclient"),
        QStringLiteral("%1>func: %2, %3: %4")
            .arg(QStringLiteral("__ai_talvo__"), label, QStringLiteral("warning"), message));
}
} // namespace ktalvolog
