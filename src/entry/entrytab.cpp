// KRbTalvoCommand: the AI tab — where it stands in the header bar, its build and rebuild, the
// AI show list and the companion's brand on its button.
#include "krbtalvocommand.h"

#include "common/ktalvocompanion.h"
#include "common/ktalvolog.h"
#include "common/ktalvosdkhostquery.h"
#include "entry/ktalvoentryroster.h"
#include "menu/ktalvocmdhelper.h"
#include "menu/ktalvofunctioncmd.h"
#include "rules/ktalvoentryvisibility.h"

#include "app/kapplication.h"
#include "app/ktipsclientmgr.h"
#include "app/kxapplication.h"
#include "command/kseparatorcommand.h"
#include "config/koperationstrategyproxy.h"
#include "ribbon/krbsubtabbar.h"
#include "ribbon/krbtabcommand.h"
#include "ribbon/krbtabwidget.h"
#include "ribbon/kseparatorwidget.h"
#include "runtime/kpicture.h"
#include "window/kxmainwindow.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QPixmap>

namespace {
// The tab list holds the commands and the tab bar their widgets. The code below uses one index for
// both, so position i in one is taken to be position i in the other.
struct HeaderBarParts
{
    KRbTabWidget* headerBar = nullptr;
    KRbSubTabBar* tabBar = nullptr;
    KListCommand* tabList = nullptr;
};

// All or nothing: a missing piece leaves every member null.
HeaderBarParts headerBarOf(const QObject* command)
{
    HeaderBarParts parts;
    KxApplication* app = KTalvoSdkHostQuery::instance().application();
    if (!app)
        return parts;
    KxMainWindow* window = app->findRelativeMainWindowX(const_cast<QObject*>(command));
    KRbTabWidget* headerBar = window ? window->headerBar() : nullptr;
    if (!headerBar || !headerBar->tabBar() || !headerBar->tabListCommand())
        return parts;
    parts.headerBar = headerBar;
    parts.tabBar = headerBar->tabBar();
    parts.tabList = headerBar->tabListCommand();
    return parts;
}

// Qt's SVG engine lists no sizes, so a logo counts as loaded when it paints.
bool isLoadedIcon(const QIcon& icon)
{
    return !icon.isNull() && !icon.pixmap(QSize(16, 16)).isNull();
}

// Far beyond any logo; the host refuses larger files as well.
constexpr qint64 kMaxLogoSize = 16 * 1024 * 1024;

// The image readers would wait for a writer on a FIFO and read a device without end, so only
// a regular file (or resource) of a sensible size is handed to them.
QIcon logoIcon(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists() && (!info.isFile() || info.size() > kMaxLogoSize)) {
        ktalvolog::warning(ktalvolog::localLabel("logoIcon"),
                           QStringLiteral("brand logo %1 is not a regular file of at most 16 MiB; "
                                          "taking the default icon")
                               .arg(path));
        return QIcon();
    }
    if (!info.isFile())
        return QIcon();
    if (path.startsWith(QLatin1Char(':')))
        return QIcon(path); // the module's own resources
    // A picture may claim a size far beyond its file's: it is decoded at the size drawn.
    const QPixmap pixmap = kpicture::readFile(path, QStringLiteral("the brand's \"logo\""));
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}
} // namespace

void KRbTalvoCommand::applyEntryVisible(bool visible)
{
    // Moving away has to come before hiding, while the entry's tab is still in its place;
    // otherwise the bar would have a hidden tab as its current one.
    if (!visible && isEntryTabCurrent())
        moveAwayFromEntryTab();
    setVisible(visible);
    followSeparator(visible);
}

void KRbTalvoCommand::moveAwayFromEntryTab()
{
    const HeaderBarParts parts = headerBarOf(this);
    if (!parts.tabBar)
        return;
    // With no previous tab the bar is set to no current tab at all, and the home tab is not
    // searched for.
    if (parts.tabBar->previousIdx() == -1) {
        parts.tabBar->setCurrentIndex(-1);
        return;
    }
    int home = -1;
    // The loop condition stops at the first match, so a second command with the same id would be
    // ignored.
    for (int i = 0; i < parts.tabList->count() && home < 0; ++i) {
        KCommand* tab = parts.tabList->subCommand(i);
        if (qobject_cast<KRbTabCommand*>(tab) &&
            tab->property("id").toString() == QLatin1String("CT_Home"))
            home = i;
    }
    // Without a home tab no tab stays current rather than the hidden one.
    parts.tabBar->setCurrentIndex(home);
}

// Shows or hides the separator in front of the tab together with the tab, so that no lone
// separator stays behind when the entry is hidden.
void KRbTalvoCommand::followSeparator(bool visible)
{
    KCommand* tab = _parent();
    auto* list = tab ? qobject_cast<KListCommand*>(tab->_parent()) : nullptr;
    if (!list)
        return;
    const int index = list->indexOf(tab);
    // An index of -1 means the tab is not in the list, and 0 that nothing stands before it; in
    // both cases there is no separator to follow.
    if (index <= 0 || index >= list->count())
        return;
    int separatorIndex = -1;
    // Walks left from the tab to the nearest separator marked as always shown. In a list of home,
    // separator, entry the index is 2, j starts at 1, and separatorIndex becomes 1. Separators
    // without the mark are stepped over.
    for (int j = index - 1; j >= 0 && separatorIndex < 0; --j) {
        auto* separator = qobject_cast<KSeparatorCommand*>(list->subCommand(j));
        if (separator && separator->isAlwaysShowSeparator())
            separatorIndex = j;
    }
    if (separatorIndex < 0)
        return;
    // Command and widget are set separately: the command here, and below the widget at the same
    // index of the tab bar, if the bar reaches that far and the widget is an always-shown
    // separator too.
    list->subCommand(separatorIndex)->setVisible(visible);

    const HeaderBarParts parts = headerBarOf(this);
    if (!parts.tabBar || parts.tabBar->count() <= separatorIndex)
        return;
    auto* widget = qobject_cast<KSeparatorWidget*>(parts.tabBar->tabWidgetAt(separatorIndex));
    if (widget && widget->isAlwaysShow())
        widget->setVisible(visible);
}

bool KRbTalvoCommand::isEntryTabCurrent() const
{
    const HeaderBarParts parts = headerBarOf(this);
    if (!parts.tabBar)
        return false;
    const int current = parts.tabBar->currentIndex();
    // No current tab gives a negative index; the upper bound covers a bar that has more tabs than
    // the list has commands.
    if (current < 0 || current >= parts.tabList->count())
        return false;
    KCommand* tab = parts.tabList->subCommand(current);
    return qobject_cast<KRbTabCommand*>(tab) && tab == _parent();
}

QAbstractButton* KRbTalvoCommand::entryTabButton() const
{
    const HeaderBarParts parts = headerBarOf(this);
    if (!parts.tabBar)
        return nullptr;
    // The button is found through the position of the parent command in the tab list. A parent
    // that is not listed gives a negative index and so no button.
    const int index = parts.tabList->indexOf(_parent());
    if (index < 0 || index >= parts.tabList->count())
        return nullptr;
    return parts.tabBar->tabButtonAt(index);
}

void KRbTalvoCommand::bindTips()
{
    QAbstractButton* button = entryTabButton();
    KTipsClientMgr* tips = tipsClientMgrInstance();
    if (button && tips)
        tips->bindTarget(2, button);
}

void KRbTalvoCommand::updateTalvoRbTabCmd()
{
    for (const QPointer<KRbTalvoCommand>& entry : KTalvoEntryRoster::everyEntry(this)) {
        if (entry)
            entry->rebuildTab();
    }
}

void KRbTalvoCommand::rebuildTab()
{
    if (auto* tab = qobject_cast<KRbTabCommand*>(_parent()))
        tab->clear();
    buildTab();
}

void KRbTalvoCommand::buildTab()
{
    // The data loaded earlier is passed as it stands; a caller that needs fresh data calls
    // resetEntryRelativeData() first. The tab argument is null if the parent is no tab command.
    KTalvoCmdHelper::createRbTabCmds(this, m_appName, qobject_cast<KRbTabCommand*>(_parent()),
                                     m_entryInfo, m_equityStatus, m_isDefaultConfig);
    // Must follow the creation of the commands: the refresh returns at once if it cannot find the
    // chain-of-thought switch in the tab.
    refreshIntranetDeepseekConfig();
}

// Hover and leave both end in onAiFuncHovered(). Starting a function and reporting the click are
// separate signals with separate slots.
void KRbTalvoCommand::connectFunctionCmd(KTalvoFunctionCmd* command)
{
    connect(command, &KTalvoFunctionCmd::sigHoverEvent, this, &KRbTalvoCommand::onAiFuncHover);
    connect(command, &KTalvoFunctionCmd::sigLeaveEvent, this, &KRbTalvoCommand::onAiFuncLeave);
    connect(command, &KTalvoFunctionCmd::sigTriggerAIFunc, this, &KRbTalvoCommand::onAiFuncCalled);
    connect(command, &KTalvoFunctionCmd::sigReportAIFuncClick, this,
            &KRbTalvoCommand::onReportAIFuncClick);
}

void KRbTalvoCommand::onCategoryChanged()
{
    if (m_needUpdateTabCmd && !isEntryTabCurrent()) {
        rebuildTab();
        m_needUpdateTabCmd = false;
    }
}

void KRbTalvoCommand::subscribeAiShowList()
{
    KxApplication* app = KTalvoSdkHostQuery::instance().application();
    KOperationStrategyProxy* strategy = app ? app->getOperationStrategyProxy() : nullptr;
    if (!strategy)
        return;
    strategy->Invoke(2560, Q_ARG(bool, true), Q_ARG(QString, QStringLiteral("all")),
                     Q_ARG(QObject*, this), Q_ARG(QString, QStringLiteral("onAiShowListChanged")));
}

void KRbTalvoCommand::onAiShowListChanged(const QVariantList& showList)
{
    reloadEntryData();
    rebuildTab();
    const bool shown = isInAiShowList(showList);
    m_showListVerdict = shown ? ShowListVerdict::Shown : ShowListVerdict::Hidden;
    onEntryVisibleChanged(m_visibleKey, shown);
}

bool KRbTalvoCommand::isInAiShowList(const QVariantList& showList) const
{
    return KTalvoEntryVisibility::isInAiShowList(KTalvoSdkHostQuery::instance(), m_appName,
                                                 showList);
}

void KRbTalvoCommand::initAIBrandCfg()
{
    QObject* companion = KTalvoSdkHostQuery::instance().companion();
    if (!companion)
        return;
    m_defaultIcon = icon();
    m_defaultText = text();
    onAIBrandCfgChanged(ktalvocompanion::getAIBrandCfgMap(companion));
}

void KRbTalvoCommand::onAIBrandCfgChanged(const QVariantMap& brand)
{
    // Until the header bar has a button for this tab, a brand change has no target and is dropped,
    // not kept for later.
    QAbstractButton* button = entryTabButton();
    if (!button)
        return;
    // An empty map means no brand and restores both icon and text.
    if (brand.isEmpty()) {
        button->setIcon(m_defaultIcon);
        button->setText(m_defaultText);
        return;
    }
    const QIcon logo = logoIcon(brand.value(QStringLiteral("logo")).toString());
    // Icon and name fall back independently: a brand with a name but no loadable logo shows its
    // name beside the default icon.
    button->setIcon(isLoadedIcon(logo) ? logo : m_defaultIcon);
    const QString name = brand.value(QStringLiteral("name")).toString();
    button->setText(name.isEmpty() ? m_defaultText : name);
}
