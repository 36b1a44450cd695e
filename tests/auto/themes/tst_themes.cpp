/*
 * Checks colour themes at two levels: in process, by asking KLiteTheme and KSkin for variants,
 * tokens, ratios and sub-package colours, and from outside, by running the shell and measuring the
 * pictures it saves. Each check pairs a _data table with a test of the same name, apart from the
 * one on names. The application palette is the state they share: tests set it, lookups are
 * expected to follow it, and cleanup() resets it after each row. The picture checks reduce an
 * image to its most frequent colour and compare that colour's luminance with a range.
 */
#include "app/kcoreapplication.h"
#include "ktestmain.h"
#include "lite/klitetheme.h"
#include "lite/kskin.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>

// Lets the enum be a column type in the test tables, which store their values by meta type. The
// macro has to stand at global scope, ahead of the first use of the type.
Q_DECLARE_METATYPE(KLiteTheme::Variant)

namespace {
QPalette plain(const QColor& window, const QColor& text)
{
    // The two-colour constructor derives the other roles and picks black or white text by the
    // window's lightness. WindowText must therefore be set afterwards, or a row such as #dddddd on
    // #202020 would be tested with white text.
    QPalette palette(window, window);
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

// The colour most pixels of the area have: a surface's background.
QColor commonColour(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    // Clipped because pixel() may only be asked for positions inside the image. With no overlap,
    // or a null image, the loops do not run and the result is black, so callers must rule out null
    // images first.
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    }
    QRgb best = 0;
    // Starts below any possible count, so the first colour met is always taken. Between equal
    // counts the hash's iteration order decides, so the area should have one clearly dominant
    // colour.
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor(best);
}

// The colour most of the pixels that differ between two pictures of the same size have in
// the second: what opened over the first.
QColor commonChangedColour(const QImage& before, const QImage& after)
{
    QHash<QRgb, int> counts;
    // Only the part both pictures have is compared; the caller checks that the sizes are equal.
    for (int y = 0; y < qMin(before.height(), after.height()); ++y) {
        for (int x = 0; x < qMin(before.width(), after.width()); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y))
                ++counts[after.pixel(x, y)];
        }
    }
    // Dereferencing a QHash iterator gives the value, so this finds the highest count and key()
    // then gives its colour. Identical pictures leave the hash empty, and the result is an invalid
    // colour.
    const auto most = std::max_element(counts.cbegin(), counts.cend());
    return most == counts.cend() ? QColor() : QColor(most.key());
}
} // namespace

// The three skins: which one a palette is, that their tokens are legible, that a theme
// sub-package's variants follow the application palette, and that the shell's --theme reaches
// the module's surfaces.
class TestThemes : public QObject
{
    Q_OBJECT

private:
    QImage screenshot(const QStringList& arguments)
    {
        // Each call has its own directory for the log and the picture, removed on return, so an
        // earlier run's picture can't be mistaken for this one's.
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("shot.png"));
        QProcess shell;
        shell.start(qEnvironmentVariable("KTALVO_BIN_DIR") + QStringLiteral("/khostshell"),
                    arguments + QStringList{"--log", dir.filePath("log"), "--screenshot", picture});
        // The order matters: the exit code means something only once the process has started and
        // finished, for which it has two minutes. A failure only warns here, because QVERIFY can't
        // be used in a function that returns a value; the test sees it as a null image.
        if (!shell.waitForStarted() || !shell.waitForFinished(120000) || shell.exitCode() != 0)
            qWarning("khostshell failed: %s", shell.readAllStandardError().constData());
        // The file is read before the directory goes away. RGB32 makes every pixel opaque, so
        // pictures are compared by colour alone; a null image stays null.
        return QImage(picture).convertToFormat(QImage::Format_RGB32);
    }

private Q_SLOTS:
    // Qt Test calls this after every row, also after a failed one, so no palette set by a test
    // reaches the next.
    void cleanup() { QApplication::setPalette(QPalette()); }

    void variantOfPalette_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<KLiteTheme::Variant>("variant");
        for (KLiteTheme::Variant v :
             {KLiteTheme::Light, KLiteTheme::Dark, KLiteTheme::HighContrast})
            QTest::newRow(qPrintable("host " + KLiteTheme::name(v))) << KLiteTheme::palette(v) << v;
        QTest::newRow("Qt's own") << QPalette() << KLiteTheme::Light;
        // This row and the next both have light text on a dark window and differ in strength:
        // about 12:1 here, 21:1 for white on black.
        QTest::newRow("grey on charcoal") << plain("#202020", "#dddddd") << KLiteTheme::Dark;
        QTest::newRow("white on black") << plain(Qt::black, Qt::white) << KLiteTheme::HighContrast;
        // Black on white is as strong, but the light skin's colours suit it.
        QTest::newRow("black on white") << plain(Qt::white, Qt::black) << KLiteTheme::Light;
    }

    void variantOfPalette()
    {
        QFETCH(QPalette, palette);
        QFETCH(KLiteTheme::Variant, variant);
        QCOMPARE(KLiteTheme::variantOf(palette), variant);
        // The same palette is now installed in the application, so that current() must agree with
        // variantOf(). After that the variant's name must lead back to the variant.
        QApplication::setPalette(palette);
        QCOMPARE(KLiteTheme::current(), variant);
        KLiteTheme::Variant named = KLiteTheme::Light;
        QVERIFY(KLiteTheme::fromName(KLiteTheme::name(variant), &named));
        QCOMPARE(named, variant);
    }

    void namesAreStrict()
    {
        // Set beforehand to show that a refused name leaves the output argument as it was. Case
        // and the hyphen count: "Dark" and "high contrast" must be refused.
        KLiteTheme::Variant variant = KLiteTheme::Dark;
        for (const char* name : {"", "Dark", "high contrast", "sepia"})
            QVERIFY2(!KLiteTheme::fromName(QString::fromLatin1(name), &variant), name);
        QCOMPARE(variant, KLiteTheme::Dark);
    }

    // What each text token is drawn on in the kit: 4.5:1 everywhere, focus 3:1.
    void tokensAreLegible_data()
    {
        QTest::addColumn<KLiteTheme::Variant>("variant");
        QTest::addColumn<QString>("ink");
        QTest::addColumn<QString>("surface");
        QTest::addColumn<double>("needed");
        const QStringList surfaces{"tq-color-bg", "tq-color-bg-ribbon", "tq-color-bg-header",
                                   "tq-color-fill-hover"};
        // Each skin gives 4 surfaces times 5 rows (four inks and the focus colour) plus 3 single
        // pairs, 23 rows, so 69 for the three skins.
        for (KLiteTheme::Variant v :
             {KLiteTheme::Light, KLiteTheme::Dark, KLiteTheme::HighContrast}) {
            const QString skin = KLiteTheme::name(v);
            for (const QString& surface : surfaces) {
                for (const char* ink : {"tq-color-text-primary", "tq-color-text-secondary",
                                        "tq-color-text-placeholder", "tq-color-link"}) {
                    QTest::addRow("%s: %s on %s", qPrintable(skin), ink, qPrintable(surface))
                        << v << QString(ink) << surface << 4.5;
                }
                QTest::addRow("%s: focus on %s", qPrintable(skin), qPrintable(surface))
                    << v << QString("tq-color-focus") << surface << 3.0;
            }
            QTest::addRow("%s: text on pressed", qPrintable(skin))
                << v << QString("tq-color-text-primary") << QString("tq-color-fill-pressed") << 4.5;
            QTest::addRow("%s: checked text", qPrintable(skin))
                << v << QString("tq-color-text-checked") << QString("tq-color-fill-checked") << 4.5;
            // The ring's inner line is the surface colour: it must stand out from a switch's
            // "on" track.
            QTest::addRow("%s: ring's line on an on switch", qPrintable(skin))
                << v << QString("tq-color-bg") << QString("tq-color-primary") << 3.0;
        }
    }

    void tokensAreLegible()
    {
        QFETCH(KLiteTheme::Variant, variant);
        QFETCH(QString, ink);
        QFETCH(QString, surface);
        QFETCH(double, needed);
        const QColor a = KLiteTheme::token(variant, ink);
        const QColor b = KLiteTheme::token(variant, surface);
        // Checked before the ratio, so a token that yields no valid colour fails as such and not
        // as a misleading number.
        QVERIFY(a.isValid() && b.isValid());
        const double ratio = KLiteTheme::contrastRatio(a, b);
        QVERIFY2(
            ratio >= needed,
            qPrintable(
                QStringLiteral("%1 on %2: %3:1").arg(a.name(), b.name()).arg(ratio, 0, 'f', 2)));
    }

    // WCAG's own figures.
    void contrastRatio_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance, so white against
        // black gives 1.05 / 0.05 = 21, the largest possible value.
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("same colour") << QColor("#417ff9") << QColor("#417ff9") << 1.0;
        // The lighter colour comes first here, unlike in the other rows. At 4.48 this pair lies
        // just under the 4.5 asked of text.
        QTest::newRow("order does not count") << QColor(Qt::white) << QColor("#777777") << 4.48;
        QTest::newRow("old description grey") << QColor("#86909c") << QColor(Qt::white) << 3.24;
        QTest::newRow("old link blue") << QColor("#417ff9") << QColor(Qt::white) << 3.73;
    }

    void contrastRatio()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        // The expected figures are rounded to two decimals, which can put them off by up to 0.005;
        // the tolerance leaves room for that.
        QVERIFY2(qAbs(KLiteTheme::contrastRatio(a, b) - ratio) < 0.01,
                 qPrintable(QString::number(KLiteTheme::contrastRatio(a, b))));
    }

    void skinFollowsThePalette_data()
    {
        QTest::addColumn<KLiteTheme::Variant>("variant");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        QTest::newRow("light") << KLiteTheme::Light << QColor("#111111") << QColor("#eeeeee");
        QTest::newRow("dark") << KLiteTheme::Dark << QColor("#dddddd") << QColor("#222222");
        // A colour the variant leaves out is the light one.
        QTest::newRow("high contrast")
            << KLiteTheme::HighContrast << QColor("#ffffff") << QColor("#eeeeee");
    }

    void skinFollowsThePalette()
    {
        QFETCH(KLiteTheme::Variant, variant);
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("theme.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Puts the colours under the "Row" key, the name looked up below, so the base theme and
        // both variants have the same shape.
        const auto row = [](const QJsonObject& colours) { return QJsonObject{{"Row", colours}}; };
        const QJsonObject theme{
            {"customThemes", row({{"text", "#111111"}, {"background", "#eeeeee"}})},
            {"variants",
             QJsonObject{{"dark", row({{"text", "#dddddd"}, {"background", "#222222"}})},
                         {"high-contrast", row({{"text", "#ffffff"}})}}}};
        file.write(QJsonDocument(theme).toJson());
        // Closing flushes the JSON to disk, which must happen before the skin is given the
        // directory.
        file.close();
        KSkin* skin = KCoreApplication::instance()->skin();
        skin->addSubPackage(QStringLiteral("rows"), dir.path(), QString());
        // Set after the sub-package was added, so the colours have to follow a palette that
        // changes later.
        QApplication::setPalette(KLiteTheme::palette(variant));
        const QColor shownText = skin->customThemeColor("Row", "text");
        const QColor shownBackground = skin->customThemeColor("Row", "background");
        // Both colours are fetched first and compared last: a failing QCOMPARE returns at once and
        // would leave the sub-package registered in the shared skin, pointing to a deleted
        // directory.
        skin->removeSubPackage(QStringLiteral("rows"));
        QCOMPARE(shownText, text);
        QCOMPARE(shownBackground, background);
    }

    // The module's surfaces in the shell's pictures: the AI tab, a drop-down over it, the
    // settings dialog.
    void shellDrawsTheTheme_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        // The ranges are relative luminance, 0 for black to 1 for white. #eeeeee, at about 0.855,
        // would just pass as light and #222222, at about 0.016, as dark; high contrast accepts
        // pure black only.
        QTest::newRow("light") << "light" << 0.85 << 1.0;
        QTest::newRow("dark") << "dark" << 0.0 << 0.05;
        QTest::newRow("high contrast") << "high-contrast" << 0.0 << 0.0;
    }

    void shellDrawsTheTheme()
    {
        QFETCH(QString, theme);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        const QStringList skin{"--theme", theme};
        const QImage tab = screenshot(skin + QStringList{"--tab", "ai"});
        const QImage open = screenshot(skin + QStringList{"--open", "ai_rewrite"});
        const QImage settings = screenshot(skin + QStringList{"--app", "numo", "--settings"});
        // A null picture would count as black and so pass for the dark themes; it has to be
        // stopped here.
        QVERIFY(!tab.isNull() && !open.isNull() && !settings.isNull());
        QCOMPARE(open.size(), tab.size());
        // The tab page lies below the tab bar, 30 pixels at 100 %.
        const QRect page(0, 34, tab.width(), 90);

        // Leaves out a 24-pixel border on each side: an 800 by 600 picture would be judged on its
        // inner 752 by 552 pixels.
        const QRect dialog = settings.rect().adjusted(24, 24, -24, -24);
        // The drop-down's colour comes from what changed against the tab picture, so no position
        // for it is needed, but both pictures must show the same page beneath.
        const QList<QPair<const char*, QColor>> surfaces{
            {"AI tab", commonColour(tab, page)},
            {"drop-down", commonChangedColour(tab, open)},
            {"settings dialog", commonColour(settings, dialog)}};
        for (const auto& surface : surfaces) {
            const double luminance = KLiteTheme::luminance(surface.second);
            QVERIFY2(
                luminance >= minimum && luminance <= maximum,
                qPrintable(QStringLiteral("%1 is %2").arg(surface.first, surface.second.name())));
        }
    }
};

KTALVO_TEST_MAIN(TestThemes)

#include "tst_themes.moc"
