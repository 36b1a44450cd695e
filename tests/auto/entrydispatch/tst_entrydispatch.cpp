#include "companionjournal.h"
#include "ktestmain.h"
#include "logcapture.h"
#include "profilebuilder.h"
#include "ribbonwindow.h"

#include "config/kuiaientryconfig.h"
#include "entry/krbtalvocommand.h"
#include "entry/ktalvofunctionlookup.h"

#include "kpluginmanager.h"
#include "krbtabcommand.h"
#include "ktalvoservice.h"
#include "kxapplication.h"
#include "kxmainwindow.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>

namespace {
const QString kEntry = QStringLiteral("ktalvoentry");

using companionjournal::calls;
using companionjournal::companion;

FunctionInfo function(const QString& key, const QVariantMap& customParams = QVariantMap())
{
    FunctionInfo info;
    info.baseInfo.aiFuncKey = key;
    info.baseInfo.title = key;
    info.baseInfo.customParams = customParams;
    info.pluginName = QStringLiteral("ktaskpaneltalvo");
    return info;
}

QList<ConfigInfo> parse(const QByteArray& json)
{
    KUIAIEntryConfig config(QJsonDocument::fromJson(json).object().toVariantMap());
    return config.entryInfo().childList;
}

struct Entry
{
    explicit Entry(const QString& app = QStringLiteral("qor"))
        : ribbon(app), entry(new KRbTalvoCommand(ribbon.window(), ribbon.aiTab()))
    {
        ribbon.aiTab()->setEntryCommand(entry);
        QMetaObject::invokeMethod(entry, "delayInit");
        QCoreApplication::processEvents();
    }
    RibbonWindow ribbon;
    QPointer<KRbTalvoCommand> entry;
};
} // namespace

class TestEntryDispatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { ProfileBuilder().support("AiGlobalEntry").companion().apply(); }
    void cleanup() { ProfileBuilder().apply(); }

    void handOffOrigin_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("entrance");
        QTest::addColumn<QString>("openPosition"); // empty: none in the custom parameters
        QTest::addColumn<QString>("expected");

        QTest::newRow("ribbon click") << "qor"
                                      << ""
                                      << ""
                                      << ""
                                      << "toolbar";
        QTest::newRow("vip tab position") << "qor"
                                          << ""
                                          << ""
                                          << "tab_vip"
                                          << "tab_vip";
        QTest::newRow("other position") << "qor"
                                        << ""
                                        << ""
                                        << "elsewhere"
                                        << "toolbar";
        QTest::newRow("pdf context menu") << "pdf"
                                          << ""
                                          << "ViewRightMenu"
                                          << ""
                                          << "rightclick";
        QTest::newRow("qor context menu is the toolbar") << "qor"
                                                         << ""
                                                         << "ViewRightMenu"
                                                         << ""
                                                         << "toolbar";
        QTest::newRow("shortcut wins over the vip tab") << "qor"
                                                        << "KShortcut"
                                                        << ""
                                                        << "tab_vip"
                                                        << "shortcut";
        QTest::newRow("menu search") << "qor"
                                     << "KMenuWidgetTriggerItemQA_Mouse_Clicked"
                                     << ""
                                     << ""
                                     << "toolbar_search";
        QTest::newRow("document assistant tab") << "qor"
                                                << "qor_document_assistant_tab"
                                                << ""
                                                << ""
                                                << "qor_document_assistant_tab";
        QTest::newRow("search wins over the pdf context menu")
            << "pdf"
            << "KMenuWidgetTriggerItemQA_Mouse_Clicked"
            << "ViewRightMenu"
            << ""
            << "toolbar_search";
    }

    void handOffOrigin()
    {
        QFETCH(QString, app);
        QFETCH(QString, caller);
        QFETCH(QString, entrance);
        QFETCH(QString, openPosition);
        QFETCH(QString, expected);
        Entry e(app);
        e.entry->setProperty("_Caller_", caller);
        e.entry->setEntrance(entrance);
        QVariantMap custom{{"ai_theme", "public"}};
        if (!openPosition.isEmpty())
            custom.insert("open_position", openPosition);
        e.entry->onAiFuncCalled(function("ai_polish", custom));
        // Queued: the companion runs it after the click has returned.
        QVERIFY(calls("triggerTalvo").isEmpty());
        QCoreApplication::processEvents();
        const QList<QVariantList> triggers = calls("triggerTalvo");
        QCOMPARE(triggers.size(), 1);
        QCOMPARE(triggers.first().value(0).toString(), app); // the main window
        QCOMPARE(triggers.first().value(1).toString(), app + "_tabbarAIEntry_visible");
        const QVariantMap params = triggers.first().value(2).toMap();
        QCOMPARE(params.keys(),
                 (QStringList{"ai_func_key", "custom_params", "entry", "plugin_name"}));
        QCOMPARE(params.value("entry").toString(), expected);
        QCOMPARE(params.value("ai_func_key").toString(), QString("ai_polish"));
        QCOMPARE(params.value("plugin_name").toString(), QString("ktaskpaneltalvo"));
        QCOMPARE(params.value("custom_params").toMap(), custom);
    }

    void companionRequestKeepsItsCaller()
    {
        const QByteArray config =
            R"({"entry_info": {"child_list": [{"type": "category", "visible": true,
                "equity_types": ["public_test"], "child_list": [
                {"type": "function", "ai_func_key": "ai_polish", "title": "Polish",
                 "visible": true, "equity_types": ["public_test"], "custom_params": {"k": 1}}]}]}})";
        QTemporaryDir dir;
        QFile file(dir.filePath("online.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(config);
        file.close();
        ProfileBuilder()
            .support("AiGlobalEntry")
            .companion({{"equityStatus", 2}})
            .set("onlineConfig", file.fileName())
            .apply();
        Entry e;
        e.entry->onTriggerAiFunc("tab_vip", "AI_POLISH");
        QCoreApplication::processEvents();
        QVariantMap params = calls("triggerTalvo").last().value(2).toMap();
        QCOMPARE(params.value("ai_func_key").toString(), QString("ai_polish"));
        QCOMPARE(params.value("entry").toString(), QString("tab_vip"));
        QCOMPARE(params.value("custom_params").toMap(),
                 (QVariantMap{{"k", 1}, {"open_position", "tab_vip"}}));

        // "_Caller_" stays until the next request through the companion.
        e.entry->onTriggerAiFunc("KShortcut", "ai_polish");
        QCOMPARE(e.entry->property("_Caller_").toString(), QString("KShortcut"));
        e.entry->onAiFuncCalled(function("ai_expand"));
        QCoreApplication::processEvents();
        params = calls("triggerTalvo").last().value(2).toMap();
        QCOMPARE(params.value("ai_func_key").toString(), QString("ai_expand"));
        QCOMPARE(params.value("entry").toString(), QString("shortcut"));

        // An unknown key hands over a default record.
        e.entry->onTriggerAiFunc(QString(), "no_such_function");
        QCoreApplication::processEvents();
        params = calls("triggerTalvo").last().value(2).toMap();
        QCOMPARE(params.value("ai_func_key").toString(), QString());
        QCOMPARE(e.entry->property("_Caller_").toString(), QString());
    }

    void settingsFunctionOpensTheCompanionsPage_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("as configured") << "ai_func_setting";
        QTest::newRow("in capitals") << "AI_FUNC_SETTING";
    }

    void settingsFunctionOpensTheCompanionsPage()
    {
        QFETCH(QString, key);
        LogCapture log;
        Entry e("dek");
        e.entry->onAiFuncCalled(function(key));
        QCoreApplication::processEvents();
        QVERIFY(calls("triggerTalvo").isEmpty());
        const QList<QVariantList> pages = calls("showAISettingWidget");
        QCOMPARE(pages.size(), 1);
        QCOMPARE(
            pages.first().value(0).toMap(),
            (QVariantMap{{"method", "showAISettingWidget"},
                         {"extraArg", QVariantMap{{"component", "dek"}, {"pos", "toolbar"}}}}));
        QVERIFY(log.contains(kEntry, "func: `anonymous-namespace'::invokeAISetting, info: show ai "
                                     "settingWidget"));
    }

    void settingsFunctionInTheIntranet()
    {
        ProfileBuilder().featureBits(0x40000).companion().apply();
        LogCapture log;
        Entry e;
        e.entry->onAiFuncCalled(function("ai_func_setting"));
        QCoreApplication::processEvents();
        QVERIFY(calls("showAISettingWidget").isEmpty());
        QVERIFY(calls("triggerTalvo").isEmpty());
        QVERIFY(log.texts(kEntry).filter("KRbTalvoCommand::onShowAISettingsOnIntranet").size() ==
                1);
    }

    void withoutCompanionTheFunctionIsRememberedOnly()
    {
        ProfileBuilder().support("AiGlobalEntry").apply();
        LogCapture log;
        Entry e;
        e.entry->onAiFuncCalled(function("ai_polish"));
        QVERIFY(log.contains(kEntry, "KRbTalvoCommand::triggerEntryliteTalvo obj  is nullptr"));
    }

    void companionQueries()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("online.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"entry_info": {"child_list": [{"type": "category", "visible": true,
            "equity_types": ["public_test"], "child_list": [
            {"type": "function", "ai_func_key": "notify", "title": "N", "visible": true,
             "enable": true, "equity_types": ["public_test"], "exec_action": "notify_business"},
            {"type": "function", "ai_func_key": "pane", "title": "P", "visible": true,
             "enable": true, "equity_types": ["public_test"], "exec_action": "open_taskpanel"}]}]}})");
        file.close();
        ProfileBuilder()
            .support("AiGlobalEntry")
            .companion({{"equityStatus", 2}})
            .set("onlineConfig", file.fileName())
            .apply();
        Entry e;
        QVariantMap result;
        QMetaObject::invokeMethod(companion(), "sigQueryFunctionInfo", Q_ARG(QString, "NOTIFY"),
                                  Q_ARG(QVariantMap&, result));
        QCOMPARE(result.value("ai_func_key").toString(), QString("notify"));
        QCOMPARE(result.size(), 16);
        QMetaObject::invokeMethod(companion(), "sigQueryFunctionInfo", Q_ARG(QString, "unknown"),
                                  Q_ARG(QVariantMap&, result));
        QCOMPARE(result.value("ai_func_key").toString(), QString());
        QCOMPARE(result.size(), 16);
        QMetaObject::invokeMethod(companion(), "sigGetFirstValidTaskPanelFuncEntryInfo",
                                  Q_ARG(QVariantMap&, result));
        QCOMPARE(result.value("ai_func_key").toString(), QString("pane"));
    }

    void findFunction_data()
    {
        QTest::addColumn<QByteArray>("children");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("foundTitle"); // empty: a default record

        const QByteArray twoCategories =
            R"([{"type": "category", "child_list": [{"type": "function", "ai_func_key": "k",
                 "title": "first"}]},
                {"type": "category", "child_list": [{"type": "function", "ai_func_key": "k",
                 "title": "second"}]}])";
        QTest::newRow("first in document order") << twoCategories << "k"
                                                 << "first";
        QTest::newRow("letter case aside") << twoCategories << "K"
                                           << "first";
        QTest::newRow("inside a directory")
            << QByteArray(R"([{"type": "category", "child_list": [{"type": "directory",
                 "title": "d", "child_list": [{"type": "function", "ai_func_key": "deep",
                 "title": "deep"}]}]}])")
            << "deep"
            << "deep";
        QTest::newRow("a titleless match does not end the search")
            << QByteArray(R"([{"type": "category", "child_list": [{"type": "function",
                 "ai_func_key": "k"}]}, {"type": "category", "child_list": []}])")
            << "k"
            << "";
        QTest::newRow("no match") << twoCategories << "other"
                                  << "";
    }

    void findFunction()
    {
        QFETCH(QByteArray, children);
        QFETCH(QString, key);
        QFETCH(QString, foundTitle);
        const QList<ConfigInfo> list = parse(R"({"entry_info": {"child_list": )" + children + "}}");
        const FunctionInfo found = ktalvofunctionlookup::findFuncEntryInfo(list, key);
        QCOMPARE(found.baseInfo.title, foundTitle);
        QCOMPARE(found.isValid(), !foundTitle.isEmpty());
    }

    void hoverIsToldToTheAssistant()
    {
        ProfileBuilder()
            .support("AiGlobalEntry")
            .companion()
            .set("assistant", QJsonObject{{"qor", QJsonObject{{"kind", "service"}}}})
            .apply();
        Entry e;
        const FunctionInfo info = function("ai_polish");
        e.entry->onAiFuncHover(info);
        e.entry->onAiFuncLeave(info);
        const QVariantList events = KxApplication::instance()->getTalvoService("qor")->events();
        QCOMPARE(events.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const QVariantMap event = events.at(i).toMap();
            QCOMPARE(event.value("eventType").toString(), QString("ai_globalentrypanel_hover_pc"));
            QCOMPARE(event.value("talvoId").toString(), QString());
            const QVariantMap params = event.value("params").toMap();
            QCOMPARE(params.size(), 17);
            QCOMPARE(params.value("ai_func_key").toString(), QString("ai_polish"));
            QCOMPARE(params.value("ai_func_hover_status").toBool(), i == 0);
        }
    }

    void showList_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QStringList>("showList");
        QTest::addColumn<bool>("shown");
        QTest::newRow("all, spreadsheet") << "numo" << QStringList{"all"} << true;
        QTest::newRow("chat_doc, word processor") << "qor" << QStringList{"chat_doc"} << true;
        QTest::newRow("chat_doc, spreadsheet") << "numo" << QStringList{"chat_doc"} << false;
        QTest::newRow("chat_doc, presentation") << "dek" << QStringList{"chat_doc"} << false;
        QTest::newRow("slides without DEKBeautify")
            << "qor" << QStringList{"ai_slides|doc_ppt"} << false;
        QTest::newRow("pdf key") << "pdf" << QStringList{"aigc_pdf"} << true;
    }

    void showList()
    {
        QFETCH(QString, app);
        QFETCH(QStringList, showList);
        QFETCH(bool, shown);
        Entry e(app);
        QVariantList list;
        for (const QString& key : showList)
            list << key;
        QCOMPARE(e.entry->isInAiShowList(list), shown);
    }

    void showListArrivesFromTheStrategyService()
    {
        ProfileBuilder()
            .support("AiGlobalEntry")
            .support("CommonNumoTalvoAI")
            .value("CommercialCategory", "isXaVersion", true)
            .set("operationStrategy", QJsonObject{{"showList", QJsonArray{"chat_pdf"}}})
            .companion()
            .apply();
        Entry e("dek");
        QVERIFY(e.entry->isVisible());
        // Subscribed one turn after connecting; answered one turn later.
        QTRY_VERIFY(!e.entry->isVisible());
    }
};

KTALVO_TEST_MAIN(TestEntryDispatch)
#include "tst_entrydispatch.moc"
