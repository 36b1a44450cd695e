// Times the configuration pipeline against its floor (JSON parsing alone) on synthetic
// configurations: wide ones of about 100, 1,000 and 10,000 nodes, 10,000 sibling functions of
// one category, and directory chains, one deeper than the nesting limit; the AI tab's build;
// and a click on a task-pane function through to the assistant's pane. Each case reports, as
// Google Benchmark counters, its time per node ("per_node", seconds) and its time as a multiple
// of the floor of the same configuration measured right after it ("x_floor"), so
// --benchmark_format=json and --benchmark_out carry them; with repetitions the aggregates
// include the fastest repetition ("_min").
#include "common/ktalvosdkhostquery.h"
#include "config/entryinfo.h"
#include "config/kuiaientryconfig.h"
#include "entry/krbtalvocommand.h"
#include "menu/ktalvocmdhelper.h"
#include "rules/ktalvoentrykcommonaiutil.h"

#include "app/kxapplication.h"
#include "libraries/klibraries.h"
#include "logger/kxloggerlite.h"
#include "plugins/kpluginmanager.h"
#include "ribbon/krbsubtabbar.h"
#include "ribbon/krbtabcommand.h"
#include "ribbon/krbtabwidget.h"
#include "runtime/khostjournal.h"
#include "runtime/kruntime.h"
#include "window/kxmainwindow.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <malloc.h>
#include <string>
#include <vector>

namespace {
// glibc's allocator as it comes makes a variant tree of megabytes cost more per node the larger
// it is: freeing it consolidates every fast bin, and the freed heap goes back to the kernel after
// each iteration, to be faulted in again. JSON parsing alone pays that as much as the module, so
// the per-node figures keep fast bins off and the heap in place, unless
// KTALVO_BENCH_GLIBC_DEFAULTS is set, to see the allocator as it comes.
void keepHeapSteady()
{
#ifdef __GLIBC__
    if (qEnvironmentVariableIsSet("KTALVO_BENCH_GLIBC_DEFAULTS"))
        return;
    mallopt(M_MXFAST, 0);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
#endif
}

constexpr int kEquityStatus = 2; // public test

struct Dataset
{
    std::string name;
    QByteArray bytes;
    int nodes = 0;
    // The function whose action opens the task pane ("ai_func_<index>"), -1 for none.
    int taskPaneIndex = -1;
    // Also built into the AI tab, rebuilt and clicked.
    bool tab = false;
};

QJsonObject function(int index, bool shown, bool taskPane)
{
    return QJsonObject{{"type", "function"},
                       {"ai_func_key", QStringLiteral("ai_func_%1").arg(index)},
                       {"title", QStringLiteral("@Function %1").arg(index)},
                       {"content", QStringLiteral("@What function %1 does").arg(index)},
                       {"icon", "pubclientIcon://ai_writing"},
                       {"visible", true},
                       {"enable", true},
                       {"equity_types", QJsonArray{shown ? "public_test" : "beta_test"}},
                       {"button_type", index % 3 == 0 ? "largeIcon" : "smallIcon"},
                       {"exec_action", taskPane ? "open_taskpanel" : "notify_business"},
                       {"custom_params", QJsonObject{{"open_position", "toolbar"}}},
                       {"tips", QJsonObject{{"title", "Tip"}, {"content", "More about it"}}}};
}

QJsonObject container(const char* type, int index, const QJsonArray& children)
{
    return QJsonObject{{"type", type},
                       {"ai_func_key", QStringLiteral("%1_%2").arg(type).arg(index)},
                       {"title", QStringLiteral("@Group %1").arg(index)},
                       {"visible", true},
                       {"enable", true},
                       {"equity_types", QJsonArray{"public_test", "commercial_test"}},
                       {"child_list", children}};
}

QByteArray document(const QJsonArray& top)
{
    return QJsonDocument(QJsonObject{{"entry_info",
                                      QJsonObject{{"entry_visible", true}, {"child_list", top}}}})
        .toJson(QJsonDocument::Compact);
}

// Categories of four directories with eight functions each, and eight functions of their own.
// Shown: the only task-pane function is the very last node, so the search visits everything.
Dataset wide(int targetNodes, bool shown)
{
    Dataset d;
    QJsonArray top;
    int index = 0;
    const int categories = std::max(1, targetNodes / 45);
    for (int c = 0; c < categories; ++c) {
        QJsonArray children;
        for (int dir = 0; dir < 4; ++dir) {
            QJsonArray functions;
            for (int f = 0; f < 8; ++f)
                functions.append(function(index++, shown, false));
            children.append(container("directory", index++, functions));
        }
        for (int f = 0; f < 8; ++f) {
            const bool last = c == categories - 1 && f == 7;
            if (last)
                d.taskPaneIndex = index;
            children.append(function(index++, shown, last));
        }
        top.append(container("category", index++, children));
    }
    d.nodes = index;
    d.bytes = document(top);
    d.name = "wide" + std::to_string(targetNodes) + (shown ? "/shown" : "/rejected");
    return d;
}

// One category holding every function side by side: each joins a group of many siblings.
// Shown: the last one opens the task pane.
Dataset siblings(int count, bool shown)
{
    Dataset d;
    QJsonArray functions;
    int index = 0;
    for (int f = 0; f < count; ++f) {
        const bool last = f == count - 1;
        if (last)
            d.taskPaneIndex = index;
        functions.append(function(index++, shown, last));
    }
    const QJsonArray top{container("category", index++, functions)};
    d.nodes = index;
    d.bytes = document(top);
    d.name = "siblings" + std::to_string(count) + (shown ? "/shown" : "/rejected");
    return d;
}

// A category over a chain of directories; each holds a function, then the next directory.
Dataset chain(int depth, bool shown)
{
    Dataset d;
    int index = 0;
    QJsonObject inner;
    for (int level = 0; level < depth; ++level) {
        const int directory = index++;
        QJsonArray children{function(index++, shown, level == 0)};
        if (level > 0)
            children.append(inner);
        inner = container("directory", directory, children);
    }
    const QJsonArray top{container("category", index++, QJsonArray{inner})};
    d.nodes = index;
    d.bytes = document(top);
    d.name = "chain" + std::to_string(depth) + (shown ? "/shown" : "/rejected");
    return d;
}

QVariantMap floorParse(const QByteArray& bytes)
{
    return QJsonDocument::fromJson(bytes).object().toVariantMap();
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One floor parse of the configuration, in seconds, measured for about as long as the case ran
// (5 to 200 ms), so that a case and its floor share the machine's state.
double floorSeconds(const Dataset& d, double caseSeconds)
{
    const double budget = std::clamp(caseSeconds, 0.005, 0.2);
    const Clock::time_point start = Clock::now();
    long runs = 0;
    double elapsed = 0;
    do {
        benchmark::DoNotOptimize(floorParse(d.bytes));
        ++runs;
        elapsed = secondsSince(start);
    } while (elapsed < budget);
    return elapsed / double(runs);
}

// The counters of a case whose timed loop began at start.
void reportCase(benchmark::State& state, const Dataset& d, Clock::time_point start)
{
    const double seconds = secondsSince(start);
    state.counters["nodes"] = d.nodes;
    state.counters["per_node"] = benchmark::Counter(
        d.nodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (state.iterations() > 0)
        state.counters["x_floor"] = seconds / double(state.iterations()) / floorSeconds(d, seconds);
}

void BM_Floor(benchmark::State& state, const Dataset* d)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(floorParse(d->bytes));
    state.counters["nodes"] = d->nodes;
    state.counters["per_node"] = benchmark::Counter(
        d->nodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Parse(benchmark::State& state, const Dataset* d)
{
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        KUIAIEntryConfig config(floorParse(d->bytes));
        benchmark::DoNotOptimize(config.entryInfo().childList.size());
    }
    reportCase(state, *d, start);
}

void BM_ParseRules(benchmark::State& state, const Dataset* d)
{
    const QString app = QStringLiteral("qor");
    int equity = kEquityStatus;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        KUIAIEntryConfig config(floorParse(d->bytes));
        const QList<ConfigInfo>& list = config.entryInfo().childList;
        benchmark::DoNotOptimize(KTalvoEntryKCommonAiUtil::isExistChildEntryVisible(
            KTalvoSdkHostQuery::instance(), list, equity, false, app));
        benchmark::DoNotOptimize(KTalvoEntryKCommonAiUtil::isExistOpenTaskPanelFunction(
            KTalvoSdkHostQuery::instance(), list, equity, false, app));
    }
    reportCase(state, *d, start);
}

// A main window whose AI tab holds an entry that took the dataset as its online configuration,
// as the shell would run it.
struct Ribbon
{
    explicit Ribbon(const Dataset& d)
    {
        khostjournal::clear();
        QFile file(dir.filePath(QStringLiteral("online.json")));
        file.open(QIODevice::WriteOnly);
        file.write(d.bytes);
        file.close();
        KHostProfile profile = KHostProfile::fromJson(
            QJsonObject{{"switches", QJsonObject{{"AiGlobalEntry", true}}},
                        {"companion", QJsonObject{{"equityStatus", kEquityStatus}}},
                        {"onlineConfig", file.fileName()}},
            QString());
        KCoreApplication::instance()->setProfile(profile);
        window = std::make_unique<KxMainWindow>(QStringLiteral("qor"));
        tab = window->headerBar()->addTab(QStringLiteral("CT_AI"), QStringLiteral("AI"));
        // Current, as the user sees it: a tab's page is built once it is shown.
        window->headerBar()->tabBar()->setCurrentIndex(0);
        entry = new KRbTalvoCommand(window.get(), tab);
        tab->setEntryCommand(entry);
        QMetaObject::invokeMethod(entry, "delayInit");
        // Start-up takes a few turns (companion, configuration and tab, the tab's page): all
        // of it before anything is timed.
        for (int turn = 0; turn < 4; ++turn) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    ~Ribbon()
    {
        window.reset();
        KLibraries::getInstance()->unloadAll();
    }

    QTemporaryDir dir;
    std::unique_ptr<KxMainWindow> window;
    KRbTabCommand* tab = nullptr;
    KRbTalvoCommand* entry = nullptr;
};

// What loading a configuration costs up to a built tab: parse, rules, commands.
void BM_ParseRulesBuild(benchmark::State& state, const Dataset* d)
{
    Ribbon ribbon(*d);
    int equity = kEquityStatus;
    const QString app = QStringLiteral("qor");
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        KUIAIEntryConfig config(floorParse(d->bytes));
        const EntryInfo& info = config.entryInfo();
        benchmark::DoNotOptimize(KTalvoEntryKCommonAiUtil::isExistChildEntryVisible(
            KTalvoSdkHostQuery::instance(), info.childList, equity, false, app));
        ribbon.tab->clear();
        KTalvoCmdHelper::createRbTabCmds(ribbon.entry, ribbon.entry->appName(), ribbon.tab, info,
                                         equity, false);
        benchmark::DoNotOptimize(ribbon.tab->count());
    }
    reportCase(state, *d, start);
}

// The entry's own rebuild: clear the tab and build it again from the loaded configuration.
void BM_UpdateTab(benchmark::State& state, const Dataset* d)
{
    Ribbon ribbon(*d);
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        ribbon.entry->updateTalvoRbTabCmd();
        benchmark::DoNotOptimize(ribbon.tab->count());
    }
    reportCase(state, *d, start);
}

// The rebuild as the user sees it: the tab's commands, then its page drawn from them on the
// next turn, the old page's widgets deleted.
void BM_UpdateTabPage(benchmark::State& state, const Dataset* d)
{
    Ribbon ribbon(*d);
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        ribbon.entry->updateTalvoRbTabCmd();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        benchmark::DoNotOptimize(ribbon.tab->count());
    }
    reportCase(state, *d, start);
}

KCommand* findCommand(const KListCommand* list, const QString& id)
{
    for (KCommand* command : list->subCommands()) {
        if (command->property("id").toString() == id)
            return command;
        if (const auto* subList = qobject_cast<const KListCommand*>(command)) {
            if (KCommand* found = findCommand(subList, id))
                return found;
        }
    }
    return nullptr;
}

// A click on the configuration's task-pane function as far as the assistant's pane: the
// function command's trigger, the queued hand-off, the companion's show request one turn
// later, its access check (answered at once), the pane command's trigger.
void BM_ClickFlow(benchmark::State& state, const Dataset* d)
{
    Ribbon ribbon(*d);
    KCommand* function =
        findCommand(ribbon.tab, QStringLiteral("ai_func_%1").arg(d->taskPaneIndex));
    QObject* companion =
        KPluginManager::getInstance()->getPluginInstanceObject(QStringLiteral("ktalvoentrylite"));
    if (!function || !companion) {
        state.SkipWithError("no task-pane function or no companion");
        return;
    }
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        function->trigger();
        // Until the pane command's trigger reached the host.
        for (int turn = 0; turn < 16 && khostjournal::entries().isEmpty(); ++turn)
            QCoreApplication::processEvents();
        if (khostjournal::entries().isEmpty()) {
            state.SkipWithError("the click did not reach the pane");
            return;
        }
        khostjournal::clear();
        QMetaObject::invokeMethod(companion, "clearJournal");
    }
    reportCase(state, *d, start);
}

double fastest(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

void registerCase(const std::string& name, void (*function)(benchmark::State&, const Dataset*),
                  const Dataset& d)
{
    benchmark::RegisterBenchmark(name.c_str(), function, &d)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->ComputeStatistics("min", fastest);
}
} // namespace

int main(int argc, char** argv)
{
    keepHeapSteady();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KxApplication app(argc, argv);
    // The entry runs in the word processor, as the shell would start it.
    QCoreApplication::setApplicationName(QStringLiteral("qor"));
    krt::setAppName(QStringLiteral("qor"));
    // The suite's addons beside the build's host, as tests find them.
    if (qEnvironmentVariableIsEmpty("KHOST_ADDONS_DIR"))
        KLibraries::setAddonsRoot(QCoreApplication::applicationDirPath() +
                                  QStringLiteral("/../bin/addons"));
    // Rejections write two lines per node: they go through the logger to a sink that drops them.
    KxLoggerLite::addSink([](KxLoggerLite::Level, const QString&, const QString&) {});

    // The tab's own sizes are built only; the others are parsed, and some of them built too:
    // 10,000 siblings against the wide configuration of that size, and the chain 500 deep
    // (of which the parser keeps the first levels, up to the nesting limit) against the wide
    // one of about as many nodes.
    std::vector<Dataset> tabs{wide(200, true), wide(2000, true)};
    std::vector<Dataset> datasets;
    for (bool shown : {true, false}) {
        for (int n : {100, 1000, 10000})
            datasets.push_back(wide(n, shown));
        for (int n : {1000, 10000})
            datasets.push_back(siblings(n, shown));
        for (int depth : {40, 400, 500})
            datasets.push_back(chain(depth, shown));
    }
    for (Dataset& d : datasets) {
        for (const char* built : {"wide1000/shown", "wide10000/shown", "siblings1000/shown",
                                  "siblings10000/shown", "chain500/shown"})
            d.tab = d.tab || d.name == built;
    }
    for (Dataset& d : tabs)
        d.tab = true;
    const auto registerCases = [](const std::vector<Dataset>& list, bool parseCases) {
        for (const Dataset& d : list) {
            registerCase("floor/" + d.name, BM_Floor, d);
            if (parseCases) {
                registerCase("parse/" + d.name, BM_Parse, d);
                registerCase("parse+rules/" + d.name, BM_ParseRules, d);
            }
            if (!d.tab)
                continue;
            registerCase("parse+rules+build/" + d.name, BM_ParseRulesBuild, d);
            registerCase("updateTalvoRbTabCmd/" + d.name, BM_UpdateTab, d);
            registerCase("update+page/" + d.name, BM_UpdateTabPage, d);
            // The chain's task-pane function lies below the nesting limit: nothing to click.
            if (d.name.rfind("chain", 0) == 0)
                continue;
            registerCase("click/" + d.name, BM_ClickFlow, d);
        }
    };
    registerCases(tabs, false);
    registerCases(datasets, true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
