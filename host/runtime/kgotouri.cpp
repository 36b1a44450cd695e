#include "runtime/kgotouri.h"

#include "runtime/khostcontext.h"
#include "runtime/khostjournal.h"

#include <QDesktopServices>
#include <QUrl>

bool gotoUri(const QString& uri)
{
    khostjournal::record(
        {{QStringLiteral("call"), QStringLiteral("gotoUri")}, {QStringLiteral("uri"), uri}});
    const KHostContext* host = KHostContext::instance();
    if (!host || !host->opensExternalPages())
        return true;
    return QDesktopServices::openUrl(QUrl(uri, QUrl::StrictMode));
}
