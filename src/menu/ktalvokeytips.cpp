#include "menu/ktalvokeytips.h"

#include "command/klistcommand.h"
#include "command/kseparatorcommand.h"

#include <QVariant>
#include <QVector>

#include <bitset>

namespace {
// A title longer than this gives no better tips, only more work.
constexpr int kMaxLetters = 32;
// Every tip of one or two characters over the 36 symbols.
constexpr int kSymbolCount = 36;
constexpr int kCapacity = kSymbolCount * kSymbolCount;

bool isLatin(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// The Latin words of a text, upper case: accents taken off and full-width letters folded
// ("Résumé", "ＡＩ"), split at anything else and where camel case starts a word ("typeDoc").
QStringList latinWords(const QString& text)
{
    const QString folded = text.normalized(QString::NormalizationForm_KD);
    QStringList words;
    QString word;
    int letters = 0;
    const auto flush = [&] {
        if (!word.isEmpty())
            words << word.toUpper();
        word.clear();
    };
    for (const QChar c : folded) {
        if (letters == kMaxLetters)
            break;
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (!isLatin(c)) {
            flush();
            continue;
        }
        if (!word.isEmpty() && c.isUpper() && word.back().isLower())
            flush();
        word += c;
        ++letters;
    }
    flush();
    return words;
}

// A tip as a number: a symbol alone (0 to 35, in the order numbered tips are handed out), or
// a pair, kSymbolCount + first * kSymbolCount + second; the numbers run in that order too.
const QString kSymbols = QStringLiteral("1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ");
constexpr int kCodeCount = kSymbolCount + kCapacity;
using Codes = std::bitset<kCodeCount>;

// latinWords() gives only the symbols' characters.
int symbolOf(QChar c)
{
    if (c >= QLatin1Char('A'))
        return 10 + (c.unicode() - 'A');
    return c == QLatin1Char('0') ? 9 : c.unicode() - '1';
}

int pairOf(int first, int second)
{
    return kSymbolCount + first * kSymbolCount + second;
}

QString tipText(int code)
{
    if (code < kSymbolCount)
        return kSymbols.mid(code, 1);
    const int pair = code - kSymbolCount;
    return QString(kSymbols.at(pair / kSymbolCount)) + kSymbols.at(pair % kSymbolCount);
}

// What a control's tip may be, best first: the initials, the other letters, then the first
// initial with each later initial and with each other letter.
void addCandidates(const QStringList& words, QVector<int>* out, Codes* seen)
{
    const auto add = [&](int code) {
        if (!seen->test(code)) {
            seen->set(code);
            out->append(code);
        }
    };
    for (const QString& word : words)
        add(symbolOf(word.at(0)));
    for (const QString& word : words) {
        for (int i = 1; i < word.size(); ++i)
            add(symbolOf(word.at(i)));
    }
    if (words.isEmpty())
        return;
    const int first = symbolOf(words.first().at(0));
    for (int w = 1; w < words.size(); ++w)
        add(pairOf(first, symbolOf(words.at(w).at(0))));
    for (const QString& word : words) {
        for (int i = 1; i < word.size(); ++i)
            add(pairOf(first, symbolOf(word.at(i))));
    }
}

// Words that tell the controls of the AI tab apart from nothing: "AI" itself, in titles and
// ids, and the applications' names that ids begin with. Their letters come last.
bool isCommonWord(const QString& word, bool inId)
{
    static const QStringList applications{QStringLiteral("QOR"), QStringLiteral("DEK"),
                                          QStringLiteral("NUMO"), QStringLiteral("PDF")};
    return word == QLatin1String("AI") || (inId && applications.contains(word));
}

QStringList meaningful(const QStringList& words, bool inId)
{
    QStringList out;
    for (const QString& word : words) {
        if (!isCommonWord(word, inId))
            out << word;
    }
    return out;
}

QList<KCommand*> controlsOf(const KListCommand* list)
{
    QList<KCommand*> controls;
    for (KCommand* command : list->subCommands()) {
        if (!qobject_cast<KSeparatorCommand*>(command))
            controls << command;
    }
    return controls;
}

// Tips for one set of controls that are typed at the same time, then for each drop-down's rows.
void assignTo(const QList<KCommand*>& controls)
{
    QList<KTalvoKeyTips::Control> records;
    for (const KCommand* command : controls)
        records << KTalvoKeyTips::Control{command->text(), command->property("id").toString()};
    const QStringList tips = KTalvoKeyTips::derive(records);
    for (int i = 0; i < controls.size(); ++i) {
        controls.at(i)->setProperty("keyTip",
                                    tips.at(i).isEmpty() ? QVariant() : QVariant(tips.at(i)));
        if (const auto* list = qobject_cast<const KListCommand*>(controls.at(i)))
            assignTo(controlsOf(list));
    }
}
} // namespace

QStringList KTalvoKeyTips::derive(const QList<Control>& controls)
{
    // Single-character tips are kept few enough that the pairs left hold every control: each
    // single takes away the 36 pairs that would begin with it.
    const int count = controls.size();
    const int maxSingles =
        count <= kSymbolCount ? kSymbolCount : qMax(0, (kCapacity - count) / (kSymbolCount - 1));
    Codes taken;
    std::bitset<kSymbolCount> pairStarts;
    int singles = 0;
    // A tip refused once stays refused: the taken tips only grow.
    int nextNumbered = 0;
    const auto isFree = [&](int code) {
        if (taken.test(code))
            return false;
        if (code < kSymbolCount)
            return singles < maxSingles && !pairStarts.test(code);
        return !taken.test((code - kSymbolCount) / kSymbolCount);
    };
    const auto take = [&](int code) {
        taken.set(code);
        if (code < kSymbolCount)
            ++singles;
        else
            pairStarts.set((code - kSymbolCount) / kSymbolCount);
        return code;
    };

    QStringList tips;
    QVector<int> candidates;
    for (const Control& control : controls) {
        candidates.clear();
        Codes seen;
        const QStringList titleWords = latinWords(control.title);
        const QStringList idWords = latinWords(control.id);
        addCandidates(meaningful(titleWords, false), &candidates, &seen);
        addCandidates(meaningful(idWords, true), &candidates, &seen);
        addCandidates(titleWords, &candidates, &seen);
        addCandidates(idWords, &candidates, &seen);
        int tip = -1;
        for (const int candidate : qAsConst(candidates)) {
            if (isFree(candidate)) {
                tip = take(candidate);
                break;
            }
        }
        while (tip < 0 && nextNumbered < kCodeCount) {
            const int candidate = nextNumbered++;
            if (isFree(candidate))
                tip = take(candidate);
        }
        tips << (tip < 0 ? QString() : tipText(tip));
    }
    return tips;
}
void KTalvoKeyTips::assign(KListCommand* tab)
{
    if (!tab)
        return;
    // The tab's groups are not typed: their controls share the tab's tips.
    QList<KCommand*> controls;
    for (KCommand* command : controlsOf(tab)) {
        if (const auto* group = qobject_cast<const KListCommand*>(command))
            controls << controlsOf(group);
        else
            controls << command;
    }
    assignTo(controls);
}
