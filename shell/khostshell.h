#ifndef KHOSTSHELL_H
#define KHOSTSHELL_H

#include "kshelleventloop.h"
#include "kshellscript.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

class KHostProfile;
class KShellOptions;
class KShellWindow;
class QWidget;

// The suite's start-up for one application: host profile, main windows with their ribbons,
// the AI entry module loaded at run time and an entry command on each window's AI tab. Then
// the user's actions (--click, --script), then either the event loop, or a batch run that
// grabs and prints the state.
class KHostShell : public QObject
{
    Q_OBJECT
public:
    // Needs the application object; deleting the shell closes the main windows, which must go
    // before the application unloads the addons.
    explicit KHostShell(const KShellOptions& options, QObject* parent = nullptr);
    ~KHostShell() override;

    // The process's exit code.
    int run();
    // With --dump, the state run() printed as indented JSON; empty otherwise. Written by the
    // caller once the addons have unloaded, so that no log line splits it.
    QByteArray dump() const { return m_dump; }

private:
    bool loadProfile();
    // Loads the AI entry module and opens the windows, each with its entry when the module
    // loaded. fitEveryTab: the windows are as wide as their widest tabs (KShellWindow).
    void openWindows(bool fitEveryTab);
    // The window the application calls current; the first open one when it names none.
    KShellWindow* currentWindow() const;
    void refreshWindows();
    // --click, --settings, then the script's steps; false after an error line.
    bool runActions();
    // What the user does, in order: 0 is --click, 1 --settings, then the script's steps.
    int actionCount() const;
    bool runAction(int index);
    // A batch run: the actions from the next one on, then the picture and the dump. A modal
    // dialog that opens meanwhile runs its own event loop; the run carries on from inside it.
    void continueBatch();
    void finishBatch(int exitCode);
    void onModalDialog(QWidget* dialog);
    void closeModalDialogs();
    bool openSettings(QString* problem);
    bool runSettingsStep(const KShellScript::Step& step, QString* problem);
    // The script's {"download": "cancel"}: the running plug-in download's Cancel;
    // {"download": "resume"}: the held download goes on to its end.
    bool actOnDownload(const QString& action, QString* problem);
    // Where the suite's settings stores are: the profile's "settingsDir", else Qt's test
    // locations, never the real user's.
    void redirectSettings(const KHostProfile& profile) const;
    // False with *problem set when the step cannot be carried out.
    bool runStep(const KShellScript::Step& step, const QString& where, QString* problem);
    bool emitCompanionSignal(const KShellScript::Step& step, QString* problem);
    void setAccount(const KShellScript::Step& step);
    void mergeProfile(const QJsonObject& keys);
    bool closeWindow(int index, QString* problem);
    // The script's {"window": N}: window N becomes current, as a click into it makes it;
    // {"window": null} (index -1) leaves none current.
    bool selectWindow(int index, QString* problem);
    // The script's {"entryCall": METHOD, "args": [...]}: the suite's by-name call on the instance
    // object "ktalvoentry", the arguments converted to the method's parameter types.
    bool callEntry(const KShellScript::Step& step, QString* problem);
    // The host profile read again from document, with the command line's overrides.
    KHostProfile profileFrom(const QJsonObject& document) const;
    // --tab and --open on the current window; false after an error line.
    bool arrangeWindow();
    // Before the actions: --tab makes its tab current and the focus starts in the document, so
    // that a script's keys start where a user's would. False after an error line.
    bool arrangeStart();
    // Points to explain when the entry came out hidden.
    void noteHiddenEntry() const;
    bool saveScreenshot();
    QByteArray dumpText() const;
    // The dump's "accessibility" and "focus".
    QJsonObject accessibilityState() const;

    // Records of the host stand-ins, for the dump.
    static QJsonArray pluginLoads();
    static QJsonArray webViewQueries();
    static QJsonArray loginListeners();
    static QJsonArray companionJournal();
    // How many of the companion's oldest calls its journal let go (0 without a companion).
    static int companionJournalDropped();

    const KShellOptions& m_options;
    KShellEventLoop m_events;
    KShellScript m_script;
    // Relative paths in the profile are read against it.
    QString m_profileDir;
    QString m_profileFile;
    // In opening order; a closed window leaves a null behind so that indexes stay.
    std::vector<std::unique_ptr<KShellWindow>> m_windows;
    // Closed windows without their main windows, kept until the shell goes: the step that
    // closed one may have run inside a modal dialog opened by that window's click.
    std::vector<std::unique_ptr<KShellWindow>> m_closedWindows;
    // What the companion's query signals filled in, in order.
    QJsonArray m_queries;
    QTimer m_refreshTimer;
    // The batch run's progress, shared by the nested runs inside modal dialogs.
    int m_nextAction = 0;
    bool m_batchStarted = false;
    bool m_batchDone = false;
    int m_exitCode = 0;
    // Every modal dialog seen, in order: {"class", "title"}.
    QJsonArray m_modalDialogs;
    QByteArray m_dump;
};

#endif // KHOSTSHELL_H
