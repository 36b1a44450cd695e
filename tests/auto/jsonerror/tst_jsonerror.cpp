/*
 * Checks how kjsonerror words and places the fault in a JSON text that Qt's reader refuses. Each
 * test parses bytes with QJsonDocument::fromJson and hands the same bytes, with the
 * QJsonParseError it filled, to kjsonerror; position() skips the parser and tests the step from
 * byte offset to line and column alone. Rows come from the data function beside each test, and
 * suite_data builds its rows from a table on disk joined by file name to a folder of documents.
 */
#include "ktestmain.h"
#include "runtime/kjsonerror.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QtTest>

namespace {
QString suiteFolder()
{
    return QFINDTESTDATA("../../data/JSONTestSuite/test_parsing");
}
} // namespace

// Where and why a refused JSON text breaks, as the shell, the client library and the
// configuration tool report it.
class TestJsonError : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void suite_data();
    void suite();
    void reasons_data();
    void reasons();
    void position_data();
    void position();
};

// Every document of the public parser test suite, against jsontestsuite.tsv: whether the reader
// refuses it, and then the place and the reason the author is told.
void TestJsonError::suite_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("reason");

    QFile table(QFINDTESTDATA("jsontestsuite.tsv"));
    QVERIFY(table.open(QIODevice::ReadOnly | QIODevice::Text));
    QHash<QString, QStringList> rows;
    while (!table.atEnd()) {
        // Drops the line feed that ends each line; text mode has already turned a carriage return
        // and line feed into one. The last line needs its line feed too, or the final letter of
        // its reason is lost.
        const QString line = QString::fromUtf8(table.readLine()).chopped(1);
        if (!line.startsWith('#'))
            rows.insert(line.section('\t', 0, 0), line.split('\t').mid(1));
    }
    const QString folder = suiteFolder();
    // QFINDTESTDATA gives an empty string when it finds nothing, and QDir would take that as the
    // current directory.
    QVERIFY(!folder.isEmpty());
    const QStringList files = QDir(folder).entryList({"*.json"}, QDir::Files, QDir::Name);
    // A fixed count, so that a folder with files missing or added fails here instead of quietly
    // testing another set.
    QCOMPARE(files.size(), 318);
    for (const QString& file : files) {
        // Without this check a file absent from the table would reach at(0) on an empty list.
        QVERIFY2(rows.contains(file), qPrintable(file + " is not in jsontestsuite.tsv"));
        QTest::newRow(qPrintable(file))
            << QDir(folder).filePath(file) << rows.value(file).at(0) << rows.value(file).at(1);
    }
}

void TestJsonError::suite()
{
    QFETCH(QString, file);
    QFETCH(QString, place);
    QFETCH(QString, reason);

    QFile document(file);
    // Opened without the Text flag: translated line ends would shift the byte offsets that the
    // places are computed from.
    QVERIFY(document.open(QIODevice::ReadOnly));
    const QByteArray text = document.readAll();
    QJsonParseError error;
    QJsonDocument::fromJson(text, &error);
    // An accepted document is compared by error string, so a failure prints what the reader
    // objected to. Its place is not checked.
    if (reason == "accepted") {
        QCOMPARE(error.errorString(), QJsonParseError().errorString());
        return;
    }
    QVERIFY(error.error != QJsonParseError::NoError);
    const kjsonerror::Fault fault = kjsonerror::locate(text, error);
    // The place comes from the offset that locate chose, not from the offset in the reader's
    // error.
    QCOMPARE(kjsonerror::position(text, fault.offset), place);
    QCOMPARE((fault.syntax ? QString() : QStringLiteral("not an object: ")) + fault.reason, reason);
    // The reader's own words are the ones that misled.
    QVERIFY(fault.reason != error.errorString());
}

// The faults authors make most, each in a configuration's own words.
void TestJsonError::reasons_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("described");

    QTest::newRow("a bare word") << QByteArray(R"({"entry_info": x})")
                                 << "a value was expected at 1:16";
    QTest::newRow("single quotes")
        << QByteArray(R"({"entry_info": 'single'})")
        << "strings and keys are written in double quotes, not single at 1:16";
    QTest::newRow("True") << QByteArray(R"({"entry_info": {"entry_visible": True}})")
                          << "true, false and null are written in lower case at 1:34";
    QTest::newRow("a block comment")
        << QByteArray("{\"entry_info\": /* later */ {}}") << "comments are not JSON at 1:16";
    QTest::newRow("a line comment")
        << QByteArray("{\"entry_info\": {} // the entry\n}") << "comments are not JSON at 1:19";
    QTest::newRow("a comment after the document")
        << QByteArray("{}\n// done\n") << "comments are not JSON at 2:1";
    // The fault is placed where the next key begins, after the line feed and two spaces, not at
    // the end of true.
    QTest::newRow("a missing comma")
        << QByteArray("{\"entry_info\": {\"entry_visible\": true\n  \"child_list\": []}}")
        << "a comma or } was expected at 2:3";
    QTest::newRow("a missing comma in an array")
        << QByteArray("[{} {}]") << "a comma or ] was expected at 1:5";
    QTest::newRow("a trailing comma")
        << QByteArray("{\"child_list\": [1,\n]}")
        << "a value was expected after the comma: a comma before ] is not JSON at 2:1";
    // The text has 18 characters, so its end is column 19, one past the last.
    QTest::newRow("the end of a terminated string")
        << QByteArray(R"({"title": "Polish")")
        << "the document ends where a comma or } was expected at 1:19";
    QTest::newRow("a string never closed") << QByteArray("{\"title\": \"Polish}\n")
                                           << "the string that begins here is never "
                                              "closed: a \" was expected at 1:11";
    QTest::newRow("a number") << QByteArray("42")
                              << "the document is a number, not an object at 1:1";
    QTest::newRow("null") << QByteArray(" null ") << "the document is null, not an object at 1:2";
    QTest::newRow("nothing") << QByteArray("\n\n") << "the document is empty at 3:1";
    // Columns count characters: the fault after a title in Chinese.
    QTest::newRow("after characters of three bytes")
        << QByteArray("{\"title\": \"\xe6\xb6\xa6\xe8\x89\xb2\" x}")
        << "a comma or } was expected at 1:16";
    QTest::newRow("a colon missing")
        << QByteArray(R"({"title" "Polish"})") << "a colon after the key was expected at 1:10";
    QTest::newRow("a key without quotes")
        << QByteArray("{title: 1}") << "a key in double quotes was expected at 1:2";
    // A double ends near 1.8e308. The place is the number's first digit.
    QTest::newRow("a number past the range")
        << QByteArray("[1e999]") << "the number 1e999 is too large or too small to be read at 1:2";
}

void TestJsonError::reasons()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, described);
    QJsonParseError error;
    QJsonDocument::fromJson(text, &error);
    // The rows 42 and null rely on fromJson refusing a document that is neither object nor array.
    QVERIFY(error.error != QJsonParseError::NoError);
    QCOMPARE(kjsonerror::describe(text, error), described);
}

void TestJsonError::position_data()
{
    QTest::addColumn<QByteArray>("text");
    // Offsets count bytes from 0, while lines and columns count from 1.
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("place");

    QTest::newRow("first") << QByteArray("{}") << 0 << "1:1";
    QTest::newRow("after a line feed") << QByteArray("{\n x}") << 3 << "2:2";
    // The quote is byte 0, the emoji bytes 1 to 4 and x byte 5. The emoji is one column, though a
    // QString holds it as two units, so x is at column 3.
    QTest::newRow("after an emoji") << QByteArray("\"\xf0\x9f\x98\x80x\"") << 5 << "1:3";
    QTest::newRow("the end") << QByteArray("[1") << 2 << "1:3";
    QTest::newRow("the end after a line feed") << QByteArray("[1\n") << 3 << "2:1";
    // An offset beyond the text is held to its end, giving the same place as offset 2.
    QTest::newRow("past the end") << QByteArray("[1") << 40 << "1:3";
}

void TestJsonError::position()
{
    QFETCH(QByteArray, text);
    QFETCH(int, offset);
    QFETCH(QString, place);
    QCOMPARE(kjsonerror::position(text, offset), place);
}

KTALVO_TEST_MAIN(TestJsonError)
#include "tst_jsonerror.moc"
