/*
 * Keeps one ribbon tab consistent with its entry through the callables it was constructed with,
 * each tested before it is called. A position found in the tab list is also used on the tab bar,
 * so the code relies on both having the same order. A configuration change either rebuilds the tab
 * at once or leaves a flag that a later category change picks up. initBrand() saves the defaults
 * that applyBrand() falls back to, so it has to run first.
 */
#include "entry/ktalvoentrytab.h"

#include "common/ktalvocompanion.h"
#include "common/ktalvohostquery.h"
#include "common/ktalvolog.h"

#include "app/ktipsclientmgr.h"
#include "app/kxapplication.h"
#include "command/kseparatorcommand.h"
#include "config/koperationstrategyproxy.h"
#include "ribbon/krbsubtabbar.h"
#include "ribbon/krbtabcommand.h"
#include "ribbon/krbtabwidget.h"
#include "ribbon/kseparatorwidget.h"
#include "runtime/kpicture.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QPixmap>

#include <utility>

namespace {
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
    // A path that does not exist passes this test and gets an empty icon below without a log line;
    // a directory, or a file one byte over the limit, is logged.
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

// All or nothing: a missing piece leaves every member null.
struct KTalvoEntryTab::HeaderBarParts
{
    // Callers test tabBar alone; since both are set together, a non-null tabBar also vouches for
    // tabList.
    KRbSubTabBar* tabBar = nullptr;
    KListCommand* tabList = nullptr;
};

KTalvoEntryTab::KTalvoEntryTab(const KTalvoHostQuery& host, Entry entry)
    : m_host(host), m_entry(std::move(entry))
{
}

KTalvoEntryTab::HeaderBarParts KTalvoEntryTab::headerBarParts() const
{
    HeaderBarParts parts;
    KRbTabWidget* headerBar = m_entry.headerBar ? m_entry.headerBar() : nullptr;
    if (!headerBar || !headerBar->tabBar() || !headerBar->tabListCommand())
        return parts;
    parts.tabBar = headerBar->tabBar();
    parts.tabList = headerBar->tabListCommand();
    return parts;
}

KCommand* KTalvoEntryTab::tab() const
{
    return m_entry.tab ? m_entry.tab() : nullptr;
}

void KTalvoEntryTab::applyEntryVisible(bool visible)
{
    // Asked before the entry is hidden, so the selection leaves the tab while it is still shown.
    // Hiding a tab that is not current leaves the selection alone.
    if (!visible && isCurrent())
        moveAway();
    if (m_entry.setVisible)
        m_entry.setVisible(visible);
    followSeparator(visible);
}

void KTalvoEntryTab::moveAway()
{
    const HeaderBarParts parts = headerBarParts();
    if (!parts.tabBar)
        return;
    // The previous index decides whether there is somewhere to go, not where: with -1 the
    // selection is cleared, while with 3 and CT_Home at 0 the bar goes to 0.
    if (parts.tabBar->previousIdx() == -1) {
        parts.tabBar->setCurrentIndex(-1);
        return;
    }
    int home = -1;
    for (int i = 0; i < parts.tabList->count() && home < 0; ++i) {
        KCommand* tab = parts.tabList->subCommand(i);
        if (qobject_cast<KRbTabCommand*>(tab) &&
            tab->property("id").toString() == QLatin1String("CT_Home"))
            home = i;
    }
    // Without a home tab no tab stays current rather than the hidden one.
    parts.tabBar->setCurrentIndex(home);
}

void KTalvoEntryTab::followSeparator(bool visible)
{
    KCommand* tab = this->tab();
    auto* list = tab ? qobject_cast<KListCommand*>(tab->_parent()) : nullptr;
    if (!list)
        return;
    const int index = list->indexOf(tab);
    // Covers a tab that is not in the list (-1) and a first tab, which has nothing before it.
    if (index <= 0 || index >= list->count())
        return;
    int separatorIndex = -1;
    // Walks back to the nearest always-shown separator, passing over other tabs. With a separator
    // at 1 and the entry at 3, it looks at 2, then stops at 1.
    for (int j = index - 1; j >= 0 && separatorIndex < 0; --j) {
        auto* separator = qobject_cast<KSeparatorCommand*>(list->subCommand(j));
        if (separator && separator->isAlwaysShowSeparator())
            separatorIndex = j;
    }
    if (separatorIndex < 0)
        return;
    list->subCommand(separatorIndex)->setVisible(visible);

    // The separator exists twice, as a command in the list and as a widget on the bar. The command
    // has been switched by now, so it follows the entry even when there is no header bar.
    const HeaderBarParts parts = headerBarParts();
    if (!parts.tabBar || parts.tabBar->count() <= separatorIndex)
        return;
    auto* widget = qobject_cast<KSeparatorWidget*>(parts.tabBar->tabWidgetAt(separatorIndex));
    if (widget && widget->isAlwaysShow())
        widget->setVisible(visible);
}

bool KTalvoEntryTab::isCurrent() const
{
    const HeaderBarParts parts = headerBarParts();
    if (!parts.tabBar)
        return false;
    const int current = parts.tabBar->currentIndex();
    if (current < 0 || current >= parts.tabList->count())
        return false;
    KCommand* tab = parts.tabList->subCommand(current);
    // The cast also rejects null, so an empty slot in the list does not equal a tab() that is null
    // as well.
    return qobject_cast<KRbTabCommand*>(tab) && tab == this->tab();
}

QAbstractButton* KTalvoEntryTab::tabButton() const
{
    const HeaderBarParts parts = headerBarParts();
    if (!parts.tabBar)
        return nullptr;
    const int index = parts.tabList->indexOf(tab());
    if (index < 0 || index >= parts.tabList->count())
        return nullptr;
    return parts.tabBar->tabButtonAt(index);
}

void KTalvoEntryTab::bindTips()
{
    QAbstractButton* button = tabButton();
    KTipsClientMgr* tips = m_entry.tips ? m_entry.tips() : nullptr;
    if (button && tips)
        tips->bindTarget(2, button);
}

void KTalvoEntryTab::rebuild()
{
    // A tab() of another type is not cleared, and build() then passes null to buildCommands, which
    // has to accept it.
    if (auto* tab = qobject_cast<KRbTabCommand*>(this->tab()))
        tab->clear();
    build();
}

void KTalvoEntryTab::build()
{
    if (m_entry.buildCommands)
        m_entry.buildCommands(qobject_cast<KRbTabCommand*>(tab()));
    if (m_entry.built)
        m_entry.built();
}

void KTalvoEntryTab::configurationChanged()
{
    // Set before the test, so changes made while the tab is current add up to one rebuild: three
    // changes in a row leave one flag. During an immediate rebuild isRebuildPending() is still
    // true, because the flag drops after the build.
    m_rebuildPending = true;
    if (!isCurrent()) {
        rebuild();
        m_rebuildPending = false;
    }
}

void KTalvoEntryTab::categoryChanged()
{
    // While the tab is still current the flag stays set, and the next category change tries again.
    if (m_rebuildPending && !isCurrent()) {
        rebuild();
        m_rebuildPending = false;
    }
}

void KTalvoEntryTab::subscribeShowList()
{
    KxApplication* app = m_host.application();
    KOperationStrategyProxy* strategy = app ? app->getOperationStrategyProxy() : nullptr;
    if (!strategy)
        return;
    // The receiving method is given as text, so renaming it on the entry would still compile here.
    strategy->Invoke(2560, Q_ARG(bool, true), Q_ARG(QString, QStringLiteral("all")),
                     Q_ARG(QObject*, m_entry.object),
                     Q_ARG(QString, QStringLiteral("onAiShowListChanged")));
}

void KTalvoEntryTab::initBrand()
{
    QObject* companion = m_host.companion();
    if (!companion)
        return;
    // Read before the brand reaches the button, since applyBrand() uses these whenever the brand
    // lacks a logo or a name.
    m_defaultIcon = m_entry.icon ? m_entry.icon() : QIcon();
    m_defaultText = m_entry.text ? m_entry.text() : QString();
    applyBrand(ktalvocompanion::getAIBrandCfgMap(companion));
}

void KTalvoEntryTab::applyBrand(const QVariantMap& brand)
{
    QAbstractButton* button = tabButton();
    if (!button)
        return;
    if (brand.isEmpty()) {
        button->setIcon(m_defaultIcon);
        button->setText(m_defaultText);
        return;
    }
    // Logo and name fall back separately: a brand with a name but no logo shows that name beside
    // the default icon. A missing logo gives an empty path, hence a null icon.
    const QIcon logo = logoIcon(brand.value(QStringLiteral("logo")).toString());
    button->setIcon(isLoadedIcon(logo) ? logo : m_defaultIcon);
    const QString name = brand.value(QStringLiteral("name")).toString();
    button->setText(name.isEmpty() ? m_defaultText : name);
}
