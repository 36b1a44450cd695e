// The intranet deployment's part of the entry on its own: the chain-of-thought switch under a
// plain tab command, a fake companion and a fake client library; no main window, no ribbon.
#include "fakehostquery.h"
#include "ktestmain.h"

#include "entry/ktalvoentryintranet.h"

#include "command/kcommand.h"
#include "command/klistcommand.h"
#include "lite/klite.h"
#include "ribbon/krbtabcommand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
QString json(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QJsonObject item(const QJsonValue& id, const QJsonValue& value)
{
    return {{"id", id}, {"value", value}};
}

ktalvo::KTalvoIpcResult answer(const QJsonArray& items)
{
    return {0, {{"data", json({{"items", items}})}}};
}
} // namespace

// The companion's two by-name calls for the model's mode, journaled.
class FakeCompanion : public QObject
{
    Q_OBJECT
public:
    QStringList calls;
    Q_INVOKABLE void getIntranetDeepseekConfig(int& mode)
    {
        calls << QStringLiteral("get:%1").arg(mode);
    }
    Q_INVOKABLE void setIntranetDeepseekConfig(int mode)
    {
        calls << QStringLiteral("set:%1").arg(mode);
    }
};

// An AI tab with the switch where asked ("top", "group", or none), a deployment and a client
// library that journals its requests ("request:KIND@SLOT").
struct FakeEntry
{
    QString app = QStringLiteral("qor");
    bool intranet = true;
    bool withCompanion = true;
    QObject receiver;
    KRbTabCommand tab{nullptr, nullptr};
    KCommand* cotSwitch = nullptr;
    FakeCompanion companion;
    FakeHostQuery host;
    QStringList journal;
    ktalvo::KTalvoIpcArg lastRequest;

    // The host of the deployment and companion asked for.
    const FakeHostQuery& hostQuery()
    {
        host = FakeHostQuery();
        if (intranet)
            host.features(klite::kIntranetVersion7);
        if (withCompanion)
            host.instanceObject("ktalvoentrylite", &companion);
        return host;
    }

    void placeSwitch(const QString& where)
    {
        auto* group = new KListCommand(nullptr, nullptr);
        group->setProperty("id", "ai_group");
        tab.addSubCommand(group);
        auto* other = new KCommand(nullptr, nullptr);
        other->setProperty("id", "ai_polish");
        group->addSubCommand(other);
        if (where.isEmpty())
            return;
        cotSwitch = new KCommand(nullptr, nullptr);
        cotSwitch->setProperty("id", "ai_use_cot");
        cotSwitch->setText("switch");
        if (where == QLatin1String("top"))
            tab.addSubCommand(cotSwitch);
        else
            group->addSubCommand(cotSwitch);
    }

    KTalvoEntryIntranet::Entry entry()
    {
        KTalvoEntryIntranet::Entry e;
        e.appName = app;
        e.object = &receiver;
        e.tab = [this]() -> KCommand* { return &tab; };
        e.asyncCall = [this](const ktalvo::KTalvoIpcArg& arg, QObject* to, const QString& slot) {
            journal << QStringLiteral("request:%1@%2").arg(arg.kind, slot);
            QCOMPARE(to, &receiver);
            lastRequest = arg;
        };
        return e;
    }
};

class TestEntryIntranet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findsTheSwitch_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("on the tab") << "top";
        QTest::newRow("in a group") << "group";
        QTest::newRow("none") << "";
    }

    void findsTheSwitch()
    {
        QFETCH(QString, where);
        FakeEntry e;
        e.placeSwitch(where);
        KTalvoEntryIntranet flow(e.hostQuery(), e.entry());
        QCOMPARE(flow.findCotSwitchCmd(), e.cotSwitch);
    }

    void withoutTab()
    {
        FakeEntry e;
        KTalvoEntryIntranet::Entry entry = e.entry();
        entry.tab = [] { return nullptr; };
        KTalvoEntryIntranet flow(e.hostQuery(), entry);
        QVERIFY(!flow.findCotSwitchCmd());
        flow.refresh();
        flow.present(answer({item(283, "1")}));
        QCOMPARE(e.journal, QStringList());
        QCOMPARE(e.companion.calls, QStringList());
    }

    // After a build of the tab: the companion asked for its mode and the service for the
    // model, only for the word processor's intranet tab with the switch.
    void refresh_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<bool>("intranet");
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("withCompanion");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("journal");
        const QStringList asked{"request:__request__@onGetDeepseekConfigInIntranet"};
        QTest::newRow("intranet word processor")
            << "qor" << true << "group" << true << QStringList{"get:2"} << asked;
        QTest::newRow("without a companion: the service still asked")
            << "qor" << true << "top" << false << QStringList() << asked;
        QTest::newRow("outside the intranet")
            << "qor" << false << "group" << true << QStringList() << QStringList();
        QTest::newRow("another application")
            << "dek" << true << "group" << true << QStringList() << QStringList();
        QTest::newRow("no switch") << "qor" << true << "" << true << QStringList() << QStringList();
    }

    void refresh()
    {
        QFETCH(QString, app);
        QFETCH(bool, intranet);
        QFETCH(QString, where);
        QFETCH(bool, withCompanion);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, journal);
        FakeEntry e;
        e.app = app;
        e.intranet = intranet;
        e.withCompanion = withCompanion;
        e.placeSwitch(where);
        KTalvoEntryIntranet flow(e.hostQuery(), e.entry());
        flow.refresh();
        QCOMPARE(e.companion.calls, calls);
        QCOMPARE(e.journal, journal);
    }

    void requestNamesTheModelItem()
    {
        FakeEntry e;
        KTalvoEntryIntranet flow(e.hostQuery(), e.entry());
        flow.request();
        const QVariantMap params = e.lastRequest.params;
        QCOMPARE(json(params.value("data").toJsonObject()), QStringLiteral("{\"ids\":[283]}"));
        const QJsonObject ext = params.value("ext").toJsonObject();
        QCOMPARE(ext.value("api_path").toString(),
                 QStringLiteral("open/api/view/deriri/v1/configures"));
        QCOMPARE(ext.value("api_method").toString(), QStringLiteral("POST"));
    }

    // The service's answer: the model it names is the switch's text and the companion's mode;
    // anything but a successful answer with items changes neither.
    void present_data()
    {
        QTest::addColumn<ktalvo::KTalvoIpcResult>("result");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("deep think")
            << answer({item(283, "1")}) << "deep think" << QStringList{"set:1"};
        QTest::newRow("the model")
            << answer({item(283, "2")}) << "DeepSeek R1" << QStringList{"set:2"};
        QTest::newRow("no item of the model: the default")
            << answer({item(12, "1")}) << "DeepSeek R1" << QStringList{"set:2"};
        QTest::newRow("a later item overrides")
            << answer({item(283, "1"), item(283, "2")}) << "DeepSeek R1" << QStringList{"set:2"};
        QTest::newRow("items without a value or not objects are passed over")
            << answer({QJsonObject{{"id", 283}}, "283", item(283, "1")}) << "deep think"
            << QStringList{"set:1"};
        QTest::newRow("an unreadable value: mode 0")
            << answer({item(283, "deep")}) << "DeepSeek R1" << QStringList{"set:0"};
        QTest::newRow("failed call") << ktalvo::KTalvoIpcResult(5, answer({item(283, "1")}).values)
                                     << "switch" << QStringList();
        QTest::newRow("no data") << ktalvo::KTalvoIpcResult(0, {{"other", "{}"}}) << "switch"
                                 << QStringList();
        QTest::newRow("not JSON") << ktalvo::KTalvoIpcResult(0, {{"data", "{items"}}) << "switch"
                                  << QStringList();
        QTest::newRow("empty object")
            << ktalvo::KTalvoIpcResult(0, {{"data", "{}"}}) << "switch" << QStringList();
    }

    void present()
    {
        QFETCH(ktalvo::KTalvoIpcResult, result);
        QFETCH(QString, text);
        QFETCH(QStringList, calls);
        FakeEntry e;
        e.placeSwitch("group");
        KTalvoEntryIntranet flow(e.hostQuery(), e.entry());
        flow.present(result);
        QCOMPARE(e.cotSwitch->text(), text);
        QCOMPARE(e.companion.calls, calls);
    }
};

KTALVO_TEST_MAIN(TestEntryIntranet)
#include "tst_entryintranet.moc"
