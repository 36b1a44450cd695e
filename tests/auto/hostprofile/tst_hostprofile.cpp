/*
 * Checks the host profile in two data-driven tests. The first writes or names a file of some kind
 * and expects load either to succeed or to fail with an exact message. The second skips the file:
 * it hands a JSON object to fromJson, compares the captured warnings, then reads one part of the
 * profile back through probe. Its rows share a pattern, in which a refused value costs one warning
 * and leaves a default or a gap, while the valid values beside it survive. The builders at the top
 * make the expected warnings and values.
 */
#include "ktestmain.h"
#include "logcapture.h"
#include "runtime/khostprofile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {
// The log category whose messages the second test compares.
const QString kHost = QStringLiteral("khost");
// 16777216 bytes, the largest size that still loads; one byte more is refused.
constexpr qint64 kLimit = 16 * 1024 * 1024;

// A JSON object of exactly size bytes.
QByteArray objectOfSize(qint64 size)
{
    // The two braces take 2 bytes and spaces fill the rest, so the result is valid JSON at any
    // size from 2 up. For the limit that is 16777214 spaces.
    return "{" + QByteArray(int(size - 2), ' ') + "}";
}

QString outOfRange(const QString& key, const QString& range, const QString& value)
{
    // The three-argument arg replaces all the markers in one pass, so a percent sign inside a
    // value would not be taken for another marker.
    return QStringLiteral("host profile: \"%1\" must be a whole number from %2, not %3; ignored")
        .arg(key, range, value);
}

QString wrongType(const QString& key, const QString& type)
{
    // Unlike the range message, this one does not quote the refused value, only the type that was
    // wanted.
    return QStringLiteral("host profile: \"%1\" must be %2; ignored").arg(key, type);
}

// Both ends are inclusive, and the text must match the warning character for character.
const QString kQuint64Range = QStringLiteral("0 to 18446744073709551615");
const QString kIntRange = QStringLiteral("-2147483648 to 2147483647");

QVariantMap documentMap(const KHostProfile::Document& d)
{
    // The id goes in as a quint64, the same type document() uses, so ids above the signed 64-bit
    // range compare without loss.
    return {{"id", QVariant::fromValue(d.id)},
            {"name", d.name},
            {"cloudFileId", d.cloudFileId},
            {"integrityCheckValue", d.integrityCheckValue},
            {"active", d.active}};
}

// What a row reads back from the profile.
QVariant probe(const KHostProfile& p, const QString& what)
{
    // The string in a row's "what" column selects the accessor, and the QVariant result lets a
    // single "expected" column serve numbers, texts, lists and maps alike.
    if (what == "featureBits")
        return QVariant::fromValue(p.featureBits());
    if (what == "documents") {
        QVariantList out;
        // The order of the list is kept, so a row also checks the order of the documents.
        for (const KHostProfile::Document& d : p.documents())
            out << documentMap(d);
        return out;
    }
    if (what == "language")
        return p.language();
    if (what == "cloudService")
        return p.cloudService();
    if (what == "pdfAiEntryVisible")
        return p.pdfAiEntryVisible();
    if (what == "plugins") {
        QVariantList out;
        for (const KHostProfile::Plugin& plugin : p.plugins())
            out << QVariantMap{{"name", plugin.name},
                               {"host", plugin.host},
                               {"version", plugin.version},
                               {"state", plugin.state},
                               {"configured", plugin.configured},
                               {"present", plugin.present}};
        return out;
    }
    if (what == "account")
        return QVariantMap{{"loggedIn", p.loggedIn()}, {"userId", p.userId()}};
    // The keys here and in the branches below are fixed, so a row has to put its data under the
    // same ones: "qor" for the assistant, "AiGlobalEntry" for the switch, "isXaVersion" in
    // "CommercialCategory" for the value.
    if (what == "assistant")
        return p.assistant("qor");
    if (what == "switch")
        return p.switchSupported("AiGlobalEntry");
    if (what == "value")
        return p.value("CommercialCategory", "isXaVersion");
    if (what == "operationStrategy")
        return p.operationStrategy();
    if (what == "clientLibrary")
        return p.clientLibraryAnswers();
    if (what == "vuzero")
        return p.vuzero();
    if (what == "instanceObjects")
        return p.instanceObjects();
    // A key the map lacks gives an invalid QVariant, not an empty map, so a row that expects an
    // empty map also checks that the brand entry is there.
    if (what == "brand")
        return p.companion().value("brand");
    if (what == "cotSwitch")
        return p.companion().value("cotSwitch");
    if (what == "clientVersion")
        return p.clientInfo("version");
    if (what == "openPagesInApp")
        return p.opensPagesInApp();
    // A mistyped probe name in a row aborts the whole run instead of comparing against an empty
    // value. The return after it is never reached.
    qFatal("unknown probe %s", qPrintable(what));
    return QVariant();
}

// The expected form of a document. The default arguments stand for what the reader fills in when a
// field is left out or refused, so document(0) is a document with nothing usable in it.
QVariantMap document(quint64 id, const QString& name = QString(), bool active = false)
{
    return {{"id", QVariant::fromValue(id)},
            {"name", name},
            {"cloudFileId", QString()},
            {"integrityCheckValue", QString()},
            {"active", active}};
}

// The same for a plug-in. Host, version and presence are fixed, as the rows below do not set them.
QVariantMap plugin(const QString& name, int state = 0, bool configured = false)
{
    return {{"name", name},   {"host", QString()},        {"version", QString()},
            {"state", state}, {"configured", configured}, {"present", false}};
}
} // namespace

// The host profile reader: what it refuses to read, and the values it refuses to take.
class TestHostProfile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadReadsOnlyRegularFiles_data();
    void loadReadsOnlyRegularFiles();
    void valuesOfTheWrongTypeOrRange_data();
    void valuesOfTheWrongTypeOrRange();

private:
    // Holds the files of the first test and gives the second its directory argument. It is removed
    // with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestHostProfile::loadReadsOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    // Empty: the profile loads.
    QTest::addColumn<QString>("reason");
    // A row's tag is also the name of its file in the temporary directory, so tags have to be
    // distinct and free of slashes.
    QTest::newRow("regular file") << "regular" << QString();
    QTest::newRow("exactly 16 MiB") << "limit" << QString();
    // The test has no branch for this kind, so no file is created.
    QTest::newRow("missing") << "missing"
                             << "no such file";
    QTest::newRow("folder") << "folder"
                            << "not a regular file";
    // Opening a FIFO waits for a writer: the GUI thread would hang.
    QTest::newRow("FIFO") << "fifo"
                          << "not a regular file";
    // Read to its end, /dev/zero is 2 GB of zeros and more.
    QTest::newRow("device") << "device"
                            << "not a regular file";
    // The contents would parse, so only the size can be the reason for the refusal.
    QTest::newRow("over 16 MiB, though a JSON object") << "large"
                                                       << "larger than 16 MiB";
}

void TestHostProfile::loadReadsOnlyRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QString fileName = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    // The file is closed when the lambda returns, so all the bytes are written before the profile
    // is loaded. A failed check in here returns from the lambda only, but the row still counts as
    // failed.
    const auto write = [&](const QByteArray& contents) {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contents), qint64(contents.size()));
    };
    if (kind == "regular")
        write(R"({"featureBits": 7})");
    else if (kind == "limit")
        write(objectOfSize(kLimit));
    else if (kind == "large")
        write(objectOfSize(kLimit + 1));
    else if (kind == "folder")
        QVERIFY(QDir().mkpath(fileName));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(fileName).constData(), 0600), 0);
    else if (kind == "device")
        fileName = QStringLiteral("/dev/zero");

    KHostProfile profile;
    QString error;
    const bool loaded = KHostProfile::load(fileName, &profile, &error);
    // An empty reason means that the load must succeed.
    QCOMPARE(loaded, reason.isEmpty());
    if (loaded) {
        QCOMPARE(error, QString());
        // The 7 shows that the contents were really read. The file at the limit holds an empty
        // object, so its feature bits keep the default of 0.
        QCOMPARE(profile.featureBits(), kind == "regular" ? quint64(7) : quint64(0));
    } else {
        // For the device the path in the message is /dev/zero itself, as fileName was replaced
        // above.
        QCOMPARE(error, QStringLiteral("cannot read host profile %1: %2").arg(fileName, reason));
    }
}

void TestHostProfile::valuesOfTheWrongTypeOrRange_data()
{
    QTest::addColumn<QJsonObject>("profile");
    // The one "khost" warning; empty: none.
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QVariant>("expected");

    // Takes any JSON value, so the same helper builds the numeric rows and the one with text.
    const auto bits = [](const QJsonValue& value) { return QJsonObject{{"featureBits", value}}; };
    QTest::newRow("feature bits") << bits(262144) << QString() << "featureBits"
                                  << QVariant::fromValue(quint64(262144));
    // 2^63 is one more than the largest signed 64-bit number and is exact as a double, so the row
    // fails if the value passes through a qint64.
    QTest::newRow("feature bit 63") << bits(9223372036854775808.0) << QString() << "featureBits"
                                    << QVariant::fromValue(quint64(1) << 63);
    QTest::newRow("negative feature bits")
        << bits(-1) << outOfRange("featureBits", kQuint64Range, "-1") << "featureBits"
        << QVariant::fromValue(quint64(0));
    // 2^64 is the first value past the range. The largest quint64, 2^64 - 1, has no exact double
    // and would round up to this same number, so the limit cannot be tested from just below.
    QTest::newRow("feature bits of 2^64")
        << bits(18446744073709551616.0)
        << outOfRange("featureBits", kQuint64Range, "18446744073709551616") << "featureBits"
        << QVariant::fromValue(quint64(0));
    // Very large values appear in the warning in exponent form, while 2^64 above is written out in
    // full.
    QTest::newRow("feature bits far beyond")
        << bits(1e300) << outOfRange("featureBits", kQuint64Range, "1e+300") << "featureBits"
        << QVariant::fromValue(quint64(0));
    // A fraction is refused, not rounded: the result is 0 and neither 1 nor 2.
    QTest::newRow("fractional feature bits")
        << bits(1.5) << outOfRange("featureBits", kQuint64Range, "1.5") << "featureBits"
        << QVariant::fromValue(quint64(0));
    // Text made of digits is not converted; the type of the JSON value decides.
    QTest::newRow("feature bits as text")
        << bits("262144") << wrongType("featureBits", "an integer") << "featureBits"
        << QVariant::fromValue(quint64(0));

    const auto documents = [](const QJsonArray& list) { return QJsonObject{{"documents", list}}; };
    QTest::newRow("document") << documents({QJsonObject{{"id", 1001}, {"name", "A"}}}) << QString()
                              << "documents" << QVariant(QVariantList{document(1001, "A")});
    // Only the id falls back, to 0. The document stays in the list with its name.
    QTest::newRow("negative document id")
        << documents({QJsonObject{{"id", -5}, {"name", "A"}}})
        << outOfRange("documents.id", kQuint64Range, "-5") << "documents"
        << QVariant(QVariantList{document(0, "A")});
    QTest::newRow("document id beyond 2^64") << documents({QJsonObject{{"id", 1e30}}})
                                             << outOfRange("documents.id", kQuint64Range, "1e+30")
                                             << "documents" << QVariant(QVariantList{document(0)});
    QTest::newRow("document id as text")
        << documents({QJsonObject{{"id", "1001"}}}) << wrongType("documents.id", "an integer")
        << "documents" << QVariant(QVariantList{document(0)});
    // The id of 1 survives, and the name is left empty instead of becoming "5".
    QTest::newRow("document name not text") << documents({QJsonObject{{"id", 1}, {"name", 5}}})
                                            << wrongType("documents.name", "a string")
                                            << "documents" << QVariant(QVariantList{document(1)});
    QTest::newRow("document cloud id not text")
        << documents({QJsonObject{{"id", 1}, {"cloudFileId", 5}}})
        << wrongType("documents.cloudFileId", "a string") << "documents"
        << QVariant(QVariantList{document(1)});
    QTest::newRow("document active not a bool")
        << documents({QJsonObject{{"id", 1}, {"active", "yes"}}})
        << wrongType("documents.active", "a bool") << "documents"
        << QVariant(QVariantList{document(1)});
    // 65 documents go in and those with ids 1 to 64 are expected back, so the limit cuts off the
    // end of the list and the order stays. The surplus gives one warning, and the profile is still
    // usable.
    QJsonArray many;
    QVariantList kept;
    for (int id = 1; id <= 65; ++id) {
        many << QJsonObject{{"id", id}};
        if (id <= 64)
            kept << document(quint64(id));
    }
    QTest::newRow("more documents than a window holds")
        << documents(many)
        << "host profile: \"documents\" holds more than 64 documents; the first 64 are kept"
        << "documents" << QVariant(kept);
    // The bad element is skipped and the next one is still read. Elements are counted from 0 in
    // the warning, and the result holds document 7 alone.
    QTest::newRow("document not an object")
        << documents({5, QJsonObject{{"id", 7}}})
        << "host profile: element 0 of \"documents\" must be an object; ignored"
        << "documents" << QVariant(QVariantList{document(7)});

    QTest::newRow("language") << QJsonObject{{"language", "zh_CN"}} << QString() << "language"
                              << QVariant("zh_CN");
    // The default language takes the place of the refused value.
    QTest::newRow("language not text")
        << QJsonObject{{"language", 5}} << wrongType("language", "a string") << "language"
        << QVariant("en_US");
    // The text "true" does not count as true, so the default of false remains.
    QTest::newRow("cloud service not a bool")
        << QJsonObject{{"cloudService", "true"}} << wrongType("cloudService", "a bool")
        << "cloudService" << QVariant(false);
    // The default here is true. A 0 taken as false would hide the entry, but it is refused and the
    // flag stays true.
    QTest::newRow("PDF entry flag not a bool")
        << QJsonObject{{"pdfAiEntryVisible", 0}} << wrongType("pdfAiEntryVisible", "a bool")
        << "pdfAiEntryVisible" << QVariant(true);

    const auto plugins = [](const QJsonArray& list) { return QJsonObject{{"plugins", list}}; };
    QTest::newRow("plug-in") << plugins({QJsonObject{
                                    {"name", "k"}, {"state", 3}, {"configured", true}}})
                             << QString() << "plugins"
                             << QVariant(QVariantList{plugin("k", 3, true)});
    // 3000000000 is above 2147483647, so a plain conversion to int could not hold it. The state
    // becomes 0 and the plug-in is kept.
    QTest::newRow("plug-in state beyond int")
        << plugins({QJsonObject{{"name", "k"}, {"state", 3e9}}})
        << outOfRange("plugins.state", kIntRange, "3000000000") << "plugins"
        << QVariant(QVariantList{plugin("k")});
    QTest::newRow("plug-in state as text") << plugins({QJsonObject{{"name", "k"}, {"state", "1"}}})
                                           << wrongType("plugins.state", "an integer") << "plugins"
                                           << QVariant(QVariantList{plugin("k")});
    QTest::newRow("plug-in flag not a bool")
        << plugins({QJsonObject{{"name", "k"}, {"configured", "true"}}})
        << wrongType("plugins.configured", "a bool") << "plugins"
        << QVariant(QVariantList{plugin("k")});
    // A plug-in without a usable name is dropped altogether, whereas a document with a refused
    // name stays.
    QTest::newRow("plug-in name not text")
        << plugins({QJsonObject{{"name", 5}}}) << wrongType("plugins.name", "a string") << "plugins"
        << QVariant(QVariantList());
    QTest::newRow("plug-in not an object")
        << plugins({"kqoraigc"})
        << "host profile: element 0 of \"plugins\" must be an object; ignored"
        << "plugins" << QVariant(QVariantList());

    // The two account fields are judged separately: the user id is kept although the flag beside
    // it is refused.
    QTest::newRow("account flag not a bool")
        << QJsonObject{{"account", QJsonObject{{"loggedIn", "yes"}, {"userId", "u"}}}}
        << wrongType("account.loggedIn", "a bool") << "account"
        << QVariant(QVariantMap{{"loggedIn", false}, {"userId", "u"}});
    QTest::newRow("account user not text")
        << QJsonObject{{"account", QJsonObject{{"loggedIn", true}, {"userId", 1001}}}}
        << wrongType("account.userId", "a string") << "account"
        << QVariant(QVariantMap{{"loggedIn", true}, {"userId", QString()}});

    const auto assistant = [](const QJsonValue& qor) {
        return QJsonObject{{"assistant", QJsonObject{{"qor", qor}}}};
    };
    // What remains when just the kind is usable. "defaultConfig" is present even if it was not
    // given, as an empty string, while "admittedNodes" and "switchStates" appear only if they were
    // accepted.
    const QVariantMap service{{"kind", "service"}, {"defaultConfig", QString()}};
    QTest::newRow("assistant")
        << assistant(QJsonObject{{"kind", "manager"},
                                 {"admittedNodes", QJsonArray{"ai_summary"}},
                                 {"switchStates", QJsonObject{{"ai_deep_think", true}}}})
        << QString() << "assistant"
        << QVariant(QVariantMap{{"kind", "manager"},
                                {"defaultConfig", QString()},
                                {"admittedNodes", QStringList{"ai_summary"}},
                                {"switchStates", QVariantMap{{"ai_deep_think", true}}}});
    // The warning names the full dotted path, and the probe gets an empty map for this assistant.
    QTest::newRow("assistant not an object")
        << assistant("service") << wrongType("assistant.qor", "an object") << "assistant"
        << QVariant(QVariantMap());
    QTest::newRow("assistant configuration not text")
        << assistant(QJsonObject{{"kind", "service"}, {"defaultConfig", 5}})
        << wrongType("assistant.qor.defaultConfig", "a string") << "assistant" << QVariant(service);
    QTest::newRow("admitted nodes not an array")
        << assistant(QJsonObject{{"kind", "service"}, {"admittedNodes", "ai_summary"}})
        << wrongType("assistant.qor.admittedNodes", "an array of strings") << "assistant"
        << QVariant(service);
    // Only the bad switch goes. The "switchStates" object itself was valid, so it stays as an
    // empty map.
    QTest::newRow("switch state not a bool")
        << assistant(QJsonObject{{"kind", "manager"}, {"switchStates", QJsonObject{{"k", 1}}}})
        << wrongType("assistant.qor.switchStates.k", "a bool") << "assistant"
        << QVariant(QVariantMap{
               {"kind", "manager"}, {"defaultConfig", QString()}, {"switchStates", QVariantMap()}});

    QTest::newRow("switch not a bool")
        << QJsonObject{{"switches", QJsonObject{{"AiGlobalEntry", "yes"}}}}
        << wrongType("switches.AiGlobalEntry", "a bool") << "switch" << QVariant(false);
    // The whole section is refused, so looking up a value in it gives an invalid QVariant.
    QTest::newRow("values section not an object")
        << QJsonObject{{"values", QJsonObject{{"CommercialCategory", true}}}}
        << wrongType("values.CommercialCategory", "an object") << "value" << QVariant();
    // The refused list leaves no empty entry behind: the key is missing from the strategy.
    QTest::newRow("show list not an array")
        << QJsonObject{{"operationStrategy", QJsonObject{{"showList", QJsonObject()}}}}
        << wrongType("operationStrategy.showList", "an array") << "operationStrategy"
        << QVariant(QVariantMap());
    // Answers are judged one by one: "always" is kept, "never" is left out and does not turn into
    // false.
    QTest::newRow("strategy answer not a bool")
        << QJsonObject{{"operationStrategy",
                        QJsonObject{{"aiShow", QJsonObject{{"always", true}, {"never", 0}}}}}}
        << wrongType("operationStrategy.aiShow.never", "a bool") << "operationStrategy"
        << QVariant(QVariantMap{{"aiShow", QVariantMap{{"always", true}}}});
    QTest::newRow("client answers not an object")
        << QJsonObject{{"clientLibrary", QJsonObject{{"answers", QJsonArray()}}}}
        << wrongType("clientLibrary.answers", "an object") << "clientLibrary"
        << QVariant(QVariantMap());
    // A vuzero entry comes back with all three fields, whatever the profile gave: a refused switch
    // becomes false and the missing data an empty map.
    QTest::newRow("vuzero switch not a bool")
        << QJsonObject{{"vuzero", QJsonObject{{"common_ai",
                                               QJsonObject{{"switch", "on"}, {"version", "2"}}}}}}
        << wrongType("vuzero.common_ai.switch", "a bool") << "vuzero"
        << QVariant(QVariantMap{
               {"common_ai",
                QVariantMap{{"switch", false}, {"version", "2"}, {"data", QVariantMap()}}}});
    QTest::newRow("vuzero version not a string")
        << QJsonObject{{"vuzero", QJsonObject{{"common_ai", QJsonObject{{"version", 2}}}}}}
        << wrongType("vuzero.common_ai.version", "a string") << "vuzero"
        << QVariant(QVariantMap{
               {"common_ai",
                QVariantMap{{"switch", false}, {"version", QString()}, {"data", QVariantMap()}}}});
    // The default version takes the place of the number.
    QTest::newRow("client version not a string")
        << QJsonObject{{"client", QJsonObject{{"version", 12}}}}
        << wrongType("client.version", "a string") << "clientVersion" << QVariant("12.1.0.23542");
    // As with the PDF entry flag, the 0 is refused and the default of true remains.
    QTest::newRow("page opening not a bool")
        << QJsonObject{{"application", QJsonObject{{"openPagesInApp", 0}}}}
        << wrongType("application.openPagesInApp", "a bool") << "openPagesInApp" << QVariant(true);

    const auto instances = [](const QJsonObject& objects) {
        return QJsonObject{{"instanceObjects", objects}};
    };
    // The refused key is left out of the object instead of being set to false, so a reader can
    // tell it from a real answer.
    QTest::newRow("official mode not a bool")
        << instances({{"OfficialDocIntegration", QJsonObject{{"isActiveDocOfficialModeUI", "yes"},
                                                             {"isActiveDocOfficialMode", true}}}})
        << wrongType("instanceObjects.OfficialDocIntegration.isActiveDocOfficialModeUI", "a bool")
        << "instanceObjects"
        << QVariant(QVariantMap{
               {"OfficialDocIntegration", QVariantMap{{"isActiveDocOfficialMode", true}}}});
    // With its one key refused the object still exists, as an empty map. In the next row the
    // object itself has the wrong type and disappears.
    QTest::newRow("last function name not a string")
        << instances({{"qoraigcplugininstance", QJsonObject{{"lastFuncName", 5}}}})
        << wrongType("instanceObjects.qoraigcplugininstance.lastFuncName", "a string")
        << "instanceObjects" << QVariant(QVariantMap{{"qoraigcplugininstance", QVariantMap()}});
    QTest::newRow("instance object not an object")
        << instances({{"OfficialDocIntegration", true}})
        << wrongType("instanceObjects.OfficialDocIntegration", "an object") << "instanceObjects"
        << QVariant(QVariantMap());
    // A misspelt key gets a warning of its own form, with the path in quoted parts, and does not
    // reach the result.
    QTest::newRow("unknown key of an instance object")
        << instances({{"qoraigcplugininstance", QJsonObject{{"lastFunc", "x"}}}})
        << "host profile: unknown key \"lastFunc\" in "
           "\"instanceObjects\".\"qoraigcplugininstance\" "
           "ignored"
        << "instanceObjects" << QVariant(QVariantMap{{"qoraigcplugininstance", QVariantMap()}});
    // Wraps a value under one key of the companion section; the brand rows and the
    // chain-of-thought row share it.
    const auto companion = [](const char* key, const QJsonObject& value) {
        return QJsonObject{{"companion", QJsonObject{{key, value}}}};
    };
    // The refused logo is left out and the name beside it is kept.
    QTest::newRow("brand logo not a string") << companion("brand", {{"logo", 5}, {"name", "N"}})
                                             << wrongType("companion.brand.logo", "a string")
                                             << "brand" << QVariant(QVariantMap{{"name", "N"}});
    QTest::newRow("brand name not a string")
        << companion("brand", {{"name", QJsonArray{"N"}}})
        << wrongType("companion.brand.name", "a string") << "brand" << QVariant(QVariantMap());
    QTest::newRow("unknown key of the brand")
        << companion("brand", {{"logos", "a.png"}})
        << "host profile: unknown key \"logos\" in \"companion\".\"brand\" ignored"
        << "brand" << QVariant(QVariantMap());
    QTest::newRow("unknown key of the chain-of-thought switch")
        << companion("cotSwitch", {{"visibel", true}, {"applies", false}})
        << "host profile: unknown key \"visibel\" in \"companion\".\"cotSwitch\" ignored"
        << "cotSwitch" << QVariant(QVariantMap{{"visibel", true}, {"applies", false}});
}

void TestHostProfile::valuesOfTheWrongTypeOrRange()
{
    QFETCH(QJsonObject, profile);
    QFETCH(QString, warning);
    QFETCH(QString, what);
    QFETCH(QVariant, expected);
    // Has to exist before the profile is read, as the warnings are logged during fromJson.
    LogCapture log;

    const KHostProfile p = KHostProfile::fromJson(profile, m_dir.path());

    // The whole list is compared, so a second warning in the category fails a row just as a
    // missing one does, and a row with an empty warning demands silence.
    QCOMPARE(log.texts(kHost), warning.isEmpty() ? QStringList() : QStringList{warning});
    QCOMPARE(probe(p, what), expected);
}

KTALVO_TEST_MAIN(TestHostProfile)
#include "tst_hostprofile.moc"
