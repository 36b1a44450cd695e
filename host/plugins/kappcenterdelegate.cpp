/*
 * Dispatches on the method name: the one known name is journalled, others are logged through
 * quoted(), which bounds the length of the caller's text.
 */
#include "plugins/kappcenterdelegate.h"

#include "logger/kxloggerlite.h"
#include "runtime/khostjournal.h"

QVariant KAppCenterDelegate::callByName(const QString& method, const QVariantMap& args)
{
    if (method != QLatin1String("runAppByCmdObj")) {
        KxLoggerLite::writeWarning(QStringLiteral("khost"),
                                   QStringLiteral("app centre: unknown method %1; nothing done")
                                       .arg(KxLoggerLite::quoted(method)));
        return QVariant();
    }
    // The arguments are journalled unexamined, so the result is true whatever they hold.
    khostjournal::record({{QStringLiteral("call"), QStringLiteral("runAppByCmdObj")},
                          {QStringLiteral("args"), args}});
    return true;
}
