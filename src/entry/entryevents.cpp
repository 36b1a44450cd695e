// KRbTalvoCommand: what changes around the entry after start — the companion's visibility
// decision, login, equity phase, certification, the entry icon, short messages.
#include "krbtalvocommand.h"

#include "common/ktalvodeployment.h"
#include "common/ktalvolog.h"
#include "common/ktalvosdkhostquery.h"
#include "entry/ktalvoentryroster.h"
#include "rules/ktalvoentryvisibility.h"

#include "app/kapplication.h"
#include "app/kxapplication.h"
#include "lite/klitetoastwidget.h"
#include "logger/kxloggerlite.h"
#include "ribbon/krbtabcommand.h"
#include "window/kxmainwindow.h"

namespace {
// A shown toast owns itself: it goes once hidden.
class Toast : public KLiteToastWidget
{
public:
    using KLiteToastWidget::KLiteToastWidget;

protected:
    // The deletion is deferred to the event loop, so the object is still valid when the base
    // handler runs on the line after deleteLater().
    void hideEvent(QHideEvent* event) override
    {
        deleteLater();
        KLiteToastWidget::hideEvent(event);
    }
};
} // namespace

void KRbTalvoCommand::onEntryVisibleChanged(const QString& key, bool visible)
{
    if (key.compare(m_visibleKey, Qt::CaseInsensitive) != 0)
        return;
    // A show list that hid the entry keeps it hidden until the list changes.
    visible =
        KTalvoEntryVisibility::verdict(KTalvoSdkHostQuery::instance(), m_appName, visible,
                                       QString(), m_showListVerdict == ShowListVerdict::Hidden)
            .shown;

    if (!ktalvodeployment::isXaVersion(KTalvoSdkHostQuery::instance())) {
        if (!KTalvoSdkHostQuery::instance().companion()) {
            KxLoggerLite::writeInfo(
                ktalvolog::kEntryModule,
                QStringLiteral("%1 obj is nullptr")
                    .arg(QStringLiteral("KRbTalvoCommand::onEntryVisibleChanged")));
            return;
        }
        if (visible)
            setIcon(KApplication::loadIcon(m_entryIconName));
    }

    m_entryVisible = visible;
    applyEntryVisible(visible);
    if (isVisible() == visible)
        return;
    if (KTalvoSdkHostQuery::instance().application() &&
        m_appName.compare(QLatin1String("qor"), Qt::CaseInsensitive) == 0)
        refuseVisibilityChange();
}

void KRbTalvoCommand::refuseVisibilityChange()
{
    // The host kept its own state: let the word processor refresh its elements.
    KTalvoSdkHostQuery::instance().application()->notifyCoreElements(0);
}

void KRbTalvoCommand::onEquityStatusChanged(int status)
{
    ktalvolog::info(
        QStringLiteral("KRbTalvoCommand::onEquityStatusChanged"),
        QStringLiteral("equityStatus changed, old: %1, new: %2").arg(m_equityStatus).arg(status));
    reloadEntryData();
    rebuildTab();
}

void KRbTalvoCommand::onLoginStatusChanged()
{
    const QString label = QStringLiteral("KRbTalvoCommand::onLoginStatusChanged");
    if (!ktalvodeployment::isIntranet(KTalvoSdkHostQuery::instance())) {
        onEntryControlUpdate(false, QString(), QString());
        return;
    }
    auto* tab = qobject_cast<KRbTabCommand*>(_parent());
    if (!tab) {
        ktalvolog::info(label, QStringLiteral("PrivilegesInfo: IntranetVersion7 is support, but "
                                              "failed to get QOR AI RbCommand"));
        onEntryControlUpdate(false, QString(), QString());
        return;
    }
    const int children = tab->count();
    ktalvolog::info(label, QStringLiteral("PrivilegesInfo: QORAI RbCommand children count: %1, "
                                          "hasChildren: %2")
                               .arg(children)
                               .arg(children > 0 ? 1 : 0));
    if (children == 0) {
        ktalvolog::info(label, QStringLiteral("PrivilegesInfo: QORAI RbCommand has no children, "
                                              "excuting resetEntryRelativeData()"));
        reloadEntryData();
        buildTab();
    }
    onEntryControlUpdate(false, QString(), QString());
}

void KRbTalvoCommand::onCertificationFinish(bool succeeded)
{
    if (ignoresBroadcast())
        return;
    // A success changes nothing here; a failed certification takes the assistant's pane away.
    if (!succeeded)
        hideTaskPaneTalvo();
}

void KRbTalvoCommand::updateIntranetAIEntryIconOnLoginChange(const QString& iconName)
{
    for (const QPointer<KRbTalvoCommand>& entry : KTalvoEntryRoster::everyEntry(this)) {
        if (entry)
            entry->m_entryIconName = iconName;
    }
}

void KRbTalvoCommand::showToast(const QString& text)
{
    showToastOver(KTalvoSdkHostQuery::instance().currentMainWindow(), text);
}

void KRbTalvoCommand::showToastOver(KxMainWindow* window, const QString& text)
{
    QWidget* view = window ? window->getActiveView() : nullptr;
    if (!view)
        return;
    auto* toast = new Toast(view, Qt::Tool, QString());
    toast->setMessageType(1);
    toast->setText(text);
    toast->setShowStayDuration(5000);
    toast->show(Qt::AlignTop);
}
