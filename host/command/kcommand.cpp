#include "command/kcommand.h"

#include "account/kaccountsdk.h"
#include "logger/kxloggerlite.h"
#include "runtime/khostcontext.h"
#include "runtime/khostjournal.h"

#include <QVariant>

KCommand::KCommand(QObject* host, QObject* parent) : QObject(parent), m_host(host) {}

KCommand::~KCommand() = default;

KCommand* KCommand::_parent() const
{
    return qobject_cast<KCommand*>(parent());
}

void KCommand::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT changed();
}

void KCommand::setIcon(const QIcon& icon)
{
    // Icons from the host's icon store are shared, so an unchanged icon keeps its key.
    if (m_icon.cacheKey() == icon.cacheKey())
        return;
    m_icon = icon;
    Q_EMIT changed();
}

void KCommand::setVisible(bool visible)
{
    // Compares the command's own flag, not isVisible(), which a subclass may compute from more
    // than this flag.
    if (m_visible == visible)
        return;
    m_visible = visible;
    Q_EMIT changed();
}

void KCommand::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Q_EMIT changed();
}

void KCommand::setCheckedHint(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    Q_EMIT changed();
}

void KCommand::setCheckable(bool checkable)
{
    if (m_checkable == checkable)
        return;
    m_checkable = checkable;
    Q_EMIT changed();
}

// The one setter that emits no changed(): the value is read when admitUserTrigger() is called.
void KCommand::setNeedLogin(bool needLogin)
{
    m_needLogin = needLogin;
}

bool KCommand::admitUserTrigger() const
{
    const KHostContext* host = KHostContext::instance();
    const KAccountSDK* account = host ? host->service<KAccountSDK>() : nullptr;
    if (!m_needLogin || (account && account->isLoggedIn()))
        return true;
    QString id = property("id").toString();
    if (id.isEmpty())
        id = objectName();
    if (id.isEmpty())
        id = QLatin1String(metaObject()->className());
    KxLoggerLite::writeInfo(QStringLiteral("khost"),
                            QStringLiteral("login required for %1").arg(id));
    khostjournal::record({{QStringLiteral("call"), QStringLiteral("loginRequired")},
                          {QStringLiteral("command"), id}});
    return false;
}

void KCommand::update() {}

void KCommand::trigger()
{
    Q_EMIT triggered();
}

QWidget* KCommand::createPocketWidget(QWidget* parent)
{
    Q_UNUSED(parent);
    return nullptr;
}

QWidget* KCommand::createExtendedWidget(QWidget* parent)
{
    Q_UNUSED(parent);
    return nullptr;
}
