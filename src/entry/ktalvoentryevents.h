#ifndef KTALVOENTRYEVENTS_H
#define KTALVOENTRYEVENTS_H

#include "config/entryinfo.h"
#include "entry/ktalvoentryconfig.h"
#include "ktalvoentryglobal.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

class KTalvoHostQuery;

// What changes around one entry after its start, and the configuration it keeps: the user's
// equity status and the configuration the AI tab is built from, loaded again on every change
// of account, equity, online configuration or show list; the companion's visibility decision,
// the entry control, the host's periodic update, and the icon the entry shows.
//
// The entry owns one and forwards to it: loadEntryConfig (load), resetEntryRelativeData
// (reload), entryConfigMap, onEntryVisibleChanged (visibleChanged), onEntryControlUpdate
// (entryControlUpdate), update, onEquityStatusChanged (equityChanged), onLoginStatusChanged
// (loginChanged), onAiShowListChanged (showListChanged) and
// updateIntranetAIEntryIconOnLoginChange (setEntryIconName). Everything it needs of the
// entry and its tab comes through Entry, and it asks the host through a KTalvoHostQuery, so it
// runs without a main window.
class KTALVOENTRY_EXPORT KTalvoEntryEvents
{
public:
    // A missing callable answers null, false, zero or empty, and a call without one does
    // nothing.
    struct Entry
    {
        QString appName;
        std::function<QString()> visibleKey;
        // The configuration for an equity status: the online one, else a default one.
        std::function<ktalvoentryconfig::EntryConfigResult(int equityStatus)> fetchConfig;
        // Whether a function of the configuration opens the pane, for the companion.
        std::function<void(bool exists)> taskPanelFuncExists;
        // The configuration is read again: nothing chosen is pending any more.
        std::function<void()> configurationReset;
        // The AI tab: built again (cleared first), built, its command count (-1 without a tab).
        std::function<void()> rebuildTab;
        std::function<void()> buildTab;
        std::function<int()> tabChildCount;
        // The entry shown or hidden with its tab, and whether the host shows it now.
        std::function<void(bool visible)> applyVisible;
        std::function<bool()> isShown;
        std::function<void(bool enabled)> setEnabled;
        // The entry's icon, by its name in the host's icon store.
        std::function<void(const QString& iconName)> showIcon;
        // The host kept its own visibility: the word processor's elements refreshed.
        std::function<void()> refreshCoreElements;
        // The host's own say, by name, on the PDF view's entry.
        std::function<void(bool& visible)> hostPdfVisible;
        // The application's "disableaientry" property.
        std::function<bool()> disabledByApplication;
        // The entry's show reported.
        std::function<void()> reportShow;
    };

    // The host is asked for the deployment, the rules' switches and the companion.
    KTalvoEntryEvents(const KTalvoHostQuery& host, Entry entry);

    int equityStatus() const { return m_equityStatus; }
    bool isDefaultConfig() const { return m_isDefaultConfig; }
    const EntryInfo& entryInfo() const { return m_entryInfo; }
    // Replaces the configuration as loaded, for an entry that brings its own.
    void setEntryInfo(const EntryInfo& info, bool isDefaultConfig);
    // {"entry_visible", "child_list": the top-level nodes as variant maps}.
    QVariantMap entryConfigMap() const;
    // A usable configuration made sure of (a default one is asked again each time); the
    // companion told whether a function opens the pane.
    void load();
    // The equity status and the configuration read again.
    void reload();

    bool entryVisible() const { return m_entryVisible; }
    QString entryIconName() const { return m_entryIconName; }
    void setEntryIconName(const QString& name) { m_entryIconName = name; }

    // The companion's decision for a key; only the entry's own visible key counts. A show list
    // that hid the entry keeps it hidden until the list changes.
    void visibleChanged(const QString& key, bool visible);
    // The entry's setting changed: the companion asked again where it controls the entry.
    void entryControlUpdate();
    // The host's periodic update: visibility asked again, then enabled and shown as the host's
    // switches say.
    void update();
    void equityChanged(int status);
    void loginChanged();
    // The operation strategy's show list: the configuration and tab again, then the verdict.
    void showListChanged(const QVariantList& showList);

private:
    enum class ShowListVerdict
    {
        None,
        Shown,
        Hidden
    };

    QString visibleKey() const;
    static bool ask(const std::function<bool()>& flag);
    static void run(const std::function<void()>& action);
    void tellTaskPanelFunc();

    const KTalvoHostQuery& m_host;
    Entry m_entry;
    int m_equityStatus = 0;
    bool m_isDefaultConfig = false;
    EntryInfo m_entryInfo;
    bool m_entryVisible = true;
    QString m_entryIconName = QStringLiteral("QorTalvoEntry");
    // The show list's last verdict: a hide holds across update() until the list changes.
    ShowListVerdict m_showListVerdict = ShowListVerdict::None;
};

#endif // KTALVOENTRYEVENTS_H
