#include "khostshell.h"
#include "kshelloptions.h"
#include "kshelloutput.h"

#include "kruntime.h"
#include "kxapplication.h"

#include <cstdio>

namespace {
// A batch run without a screen still works: Qt draws into memory instead.
void chooseWindowSystem(const KShellOptions& options)
{
    if (!options.isBatch() || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Exit code 2: the run was asked for in a way it cannot be carried out.
int refuse(const QString& text, bool pointToHelp)
{
    std::fprintf(stderr, "khostshell: %s\n", qPrintable(text));
    if (pointToHelp)
        std::fputs("Try 'khostshell --help'.\n", stderr);
    return 2;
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
    case KShellOptions::Result::Run:
        break;
    }

    KShellOutput output;
    QString error;
    if (!output.openLog(options.logFile(), &error) ||
        !output.openEvents(options.eventsFile(), &error))
        return refuse(error, false);
    output.installLogSink();

    chooseWindowSystem(options);
    KxApplication app(argc, argv);
    KxApplication::setApplicationName(options.app());
    krt::setAppName(options.app());
    output.installEventSink(app.getDcInfo());

    KHostShell shell(options);
    return shell.run();
}
