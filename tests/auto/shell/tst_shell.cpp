#include "ktestmain.h"
#include "profilebuilder.h"

#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

// Runs the built khostshell as a person would: a profile written to a folder, the command line,
// then the exit code, the printed state and the log file.
class TestShell : public QObject
{
    Q_OBJECT

private:
    struct Run
    {
        bool finished = false;
        int exitCode = -1;
        QProcess::ExitStatus exitStatus = QProcess::CrashExit;
        QByteArray out;
        QByteArray err;
        QStringList log;

        // Standard output as a whole must be the one JSON object.
        QJsonObject dump() const { return QJsonDocument::fromJson(out).object(); }
        bool dumped() const { return QJsonDocument::fromJson(out).isObject(); }
        QString describe() const
        {
            return QStringLiteral("exit %1, stdout: %2\nstderr: %3")
                .arg(exitCode)
                .arg(QString::fromUtf8(out), QString::fromUtf8(err));
        }
    };

    QString m_shell;
    QTemporaryDir m_dir;
    int m_files = 0;

    QString newPath(const QString& suffix)
    {
        return m_dir.filePath(QStringLiteral("f%1%2").arg(++m_files).arg(suffix));
    }

    QString writeFile(const QByteArray& content)
    {
        const QString path = newPath(QStringLiteral(".json"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    QString writeProfile(const QJsonObject& profile)
    {
        return writeFile(QJsonDocument(profile).toJson());
    }

    // The profile a consumer install ships, as a test writes one.
    static ProfileBuilder consumerProfile()
    {
        ProfileBuilder builder;
        builder.support(QStringLiteral("AiGlobalEntry"))
            .companion({{QStringLiteral("equityStatus"), 2},
                        {QStringLiteral("entryVisible"), QVariantMap()},
                        {QStringLiteral("brand"), QVariantMap()}});
        return builder;
    }

    // Every run writes its log to a file of its own, returned in Run::log.
    Run run(QStringList arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        const QString logPath = newPath(QStringLiteral(".log"));
        if (!arguments.contains(QStringLiteral("--log")))
            arguments = QStringList{QStringLiteral("--log"), logPath} + arguments;
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(m_shell, arguments);
        Run result;
        result.finished = process.waitForStarted() && process.waitForFinished(60000);
        if (!result.finished) {
            process.kill();
            process.waitForFinished();
        }
        result.exitCode = process.exitCode();
        result.exitStatus = process.exitStatus();
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        QFile log(logPath);
        if (log.open(QIODevice::ReadOnly))
            result.log = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
        return result;
    }

    Run dumpRun(const QString& app, const QJsonObject& profile)
    {
        return run({QStringLiteral("--app"), app, QStringLiteral("--profile"),
                    writeProfile(profile), QStringLiteral("--dump")});
    }

    static QSet<QString> keys(const QJsonObject& object)
    {
        const QStringList list = object.keys();
        return QSet<QString>(list.begin(), list.end());
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString bin = qEnvironmentVariable("KTALVO_BIN_DIR");
        QVERIFY2(!bin.isEmpty(), "KTALVO_BIN_DIR must name the build's bin folder");
        m_shell = bin + QStringLiteral("/khostshell");
        QVERIFY2(QFileInfo(m_shell).isExecutable(), qPrintable(m_shell));
        QVERIFY(m_dir.isValid());
    }

    void helpListsTheOptions()
    {
        const Run r = run({QStringLiteral("--help")});
        QVERIFY(r.finished);
        QCOMPARE(r.exitCode, 0);
        for (const char* option :
             {"--app", "--profile", "--log", "--events", "--dump", "--screenshot", "--help"})
            QVERIFY2(r.out.contains(option), option);
    }

    void refusedRuns_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Written to a file that replaces "PROFILE" in the arguments.
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<QString>("message");

        const QString missingFolder = m_dir.filePath(QStringLiteral("no/such/folder/file"));
        QTest::newRow("unknown app")
            << QStringList{"--app", "writer", "--dump"} << QByteArray()
            << "unknown application \"writer\" for --app; choose one of qor, dek, numo, pdf";
        QTest::newRow("app in capitals")
            << QStringList{"--app", "Qor", "--dump"} << QByteArray() << "unknown application";
        QTest::newRow("app without name")
            << QStringList{"--dump", "--app"} << QByteArray() << "Missing value after '--app'";
        QTest::newRow("unknown option")
            << QStringList{"--dump", "--bogus"} << QByteArray() << "Unknown option 'bogus'";
        QTest::newRow("stray argument")
            << QStringList{"--dump", "stray"} << QByteArray() << "unexpected argument \"stray\"";
        QTest::newRow("empty profile name") << QStringList{"--dump", "--profile", ""}
                                            << QByteArray() << "--profile needs a file name";
        QTest::newRow("missing profile")
            << QStringList{"--dump", "--profile", missingFolder} << QByteArray()
            << "cannot read host profile " + missingFolder;
        QTest::newRow("profile not JSON")
            << QStringList{"--dump", "--profile", "PROFILE"} << QByteArray("{\"switches\": ")
            << "is not a JSON object";
        QTest::newRow("empty profile file") << QStringList{"--dump", "--profile", "PROFILE"}
                                            << QByteArray(" ") << "is not a JSON object";
        QTest::newRow("profile is an array") << QStringList{"--dump", "--profile", "PROFILE"}
                                             << QByteArray("[{}]") << "top level is not an object";
        QTest::newRow("log in a missing folder") << QStringList{"--dump", "--log", missingFolder}
                                                 << QByteArray() << "cannot write " + missingFolder;
        QTest::newRow("events in a missing folder")
            << QStringList{"--dump", "--events", missingFolder} << QByteArray()
            << "cannot write " + missingFolder;
    }

    void refusedRuns()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, profile);
        QFETCH(QString, message);
        if (!profile.isEmpty())
            arguments.replaceInStrings(QStringLiteral("PROFILE"), writeFile(profile));

        const Run r = run(arguments);
        QVERIFY(r.finished);
        QCOMPARE(r.exitStatus, QProcess::NormalExit);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(QString::fromLocal8Bit(r.err).contains(message), r.err.constData());
        QVERIFY2(!r.dumped(), r.out.constData());
    }

    void unknownProfileKeysAreLogged_data()
    {
        QTest::addColumn<QJsonObject>("profile");
        QTest::addColumn<QString>("line");

        QTest::newRow("top level") << consumerProfile().set("switchs", QJsonObject()).json()
                                   << "warning\tkhost\thost profile: unknown key \"switchs\" in "
                                      "the profile ignored";
        QTest::newRow("companion")
            << ProfileBuilder().companion({{QStringLiteral("equity"), 2}}).json()
            << "warning\tkhost\thost profile: unknown key \"equity\" in \"companion\" ignored";
        QTest::newRow("account")
            << consumerProfile()
                   .set("account", QJsonObject{{"loggedIn", true}, {"user", "u1"}})
                   .json()
            << "warning\tkhost\thost profile: unknown key \"user\" in \"account\" ignored";
        QTest::newRow("plug-in")
            << consumerProfile()
                   .set("plugins", QJsonArray{QJsonObject{{"name", "ktalvoentry"}, {"ver", "1"}}})
                   .json()
            << "warning\tkhost\thost profile: unknown key \"ver\" in a plug-in ignored";
    }

    void unknownProfileKeysAreLogged()
    {
        QFETCH(QJsonObject, profile);
        QFETCH(QString, line);
        const Run r = dumpRun(QStringLiteral("qor"), profile);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.log.contains(line), qPrintable(r.log.join('\n')));
    }

    void defaultProfileIsShippedAndClean()
    {
        const Run r = run({QStringLiteral("--dump")});
        QCOMPARE(r.exitCode, 0);
        for (const QString& line : r.log)
            QVERIFY2(!line.contains(QLatin1String("host profile:")), qPrintable(line));

        const QJsonObject dump = r.dump();
        QCOMPARE(dump.value("app").toString(), QStringLiteral("qor"));
        const QJsonArray objects = dump.value("instanceObjects").toArray();
        QVERIFY2(objects.contains(QStringLiteral("ktalvoentry")), r.out.constData());
        QVERIFY2(objects.contains(QStringLiteral("ktalvoentrylite")), r.out.constData());
        const QJsonObject entry = dump.value("entry").toObject();
        QCOMPARE(entry.value("visible").toBool(false), true);
        QCOMPARE(entry.value("enabled").toBool(false), true);
    }

    void dumpStructure()
    {
        const Run r = dumpRun(QStringLiteral("qor"), consumerProfile().json());
        QCOMPARE(r.exitCode, 0);
        // Without --log - nothing but the state reaches standard output.
        QVERIFY2(r.dumped(), r.out.constData());
        QVERIFY(r.out.endsWith('\n'));
        QCOMPARE(r.out.count('\n'), 1);

        const QJsonObject dump = r.dump();
        QCOMPARE(keys(dump), (QSet<QString>{"app", "registeredCommands", "instanceObjects", "entry",
                                            "tab", "config", "companionJournal"}));
        QVERIFY(dump.value("companionJournal").isArray());
        QCOMPARE(dump.value("registeredCommands").toArray(),
                 (QJsonArray{"KRbTalvoCommand", "KDekTalvoCommand", "KQorTalvoCommand",
                             "KNumoTalvoCommand"}));

        const QJsonObject entry = dump.value("entry").toObject();
        QCOMPARE(keys(entry), (QSet<QString>{"class", "visibleKey", "visible", "enabled",
                                             "equityStatus", "isDefaultConfig"}));
        QVERIFY(entry.value("visible").isBool());
        QVERIFY(entry.value("enabled").isBool());
        QVERIFY(entry.value("isDefaultConfig").isBool());
        QCOMPARE(entry.value("equityStatus").toInt(-1), 2);

        const QJsonObject tab = dump.value("tab").toObject();
        QCOMPARE(keys(tab), (QSet<QString>{"text", "hasIcon", "commands"}));
        QCOMPARE(tab.value("text").toString(), QStringLiteral("AI"));
        QVERIFY(tab.value("hasIcon").isBool());
        QVERIFY(tab.value("commands").isArray());

        const QJsonObject config = dump.value("config").toObject();
        QCOMPARE(keys(config), (QSet<QString>{"entry_visible", "child_list"}));
        QVERIFY(config.value("child_list").isArray());
    }

    void entryPerApp_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("entryClass");
        QTest::addColumn<QString>("visibleKey");

        QTest::newRow("qor") << "qor"
                             << "KQorTalvoCommand"
                             << "qor_tabbarAIEntry_visible";
        QTest::newRow("dek") << "dek"
                             << "KDekTalvoCommand"
                             << "dek_tabbarAIEntry_visible";
        QTest::newRow("numo") << "numo"
                              << "KNumoTalvoCommand"
                              << "numo_tabbarAIEntry_visible";
        QTest::newRow("pdf") << "pdf"
                             << "KRbTalvoCommand"
                             << "pdf_tabbarAIEntry_visible";
    }

    void entryPerApp()
    {
        QFETCH(QString, app);
        QFETCH(QString, entryClass);
        QFETCH(QString, visibleKey);
        const Run r = dumpRun(app, consumerProfile().json());
        QCOMPARE(r.exitCode, 0);
        const QJsonObject dump = r.dump();
        QCOMPARE(dump.value("app").toString(), app);
        const QJsonObject entry = dump.value("entry").toObject();
        QCOMPARE(entry.value("class").toString(), entryClass);
        QCOMPARE(entry.value("visibleKey").toString(), visibleKey);
    }

    void entryVisibilityWholeSystem_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QJsonObject>("profile");
        QTest::addColumn<bool>("visible");

        const QJsonObject companionHidesNumo =
            consumerProfile()
                .support(QStringLiteral("TalvoEntryMgrControl"))
                .companion({{QStringLiteral("equityStatus"), 2},
                            {QStringLiteral("entryVisible"),
                             QVariantMap{{QStringLiteral("numo_tabbarAIEntry_visible"), false}}}})
                .json();
        QTest::newRow("companion hides numo") << "numo" << companionHidesNumo << false;
        QTest::newRow("companion's numo answer leaves qor") << "qor" << companionHidesNumo << true;

        const QJsonObject controlHidesQor =
            consumerProfile()
                .companion({{QStringLiteral("equityStatus"), 2},
                            {QStringLiteral("entryVisible"),
                             QVariantMap{{QStringLiteral("qor_tabbarAIEntry_visible"), true}}}})
                .entryHidden(QStringLiteral("cmd/qor/KTalvo"))
                .json();
        QTest::newRow("entry control hides qor") << "qor" << controlHidesQor << false;
        QTest::newRow("qor's entry control leaves numo") << "numo" << controlHidesQor << true;
    }

    void entryVisibilityWholeSystem()
    {
        QFETCH(QString, app);
        QFETCH(QJsonObject, profile);
        QFETCH(bool, visible);
        const Run r = dumpRun(app, profile);
        QCOMPARE(r.exitCode, 0);
        const QJsonValue shown = r.dump().value("entry").toObject().value("visible");
        QVERIFY2(shown.isBool(), r.out.constData());
        QCOMPARE(shown.toBool(), visible);
    }

    void logToStandardOutput()
    {
        const Run r = run({QStringLiteral("--dump"), QStringLiteral("--log"), QStringLiteral("-"),
                           QStringLiteral("--profile"),
                           writeProfile(consumerProfile().set("bogus", 1).json())});
        QCOMPARE(r.exitCode, 0);
        const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
        QVERIFY2(lines.size() >= 2, r.out.constData());
        QVERIFY(lines.contains(
            "warning\tkhost\thost profile: unknown key \"bogus\" in the profile ignored"));
        const QRegularExpression form(QStringLiteral("^(info|warning|error)\t[^\t]+\t"));
        for (int i = 0; i < lines.size() - 1; ++i)
            QVERIFY2(form.match(lines.at(i)).hasMatch(), qPrintable(lines.at(i)));
        QVERIFY(QJsonDocument::fromJson(lines.constLast().toUtf8()).isObject());
    }

    void missingModuleLeavesNoEntry()
    {
        QTemporaryDir emptyAddons;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KHOST_ADDONS_DIR"), emptyAddons.path());
        const Run r = run({QStringLiteral("--dump")}, environment);
        QCOMPARE(r.exitCode, 0);
        const QString message =
            QStringLiteral("cannot load the AI entry module ktalvoentry; running without an AI "
                           "entry");
        QVERIFY2(QString::fromLocal8Bit(r.err).contains(message), r.err.constData());
        QVERIFY2(r.log.contains("error\tkhostshell\t" + message), qPrintable(r.log.join('\n')));

        const QJsonObject dump = r.dump();
        QVERIFY2(dump.value("entry").isNull(), r.out.constData());
        QCOMPARE(dump.value("registeredCommands").toArray(), QJsonArray());
        QCOMPARE(dump.value("tab").toObject().value("text").toString(), QStringLiteral("AI"));
        QCOMPARE(dump.value("tab").toObject().value("commands").toArray(), QJsonArray());
    }

    // Where the entry's configuration comes from, seen from outside: the shipped defaults, an
    // online configuration, and the xa edition.
    void configurationSource_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("online"); // "", "visible" or "outsideEquity"
        QTest::addColumn<bool>("xa");
        QTest::addColumn<QString>("firstCategory");
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<bool>("fallbackLogged");
        QTest::addColumn<bool>("onlineAsked");

        QTest::newRow("shipped default") << "qor"
                                         << "" << false << "" << true << true << true;
        QTest::newRow("online with a visible function")
            << "qor"
            << "visible" << false << "online_cat" << false << false << true;
        QTest::newRow("online outside the equity phase")
            << "qor"
            << "outsideEquity" << false << "" << true << true << true;
        QTest::newRow("xa qor: the module's resource, no online request")
            << "qor"
            << "visible" << true << "ai_category_writing" << true << true << false;
        QTest::newRow("xa dek: the assistant service")
            << "dek"
            << "visible" << true << "" << true << true << false;
    }

    void configurationSource()
    {
        QFETCH(QString, app);
        QFETCH(QString, online);
        QFETCH(bool, xa);
        QFETCH(QString, firstCategory);
        QFETCH(bool, isDefault);
        QFETCH(bool, fallbackLogged);
        QFETCH(bool, onlineAsked);

        const QString profiles = qEnvironmentVariable("KTALVO_BIN_DIR") + "/profiles/";
        QFile shipped(profiles + "default.json");
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QJsonObject profile = QJsonDocument::fromJson(shipped.readAll()).object();
        // The shipped profile names its defaults relative to its own folder.
        QJsonObject assistant = profile.value("assistant").toObject();
        for (const QString& key : assistant.keys()) {
            QJsonObject settings = assistant.value(key).toObject();
            settings.insert("defaultConfig", profiles + settings.value("defaultConfig").toString());
            assistant.insert(key, settings);
        }
        profile.insert("assistant", assistant);
        if (xa) {
            QJsonObject switches = profile.value("switches").toObject();
            switches.insert("AIProductCertify", true);
            profile.insert("switches", switches);
            // Any online request would now say that it has no channel.
            profile.insert("missingLibraries", QJsonArray{"ktalvoclient"});
        }
        QStringList arguments{"--app", app, "--dump"};
        if (!online.isEmpty()) {
            const QString equity = online == "visible" ? "public_test" : "commercial_test";
            const QJsonObject fn{{"type", "function"},
                                 {"ai_func_key", "online_fn"},
                                 {"title", "Online"},
                                 {"visible", true},
                                 {"enable", true},
                                 {"exec_action", "notify_business"},
                                 {"equity_types", QJsonArray{equity}}};
            const QJsonObject cat{{"type", "category"},
                                  {"ai_func_key", "online_cat"},
                                  {"title", "Online"},
                                  {"visible", true},
                                  {"enable", true},
                                  {"equity_types", QJsonArray{equity}},
                                  {"child_list", QJsonArray{fn}}};
            const QJsonObject doc{{"entry_info", QJsonObject{{"entry_visible", true},
                                                             {"child_list", QJsonArray{cat}}}}};
            arguments << "--online-config" << writeFile(QJsonDocument(doc).toJson());
        }
        arguments << "--profile" << writeProfile(profile);
        const Run r = run(arguments);
        QCOMPARE(r.exitCode, 0);

        const QJsonObject dump = r.dump();
        QCOMPARE(dump.value("entry").toObject().value("isDefaultConfig").toBool(), isDefault);
        const QJsonArray top = dump.value("config").toObject().value("child_list").toArray();
        QVERIFY2(!top.isEmpty(), r.out.constData());
        if (!firstCategory.isEmpty())
            QCOMPARE(top.first().toObject().value("ai_func_key").toString(), firstCategory);
        else
            QVERIFY(top.first().toObject().value("ai_func_key").toString() != "online_cat");
        QCOMPARE(r.log.contains("info\tktalvoentry\tfunc: `anonymous-namespace'::getEntryConfig, "
                                "info: isExistChildEntryVisible false"),
                 fallbackLogged);
        QCOMPARE(r.log.filter("talvochannel nullptr").isEmpty(), !onlineAsked || !xa);
    }

    void oneEntryShowPerDocument()
    {
        const QString events = newPath(QStringLiteral(".events"));
        const Run r = run({QStringLiteral("--events"), events, QStringLiteral("--dump")});
        QCOMPARE(r.exitCode, 0);
        QFile file(events);
        QVERIFY(file.open(QIODevice::ReadOnly));
        int shows = 0;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QJsonObject event = QJsonDocument::fromJson(line).object();
            if (event.value("name").toString() != QLatin1String("ai_show"))
                continue;
            ++shows;
            QCOMPARE(event.value("fields").toObject().value("rp").toString(), QString("1000"));
            QCOMPARE(event.value("fields").toObject().value("comp").toString(), QString("qor"));
            QCOMPARE(event.value("sampling").toInt(), 1000);
        }
        QCOMPARE(shows, 1);
    }

    void clickHandsTheFunctionToTheCompanion()
    {
        const Run r =
            run({QStringLiteral("--click"), QStringLiteral("chat_doc"), QStringLiteral("--dump")});
        QCOMPARE(r.exitCode, 0);
        QJsonObject trigger;
        for (const QJsonValue& call : r.dump().value("companionJournal").toArray()) {
            if (call.toObject().value("method") == QLatin1String("triggerTalvo"))
                trigger = call.toObject();
        }
        QVERIFY2(!trigger.isEmpty(), r.out.constData());
        const QJsonArray args = trigger.value("args").toArray();
        QCOMPARE(args.at(0).toString(), QString("qor"));
        QCOMPARE(args.at(1).toString(), QString("qor_tabbarAIEntry_visible"));
        const QJsonObject params = args.at(2).toObject();
        QCOMPARE(keys(params),
                 (QSet<QString>{"ai_func_key", "custom_params", "plugin_name", "entry"}));
        QCOMPARE(params.value("ai_func_key").toString(), QString("chat_doc"));
        QCOMPARE(params.value("plugin_name").toString(), QString("ktaskpaneltalvo"));
        QCOMPARE(params.value("entry").toString(), QString("toolbar"));
        // The click is reported before the hand-off runs.
        QVERIFY(r.log.filter("ai_func_key is chat_doc").size() == 1);
    }

    void clickOnAnUnknownFunctionIsRefused()
    {
        const Run r = run({QStringLiteral("--click"), QStringLiteral("no_such_function"),
                           QStringLiteral("--dump")});
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY(QString::fromUtf8(r.err).contains("no_such_function"));
    }

    void screenshotThenDump()
    {
        const QString picture = newPath(QStringLiteral(".png"));
        const Run r = run({QStringLiteral("--screenshot"), picture, QStringLiteral("--dump")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.dumped(), r.out.constData());

        QImageReader reader(picture);
        QCOMPARE(reader.format(), QByteArray("png"));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QVERIFY2(image.width() >= 1000 && image.width() <= 2000, qPrintable(picture));
        QVERIFY2(image.height() >= 300 && image.height() <= 1000, qPrintable(picture));
        // The ribbon's tab texts make the top strip more than a flat background.
        QSet<QRgb> colours;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 400; ++x)
                colours.insert(image.pixel(x, y));
        }
        QVERIFY2(colours.size() > 4, "the ribbon is blank");
    }

    void screenshotThatCannotBeSaved()
    {
        const QString picture = m_dir.filePath(QStringLiteral("no/such/folder/shot.png"));
        const Run r = run({QStringLiteral("--screenshot"), picture, QStringLiteral("--dump")});
        QVERIFY(r.finished);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("cannot save the screenshot to"), r.err.constData());
        QVERIFY(!r.dumped());
    }

    void windowSystemChoice_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("runs");
        QTest::newRow("no display, none chosen: offscreen") << QString() << true;
        QTest::newRow("the user's choice is kept") << "no-such-platform" << false;
    }

    void windowSystemChoice()
    {
        QFETCH(QString, platform);
        QFETCH(bool, runs);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        if (!platform.isEmpty())
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        const Run r = run({QStringLiteral("--dump")}, environment);
        QVERIFY(r.finished);
        const bool ran = r.exitStatus == QProcess::NormalExit && r.exitCode == 0 && r.dumped();
        QVERIFY2(ran == runs, qPrintable(r.describe()));
    }
};

KTALVO_TEST_MAIN(TestShell)

#include "tst_shell.moc"
