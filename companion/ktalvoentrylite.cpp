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
