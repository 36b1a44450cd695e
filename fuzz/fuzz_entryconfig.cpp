// An entry configuration from outside, through everything that reads one: the parser, the
// visibility rules, the task-pane search, the function lookup and the AI tab's builder; then
// the same bytes as the online configuration of a live entry, read by the client library from
// its file: load, rebuild, lookup and the hand-off to the companion. An object under the
// document's "show_request" (a key the parser ignores) is what the companion then asks to show.
#include "common/ktalvosdkhostquery.h"
#include "config/categoryinfo.h"
#include "config/directoryinfo.h"
#include "config/kuiaientryconfig.h"
#include "entry/krbtalvocommand.h"
#include "entry/ktalvoentryconfig.h"
#include "entry/ktalvofunctionlookup.h"
#include "menu/ktalvocmdhelper.h"
#include "menu/ktalvofunctioncmd.h"
#include "rules/ktalvoentrykcommonaiutil.h"

#include "app/kxapplication.h"
#include "command/klistcommand.h"
#include "libraries/klibraries.h"
#include "logger/kxloggerlite.h"
#include "ribbon/krbtabcommand.h"
#include "ribbon/krbtabwidget.h"
#include "runtime/khostjournal.h"
#include "runtime/khostprofile.h"
#include "runtime/kruntime.h"
#include "window/kxmainwindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include <cstddef>
#include <cstdint>

namespace {
const QString kApp = QStringLiteral("qor");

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

// Queued hand-offs, the companion's answers, the ribbon's rebuild, and the old widgets, which
// are deleted from the event loop (processEvents alone never runs a deferred delete here).
void settle()
{
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A main window whose AI entry takes its online configuration from a file the client library
// reads; the assistant's default configuration is the same file.
class Host
{
public:
    Host()
    {
        m_onlineFile = m_dir.filePath(QStringLiteral("online.json"));
        setEquity(2);
        krt::setAppName(kApp);
        m_window = new KxMainWindow(kApp);
        KxApplication::instance()->setCurrentMainWindow(m_window);
        m_window->headerBar()->addTab(QStringLiteral("CT_Home"), QStringLiteral("Home"));
        m_tab = m_window->headerBar()->addTab(QStringLiteral("CT_AI"), QStringLiteral("AI"));
        m_entry = new KRbTalvoCommand(m_window, m_tab);
        m_tab->setEntryCommand(m_entry);
        QMetaObject::invokeMethod(m_entry, "delayInit");
        settle();
    }

    // The window takes its commands with it, and the entry its registrations.
    ~Host()
    {
        delete m_window.data();
        settle();
    }

    KRbTalvoCommand* entry() const
    {
        // Nothing in an input may take the window or its entry away.
        if (!m_entry)
            qFatal("the entry is gone");
        return m_entry;
    }
    KRbTabCommand* tab() const { return m_tab; }

    // The companion answers the user's equity phase from the profile.
    void setEquity(int equity)
    {
        if (equity == m_equity)
            return;
        m_equity = equity;
        const QJsonObject profile{
            {"switches", QJsonObject{{"AiGlobalEntry", true}}},
            {"companion", QJsonObject{{"equityStatus", equity}}},
            {"account", QJsonObject{{"loggedIn", true}, {"userId", "fuzz"}}},
            {"documents", QJsonArray{QJsonObject{{"id", 1}, {"name", "a"}, {"active", true}}}},
            {"onlineConfig", m_onlineFile},
            {"assistant", QJsonObject{{kApp, QJsonObject{{"kind", "service"},
                                                         {"defaultConfig", m_onlineFile}}}}}};
        KCoreApplication::instance()->setProfile(KHostProfile::fromJson(profile, m_dir.path()));
    }

    bool writeOnline(const QByteArray& bytes) const
    {
        QFile file(m_onlineFile);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(bytes) == bytes.size();
    }

private:
    QTemporaryDir m_dir;
    QString m_onlineFile;
    int m_equity = -1;
    QPointer<KxMainWindow> m_window;
    KRbTabCommand* m_tab = nullptr;
    QPointer<KRbTalvoCommand> m_entry;
};

Host* host = nullptr;

// The host's refresh of every command of the tab, then what the user's pointer does to the
// function of that key: the buttons and drop-downs down to it are made, it is hovered and
// clicked. A function with a drop-down of its own (the service page) opens it, painted at the
// size the configuration asks for; offscreen its web view shows a placeholder page instead of
// starting the web engine.
void clickFunction(KListCommand* tab, const QString& key)
{
    QHash<KCommand*, KListCommand*> parents;
    QList<KListCommand*> lists{tab};
    KTalvoFunctionCmd* function = nullptr;
    while (!lists.isEmpty()) {
        KListCommand* list = lists.takeFirst();
        for (KCommand* command : list->subCommands()) {
            command->update();
            parents.insert(command, list);
            if (auto* subList = qobject_cast<KListCommand*>(command))
                lists << subList;
            else if (!function && command->property("id").toString() == key)
                function = qobject_cast<KTalvoFunctionCmd*>(command);
        }
    }
    if (!function)
        return;
    QWidget scratch;
    QList<KListCommand*> path;
    for (KListCommand* list = parents.value(function); list && list != tab;
         list = parents.value(list))
        path.prepend(list);
    for (KListCommand* list : path) {
        list->createPocketWidget(&scratch);
        list->createExtendedWidget(&scratch);
    }
    function->createPocketWidget(&scratch);
    if (QWidget* page = function->createExtendedWidget(&scratch)) {
        scratch.adjustSize();
        page->grab();
    }
    function->setHovered(true);
    if (function->admitUserTrigger())
        function->trigger();
    settle();
}

void runRules(const QByteArray& bytes, int equity)
{
    const QVariantMap document = QJsonDocument::fromJson(bytes).object().toVariantMap();
    KUIAIEntryConfig config(document);
    const EntryInfo& info = config.entryInfo();
    for (bool isDefault : {false, true}) {
        KTalvoEntryKCommonAiUtil::isExistChildEntryVisible(KTalvoSdkHostQuery::instance(),
                                                           info.childList, equity, isDefault, kApp);
        KTalvoEntryKCommonAiUtil::isExistOpenTaskPanelFunction(
            KTalvoSdkHostQuery::instance(), info.childList, equity, isDefault, kApp);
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

    host->tab()->clear();
    KTalvoCmdHelper::createRbTabCmds(host->entry(), host->entry()->appName(), host->tab(), info,
                                     equity, false);
    settle();
}

void runEntry(const QByteArray& bytes, int equity)
{
    const QJsonValue showRequest = QJsonDocument::fromJson(bytes).object().value("show_request");
    if (!host->writeOnline(bytes))
        qFatal("cannot write the online configuration");
    host->setEquity(equity);
    KRbTalvoCommand* entry = host->entry();
    entry->resetEntryRelativeData();
    entry->updateTalvoRbTabCmd();

    const QList<ConfigInfo>& tree = entry->entryInfo().childList;
    QStringList keys;
    collectKeys(tree, &keys);
    // One of the input's own keys, chosen by the input; none at all when it has none.
    const QString key = keys.isEmpty() ? QString() : keys.at(int(qHash(bytes) % uint(keys.size())));
    settle();
    clickFunction(host->tab(), key);
    entry->onAiFuncCalled(ktalvofunctionlookup::findFuncEntryInfo(tree, key));
    QVariantMap answer;
    entry->onQueryFunctionInfo(key, answer);
    entry->onGetFirstValidTaskPanelFuncEntryInfo(answer);
    // The companion's by-key request: the lookup ignores letter case.
    entry->onTriggerAiFunc(QStringLiteral("KShortcut"), key.toUpper());
    settle();

    QObject* companion = KTalvoSdkHostQuery::instance().companion();
    if (!companion)
        qFatal("the companion is gone");
    // The companion's own show request, through its signal as it would send it.
    if (showRequest.isObject()) {
        QVariantMap result;
        QMetaObject::invokeMethod(companion, "emitSignalByName", Q_RETURN_ARG(QVariantMap, result),
                                  Q_ARG(QString, QStringLiteral("sigShowQORTalvoAI")),
                                  Q_ARG(QVariantList, QVariantList{showRequest.toVariant()}));
        if (result.contains(QStringLiteral("error")))
            qFatal("the companion did not send the show request");
        settle();
    }
    QMetaObject::invokeMethod(companion, "clearJournal");
    khostjournal::clear();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new KxApplication(*argc, *argv);
    QCoreApplication::setApplicationName(kApp);
    // The companion and the client library come from the build's addons folder.
    if (qEnvironmentVariableIsEmpty("KHOST_ADDONS_DIR"))
        KLibraries::setAddonsRoot(QStringLiteral(KTALVO_ADDONS_DIR));
    // Rejections are logged; formatting them is part of what runs, printing them is not.
    KxLoggerLite::addSink([](KxLoggerLite::Level, const QString&, const QString&) {});
    host = new Host;
    return 0;
}

extern "C" void KtalvoFuzzerCleanup()
{
    delete host;
    host = nullptr;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    // The user's equity phase from the input, so that every phase is tried.
    const int equity = size > 0 ? data[size - 1] & 0x7 : 0;
    runRules(bytes, equity);
    runEntry(bytes, equity);
    return 0;
}
