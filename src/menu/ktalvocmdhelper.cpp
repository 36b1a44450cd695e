/*
 * Turns a tree of configuration records into a tree of ribbon commands. createRbTabCmds starts at
 * the tab; createCmdByConfigInfo chooses by record type and recurses through
 * createCmdsByConfigList for the children. topLevel is true only for the tab's direct children,
 * where only categories are accepted. A container gets its properties before its children are
 * made, because they read the page name and open position from the list they go into.
 */
#include "menu/ktalvocmdhelper.h"

#include "common/ktalvocompanion.h"
#include "common/ktalvolog.h"
#include "common/ktalvosdkhostquery.h"
#include "config/categoryinfo.h"
#include "menu/kcotswitchfunctioncmd.h"
#include "menu/ktalvoaiservicecmd.h"
#include "menu/ktalvocategorycmd.h"
#include "menu/ktalvodirectorycmd.h"
#include "menu/ktalvofunctionowner.h"
#include "menu/ktalvokeytips.h"
#include "rules/ktalvoentrykcommonaiutil.h"

#include "ribbon/krbtabcommand.h"

#include <QCoreApplication>

namespace {
const QString kCreateLabel = QStringLiteral("KTalvoCmdHelper::createCmdByConfigInfo");

// The record keeps a tip as written; the user reads it in the interface's language when the
// shipped translation has it. A text holding a NUL is in no catalogue (their texts end there).
QString translatedTip(const QString& text)
{
    if (text.contains(QChar::Null))
        return text;
    // translate() returns the source text when it finds no translation, so an unknown tip appears
    // as written.
    return QCoreApplication::translate("AiEntryContext", text.toUtf8().constData());
}

// Title and content come as a pair from one source, never mixed. A tips record with a title but no
// content is passed over for the base title and content, which are set untranslated; if that pair
// is incomplete too, no tip is set.
void applyTips(KCommand* command, const BaseInfo& base)
{
    if (base.tips.title.isEmpty() || base.tips.content.isEmpty()) {
        if (base.title.isEmpty() || base.content.isEmpty())
            return;
        command->setProperty("tipTitle", base.title);
        command->setProperty("tipContent", base.content);
        return;
    }
    command->setProperty("tipTitle", translatedTip(base.tips.title));
    command->setProperty("tipContent", translatedTip(base.tips.content));
}

// A position configured on a container holds for everything below it.
void applyOpenPosition(KCommand* command, const BaseInfo& base, const KListCommand* list)
{
    // The command's own value comes first, then the list's, then "toolbar". Looking one level up
    // is enough, since each container made here has already stored its resolved position: a value
    // on a category reaches a function inside a directory by way of the directory.
    QString position = base.customParams.value(QStringLiteral("open_position")).toString();
    if (position.isEmpty())
        position = list->property("open_position").toString();
    if (position.isEmpty())
        position = QStringLiteral("toolbar");
    command->setProperty("open_position", position);
}

void applyIcon(KCommand* command, const BaseInfo& base)
{
    // Without a path the command keeps the icon it has.
    if (base.icon.path.isEmpty())
        return;
    QIcon icon = KTalvoSdkHostQuery::instance().themedIcon(command, base.icon.path);
    // An icon can be non-null and still offer no picture, so the sizes are checked as well before
    // the default takes over.
    if (icon.isNull() || icon.availableSizes(QIcon::Normal, QIcon::Off).isEmpty())
        icon = KTalvoSdkHostQuery::instance().themedIcon(command, QStringLiteral("ai_default"));
    command->setIcon(icon);
}

// What every created command gets, categories, directories and functions alike.
void applyCommon(KCommand* command, const BaseInfo& base, const KListCommand* list, int spaceHint)
{
    command->setNeedLogin(false);
    command->setProperty("id", base.aiFuncKey);
    command->setText(base.title);
    applyIcon(command, base);
    applyTips(command, base);
    command->setProperty("spaceHint", spaceHint);
    applyOpenPosition(command, base, list);
}

// Only SmallIcon gives 2; other button types get 3, the value categories pass directly.
int spaceHintOf(ButtonType type)
{
    return type == SmallIcon ? 2 : 3;
}

} // namespace

void KTalvoCmdHelper::createRbTabCmds(KTalvoFunctionOwner* owner, const QString& appName,
                                      KRbTabCommand* tab, const EntryInfo& entryInfo,
                                      int equityStatus, bool isDefaultConfig)
{
    createCmdsByConfigList(owner, appName, tab, entryInfo.childList, equityStatus, isDefaultConfig,
                           true);
    // Comes last because the key tips are given to the finished tab.
    KTalvoKeyTips::assign(tab);
}

void KTalvoCmdHelper::createCmdsByConfigList(KTalvoFunctionOwner* owner, const QString& appName,
                                             KListCommand* list, const QList<ConfigInfo>& childList,
                                             int equityStatus, bool isDefaultConfig, bool topLevel)
{
    // Commands appear in the order of the records; a refused or hidden record is skipped and the
    // next one still gets its turn.
    for (const ConfigInfo& item : childList)
        createCmdByConfigInfo(owner, appName, list, item, equityStatus, isDefaultConfig, topLevel);
}

void KTalvoCmdHelper::createCmdByConfigInfo(KTalvoFunctionOwner* owner, const QString& appName,
                                            KListCommand* list, const ConfigInfo& item,
                                            int equityStatus, bool isDefaultConfig, bool topLevel)
{
    if (!list)
        return;
    switch (item.type) {
    case CategoryType: {
        const CategoryInfo& category = item.categoryRecord();
        if (!KTalvoEntryKCommonAiUtil::isCategoryVisible(KTalvoSdkHostQuery::instance(), category,
                                                         equityStatus, item, isDefaultConfig,
                                                         appName))
            return;
        // Placed after the visibility check so that a hidden category leaves no separator. Of
        // three top-level categories with the second hidden, the tab gets one separator, between
        // the first and the third.
        if (list->count() > 0)
            list->addSeparator();
        // The children go straight into the surrounding list, so no command carries this
        // category's own text or icon.
        if (!topLevel) {
            // A category inside a sub-menu is only a section of it.
            createCmdsByConfigList(owner, appName, list, category.childList, equityStatus,
                                   isDefaultConfig, false);
            return;
        }
        auto* command = new KTalvoCategoryCmd(list->host(), list);
        // Needed before the children are made: createDirectoryCmd extends this name for each
        // directory below.
        command->setProperty("page_name", QStringLiteral("AIGlobalEntry"));
        applyCommon(command, category.baseInfo, list, 3);
        createCmdsByConfigList(owner, appName, command, category.childList, equityStatus,
                               isDefaultConfig, false);
        // Added only now, so the list receives the category already filled.
        list->addSubCommand(command);
        return;
    }
    case DirectoryType: {
        // The tab takes only categories directly. The record is logged and dropped with everything
        // below it.
        if (topLevel) {
            ktalvolog::warning(kCreateLabel, placementRefusal(item.type, topLevel));
            return;
        }
        const DirectoryInfo& directory = item.directoryRecord();
        if (KTalvoEntryKCommonAiUtil::isDirectoryVisible(KTalvoSdkHostQuery::instance(), directory,
                                                         equityStatus, item, isDefaultConfig,
                                                         appName))
            createDirectoryCmd(owner, appName, list, directory, equityStatus, isDefaultConfig);
        return;
    }
    case FunctionType: {
        if (topLevel) {
            ktalvolog::warning(kCreateLabel, placementRefusal(item.type, topLevel));
            return;
        }
        const FunctionInfo& function = item.functionRecord();
        if (KTalvoEntryKCommonAiUtil::isFunctionVisible(KTalvoSdkHostQuery::instance(), function,
                                                        equityStatus, item, isDefaultConfig,
                                                        appName))
            createFunctionCmd(owner, appName, list, function, equityStatus);
        return;
    }
    // Records of other types are skipped without a log entry.
    default:
        return;
    }
}

// An empty text means there is no objection, which is the answer for everything below the top
// level and for a category at the top. The callers above ask only about refused cases, so they
// always get a text to log.
QString KTalvoCmdHelper::placementRefusal(ConfigType type, bool topLevel)
{
    if (!topLevel)
        return QString();
    switch (type) {
    case DirectoryType:
        return QStringLiteral(
            "cannot create command ! configInfo is DirectoryType!(must CategoryType)");
    case FunctionType:
        return QStringLiteral(
            "cannot create command ! configInfo is FunctionType!(must CategoryType)");
    default:
        return QString();
    }
}

void KTalvoCmdHelper::createDirectoryCmd(KTalvoFunctionOwner* owner, const QString& appName,
                                         KListCommand* list, const DirectoryInfo& info,
                                         int equityStatus, bool isDefaultConfig)
{
    // The list is passed as the parent too; KTalvoCategoryCmd::releaseLogicGroupButton finds a
    // child's category through that link.
    auto* command = new KTalvoDirectoryCmd(list->host(), list);
    // Builds a path of keys. In a category named "AIGlobalEntry", a directory with the key "write"
    // becomes "AIGlobalEntry|write", and a directory inside it appends its own key. It must be set
    // before the children are made, as they read it from this command.
    command->setProperty("page_name", list->property("page_name").toString() + QLatin1Char('|') +
                                          info.baseInfo.aiFuncKey);
    applyCommon(command, info.baseInfo, list, spaceHintOf(info.buttonType));
    createCmdsByConfigList(owner, appName, command, info.childList, equityStatus, isDefaultConfig,
                           false);
    list->addSubCommand(command);
}

void KTalvoCmdHelper::createFunctionCmd(KTalvoFunctionOwner* owner, const QString& appName,
                                        KListCommand* list, const FunctionInfo& info,
                                        int equityStatus)
{
    // The status has done its work in the caller's visibility check and does not influence which
    // command is made.
    Q_UNUSED(equityStatus)
    if (!owner || !list)
        return;
    KTalvoFunctionCmd* command = nullptr;
    // The key is tested first, so a "member_service" function becomes the AI service command even
    // if it also counts as a chain-of-thought function.
    if (info.baseInfo.aiFuncKey == QLatin1String("member_service"))
        command = new KTalvoAIServiceCmd(info, list->host(), list);
    else if (KTalvoEntryKCommonAiUtil::isUseCotFunction(info))
        command = new KCotSwitchFunctionCmd(info, list->host(), list);
    else
        command = new KTalvoFunctionCmd(info, list->host(), list);
    applyCommon(command, info.baseInfo, list, spaceHintOf(info.buttonType));
    list->addSubCommand(command);

    // The owner is handed the command only after its id, text and open position are set and it is
    // in the list.
    owner->connectFunctionCmd(command);

    const QVariantMap& params = info.baseInfo.customParams;
    // A missing "hasCot" reads as false, so only functions that declare it register their keys
    // with the companion below.
    if (!params.value(QStringLiteral("hasCot")).toBool())
        return;
    ktalvocompanion::insertCotStatusMgrKeys(
        KTalvoSdkHostQuery::instance().companion(), appName,
        params.value(QStringLiteral("cotkey")).toString(),
        params.value(QStringLiteral("intention_code")).toString());
}
