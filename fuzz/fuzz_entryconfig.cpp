// An entry configuration from outside, through everything that reads one: the parser, the
// visibility rules, the task-pane search, the function lookup and the AI tab's builder.
#include "config/categoryinfo.h"
#include "config/directoryinfo.h"
#include "config/kuiaientryconfig.h"
#include "entry/krbtalvocommand.h"
#include "entry/ktalvoentryconfig.h"
#include "entry/ktalvofunctionlookup.h"
#include "menu/ktalvocmdhelper.h"
#include "rules/ktalvoentrykcommonaiutil.h"

#include "khostprofile.h"
#include "krbtabcommand.h"
#include "krbtabwidget.h"
#include "kxapplication.h"
#include "kxloggerlite.h"
#include "kxmainwindow.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

namespace {
const QString kApp = QStringLiteral("qor");

struct Host
{
    Host()
    {
        KCoreApplication::instance()->setProfile(KHostProfile::fromJson(
            QJsonObject{{"switches", QJsonObject{{"AiGlobalEntry", true}}}}, QString()));
        window = new KxMainWindow(kApp);
        tab = window->headerBar()->addTab(QStringLiteral("CT_AI"), QStringLiteral("AI"));
        entry = new KRbTalvoCommand(window, tab);
    }
    KxMainWindow* window = nullptr;
    KRbTabCommand* tab = nullptr;
    KRbTalvoCommand* entry = nullptr;
};

Host* host = nullptr;

// Every function key of the tree, so that the lookup is asked for ones that exist.
void collectKeys(const QList<ConfigInfo>& list, QStringList* keys)
{
    for (const ConfigInfo& node : list) {
        switch (node.type) {
        case CategoryType:
            collectKeys(node.toCategoryInfo().childList, keys);
            break;
        case DirectoryType:
            collectKeys(node.toDirectoryInfo().childList, keys);
            break;
        case FunctionType:
            keys->append(node.toFunctionInfo().baseInfo.aiFuncKey);
            break;
        default:
            break;
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new KxApplication(*argc, *argv);
    // Rejections are logged; formatting them is part of what runs, printing them is not.
    KxLoggerLite::addSink([](KxLoggerLite::Level, const QString&, const QString&) {});
    host = new Host;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const QVariantMap document = QJsonDocument::fromJson(bytes).object().toVariantMap();
    KUIAIEntryConfig config(document);
    const EntryInfo& info = config.entryInfo();
    // The user's equity phase from the input, so that every phase is tried.
    const int equity = size > 0 ? data[size - 1] & 0x7 : 0;
    for (bool isDefault : {false, true}) {
        KTalvoEntryKCommonAiUtil::isExistChildEntryVisible(info.childList, equity, isDefault, kApp);
        KTalvoEntryKCommonAiUtil::isExistOpenTaskPanelFunction(info.childList, equity, isDefault,
                                                               kApp);
        ktalvoentryconfig::getFirstValidFuncEntryInfo(info.childList, equity, isDefault, true,
                                                      kApp);
    }
    QStringList keys;
    collectKeys(info.childList, &keys);
    for (const QString& key : keys)
        ktalvofunctionlookup::findFuncEntryInfo(info.childList, key).toVariantMap();
    for (const ConfigInfo& node : info.childList)
        KUIAIEntryConfig(QVariantMap{{QStringLiteral("entry_info"),
                                      QVariantMap{{QStringLiteral("child_list"),
                                                   QVariantList{node.toVariantMap()}}}}})
            .entryInfo();

    host->tab->clear();
    KTalvoCmdHelper::createRbTabCmds(host->entry, host->tab, info, equity, false);
    // The ribbon draws the tab from the event loop, and old widgets are deleted there.
    QCoreApplication::processEvents();
    return 0;
}
