#include "entry/ktalvoentryevents.h"

#include "common/ktalvocompanion.h"
#include "common/ktalvodeployment.h"
#include "common/ktalvohostquery.h"
#include "common/ktalvolog.h"
#include "config/ktalvokeys.h"
#include "rules/ktalvoentrykcommonaiutil.h"
#include "rules/ktalvoentryvisibility.h"

#include "logger/kxloggerlite.h"

#include <utility>

KTalvoEntryEvents::KTalvoEntryEvents(const KTalvoHostQuery& host, Entry entry)
    : m_host(host), m_entry(std::move(entry))
{
}

bool KTalvoEntryEvents::ask(const std::function<bool()>& flag)
{
    return flag && flag();
}

void KTalvoEntryEvents::run(const std::function<void()>& action)
{
    if (action)
        action();
}

QString KTalvoEntryEvents::visibleKey() const
{
    return m_entry.visibleKey ? m_entry.visibleKey() : QString();
}

void KTalvoEntryEvents::setEntryInfo(const EntryInfo& info, bool isDefaultConfig)
{
    m_entryInfo = info;
    m_isDefaultConfig = isDefaultConfig;
}

QVariantMap KTalvoEntryEvents::entryConfigMap() const
{
    QVariantList childList;
    for (const ConfigInfo& item : m_entryInfo.childList)
        childList.append(item.toVariantMap());
    return {{ktalvokeys::kEntryVisible, m_entryInfo.entryVisible},
            {ktalvokeys::kChildList, childList}};
}

void KTalvoEntryEvents::load()
{
    if ((m_isDefaultConfig || m_entryInfo.childList.isEmpty()) && m_entry.fetchConfig) {
        const ktalvoentryconfig::EntryConfigResult result = m_entry.fetchConfig(m_equityStatus);
        m_entryInfo.entryVisible = result.entryVisible;
        m_entryInfo.childList = result.childList;
        m_isDefaultConfig = result.usedDefault;
    }
    tellTaskPanelFunc();
}

void KTalvoEntryEvents::tellTaskPanelFunc()
{
    if (m_entry.taskPanelFuncExists)
        m_entry.taskPanelFuncExists(KTalvoEntryKCommonAiUtil::isExistOpenTaskPanelFunction(
            m_host, m_entryInfo.childList, m_equityStatus, m_isDefaultConfig, m_entry.appName));
}

void KTalvoEntryEvents::reload()
{
    m_isDefaultConfig = false;
    run(m_entry.configurationReset);
    m_entryInfo.reset();
    QObject* companion = m_host.companion();
    m_equityStatus = companion ? ktalvocompanion::getEquityStatus(companion) : 0;
    load();
    tellTaskPanelFunc();
    ktalvolog::info(QStringLiteral("KRbTalvoCommand::resetEntryRelativeData"),
                    QStringLiteral("m_equityStatus: %1").arg(m_equityStatus));
}

void KTalvoEntryEvents::visibleChanged(const QString& key, bool visible)
{
    if (key.compare(visibleKey(), Qt::CaseInsensitive) != 0)
        return;
    visible = KTalvoEntryVisibility::verdict(m_host, m_entry.appName, visible, QString(),
                                             m_showListVerdict == ShowListVerdict::Hidden)
                  .shown;

    if (!ktalvodeployment::isXaVersion(m_host)) {
        if (!m_host.companion()) {
            KxLoggerLite::writeInfo(
                ktalvolog::kEntryModule,
                QStringLiteral("%1 obj is nullptr")
                    .arg(QStringLiteral("KRbTalvoCommand::onEntryVisibleChanged")));
            return;
        }
        if (visible && m_entry.showIcon)
            m_entry.showIcon(m_entryIconName);
    }

    m_entryVisible = visible;
    if (m_entry.applyVisible)
        m_entry.applyVisible(visible);
    if (ask(m_entry.isShown) == visible)
        return;
    if (m_entry.appName.compare(QLatin1String("qor"), Qt::CaseInsensitive) == 0)
        run(m_entry.refreshCoreElements);
}

void KTalvoEntryEvents::entryControlUpdate()
{
    if (!ktalvodeployment::isEntryMgrControlled(m_host)) {
        visibleChanged(visibleKey(), true);
        return;
    }
    QObject* companion = m_host.companion();
    if (!companion)
        return;
    bool visible = false;
    ktalvocompanion::getEntryVisible(companion, visibleKey(), visible);
    visibleChanged(visibleKey(), visible);
}

void KTalvoEntryEvents::update()
{
    entryControlUpdate();

    bool pdfVisible = true;
    if (m_entryVisible && m_entry.appName == QLatin1String("pdf")) {
        if (m_entry.hostPdfVisible)
            m_entry.hostPdfVisible(pdfVisible);
        if (m_entry.applyVisible)
            m_entry.applyVisible(pdfVisible);
    }

    if (m_entry.setEnabled)
        m_entry.setEnabled(!ask(m_entry.disabledByApplication));

    if (ktalvodeployment::isPdfEBookEntryDisabled(m_host)) {
        const bool state =
            m_entry.appName == QLatin1String("pdf") ? pdfVisible && m_entryVisible : m_entryVisible;
        if (m_entry.setEnabled)
            m_entry.setEnabled(state);
        if (m_entry.applyVisible)
            m_entry.applyVisible(state);
    }

    if (ask(m_entry.isShown))
        run(m_entry.reportShow);
}

void KTalvoEntryEvents::equityChanged(int status)
{
    ktalvolog::info(
        QStringLiteral("KRbTalvoCommand::onEquityStatusChanged"),
        QStringLiteral("equityStatus changed, old: %1, new: %2").arg(m_equityStatus).arg(status));
    reload();
    run(m_entry.rebuildTab);
}

void KTalvoEntryEvents::loginChanged()
{
    const QString label = QStringLiteral("KRbTalvoCommand::onLoginStatusChanged");
    if (!ktalvodeployment::isIntranet(m_host)) {
        entryControlUpdate();
        return;
    }
    const int children = m_entry.tabChildCount ? m_entry.tabChildCount() : -1;
    if (children < 0) {
        ktalvolog::info(label, QStringLiteral("PrivilegesInfo: IntranetVersion7 is support, but "
                                              "failed to get QOR AI RbCommand"));
        entryControlUpdate();
        return;
    }
    ktalvolog::info(label, QStringLiteral("PrivilegesInfo: QORAI RbCommand children count: %1, "
                                          "hasChildren: %2")
                               .arg(children)
                               .arg(children > 0 ? 1 : 0));
    if (children == 0) {
        ktalvolog::info(label, QStringLiteral("PrivilegesInfo: QORAI RbCommand has no children, "
                                              "excuting resetEntryRelativeData()"));
        reload();
        run(m_entry.buildTab);
    }
    entryControlUpdate();
}

void KTalvoEntryEvents::showListChanged(const QVariantList& showList)
{
    reload();
    run(m_entry.rebuildTab);
    const bool shown = KTalvoEntryVisibility::isInAiShowList(m_host, m_entry.appName, showList);
    m_showListVerdict = shown ? ShowListVerdict::Shown : ShowListVerdict::Hidden;
    visibleChanged(visibleKey(), shown);
}
