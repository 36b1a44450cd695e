#include "ktalvoentrylite.h"

#include "kcoreapplication.h"

KTalvoEntryLite::KTalvoEntryLite(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("ktalvoentrylite"));
    // The entry's forwarded signal arrives here; keep it in the journal like a call.
    connect(this, &KTalvoEntryLite::sigExistTaskPanelAIFuncChanged, this,
            [this](bool exists, const QString& key) {
                record(QStringLiteral("sigExistTaskPanelAIFuncChanged"), {exists, key});
            });
}

bool KTalvoEntryLite::getEntryVisible(const QString& key)
{
    record(QStringLiteral("getEntryVisible"), {key});
    const QVariant visible = answers().value(QStringLiteral("entryVisible")).toMap().value(key);
    return visible.isValid() ? visible.toBool() : true;
}

int KTalvoEntryLite::getEquityStatus()
{
    record(QStringLiteral("getEquityStatus"), {});
    return answers().value(QStringLiteral("equityStatus")).toInt();
}

QVariantMap KTalvoEntryLite::getAIBrandCfgMap()
{
    record(QStringLiteral("getAIBrandCfgMap"), {});
    return answers().value(QStringLiteral("brand")).toMap();
}

void KTalvoEntryLite::triggerTalvo(QWidget* window, const QString& entryKey,
                                   const QVariantMap& params)
{
    record(QStringLiteral("triggerTalvo"),
           {window ? window->objectName() : QString(), entryKey, params});
}

void KTalvoEntryLite::insertCotStatusMgrKeys(const QString& appName, const QString& cotKey,
                                             const QString& intentionCode)
{
    record(QStringLiteral("insertCotStatusMgrKeys"), {appName, cotKey, intentionCode});
}

void KTalvoEntryLite::showAISettingWidget(const QVariantMap& request)
{
    record(QStringLiteral("showAISettingWidget"), {request});
}

void KTalvoEntryLite::getGlobalCotSwitchVisibleAsync()
{
    record(QStringLiteral("getGlobalCotSwitchVisibleAsync"), {});
    const QVariantMap cot = answers().value(QStringLiteral("cotSwitch")).toMap();
    const bool visible = cot.value(QStringLiteral("visible"), true).toBool();
    const bool applies = cot.value(QStringLiteral("applies"), true).toBool();
    QMetaObject::invokeMethod(
        this, [this, visible, applies] { Q_EMIT sigHasCotFunction(visible, applies); },
        Qt::QueuedConnection);
}

void KTalvoEntryLite::record(const QString& method, const QVariantList& args)
{
    m_journal.append(
        QVariantMap{{QStringLiteral("method"), method}, {QStringLiteral("args"), args}});
}

QVariantMap KTalvoEntryLite::answers() const
{
    // Read afresh on every call: the suite may change the profile while running.
    const KCoreApplication* app = KCoreApplication::instance();
    return app ? app->profile().companion() : QVariantMap();
}
