#include "runtime/kgotouri.h"

#include "app/kxapplication.h"
#include "runtime/khostjournal.h"

#include <QDesktopServices>
#include <QUrl>

bool gotoUri(const QString& uri)
{
    khostjournal::record(
        {{QStringLiteral("call"), QStringLiteral("gotoUri")}, {QStringLiteral("uri"), uri}});
    const KxApplication* app = KxApplication::instance();
    if (!app || !app->opensExternalPages())
        return true;
    return QDesktopServices::openUrl(QUrl(uri, QUrl::StrictMode));
}
