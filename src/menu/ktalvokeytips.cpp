#include "menu/ktalvokeytips.h"

#include "command/klistcommand.h"
#include "command/kseparatorcommand.h"

#include <QSet>
#include <QVariant>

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

// What a control's tip may be, best first: the initials, the other letters, then the first
// initial with each later initial and with each other letter.
void addCandidates(const QStringList& words, QStringList* out, QSet<QString>* seen)
{
    const auto add = [&](const QString& tip) {
        if (!seen->contains(tip)) {
            seen->insert(tip);
            *out << tip;
        }
    };
    for (const QString& word : words)
        add(word.left(1));
    for (const QString& word : words) {
        for (int i = 1; i < word.size(); ++i)
            add(word.mid(i, 1));
    }
    if (words.isEmpty())
        return;
    const QChar first = words.first().at(0);
    for (int w = 1; w < words.size(); ++w)
        add(QString(first) + words.at(w).at(0));
    for (int w = 0; w < words.size(); ++w) {
        for (int i = 1; i < words.at(w).size(); ++i)
            add(QString(first) + words.at(w).at(i));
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

// The numbered tips, in the order they are handed out: digits, letters, then every pair.
QStringList numberedTips()
{
    static const QString symbols = QStringLiteral("1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QStringList tips;
    for (const QChar c : symbols)
        tips << QString(c);
    for (const QChar first : symbols) {
        for (const QChar second : symbols)
            tips << QString(first) + second;
    }
    return tips;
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
    static const QStringList numbered = numberedTips();
    QSet<QString> taken;
    QSet<QChar> pairStarts;
    int singles = 0;
    // A tip refused once stays refused: the taken tips only grow.
    int nextNumbered = 0;
    const auto isFree = [&](const QString& tip) {
        if (taken.contains(tip))
            return false;
        if (tip.size() == 1)
            return singles < maxSingles && !pairStarts.contains(tip.at(0));
        return !taken.contains(tip.left(1));
    };
    const auto take = [&](const QString& tip) {
        taken.insert(tip);
        if (tip.size() == 1)
            ++singles;
        else
            pairStarts.insert(tip.at(0));
        return tip;
    };

    QStringList tips;
    for (const Control& control : controls) {
        QStringList candidates;
        QSet<QString> seen;
        const QStringList titleWords = latinWords(control.title);
        const QStringList idWords = latinWords(control.id);
        addCandidates(meaningful(titleWords, false), &candidates, &seen);
        addCandidates(meaningful(idWords, true), &candidates, &seen);
        addCandidates(titleWords, &candidates, &seen);
        addCandidates(idWords, &candidates, &seen);
        QString tip;
        for (const QString& candidate : qAsConst(candidates)) {
            if (isFree(candidate)) {
                tip = take(candidate);
                break;
            }
        }
        while (tip.isEmpty() && nextNumbered < numbered.size()) {
            const QString& candidate = numbered.at(nextNumbered++);
            if (isFree(candidate))
                tip = take(candidate);
        }
        tips << tip;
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
