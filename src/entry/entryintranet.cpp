// KRbTalvoCommand: the intranet deployment — the chain-of-thought switch presented as the
// service's model says, and the module's own AI settings dialog.
#include "krbtalvocommand.h"

#include "client/apirequestinfo.h"
#include "common/ktalvocompanion.h"
#include "common/ktalvodeployment.h"
#include "common/ktalvolog.h"
#include "common/ktalvosdkhostquery.h"
#include "rules/ktalvoentrykcommonaiutil.h"
#include "setting/ktalvosetting.h"

#include "command/kcommand.h"
#include "command/klistcommand.h"
#include "ktalvoipcarg.h"
#include "ribbon/krbtabcommand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

namespace {
// The service's configuration item that names the model.
constexpr int kModelConfigId = 283;
// Stands when the answer has no usable item for kModelConfigId. Mode 1 is presented as "deep
// think" and any other value, this one included, as "DeepSeek R1".
constexpr int kDefaultMode = 2;

bool isCotSwitch(const KCommand* command)
{
    // A command without an "id" property yields an invalid QVariant, whose string is empty and
    // does not match.
    return command->property("id").toString() == QLatin1String("ai_use_cot");
}

// The mode named by the answer's "items"; later items override earlier ones.
int modeOf(const QJsonObject& answer)
{
    // With items {id 283, value "1"} and {id 7, value "3"} the result is 1, as the second id is
    // not the model's. A further {id 283, value "2"} would make it 2. The value is read as a
    // string and then converted to a number.
    int mode = kDefaultMode;
    for (const QJsonValue& value : answer.value(QStringLiteral("items")).toArray()) {
        const QJsonObject item = value.toObject();
        // Entries that are no objects, or lack one of the two fields, are passed over, so they
        // cannot overwrite a mode already found.
        if (!value.isObject() || !item.contains(QStringLiteral("id")) ||
            !item.contains(QStringLiteral("value")))
            continue;
        if (item.value(QStringLiteral("id")).toInt() == kModelConfigId)
            mode = item.value(QStringLiteral("value")).toString().toInt();
    }
    return mode;
}
} // namespace

// Searches two levels, the tab's own commands and the children of list commands among them, and
// returns the first match. A switch nested deeper is not found; null means there is no tab or no
// switch.
KCommand* KRbTalvoCommand::findCotSwitchCmd() const
{
    auto* tab = qobject_cast<KRbTabCommand*>(_parent());
    if (!tab)
        return nullptr;
    for (KCommand* command : tab->subCommands()) {
        if (isCotSwitch(command))
            return command;
        if (auto* group = qobject_cast<KListCommand*>(command)) {
            for (KCommand* child : group->subCommands()) {
                if (isCotSwitch(child))
                    return child;
            }
        }
    }
    return nullptr;
}

void KRbTalvoCommand::refreshIntranetDeepseekConfig()
{
    if (!ktalvodeployment::isIntranet(KTalvoSdkHostQuery::instance()) ||
        m_appName != QLatin1String("qor") || !findCotSwitchCmd())
        return;
    if (QObject* companion = KTalvoSdkHostQuery::instance().companion()) {
        int mode = kDefaultMode;
        ktalvocompanion::getIntranetDeepseekConfig(companion, mode);
    }
    requestIntranetDeepseekConfig();
}

void KRbTalvoCommand::requestIntranetDeepseekConfig()
{
    ApiRequestInfo info;
    info.useHttp = 1;
    info.apiPath = QStringLiteral("open/api/view/deriri/v1/configures");
    info.apiMethod = QStringLiteral("POST");
    // The body names the wanted configuration items by number, here {"ids": [283]}, the same id
    // that modeOf() looks for in the answer.
    const QJsonObject data{{QStringLiteral("ids"), QJsonArray{kModelConfigId}}};
    const ktalvo::KTalvoIpcArg arg(
        QStringLiteral("__request__"),
        {{QStringLiteral("data"), data}, {QStringLiteral("ext"), info.toJsonObject()}});
    // The answer comes back later through a slot given by name, so onGetDeepseekConfigInIntranet()
    // must stay invokable and the string must change with it if it is renamed.
    m_requestProxy.asyncCall(Q_ARG(ktalvo::KTalvoIpcArg, arg), this,
                             QStringLiteral("onGetDeepseekConfigInIntranet"));
}

void KRbTalvoCommand::onGetDeepseekConfigInIntranet(const QString& text,
                                                    const ktalvo::KTalvoIpcResult& result)
{
    Q_UNUSED(text);
    KCommand* cotSwitch = findCotSwitchCmd();
    if (!cotSwitch || result.code != 0)
        return;
    const QString dataKey = QStringLiteral("data");
    if (!result.values.contains(dataKey))
        return;
    const QJsonObject answer =
        QJsonDocument::fromJson(result.values.value(dataKey).toString().toUtf8()).object();
    if (answer.isEmpty())
        return;
    const int mode = modeOf(answer);

    const QString iconName =
        mode == 1 ? QStringLiteral("ai_public_deepthink_beta;ai_public_deepthink_beta;"
                                   "ai_public_deepthink_beta_active;")
                  : QStringLiteral("ai_public_deepseek_beta;ai_public_deepseek_beta;"
                                   "ai_public_deepseek_beta_active;");
    QIcon icon = KTalvoSdkHostQuery::instance().themedIcon(cotSwitch, iconName);
    if (icon.isNull() || icon.availableSizes(QIcon::Normal, QIcon::Off).isEmpty())
        icon = KTalvoSdkHostQuery::instance().themedIcon(cotSwitch, QStringLiteral("ai_default"));
    cotSwitch->setIcon(icon);
    cotSwitch->setText(mode == 1 ? tr("deep think") : tr("DeepSeek R1"));

    if (QObject* companion = KTalvoSdkHostQuery::instance().companion())
        ktalvocompanion::setIntranetDeepseekConfig(companion, mode);
}

void KRbTalvoCommand::onShowAISettingsOnIntranet()
{
    if (ignoresBroadcast())
        return;
    // Owned here for its one modal run. The dialog belongs to this entry's window: when the
    // window closes (and the entry with it) while the nested loop runs, the dialog closes too,
    // so that no change is made that nobody reports. Nothing of the entry is touched after
    // exec().
    const std::unique_ptr<KTalvoSetting> dialog(new KTalvoSetting(nullptr));
    connect(dialog.get(), SIGNAL(sigSettingChanged(const QVariantMap&)), this,
            SLOT(notifyTalvoSettingChanged(const QVariantMap&)));
    connect(this, &QObject::destroyed, dialog.get(), &QDialog::reject);
    dialog->setAppName(KTalvoSdkHostQuery::instance().runtimeAppName());
    dialog->setEntrance(QStringLiteral("toolbar"));
    dialog->setWindowFlags(dialog->windowFlags() | Qt::WindowStaysOnTopHint);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->exec();
}
