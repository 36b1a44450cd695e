#include "ktalvodeployment.h"

#include "config/kcmc.h"
#include "lite/klite.h"

namespace ktalvodeployment {
bool isIntranet()
{
    return klite::isSupported(klite::kIntranetVersion7);
}

bool isEntryMgrControlled()
{
    return kcmc::support(QStringLiteral("TalvoEntryMgrControl")) || isIntranet();
}

bool isXaVersion()
{
    return kcmc::boolValue(QStringLiteral("CommercialCategory"), QStringLiteral("isXaVersion"));
}

QString entryControlKey(const QString& appName)
{
    return QStringLiteral("cmd/") + appName + QStringLiteral("/KTalvo");
}
} // namespace ktalvodeployment
