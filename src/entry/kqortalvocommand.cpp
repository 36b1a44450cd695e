#include "kqortalvocommand.h"

#include "common/ktalvocompanion.h"
#include "common/ktalvosdkhostquery.h"
#include "report/ktalvoreport.h"

#include "usage/kdcinfoc.h"

#include <QHash>
#include <QMetaObject>
#include <QPair>
#include <QStringList>

namespace {
const QString kLayoutIntention = QStringLiteral("qor_qor_layout_typedoc");

using Codes = QPair<QString, QString>;

// The typesetting function's "function_code" and "func_name" by its reported name.
const QHash<QString, Codes>& typesettingCodes()
{
    // Built on the first call and shared afterwards, which is why a reference can be returned.
    // "layout_more" has no row, so it gets no typesetting event.
    static const QHash<QString, Codes> codes{
        {QStringLiteral("layout_general"),
         {QStringLiteral("QOR_layout_typeDoc_sTheme_Common"), QStringLiteral("ai_typesetting")}},
        {QStringLiteral("layout_official"),
         {QStringLiteral("QOR_layout_typeDoc_sTheme_Official"),
          QStringLiteral("choose_official_template")}},
        {QStringLiteral("layout_university"),
         {QStringLiteral("QOR_layout_typeDoc_sTheme_thesis"),
          QStringLiteral("choose_university_template")}}};
    return codes;
}

void reportTypesettingClick(const QString& name, const QString& position)
{
    KDcInfoC* sink = KDcInfoC::instance();
    if (!sink)
        return;
    const ktalvoreport::DocumentIds ids = ktalvoreport::currentDocumentIds();
    // An unknown name would yield two empty codes; the caller checks contains() first.
    const Codes codes = typesettingCodes().value(name);
    const QHash<QString, QString> fields{
        {QStringLiteral("comp"), QStringLiteral("qor")},
        {QStringLiteral("integritycheckvalue"), ids.integrityCheckValue},
        {QStringLiteral("cloud_file_id"), ids.cloudFileId},
        {QStringLiteral("open_position"), position},
        {QStringLiteral("intention_code"), kLayoutIntention},
        {QStringLiteral("function_code"), codes.first},
        {QStringLiteral("func_name"), codes.second},
        {QStringLiteral("rp"), QStringLiteral("1")}};
    sink->postGeneralEvent(QStringLiteral("ai_funcclick"), fields, 0, 0, 1, true);
}
} // namespace

KQorTalvoCommand::KQorTalvoCommand(QObject* host, QObject* parent) : KRbTalvoCommand(host, parent)
{
}

KQorTalvoCommand::~KQorTalvoCommand() = default;

void KQorTalvoCommand::trigger()
{
    // The companion answers later with sigHasCotFunction, to the tab's switch commands.
    ktalvocompanion::getGlobalCotSwitchVisibleAsync(KTalvoSdkHostQuery::instance().companion());
    KRbTalvoCommand::trigger();
}

void KQorTalvoCommand::onReportAIFuncClick(const FunctionInfo& info, const QString& position)
{
    // Exact, case-sensitive keys; a key not listed passes through as its own name.
    // "QOR_layout_typeDoc_paper" becomes "layout_university" and gives both events,
    // "QOR_layout_typeDoc" becomes "layout_more" and gives the general one alone, and
    // "ai_doctoppt" gives none.
    const QHash<QString, QString> layoutKeys{
        {QStringLiteral("QOR_layout_typeDoc_paper"), QStringLiteral("layout_university")},
        {QStringLiteral("QOR_layout_typeDoc_official"), QStringLiteral("layout_official")},
        {QStringLiteral("QOR_layout_typeDoc_Gen"), QStringLiteral("layout_general")},
        {QStringLiteral("QOR_layout_typeDoc"), QStringLiteral("layout_more")}};
    // Not interchangeable with the keys of typesettingCodes(): "layout_more" also carries the
    // layout intention in its general event.
    const QStringList layoutNames{QStringLiteral("layout_university"),
                                  QStringLiteral("layout_official"),
                                  QStringLiteral("layout_general"), QStringLiteral("layout_more")};

    const QString name = layoutKeys.value(info.baseInfo.aiFuncKey, info.baseInfo.aiFuncKey);
    // Tested on the mapped name. It holds back the general event only; the typesetting check below
    // is made regardless.
    const bool silent = name.startsWith(QLatin1String("qor_generate_")) ||
                        name == QLatin1String("content_generate") ||
                        name == QLatin1String("ai_doctoppt");
    if (!silent) {
        ktalvoreport::reportFuncClick(name, position, m_appName, 1,
                                      layoutNames.contains(name) ? kLayoutIntention : QString());
    }
    if (typesettingCodes().contains(name))
        reportTypesettingClick(name, position);
}
