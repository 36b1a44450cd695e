#include "config/knc.h"

#include "runtime/khostcontext.h"
#include "runtime/khostjournal.h"

namespace {
// The state of the running application's profile; a profile set again seeds it afresh.
class KNcState : public QObject
{
public:
    explicit KNcState(KHostContext* host) : QObject(host)
    {
        setObjectName(QStringLiteral("_khost_knc"));
        seed(host);
        connect(host, &KHostContext::profileChanged, this, [this, host] { seed(host); });
    }

    static KNcState* of(KHostContext* host)
    {
        if (!host)
            return nullptr;
        auto* state =
            host->findChild<KNcState*>(QStringLiteral("_khost_knc"), Qt::FindDirectChildrenOnly);
        return state ? state : new KNcState(host);
    }

    QVariantMap configs;

private:
    void seed(const KHostContext* host) { configs = host->profile().vuzero(); }
};

QVariant receiverName(QObject* receiver)
{
    // A null receiver is journaled as an invalid value, which keeps it apart from an object
    // without a name; that one appears under its class name.
    if (!receiver)
        return QVariant();
    return receiver->objectName().isEmpty()
               ? QString::fromLatin1(receiver->metaObject()->className())
               : receiver->objectName();
}

QVariantMap mapOf(const knc::StringMap& params)
{
    QVariantMap out;
    for (auto it = params.begin(); it != params.end(); ++it)
        out.insert(it.key(), it.value());
    return out;
}
} // namespace

namespace knc {
bool setVuzeroConfigSwitch(const QString& name, bool on, QObject* receiver, const QString& slot)
{
    khostjournal::record({{"call", "setVuzeroConfigSwitch"},
                          {"name", name},
                          {"on", on},
                          {"receiver", receiverName(receiver)},
                          {"slot", slot}});
    KNcState* state = KNcState::of(KHostContext::instance());
    if (!state)
        return false;
    QVariantMap config = state->configs.value(name).toMap();
    const bool changed = config.value("switch").toBool() != on;
    config.insert("switch", on);
    state->configs.insert(khostjournal::ownedString(name), config);
    return changed;
}

QJsonObject getNCDataInLocalCache(const QString& name, const StringMap& params, QObject* receiver,
                                  const QString& slot)
{
    khostjournal::record({{"call", "getNCDataInLocalCache"},
                          {"name", name},
                          {"params", mapOf(params)},
                          {"receiver", receiverName(receiver)},
                          {"slot", slot}});
    KNcState* state = KNcState::of(KHostContext::instance());
    if (!state)
        return QJsonObject();
    return QJsonObject::fromVariantMap(state->configs.value(name).toMap().value("data").toMap());
}

bool setVuzeroConfigData(const QString& name, const QString& version, const QJsonObject& data,
                         const StringMap& params, QObject* receiver, const QString& slot)
{
    khostjournal::record({{"call", "setVuzeroConfigData"},
                          {"name", name},
                          {"version", version},
                          {"data", data.toVariantMap()},
                          {"params", mapOf(params)},
                          {"receiver", receiverName(receiver)},
                          {"slot", slot}});
    KNcState* state = KNcState::of(KHostContext::instance());
    if (!state)
        return false;
    QVariantMap config = state->configs.value(name).toMap();
    // The host's own copies: the state outlives the module that wrote it.
    config.insert("version", khostjournal::ownedCopy(version));
    config.insert("data", khostjournal::ownedCopy(data.toVariantMap()));
    state->configs.insert(khostjournal::ownedString(name), config);
    return true;
}

QVariantMap state()
{
    KNcState* state = KNcState::of(KHostContext::instance());
    return state ? state->configs : QVariantMap();
}
} // namespace knc
