#ifndef KHOSTSHELL_H
#define KHOSTSHELL_H

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <memory>

class KCommand;
class KListCommand;
class KRbTabCommand;
class KShellOptions;
class KxMainWindow;

// The suite's start-up for one application: host profile, main window with its ribbon, the AI
// entry module loaded at run time and its entry command on the AI tab. Then either the event
// loop, or a batch run that settles, grabs and prints the state.
class KHostShell : public QObject
{
    Q_OBJECT
public:
    // Needs the application object; deleting the shell closes the main window, which must go
    // before the application unloads the addons.
    explicit KHostShell(const KShellOptions& options, QObject* parent = nullptr);
    ~KHostShell() override;

    static QStringList appNames();

    // The process's exit code.
    int run();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool loadProfile();
    void buildWindow();
    void createEntry();
    // Runs the event loop's pending work until a round delivers no event.
    void settle();
    bool saveScreenshot();
    // The AI tab's command with that "id", searched through the whole tree.
    KCommand* findCommand(const QString& id) const;
    // The ribbon button that shows a command, null when it has none on screen.
    class KToolButton* buttonOf(const KCommand* command) const;
    // As a user would first: the AI tab becomes the current tab.
    void showAiTab();
    bool click(const QString& id);
    bool openDropDown(const QString& id);
    void printDump() const;

    QJsonObject entryState() const;
    QJsonObject tabState() const;
    static QJsonArray commandsState(const KListCommand* list);
    static QJsonArray companionJournal();

    const KShellOptions& m_options;
    std::unique_ptr<KxMainWindow> m_window;
    KRbTabCommand* m_aiTab = nullptr;
    QPointer<KCommand> m_entry;
    QTimer m_refreshTimer;
    int m_deliveredEvents = 0;
};

#endif // KHOSTSHELL_H
