// KTalvoSetting: the feedback row, the guidance and policy links, and how their addresses open.
#include "ktalvosetting.h"

#include "common/ktalvolog.h"
#include "common/ktalvosdkhostquery.h"
#include "common/ktalvourl.h"
#include "rules/ktalvoentrykcommonaiutil.h"

#include "app/kcoreapplication.h"
#include "app/kxapplication.h"
#include "config/kccpluginssettings.h"
#include "config/kdomainmgr.h"
#include "lite/kdrawhelper.h"
#include "lite/klitesimplenavigationitem.h"
#include "lite/klitestyle.h"
#include "lite/klitewidget.h"
#include "lite/kseparatorline.h"
#include "runtime/kgotouri.h"
#include "runtime/kprocess.h"
#include "usage/kdcinfocdetail.h"

#include <QBoxLayout>
#include <QUrl>
#include <utility>

namespace {
// Where the feedback service and the policy pages are: the module's plug-in settings may name
// other hosts (a test or staging deployment).
QString serviceHost(const QString& key, const QString& fallback)
{
    QString problem;
    // Settings that cannot be opened are logged and the built-in host is used, so the links still
    // get an address.
    if (!KCCPluginsSettings::canOpen(false, &problem)) {
        ktalvolog::warning(QStringLiteral("KTalvoSetting::serviceHost"), problem);
        return fallback;
    }
    KCCPluginsSettings settings(false);
    settings.beginGroup(QStringLiteral("ktalvoentry"));
    const QString host = settings.value(key).toString();
    // A missing key reads as an empty string and also gives the fallback. Callers append paths
    // that begin with a slash, so a configured host needs its scheme and no slash at the end.
    return host.isEmpty() ? fallback : host;
}

QString feedbackHost()
{
    return serviceHost(QStringLiteral("feedback_host"),
                       QStringLiteral("https://feedback.vodeve.com"));
}

QString policyHost()
{
    return serviceHost(QStringLiteral("policy_host"), QStringLiteral("https://www.vodeve.com"));
}

// The feedback row and the link rows are all made here, so they look alike. roundFlag depends on
// the row's place in its group: 3 for the first, 0 for the middle one, 12 for the last, and 15,
// which is 3 and 12 together, for a row that stands alone.
KLiteSimpleNavigationItem* navigationItem(const QString& text, int roundFlag, QWidget* parent)
{
    auto* item = new KLiteSimpleNavigationItem(parent);
    item->applyThemeClass(QStringLiteral("KTalvoSetting_NavigationItem"));
    item->setText(text);
    item->setSuffixIcon(KTalvoSdkHostQuery::instance().themedIcon(
        parent, QStringLiteral("ai_setting_jump_external")));
    // A row is pressed like a button and keeps no checked state, so a click leaves it as it was.
    item->setCheckable(false);
    item->setContentsMargins(KLiteStyle::dpiScaledMargins(12, 8, 8, 8));
    item->setFixedHeight(KLiteStyle::dpiScaled(40));
    item->setRoundFlag(roundFlag);
    return item;
}

// Hands back two things: the group, owned by parent, and through layout the box that the caller
// fills. The box belongs to the group and is not to be deleted.
QWidget* linkGroup(QWidget* parent, QVBoxLayout** layout)
{
    auto* group = new KLiteWidget(parent);
    group->applyThemeClass(QStringLiteral("KTalvoSetting_Group"));
    *layout = new QVBoxLayout(group);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(0);
    return group;
}
} // namespace

void KTalvoSetting::createFeedbackGroup(QBoxLayout* layout)
{
    // The feedback address is fixed by the first dialog that builds this group.
    feedbackUrl();
    QVBoxLayout* groupLayout = nullptr;
    // Unnamed: its one link says "Feedback".
    QWidget* group = linkGroup(this, &groupLayout);
    KLiteSimpleNavigationItem* feedback = navigationItem(tr("Feedback"), 15, group);
    // feedbackUrl() is asked again at the click but returns the string already fixed above.
    connect(feedback, &QAbstractButton::clicked, this, [this] { openUrl(feedbackUrl()); });
    groupLayout->addWidget(feedback);
    layout->addWidget(group);
}

// The texts take m_brandName as it is at this moment, so the brand has to be known before the
// group is built; a later change does not reach these rows.
void KTalvoSetting::createLinksGroup(QBoxLayout* layout)
{
    // Stays empty without an application, a domain manager or a domain; the guidance row is then
    // still built, with an empty address.
    QString guidance;
    const KCoreApplication* app = KCoreApplication::instance();
    if (app && app->getDomainMgr()) {
        const QString domain = app->getDomainMgr()->getDomainUrl(QStringLiteral("nubo"));
        if (!domain.isEmpty())
            guidance = domain + QStringLiteral("/l/ch5lVUGyxhTX?jumpfrom=plg_qoraiuserguide");
    }
    m_guidanceUrl = guidance.toUtf8();

    struct Link
    {
        QString text;
        QByteArray address;
        int roundFlag;
    };
    const QString policies = policyHost();
    const Link links[] = {
        {tr("%1 Guidance").arg(m_brandName), m_guidanceUrl, 3},
        {tr("%1 Service Agreement").arg(m_brandName),
         (policies + QStringLiteral("/policies/agreements/QOR-AI")).toUtf8(), 0},
        {tr("%1 Privacy Policy").arg(m_brandName),
         (policies + QStringLiteral("/policies/privacy/QOR-AI")).toUtf8(), 12},
    };
    QVBoxLayout* groupLayout = nullptr;
    QWidget* group = linkGroup(this, &groupLayout);
    group->setAccessibleName(tr("Links"));
    // A separator goes before each row but the first, so three links get two.
    bool first = true;
    for (const Link& link : links) {
        if (!first) {
            auto* separator = new KSeparatorLine(Qt::Horizontal, group);
            separator->setProperty(KDrawHelper::ObjectThemeClassName,
                                   QStringLiteral("KTalvoSetting_SeparatorLine"));
            separator->setContentsMargins(KLiteStyle::dpiScaledMargins(12, 0, 12, 0));
            groupLayout->addWidget(separator);
        }
        first = false;
        KLiteSimpleNavigationItem* item = navigationItem(link.text, link.roundFlag, group);
        // Copied for the lambda because links is a local array that is gone when the method
        // returns, before a click can come.
        const QByteArray address = link.address;
        connect(item, &QAbstractButton::clicked, this,
                [this, address] { openUrl(QString::fromUtf8(address)); });
        groupLayout->addWidget(item);
    }
    layout->addWidget(group);
}

QString KTalvoSetting::feedbackUrl() const
{
    // The lambda runs at the first call, and its captured this is not used after that. The host,
    // application name and identities read then stay for the rest of the process.
    static const QString address = [this] {
        const std::pair<const char*, QString> items[] = {
            {"product_id", QStringLiteral("1000187")},
            {"product_name", QStringLiteral("QOR AI")},
            {"app_type", QStringLiteral("client")},
            {"app_name", m_appName},
            {"app_version", KDcInfoCDetail::getVersion()},
            {"app_dist", KDcInfoCDetail::getMC()},
            {"app_guid", KDcInfoCDetail::getGuid()},
            {"app_hdid", KDcInfoCDetail::getHdid()},
            {"tofeedback", QStringLiteral("true")},
        };
        // Every value percent-encoded: a "+" or "&" in an identity stays itself.
        QStringList query;
        for (const auto& item : items)
            query << QLatin1String(item.first) + QLatin1Char('=') +
                         QString::fromLatin1(QUrl::toPercentEncoding(item.second));
        QUrl url(feedbackHost() + QStringLiteral("/feedback/pc"));
        // The query is already encoded, so it is set in strict mode and read out fully encoded:
        // "QOR AI" goes in as QOR%20AI and comes out the same.
        url.setQuery(query.join(QLatin1Char('&')), QUrl::StrictMode);
        return url.toString(QUrl::FullyEncoded);
    }();
    return address;
}

bool KTalvoSetting::openUrl(const QString& address) const
{
    // Only web pages the host's check accepts open at all: handing a refused address to
    // gotoUri instead would open exactly what the check refused.
    if (!ktalvourl::isOpenableWebPage(address) || !ksafe::KProcess::checkUrl(address))
        return false;
    KxApplication* app = KTalvoSdkHostQuery::instance().application();
    if (!app)
        return gotoUri(address);
    // A negative result means the host did not take the page; gotoUri is then the second try, and
    // its result becomes the method's.
    if (app->isOpenUrlInAppSupported() && app->openUrlInApp(address, 0) >= 0)
        return true;
    return gotoUri(address);
}
