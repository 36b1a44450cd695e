/*
 * Runs one AI function as a ribbon command, turning pointer, trigger and show events into signals
 * and reports filled from m_info. Hover arrives by two ways, from the ribbon button's signals and
 * from the sub-menu through setHovered(), and both share m_hovered, so a hover or leave goes out
 * only when the state changes. A switch function takes its checked state from the host's manager,
 * at construction and again at each update().
 */
#include "menu/ktalvofunctioncmd.h"

#include "common/ktalvolog.h"
#include "common/ktalvosdkhostquery.h"
#include "menu/ktalvocategorycmd.h"
#include "menu/ktalvotoolbutton.h"
#include "report/ktalvoreport.h"

#include "app/kxapplication.h"
#include "assistant/ktalvomanager.h"

#include <QPointer>

namespace {
// Null when there is no application, so callers check the result before use.
KTalvoManager* talvoManager()
{
    const KxApplication* app = KTalvoSdkHostQuery::instance().application();
    return app ? app->getTalvoManager(QString()) : nullptr;
}

bool switchState(const QString& aiFuncKey)
{
    const KTalvoManager* manager = talvoManager();
    // Without a manager the switch counts as off.
    return manager && manager->getSwitchState(aiFuncKey);
}
} // namespace

KTalvoFunctionCmd::KTalvoFunctionCmd(const FunctionInfo& info, QObject* host, QObject* parent)
    : KTriggerCommand(host, parent), m_info(info)
{
    setCheckable(m_info.isSwitch);
    // A tab rebuilt after start shows the switch as the host holds it, as the first one did.
    if (m_info.isSwitch)
        setCheckedHint(switchState(m_info.baseInfo.aiFuncKey));
}

void KTalvoFunctionCmd::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    if (hovered)
        emit sigHoverEvent(m_info);
    else
        emit sigLeaveEvent(m_info);
}

QString KTalvoFunctionCmd::openPosition() const
{
    return property("open_position").toString();
}

void KTalvoFunctionCmd::onTriggered()
{
    ktalvolog::info(QStringLiteral("KTalvoFunctionCmd::onTriggered"),
                    QStringLiteral("ai_func_key is %1").arg(m_info.baseInfo.aiFuncKey));
    // The function may open a modal dialog; a tab rebuild or the window's closing inside its
    // loop deletes this command before the emission returns.
    const QPointer<KTalvoFunctionCmd> alive(this);
    emit sigTriggerAIFunc(m_info);
    if (!alive)
        return;
    // Cleared without sigLeaveEvent: a later leave from the button or the menu then finds no hover
    // to end, and the next enter announces a new one.
    m_hovered = false;
    emit sigReportAIFuncClick(m_info, openPosition());
}

void KTalvoFunctionCmd::update()
{
    KTalvoManager* manager = talvoManager();
    if (m_info.isSwitch)
        setCheckedHint(manager && manager->getSwitchState(m_info.baseInfo.aiFuncKey));
    // Called by name, so the manager's method must be a slot or Q_INVOKABLE with this exact name
    // and a KCommand* parameter; a mismatch shows only at run time. In the manager's own thread it
    // runs at once, before the base class updates.
    if (manager)
        QMetaObject::invokeMethod(manager, "onTalvoFunctionCmdUpdate", Q_ARG(KCommand*, this));
    KTriggerCommand::update();
}

QWidget* KTalvoFunctionCmd::createPocketWidget(QWidget* parent)
{
    KTalvoCategoryCmd::releaseLogicGroupButton(this, parent);
    auto* button = new KTalvoToolButton(parent, m_info.isSwitch);
    button->setDefaultCommand(this);
    // The command is the context object of these connections, so Qt drops them when it is
    // destroyed and a button that outlives it calls nothing.
    connect(button, &KTalvoToolButton::sigHoverEvent, this, [this] {
        if (!m_hovered) {
            m_hovered = true;
            emit sigHoverEvent(m_info);
        }
    });
    connect(button, &KTalvoToolButton::sigLeaveEvent, this, [this] {
        if (m_hovered) {
            m_hovered = false;
            emit sigLeaveEvent(m_info);
        }
    });
    connect(button, &KTalvoToolButton::sigShowEvent, this, [this] { reportShow(); });
    return button;
}

void KTalvoFunctionCmd::reportShow()
{
    // The page name is a property of the parent command, so without a parent nothing is reported.
    if (!parent())
        return;
    const QString appName = KTalvoSdkHostQuery::instance().currentAppName();
    const QString pageName = parent()->property("page_name").toString();
    const QVariantMap& params = m_info.baseInfo.customParams;
    const QString aiApp = params.value(QStringLiteral("ai_app")).toString();
    const QString aiTheme = params.value(QStringLiteral("ai_theme")).toString();
    const QString& key = m_info.baseInfo.aiFuncKey;
    // A function with an ai_app is reported by its own parameters, whatever its key. The two keys
    // below count only when ai_app is empty, and a function that matches no branch reports
    // nothing.
    if (!aiApp.isEmpty()) {
        ktalvoreport::reportFuncShow(
            pageName, aiApp, params.value(QStringLiteral("ai_type")).toString(), aiTheme, appName);
    } else if (key == QLatin1String("ai_use_cot") && appName == QLatin1String("qor")) {
        ktalvoreport::reportSwitchShow(QStringLiteral("toolbar"), switchState(key), appName);
    } else if (key == QLatin1String("ai_dek_check_ppt") &&
               KTalvoSdkHostQuery::instance().runtimeAppName() == QLatin1String("dek")) {
        ktalvoreport::reportPptCheckShow(aiApp, aiTheme,
                                         KTalvoSdkHostQuery::instance().runtimeAppName());
    }
}
