#include "klayoutfaults.h"
#include "klitelabel.h"
#include "klitesimplenavigationitem.h"
#include "ktestmain.h"
#include "ktoolbutton.h"
#include "kxkeysequenceedit.h"
#include "profilebuilder.h"

#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {
const QString kGuidance =
    QStringLiteral("Display the AI entrance guidance copy on the blank document");

using Builder = void (*)(QDialog*);

// A fixed size too small for the text, as the settings dialog's guidance row had it.
void clippedLabel(QDialog* dialog)
{
    auto* layout = new QVBoxLayout(dialog);
    auto* label = new KLiteLabel(kGuidance, dialog);
    label->setPixelSize(12);
    label->setLineHeight(20);
    label->setFixedSize(120, 20);
    layout->addWidget(label);
}

void wrappedLabelTooShort(QDialog* dialog)
{
    auto* layout = new QVBoxLayout(dialog);
    auto* label = new QLabel(kGuidance, dialog);
    label->setWordWrap(true);
    label->setFixedSize(100, 20);
    layout->addWidget(label);
}

void overlappingButtons(QDialog* dialog)
{
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setGeometry(10, 10, 80, 30);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setGeometry(60, 10, 80, 30);
}

// The shortcut field under its clear button.
void coveredShortcut(QDialog* dialog)
{
    auto* edit = new KxKeySequenceEdit(dialog);
    edit->setGeometry(10, 10, 200, 24);
    auto* clear = new QPushButton(dialog);
    clear->setObjectName(QStringLiteral("clear"));
    clear->setGeometry(190, 10, 24, 24);
}

// A page wider than the pane that holds it.
void cutByParent(QDialog* dialog)
{
    auto* pane = new QWidget(dialog);
    pane->setObjectName(QStringLiteral("pane"));
    pane->setGeometry(0, 0, 100, 40);
    auto* label = new QLabel(QStringLiteral("A label wider than its pane"), pane);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(0, 0, 300, 40);
}

void fittingTexts(QDialog* dialog)
{
    auto* layout = new QVBoxLayout(dialog);
    auto* wrapped = new KLiteLabel(kGuidance, dialog);
    wrapped->setLineHeight(20);
    wrapped->setWordWrap(true);
    wrapped->setFixedWidth(120);
    layout->addWidget(wrapped);
    layout->addWidget(new QLabel(QStringLiteral("Two lines\nof text"), dialog));
    // Narrower than the style's smallest push button, but the text has its room.
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setFixedWidth(48);
    layout->addWidget(ok);
}

// The navigation row elides on purpose; a hidden widget covers nothing.
void elidedAndHidden(QDialog* dialog)
{
    auto* item = new KLiteSimpleNavigationItem(dialog);
    item->setText(kGuidance);
    item->setGeometry(0, 0, 80, 40);
    auto* hidden = new QPushButton(QStringLiteral("Hidden"), dialog);
    hidden->setGeometry(0, 0, 80, 40);
    hidden->hide();
}

// A label further down a page than its scroll area shows: it is scrolled to, not cut off.
void scrolledLabel(QDialog* dialog)
{
    auto* area = new QScrollArea(dialog);
    area->setGeometry(0, 0, 200, 100);
    auto* page = new QWidget;
    page->setFixedSize(180, 400);
    auto* label = new QLabel(QStringLiteral("Far down the page"), page);
    label->setGeometry(0, 300, 160, 30);
    area->setWidget(page);
}

// An icon-only button shows no text, however small it is.
void iconOnlyButton(QDialog* dialog)
{
    auto* button = new KToolButton(dialog);
    button->setText(kGuidance);
    button->setIcon(QIcon(QStringLiteral(":/icons/QorTalvoEntry.svg")));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setGeometry(10, 10, 12, 12);
}

// A window that is not shown shows nothing wrong, however wrong it is built: here a label of
// its own, too small for its text.
void hiddenWindow(QDialog* dialog)
{
    auto* hidden = new QLabel(kGuidance, dialog, Qt::Window);
    hidden->setFixedSize(40, 10);
}

// The shipped profile in the language given, with a settings folder of its own.
QJsonObject languageProfile(const QString& language, const QString& settingsDir)
{
    QJsonObject profile = ProfileBuilder::shipped();
    profile.insert("language", language);
    profile.insert("settingsDir", settingsDir);
    return profile;
}

bool hasChinese(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff; });
}
} // namespace

Q_DECLARE_METATYPE(Builder)

// The detector on dialogs built to be wrong, then the module's own views in the host shell at
// every scale and in Chinese: none may clip or cover a text.
class TestLayoutFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsWhatIsWrong_data()
    {
        QTest::addColumn<Builder>("build");
        // "widget", then "problem" or how it begins, per fault.
        QTest::addColumn<QStringList>("faults");
        const QString guidance = QStringLiteral("\"%1\"").arg(kGuidance);
        QTest::newRow("clipped label")
            << Builder(clippedLabel)
            << QStringList{"KLiteLabel " + guidance, "text needs ", "has 120 × 20"};
        QTest::newRow("wrapped label too short")
            << Builder(wrappedLabelTooShort)
            << QStringList{"QLabel " + guidance, "text needs ", "has 100 × 20"};
        QTest::newRow("overlapping buttons")
            << Builder(overlappingButtons)
            << QStringList{"QPushButton \"OK\"",
                           "overlaps QPushButton \"Cancel\" by 30 × 30 pixels", ""};
        QTest::newRow("shortcut under its clear button")
            << Builder(coveredShortcut)
            << QStringList{"KxKeySequenceEdit \"Ctrl + Ctrl\"",
                           "overlaps QPushButton#clear by 20 × 24 pixels", ""};
        QTest::newRow("cut by its parent") << Builder(cutByParent)
                                           << QStringList{"QLabel \"A label wider than its pane\"",
                                                          "text is cut off by QWidget#pane", ""};
        QTest::newRow("texts that fit") << Builder(fittingTexts) << QStringList();
        QTest::newRow("elided on purpose, hidden") << Builder(elidedAndHidden) << QStringList();
        QTest::newRow("scrolled to") << Builder(scrolledLabel) << QStringList();
        QTest::newRow("icon only") << Builder(iconOnlyButton) << QStringList();
        QTest::newRow("window not shown") << Builder(hiddenWindow) << QStringList();
    }

    void findsWhatIsWrong()
    {
        QFETCH(Builder, build);
        QFETCH(QStringList, faults);
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Broken"));
        dialog.resize(400, 300);
        build(&dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        const QJsonArray found = KLayoutFaults::toJson(KLayoutFaults::inVisibleWindows());
        const QString text = QString::fromUtf8(QJsonDocument(found).toJson());
        QVERIFY2(found.size() * 3 == faults.size(), qPrintable(text));
        for (int i = 0; i < found.size(); ++i) {
            const QJsonObject fault = found.at(i).toObject();
            QCOMPARE(fault.keys(), (QStringList{"problem", "widget", "window"}));
            QCOMPARE(fault.value("window").toString(), QString("QDialog \"Broken\""));
            QCOMPARE(fault.value("widget").toString(), faults.at(3 * i));
            const QString problem = fault.value("problem").toString();
            QVERIFY2(problem.startsWith(faults.at(3 * i + 1)) &&
                         problem.endsWith(faults.at(3 * i + 2)),
                     qPrintable(text));
        }
    }

    void moduleViewsAreClean_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("view");
        struct View
        {
            const char* name;
            QStringList arguments;
        };
        const QList<View> views = {
            {"qor settings", {"--app", "qor", "--settings"}},
            {"qor settings restored", {"--app", "qor", "--settings", "--script", "restore"}},
            {"numo settings", {"--app", "numo", "--settings"}},
            {"dek check pane", {"--app", "dek", "--click", "ai_dek_check_ppt"}},
            {"qor AI tab", {"--app", "qor", "--tab", "ai"}},
            {"dek AI tab", {"--app", "dek", "--tab", "ai"}},
            {"numo AI tab", {"--app", "numo", "--tab", "ai"}},
            {"pdf AI tab", {"--app", "pdf", "--tab", "ai"}},
        };
        for (const View& view : views) {
            for (const auto& scale : {std::make_pair("1", "100"), std::make_pair("1.5", "150"),
                                      std::make_pair("2", "200")}) {
                for (const char* language : {"en_US", "zh_CN"}) {
                    QTest::addRow("%s, %s %%, %s", view.name, scale.second, language)
                        << view.arguments << QString(language) << QString(scale.first)
                        << QString(view.name);
                }
            }
        }
    }

    void moduleViewsAreClean()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, language);
        QFETCH(QString, scale);
        QFETCH(QString, view);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString profile = dir.filePath("profile.json");
        QFile file(profile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(languageProfile(language, dir.filePath("settings"))).toJson());
        file.close();
        const int script = arguments.indexOf("restore");
        if (script >= 0) {
            // The link as the dialog shows it in that language.
            const QString restore = language == "zh_CN"
                                        ? QStringLiteral("恢复默认快捷键")
                                        : QStringLiteral("Restore default shortcut keys");
            QFile steps(dir.filePath("restore.json"));
            QVERIFY(steps.open(QIODevice::WriteOnly));
            steps.write(
                QJsonDocument(QJsonArray{QJsonObject{
                                  {"settings", QJsonArray{QJsonObject{{"click", restore}}}}}})
                    .toJson());
            arguments[script] = steps.fileName();
        }

        QProcess shell;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_SCALE_FACTOR", scale);
        shell.setProcessEnvironment(environment);
        shell.start(qEnvironmentVariable("KTALVO_BIN_DIR") + "/khostshell",
                    arguments +
                        QStringList{"--profile", profile, "--log", dir.filePath("log"), "--dump"});
        QVERIFY(shell.waitForStarted());
        // Far beyond what a run takes, for the sanitizer build on a busy machine.
        QVERIFY(shell.waitForFinished(120000));
        const QByteArray out = shell.readAllStandardOutput();
        QFile log(dir.filePath("log"));
        log.open(QIODevice::ReadOnly);
        QVERIFY2(shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0,
                 qPrintable(QStringLiteral("exit %1: %2\n%3")
                                .arg(shell.exitCode())
                                .arg(QString::fromUtf8(shell.readAllStandardError()),
                                     QString::fromUtf8(log.readAll()))));
        const QJsonObject dump = QJsonDocument::fromJson(out).object();

        // The view is open, in the language asked for.
        if (view.contains("settings")) {
            QVERIFY(dump.value("settings").isObject());
            QCOMPARE(hasChinese(dump.value("settings").toObject().value("title").toString()),
                     language == "zh_CN");
        }
        if (view.contains("restored"))
            QCOMPARE(dump.value("settings")
                         .toObject()
                         .value("store")
                         .toObject()
                         .value("6.0/qor/UseAiShortcut")
                         .toVariant()
                         .toInt(),
                     1);
        if (view.contains("pane"))
            QCOMPARE(dump.value("taskPane").toObject().value("visible").toInt(), 2);
        if (view.contains("tab"))
            QCOMPARE(
                hasChinese(QString::fromUtf8(QJsonDocument(dump.value("tab").toObject()).toJson())),
                language == "zh_CN");

        QVERIFY(dump.value("layoutFaults").isArray());
        QVERIFY2(dump.value("layoutFaults").toArray().isEmpty(),
                 QJsonDocument(dump.value("layoutFaults").toArray()).toJson().constData());
    }
};

KTALVO_TEST_MAIN(TestLayoutFaults)

#include "tst_layoutfaults.moc"
