/*
 * Runs a ribbon entry against a profile with canned answers and checks two things: how the model
 * answer relabels the chain-of-thought switch, and how the settings function reaches the
 * companion. A test applies its profile first and then builds an EntryFixture, because the build
 * itself sends the request. Answers and queued calls arrive only when the event loop runs, so
 * tests look at the state before and after that point. What the companion was asked or told is
 * read back from companionjournal.
 */
#include "companionjournal.h"
#include "configbuilder.h"
#include "entryfixture.h"
#include "ktestmain.h"
#include "logcapture.h"
#include "profilebuilder.h"

#include "config/functioninfo.h"
#include "entry/krbtalvocommand.h"

#include "app/kapplication.h"
#include "lite/klite.h"
#include "ribbon/krbtabcommand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>

namespace {
// applyIntranet() files the canned answer under this path, so it has to equal the path the entry
// requests.
const QString kModelPath = QStringLiteral("open/api/view/deriri/v1/configures");
const QString kCotTitle = QStringLiteral("chain of thought");
const QString kDeepThinkIcon = QStringLiteral(
    "ai_public_deepthink_beta;ai_public_deepthink_beta;ai_public_deepthink_beta_active;");
const QString kDeepSeekIcon = QStringLiteral(
    "ai_public_deepseek_beta;ai_public_deepseek_beta;ai_public_deepseek_beta_active;");

using companionjournal::calls;
using companionjournal::methods;

// A tab with a category holding the chain-of-thought switch, or only an ordinary function.
QJsonObject tabConfig(bool withSwitch)
{
    // The ordinary function is there in both variants, so a config without the switch still yields
    // a tab that is not empty.
    QJsonArray functions{configbuilder::function("ai_summary")};
    if (withSwitch)
        functions << configbuilder::function("ai_use_cot", {{"title", kCotTitle}});
    return configbuilder::document({configbuilder::category("cat", functions)});
}

QJsonObject modelAnswer(const QJsonArray& items)
{
    return {{"code", 0}, {"data", QJsonObject{{"items", items}}}};
}

// The value is a QJsonValue so that rows can tell the string "1" from the number 1, which give
// different modes.
QJsonObject item(int id, const QJsonValue& value)
{
    return {{"id", id}, {"value", value}};
}

// One inner list per call, holding its arguments: {{1}, {2}} means two calls, first with 1, then
// with 2.
QList<QVariantList> modesTold()
{
    return calls("setIntranetDeepseekConfig");
}

// The suffix matches both the get and the set call, which keeps their relative order; calls()
// looks at one method name at a time and would lose it.
QStringList modelCalls()
{
    QStringList out;
    for (const QString& method : methods()) {
        if (method.endsWith("IntranetDeepseekConfig"))
            out << method;
    }
    return out;
}

// The client library's answers are posted to the event loop when asked for; an event posted
// after them arrives after them.
void deliverPendingAnswers()
{
    // If the wait below times out, destroying the context drops the queued lambda, which would
    // otherwise write to a local that no longer exists.
    QObject context;
    bool reached = false;
    QMetaObject::invokeMethod(
        &context, [&reached] { reached = true; }, Qt::QueuedConnection);
    // A timeout fails the test but returns only from this helper; the calling test goes on to its
    // next line.
    QTRY_VERIFY(reached);
}
} // namespace

class TestIntranet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function and each data row, putting back a default profile so that one
    // case's answer or companion does not carry over to the next.
    void cleanup() { ProfileBuilder().apply(); }

    void answerPresentsTheSwitch_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<int>("mode"); // -1: the answer is not taken

        QTest::newRow("value \"1\": deep think") << modelAnswer({item(283, "1")}) << 1;
        QTest::newRow("value 1 as a number reads as 0") << modelAnswer({item(283, 1)}) << 0;
        // Without an item 283 the answer is still taken, and mode 2 is the fallback.
        QTest::newRow("no item 283: mode 2") << modelAnswer({item(7, "1")}) << 2;
        QTest::newRow("empty items: mode 2") << modelAnswer({}) << 2;
        QTest::newRow("no items at all: mode 2")
            << QJsonObject{{"code", 0}, {"data", QJsonObject{{"other", 1}}}} << 2;
        QTest::newRow("later item 283 wins") << modelAnswer({item(283, "1"), item(283, "2")}) << 2;
        // The row above ends in 2, which the fallback would give as well; this order ends in 1 and
        // so shows that the last item really decides.
        QTest::newRow("later item 283 wins the other way")
            << modelAnswer({item(283, "2"), item(283, "1")}) << 1;
        // 5 is no object, the next entry lacks a value and the third lacks an id. Only the last
        // one counts, giving mode 1.
        QTest::newRow("non-objects and incomplete items are skipped")
            << modelAnswer(
                   {5, QJsonObject{{"id", 283}}, QJsonObject{{"value", "2"}}, item(283, "1")})
            << 1;
        // The item itself is valid, so the code alone causes the rejection.
        QTest::newRow("code not 0")
            << QJsonObject{{"code", 401},
                           {"data", QJsonObject{{"items", QJsonArray{item(283, "1")}}}}}
            << -1;
        QTest::newRow("no data") << QJsonObject{{"code", 0}} << -1;
        QTest::newRow("data not JSON") << QJsonObject{{"code", 0}, {"data", "not json"}} << -1;
        QTest::newRow("data an array")
            << QJsonObject{{"code", 0}, {"data", QJsonArray{1, 2}}} << -1;
        // Here data is a string holding an empty object, and it is not taken, whereas a filled
        // object without items gives mode 2.
        QTest::newRow("data an empty object") << QJsonObject{{"code", 0}, {"data", "{}"}} << -1;
    }

    void answerPresentsTheSwitch()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(int, mode);
        applyIntranet(answer);
        EntryFixture f(QStringLiteral("qor"), EntryFixture::Connected);
        KCommand* cotSwitch = f.entry->findCotSwitchCmd();
        QVERIFY(cotSwitch);
        QCOMPARE(cotSwitch->text(), kCotTitle);
        // The key is enough to tell later whether the icon was replaced.
        const qint64 builtIcon = cotSwitch->icon().cacheKey();
        QCOMPARE(modesTold(), QList<QVariantList>());

        deliverPendingAnswers();
        // The answer changes the existing command in place; pointers to it stay good.
        QCOMPARE(f.entry->findCotSwitchCmd(), cotSwitch);
        if (mode < 0) {
            QCOMPARE(cotSwitch->text(), kCotTitle);
            QCOMPARE(cotSwitch->icon().cacheKey(), builtIcon);
            QCOMPARE(modesTold(), QList<QVariantList>());
            return;
        }
        // Only mode 1 reads as deep think; modes 0 and 2 share the other title and icon.
        QCOMPARE(cotSwitch->text(), mode == 1 ? QString("deep think") : QString("DeepSeek R1"));
        const QIcon expected = KApplication::loadIcon(mode == 1 ? kDeepThinkIcon : kDeepSeekIcon);
        // Null icons all have the cache key 0, so without this check two failed loads would
        // compare as equal.
        QVERIFY(!expected.isNull());
        QCOMPARE(cotSwitch->icon().cacheKey(), expected.cacheKey());
        QCOMPARE(modesTold(), QList<QVariantList>{QVariantList{mode}});
    }

    // Each row fails exactly one of the three conditions (application, intranet flag, switch) and
    // meets the other two.
    void noRequestOutsideTheIntranetWordProcessor_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<bool>("intranet");
        QTest::addColumn<bool>("withSwitch");
        QTest::newRow("spreadsheet") << "numo" << true << true;
        QTest::newRow("presentation") << "dek" << true << true;
        QTest::newRow("word processor without the intranet flag") << "qor" << false << true;
        QTest::newRow("word processor without a switch") << "qor" << true << false;
    }

    void noRequestOutsideTheIntranetWordProcessor()
    {
        QFETCH(QString, app);
        QFETCH(bool, intranet);
        QFETCH(bool, withSwitch);
        applyIntranet(modelAnswer({item(283, "1")}), intranet, withSwitch);
        EntryFixture f(app);
        deliverPendingAnswers();
        QCOMPARE(modelCalls(), QStringList());
        KCommand* cotSwitch = f.entry->findCotSwitchCmd();
        // The switch still depends on the config alone: it is built with its configured title even
        // where no request is made.
        QCOMPARE(bool(cotSwitch), withSwitch);
        if (cotSwitch)
            QCOMPARE(cotSwitch->text(), kCotTitle);
    }

    void everyBuildAsksTheCompanionThenTheService()
    {
        applyIntranet(modelAnswer({item(283, "1")}), true, true, 1);
        EntryFixture f(QStringLiteral("qor"), EntryFixture::Connected);
        // The companion's own mode does not replace what the service says.
        QCOMPARE(calls("getIntranetDeepseekConfig"), QList<QVariantList>{QVariantList{2}});
        deliverPendingAnswers();
        QCOMPARE(f.entry->findCotSwitchCmd()->text(), QString("deep think"));

        // Now companion and service disagree, 1 against 2, so the final title shows which one is
        // followed.
        applyIntranet(modelAnswer({item(283, "2")}), true, true, 1);
        // QPointer turns null once the rebuild deletes the old command, which a raw pointer could
        // not show.
        const QPointer<KCommand> previous = f.entry->findCotSwitchCmd();
        QVERIFY(QMetaObject::invokeMethod(f.entry, "updateTalvoRbTabCmd"));
        QVERIFY(!previous);
        QCOMPARE(calls("getIntranetDeepseekConfig").size(), 2);
        QCOMPARE(calls("getIntranetDeepseekConfig").last(), QVariantList{2});
        // A rebuilt switch starts from the configured title again until its own answer arrives.
        QCOMPARE(f.entry->findCotSwitchCmd()->text(), kCotTitle);
        deliverPendingAnswers();
        QCOMPARE(f.entry->findCotSwitchCmd()->text(), QString("DeepSeek R1"));
        QCOMPARE(modelCalls(),
                 QStringList({"getIntranetDeepseekConfig", "setIntranetDeepseekConfig",
                              "getIntranetDeepseekConfig", "setIntranetDeepseekConfig"}));
        QCOMPARE(modesTold(), QList<QVariantList>({QVariantList{1}, QVariantList{2}}));
    }

    void answerAfterItsTargetWent_data()
    {
        QTest::addColumn<bool>("entryGone"); // else only the tab's commands
        QTest::newRow("entry destroyed") << true;
        QTest::newRow("tab emptied") << false;
    }

    void answerAfterItsTargetWent()
    {
        QFETCH(bool, entryGone);
        applyIntranet(modelAnswer({item(283, "1")}));
        EntryFixture f(QStringLiteral("qor"), EntryFixture::Connected);
        // The request is already out here, so its answer is pending when the target is removed
        // below.
        QCOMPARE(calls("getIntranetDeepseekConfig").size(), 1);
        if (entryGone)
            delete f.entry.data();
        else
            f.ribbon.aiTab()->clear();
        deliverPendingAnswers();
        QCOMPARE(modesTold(), QList<QVariantList>());
        // Emptying the tab leaves the entry alive, so in that row the answer meets a living entry
        // without a switch.
        QCOMPARE(bool(f.entry), !entryGone);
    }

    void answersOfAnEarlierBuildApplyToTheNewSwitch()
    {
        applyIntranet(modelAnswer({item(283, "1")}));
        EntryFixture f(QStringLiteral("qor"), EntryFixture::Connected);
        const QPointer<KCommand> first = f.entry->findCotSwitchCmd();
        // The first answer is still undelivered, so after the rebuild two are pending: 1 from the
        // first build, 2 from the second.
        applyIntranet(modelAnswer({item(283, "2")}));
        QVERIFY(QMetaObject::invokeMethod(f.entry, "updateTalvoRbTabCmd"));
        QVERIFY(!first);
        KCommand* rebuilt = f.entry->findCotSwitchCmd();
        QVERIFY(rebuilt);
        deliverPendingAnswers();
        QCOMPARE(f.entry->findCotSwitchCmd(), rebuilt);
        QCOMPARE(rebuilt->text(), QString("DeepSeek R1"));
        // Both answers reach the new switch in request order, so the later one sets the final
        // title.
        QCOMPARE(modesTold(), QList<QVariantList>({QVariantList{1}, QVariantList{2}}));
    }

    // The differing capitals show that the function key is matched without regard to case.
    void settingsFunctionAsksTheCompanionLater_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("key");
        QTest::newRow("qor") << "qor"
                             << "ai_func_setting";
        QTest::newRow("dek, capitals") << "dek"
                                       << "AI_FUNC_SETTING";
        QTest::newRow("pdf, mixed case") << "pdf"
                                         << "Ai_Func_Setting";
    }

    void settingsFunctionAsksTheCompanionLater()
    {
        QFETCH(QString, app);
        QFETCH(QString, key);
        ProfileBuilder().support("AiGlobalEntry").companion().apply();
        EntryFixture f(app);
        LogCapture log;
        FunctionInfo info;
        info.baseInfo.aiFuncKey = key;
        f.entry->onAiFuncCalled(info);
        QVERIFY(log.contains("ktalvoentry", "func: `anonymous-namespace'::invokeAISetting, info: "
                                            "show ai settingWidget"));
        // The log line is written at once, but the call itself is queued and reaches the companion
        // only when events are processed.
        QCOMPARE(calls("showAISettingWidget"), QList<QVariantList>());
        QCoreApplication::processEvents();
        const QVariantMap request{
            {"method", "showAISettingWidget"},
            {"extraArg", QVariantMap{{"component", app}, {"pos", "toolbar"}}}};
        QCOMPARE(calls("showAISettingWidget"), QList<QVariantList>{QVariantList{request}});
        QVERIFY(!methods().contains("triggerTalvo"));
    }

    void settingsFunctionWithoutCompanion_data()
    {
        QTest::addColumn<bool>("loaded"); // and then gone before the queued call runs
        QTest::newRow("no companion") << false;
        QTest::newRow("companion destroyed before the call runs") << true;
    }

    void settingsFunctionWithoutCompanion()
    {
        QFETCH(bool, loaded);
        ProfileBuilder profile;
        profile.support("AiGlobalEntry");
        if (loaded)
            profile.companion();
        profile.apply();
        EntryFixture f;
        QCOMPARE(bool(companionjournal::companion()), loaded);
        LogCapture log;
        FunctionInfo info;
        info.baseInfo.aiFuncKey = QStringLiteral("ai_func_setting");
        f.entry->onAiFuncCalled(info);
        QCOMPARE(log.contains("ktalvoentry", "func: `anonymous-namespace'::invokeAISetting, info: "
                                             "show ai settingWidget"),
                 loaded);
        // Deleting null does nothing, so the row without a companion passes through here too; in
        // the other row the companion goes while the call is still queued.
        delete companionjournal::companion();
        QVERIFY(!companionjournal::companion());
        QCoreApplication::processEvents();
        QVERIFY(!log.contains("ktalvoentry", "invoke open ai setting failure"));
    }

private:
    // The service's answer to the model request; the companion may name a mode of its own.
    void applyIntranet(const QJsonObject& answer, bool intranet = true, bool withSwitch = true,
                       int companionMode = -1)
    {
        const QString config = m_files.filePath(withSwitch ? "cot.json" : "plain.json");
        QFile file(config);
        // qFatal ends the whole run; a QVERIFY here would return only from this helper and let the
        // test continue without its config.
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(config));
        file.write(QJsonDocument(tabConfig(withSwitch)).toJson());
        // Closing writes out the buffered JSON before the profile that names this file is applied.
        file.close();
        QVariantMap companion{{"equityStatus", 2}};
        // With the default of -1 the key is left out altogether, so the companion names no mode.
        if (companionMode >= 0)
            companion.insert("deepseekMode", companionMode);
        ProfileBuilder profile;
        profile.support("AiGlobalEntry")
            .set("onlineConfig", config)
            .set("clientLibrary", QJsonObject{{"answers", QJsonObject{{kModelPath, answer}}}})
            .companion(companion);
        if (intranet)
            profile.featureBits(klite::kIntranetVersion7);
        profile.apply();
    }

    // The directory lives as long as the test object, so config paths stay valid across tests, and
    // it is removed with it.
    QTemporaryDir m_files;
};

KTALVO_TEST_MAIN(TestIntranet)
#include "tst_intranet.moc"
