#ifndef KTALVODEPLOYMENT_H
#define KTALVODEPLOYMENT_H

#include "ktalvoentryglobal.h"

#include <QString>

class KTalvoHostQuery;

// What the suite's deployment says about the entry: edition, intranet, entry control, and the
// configuration-centre switches that shape it. Every such flag is read here.
namespace ktalvodeployment {
// The host feature flag intranet version 7.
KTALVOENTRY_EXPORT bool isIntranet(const KTalvoHostQuery& host);
// The companion decides the entry's visibility.
KTALVOENTRY_EXPORT bool isEntryMgrControlled(const KTalvoHostQuery& host);
// The xa edition ("isXaVersion" of "CommercialCategory").
KTALVOENTRY_EXPORT bool isXaVersion(const KTalvoHostQuery& host);
// The certified edition ("AIProductCertify"): no online configuration, strategies decide.
KTALVOENTRY_EXPORT bool isAiCertifyEdition(const KTalvoHostQuery& host);
// The switch "AiGlobalEntry": the entry may show outside the intranet.
KTALVOENTRY_EXPORT bool isGlobalEntryOn(const KTalvoHostQuery& host);
// The switch "CommonNumoTalvoAI": the xa edition shows the spreadsheet's entry.
KTALVOENTRY_EXPORT bool isNumoEntryOn(const KTalvoHostQuery& host);
// The switch "DEKBeautify": the AI show list offers the slides features.
KTALVOENTRY_EXPORT bool isDekBeautifyOn(const KTalvoHostQuery& host);
// The platform "IsEulerOSInHwpad", which has no spreadsheet toolbox.
KTALVOENTRY_EXPORT bool isEulerOSInHwpad(const KTalvoHostQuery& host);
// The switch "DisablePDFEBookAIEntry": the PDF view's e-book mode has no entry.
KTALVOENTRY_EXPORT bool isPdfEBookEntryDisabled(const KTalvoHostQuery& host);
// "cmd/<app>/KTalvo": the entry-control key of an application's entry.
KTALVOENTRY_EXPORT QString entryControlKey(const QString& appName);
} // namespace ktalvodeployment

#endif // KTALVODEPLOYMENT_H
