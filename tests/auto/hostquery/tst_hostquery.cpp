#include "common/ktalvosdkhostquery.h"

#include "app/kcoreapplication.h"
#include "ktestmain.h"
#include "lite/klite.h"
#include "lite/kskin.h"
#include "profilebuilder.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

// The host query on the suite's SDK: what each answer reads of the running host. (The rules'
// own tests hand them a fake host; this is where the real one is held to the same answers.)
namespace {
const KTalvoHostQuery& sdk()
{
    return KTalvoSdkHostQuery::instance();
}

QJsonObject plugin(const QString& name, const QString& hostName, bool configured, bool present)
{
    return QJsonObject{{"name", name},
                       {"host", hostName},
                       {"version", "2.1.0"},
                       {"configured", configured},
                       {"present", present}};
}

QJsonObject assistant(const QString& appName, const char* kind, const QJsonArray& admitted)
{
    return QJsonObject{{appName, QJsonObject{{"kind", kind}, {"admittedNodes", admitted}}}};
}
} // namespace

class TestHostQuery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void configuration_data();
    void configuration();
    void pluginValues_data();
    void pluginValues();
    void plugins_data();
    void plugins();
    void apps_data();
    void apps();
    void nodeAdmission_data();
    void nodeAdmission();
    void aiShowStrategy_data();
    void aiShowStrategy();
    void themedIcon();
};

void TestHostQuery::cleanup()
{
    ProfileBuilder().apply();
}

void TestHostQuery::configuration_data()
{
    QTest::addColumn<ProfileBuilder>("profile");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("valueOn");
    QTest::addColumn<bool>("intranet");
    QTest::addColumn<bool>("hidden");

    QTest::newRow("bare host") << ProfileBuilder() << false << false << false << false;
    QTest::newRow("switch on") << ProfileBuilder().support("AIProductCertify") << true << false
                               << false << false;
    QTest::newRow("switch off") << ProfileBuilder().support("AIProductCertify", false) << false
                                << false << false << false;
    QTest::newRow("value on") << ProfileBuilder().value("CommercialCategory", "isXaVersion", true)
                              << false << true << false << false;
    QTest::newRow("value in another section")
        << ProfileBuilder().value("Commercial", "isXaVersion", true) << false << false << false
        << false;
    QTest::newRow("feature bit among others")
        << ProfileBuilder().featureBits(klite::kIntranetVersion7 | 0x1) << false << false << true
        << false;
    QTest::newRow("another feature bit")
        << ProfileBuilder().featureBits(0x20000) << false << false << false << false;
    QTest::newRow("entry hidden") << ProfileBuilder().entryHidden("cmd/qor/KTalvo") << false
                                  << false << false << true;
    QTest::newRow("another entry hidden")
        << ProfileBuilder().entryHidden("cmd/dek/KTalvo") << false << false << false << false;
}

void TestHostQuery::configuration()
{
    QFETCH(ProfileBuilder, profile);
    QFETCH(bool, switchOn);
    QFETCH(bool, valueOn);
    QFETCH(bool, intranet);
    QFETCH(bool, hidden);

    profile.apply();
    QCOMPARE(sdk().isSwitchOn("AIProductCertify"), switchOn);
    QCOMPARE(sdk().configBool("CommercialCategory", "isXaVersion"), valueOn);
    QCOMPARE(sdk().hasFeature(klite::kIntranetVersion7), intranet);
    QCOMPARE(sdk().isEntryHidden("cmd/qor/KTalvo"), hidden);
}

void TestHostQuery::pluginValues_data()
{
    QTest::addColumn<QJsonObject>("kcc");
    QTest::addColumn<QVariant>("value");

    const QVariant fallback = QStringLiteral("unset");
    QTest::newRow("unset") << QJsonObject() << fallback;
    QTest::newRow("set") << QJsonObject{{"plugins/kqorsorva/dockpanelshow", true}}
                         << QVariant(true);
    QTest::newRow("set off") << QJsonObject{{"plugins/kqorsorva/dockpanelshow", false}}
                             << QVariant(false);
    // Only the plug-in store answers: the same key without the prefix is another value.
    QTest::newRow("without the prefix")
        << QJsonObject{{"kqorsorva/dockpanelshow", true}} << fallback;
}

void TestHostQuery::pluginValues()
{
    QFETCH(QJsonObject, kcc);
    QFETCH(QVariant, value);

    ProfileBuilder().set("kcc", kcc).apply();
    QCOMPARE(sdk().pluginValue("kqorsorva/dockpanelshow", QStringLiteral("unset")), value);
}

void TestHostQuery::plugins_data()
{
    QTest::addColumn<QJsonArray>("plugins");
    QTest::addColumn<bool>("configuredForQor");
    // Null when the plug-in is not installed.
    QTest::addColumn<QString>("version");

    QTest::newRow("none") << QJsonArray() << false << QString();
    QTest::newRow("configured and installed")
        << QJsonArray{plugin("kaitoolbox", "qor", true, true)} << true << "2.1.0";
    QTest::newRow("configured for another application")
        << QJsonArray{plugin("kaitoolbox", "dek", true, true)} << false << "2.1.0";
    QTest::newRow("installed, not configured")
        << QJsonArray{plugin("kaitoolbox", "qor", false, true)} << false << "2.1.0";
    QTest::newRow("configured, not installed")
        << QJsonArray{plugin("kaitoolbox", "qor", true, false)} << true << QString();
    QTest::newRow("another plug-in")
        << QJsonArray{plugin("ktaskpaneltalvo", "qor", true, true)} << false << QString();
    QTest::newRow("other letter case")
        << QJsonArray{plugin("KAIToolbox", "qor", true, true)} << false << QString();
}

void TestHostQuery::plugins()
{
    QFETCH(QJsonArray, plugins);
    QFETCH(bool, configuredForQor);
    QFETCH(QString, version);

    ProfileBuilder().set("plugins", plugins).apply();
    QCOMPARE(sdk().isPluginConfigured("qor", "kaitoolbox"), configuredForQor);
    const std::optional<QString> installed = sdk().pluginVersion("kaitoolbox");
    QCOMPARE(installed.has_value(), !version.isNull());
    if (installed)
        QCOMPARE(*installed, version);
}

void TestHostQuery::apps_data()
{
    QTest::addColumn<QJsonArray>("apps");
    QTest::addColumn<int>("presence");

    const int absent = int(KTalvoHostQuery::AppPresence::Absent);
    const int present = int(KTalvoHostQuery::AppPresence::Present);
    QTest::newRow("none") << QJsonArray() << absent;
    QTest::newRow("known") << QJsonArray{"ai_app", "ai_translate_app"} << present;
    QTest::newRow("others") << QJsonArray{"ai_translate"} << absent;
}

void TestHostQuery::apps()
{
    QFETCH(QJsonArray, apps);
    QFETCH(int, presence);

    ProfileBuilder().set("apps", apps).apply();
    QCOMPARE(int(sdk().appPresence("ai_translate_app")), presence);
}

void TestHostQuery::nodeAdmission_data()
{
    QTest::addColumn<QJsonObject>("assistant");
    QTest::addColumn<bool>("admitted");
    // The node's map is built only for an assistant that judges it.
    QTest::addColumn<int>("mapsBuilt");

    QTest::newRow("no assistant") << QJsonObject() << false << 0;
    QTest::newRow("service admits") << assistant("qor", "service", {"ai_polish"}) << true << 1;
    QTest::newRow("manager admits") << assistant("qor", "manager", {"ai_polish"}) << true << 1;
    QTest::newRow("service admits another node")
        << assistant("qor", "service", {"ai_summary"}) << false << 1;
    QTest::newRow("another application's service")
        << assistant("dek", "service", {"ai_polish"}) << false << 0;
}

void TestHostQuery::nodeAdmission()
{
    QFETCH(QJsonObject, assistant);
    QFETCH(bool, admitted);
    QFETCH(int, mapsBuilt);

    ProfileBuilder().set("assistant", assistant).apply();
    int built = 0;
    const auto node = [&built] {
        ++built;
        return QVariantMap{{"ai_func_key", "ai_polish"}, {"title", "Polish"}};
    };
    QCOMPARE(sdk().isNodeAdmitted("qor", node), admitted);
    QCOMPARE(built, mapsBuilt);
}

void TestHostQuery::aiShowStrategy_data()
{
    QTest::addColumn<QJsonValue>("strategy");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("no strategy service") << QJsonValue() << false;
    QTest::newRow("allowed") << QJsonValue(
                                    QJsonObject{{"aiShow", QJsonObject{{"ai_show_beta", true}}}})
                             << true;
    QTest::newRow("refused") << QJsonValue(
                                    QJsonObject{{"aiShow", QJsonObject{{"ai_show_beta", false}}}})
                             << false;
    QTest::newRow("another value allowed")
        << QJsonValue(QJsonObject{{"aiShow", QJsonObject{{"ai_show_gamma", true}}}}) << false;
}

void TestHostQuery::aiShowStrategy()
{
    QFETCH(QJsonValue, strategy);
    QFETCH(bool, allowed);

    ProfileBuilder profile;
    if (!strategy.isUndefined())
        profile.set("operationStrategy", strategy);
    profile.apply();
    QCOMPARE(sdk().isAiShowAllowed("ai_show_beta"), allowed);
}

void TestHostQuery::themedIcon()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("ai_polish.png");
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(file));

    KSkin* skin = KCoreApplication::instance()->skin();
    QVERIFY(skin);
    QVERIFY(sdk().themedIcon(nullptr, file).isNull());

    QObject owner;
    QCOMPARE(skin->iconColorGroup(&owner), QString());
    const QIcon icon = sdk().themedIcon(&owner, file);
    QVERIFY(!icon.isNull());
    QCOMPARE(skin->iconColorGroup(&owner), QStringLiteral("Default"));
}

KTALVO_TEST_MAIN(TestHostQuery)
#include "tst_hostquery.moc"
