#include "khostshell.h"
#include "kshelloptions.h"
#include "kshelloutput.h"

#include "app/kxapplication.h"
#include "lite/klitetheme.h"
#include "runtime/kruntime.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {
// Exit code 2: the run was asked for in a way it cannot be carried out.
int refuse(const QString& text, bool pointToHelp)
{
    std::fprintf(stderr, "khostshell: %s\n", qPrintable(text));
    if (pointToHelp)
        std::fputs("Try 'khostshell --help'.\n", stderr);
    return 2;
}

// The X server of a local DISPLAY (":N" or ":N.S") listens on its socket; a remote one cannot
// be told apart from here and counts as there.
bool hasLocalXServer(const QString& display)
{
    if (!display.startsWith(QLatin1Char(':')))
        return true;
    const QString number = display.mid(1).section(QLatin1Char('.'), 0, 0);
    return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + number);
}

// A batch run, one that only clicks and runs steps, or a timed start works without a screen: Qt
// draws into memory instead. A window for a person needs a display; without one Qt would abort, so
// the shell says what to do instead.
bool chooseWindowSystem(const KShellOptions& options, QString* problem)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    const QString display = qEnvironmentVariable("DISPLAY");
    const bool hasDisplay = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                            (!display.isEmpty() && hasLocalXServer(display));
    if (hasDisplay)
        return true;
    if (options.isBatch() || options.hasSteps() || options.exitAfterStart()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }
    *problem = QStringLiteral("%1; to run without one, use --dump or --screenshot FILE, or start "
                              "the shell under Xvfb (xvfb-run khostshell ...)")
                   .arg(display.isEmpty()
                            ? QStringLiteral("no display to open the window on (DISPLAY is not "
                                             "set)")
                            : QStringLiteral("no X server answers on DISPLAY=%1").arg(display));
    return false;
}
// The offscreen platform has no window system to pass size hints, raises or keyboard grabs to,
// and says so ("This plugin does not support raise()") each time: nothing the user can act on.
QtMessageHandler s_qtMessages = nullptr;
void dropOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support ")) &&
        QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    s_qtMessages(type, context, text);
}
} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    KShellOptions options;
    switch (options.parse(arguments)) {
    case KShellOptions::Result::Error:
        return refuse(options.errorText(), true);
    case KShellOptions::Result::Help: {
        const QCoreApplication core(argc, argv);
        std::fputs(qPrintable(options.helpText()), stdout);
        return 0;
    }
    case KShellOptions::Result::Version:
        std::printf("khostshell %s\n", KTALVO_VERSION);
        return 0;
    case KShellOptions::Result::Run:
        break;
    }

    KShellOutput output;
    QString error;
    if (!output.openLog(options.logFile(), &error) ||
        !output.openEvents(options.eventsFile(), &error))
        return refuse(error, false);
    if (!chooseWindowSystem(options, &error))
        return refuse(error, false);
    output.installLogSink();
    const std::unique_ptr<QTemporaryDir> runtimeDir =
        krt::privateRuntimeDir(QStringLiteral("khostshell"));
    s_qtMessages = qInstallMessageHandler(dropOffscreenNotices);

    int exitCode = 0;
    QByteArray dump;
    {
        KxApplication app(argc, argv);
        KxApplication::setApplicationName(options.app());
        KLiteTheme::Variant skin = KLiteTheme::Light;
        if (KLiteTheme::fromName(options.theme(), &skin))
            QApplication::setPalette(KLiteTheme::palette(skin));
        // Set in every case: Qt reads "-reverse" on its own, and the shell does not rely on it.
        QApplication::setLayoutDirection(options.reverse() ? Qt::RightToLeft : Qt::LeftToRight);
        krt::setAppName(options.app());
        output.installEventSink(app.getDcInfo());

        KHostShell shell(options);
        exitCode = shell.run();
        dump = shell.dump();
    }
    // After the addons have unloaded, so that no log line on standard output splits it.
    const bool dumped =
        std::fwrite(dump.constData(), 1, size_t(dump.size()), stdout) == size_t(dump.size());
    if (std::fflush(stdout) != 0 || !dumped)
        return refuse(QStringLiteral("cannot write the dump to standard output"), false);
    // Lines that never arrived make the run a failure, whatever it showed.
    const QString lost = output.failure();
    if (!lost.isEmpty())
        return refuse(lost, false);
    return exitCode;
}
