/*
 * Tests KLayoutFaults, first on small dialogs and then on the product's own views. The builder
 * functions each put one defect, or a look-alike that is none, into a dialog, and the tests
 * compare the faults reported with the expected widget and problem. Contrast figures are checked
 * against a ratio computed here. The view tests run the khostshell program once per row with a
 * temporary profile, read the JSON it prints and require its list of layout faults to be empty.
 */
#include "command/ktriggercommand.h"
#include "ktestmain.h"
#include "lite/klitelabel.h"
#include "lite/klitesimplenavigationitem.h"
#include "lite/kliteswitch.h"
#include "lite/kxkeysequenceedit.h"
#include "profilebuilder.h"
#include "ribbon/kmenuwidgetitem.h"
#include "ribbon/ktoolbutton.h"
#include "window/klayoutfaults.h"

#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// Long enough to overflow the fixed sizes used below. The expected rows quote it in full as part
// of the widget's name, so both follow a change of the text.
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
    // A fixed size binds the layout as well; without it the layout could give the label the room
    // its text needs and there would be no fault to find.
    label->setFixedSize(120, 20);
    layout->addWidget(label);
}

void wrappedLabelTooShort(QDialog* dialog)
{
    auto* layout = new QVBoxLayout(dialog);
    auto* label = new QLabel(kGuidance, dialog);
    label->setWordWrap(true);
    // Wrapped at 100 pixels the text takes several lines, and 20 pixels of height cannot hold
    // them. Here the height is what falls short.
    label->setFixedSize(100, 20);
    layout->addWidget(label);
}

// Buttons the keyboard passes over: the rows about sizes show no focus faults.
QPushButton* pointerButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void overlappingButtons(QDialog* dialog)
{
    pointerButton(QStringLiteral("OK"), dialog)->setGeometry(10, 10, 80, 30);
    // OK reaches from x 10 to 90 and Cancel starts at 60, both 30 high from y 10: the shared area
    // is the 30 × 30 pixels that the expected row states.
    pointerButton(QStringLiteral("Cancel"), dialog)->setGeometry(60, 10, 80, 30);
}

// The shortcut field under its clear button.
void coveredShortcut(QDialog* dialog)
{
    auto* edit = new KxKeySequenceEdit(dialog);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setGeometry(10, 10, 200, 24);
    auto* clear = pointerButton(QString(), dialog);
    // The button has no text, so the report can tell it apart only by object name, as
    // QPushButton#clear.
    clear->setObjectName(QStringLiteral("clear"));
    // The field ends at x 210 and the button starts at 190, which gives the expected 20 × 24
    // pixels.
    clear->setGeometry(190, 10, 24, 24);
}

// A page wider than the pane that holds it.
void cutByParent(QDialog* dialog)
{
    auto* pane = new QWidget(dialog);
    pane->setObjectName(QStringLiteral("pane"));
    pane->setGeometry(0, 0, 100, 40);
    auto* label = new QLabel(QStringLiteral("A label wider than its pane"), pane);
    // Centred in 300 pixels, the text has its middle at x 150, beyond the pane's right edge at
    // 100. It is therefore cut whatever the font.
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(0, 0, 300, 40);
}

void fittingTexts(QDialog* dialog)
{
    auto* layout = new QVBoxLayout(dialog);
    auto* wrapped = new KLiteLabel(kGuidance, dialog);
    wrapped->setPixelSize(12);
    wrapped->setLineHeight(20);
    wrapped->setWordWrap(true);
    // Only the width is fixed. The height is left to the layout, which can follow the wrapped
    // lines, unlike in wrappedLabelTooShort.
    wrapped->setFixedWidth(120);
    layout->addWidget(wrapped);
    layout->addWidget(new QLabel(QStringLiteral("Two lines\nof text"), dialog));
    // Narrower than the style's smallest push button, but the text has its room.
    auto* ok = pointerButton(QStringLiteral("OK"), dialog);
    ok->setFixedWidth(48);
    layout->addWidget(ok);
}

// The navigation row elides on purpose; a hidden widget covers nothing.
void elidedAndHidden(QDialog* dialog)
{
    auto* item = new KLiteSimpleNavigationItem(dialog);
    item->setText(kGuidance);
    item->setGeometry(0, 0, 80, 40);
    auto* hidden = pointerButton(QStringLiteral("Hidden"), dialog);
    hidden->setGeometry(0, 0, 80, 40);
    // Showing the dialog also shows its children, except those hidden explicitly. The button has
    // the same rectangle as the item, so it would be reported as an overlap if hidden widgets
    // counted.
    hidden->hide();
}

QLabel* colouredLabel(const QString& text, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    QFont font = label->font();
    // A size in pixels does not vary with the screen's resolution. At 16 pixels the text is below
    // what WCAG calls large, so the stricter 4.5:1 applies.
    font.setPixelSize(16);
    label->setFont(font);
    label->setGeometry(10, 10, 360, 40);
    return label;
}

// A description in the grey the settings dialog had: 3.24:1 on white.
void faintText(QDialog* dialog)
{
    colouredLabel(QStringLiteral("Enter the equal sign"), QColor(0x86, 0x90, 0x9c), dialog);
}

// A control that fills itself and, focused, draws a ring of the colour given round it.
class RingedControl : public QWidget
{
public:
    RingedControl(const QColor& fill, const QColor& ring, QWidget* parent)
        : QWidget(parent), m_fill(fill), m_ring(ring)
    {
        // The class has no Q_OBJECT macro, so its meta-object still says QWidget. Together with
        // this name that gives the expected "QWidget#ringed".
        setObjectName(QStringLiteral("ringed"));
        // The ring is drawn only while the control has focus, so it has to be able to take it.
        setFocusPolicy(Qt::TabFocus);
        setGeometry(20, 20, 56, 32);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // An invalid fill leaves the dialog's background showing, so only the ring is painted. The
        // contrast test uses this to measure the ring against a known colour.
        if (m_fill.isValid())
            painter.fillRect(rect(), m_fill);
        if (hasFocus()) {
            // A pen 2 wide is centred on its path. Moving the rectangle in by 1 on each side puts
            // the whole stroke on the outermost two pixels inside the widget, where none of it is
            // clipped.
            painter.setPen(QPen(m_ring, 2));
            painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
    }

private:
    QColor m_fill;
    QColor m_ring;
};

// The "on" switch's old ring: the colour of its own track.
void ringOfTheTrackColour(QDialog* dialog)
{
    // With ring and fill alike, the control looks the same with and without focus, hence the
    // expected ratio of 1.00:1.
    new RingedControl(QColor(0x41, 0x7f, 0xf9), QColor(0x41, 0x7f, 0xf9), dialog);
}

// The kit's switch, on, with the kit's ring; the kit's menu row, current.
void kitSwitchAndRow(QDialog* dialog)
{
    auto* toggle = new KLiteSwitch(Qt::Horizontal, 1, dialog);
    toggle->setFixedSize(28, 16);
    toggle->move(10, 10);
    toggle->setChecked(true);
    auto* command = new KTriggerCommand(nullptr, dialog);
    command->setText(QStringLiteral("Translate Selection"));
    auto* row = new KMenuWidgetItem(command, dialog, true);
    // The row gets the height it asks for itself. crowdedRow differs in giving only the height of
    // the font.
    row->setGeometry(10, 40, 240, row->sizeHint().height());
}

// A menu row lower than its font: the text touches its edges.
void crowdedRow(QDialog* dialog)
{
    auto* command = new KTriggerCommand(nullptr, dialog);
    command->setText(QStringLiteral("Polish"));
    auto* row = new KMenuWidgetItem(command, dialog, false);
    // The height of the font and nothing more leaves no pixel above or below the text, which is
    // the "0 pixels" the expected row names.
    row->setGeometry(10, 10, 200, QFontMetrics(row->font()).height());
}

// Lines of a large font closer than the font is high.
void overlappingLines(QDialog* dialog)
{
    auto* label = new KLiteLabel(QStringLiteral("Shorten\nExpand"), dialog);
    label->setPixelSize(20);
    label->setLineHeight(12);
    // The rectangle is roomy on purpose of the row: 200 × 60 holds both lines, so the distance
    // between them, 12 pixels for a 20 pixel font, is the one fault left to report.
    label->setGeometry(10, 10, 200, 60);
}

// WCAG 2's contrast ratio, computed here from its definition.
double wcagRatio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto linear = [](int value) {
            const double v = value / 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
    // give 1, and black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The figure of a contrast fault ("text contrast 3.23:1 ..." gives 3.23); -1 for none.
double reportedRatio(const QList<KLayoutFaults::Fault>& faults, const QString& start)
{
    for (const KLayoutFaults::Fault& fault : faults) {
        // Takes the first fault whose problem begins with start and reads the number between that
        // prefix and the next colon. Text that is no number reads as 0, which fails both branches
        // of contrastAgreesWithWcag.
        if (fault.problem.startsWith(start))
            return fault.problem.mid(start.size()).section(QLatin1Char(':'), 0, 0).toDouble();
    }
    // A real ratio is at least 1, so a negative value cannot be mistaken for one.
    return -1;
}

// A label further down a page than its scroll area shows: it is scrolled to, not cut off.
void scrolledLabel(QDialog* dialog)
{
    auto* area = new QScrollArea(dialog);
    area->setFocusPolicy(Qt::NoFocus);
    area->setGeometry(0, 0, 200, 100);
    auto* page = new QWidget;
    page->setFixedSize(180, 400);
    auto* label = new QLabel(QStringLiteral("Far down the page"), page);
    label->setGeometry(0, 300, 160, 30);
    // The page was made without a parent; setWidget hands it to the scroll area, which deletes it
    // along with the dialog.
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
    // Qt::Window makes the label a window of its own although the dialog is its parent. Showing
    // the dialog does not show it, but the dialog still deletes it.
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
    // One ideograph is enough. Chinese punctuation and full-width letters lie outside this range
    // and do not count.
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff; });
}
} // namespace

// Lets a pointer to a builder function travel through a test column, which stores it in a
// QVariant.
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
        // Each fault takes three strings: the widget, how the problem begins and how it ends. What
        // lies between, such as the size the text needs, depends on the fonts of the machine and
        // is not compared.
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
        QTest::newRow("faint text")
            << Builder(faintText)
            << QStringList{"QLabel \"Enter the equal sign\"", "text contrast ",
                           ":1 against its background, needs 4.5:1"};
        QTest::newRow("ring of the track's colour")
            << Builder(ringOfTheTrackColour)
            << QStringList{"QWidget#ringed", "focus indication 1.00:1",
                           "against its surroundings, needs 3:1"};
        QTest::newRow("kit's switch on, kit's menu row")
            << Builder(kitSwitchAndRow) << QStringList();
        QTest::newRow("crowded menu row")
            << Builder(crowdedRow)
            << QStringList{"KMenuWidgetItem \"Polish\"", "text is crowded: 0 pixels", "needs 2"};
        QTest::newRow("lines closer than the font")
            << Builder(overlappingLines)
            << QStringList{"KLiteLabel \"Shorten\nExpand\"",
                           "lines are 12 pixels apart, the font needs ", ""};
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
        // The widgets are built before the dialog is shown, so that they are shown and laid out
        // together with it. They are its children and go when it leaves scope.
        build(&dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The focus shows only in the window that takes the keys.
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));

        const QJsonArray found = KLayoutFaults::toJson(KLayoutFaults::inVisibleWindows());
        const QString text = QString::fromUtf8(QJsonDocument(found).toJson());
        // Three strings stand for one fault. Checking the count first keeps the indexes below
        // within the list, and the message prints all that was found, including faults nobody
        // expected.
        QVERIFY2(found.size() * 3 == faults.size(), qPrintable(text));
        for (int i = 0; i < found.size(); ++i) {
            const QJsonObject fault = found.at(i).toObject();
            // QJsonObject returns its keys sorted, so the expected list is in alphabetical order.
            QCOMPARE(fault.keys(), (QStringList{"problem", "widget", "window"}));
            QCOMPARE(fault.value("window").toString(), QString("QDialog \"Broken\""));
            // Faults are compared by position, so with several in one row the order of the report
            // would matter.
            QCOMPARE(fault.value("widget").toString(), faults.at(3 * i));
            const QString problem = fault.value("problem").toString();
            QVERIFY2(problem.startsWith(faults.at(3 * i + 1)) &&
                         problem.endsWith(faults.at(3 * i + 2)),
                     qPrintable(text));
        }
    }

    // The measured figure against the one computed from the two colours, for text and for
    // a focus ring: what falls short is reported with WCAG's figure, what reaches it is not.
    void contrastAgreesWithWcag_data()
    {
        QTest::addColumn<QColor>("ink");
        QTest::addColumn<QColor>("background");
        QTest::newRow("old description grey") << QColor("#86909c") << QColor("#ffffff");
        QTest::newRow("old description grey on a group") << QColor("#86909c") << QColor("#f7f8fa");
        // About 3.7:1, short of the 4.5 for text but past the 3 for a ring: this row expects a
        // fault in the first pass of the loop and none in the second.
        QTest::newRow("old link blue") << QColor("#417ff9") << QColor("#ffffff");
        // About 4.48:1, while the next row's grey, one step darker, gives about 4.54:1. The pair
        // holds the limit for text tightly from both sides.
        QTest::newRow("just short") << QColor("#777777") << QColor("#ffffff");
        QTest::newRow("just enough") << QColor("#767676") << QColor("#ffffff");
        QTest::newRow("light skin's secondary text") << QColor("#5f6670") << QColor("#f7f8fa");
        QTest::newRow("dark skin's secondary text") << QColor("#a9afb8") << QColor("#2a2c31");
        QTest::newRow("dim grey on dark") << QColor("#5a5e66") << QColor("#1f2125");
        QTest::newRow("yellow on black") << QColor("#ffff00") << QColor("#000000");
        QTest::newRow("line colour on white") << QColor("#d0d5dd") << QColor("#ffffff");
        QTest::newRow("focus blue on a checked button") << QColor("#1f5fd6") << QColor("#dce8fb");
    }

    void contrastAgreesWithWcag()
    {
        QFETCH(QColor, ink);
        QFETCH(QColor, background);
        const double expected = wcagRatio(ink, background);
        // Each colour pair is measured twice, as the ink of a text and as a focus ring, with a new
        // dialog each time so that nothing carries over.
        for (const bool focus : {false, true}) {
            QDialog dialog;
            dialog.setWindowTitle(QStringLiteral("Contrast"));
            dialog.resize(400, 100);
            QPalette palette = dialog.palette();
            palette.setColor(QPalette::Window, background);
            dialog.setPalette(palette);
            // The expected ratio is computed from this background, so the dialog has to paint it.
            dialog.setAutoFillBackground(true);
            if (focus)
                new RingedControl(QColor(), ink, &dialog);
            else
                colouredLabel(QStringLiteral("Legible text"), ink, &dialog);
            dialog.show();
            // The ring appears only when its control has focus, which needs an active window.
            // Measured earlier, there would be no ring to see.
            QApplication::setActiveWindow(&dialog);
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            const QList<KLayoutFaults::Fault> faults = KLayoutFaults::inWindow(&dialog);
            const double needed = focus ? 3.0 : 4.5;
            const double reported =
                reportedRatio(faults, focus ? QStringLiteral("focus indication ")
                                            : QStringLiteral("text contrast "));
            const QString what = QStringLiteral("%1: WCAG %2, reported %3")
                                     .arg(focus ? "ring" : "text")
                                     .arg(expected)
                                     .arg(reported);
            // Below the limit, the fault must be there and its figure must agree within 0.05,
            // which leaves room for a rounded number. At or above it, reported must be the -1 that
            // stands for no such fault.
            if (expected < needed)
                QVERIFY2(qAbs(reported - expected) < 0.05, qPrintable(what));
            else
                QVERIFY2(reported < 0, qPrintable(what));
        }
    }

    void moduleViewsAreClean_data()
    {
        addColumns();
        // Eight views at three scales in two languages make 48 rows, and each of them starts the
        // shell once.
        for (const View& view : views(false)) {
            // The first of each pair becomes QT_SCALE_FACTOR; the second is only the percentage in
            // the row's name.
            for (const auto& scale : {std::make_pair("1", "100"), std::make_pair("1.5", "150"),
                                      std::make_pair("2", "200")}) {
                for (const char* language : {"en_US", "zh_CN"}) {
                    QTest::addRow("%s, %s %%, %s", view.name, scale.second, language)
                        << view.arguments << QString(language) << QString(scale.first) << QString()
                        << QString(view.name);
                }
            }
        }
    }

    void moduleViewsAreClean() { checkView(); }

    // Every surface of the four applications in the dark and the high-contrast skin and right
    // to left.
    void everySurfaceInEveryLook_data()
    {
        addColumns();
        const QList<QPair<const char*, QStringList>> looks{
            {"dark", {"--theme", "dark"}},
            {"high contrast", {"--theme", "high-contrast"}},
            {"right to left", {"--reverse"}},
            {"right to left, dark", {"--reverse", "--theme", "dark"}}};
        // Sixteen views, four looks and two languages make 128 rows. The options of a look are
        // appended to the view's own arguments, and the scale stays at 1.
        for (const View& view : views(true)) {
            for (const auto& look : looks) {
                for (const char* language : {"en_US", "zh_CN"}) {
                    QTest::addRow("%s, %s, %s", view.name, look.first, language)
                        << view.arguments + look.second << QString(language) << QString("1")
                        << QString() << QString(view.name);
                }
            }
        }
    }

    void everySurfaceInEveryLook() { checkView(); }

    // Large text: twice the scale and twice the font resolution, so the fonts are four times
    // as many device pixels and twice as many logical ones.
    void everySurfaceInLargeText_data()
    {
        addColumns();
        for (const View& view : views(true)) {
            for (const char* language : {"en_US", "zh_CN"}) {
                QTest::addRow("%s, large text, %s", view.name, language)
                    << view.arguments << QString(language) << QString("2") << QString("192")
                    << QString(view.name);
            }
        }
    }

    void everySurfaceInLargeText() { checkView(); }

private:
    // The name is more than a label: checkView searches it for "settings", "restored", "pane",
    // "tab" and "download" to choose the setup and the checks. Renaming a view can therefore drop
    // its checks without any failure.
    struct View
    {
        const char* name;
        QStringList arguments;
    };

    static QList<View> views(bool everySurface)
    {
        // The word after --script is a placeholder. checkView writes the steps it stands for to a
        // file and puts the file's path in its place before starting the shell.
        QList<View> list = {
            {"qor settings", {"--app", "qor", "--settings"}},
            {"qor settings restored", {"--app", "qor", "--settings", "--script", "restore"}},
            {"numo settings", {"--app", "numo", "--settings"}},
            {"dek check pane", {"--app", "dek", "--click", "ai_dek_check_ppt"}},
            {"qor AI tab", {"--app", "qor", "--tab", "ai"}},
            {"dek AI tab", {"--app", "dek", "--tab", "ai"}},
            {"numo AI tab", {"--app", "numo", "--tab", "ai"}},
            {"pdf AI tab", {"--app", "pdf", "--tab", "ai"}},
        };
        if (everySurface) {
            list += {
                {"qor rewrite drop-down", {"--app", "qor", "--open", "ai_rewrite"}},
                {"qor translate drop-down", {"--app", "qor", "--open", "ai_translate"}},
                {"qor service page", {"--app", "qor", "--open", "member_service"}},
                {"dek slides drop-down", {"--app", "dek", "--open", "ai_dek_generate"}},
                {"numo data drop-down", {"--app", "numo", "--open", "ai_process_data"}},
                {"pdf translate drop-down", {"--app", "pdf", "--open", "ai_pdf_translate"}},
                {"dek download dialog", {"--app", "dek", "--script", "download hold"}},
                {"dek download toast", {"--app", "dek", "--script", "download fail"}},
            };
        }
        return list;
    }

    static void addColumns()
    {
        // The three data functions stream their values in this order, so a new column has to be
        // added to each of them at the same place.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("scale");
        // QT_FONT_DPI; empty: the screen's.
        QTest::addColumn<QString>("fontDpi");
        QTest::addColumn<QString>("view");
    }

    // Runs the view the row names in the shell and finds no fault in it.
    void checkView()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, language);
        QFETCH(QString, scale);
        QFETCH(QString, fontDpi);
        QFETCH(QString, view);
        // Holds the profile, the settings, the steps and the log of one run and is removed at the
        // end, so that no row starts with what another stored.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString profile = dir.filePath("profile.json");
        QFile file(profile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QJsonObject contents = languageProfile(language, dir.filePath("settings"));
        // KTALVO_BIN_DIR has to be set in the environment: both this folder and the shell's own
        // path are built from it.
        const QString remote = qEnvironmentVariable("KTALVO_BIN_DIR") + "/profiles/remote";
        if (view.contains("download")) {
            // The presentation's plug-in is configured but not installed: it is downloaded.
            QJsonArray plugins = contents.value("plugins").toArray();
            for (int i = 0; i < plugins.size(); ++i) {
                QJsonObject plugin = plugins.at(i).toObject();
                if (plugin.value("name") == "kdektalvo")
                    plugin.insert("present", false);
                // toObject returned a copy, so the changed plug-in has to go back into the array,
                // and the array back into the profile below.
                plugins[i] = plugin;
            }
            contents.insert("plugins", plugins);
        }
        file.write(QJsonDocument(contents).toJson());
        // Closing flushes the profile to disk before the shell is started to read it.
        file.close();
        // The expression has to match a whole argument, so an id that merely contains one of these
        // words is not taken for a script. Views without a script give -1.
        const int script = arguments.indexOf(QRegularExpression("restore|download .*"));
        if (script >= 0) {
            QJsonArray steps;
            if (arguments.at(script) == "restore") {
                // The link as the dialog shows it in that language.
                const QString restore = language == "zh_CN"
                                            ? QStringLiteral("恢复默认快捷键")
                                            : QStringLiteral("Restore default shortcut keys");
                steps.append(
                    QJsonObject{{"settings", QJsonArray{QJsonObject{{"click", restore}}}}});
            } else {
                // "download hold" writes the key holdAt and "download fail" the key failAt, both
                // with the same value. The step that sets the remote folder stands before the
                // click.
                const bool hold = arguments.at(script).endsWith("hold");
                steps.append(QJsonObject{
                    {"profile", QJsonObject{{"remotePlugins",
                                             QJsonObject{{"folder", remote},
                                                         {hold ? "holdAt" : "failAt", 40}}}}}});
                steps.append(QJsonObject{{"click", "dek_ai_reading"}});
            }
            // This file is local to the block, so it is closed and flushed at the closing brace,
            // before the shell starts.
            QFile stepsFile(dir.filePath("steps.json"));
            QVERIFY(stepsFile.open(QIODevice::WriteOnly));
            stepsFile.write(QJsonDocument(steps).toJson());
            arguments[script] = stepsFile.fileName();
        }

        // A process per row is needed because Qt reads the scale and the font resolution when an
        // application starts. They are set for the child alone and leave this test's own windows
        // as they are.
        QProcess shell;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_SCALE_FACTOR", scale);
        if (!fontDpi.isEmpty())
            environment.insert("QT_FONT_DPI", fontDpi);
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
        // The exit status is tested first because the exit code means nothing after a crash. The
        // log and the error output are read for the message.
        QVERIFY2(shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0,
                 qPrintable(QStringLiteral("exit %1: %2\n%3")
                                .arg(shell.exitCode())
                                .arg(QString::fromUtf8(shell.readAllStandardError()),
                                     QString::fromUtf8(log.readAll()))));
        // Output that is not a JSON object becomes an empty one here. The check that layoutFaults
        // is an array then fails, so unreadable output cannot pass.
        const QJsonObject dump = QJsonDocument::fromJson(out).object();

        // The view is open, in the language asked for.
        if (view.contains("settings")) {
            QVERIFY(dump.value("settings").isObject());
            // Compared both ways: the title must have Chinese for zh_CN and must have none for
            // en_US.
            QCOMPARE(hasChinese(dump.value("settings").toObject().value("title").toString()),
                     language == "zh_CN");
        }
        // A missing key reads as 0 through this chain, so the test also fails when the click on
        // the link stored nothing.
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
        // The whole tab is searched as text: for en_US a single Chinese character anywhere in it
        // fails the row, while for zh_CN one is enough to pass.
        if (view.contains("tab"))
            QCOMPARE(
                hasChinese(QString::fromUtf8(QJsonDocument(dump.value("tab").toObject()).toJson())),
                language == "zh_CN");
        if (view.contains("download")) {
            // The journal is searched as text for the call the view is named after:
            // showDownloadDialog for the held download, downloadFinished for the failed one.
            const QString journal =
                QString::fromUtf8(QJsonDocument(dump.value("hostJournal").toArray()).toJson());
            QVERIFY2(journal.contains(view.endsWith("dialog") ? "showDownloadDialog"
                                                              : "downloadFinished"),
                     qPrintable(journal));
        }

        // Needed before the next check, because toArray on a missing value gives an empty array,
        // which would pass for a view without faults.
        QVERIFY(dump.value("layoutFaults").isArray());
        QVERIFY2(dump.value("layoutFaults").toArray().isEmpty(),
                 QJsonDocument(dump.value("layoutFaults").toArray()).toJson().constData());
    }
};

KTALVO_TEST_MAIN(TestLayoutFaults)

#include "tst_layoutfaults.moc"
