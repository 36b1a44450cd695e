/*
 * Runs the AI entry module inside a stand-alone host: a profile sets up the application, windows
 * are opened, and actions from the options and a script are played on them. run() drives the
 * order: profile, windows, first refresh, then the actions. An interactive run plays them and
 * enters the event loop; any other run goes through continueBatch(), which a modal dialog can
 * re-enter from its own loop, so progress is kept in members and not on the stack. finishBatch()
 * then takes the screenshot and the JSON dump. Steps report failure as false with a text, which
 * ends the run with code 2.
 */
#include "khostshell.h"

#include "account/kaccountsdk.h"
#include "account/kloginnotifier.h"
#include "app/kxapplication.h"
#include "assistant/ktalvomanager.h"
#include "command/kcommand.h"
#include "command/kcommandfactory.h"
#include "config/kentrycontrol.h"
#include "kshellaccessibility.h"
#include "kshellmodalwatcher.h"
#include "kshelloptions.h"
#include "kshellsettingsdialog.h"
#include "kshellwindow.h"
#include "libraries/klibraries.h"
#include "lite/kdrawhelpfunc.h"
#include "lite/klite.h"
#include "lite/klitedialog.h"
#include "logger/kxloggerlite.h"
#include "plugins/kpluginmanager.h"
#include "plugins/kremotepluginloader.h"
#include "runtime/khostjournal.h"
#include "taskpane/kcefviewmanager.h"
#include "window/klayoutfaults.h"
#include "window/kxcoreapplication.h"
#include "window/kxmainwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QPainter>
#include <QPixmap>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QVector>
#include <cstdio>
#include <memory>

namespace {
const QString kModule = QStringLiteral("khostshell");
const QString kEntryModule = QStringLiteral("ktalvoentry");
const QString kCompanion = QStringLiteral("ktalvoentrylite");
// A real host refreshes its commands' state about twice a second.
constexpr int kRefreshIntervalMs = 500;

// The log gets the text as it is; the copy for standard error is converted to the local 8-bit
// encoding, so a character that encoding lacks is not kept there.
void reportError(const QString& text)
{
    KxLoggerLite::writeError(kModule, text);
    // A configuration's id may hold a NUL; the line shows it rather than ending there.
    const QByteArray line =
        (QLatin1String("khostshell: ") + QString(text).replace(QChar(0), QLatin1String("\\0")) +
         QLatin1Char('\n'))
            .toLocal8Bit();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}
} // namespace

// The timer is only prepared here. run() starts it for an interactive run once the actions are
// through, and a Wait step runs it for as long as it waits.
KHostShell::KHostShell(const KShellOptions& options, QObject* parent)
    : QObject(parent), m_options(options)
{
    m_refreshTimer.setInterval(kRefreshIntervalMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, &KHostShell::refreshWindows);
}

// The timer stops first so that no refresh can walk the window list while its windows are being
// destroyed. Windows closed during the run are destroyed last.
KHostShell::~KHostShell()
{
    m_refreshTimer.stop();
    m_windows.clear();
    m_closedWindows.clear();
}

// Returns the exit code: 2 for a script or profile that does not load and for an action or a --tab
// or --open that fails, 1 for a screenshot that cannot be saved, otherwise 0 or what the event
// loop returns.
int KHostShell::run()
{
    // A malformed script is refused before anything starts.
    QString error;
    if (!m_options.scriptFile().isEmpty() &&
        !m_script.load(m_options.scriptFile(), m_options.windows(), &error)) {
        reportError(error);
        return 2;
    }
    // Windows nobody can see cannot be closed either: without a screen the run ends after its
    // steps, as a batch run does.
    const bool interactive = !m_options.isBatch() && !m_options.exitAfterStart() &&
                             QGuiApplication::platformName() != QLatin1String("offscreen");
    // A timed start shows and draws its windows as a person's does.
    const bool shown = interactive || m_options.exitAfterStart();
    // Nor can anybody close a modal dialog there: such a run takes them over from the start.
    std::unique_ptr<KShellModalWatcher> watcher;
    // The watcher lives until run() returns, so it also covers dialogs that come up while the
    // windows are opened. A timed start gets one too, as it is not interactive; its dialogs are
    // closed at once because m_batchStarted stays false.
    if (!interactive)
        watcher = std::make_unique<KShellModalWatcher>(
            [this](QWidget* dialog) { onModalDialog(dialog); });
    // This must come before openWindows(), which reads the plug-ins to load from the application's
    // profile.
    if (!loadProfile())
        return 2;
    // Windows that will not be shown are told to fit every tab from the start; those that will be
    // shown get false here and are fitted by fitToRibbon() after the first refresh.
    openWindows(!shown);

    if (interactive)
        KxApplication::instance()->setOpensExternalPages(true);
    if (shown) {
        // A window shown becomes the active one: the first is shown last to stay current.
        for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
            (*it)->show();
    }
    // The moment the suite has started: start-up done, one refresh.
    m_events.settle();
    refreshWindows();
    m_events.settle();
    if (shown) {
        for (const auto& window : m_windows)
            window->fitToRibbon();
    }
    noteHiddenEntry();

    // Done ahead of the exit below, so a timed start with --tab has that tab up as well.
    if (!arrangeStart())
        return 2;
    if (m_options.exitAfterStart()) {
        // The windows' last sizes drawn.
        m_events.settle();
        return 0;
    }
    // No watcher exists here, so an action that opens a modal dialog holds runActions() until
    // somebody closes the dialog.
    if (interactive) {
        if (!runActions() || !arrangeWindow())
            return 2;
        m_refreshTimer.start();
        return QCoreApplication::exec();
    }
    // From here on a modal dialog carries the remaining actions on instead of being closed at
    // once.
    m_batchStarted = true;
    // When this returns the run is over, whichever nested call finished it, and finishBatch() has
    // set m_exitCode.
    continueBatch();
    return m_exitCode;
}

// Plays the actions from m_nextAction to the end and then finishes the run. It is re-entrant: a
// modal dialog keeps the action that opened it from returning, so onModalDialog() calls this again
// from the dialog's loop. The inner call plays the rest and finishBatch() closes the dialog, after
// which the outer call finds m_batchDone set and leaves.
void KHostShell::continueBatch()
{
    while (!m_batchDone && m_nextAction < actionCount()) {
        // The index moves on before the action runs. If action 3 opens a modal dialog, the nested
        // call starts at 4; were it raised afterwards, action 3 would be run again inside its own
        // dialog.
        if (!runAction(m_nextAction++)) {
            finishBatch(2);
            return;
        }
        // A modal dialog opened by that action has finished the run from inside its loop.
        if (m_batchDone)
            return;
        m_events.settle();
    }
    // The loop also ends when a nested call finished the run during settle(); finishing again
    // would repeat the screenshot and the dump.
    if (!m_batchDone)
        finishBatch(0);
}

// Ends a batch run. The given code is kept when it is not 0, and then neither screenshot nor dump
// is made.
void KHostShell::finishBatch(int exitCode)
{
    // Set before anything else: a dialog that comes up while the window is arranged or painted is
    // then closed by onModalDialog() and does not start the actions again.
    m_batchDone = true;
    m_exitCode = exitCode;
    // The order matters: the window is arranged before it is painted, and the dump is taken last,
    // also after a screenshot that succeeded. A failed arrangement gives 2 and a failed screenshot
    // 1, and either one leaves the dump out.
    if (exitCode == 0 && !arrangeWindow())
        m_exitCode = 2;
    else if (exitCode == 0 && !m_options.screenshotFile().isEmpty() && !saveScreenshot())
        m_exitCode = 1;
    else if (exitCode == 0 && m_options.dump())
        m_dump = dumpText();
    // Only now, so that the picture and the dump still include an open dialog. Closing it lets its
    // event loop return to the action that opened it.
    closeModalDialogs();
}

// The watcher's callback. Each dialog is recorded for the dump's "modalDialogs", including those
// closed straight away.
void KHostShell::onModalDialog(QWidget* dialog)
{
    m_modalDialogs.append(QJsonObject{
        {QStringLiteral("class"), QString::fromLatin1(dialog->metaObject()->className())},
        {QStringLiteral("title"), dialog->windowTitle()},
    });
    KxLoggerLite::writeInfo(
        kModule,
        QStringLiteral("modal dialog %1 \"%2\" opened")
            .arg(QString::fromLatin1(dialog->metaObject()->className()), dialog->windowTitle()));
    if (!m_batchStarted || m_batchDone) {
        // Nothing is left to do inside it: start-up goes on, or the run is over.
        dialog->close();
        return;
    }
    m_events.settle();
    // Returns only when the run is finished, with the dialog already told to close by
    // finishBatch().
    continueBatch();
}

// Ends the dialogs a batch run leaves open, so that the nested calls waiting on them can unwind.
void KHostShell::closeModalDialogs()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible() || widget->windowModality() == Qt::NonModal)
            continue;
        // reject() ends a dialog's exec() with the rejected result, as Cancel does; a modal widget
        // that is no QDialog has only close().
        if (auto* dialog = qobject_cast<QDialog*>(widget))
            dialog->reject();
        else
            widget->close();
    }
}

// Called after the first refresh, when the entry's visibility has been worked out. It only logs,
// as a hidden entry can be just what the profile asks for; without a window or an entry it says
// nothing.
void KHostShell::noteHiddenEntry() const
{
    const KShellWindow* window = currentWindow();
    if (!window || !window->entry() || window->entry()->isVisible())
        return;
    KxLoggerLite::writeWarning(
        kModule, QStringLiteral("the AI entry of %1 is hidden; \"ktalvoentry-config explain "
                                "CONFIG --profile %2 --app %1\" tells which rule hid it")
                     .arg(m_options.app(), m_profileFile));
}

// Applies --tab and --open after the actions, so that the final picture has them whatever tab the
// steps left up. With neither option it succeeds without needing a window.
bool KHostShell::arrangeWindow()
{
    if (m_options.tabName().isEmpty() && m_options.openId().isEmpty())
        return true;
    KShellWindow* window = currentWindow();
    if (!window) {
        reportError(QStringLiteral("--tab, --open: no window is open"));
        return false;
    }
    // A batch run has not shown its windows in run(), so this may be the first time this one
    // appears.
    window->show();
    QString problem;
    // The tab comes before the drop-down, so --open works on the tab that --tab names.
    if (!m_options.tabName().isEmpty() && !window->showTab(m_options.tabName(), &problem)) {
        reportError(QStringLiteral("--tab: %1").arg(problem));
        return false;
    }
    if (!m_options.openId().isEmpty() && !window->openDropDown(m_options.openId(), &problem)) {
        reportError(QStringLiteral("--open: %1").arg(problem));
        return false;
    }
    return true;
}

// Brings the --tab page up before the actions, so that they start on it. --open has to wait for
// arrangeWindow(), since the steps come in between.
bool KHostShell::arrangeStart()
{
    if (m_options.tabName().isEmpty())
        return true;
    KShellWindow* window = currentWindow();
    if (!window) {
        reportError(QStringLiteral("--tab: no window is open"));
        return false;
    }
    window->show();
    QString problem;
    if (!window->showTab(m_options.tabName(), &problem)) {
        reportError(QStringLiteral("--tab: %1").arg(problem));
        return false;
    }
    window->focusDocument();
    return true;
}

// Gives the two keys that dumpText() adds to its state. "accessibility" is null when no window is
// open, while "focus" is asked for in either case.
QJsonObject KHostShell::accessibilityState() const
{
    const KShellWindow* window = currentWindow();
    return {
        {QStringLiteral("accessibility"),
         window ? QJsonValue(window->accessibilityState()) : QJsonValue()},
        {QStringLiteral("focus"), KShellAccessibility::focus()},
    };
}

// Reads the profile file, or profiles/default.json beside the program when none is given, and
// makes it the application's profile. On failure the application is left without it and run()
// ends.
bool KHostShell::loadProfile()
{
    QString fileName = m_options.profileFile();
    if (fileName.isEmpty())
        fileName =
            QCoreApplication::applicationDirPath() + QStringLiteral("/profiles/default.json");
    KHostProfile profile;
    QString error;
    if (!KHostProfile::load(fileName, &profile, &error)) {
        reportError(error);
        return false;
    }
    // Kept for profileFrom(), so that profiles rebuilt by later steps are read against the same
    // folder as this one.
    m_profileDir = QFileInfo(fileName).absolutePath();
    m_profileFile = fileName;
    // Done before the profile is set, because QSettings::setPath() has no effect on QSettings
    // objects that already exist.
    redirectSettings(profile);
    // The option wins over what the profile says. The path is made absolute so that it no longer
    // depends on the working directory.
    if (!m_options.onlineConfigFile().isEmpty())
        profile.setOnlineConfig(QFileInfo(m_options.onlineConfigFile()).absoluteFilePath());
    KxLoggerLite::writeInfo(
        kModule, QStringLiteral("starting %1 with host profile %2").arg(m_options.app(), fileName));
    KCoreApplication::instance()->setProfile(profile);
    return true;
}

// Loads the libraries and then opens the windows, in that order because createEntry() is only
// tried once the entry module has loaded. Without the module the windows still open, just with no
// entry.
void KHostShell::openWindows(bool fitEveryTab)
{
    KLibraries* libraries = KLibraries::getInstance();
    // The suite starts with its account SDK loaded (unless the profile lists it missing).
    libraries->load(QStringLiteral("kaccountsdk"));
    // The application's own plug-ins that are installed and have a library, such as the
    // presentation's "kdektalvo"; the module loads its companion itself.
    for (const KHostProfile::Plugin& plugin : KCoreApplication::instance()->profile().plugins()) {
        // The entry module is loaded separately below, where its result decides whether entries
        // are made. Plug-ins of another application, or marked as not present, are passed over.
        if (plugin.host != m_options.app() || !plugin.present || plugin.name == kEntryModule ||
            plugin.name == kCompanion)
            continue;
        // For a plug-in named "kdektalvo" this looks for ./addons/kdektalvo and in it
        // libkdektalvo.so. A plug-in without such a folder or file is skipped without an error.
        const QString folder = KLibraries::resolvePath(QStringLiteral("./addons/") + plugin.name);
        if (!folder.isEmpty() &&
            QFileInfo(folder + QStringLiteral("/lib%1.so").arg(plugin.name)).isFile())
            libraries->load(plugin.name);
    }
    const bool hasModule = libraries->load(kEntryModule);
    if (!hasModule) {
        reportError(QStringLiteral("cannot load the AI entry module %1; running without an AI "
                                   "entry")
                        .arg(kEntryModule));
    }
    const int documents = KxApplication::instance()->coreApplication()->documentCount();
    // With three windows and two documents, windows 0 and 1 are tied to documents 0 and 1, and
    // window 2 is left untied because it has no document of its own.
    for (int i = 0; i < m_options.windows(); ++i) {
        m_windows.push_back(std::make_unique<KShellWindow>(m_options.app(), m_events));
        KShellWindow* window = m_windows.back().get();
        window->setFitsEveryTab(fitEveryTab);
        // A single window follows the active document, as the suite's first window does.
        if (m_options.windows() > 1 && i < documents)
            window->mainWindow()->setDocumentIndex(i);
        // Set before the entry is created below, so code run by createEntry() finds a current main
        // window even for the first one.
        if (i == 0)
            KxApplication::instance()->setCurrentMainWindow(window->mainWindow());
        QString problem;
        // createEntry() can succeed and still leave a text, so both cases are reported. Neither
        // stops the remaining windows from opening.
        if (hasModule && (!window->createEntry(&problem) || !problem.isEmpty()))
            reportError(problem);
    }
}

// Finds the shell window of the application's current main window. If that is null or belongs to
// none of the open windows, the first open one stands in, so the result is null only when all are
// closed.
KShellWindow* KHostShell::currentWindow() const
{
    const KxMainWindow* current = KxApplication::instance()->currentMainWindow();
    KShellWindow* first = nullptr;
    // Closed windows leave null slots. With slot 0 closed and no current window set, the answer is
    // window 1.
    for (const auto& window : m_windows) {
        if (!window)
            continue;
        if (window->mainWindow() == current)
            return window.get();
        if (!first)
            first = window.get();
    }
    return first;
}

void KHostShell::refreshWindows()
{
    for (const auto& window : m_windows) {
        if (window)
            window->refresh();
    }
}

// The interactive counterpart of continueBatch(): it needs no saved position, as no dialog
// re-enters it. The first failure stops it, and what earlier actions did stays.
bool KHostShell::runActions()
{
    for (int i = 0; i < actionCount(); ++i) {
        if (!runAction(i))
            return false;
        m_events.settle();
    }
    return true;
}

// Index 0 is --click, 1 is --settings and the script's steps follow, so a script of three steps
// gives 5 actions, numbered 0 to 4.
int KHostShell::actionCount() const
{
    return 2 + m_script.steps().size();
}

// An option that was not given still has its index and simply succeeds. Errors are reported here,
// with the option or step they belong to, so callers only need the result.
bool KHostShell::runAction(int index)
{
    QString problem;
    if (index == 0) {
        if (m_options.clickId().isEmpty())
            return true;
        KShellWindow* window = currentWindow();
        if (!window->click(m_options.clickId(), &problem)) {
            reportError(QStringLiteral("--click: %1").arg(problem));
            return false;
        }
        return true;
    }
    if (index == 1) {
        if (!m_options.settings())
            return true;
        if (!openSettings(&problem)) {
            reportError(QStringLiteral("--settings: %1").arg(problem));
            return false;
        }
        return true;
    }
    // Steps are counted from 0 in messages too: action 2 is "step 0".
    const int step = index - 2;
    const QString where =
        QStringLiteral("script %1: step %2").arg(m_options.scriptFile()).arg(step);
    if (!runStep(m_script.steps().at(step), where, &problem)) {
        reportError(QStringLiteral("%1: %2").arg(where, problem));
        return false;
    }
    return true;
}

// Opens the AI settings dialog through the current window's entry. As the dialog runs modally, the
// call does not return before it is closed; in a batch run the remaining actions, such as Settings
// steps, are played during it.
bool KHostShell::openSettings(QString* problem)
{
    KShellWindow* window = currentWindow();
    if (!window || !window->entry()) {
        *problem = window ? QStringLiteral("the current window has no AI entry")
                          : QStringLiteral("no window is open");
        return false;
    }
    // As the companion asks the entry: the entry opens its dialog and runs it modally.
    if (!QMetaObject::invokeMethod(window->entry(), "onShowAISettingsOnIntranet")) {
        *problem = QStringLiteral("the AI entry cannot open its settings dialog");
        return false;
    }
    return true;
}

// Carries out the step's actions in order on the open settings dialog. If one fails the rest are
// dropped, but those before it have taken effect.
bool KHostShell::runSettingsStep(const KShellScript::Step& step, QString* problem)
{
    for (const KShellScript::Step::SettingsAction& action : step.settings) {
        // Looked up for every action: a click may have closed the dialog.
        KLiteDialog* dialog = KShellSettingsDialog::find();
        if (!dialog) {
            *problem = QStringLiteral("no AI settings dialog is open (open it with --settings or "
                                      "the AI settings function)");
            return false;
        }
        if (!KShellSettingsDialog::act(dialog, action, problem))
            return false;
        // Lets the action's consequences happen before the next lookup, so that a dialog it closed
        // is not found again.
        m_events.settle();
    }
    return true;
}

// Acts on the plug-in download in progress; having none is an error.
bool KHostShell::actOnDownload(const QString& action, QString* problem)
{
    KRemotePluginLoader* loader = KRemotePluginLoader::instance();
    if (!loader || !loader->isDownloading()) {
        *problem = QStringLiteral("no plug-in download is running");
        return false;
    }
    // Any other action is taken as a cancel, so a new kind of action needs its own branch before
    // that part.
    if (action == QLatin1String("resume")) {
        if (!loader->isHeld()) {
            *problem = QStringLiteral("the plug-in download is not held");
            return false;
        }
        loader->release();
        return true;
    }
    // As the user does, through the dialog's Cancel button when the dialog is shown.
    QPushButton* button = loader->dialog() ? loader->dialog()->findChild<QPushButton*>() : nullptr;
    // findChild() takes the first QPushButton whatever its text, so this relies on Cancel being
    // the one it finds. Without a dialog or a button the loader is cancelled directly.
    if (button)
        button->click();
    else
        loader->cancel();
    return true;
}

// Plays one script step. False with a text in problem ends the run; where is used only for the
// warning about an event that could not be sent.
bool KHostShell::runStep(const KShellScript::Step& step, const QString& where, QString* problem)
{
    using Kind = KShellScript::Step::Kind;
    // Looked up for each step, since an earlier one may have closed this window or made another
    // current. It may be null, which the kinds that need a window check for themselves.
    KShellWindow* window = currentWindow();
    switch (step.kind) {
    case Kind::Click:
        if (!window) {
            *problem = QStringLiteral("no window is open");
            return false;
        }
        return window->click(step.name, problem);
    case Kind::TriggerEntry:
        if (!window || !window->entry()) {
            *problem = window ? QStringLiteral("the current window has no AI entry")
                              : QStringLiteral("no window is open");
            return false;
        }
        window->entry()->trigger();
        return true;
    case Kind::Companion:
        return emitCompanionSignal(step, problem);
    case Kind::Account:
        setAccount(step);
        return true;
    case Kind::ManagerEvent:
        // An application without a manager is only logged and the step counts as done, unlike the
        // other kinds, where a missing target ends the run.
        if (KTalvoManager* manager = KxApplication::instance()->getTalvoManager(step.name)) {
            Q_EMIT manager->sigNotifyEvent(step.talvoId, step.eventType, step.params);
        } else {
            KxLoggerLite::writeWarning(
                kModule, QStringLiteral("%1: %2 has no assistant manager; event \"%3\" not sent")
                             .arg(where, step.name, step.eventType));
        }
        return true;
    case Kind::Profile:
        mergeProfile(step.profile);
        return true;
    case Kind::CloseWindow:
        return closeWindow(step.number, problem);
    case Kind::Window:
        return selectWindow(step.number, problem);
    case Kind::EntryCall:
        return callEntry(step, problem);
    case Kind::Settings:
        return runSettingsStep(step, problem);
    case Kind::Download:
        return actOnDownload(step.name, problem);
    case Kind::Keys:
        return KShellAccessibility::press(step.keys, problem);
    // The timer is put back as it was found. A dialog that opens during one wait can run a later
    // Wait step inside it; that inner step finds the timer running and must leave it on for the
    // outer one.
    case Kind::Wait: {
        // Time passes as in the running suite: the periodic refresh goes on meanwhile.
        const bool refreshing = m_refreshTimer.isActive();
        m_refreshTimer.start();
        m_events.wait(step.number);
        if (!refreshing)
            m_refreshTimer.stop();
        return true;
    }
    }
    return true;
}

// Has the companion emit one of its signals and reads its answer: "error" fails the step, "filled"
// is recorded for the dump's "queries", and an answer with neither just succeeds.
bool KHostShell::emitCompanionSignal(const KShellScript::Step& step, QString* problem)
{
    // The shell does not link the companion: it is reached through its instance object.
    QObject* companion = KPluginManager::getInstance()->getPluginInstanceObject(kCompanion);
    if (!companion) {
        *problem = QStringLiteral("the companion %1 is not running").arg(kCompanion);
        return false;
    }
    QVariantMap answer;
    if (!QMetaObject::invokeMethod(companion, "emitSignalByName", Q_RETURN_ARG(QVariantMap, answer),
                                   Q_ARG(QString, step.name), Q_ARG(QVariantList, step.args))) {
        *problem = QStringLiteral("the companion %1 cannot emit signals by name").arg(kCompanion);
        return false;
    }
    if (answer.contains(QStringLiteral("error"))) {
        *problem = QStringLiteral("the companion refused %1: %2")
                       .arg(KxLoggerLite::quoted(step.name),
                            answer.value(QStringLiteral("error")).toString());
        return false;
    }
    if (answer.contains(QStringLiteral("filled"))) {
        m_queries.append(QJsonObject{
            {QStringLiteral("signal"), step.name},
            {QStringLiteral("args"), QJsonArray::fromVariantList(step.args)},
            {QStringLiteral("filled"),
             QJsonObject::fromVariantMap(answer.value(QStringLiteral("filled")).toMap())},
        });
    }
    return true;
}

// Plays a login or logout. The "account" object is replaced as a whole, so other keys it held in
// the profile are gone afterwards.
void KHostShell::setAccount(const KShellScript::Step& step)
{
    KxApplication* app = KxApplication::instance();
    // The profile keeps the account, so that a later profile change does not undo the login;
    // the services are not rebuilt, as a login does not restart the suite.
    QJsonObject document = app->profile().document();
    document.insert(QStringLiteral("account"),
                    QJsonObject{{QStringLiteral("loggedIn"), step.loggedIn},
                                {QStringLiteral("userId"), step.userId}});
    // Assigned through the reference and not with setProfile(), which mergeProfile() uses for a
    // full profile change.
    app->profile() = profileFrom(document);
    // Comes after the profile is updated, so that whoever reacts to the account's change and reads
    // the profile sees the new state.
    app->getAccountSDK()->setAccount(step.loggedIn, step.userId);
    if (klite::isSupported(klite::kIntranetVersion7)) {
        if (KLoginNotifier* notifier = app->getLoginNotifier())
            Q_EMIT notifier->signalLoginStatusChanged();
    }
}

// Merges keys into the profile one level deep. {"account": {"loggedIn": true}} changes that key
// and keeps "userId", but an object further down, an array or a plain value replaces the old one
// whole.
void KHostShell::mergeProfile(const QJsonObject& keys)
{
    QJsonObject document = KCoreApplication::instance()->profile().document();
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        const QJsonValue old = document.value(it.key());
        if (!old.isObject() || !it.value().isObject()) {
            document.insert(it.key(), it.value());
            continue;
        }
        QJsonObject merged = old.toObject();
        const QJsonObject inner = it.value().toObject();
        for (auto innerIt = inner.begin(); innerIt != inner.end(); ++innerIt)
            merged.insert(innerIt.key(), innerIt.value());
        document.insert(it.key(), merged);
    }
    KCoreApplication* app = KCoreApplication::instance();
    // Taken as a copy before the profile is replaced, because both lists are compared afterwards.
    const QStringList before = app->profile().entryControlHidden();
    KHostProfile profile = profileFrom(document);
    const QStringList after = profile.entryControlHidden();
    // The new profile starts with the old hidden keys, so that the changes are made by
    // setEntryNeedHide() below and its watchers hear of them. Setting the new list here would
    // leave no change to tell.
    profile.setEntryControlHidden(before);
    app->setProfile(profile);
    // The suite's entry control tells its watchers of a changed key at once, not at the next
    // periodic refresh.
    for (const QString& key : before) {
        if (!after.contains(key))
            kentrycontrol::setEntryNeedHide(key, false);
    }
    for (const QString& key : after)
        kentrycontrol::setEntryNeedHide(key, true);
}

// The index must be one of the windows opened at the start, as at() throws for any other. Closing
// a window twice is a script error.
bool KHostShell::closeWindow(int index, QString* problem)
{
    if (!m_windows.at(size_t(index))) {
        *problem = QStringLiteral("window %1 is already closed").arg(index);
        return false;
    }
    std::unique_ptr<KShellWindow>& closing = m_windows.at(size_t(index));
    closing->closeMainWindow();
    // The window object is kept until the shell is destroyed, so pointers still held to it stay
    // valid. Its slot stays behind as null, which keeps the numbers of the later windows
    // unchanged.
    m_closedWindows.push_back(std::move(closing));
    m_events.settle();
    // If the closed window was current, currentWindow() now falls back to the first open one,
    // which becomes current; if another was, it stays. After the last window nothing is set.
    if (KShellWindow* window = currentWindow())
        KxApplication::instance()->setCurrentMainWindow(window->mainWindow());
    return true;
}

// A negative index means that no main window is current. Steps that use currentWindow() then still
// act on the first open window.
bool KHostShell::selectWindow(int index, QString* problem)
{
    if (index < 0) {
        KxApplication::instance()->setCurrentMainWindow(nullptr);
        return true;
    }
    const KShellWindow* window = m_windows.at(size_t(index)).get();
    if (!window) {
        *problem = QStringLiteral("window %1 is closed").arg(index);
        return false;
    }
    KxApplication::instance()->setCurrentMainWindow(window->mainWindow());
    return true;
}

// Calls a method of the entry module's instance object by name, converting the script's arguments
// to the parameter types. A return value is not kept.
bool KHostShell::callEntry(const KShellScript::Step& step, QString* problem)
{
    QObject* entry = KPluginManager::getInstance()->getPluginInstanceObject(kEntryModule);
    if (!entry) {
        *problem = QStringLiteral("no instance object %1 is registered").arg(kEntryModule);
        return false;
    }
    // Only what the suite may call: invokable methods and public slots.
    const QMetaObject* meta = entry->metaObject();
    QMetaMethod method;
    QStringList names;
    // The list starts with the base classes' methods, and a later match replaces an earlier one,
    // so a derived class wins over its base. A method with default arguments is listed once for
    // each number of arguments it accepts, so a shorter call matches too.
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod candidate = meta->method(i);
        if (candidate.access() != QMetaMethod::Public ||
            candidate.methodType() == QMetaMethod::Signal ||
            candidate.methodType() == QMetaMethod::Constructor)
            continue;
        const QString name = QString::fromLatin1(candidate.name());
        if (!names.contains(name))
            names << name;
        if (name == step.name && candidate.parameterCount() == step.args.size())
            method = candidate;
    }
    // The names gathered above tell a wrong number of arguments from an unknown method; for the
    // latter they are listed in sorted order.
    if (!method.isValid()) {
        names.sort();
        *problem =
            names.contains(step.name)
                ? QStringLiteral("%1 takes no %2 arguments").arg(step.name).arg(step.args.size())
                : QStringLiteral("%1 has no method %2; it has %3")
                      .arg(kEntryModule, step.name, names.join(QStringLiteral(", ")));
        return false;
    }
    // QMetaMethod::invoke() takes at most ten arguments.
    constexpr int kMaxArguments = 10;
    // QGenericArgument holds only a pointer to its data, so the converted values are kept here
    // until the call is over. The vector has its full size from the start and does not move them.
    QVector<QVariant> values(kMaxArguments);
    QGenericArgument arguments[kMaxArguments];
    for (int i = 0; i < method.parameterCount(); ++i) {
        const int type = method.parameterType(i);
        QVariant value = step.args.at(i);
        // convert() changes the value in place: a 3 given for a QString parameter becomes "3". A
        // parameter whose type is not registered with Qt is refused, and the message counts
        // arguments from 1.
        if (type == QMetaType::UnknownType || !value.convert(type)) {
            *problem = QStringLiteral("%1: argument %2 must be %3")
                           .arg(step.name)
                           .arg(i + 1)
                           .arg(QString::fromLatin1(method.parameterTypes().at(i)));
            return false;
        }
        // Stored first and pointed to afterwards: the address must be that of the copy in the
        // vector, as the local value ends with this pass of the loop.
        values[i] = value;
        arguments[i] =
            QGenericArgument(method.parameterTypes().at(i).constData(), values[i].data());
    }
    // The direct connection runs the method before invoke() returns, while the values still exist.
    // Arguments beyond the method's own stay empty, which marks the end of the list.
    if (!method.invoke(entry, Qt::DirectConnection, arguments[0], arguments[1], arguments[2],
                       arguments[3], arguments[4], arguments[5], arguments[6], arguments[7],
                       arguments[8], arguments[9])) {
        *problem = QStringLiteral("%1 could not be called").arg(step.name);
        return false;
    }
    return true;
}

// Builds a profile from a changed document. The online configuration option is applied again,
// since it is not part of the document and would otherwise be lost with the first Account or
// Profile step.
KHostProfile KHostShell::profileFrom(const QJsonObject& document) const
{
    KHostProfile profile = KHostProfile::fromJson(document, m_profileDir);
    if (!m_options.onlineConfigFile().isEmpty())
        profile.setOnlineConfig(QFileInfo(m_options.onlineConfigFile()).absoluteFilePath());
    return profile;
}

// Keeps the run's settings apart from the user's own. Without a settings folder Qt's standard
// paths switch to their test locations; with one, user settings in both the native and the INI
// format go there.
void KHostShell::redirectSettings(const KHostProfile& profile) const
{
    if (profile.settingsDir().isEmpty()) {
        QStandardPaths::setTestModeEnabled(true);
        return;
    }
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, profile.settingsDir());
}

// Paints the active modal dialog if there is one, otherwise the current window with its
// drop-downs, and writes a PNG. It needs an open window even when a dialog is what gets painted.
bool KHostShell::saveScreenshot()
{
    KShellWindow* window = currentWindow();
    const QString fileName = m_options.screenshotFile();
    if (!window) {
        reportError(
            QStringLiteral("cannot save the screenshot to %1: no window is open").arg(fileName));
        return false;
    }
    // With a modal dialog open the picture is the dialog, on the desk's grey.
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        // Lets the dialog finish its layout before its size is read. At a ratio of 1.5 a dialog of
        // 400 by 300 gives a picture of 600 by 450 pixels.
        m_events.settle();
        QPixmap picture(dialog->size() * dialog->devicePixelRatioF());
        picture.setDevicePixelRatio(dialog->devicePixelRatioF());
        // A new QPixmap has undefined content, so it is filled before the dialog is drawn on it.
        picture.fill(KDrawHelpFunc::hostColor(dialog, QStringLiteral("tq-color-bg-desk")));
        QPainter painter(&picture);
        painter.drawPixmap(0, 0, dialog->grab());
        painter.end();
        if (!picture.save(fileName, "PNG")) {
            reportError(QStringLiteral("cannot save the screenshot to %1").arg(fileName));
            return false;
        }
        return true;
    }
    window->show();
    m_events.settle();
    // Drop-downs are windows of their own: paint them where they stand over the main window,
    // the picture grown to hold one that reaches past its edge.
    KxMainWindow* mainWindow = window->mainWindow();
    QList<QWidget*> popups;
    // Global coordinates. A window at (100, 100) of 800 by 600 and a drop-down at (850, 650) of
    // 200 by 100 give an area of 950 by 650 from (100, 100); the drop-down is then painted at
    // (750, 550).
    QRect area = mainWindow->geometry();
    for (QWidget* popup : QApplication::topLevelWidgets()) {
        if (popup == mainWindow || !popup->isVisible() || !(popup->windowFlags() & Qt::Popup))
            continue;
        popups << popup;
        area |= popup->geometry();
    }
    // In the screen's pixels, as a person at 150 % or 200 % sees it.
    QPixmap picture(area.size() * mainWindow->devicePixelRatioF());
    // With the ratio set, the painter works in the same logical units as the geometries, so the
    // offsets below need no scaling.
    picture.setDevicePixelRatio(mainWindow->devicePixelRatioF());
    picture.fill(mainWindow->palette().color(QPalette::Window));
    QPainter painter(&picture);
    // The main window goes first so that the drop-downs lie over it. Its own offset is not zero
    // when one of them reaches past its left or top edge.
    painter.drawPixmap(mainWindow->geometry().topLeft() - area.topLeft(), mainWindow->grab());
    for (QWidget* popup : popups)
        painter.drawPixmap(popup->geometry().topLeft() - area.topLeft(), popup->grab());
    painter.end();
    if (!picture.save(fileName, "PNG")) {
        reportError(QStringLiteral("cannot save the screenshot to %1").arg(fileName));
        return false;
    }
    return true;
}

// Collects the state of the run as indented JSON. Parts that depend on a current window or an
// entry are null when there is none, so the keys are the same in each dump.
QByteArray KHostShell::dumpText() const
{
    KShellWindow* current = currentWindow();
    KCommand* entry = current ? current->entry() : nullptr;
    QJsonArray windows;
    // Closed windows are left out but the others keep their numbers: with window 0 of three
    // closed, the indexes are 1 and 2, as the script's steps count them.
    for (size_t i = 0; i < m_windows.size(); ++i) {
        const KShellWindow* window = m_windows.at(i).get();
        if (!window)
            continue;
        windows.append(QJsonObject{
            {QStringLiteral("index"), int(i)},
            {QStringLiteral("objectName"), window->mainWindow()->objectName()},
            {QStringLiteral("entry"),
             window->entry() ? QJsonValue(window->entryState()) : QJsonValue()},
            {QStringLiteral("tab"), window->tabState()},
            {QStringLiteral("taskPane"), window->paneSummary()},
            {QStringLiteral("keyTips"), window->keyTipsState()},
            {QStringLiteral("toasts"), window->toasts()},
        });
    }
    // "entry", "tab", "taskPane" and "config" describe the current window, which also has its
    // place in "windows" if it is open.
    QJsonObject state{
        {QStringLiteral("app"), m_options.app()},
        {QStringLiteral("registeredCommands"),
         QJsonArray::fromStringList(KCommandFactory::instance()->registeredNames())},
        {QStringLiteral("instanceObjects"),
         QJsonArray::fromStringList(KPluginManager::getInstance()->instanceObjectNames())},
        {QStringLiteral("entry"), entry ? QJsonValue(current->entryState()) : QJsonValue()},
        {QStringLiteral("tab"), current ? QJsonValue(current->tabState()) : QJsonValue()},
        {QStringLiteral("windows"), windows},
        {QStringLiteral("companionJournal"), companionJournal()},
        {QStringLiteral("hostJournal"), QJsonArray::fromVariantList(khostjournal::entries())},
        {QStringLiteral("clientRequests"),
         QJsonArray::fromVariantList(khostjournal::clientRequests())},
        // The records keep their last entries; how many older ones each let go.
        {QStringLiteral("journalsDropped"),
         QJsonObject{{QStringLiteral("companionJournal"), companionJournalDropped()},
                     {QStringLiteral("hostJournal"), khostjournal::droppedEntries()},
                     {QStringLiteral("clientRequests"), khostjournal::droppedClientRequests()}}},
        {QStringLiteral("pluginLoads"), pluginLoads()},
        {QStringLiteral("loginListeners"), loginListeners()},
        {QStringLiteral("webViewQueries"), webViewQueries()},
        {QStringLiteral("taskPane"), current ? QJsonValue(current->taskPaneState()) : QJsonValue()},
        {QStringLiteral("queries"), m_queries},
        {QStringLiteral("modalDialogs"), m_modalDialogs},
        {QStringLiteral("settings"),
         KShellSettingsDialog::find()
             ? QJsonValue(KShellSettingsDialog::state(KShellSettingsDialog::find()))
             : QJsonValue()},
        {QStringLiteral("layoutFaults"), KLayoutFaults::toJson(KLayoutFaults::inVisibleWindows())},
        {QStringLiteral("config"),
         entry ? QJsonObject::fromVariantMap(entry->property("entryConfig").toMap())
               : QJsonValue()},
    };
    // Added to the top level, so "accessibility" and "focus" must not be used as keys above:
    // insert() would replace them.
    const QJsonObject access = accessibilityState();
    for (auto it = access.begin(); it != access.end(); ++it)
        state.insert(it.key(), it.value());
    return QJsonDocument(state).toJson(QJsonDocument::Indented);
}

QJsonArray KHostShell::pluginLoads()
{
    const KLibraries* libraries = KLibraries::getInstance();
    return libraries ? QJsonArray::fromVariantList(libraries->pluginLoads()) : QJsonArray();
}

// Without a web view manager the result is an empty array and not null, so a reader of the dump
// can treat it as a list in either case.
QJsonArray KHostShell::webViewQueries()
{
    const KCefViewManager* manager = KCoreApplication::getWebviewManager();
    return manager ? QJsonArray::fromVariantList(manager->talvoWebviewQueries()) : QJsonArray();
}

QJsonArray KHostShell::loginListeners()
{
    const KAccountSDK* account = KCoreApplication::instance()->getAccountSDK();
    return account ? QJsonArray::fromVariantList(account->loginListeners()) : QJsonArray();
}

// Gives 0 when the companion is not running or has no such method, since a failed call leaves the
// value untouched.
int KHostShell::companionJournalDropped()
{
    QObject* companion = KPluginManager::getInstance()->getPluginInstanceObject(kCompanion);
    int dropped = 0;
    if (companion)
        QMetaObject::invokeMethod(companion, "journalDropped", Q_RETURN_ARG(int, dropped));
    return dropped;
}

// The companion is asked by name through its instance object; if it is not running, the journal is
// empty.
QJsonArray KHostShell::companionJournal()
{
    QObject* companion = KPluginManager::getInstance()->getPluginInstanceObject(kCompanion);
    QVariantList journal;
    if (companion)
        QMetaObject::invokeMethod(companion, "journal", Q_RETURN_ARG(QVariantList, journal));
    // Widgets in the arguments have no JSON form: they are named instead.
    return QJsonArray::fromVariantList(journal);
}
