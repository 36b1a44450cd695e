#ifndef KSHELLOPTIONS_H
#define KSHELLOPTIONS_H

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// The shell's command line. Parsed before the application object exists, because the choice
// of window system depends on it; Qt's own options are taken from the environment instead.
class KShellOptions
{
public:
    enum class Result
    {
        Run,
        Help,
        Version,
        Error
    };

    KShellOptions();

    Result parse(const QStringList& arguments);
    QString errorText() const { return m_error; }
    // Needs a QCoreApplication: the usage line names the running program.
    QString helpText() const { return m_parser.helpText(); }

    QString app() const { return m_app; }
    // Empty: the profile shipped beside the program.
    QString profileFile() const { return m_profileFile; }
    // Empty: not written; "-": standard output.
    QString logFile() const { return m_logFile; }
    QString eventsFile() const { return m_eventsFile; }
    // Empty: the profile's own "onlineConfig".
    QString onlineConfigFile() const { return m_onlineConfigFile; }
    bool dump() const { return m_dump; }
    // The "id" of a function to click after start-up; empty for none.
    QString clickId() const { return m_clickId; }
    // The "id" of a drop-down to open before the screenshot; empty for none.
    QString openId() const { return m_openId; }
    QString screenshotFile() const { return m_screenshotFile; }
    // Open the AI settings dialog after start-up (and --click).
    bool settings() const { return m_settings; }
    // The ribbon tab to make current before --screenshot (its text or id, any case); empty:
    // the window's first tab.
    QString tabName() const { return m_tabName; }
    // The steps to run after start-up; empty for none.
    QString scriptFile() const { return m_scriptFile; }
    // How many main windows to open, 1 to maxWindows().
    int windows() const { return m_windows; }
    static int maxWindows();
    // The skin whose application palette to set ("light", "dark", "high-contrast"); empty:
    // the platform's palette.
    QString theme() const { return m_theme; }
    // Every window laid out right to left.
    bool reverse() const { return m_reverse; }
    // The run ends by itself after printing or grabbing; no window needs to reach a screen.
    bool isBatch() const { return m_dump || !m_screenshotFile.isEmpty(); }
    // The windows are shown and drawn as for a person, and the run ends once start-up settles.
    bool exitAfterStart() const { return m_exitAfterStart; }
    // Whether the run clicks, opens the settings or runs a script after start-up.
    bool hasSteps() const { return !m_clickId.isEmpty() || m_settings || !m_scriptFile.isEmpty(); }

private:
    QCommandLineParser m_parser;
    QString m_error;
    QString m_app;
    QString m_profileFile;
    QString m_logFile;
    QString m_eventsFile;
    QString m_onlineConfigFile;
    bool m_dump = false;
    QString m_clickId;
    QString m_openId;
    QString m_screenshotFile;
    QString m_tabName;
    QString m_scriptFile;
    int m_windows = 1;
    bool m_settings = false;
    QString m_theme;
    bool m_reverse = false;
    bool m_exitAfterStart = false;
};

#endif // KSHELLOPTIONS_H
