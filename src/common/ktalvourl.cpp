#include "ktalvourl.h"

#include "common/ktalvolog.h"

#include "logger/kxloggerlite.h"

#include <QUrl>

namespace ktalvourl {
bool isOpenableWebPage(const QString& url)
{
    const QString scheme = QUrl(url, QUrl::StrictMode).scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return true;
    KxLoggerLite::writeWarning(ktalvolog::kEntryModule,
                               QStringLiteral("refused URL %1: only http and https pages open")
                                   .arg(KxLoggerLite::quoted(url)));
    return false;
}
} // namespace ktalvourl
