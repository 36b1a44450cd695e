/*
 * Tests key tips at two levels. KTalvoKeyTips::derive turns a list of titles and ids into tips in
 * the same order, which the rows compare exactly and the large lists check for collisions.
 * KTalvoKeyTips::assign works on a tab of commands and leaves its result in their "keyTip"
 * property; fill builds such a tab and tipsOf reads the property back in tab order.
 */
#include "ktestmain.h"

#include "menu/ktalvokeytips.h"

#include "command/klistcommand.h"
#include "command/ktriggercommand.h"
#include "ribbon/krbtabcommand.h"

#include <QSet>

// Test columns carry their values in QVariant, which needs the type declared at global scope
// before its first use there.
Q_DECLARE_METATYPE(QList<KTalvoKeyTips::Control>)

// The AI tab's key tips as the module derives them from what the user reads.
class TestKeyTips : public QObject
{
    Q_OBJECT

private:
    using Controls = QList<KTalvoKeyTips::Control>;

    // Every tip given is unique and none is the start of another: typing one never stops at,
    // or runs past, a wrong control.
    static QString conflictIn(const QStringList& tips)
    {
        for (int i = 0; i < tips.size(); ++i) {
            for (int j = 0; j < tips.size(); ++j) {
                // Both orders of a pair are tried because startsWith works one way: R against RE
                // is found only when R is at i. An empty tip means that the control has none, and
                // it must be skipped since every string starts with it.
                if (i != j && !tips.at(i).isEmpty() && tips.at(j).startsWith(tips.at(i)))
                    return QStringLiteral("%1 (%2) and %3 (%4)")
                        .arg(tips.at(i))
                        .arg(i)
                        .arg(tips.at(j))
                        .arg(j);
            }
        }
        return QString();
    }

    // A tab as the builder fills it: groups of commands, one of them a drop-down with rows.
    static void fill(KRbTabCommand* tab, const QStringList& titles)
    {
        auto* group = new KListCommand(tab->host(), tab);
        tab->addSubCommand(group);
        for (const QString& title : titles) {
            auto* command = new KTriggerCommand(tab->host(), group);
            command->setText(title);
            // Only these commands get an id. The drop-down and its rows are left with their text
            // alone.
            command->setProperty("id", title.toLower());
            group->addSubCommand(command);
        }
        auto* second = new KListCommand(tab->host(), tab);
        tab->addSeparator();
        tab->addSubCommand(second);
        auto* dropDown = new KListCommand(tab->host(), second);
        // Repeats a title that a caller may also pass for the first group, so the tips have to
        // differ across groups and not only within one.
        dropDown->setText(QStringLiteral("Rewrite"));
        second->addSubCommand(dropDown);
        for (const QString& row : QStringList{"Polish", "Expand", "Shorten", "Simplify"}) {
            auto* command = new KTriggerCommand(tab->host(), dropDown);
            command->setText(row);
            dropDown->addSubCommand(command);
            if (row == QLatin1String("Shorten"))
                dropDown->addSeparator();
        }
    }

    // "text=tip" of every command under list that has a tip, in tab order.
    static QStringList tipsOf(const KListCommand* list)
    {
        QStringList out;
        for (const KCommand* command : list->subCommands()) {
            // A command whose property was never set gives an invalid QVariant and is left out,
            // which is how separators and groups would show up if they did get a tip.
            const QVariant tip = command->property("keyTip");
            if (tip.isValid())
                out << command->text() + QLatin1Char('=') + tip.toString();
            // Depth first: a drop-down's own tip comes before those of its rows.
            if (const auto* sub = qobject_cast<const KListCommand*>(command))
                out << tipsOf(sub);
        }
        return out;
    }

private Q_SLOTS:
    void derivedFromTitles_data()
    {
        QTest::addColumn<Controls>("controls");
        QTest::addColumn<QStringList>("tips");
        QTest::newRow("initials first, AI last")
            << Controls{{"AI Writing", "qor_generate_article"},
                        {"Continue Writing", "ai_continue_writing"},
                        {"Rewrite", "ai_rewrite"},
                        {"AI", ""}}
            << QStringList{"W", "C", "R", "A"};
        // Summarize takes S. The second title finds S taken and moves to the B of "by". Shorten
        // has no further initial, so it goes on to its second letter, H.
        QTest::newRow("a taken initial gives way to the next initial, then the other letters")
            << Controls{{"Summarize", "a"}, {"Side-by-Side Translation", "b"}, {"Shorten", "c"}}
            << QStringList{"S", "B", "H"};
        QTest::newRow("the same title three times")
            << Controls{{"Rewrite", ""}, {"Rewrite", ""}, {"Rewrite", ""}}
            << QStringList{"R", "E", "W"};
        QTest::newRow("chinese titles take the id's words, without ai")
            << Controls{{"改写", "ai_rewrite"}, {"翻译", "ai_translate"}, {"摘要", "ai_summary"}}
            << QStringList{"R", "T", "S"};
        QTest::newRow("chinese titles whose ids collide")
            << Controls{{"改写", "ai_rewrite"}, {"重写", "ai_rewrite"}} << QStringList{"R", "E"};
        QTest::newRow("an id of ai alone keeps it") << Controls{{"助手", "ai"}} << QStringList{"A"};
        // The first id skips QOR and takes the L of layout. The second finds L taken and goes on
        // to the T of type, the next word.
        QTest::newRow("camel case, capitals and an application's name in an id")
            << Controls{{"通用排版", "QOR_layout_typeDoc_Gen"}, {"更多排版", "QOR_layout_typeDoc"}}
            << QStringList{"L", "T"};
        // The first title's only Latin word is AI, yet the tip is the G of generate from the id,
        // not A.
        QTest::newRow("a chinese title's AI is read after the id")
            << Controls{{"AI 写作", "qor_generate_article"}, {"AI 排版", "ai_layout"}}
            << QStringList{"G", "L"};
        QTest::newRow("nothing Latin anywhere is numbered")
            << Controls{{"改写", ""}, {"翻译", "——"}, {"", ""}} << QStringList{"1", "2", "3"};
        // The second "expand" finds E taken and uses X. The control with neither title nor id gets
        // the digit 1.
        QTest::newRow("empty titles take their ids")
            << Controls{{"", "expand"}, {"", ""}, {"", "expand"}} << QStringList{"E", "1", "X"};
        QTest::newRow("accents and full-width letters are read as letters")
            << Controls{{"Résumé", ""}, {"ＡＩ Ｆｏｒｍｕｌａ", ""}, {"Über", ""}}
            << QStringList{"R", "F", "U"};
        QTest::newRow("digits count as letters")
            << Controls{{"3D Model", ""}, {"2 Columns", ""}} << QStringList{"3", "2"};
        // The long title takes X, so Xylophone falls to its second letter, Y.
        QTest::newRow("a long title reads as its start")
            << Controls{{QString(100000, QLatin1Char('x')) + QStringLiteral(" Yes"), ""},
                        {QStringLiteral("Xylophone"), ""}}
            << QStringList{"X", "Y"};
        // The third control finds both of its letters taken and gets a free digit.
        QTest::newRow("letters run out: pairs of the first initial")
            << Controls{{"Ab", ""}, {"Ba", ""}, {"Ab", ""}} << QStringList{"A", "B", "1"};
    }

    void derivedFromTitles()
    {
        QFETCH(Controls, controls);
        QFETCH(QStringList, tips);
        QCOMPARE(KTalvoKeyTips::derive(controls), tips);
    }

    // However many controls a configuration puts in one tab or drop-down, their tips never
    // collide; up to every pair of characters each control has one.
    void manyControlsNeverCollide_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("title");
        // 36 is the number of letters and digits, so 37 is the first count that single characters
        // cannot serve. 1296 is 36 × 36, the number of pairs, and 1400 goes past it.
        for (const int count : {36, 37, 200, 1296, 1400}) {
            QTest::addRow("%d alike", count) << count << QStringLiteral("Rewrite");
            QTest::addRow("%d numbered", count) << count << QStringLiteral("改写");
        }
    }

    void manyControlsNeverCollide()
    {
        QFETCH(int, count);
        QFETCH(QString, title);
        Controls controls;
        for (int i = 0; i < count; ++i)
            controls << KTalvoKeyTips::Control{title, QString()};
        const QStringList tips = KTalvoKeyTips::derive(controls);
        QCOMPARE(tips.size(), count);
        QCOMPARE(conflictIn(tips), QString());
        for (int i = 0; i < count; ++i) {
            QVERIFY2(tips.at(i).size() <= 2, qPrintable(tips.at(i)));
            // At 1296 controls each tip has to be a pair, since a single character in use would
            // rule out the 36 pairs that begin with it. Controls beyond that get an empty tip, and
            // it is the last ones in the list that go without.
            QCOMPARE(tips.at(i).isEmpty(), i >= 1296);
        }
    }

    // The tab's controls, in all its groups, are typed together; each drop-down's rows on their
    // own; separators and groups get no tip. A rebuild of the same configuration, with new
    // commands, gives every control the tip it had.
    void assignedOverTheTabAndStableAcrossRebuilds()
    {
        KRbTabCommand tab(nullptr, nullptr);
        const QStringList titles{"Summarize", "Rewrite", "Side-by-Side"};
        fill(&tab, titles);
        KTalvoKeyTips::assign(&tab);
        const QStringList first = tipsOf(&tab);
        // Side-by-Side finds S taken and uses B; the drop-down Rewrite finds R taken and uses E.
        // The rows start afresh, so Expand and Shorten may use E and S again, and only Simplify
        // has to move on, to I.
        QCOMPARE(first, (QStringList{"Summarize=S", "Rewrite=R", "Side-by-Side=B", "Rewrite=E",
                                     "Polish=P", "Expand=E", "Shorten=S", "Simplify=I"}));

        // The old commands must be gone before the refill, or the comparison could read the tips
        // they already had.
        tab.clear();
        QCOMPARE(tab.count(), 0);
        fill(&tab, titles);
        KTalvoKeyTips::assign(&tab);
        QCOMPARE(tipsOf(&tab), first);
    }

    void nothingToAssign()
    {
        // Neither call has a result to compare: the test is that a null tab and an empty one are
        // accepted.
        KTalvoKeyTips::assign(nullptr);
        KRbTabCommand tab(nullptr, nullptr);
        KTalvoKeyTips::assign(&tab);
        QCOMPARE(KTalvoKeyTips::derive({}), QStringList());
    }
};

KTALVO_TEST_MAIN(TestKeyTips)
#include "tst_keytips.moc"
