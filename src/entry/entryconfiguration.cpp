// KRbTalvoCommand: the user's equity status and the configuration the AI tab is built from.
#include "krbtalvocommand.h"

#include "common/ktalvocompanion.h"
#include "common/ktalvolog.h"
#include "common/ktalvosdkhostquery.h"
#include "config/ktalvokeys.h"
#include "entry/ktalvoentryconfig.h"
#include "entry/ktalvoentryroster.h"
#include "rules/ktalvoentrykcommonaiutil.h"

int KRbTalvoCommand::getEquityStatus() const
{
    QObject* companion = KTalvoSdkHostQuery::instance().companion();
    return companion ? ktalvocompanion::getEquityStatus(companion) : 0;
}

void KRbTalvoCommand::resetEntryRelativeData()
{
    for (const QPointer<KRbTalvoCommand>& entry : KTalvoEntryRoster::everyEntry(this)) {
        if (entry)
            entry->reloadEntryData();
    }
}

void KRbTalvoCommand::reloadEntryData()
{
    m_isDefaultConfig = false;
    m_showRequest.reset();
    m_entryInfo.reset();
    m_equityStatus = getEquityStatus();
    loadEntryConfig();
    emitExistTaskPanelAIFunc();
    ktalvolog::info(QStringLiteral("KRbTalvoCommand::resetEntryRelativeData"),
                    QStringLiteral("m_equityStatus: %1").arg(m_equityStatus));
}

QVariantMap KRbTalvoCommand::entryConfigMap() const
{
    QVariantList childList;
    for (const ConfigInfo& item : m_entryInfo.childList)
        childList.append(item.toVariantMap());
    return {{ktalvokeys::kEntryVisible, m_entryInfo.entryVisible},
            {ktalvokeys::kChildList, childList}};
}

void KRbTalvoCommand::loadEntryConfig()
{
    // A default configuration counts as provisional: it is fetched again on every call until a
    // fetch reports usedDefault as false and yields nodes. After that the held list is reused
    // until a reset.
    if (m_isDefaultConfig || m_entryInfo.childList.isEmpty()) {
        const ktalvoentryconfig::EntryConfigResult result =
            ktalvoentryconfig::getEntryConfig(&m_requestProxy, m_equityStatus, m_appName);
        m_entryInfo.entryVisible = result.entryVisible;
        m_entryInfo.childList = result.childList;
        m_isDefaultConfig = result.usedDefault;
    }
    // Emitted even when nothing was fetched, so listeners hear the current state after every load.
    emitExistTaskPanelAIFunc();
}

void KRbTalvoCommand::emitExistTaskPanelAIFunc()
{
    Q_EMIT sigExistTaskPanelAIFuncChanged(KTalvoEntryKCommonAiUtil::isExistOpenTaskPanelFunction(
                                              KTalvoSdkHostQuery::instance(), m_entryInfo.childList,
                                              m_equityStatus, m_isDefaultConfig, m_appName),
                                          m_visibleKey);
}

void KRbTalvoCommand::onFpcEntryConfigChanged()
{
    reloadEntryData();
    m_needUpdateTabCmd = true;
    if (!isEntryTabCurrent()) {
        rebuildTab();
        m_needUpdateTabCmd = false;
    }
}
