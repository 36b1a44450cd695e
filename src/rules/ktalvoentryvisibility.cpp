#include "rules/ktalvoentryvisibility.h"

#include "common/ktalvodeployment.h"

#include "config/kcmc.h"
#include "config/kentrycontrol.h"
#include "runtime/kruntime.h"

#include <QHash>
#include <QStringList>

namespace {
// The keys of each application's AI features in the AI show list.
const QHash<QString, QStringList>& aiShowListKeys()
{
    static const QHash<QString, QStringList> table = [] {
        const bool beautify = kcmc::support(QStringLiteral("DEKBeautify"));
        QStringList qor{"aigc_doc", "chat_doc", "ai_parallel_translate"};
        QStringList dek{"aigc_presentation", "ai_parallel_translate"};
        if (beautify) {
            qor << "ai_slides|doc_ppt";
            dek << "ai_slides|aigc_ppt"
                << "ai_slides|doc_ppt";
        }
        return QHash<QString, QStringList>{
            {"qor", qor}, {"dek", dek}, {"pdf", {"chat_pdf", "ai_parallel_translate", "aigc_pdf"}}};
    }();
    return table;
}

KTalvoEntryVisibility::Verdict hidden(const char* rule, const QString& reason)
{
    return KTalvoEntryVisibility::Verdict{false, QString::fromLatin1(rule), reason};
}
} // namespace

KTalvoEntryVisibility::Verdict KTalvoEntryVisibility::verdict(const QString& appName,
                                                              bool requested,
                                                              const QString& refusal,
                                                              bool showListHides)
{
    if (!kcmc::support(QStringLiteral("AiGlobalEntry")) && !ktalvodeployment::isIntranet())
        return hidden("switch",
                      QStringLiteral("the configuration-centre switch \"AiGlobalEntry\" is off and "
                                     "the host is not intranet version 7 (feature bit 0x40000)"));
    const QString controlKey = ktalvodeployment::entryControlKey(appName);
    if (kentrycontrol::isEntryNeedHide(controlKey))
        return hidden("entry-control",
                      QStringLiteral("entry control hides \"%1\"").arg(controlKey));
    if (showListHides)
        return hidden("show-list",
                      QStringLiteral("the AI show list offers none of %1's features").arg(appName));
    if (ktalvodeployment::isXaVersion() && !kcmc::support(QStringLiteral("CommonNumoTalvoAI")) &&
        krt::appName() == QLatin1String("numo"))
        return hidden("switch", QStringLiteral("the xa edition shows the spreadsheet's entry only "
                                               "with the switch \"CommonNumoTalvoAI\""));
    if (!requested)
        return hidden("request", refusal);
    return Verdict();
}

bool KTalvoEntryVisibility::isInAiShowList(const QString& appName, const QVariantList& showList)
{
    if (showList.contains(QVariant(QStringLiteral("all"))))
        return true;
    const auto keys = aiShowListKeys().constFind(appName);
    if (keys == aiShowListKeys().constEnd())
        return false;
    for (const QString& key : *keys) {
        if (showList.contains(QVariant(key)))
            return true;
    }
    return false;
}
