#ifndef KTALVOENTRYTAB_H
#define KTALVOENTRYTAB_H

#include "ktalvoentryglobal.h"

#include <QIcon>
#include <QString>
#include <QVariantMap>

#include <functional>

class KCommand;
class KRbTabCommand;
class KRbTabWidget;
class KTalvoHostQuery;
class KTipsClientMgr;
class QAbstractButton;
class QObject;

// One entry's AI tab: where it stands in the header bar (the tab left when the entry hides, the
// separator before it), its build and rebuild (postponed while the tab is current), the AI show
// list's subscription, and the companion's brand on its button.
//
// The entry owns one and forwards to it: applyEntryVisible, isEntryTabCurrent, entryTabButton,
// bindTips, rebuildTab and updateTalvoRbTabCmd (rebuild), buildTab (build),
// onFpcEntryConfigChanged (configurationChanged), onCategoryChanged (categoryChanged),
// subscribeAiShowList, initAIBrandCfg (initBrand) and onAIBrandCfgChanged (applyBrand).
// Everything it needs of the entry and its window comes through Entry, so it runs with a header
// bar of its own and no main window.
class KTALVOENTRY_EXPORT KTalvoEntryTab
{
public:
    // A missing callable answers null or empty, and a call without one does nothing.
    struct Entry
    {
        // The entry: the AI show list reaches it by name (onAiShowListChanged).
        QObject* object = nullptr;
        // The tab command the entry stands under, in the header bar's tab list.
        std::function<KCommand*()> tab;
        // The header bar of the entry's window.
        std::function<KRbTabWidget*()> headerBar;
        // The entry command's own visibility, and its icon and text (the brand's defaults).
        std::function<void(bool visible)> setVisible;
        std::function<QIcon()> icon;
        std::function<QString()> text;
        // The tab's commands built from the entry's configuration.
        std::function<void(KRbTabCommand* tab)> buildCommands;
        // After every build.
        std::function<void()> built;
        std::function<KTipsClientMgr*()> tips;
    };

    // The host is asked for the companion and the operation strategy.
    KTalvoEntryTab(const KTalvoHostQuery& host, Entry entry);

    // The entry shown or hidden; a hidden entry's tab stops being current (the previous tab's
    // place goes to the home tab, or to none), and the separator before it follows.
    void applyEntryVisible(bool visible);
    bool isCurrent() const;
    QAbstractButton* tabButton() const;
    // The tab's button is the target of the tips' code 2.
    void bindTips();
    // Cleared and built again, at once.
    void rebuild();
    void build();
    // The configuration changed: the tab is built again now when it is not current, else when
    // another tab becomes current (categoryChanged), so that nobody's tab changes under the
    // pointer.
    void configurationChanged();
    void categoryChanged();
    bool isRebuildPending() const { return m_rebuildPending; }
    // The operation strategy's AI show list, by name to the entry.
    void subscribeShowList();
    // With a companion: the entry's icon and text kept as the defaults, the brand applied.
    void initBrand();
    // The brand's "logo" and "name" on the tab's button, each the default when missing or
    // unreadable; an empty brand restores both defaults.
    void applyBrand(const QVariantMap& brand);

private:
    struct HeaderBarParts;
    HeaderBarParts headerBarParts() const;
    KCommand* tab() const;
    void moveAway();
    void followSeparator(bool visible);

    const KTalvoHostQuery& m_host;
    Entry m_entry;
    bool m_rebuildPending = false;
    QString m_defaultText;
    QIcon m_defaultIcon;
};

#endif // KTALVOENTRYTAB_H
