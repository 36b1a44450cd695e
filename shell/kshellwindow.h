#ifndef KSHELLWINDOW_H
#define KSHELLWINDOW_H

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class KCommand;
class KListCommand;
class KMenuWidget;
class KRbTabCommand;
class KShellEventLoop;
class KToolButton;
class KxMainWindow;

// One main window of the application as the suite opens it: the ribbon with the host tabs and
// the AI tab, and the AI entry command on it. Acts on it as a user's pointer would.
class KShellWindow
{
public:
    KShellWindow(const QString& appName, KShellEventLoop& events);
    // Closes the main window with its commands.
    ~KShellWindow();
    // Closes the main window with its commands and keeps the rest: a click of this window may
    // be on the stack below the modal dialog whose loop closes the window.
    void closeMainWindow();
    KShellWindow(const KShellWindow&) = delete;
    KShellWindow& operator=(const KShellWindow&) = delete;

    // The applications a window can be opened for: "qor", "dek", "numo", "pdf".
    static QStringList appNames();

    KxMainWindow* mainWindow() const { return m_window.get(); }
    // Null without an AI entry.
    KCommand* entry() const;

    // Creates the application's AI entry command from the loaded module. False with *problem
    // set when the module made none; true with *problem set when the entry could not be
    // initialised.
    bool createEntry(QString* problem);
    // The host's periodic refresh: update() on the entry and on every command of the ribbon.
    void refresh();
    // Shown as wide as the ribbon asks (within the screen), settled.
    void show();
    // The width again, once the AI tab has been built.
    void fitToRibbon();
    // A picture shows the whole ribbon: the window is as wide as its widest tab, every tab's
    // page built for it. Otherwise, as for a person, a tab's page is built when the tab is first
    // shown, and the window widens to it then.
    void setFitsEveryTab(bool every) { m_fitsEveryTab = every; }

    // As a user would: the AI tab becomes current, then the function whose "id" is id is
    // clicked on the ribbon or in the drop-downs that hold it. False with *problem set when the
    // tab shows no such function.
    bool click(const QString& id, QString* problem);
    // Opens the drop-down of the directory whose "id" is id, or the page a function's button
    // drops down (the AI service page), and leaves it open.
    bool openDropDown(const QString& id, QString* problem);
    // Makes the ribbon tab current whose text or id ("CT_AI", or "AI" without the prefix) is
    // name, in any case. False with *problem naming the tabs when none is.
    bool showTab(const QString& name, QString* problem);

    // {"class", "visibleKey", "visible", "enabled", "equityStatus", "isDefaultConfig",
    // "iconName"}; the entry must exist.
    QJsonObject entryState() const;
    // {"text", "hasIcon", "commands"}.
    QJsonObject tabState() const;
    // {"tabs", "aiTab", "shown", "typed"}: the key tips of the ribbon's tabs and of the AI tab's
    // controls, each {"id", "text", "keyTip", "keys"}, and the tips drawn now.
    QJsonObject keyTipsState() const;
    // {"visible", "activeCommand", "paneCommand", "webViews"}.
    QJsonObject taskPaneState() const;
    // {"open": the assistant's pane "TpTalvo" shows, "function": its "ai_func_key" or null}.
    QJsonObject paneSummary() const;
    // The texts of the toasts shown over this window's document.
    QJsonArray toasts() const;
    // The AI tab as screen readers get it, with the open drop-downs and dialogs.
    QJsonObject accessibilityState() const;
    // The keyboard focus goes to the document, where a user starts typing.
    void focusDocument();

private:
    void showAiTab();
    // The "id"s of the AI tab's functions, or of its drop-downs, in ribbon order.
    QStringList commandIds(bool dropDowns) const;
    // The AI tab's command with that "id", searched through the whole tree.
    KCommand* findCommand(const QString& id) const;
    // The list command of the AI tab whose sub-commands hold command; null when none.
    KListCommand* listHolding(KCommand* command) const;
    // The ribbon button that shows a command, null when it has none on screen.
    KToolButton* buttonOf(const KCommand* command) const;
    void clickButton(KToolButton* button);
    // Opens the drop-down menu of list as a pointer would, through the drop-downs that hold
    // it; null when no open menu shows it.
    KMenuWidget* openMenu(KListCommand* list);
    // Presses the ribbon button of command when it drops down a page; true when it shows.
    bool openPopup(KCommand* command);
    // False when the menu shows no row for command.
    bool clickMenuItem(KMenuWidget* menu, const KCommand* command);

    // The width the ribbon asks for, within the screen.
    int ribbonWidth() const;

    KShellEventLoop& m_events;
    std::unique_ptr<KxMainWindow> m_window;
    KRbTabCommand* m_aiTab = nullptr;
    bool m_fitsEveryTab = true;
    QPointer<KCommand> m_entry;
};

#endif // KSHELLWINDOW_H
