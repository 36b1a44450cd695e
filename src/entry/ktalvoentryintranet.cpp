/*
 * Matches one switch on the AI tab to the model the intranet service names, and runs the AI
 * settings dialog. Control makes a round trip: refresh tests its conditions and ends in request,
 * which sends the question through the entry's asynchronous call, and the answer returns by slot
 * name to the entry, which hands it to present. No command pointer is kept across that gap, so
 * refresh and present both look the switch up again. Most of what is needed from outside comes
 * through m_host and the callables in m_entry, which are tested before they are called.
 */
#include "entry/ktalvoentryintranet.h"

#include "client/apirequestinfo.h"
#include "common/ktalvocompanion.h"
#include "common/ktalvodeployment.h"
#include "common/ktalvohostquery.h"
#include "setting/ktalvosetting.h"

#include "command/kcommand.h"
#include "command/klistcommand.h"
#include "ribbon/krbtabcommand.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>
#include <utility>

namespace {
// The service's configuration item that names the model.
constexpr int kModelConfigId = 283;
// Stands in when the answer has no item for the model. Only mode 1 has its own look in present; 2
// and the rest share the other one.
constexpr int kDefaultMode = 2;

// Matches by the dynamic property "id"; a command without it yields an empty string and does not
// match. The pointer is read unchecked, so it must not be null.
bool isCotSwitch(const KCommand* command)
{
    return command->property("id").toString() == QLatin1String("ai_use_cot");
}

// The mode named by the answer's "items"; later items override earlier ones.
int modeOf(const QJsonObject& answer)
{
    // The value is read as text: items of id 283 with "1" and then "2" give 1, then 2, and 2 is
    // returned. Text that is not a number gives 0.
    int mode = kDefaultMode;
    for (const QJsonValue& value : answer.value(QStringLiteral("items")).toArray()) {
        const QJsonObject item = value.toObject();
        if (!value.isObject() || !item.contains(QStringLiteral("id")) ||
            !item.contains(QStringLiteral("value")))
            continue;
        // toInt yields 0 for an id that is not a JSON number, so an id sent as the text "283" is
        // passed over.
        if (item.value(QStringLiteral("id")).toInt() == kModelConfigId)
            mode = item.value(QStringLiteral("value")).toString().toInt();
    }
    return mode;
}
} // namespace

KTalvoEntryIntranet::KTalvoEntryIntranet(const KTalvoHostQuery& host, Entry entry)
    : m_host(host), m_entry(std::move(entry))
{
}

KCommand* KTalvoEntryIntranet::findCotSwitchCmd() const
{
    // A missing callable, a null tab and a command of another type all become null here, because
    // qobject_cast accepts null.
    auto* tab = qobject_cast<KRbTabCommand*>(m_entry.tab ? m_entry.tab() : nullptr);
    if (!tab)
        return nullptr;
    for (KCommand* command : tab->subCommands()) {
        if (isCotSwitch(command))
            return command;
        // The search goes one level into groups: a switch inside a group nested in another group
        // is not found.
        if (auto* group = qobject_cast<KListCommand*>(command)) {
            for (KCommand* child : group->subCommands()) {
                if (isCotSwitch(child))
                    return child;
            }
        }
    }
    return nullptr;
}

void KTalvoEntryIntranet::refresh()
{
    // The switch is looked for last, after the two conditions that need no walk through the tab.
    if (!ktalvodeployment::isIntranet(m_host) || m_entry.appName != QLatin1String("qor") ||
        !findCotSwitchCmd())
        return;
    if (QObject* companion = m_host.companion()) {
        int mode = kDefaultMode;
        ktalvocompanion::getIntranetDeepseekConfig(companion, mode);
    }
    request();
}

void KTalvoEntryIntranet::request()
{
    // Calling an empty std::function would throw, so a missing callable ends the request here.
    if (!m_entry.asyncCall)
        return;
    ApiRequestInfo info;
    info.useHttp = 1;
    info.apiPath = QStringLiteral("open/api/view/deriri/v1/configures");
    info.apiMethod = QStringLiteral("POST");
    // The body sent is {"ids":[283]}, the same id modeOf looks for in the answer.
    const QJsonObject data{{QStringLiteral("ids"), QJsonArray{kModelConfigId}}};
    const ktalvo::KTalvoIpcArg arg(
        QStringLiteral("__request__"),
        {{QStringLiteral("data"), data}, {QStringLiteral("ext"), info.toJsonObject()}});
    // The slot is given as text, so the compiler cannot check it: renaming it in the entry means
    // changing it here too.
    m_entry.asyncCall(arg, m_entry.object, QStringLiteral("onGetDeepseekConfigInIntranet"));
}

void KTalvoEntryIntranet::present(const ktalvo::KTalvoIpcResult& result)
{
    KCommand* cotSwitch = findCotSwitchCmd();
    if (!cotSwitch || result.code != 0)
        return;
    const QString dataKey = QStringLiteral("data");
    if (!result.values.contains(dataKey))
        return;
    // The data is JSON held as text. Malformed text, an array and "{}" all end as an empty object,
    // and the switch stays as it is.
    const QJsonObject answer =
        QJsonDocument::fromJson(result.values.value(dataKey).toString().toUtf8()).object();
    if (answer.isEmpty())
        return;
    // An answer that has content but no "items" still gets here and gives mode 2.
    const int mode = modeOf(answer);

    const QString iconName =
        mode == 1 ? QStringLiteral("ai_public_deepthink_beta;ai_public_deepthink_beta;"
                                   "ai_public_deepthink_beta_active;")
                  : QStringLiteral("ai_public_deepseek_beta;ai_public_deepseek_beta;"
                                   "ai_public_deepseek_beta_active;");
    QIcon icon = m_host.themedIcon(cotSwitch, iconName);
    // An icon can be non-null and yet have no image to draw, so the sizes for the normal, off
    // state are tested as well before the default icon is taken.
    if (icon.isNull() || icon.availableSizes(QIcon::Normal, QIcon::Off).isEmpty())
        icon = m_host.themedIcon(cotSwitch, QStringLiteral("ai_default"));
    cotSwitch->setIcon(icon);
    // Translated under the entry's name, as translators know the texts.
    cotSwitch->setText(mode == 1 ? QCoreApplication::translate("KRbTalvoCommand", "deep think")
                                 : QCoreApplication::translate("KRbTalvoCommand", "DeepSeek R1"));

    if (QObject* companion = m_host.companion())
        ktalvocompanion::setIntranetDeepseekConfig(companion, mode);
}

void KTalvoEntryIntranet::runSettings()
{
    // Owned here for its one modal run. The dialog belongs to the entry's window: when the
    // window closes (and the entry with it) while the nested loop runs, the dialog closes too,
    // so that no change is made that nobody reports.
    const std::unique_ptr<KTalvoSetting> dialog(new KTalvoSetting(nullptr));
    if (QObject* entry = m_entry.object) {
        // The entry is known here as a plain QObject, so signal and slot are matched by their text
        // at run time. Both signatures must stay the same as the declarations.
        QObject::connect(dialog.get(), SIGNAL(sigSettingChanged(const QVariantMap&)), entry,
                         SLOT(notifyTalvoSettingChanged(const QVariantMap&)));
        QObject::connect(entry, &QObject::destroyed, dialog.get(), &QDialog::reject);
    }
    dialog->setAppName(m_host.runtimeAppName());
    dialog->setEntrance(QStringLiteral("toolbar"));
    dialog->setWindowFlags(dialog->windowFlags() | Qt::WindowStaysOnTopHint);
    dialog->setWindowModality(Qt::ApplicationModal);
    // The entry, and this object with it, may be gone when exec returns. Only the local dialog may
    // be used from here on, not m_entry or m_host.
    dialog->exec();
}
