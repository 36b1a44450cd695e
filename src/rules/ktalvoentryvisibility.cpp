/*
 * Decides whether an application's AI entry is shown by asking a fixed series of rules, where the
 * first one that hides it names the rule and the reason. The host's switches and entry control
 * come before the caller's own request, so a request can hide the entry but cannot override them.
 * Matching a show list is a separate step, whose outcome verdict() takes as a flag.
 */
#include "rules/ktalvoentryvisibility.h"

#include "common/ktalvodeployment.h"

#include <QStringList>

namespace {
// The keys of an application's AI features in the AI show list.
QStringList aiShowListKeys(const KTalvoHostQuery& host, const QString& appName)
{
    const bool beautify = ktalvodeployment::isDekBeautifyOn(host);
    // A key with a bar is one string, compared whole: a list holding only "ai_slides" does not
    // match "ai_slides|doc_ppt".
    if (appName == QLatin1String("qor")) {
        QStringList qor{"aigc_doc", "chat_doc", "ai_parallel_translate"};
        if (beautify)
            qor << "ai_slides|doc_ppt";
        return qor;
    }
    if (appName == QLatin1String("dek")) {
        QStringList dek{"aigc_presentation", "ai_parallel_translate"};
        if (beautify)
            dek << "ai_slides|aigc_ppt"
                << "ai_slides|doc_ppt";
        return dek;
    }
    if (appName == QLatin1String("pdf"))
        return {"chat_pdf", "ai_parallel_translate", "aigc_pdf"};
    // An application without keys here is offered only by a list that holds "all".
    return {};
}

KTalvoEntryVisibility::Verdict hidden(const char* rule, const QString& reason)
{
    return KTalvoEntryVisibility::Verdict{false, QString::fromLatin1(rule), reason};
}
} // namespace

KTalvoEntryVisibility::Verdict
KTalvoEntryVisibility::verdict(const KTalvoHostQuery& host, const QString& appName, bool requested,
                               const QString& refusal, bool showListHides)
{
    if (!ktalvodeployment::isGlobalEntryOn(host) && !ktalvodeployment::isIntranet(host))
        return hidden("switch",
                      QStringLiteral("the configuration-centre switch \"AiGlobalEntry\" is off and "
                                     "the host is not intranet version 7 (feature bit 0x40000)"));
    const QString controlKey = ktalvodeployment::entryControlKey(appName);
    if (host.isEntryHidden(controlKey))
        return hidden("entry-control",
                      QStringLiteral("entry control hides \"%1\"").arg(controlKey));
    if (showListHides)
        return hidden("show-list",
                      QStringLiteral("the AI show list offers none of %1's features").arg(appName));
    // All three conditions must hold, and the last looks at the running host's name, not at
    // appName.
    if (ktalvodeployment::isXaVersion(host) && !ktalvodeployment::isNumoEntryOn(host) &&
        host.runtimeAppName() == QLatin1String("numo"))
        return hidden("switch", QStringLiteral("the xa edition shows the spreadsheet's entry only "
                                               "with the switch \"CommonNumoTalvoAI\""));
    // Asked last, so refusal is reported only when no other rule hides the entry.
    if (!requested)
        return hidden("request", refusal);
    return Verdict();
}

bool KTalvoEntryVisibility::isInAiShowList(const KTalvoHostQuery& host, const QString& appName,
                                           const QVariantList& showList)
{
    if (showList.contains(QVariant(QStringLiteral("all"))))
        return true;
    for (const QString& key : aiShowListKeys(host, appName)) {
        if (showList.contains(QVariant(key)))
            return true;
    }
    return false;
}
