/*
 * Answers each deployment question with a fresh query to the host object passed in and keeps no
 * state, so a changed switch shows at the next call. Most answers read one named switch; the
 * intranet test reads a host feature and the xa test a configuration value.
 */
#include "ktalvodeployment.h"

#include "common/ktalvohostquery.h"

#include "lite/klite.h"

namespace ktalvodeployment {
bool isIntranet(const KTalvoHostQuery& host)
{
    return host.hasFeature(klite::kIntranetVersion7);
}

bool isEntryMgrControlled(const KTalvoHostQuery& host)
{
    // Either condition is enough: an intranet host is controlled even with the switch off.
    return host.isSwitchOn(QStringLiteral("TalvoEntryMgrControl")) || isIntranet(host);
}

bool isXaVersion(const KTalvoHostQuery& host)
{
    return host.configBool(QStringLiteral("CommercialCategory"), QStringLiteral("isXaVersion"));
}

bool isAiCertifyEdition(const KTalvoHostQuery& host)
{
    return host.isSwitchOn(QStringLiteral("AIProductCertify"));
}

bool isGlobalEntryOn(const KTalvoHostQuery& host)
{
    return host.isSwitchOn(QStringLiteral("AiGlobalEntry"));
}

bool isNumoEntryOn(const KTalvoHostQuery& host)
{
    return host.isSwitchOn(QStringLiteral("CommonNumoTalvoAI"));
}

bool isDekBeautifyOn(const KTalvoHostQuery& host)
{
    return host.isSwitchOn(QStringLiteral("DEKBeautify"));
}

bool isEulerOSInHwpad(const KTalvoHostQuery& host)
{
    return host.isSwitchOn(QStringLiteral("IsEulerOSInHwpad"));
}

bool isPdfEBookEntryDisabled(const KTalvoHostQuery& host)
{
    return host.isSwitchOn(QStringLiteral("DisablePDFEBookAIEntry"));
}

QString entryControlKey(const QString& appName)
{
    // For "qor" this gives "cmd/qor/KTalvo".
    return QStringLiteral("cmd/") + appName + QStringLiteral("/KTalvo");
}
} // namespace ktalvodeployment
