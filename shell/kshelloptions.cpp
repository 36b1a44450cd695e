/*
 * Defines the shell's command line and turns the arguments into checked settings. The constructor
 * registers the options with the parser, and parse() then does the work: it refuses Qt's own
 * options, lets the parser split the arguments, answers help and version, checks the values and
 * copies them into the members. The first problem found ends parse() with Result::Error and its
 * text in m_error. The members are complete only after Result::Run, because the other results
 * return before all of them are read.
 */
#include "kshelloptions.h"

#include "kshellwindow.h"
#include "logger/kxloggerlite.h"

#include "lite/klitetheme.h"

namespace {
// Each name is used both to register its option and to look it up in parse(), so the two cannot
// drift apart. The error texts that spell a name out, such as "--windows", have to be changed by
// hand.
const QString kHelp = QStringLiteral("help");
const QString kVersion = QStringLiteral("version");
const QString kTab = QStringLiteral("tab");
const QString kApp = QStringLiteral("app");
const QString kProfile = QStringLiteral("profile");
const QString kLog = QStringLiteral("log");
const QString kEvents = QStringLiteral("events");
const QString kOnlineConfig = QStringLiteral("online-config");
const QString kDump = QStringLiteral("dump");
const QString kScreenshot = QStringLiteral("screenshot");
const QString kClick = QStringLiteral("click");
const QString kOpen = QStringLiteral("open");
const QString kScript = QStringLiteral("script");
const QString kWindows = QStringLiteral("windows");
const QString kSettings = QStringLiteral("settings");
const QString kTheme = QStringLiteral("theme");
const QString kReverse = QStringLiteral("reverse");
const QString kExitAfterStart = QStringLiteral("exit-after-start");
// Enough for every multi-window case; each window costs a ribbon and an entry.
constexpr int kMaxWindows = 8;

// Qt's own command-line options, which the shell does not pass on, and what sets them instead.
struct QtOption
{
    // Written without dashes, because qtOptionRefusal() strips them from the argument before it
    // compares.
    const char* name;
    // Put into the sentence "use ... instead", so an entry is a phrase without a full stop.
    const char* instead;
};
// Names must match in full and in case: "style" does not catch --styles. An option missing from
// this table is left to the parser, which reports it as unknown without advice.
const QtOption kQtOptions[] = {
    {"platform", "the environment variable QT_QPA_PLATFORM (e.g. QT_QPA_PLATFORM=offscreen)"},
    {"platformpluginpath", "the environment variable QT_QPA_PLATFORM_PLUGIN_PATH"},
    {"platformtheme", "the environment variable QT_QPA_PLATFORMTHEME"},
    {"plugin", "the environment variable QT_QPA_GENERIC_PLUGINS"},
    {"style", "the environment variable QT_STYLE_OVERRIDE"},
    {"stylesheet", "nothing: the ribbon draws with the host's own style"},
    {"display", "the environment variable DISPLAY"},
    {"geometry", "nothing: the window opens at the size of a screenshot"},
    {"qwindowgeometry", "nothing: the window opens at the size of a screenshot"},
    {"qwindowtitle", "nothing: the window is named after the application"},
    {"qwindowicon", "nothing"},
    {"session", "nothing"},
    {"widgetcount", "nothing"},
    {"nograb", "nothing"},
    {"dograb", "nothing"},
    {"sync", "nothing"},
};

// Qt's option among the arguments, with its advice; empty when there is none.
QString qtOptionRefusal(const QStringList& arguments)
{
    // Starts at 1 because the first argument is the program's own name.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // After a bare "--" the parser takes the rest as positional arguments, so nothing there
        // can be an option.
        if (argument == QLatin1String("--"))
            break;
        // Qt accepts its options with one dash or two, so all leading dashes go, and then
        // everything from the first "=". "-platform=offscreen" and "--platform" both end up as
        // "platform".
        QString name = argument;
        while (name.startsWith(QLatin1Char('-')))
            name.remove(0, 1);
        name = name.section(QLatin1Char('='), 0, 0);
        // Skips words without a leading dash, such as a file named "style", and the lone "-" that
        // --log and --events take for standard output, whose name is empty once stripped.
        if (!argument.startsWith(QLatin1Char('-')) || name.isEmpty())
            continue;
        for (const QtOption& option : kQtOptions) {
            if (name == QLatin1String(option.name))
                return QStringLiteral("%1 is one of Qt's own options, which khostshell does not "
                                      "take; use %2 instead")
                    .arg(argument.section(QLatin1Char('='), 0, 0), QLatin1String(option.instead));
        }
    }
    return QString();
}
} // namespace

KShellOptions::KShellOptions()
{
    // The exit codes are spelled out in this text, so a change to them elsewhere has to be
    // repeated here.
    m_parser.setApplicationDescription(
        QStringLiteral("The suite's host shell: opens one application's main windows with their "
                       "ribbons and loads the AI entry module.\n"
                       "Warnings and errors go to standard error unless --log is given.\n"
                       "Without a display, run with --dump or --screenshot FILE, or under Xvfb "
                       "(xvfb-run khostshell ...).\n"
                       "Exit codes: 0 done; 1 the screenshot could not be saved; 2 the command "
                       "line, the host profile, an output file or the script was refused, an id "
                       "of --click, --open or --tab is unknown, a script step could not be "
                       "carried out, or there is no display for a window."));
    // Help and version are registered as plain options, which leaves showing them to the caller of
    // parse(). An entry with a value name, such as "FILE", takes a value; the others are switches.
    // A fourth string is the default, which value() returns when the option is absent while
    // isSet() stays false.
    m_parser.addOptions({
        {{QStringLiteral("h"), kHelp}, QStringLiteral("Show this help and exit.")},
        {{QStringLiteral("v"), kVersion}, QStringLiteral("Show the version and exit.")},
        {kApp,
         QStringLiteral("Application to run: %1 (default qor).")
             .arg(KShellWindow::appNames().join(QStringLiteral(", "))),
         QStringLiteral("NAME"), QStringLiteral("qor")},
        {kProfile,
         QStringLiteral("Host profile to run with (default: profiles/default.json beside the "
                        "program)."),
         QStringLiteral("FILE")},
        {kLog,
         QStringLiteral("Write every log line (LEVEL<TAB>MODULE<TAB>TEXT) to FILE; \"-\" for "
                        "standard output. Without it, warnings and errors go to standard error."),
         QStringLiteral("FILE")},
        {kEvents,
         QStringLiteral("Write usage events as JSON lines to FILE; \"-\" for standard output."),
         QStringLiteral("FILE")},
        {kOnlineConfig,
         QStringLiteral("Serve FILE as the online entry configuration (instead of the profile's "
                        "\"onlineConfig\"); rewriting it while the shell runs reloads the entry."),
         QStringLiteral("FILE")},
        {kDump, QStringLiteral("Print the state after start-up as one indented JSON object and "
                               "exit; after every log line when the log goes to standard "
                               "output too.")},
        {kScreenshot, QStringLiteral("Save a PNG picture of the main window to FILE and exit."),
         QStringLiteral("FILE")},
        {kTab,
         QStringLiteral("Make the ribbon tab NAME current before --screenshot: its text or id, "
                        "any case (\"ai\" for the AI tab)."),
         QStringLiteral("NAME")},
        {kClick,
         QStringLiteral("After start-up, click the AI tab's function whose \"id\" is KEY as a "
                        "user would, let it settle, then go on (with --dump: print the state)."),
         QStringLiteral("KEY")},
        {kOpen,
         QStringLiteral("Open the drop-down of the AI tab's directory or drop-down function (the "
                        "AI service page) whose \"id\" is ID before --screenshot."),
         QStringLiteral("ID")},
        {kSettings,
         QStringLiteral("After start-up (and --click), open the AI settings dialog as the entry "
                        "does; the script's steps, --screenshot and --dump then see it open.")},
        {kScript,
         QStringLiteral("After start-up (and --click), run the steps of FILE, a JSON array, in "
                        "order, letting each settle."),
         QStringLiteral("FILE")},
        {kWindows,
         QStringLiteral("Open N main windows of the application (1 to %1, default 1); the first "
                        "is the current one.")
             .arg(kMaxWindows),
         QStringLiteral("N"), QStringLiteral("1")},
        {kTheme,
         QStringLiteral("Run with the application palette of the skin NAME: light, dark or "
                        "high-contrast (default: the platform's palette)."),
         QStringLiteral("NAME")},
        {kReverse, QStringLiteral("Lay every window out right to left, as for Arabic or Hebrew.")},
        {kExitAfterStart,
         QStringLiteral("Show the windows, let start-up settle and draw them, then exit: a whole "
                        "start, for timing one. Takes no --dump, --screenshot, --click, --open, "
                        "--settings or --script.")},
    });
}

// Gives code elsewhere the same bound that parse() applies to --windows, since the constant is
// visible in this file alone.
int KShellOptions::maxWindows()
{
    return kMaxWindows;
}

// The order of the checks decides what the user sees. Help and version come before the value
// checks, so "--help --app nonsense" still gives Result::Help, but after the parser's own check,
// so an unknown option beside --help is an error.
KShellOptions::Result KShellOptions::parse(const QStringList& arguments)
{
    // Runs before the parser, which knows none of these options and could only call them unknown.
    // The assignment also clears the error of an earlier call.
    m_error = qtOptionRefusal(arguments);
    if (!m_error.isEmpty())
        return Result::Error;
    // parse() reports a failure and returns, whereas the parser's process() would print the
    // message and end the program itself.
    if (!m_parser.parse(arguments)) {
        m_error = m_parser.errorText();
        return Result::Error;
    }
    if (m_parser.isSet(kHelp))
        return Result::Help;
    if (m_parser.isSet(kVersion))
        return Result::Version;
    if (!m_parser.positionalArguments().isEmpty()) {
        m_error = QStringLiteral("unexpected argument %1")
                      .arg(KxLoggerLite::quoted(m_parser.positionalArguments().constFirst()));
        return Result::Error;
    }

    // "--log=" counts as set but has an empty value. The members keep only the value, so without
    // this check it would look the same as an option that was not given.
    for (const QString& name : {kProfile, kLog, kEvents, kOnlineConfig, kScreenshot, kScript}) {
        if (m_parser.isSet(name) && m_parser.value(name).isEmpty()) {
            m_error = QStringLiteral("--%1 needs a file name").arg(name);
            return Result::Error;
        }
    }
    for (const QString& name : {kClick, kOpen, kTab}) {
        if (m_parser.isSet(name) && m_parser.value(name).isEmpty()) {
            m_error = QStringLiteral("--%1 needs an id").arg(name);
            return Result::Error;
        }
    }

    // Holds "qor" when --app is absent, and that default passes through the same check. The
    // comparison is case-sensitive.
    m_app = m_parser.value(kApp);
    if (!KShellWindow::appNames().contains(m_app)) {
        m_error = QStringLiteral("unknown application %1 for --app; choose one of %2")
                      .arg(KxLoggerLite::quoted(m_app),
                           KShellWindow::appNames().join(QStringLiteral(", ")));
        return Result::Error;
    }
    // toInt() returns 0 for text that is no number, and isNumber tells that apart from a typed 0.
    // "2x" fails on isNumber, "0" on the lower bound and "9" on the upper bound of 8.
    bool isNumber = false;
    m_windows = m_parser.value(kWindows).toInt(&isNumber);
    if (!isNumber || m_windows < 1 || m_windows > kMaxWindows) {
        m_error = QStringLiteral("--windows needs a number from 1 to %1, not %2")
                      .arg(kMaxWindows)
                      .arg(KxLoggerLite::quoted(m_parser.value(kWindows)));
        return Result::Error;
    }
    m_theme = m_parser.value(kTheme);
    // Checked only when given: --theme has no default, and an empty m_theme stands for the
    // platform's palette.
    if (m_parser.isSet(kTheme) && !KLiteTheme::fromName(m_theme, nullptr)) {
        m_error = QStringLiteral("unknown skin \"%1\" for --theme; choose one of light, dark, "
                                 "high-contrast")
                      .arg(m_theme);
        return Result::Error;
    }
    // From here on values are only copied; absent text options leave empty strings and absent
    // switches false.
    m_reverse = m_parser.isSet(kReverse);
    m_profileFile = m_parser.value(kProfile);
    m_logFile = m_parser.value(kLog);
    m_eventsFile = m_parser.value(kEvents);
    m_onlineConfigFile = m_parser.value(kOnlineConfig);
    m_dump = m_parser.isSet(kDump);
    m_screenshotFile = m_parser.value(kScreenshot);
    m_clickId = m_parser.value(kClick);
    m_openId = m_parser.value(kOpen);
    m_tabName = m_parser.value(kTab);
    m_scriptFile = m_parser.value(kScript);
    m_settings = m_parser.isSet(kSettings);
    m_exitAfterStart = m_parser.isSet(kExitAfterStart);
    // Comes after the copying because it reads members such as m_openId, not the parser. A refusal
    // here therefore leaves the members filled in, and the caller has to go by the result.
    if (m_exitAfterStart && (isBatch() || hasSteps() || !m_openId.isEmpty())) {
        m_error = QStringLiteral("--exit-after-start ends the run at start-up: it takes no --dump, "
                                 "--screenshot, --click, --open, --settings or --script");
        return Result::Error;
    }
    return Result::Run;
}
