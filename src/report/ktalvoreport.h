#ifndef KTALVOREPORT_H
#define KTALVOREPORT_H

#include "ktalvoentryglobal.h"
#include "usage/kdcinfoc.h"

#include <QHash>
#include <QString>

// Usage events of the AI entry. Reporting never fails visibly: a missing sink, document or
// plug-in only suppresses the event or leaves a field empty.
namespace ktalvoreport {
using Fields = QHash<QString, QString>;

// The active document's place in the cloud; both empty without a document.
struct DocumentIds
{
    QString cloudFileId;
    QString integrityCheckValue;
};

// The "rp" text of a sampling code.
KTALVOENTRY_EXPORT QString samplingTag(KDcProbability code);

// Sets "rp", logs the fields and posts the event when the usage sink exists.
KTALVOENTRY_EXPORT void report(const QString& name, Fields fields, KDcProbability samplingCode);

// The fields most events share, "comp" being the calling entry's application name.
KTALVOENTRY_EXPORT Fields commonEventFields(const QString& comp);

KTALVOENTRY_EXPORT DocumentIds currentDocumentIds();
// The active document's numeric identifier; *ok (when given) tells whether there is one.
KTALVOENTRY_EXPORT quint64 activeDocumentId(bool* ok = nullptr);

// The entry's own "ai_click" or "ai_show", for the entry of appName activated at entrance (its
// KTriggerCommand::entrance()); sent only with a sink and an active document.
KTALVOENTRY_EXPORT void reportEntryEvent(const QString& appName, const QString& entrance,
                                         const QString& name, const QString& position);

KTALVOENTRY_EXPORT void reportFuncClick(const QString& functionName, const QString& openPosition,
                                        const QString& comp, KDcProbability samplingCode,
                                        const QString& intentionCode);
KTALVOENTRY_EXPORT void reportPageShow(const QString& pageName, const QString& comp,
                                       KDcProbability samplingCode);
KTALVOENTRY_EXPORT void reportFuncShow(const QString& pageName, const QString& aiApp,
                                       const QString& aiType, const QString& aiTheme,
                                       const QString& comp);
KTALVOENTRY_EXPORT void reportSwitchShow(const QString& openPosition, bool switchOn,
                                         const QString& comp);
KTALVOENTRY_EXPORT void reportPptCheckShow(const QString& aiApp, const QString& aiTheme,
                                           const QString& comp);
} // namespace ktalvoreport

#endif // KTALVOREPORT_H
