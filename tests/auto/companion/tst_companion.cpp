#include "companionjournal.h"
#include "ktestmain.h"
#include "logcapture.h"
#include "profilebuilder.h"

#include "app/kcoreapplication.h"
#include "app/kxapplication.h"
#include "assistant/ktalvoservice.h"
#include "libraries/klibraries.h"
#include "lite/klite.h"
#include "runtime/khostprofile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QPointer>
#include <QSignalSpy>
#include <QWidget>

#include <map>
#include <memory>

namespace {
const QString kCompanion = QStringLiteral("ktalvoentrylite");

using companionjournal::calls;
using companionjournal::companion;
using companionjournal::methods;

// The access request the entry sends before it opens the assistant's pane.
const QVariantMap kAccessRequest{{"entryId", "qor_tabbarAIEntry_visible"},
                                 {"comp", "qor"},
                                 {"open_position", "toolbar"},
                                 {"product_name", "qor-qor-pc"},
                                 {"ai_type", "AI_assistant"},
                                 {"intention_code", "qor_qor_historical"}};

// Carries an origin but no function. The show request made from it still has both keys, which
// handedOutTextOutlivesTheLibrary relies on.
const QVariantMap kToolbarHandOff{{"entry", "toolbar"}};

// Stands for the entry: the slots the companion calls back by name.
class Receiver : public QObject
{
    Q_OBJECT
public:
    // onAccess appends to both lists, so a request stands at the same index as its answer.
    QList<bool> answers;
    QList<QVariantMap> requests;

public Q_SLOTS:
    void onAccess(bool allowed, const QVariantMap& request)
    {
        answers << allowed;
        requests << request;
    }
    // Has the right kind of name but takes an int, so a call with (bool, QVariantMap) does not
    // match it. If it ran all the same, the extra answer would fail the test that expects none.
    void onCount(int) { answers << false; }
};

// Stands for the entries that fill the companion's query maps.
class Filler : public QObject
{
    Q_OBJECT
public:
    // The mark is the key this filler writes under. Two fillers with different marks leave
    // separate entries in one map, which shows that both were reached.
    explicit Filler(const QString& mark) : m_mark(mark) {}
    int calls = 0;

public Q_SLOTS:
    // The map is the emitter's own, taken by non-const reference, so what the slot inserts is
    // there for the emitter once the signal returns. That needs a direct connection; a queued one
    // could not write back.
    void fillFirst(QVariantMap& result)
    {
        ++calls;
        result.insert(m_mark, "ai_polish");
    }
    void fillFunction(const QString& key, QVariantMap& result)
    {
        ++calls;
        result.insert(m_mark, key);
    }

private:
    QString m_mark;
};

// Uses string-based connections because companion() gives a plain QObject without the concrete
// type. Both query signals are connected, and a test emits one of them, so the call count tells
// how often this filler was asked.
void connectFiller(Filler* filler)
{
    QObject::connect(companion(), SIGNAL(sigGetFirstValidTaskPanelFuncEntryInfo(QVariantMap&)),
                     filler, SLOT(fillFirst(QVariantMap&)));
    QObject::connect(companion(), SIGNAL(sigQueryFunctionInfo(const QString&, QVariantMap&)),
                     filler, SLOT(fillFunction(const QString&, QVariantMap&)));
}

// Called as the entry calls it: synchronously, by name, with these exact argument types.
bool checkAccess(QObject* receiver, const QString& slot, bool* allowed,
                 const QVariantMap& request = kAccessRequest)
{
    // The return value says only whether the method was found and invoked. The companion's own
    // answer goes to *allowed, so callers check both.
    return QMetaObject::invokeMethod(companion(), "checkAIAccess", Q_RETURN_ARG(bool, *allowed),
                                     Q_ARG(QVariantMap, request), Q_ARG(QObject*, receiver),
                                     Q_ARG(QString, slot));
}

QVariantMap emitByName(const QString& signal, const QVariantList& args)
{
    // Starts with a value the companion does not return. If the invocation failed, the result
    // would otherwise be an empty map, which is what success looks like for a plain signal.
    QVariantMap result{{"not", "called"}};
    QMetaObject::invokeMethod(companion(), "emitSignalByName", Q_RETURN_ARG(QVariantMap, result),
                              Q_ARG(QString, signal), Q_ARG(QVariantList, args));
    return result;
}

void settle()
{
    // The second pass gives a turn to work that was posted while the first was running.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Spies on each companion signal that a spy can hold (those without a QVariantMap&).
struct SignalSpies
{
    SignalSpies()
    {
        // Starting at methodOffset leaves out the signals inherited from QObject, so total counts
        // just the companion's own.
        const QMetaObject* meta = companion()->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            // Normalised signatures drop "const &", so an ampersand that remains marks a non-const
            // reference, as in the two query signals. Those are watched with Filler instead.
            if (method.methodType() == QMetaMethod::Signal &&
                !method.methodSignature().contains('&'))
                spies[QString::fromLatin1(method.name())] =
                    std::make_unique<QSignalSpy>(companion(), method);
        }
    }
    // Read together with the count of one spy: when both are 1, the named signal was emitted once
    // and no other spied signal was.
    int total() const
    {
        int count = 0;
        for (const auto& spy : spies)
            count += spy.second->count();
        return count;
    }
    // Keyed by bare signal name, the same form emitSignalByName takes. The spies are held by
    // pointer because a QSignalSpy cannot be copied.
    std::map<QString, std::unique_ptr<QSignalSpy>> spies;
};
} // namespace

class TestCompanion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ProfileBuilder().companion().apply();
        // companion() is null while the library is not loaded, so the other tests depend on this
        // step.
        QVERIFY(KLibraries::getInstance()->load(kCompanion));
        QVERIFY(companion());
    }

    void init()
    {
        // Events are drained before the journal is cleared. In the other order, a call still
        // queued from an earlier test would be journaled into the next one.
        settle();
        QVERIFY(QMetaObject::invokeMethod(companion(), "clearJournal"));
    }

    void cleanup()
    {
        // The defaults go back first, then pending answers run out while their test is still the
        // current one.
        ProfileBuilder().companion().apply();
        settle();
    }

    // The returned column says whether the request was taken up, not whether access was granted:
    // "later" with a refusal returns true and then answers false. The atOnce column holds the
    // answers that have arrived when the call returns, and later holds those added by the event
    // loop.
    void accessModes_data()
    {
        QTest::addColumn<QVariantMap>("answers");
        QTest::addColumn<bool>("returned");
        QTest::addColumn<QList<bool>>("atOnce");
        QTest::addColumn<QList<bool>>("later");
        QTest::addColumn<QString>("warning");

        const QList<bool> none;
        QTest::newRow("default: allowed, answered inside the call")
            << QVariantMap() << true << QList<bool>{true} << none << QString();
        QTest::newRow("allow") << QVariantMap{{"aiAccess", "allow"}} << true << QList<bool>{true}
                               << none << QString();
        // This is the one row that returns false, and it gets no callback, so a caller must not
        // wait for an answer after false.
        QTest::newRow("refuse: false, never answered")
            << QVariantMap{{"aiAccess", "refuse"}} << false << none << none << QString();
        QTest::newRow("later: allowed from the event loop")
            << QVariantMap{{"aiAccess", "later"}} << true << none << QList<bool>{true} << QString();
        QTest::newRow("later: refused from the event loop")
            << QVariantMap{{"aiAccess", "later"}, {"aiAccessLaterAllowed", false}} << true << none
            << QList<bool>{false} << QString();
        QTest::newRow("never: true, no answer")
            << QVariantMap{{"aiAccess", "never"}} << true << none << none << QString();
        QTest::newRow("unknown mode is taken as allow")
            << QVariantMap{{"aiAccess", "sometimes"}} << true << QList<bool>{true} << none
            << "\"aiAccess\" must be \"allow\", \"refuse\", \"later\" or \"never\", not "
               "\"sometimes\"; taking \"allow\"";
        // Modes are matched with their capitals, so "Refuse" is unknown and becomes "allow", the
        // opposite of what it resembles. The column holds just the end of the message because the
        // test looks for it with contains.
        QTest::newRow("mode in other capitals is unknown")
            << QVariantMap{{"aiAccess", "Refuse"}} << true << QList<bool>{true} << none
            << "not \"Refuse\"; taking \"allow\"";
        QTest::newRow("mode that is no text")
            << QVariantMap{{"aiAccess", false}} << true << QList<bool>{true} << none
            << "not bool; taking \"allow\"";
        // The text "no" is not read as a refusal: the flag falls back to true and the later answer
        // is allowed.
        QTest::newRow("later flag that is no bool keeps allowed")
            << QVariantMap{{"aiAccess", "later"}, {"aiAccessLaterAllowed", "no"}} << true << none
            << QList<bool>{true}
            << "\"aiAccessLaterAllowed\" must be true or false, not QString; taking true";
    }

    void accessModes()
    {
        QFETCH(QVariantMap, answers);
        QFETCH(bool, returned);
        QFETCH(QList<bool>, atOnce);
        QFETCH(QList<bool>, later);
        QFETCH(QString, warning);
        ProfileBuilder().companion(answers).apply();
        LogCapture log;
        Receiver receiver;

        // Starts as the opposite of the expected value, so a return value that was not written
        // fails the comparison.
        bool allowed = !returned;
        QVERIFY(checkAccess(&receiver, "onAccess", &allowed));
        QCOMPARE(allowed, returned);
        // Compared before events run, which separates an answer given inside the call from one
        // that was posted.
        QCOMPARE(receiver.answers, atOnce);
        settle();
        QCOMPARE(receiver.answers, atOnce + later);
        for (const QVariantMap& request : receiver.requests)
            QCOMPARE(request, kAccessRequest);

        const QList<QVariantList> asked = calls("checkAIAccess");
        QCOMPARE(asked.size(), 1);
        // The journal holds the receiver as its class name rather than as a pointer, so an entry
        // can still be read after the receiver is gone.
        QCOMPARE(asked.first(), (QVariantList{kAccessRequest, "Receiver", "onAccess"}));
        QList<QVariantList> expectedCallbacks;
        // A later refusal gives the single entry {"onAccess", false, "called"}. For "refuse" and
        // "never" the list stays empty, so a journaled callback would fail those rows.
        for (bool answer : atOnce + later)
            expectedCallbacks << QVariantList{"onAccess", answer, "called"};
        QCOMPARE(calls("checkAIAccessCallback"), expectedCallbacks);
        if (warning.isEmpty()) {
            // Rows without a warning demand a silent log, so a message for a valid answer fails
            // too.
            QVERIFY(log.texts(kCompanion).isEmpty());
        } else {
            QCOMPARE(log.texts(kCompanion).size(), 1);
            QVERIFY2(log.texts(kCompanion).first().contains(warning),
                     qPrintable(log.texts(kCompanion).first()));
        }
    }

    void laterAnswerToADestroyedReceiver()
    {
        ProfileBuilder().companion({{"aiAccess", "later"}}).apply();
        auto* receiver = new Receiver;
        bool allowed = false;
        QVERIFY(checkAccess(receiver, "onAccess", &allowed));
        QVERIFY(allowed);
        // The receiver goes after the request was accepted and before the event loop delivers the
        // answer. The companion must notice this and journal "receiver gone" in place of the call,
        // still with the answer it would have given.
        delete receiver;
        settle();
        QCOMPARE(calls("checkAIAccessCallback"),
                 (QList<QVariantList>{{"onAccess", true, "receiver gone"}}));
    }

    // The slot is looked up by bare name with the arguments (bool, QVariantMap). A wrong name,
    // other arguments or a null receiver each end in one warning and a "failed" entry, in the
    // immediate mode as in the later one.
    void callbacksThatCannotBeMade_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("withReceiver");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("warning");
        QTest::newRow("allow: no such slot") << "allow" << true << "onMissing"
                                             << "cannot call back Receiver::onMissing(bool, "
                                                "QVariantMap)";
        QTest::newRow("allow: slot of other arguments") << "allow" << true << "onCount"
                                                        << "cannot call back Receiver::onCount";
        QTest::newRow("allow: no receiver") << "allow" << false << "onAccess"
                                            << "no receiver to call back with onAccess";
        QTest::newRow("later: no such slot") << "later" << true << "onMissing"
                                             << "cannot call back Receiver::onMissing";
        QTest::newRow("later: no receiver") << "later" << false << "onAccess"
                                            << "no receiver to call back with onAccess";
        // Receiver does have this slot, but the text is taken as a name, parentheses included, so
        // nothing matches.
        QTest::newRow("allow: a signature instead of a name")
            << "allow" << true << "onAccess(bool,QVariantMap)"
            << "cannot call back Receiver::onAccess(bool,QVariantMap)";
    }

    void callbacksThatCannotBeMade()
    {
        QFETCH(QString, mode);
        QFETCH(bool, withReceiver);
        QFETCH(QString, slot);
        QFETCH(QString, warning);
        ProfileBuilder().companion({{"aiAccess", mode}}).apply();
        LogCapture log;
        Receiver receiver;

        bool allowed = false;
        QVERIFY(checkAccess(withReceiver ? &receiver : nullptr, slot, &allowed));
        // The request still returns true although the callback cannot be made. The caller cannot
        // learn of the failure from the return value, only from the log or the journal.
        QVERIFY(allowed);
        settle();
        QVERIFY(receiver.answers.isEmpty());
        QCOMPARE(calls("checkAIAccessCallback"), (QList<QVariantList>{{slot, true, "failed"}}));
        // A null receiver is journaled as an invalid QVariant, not as an empty class name. Reading
        // with value(1) also gives an invalid one if the entry were too short, instead of going
        // out of range.
        QCOMPARE(calls("checkAIAccess").first().value(1),
                 withReceiver ? QVariant("Receiver") : QVariant());
        QCOMPARE(log.texts(kCompanion).size(), 1);
        QVERIFY2(log.texts(kCompanion).first().contains(warning),
                 qPrintable(log.texts(kCompanion).first()));
    }

    void showRequestAnswersTheHandOff_data()
    {
        QTest::addColumn<QVariantMap>("answers");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QVariantMap>("show");
        QTest::addColumn<QString>("warning");

        // The hand-off has four keys and the expected show request two: custom_params and
        // plugin_name must not be passed on.
        const QVariantMap handOff{{"ai_func_key", "ai_polish"},
                                  {"custom_params", QVariantMap{{"open_position", "tab_vip"}}},
                                  {"plugin_name", "ktaskpaneltalvo"},
                                  {"entry", "tab_vip"}};
        const QVariantMap show{{"ai_func_key", "ai_polish"}, {"entry", "tab_vip"}};
        QTest::newRow("default: function and origin, nothing else")
            << QVariantMap() << handOff << true << show << QString();
        QTest::newRow("switched on")
            << QVariantMap{{"answerShowRequest", true}} << handOff << true << show << QString();
        QTest::newRow("switched off") << QVariantMap{{"answerShowRequest", false}} << handOff
                                      << false << QVariantMap() << QString();
        QTest::newRow("switch that is no bool stays on")
            << QVariantMap{{"answerShowRequest", "off"}} << handOff << true << show
            << "\"answerShowRequest\" must be true or false, not QString; taking true";
        // Without a function the key is still sent, with an invalid value, so a receiver finds the
        // same two keys whatever the hand-off held.
        QTest::newRow("hand-off without a function")
            << QVariantMap() << QVariantMap{{"entry", "shortcut"}} << true
            << QVariantMap{{"ai_func_key", QVariant()}, {"entry", "shortcut"}} << QString();
    }

    void showRequestAnswersTheHandOff()
    {
        QFETCH(QVariantMap, answers);
        QFETCH(QVariantMap, params);
        QFETCH(bool, answered);
        QFETCH(QVariantMap, show);
        QFETCH(QString, warning);
        ProfileBuilder().companion(answers).apply();
        LogCapture log;
        QWidget window;
        window.setObjectName("qor");
        // The spy is attached before the hand-off, so an emission from inside the call would be
        // counted and caught by the zero check that follows it.
        QSignalSpy spy(companion(), SIGNAL(sigShowQORTalvoAI(QVariantMap)));

        QVERIFY(QMetaObject::invokeMethod(companion(), "triggerTalvo", Q_ARG(QWidget*, &window),
                                          Q_ARG(QString, "qor_tabbarAIEntry_visible"),
                                          Q_ARG(QVariantMap, params)));
        QCOMPARE(spy.count(), 0); // never inside the hand-off
        QCoreApplication::processEvents();
        settle();
        // When the switch is off, the count must still be zero after the event loop has run, which
        // rules out a late answer as well.
        QCOMPARE(spy.count(), answered ? 1 : 0);
        if (answered)
            QCOMPARE(spy.first().first().toMap(), show);
        // The journal keeps the parameters whole, with the keys that the show request leaves out,
        // and the window as its object name.
        QCOMPARE(calls("triggerTalvo"),
                 (QList<QVariantList>{{"qor", "qor_tabbarAIEntry_visible", params}}));
        QCOMPARE(log.texts(kCompanion).size(), warning.isEmpty() ? 0 : 1);
        if (!warning.isEmpty())
            QVERIFY2(log.texts(kCompanion).first().contains(warning),
                     qPrintable(log.texts(kCompanion).first()));
    }

    void showRequestAfterTheCompanionIsGone()
    {
        // A QPointer turns null when its object is deleted, so the test can tell that unloading
        // destroyed the companion without touching freed memory.
        QPointer<QObject> lite = companion();
        QVERIFY(QMetaObject::invokeMethod(lite, "triggerTalvo", Q_ARG(QWidget*, nullptr),
                                          Q_ARG(QString, "qor_tabbarAIEntry_visible"),
                                          Q_ARG(QVariantMap, kToolbarHandOff)));
        // Unloading deletes the companion with its answer pending; the answer must not run.
        KLibraries::getInstance()->unloadAll();
        QVERIFY(!lite);
        settle();
        // initTestCase does not run again, and init invokes clearJournal on the companion before
        // the next test, so the library has to be back by then.
        QVERIFY(KLibraries::getInstance()->load(kCompanion));
        QVERIFY(companion());
    }

    // Others keep what the companion handed out (the entry puts the show request's keys in the
    // host's journal); it must stay readable after the companion's library is unloaded.
    void handedOutTextOutlivesTheLibrary()
    {
        // What the companion can hand out is gathered while it is loaded: signal arguments, result
        // maps, a log line and the journal. The checks after the unload read those copies.
        QSignalSpy show(companion(), SIGNAL(sigShowQORTalvoAI(QVariantMap)));
        QVERIFY(QMetaObject::invokeMethod(companion(), "triggerTalvo", Q_ARG(QWidget*, nullptr),
                                          Q_ARG(QString, "qor_tabbarAIEntry_visible"),
                                          Q_ARG(QVariantMap, kToolbarHandOff)));
        settle();
        QCOMPARE(show.count(), 1);
        Receiver receiver;
        bool allowed = false;
        QVERIFY(checkAccess(&receiver, "onAccess", &allowed));
        LogCapture log;
        // The unknown signal is asked for on purpose. It yields an error map and also the log line
        // whose module name is read after the unload.
        const QVariantMap error = emitByName("sigNoSuchThing", {});
        const QVariantMap filled = emitByName("sigGetFirstValidTaskPanelFuncEntryInfo", {});
        QVariantList journal;
        QVERIFY(
            QMetaObject::invokeMethod(companion(), "journal", Q_RETURN_ARG(QVariantList, journal)));

        // A QStringLiteral keeps its characters in the binary that contains it, and copies of the
        // string go on pointing there. Text handed out that way would become unreadable at this
        // point, so the reads below would fail or crash.
        KLibraries::getInstance()->unloadAll();
        QVERIFY(!companion());
        QCOMPARE(show.first().first().toMap().keys(), (QStringList{"ai_func_key", "entry"}));
        QVERIFY(error.value("error").toString().contains("sigNoSuchThing"));
        QCOMPARE(filled.keys(), QStringList{"filled"});
        QCOMPARE(log.lines().first().module, kCompanion);
        // Turning the journal into JSON walks its nested keys and values, so strings deep in the
        // argument lists are read as well.
        const QByteArray text = QJsonDocument(QJsonArray::fromVariantList(journal)).toJson();
        for (const char* part : {"\"method\"", "\"args\"", "\"triggerTalvo\"", "\"checkAIAccess\"",
                                 "\"checkAIAccessCallback\"", "\"called\"", "\"Receiver\""})
            QVERIFY2(text.contains(part), part);
        // Restores the shared companion for the tests that follow, as they do not load it
        // themselves.
        QVERIFY(KLibraries::getInstance()->load(kCompanion));
        QVERIFY(companion());
    }

    // Separates a window without a name from no window at all: the first is a valid QVariant
    // holding an empty string, the second an invalid QVariant.
    void triggerTalvoJournalsTheWindow_data()
    {
        QTest::addColumn<bool>("withWindow");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("journaled");
        QTest::newRow("named window") << true << "dek" << QVariant("dek");
        QTest::newRow("window without a name") << true << QString() << QVariant(QString());
        QTest::newRow("no window: null") << false << QString() << QVariant();
    }

    void triggerTalvoJournalsTheWindow()
    {
        QFETCH(bool, withWindow);
        QFETCH(QString, name);
        QFETCH(QVariant, journaled);
        // The queued call carries a bare pointer to this widget, so the widget must live until the
        // call has been delivered; waiting for the journal entry ensures that when the test
        // passes.
        QWidget window;
        window.setObjectName(name);
        // Queued, as the entry hands a function over.
        QVERIFY(QMetaObject::invokeMethod(companion(), "triggerTalvo", Qt::QueuedConnection,
                                          Q_ARG(QWidget*, withWindow ? &window : nullptr),
                                          Q_ARG(QString, "dek_tabbarAIEntry_visible"),
                                          Q_ARG(QVariantMap, kToolbarHandOff)));
        // Nothing may be journaled yet, because a queued call waits for the event loop.
        QVERIFY(calls("triggerTalvo").isEmpty());
        QTRY_COMPARE(calls("triggerTalvo").size(), 1);
        const QVariant window0 = calls("triggerTalvo").first().first();
        // Validity is compared on its own so that the difference between an empty name and no
        // window does not rest on how QVariant's == treats the two.
        QCOMPARE(window0.isValid(), journaled.isValid());
        QCOMPARE(window0, journaled);
    }

    // The emitted column is what the spy must have received. It can differ from args in type, as
    // when a double is turned into an int. In the failing rows it is empty and error holds a part
    // of the message.
    void emitSignalByName_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QVariantList>("emitted");
        QTest::addColumn<QString>("error");

        const QVariantMap brand{{"name", "Assistant"}, {"logo", "ai_default"}};
        const QVariantMap show{{"ai_func_key", "ai_polish"}, {"entry", "toolbar"}};
        QTest::newRow("entry visibility")
            << "sigEntryVisibleChanged" << QVariantList{"qor_tabbarAIEntry_visible", false}
            << QVariantList{"qor_tabbarAIEntry_visible", false} << QString();
        QTest::newRow("show request")
            << "sigShowQORTalvoAI" << QVariantList{show} << QVariantList{show} << QString();
        QTest::newRow("function request")
            << "sigTriggerAiFunc" << QVariantList{"KShortcut", "ai_polish"}
            << QVariantList{"KShortcut", "ai_polish"} << QString();
        QTest::newRow("certification")
            << "sigCertificationFinish" << QVariantList{true} << QVariantList{true} << QString();
        // Numbers read from JSON arrive as doubles, so a whole one is accepted: 4.0 is emitted as
        // the int 4, while 2.5 is refused in a row further down.
        QTest::newRow("equity from a JSON number")
            << "sigEquityStatusChanged" << QVariantList{4.0} << QVariantList{4} << QString();
        QTest::newRow("equity from an integer")
            << "sigEquityStatusChanged" << QVariantList{qlonglong(2)} << QVariantList{2}
            << QString();
        QTest::newRow("negative equity")
            << "sigEquityStatusChanged" << QVariantList{-1} << QVariantList{-1} << QString();
        QTest::newRow("settings on the intranet")
            << "sigShowAISettingsOnIntranet" << QVariantList() << QVariantList() << QString();
        QTest::newRow("brand") << "sigAiBrandCfgMapChanged" << QVariantList{brand}
                               << QVariantList{brand} << QString();
        // The list holds one argument that is an empty map. That is not the same as an empty list,
        // which would be refused for having too few arguments.
        QTest::newRow("empty brand") << "sigAiBrandCfgMapChanged" << QVariantList{QVariantMap()}
                                     << QVariantList{QVariantMap()} << QString();
        QTest::newRow("chain of thought") << "sigHasCotFunction" << QVariantList{true, false}
                                          << QVariantList{true, false} << QString();

        const QVariantList none;
        QTest::newRow("unknown signal")
            << "sigNoSuchThing" << none << none
            << "the companion has no signal \"sigNoSuchThing\"; its signals are "
               "sigEntryVisibleChanged, sigShowQORTalvoAI,";
        // The companion does have this signal through QObject, but the lookup is limited to its
        // own, so a caller cannot make it announce its destruction.
        QTest::newRow("a signal of QObject")
            << "destroyed" << none << none << "no signal \"destroyed\"";
        QTest::newRow("name in other capitals") << "sigequitystatuschanged" << QVariantList{1}
                                                << none << "no signal \"sigequitystatuschanged\"";
        QTest::newRow("a signature instead of a name")
            << "sigEquityStatusChanged(int)" << QVariantList{1} << none
            << "no signal \"sigEquityStatusChanged(int)\"";
        QTest::newRow("too few")
            << "sigHasCotFunction" << QVariantList{true} << none
            << "sigHasCotFunction takes 2 arguments (bool hasCot, bool visible), 1 given";
        QTest::newRow("too many") << "sigShowAISettingsOnIntranet" << QVariantList{1} << none
                                  << "sigShowAISettingsOnIntranet takes no arguments, 1 given";
        // The signal has two parameters, but the caller gives just the key. The map is the
        // companion's to supply and is not counted in "takes 1 argument".
        QTest::newRow("query without its key")
            << "sigQueryFunctionInfo" << none << none
            << "sigQueryFunctionInfo takes 1 argument (QString aiFuncKey), 0 given";
        // Handing in the map is therefore one argument too many, even though its type fits the
        // parameter.
        QTest::newRow("query map given")
            << "sigGetFirstValidTaskPanelFuncEntryInfo" << QVariantList{QVariantMap()} << none
            << "sigGetFirstValidTaskPanelFuncEntryInfo takes no arguments, 1 given";
        QTest::newRow("text for a flag")
            << "sigCertificationFinish" << QVariantList{"true"} << none
            << "sigCertificationFinish: argument 1 (succeeded) must be true or false, not "
               "QString";
        QTest::newRow("number for a flag")
            << "sigCertificationFinish" << QVariantList{1} << none
            << "argument 1 (succeeded) must be true or false, not int";
        QTest::newRow("fraction for an integer")
            << "sigEquityStatusChanged" << QVariantList{2.5} << none
            << "argument 1 (status) must be a whole number within int range, not double";
        // 1e10 is a whole number but above 2147483647, the largest int. The fraction 2.5 fails for
        // the other half of the same rule, and both get the same message.
        QTest::newRow("integer out of range") << "sigEquityStatusChanged" << QVariantList{1e10}
                                              << none << "argument 1 (status) must be a whole";
        QTest::newRow("text for an integer") << "sigEquityStatusChanged" << QVariantList{"4"}
                                             << none << "argument 1 (status) must be a whole";
        // QVariant would turn true into 1 without complaint, so the type has to be checked before
        // the value is converted.
        QTest::newRow("flag for an integer") << "sigEquityStatusChanged" << QVariantList{true}
                                             << none << "argument 1 (status) must be a whole";
        QTest::newRow("number for a text")
            << "sigTriggerAiFunc" << QVariantList{1, "ai_polish"} << none
            << "sigTriggerAiFunc: argument 1 (caller) must be a string, not int";
        QTest::newRow("null for a text")
            << "sigTriggerAiFunc" << QVariantList{"KShortcut", QVariant()} << none
            << "argument 2 (aiFuncKey) must be a string, not null";
        // Null comes in two forms: an invalid QVariant, as in the row above, and one holding
        // nullptr, which is how Qt represents a JSON null. Both must be reported as "null".
        QTest::newRow("JSON null for a text")
            << "sigTriggerAiFunc" << QVariantList{"KShortcut", QVariant::fromValue(nullptr)} << none
            << "argument 2 (aiFuncKey) must be a string, not null";
        // The extra QVariant keeps the inner list together as one argument, so that 1 and 2 are
        // not taken for two separate ones.
        QTest::newRow("list for an object")
            << "sigShowQORTalvoAI" << QVariantList{QVariant(QVariantList{1, 2})} << none
            << "argument 1 (params) must be an object, not QVariantList";
        QTest::newRow("text for an object") << "sigAiBrandCfgMapChanged" << QVariantList{"{}"}
                                            << none << "must be an object, not QString";
        QTest::newRow("bad query key") << "sigQueryFunctionInfo" << QVariantList{7} << none
                                       << "argument 1 (aiFuncKey) must be a string, not int";
    }

    void emitSignalByName()
    {
        QFETCH(QString, signal);
        QFETCH(QVariantList, args);
        QFETCH(QVariantList, emitted);
        QFETCH(QString, error);
        LogCapture log;
        // Spies and filler are attached before the call. Between them they watch the ordinary
        // signals and the two query signals, so an emission after an error does not go unseen.
        SignalSpies spies;
        Filler filler("mark");
        connectFiller(&filler);

        const QVariantMap result = emitByName(signal, args);
        // The call is journaled with its raw arguments even when it is refused. value(0) gives an
        // empty list if nothing was journaled, which fails the comparison instead of reading out
        // of range.
        QCOMPARE(calls("emitSignalByName").value(0), (QVariantList{signal, args}));
        if (error.isEmpty()) {
            // The result has three shapes: an empty map after a plain signal, "filled" after a
            // query signal and "error" after a refusal. A caller tells them apart by the key.
            QCOMPARE(result, QVariantMap());
            QCOMPARE(spies.total(), 1);
            QCOMPARE(spies.spies.at(signal)->count(), 1);
            QCOMPARE(spies.spies.at(signal)->first(), emitted);
            QVERIFY(log.texts(kCompanion).isEmpty());
        } else {
            // Arguments are checked before anything is emitted, so a refused call must leave the
            // spies and the filler untouched.
            QCOMPARE(result.keys(), QStringList{"error"});
            const QString text = result.value("error").toString();
            QVERIFY2(text.contains(error), qPrintable(text));
            QCOMPARE(spies.total(), 0);
            QCOMPARE(filler.calls, 0);
            // The log gets the same text as the caller, with the method's name in front, and no
            // second line.
            QCOMPARE(log.texts(kCompanion), QStringList{"emitSignalByName: " + text});
        }
    }

    void querySignalsReturnTheFilledMap_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<int>("fillers");
        QTest::addColumn<QVariantMap>("filled");
        QTest::newRow("first task-pane function")
            << "sigGetFirstValidTaskPanelFuncEntryInfo" << QVariantList() << 1
            << QVariantMap{{"first", "ai_polish"}};
        // The filler stores the key it was given, so finding "ai_expand" as the value shows that
        // the argument reached the receiver.
        QTest::newRow("function information for the key")
            << "sigQueryFunctionInfo" << QVariantList{"ai_expand"} << 1
            << QVariantMap{{"first", "ai_expand"}};
        QTest::newRow("two receivers fill the same map")
            << "sigQueryFunctionInfo" << QVariantList{"ai_expand"} << 2
            << QVariantMap{{"first", "ai_expand"}, {"second", "ai_expand"}};
        // Having no receiver is not an error: the result still has "filled", with an empty map
        // inside.
        QTest::newRow("no receiver: empty")
            << "sigGetFirstValidTaskPanelFuncEntryInfo" << QVariantList() << 0 << QVariantMap();
        QTest::newRow("no receiver for the key: empty")
            << "sigQueryFunctionInfo" << QVariantList{"ai_expand"} << 0 << QVariantMap();
    }

    void querySignalsReturnTheFilledMap()
    {
        QFETCH(QString, signal);
        QFETCH(QVariantList, args);
        QFETCH(int, fillers);
        QFETCH(QVariantMap, filled);
        // Destroying a filler also removes its connections. As the companion outlives the rows,
        // that is what lets the next row start with no receivers.
        Filler first("first");
        Filler second("second");
        if (fillers > 0)
            connectFiller(&first);
        if (fillers > 1)
            connectFiller(&second);

        const QVariantMap result = emitByName(signal, args);
        QCOMPARE(result.keys(), QStringList{"filled"});
        QCOMPARE(result.value("filled").toMap(), filled);
        // Each connected filler must have been called once: with two fillers the sum is 2, though
        // both write to one map.
        QCOMPARE(first.calls + second.calls, fillers);
    }

    // The method changes a mode that the caller passes in. A modeOut of 2 means the value was left
    // as given, and the zero row shows that 0 is a real setting and not read as "not configured".
    void deepseekMode_data()
    {
        QTest::addColumn<QVariantMap>("answers");
        QTest::addColumn<int>("modeOut");
        QTest::addColumn<QString>("warning");
        QTest::newRow("not configured: left as given") << QVariantMap() << 2 << QString();
        QTest::newRow("deep think") << QVariantMap{{"deepseekMode", 1}} << 1 << QString();
        QTest::newRow("zero") << QVariantMap{{"deepseekMode", 0}} << 0 << QString();
        QTest::newRow("text is no mode")
            << QVariantMap{{"deepseekMode", "1"}} << 2
            << "\"deepseekMode\" must be a whole number, not QString; mode left at 2";
        QTest::newRow("fraction is no mode")
            << QVariantMap{{"deepseekMode", 1.5}} << 2 << "\"deepseekMode\" must be a whole number";
    }

    void deepseekMode()
    {
        QFETCH(QVariantMap, answers);
        QFETCH(int, modeOut);
        QFETCH(QString, warning);
        ProfileBuilder().companion(answers).apply();
        LogCapture log;

        // No row configures 2, so finding it afterwards proves that nothing was written.
        int mode = 2;
        // The argument type has to be spelled "int&" to match the method's signature. The
        // companion writes straight into this variable, which works because the call is direct and
        // not queued.
        QVERIFY(
            QMetaObject::invokeMethod(companion(), "getIntranetDeepseekConfig", Q_ARG(int&, mode)));
        QCOMPARE(mode, modeOut);
        // The journal shows the mode as it came in, so it is 2 even in the row that changes it to
        // 1.
        QCOMPARE(calls("getIntranetDeepseekConfig"), (QList<QVariantList>{{2}}));
        QCOMPARE(log.texts(kCompanion).size(), warning.isEmpty() ? 0 : 1);
        if (!warning.isEmpty())
            QVERIFY2(log.texts(kCompanion).first().contains(warning),
                     qPrintable(log.texts(kCompanion).first()));
    }

    // Answers of the wrong type are reported and their defaults taken, never converted.
    void answersOfTheWrongType_data()
    {
        // The method column picks the branch of the test that makes the call, and answer is what
        // must come back after the default has replaced a bad value.
        QTest::addColumn<QVariantMap>("answers");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("warning"); // empty: none

        const QString prefix = QStringLiteral("host profile \"companion\": ");
        QTest::newRow("equity status")
            << QVariantMap{{"equityStatus", 4}} << "getEquityStatus" << QVariant(4) << QString();
        // The text "2" could be converted, so getting 0 shows that the default is used instead.
        // The warning is compared as a whole line here, prefix included.
        QTest::newRow("equity status as text")
            << QVariantMap{{"equityStatus", "2"}} << "getEquityStatus" << QVariant(0)
            << prefix + "\"equityStatus\" must be a whole number within int range, not QString; "
                        "taking 0";
        QTest::newRow("equity status beyond int")
            << QVariantMap{{"equityStatus", 1e300}} << "getEquityStatus" << QVariant(0)
            << prefix + "\"equityStatus\" must be a whole number within int range, not double; "
                        "taking 0";
        QTest::newRow("entry visibility")
            << QVariantMap{{"entryVisible", QVariantMap{{"qor_tabbarAIEntry_visible", false}}}}
            << "getEntryVisible" << QVariant(false) << QString();
        // When the container itself has the wrong type it counts as {}, and looking up an entry in
        // an empty object gives the default, true.
        QTest::newRow("entry visibility not an object")
            << QVariantMap{{"entryVisible", QVariantList{false}}} << "getEntryVisible"
            << QVariant(true)
            << prefix + "\"entryVisible\" must be an object, not QVariantList; taking {}";
        // The container is fine here and one value in it is wrong, so the warning names it by its
        // path with a dot.
        QTest::newRow("entry visibility not a bool")
            << QVariantMap{{"entryVisible", QVariantMap{{"qor_tabbarAIEntry_visible", "no"}}}}
            << "getEntryVisible" << QVariant(true)
            << prefix + "\"entryVisible.qor_tabbarAIEntry_visible\" must be true or false, not "
                        "QString; taking true";
        QTest::newRow("brand not an object")
            << QVariantMap{{"brand", "Assistant"}} << "getAIBrandCfgMap" << QVariant(QVariantMap())
            << prefix + "\"brand\" must be an object, not QString; taking {}";
        QTest::newRow("chain-of-thought switch not an object")
            << QVariantMap{{"cotSwitch", true}} << "cotSwitch" << QVariant(QVariantList{true, true})
            << prefix + "\"cotSwitch\" must be an object, not bool; taking {}";
        // Each flag falls back on its own: the wrong "visible" becomes true while "applies" keeps
        // its false, giving {true, false}. The warning says qlonglong although the row was written
        // with an int, so the value changes its type on the way through the profile.
        QTest::newRow("chain-of-thought visibility not a bool")
            << QVariantMap{{"cotSwitch", QVariantMap{{"visible", 0}, {"applies", false}}}}
            << "cotSwitch" << QVariant(QVariantList{true, false})
            << prefix + "\"cotSwitch.visible\" must be true or false, not qlonglong; taking true";
    }

    void answersOfTheWrongType()
    {
        QFETCH(QVariantMap, answers);
        QFETCH(QString, method);
        QFETCH(QVariant, answer);
        QFETCH(QString, warning);
        ProfileBuilder().companion(answers).apply();
        LogCapture log;

        QObject* lite = companion();
        QVariant got;
        if (method == "getEquityStatus") {
            // Starts at a status that no row expects, so an answer that was not written cannot
            // pass.
            int status = -1;
            QVERIFY(QMetaObject::invokeMethod(lite, "getEquityStatus", Q_RETURN_ARG(int, status)));
            got = status;
        } else if (method == "getEntryVisible") {
            bool visible = false;
            QVERIFY(QMetaObject::invokeMethod(lite, "getEntryVisible", Q_RETURN_ARG(bool, visible),
                                              Q_ARG(QString, "qor_tabbarAIEntry_visible")));
            got = visible;
        } else if (method == "getAIBrandCfgMap") {
            QVariantMap brand{{"not", "called"}};
            QVERIFY(QMetaObject::invokeMethod(lite, "getAIBrandCfgMap",
                                              Q_RETURN_ARG(QVariantMap, brand)));
            got = brand;
        } else {
            // This method answers through a signal and not by return value. The spy must exist
            // before the call, and its recorded arguments form the list that is compared with the
            // answer column.
            QSignalSpy cot(lite, SIGNAL(sigHasCotFunction(bool, bool)));
            QVERIFY(QMetaObject::invokeMethod(lite, "getGlobalCotSwitchVisibleAsync"));
            QTRY_COMPARE(cot.count(), 1);
            got = cot.first();
        }
        QCOMPARE(got, answer);
        QCOMPARE(log.texts(kCompanion), warning.isEmpty() ? QStringList() : QStringList{warning});
    }

    // A long run keeps the last 10,000 calls and counts those that went.
    void journalKeepsTheLastCalls()
    {
        ProfileBuilder().companion().apply();
        QObject* lite = companion();
        QVERIFY(QMetaObject::invokeMethod(lite, "clearJournal"));
        for (int call = 0; call < 10003; ++call)
            QVERIFY(QMetaObject::invokeMethod(lite, "getEntryVisible",
                                              Q_ARG(QString, QString::number(call))));
        QVariantList journal;
        int dropped = -1;
        QVERIFY(QMetaObject::invokeMethod(lite, "journal", Q_RETURN_ARG(QVariantList, journal)));
        QVERIFY(QMetaObject::invokeMethod(lite, "journalDropped", Q_RETURN_ARG(int, dropped)));
        QCOMPARE(journal.size(), 10000);
        QCOMPARE(dropped, 3);
        QCOMPARE(journal.first().toMap().value("args"), QVariant(QVariantList{"3"}));
        QCOMPARE(journal.last().toMap().value("args"), QVariant(QVariantList{"10002"}));
        QVERIFY(QMetaObject::invokeMethod(lite, "clearJournal"));
        QVERIFY(QMetaObject::invokeMethod(lite, "journalDropped", Q_RETURN_ARG(int, dropped)));
        QCOMPARE(dropped, 0);
    }

    // Entries are ordered by when a call reaches the companion, not by when the caller made it.
    // The whole list is compared, so an extra, lost or misplaced entry fails the test.
    void journalKeepsEveryCallInOrder()
    {
        ProfileBuilder()
            .companion({{"equityStatus", 4}, {"cotSwitch", QVariantMap{{"visible", false}}}})
            .apply();
        QObject* lite = companion();
        QSignalSpy cot(lite, SIGNAL(sigHasCotFunction(bool, bool)));
        const QVariantMap settings{
            {"method", "showAISettingWidget"},
            {"extraArg", QVariantMap{{"component", "qor"}, {"pos", "toolbar"}}}};
        int equity = 0;
        QVERIFY(QMetaObject::invokeMethod(lite, "getEquityStatus", Q_RETURN_ARG(int, equity)));
        QCOMPARE(equity, 4);
        int mode = 2;
        QVERIFY(QMetaObject::invokeMethod(lite, "getIntranetDeepseekConfig", Q_ARG(int&, mode)));
        QVERIFY(QMetaObject::invokeMethod(lite, "setIntranetDeepseekConfig", Q_ARG(int, 1)));
        // Fourth among the calls made here but last in the expected journal, because it waits in
        // the event queue while the direct calls after it go through.
        QVERIFY(QMetaObject::invokeMethod(lite, "showAISettingWidget", Qt::QueuedConnection,
                                          Q_ARG(QVariantMap, settings)));
        QVERIFY(QMetaObject::invokeMethod(lite, "getGlobalCotSwitchVisibleAsync"));
        QVERIFY(QMetaObject::invokeMethod(lite, "insertCotStatusMgrKeys", Q_ARG(QString, "qor"),
                                          Q_ARG(QString, "ai_use_cot"),
                                          Q_ARG(QString, "qor_qor_historical")));
        // Named like a signal but invoked as a method, and it leaves a journal entry as the
        // methods do.
        QVERIFY(QMetaObject::invokeMethod(lite, "sigExistTaskPanelAIFuncChanged", Q_ARG(bool, true),
                                          Q_ARG(QString, "qor_tabbarAIEntry_visible")));
        // The signal's arguments are journaled as a list inside the argument list:
        // {"sigCertificationFinish", {true}}.
        QCOMPARE(emitByName("sigCertificationFinish", {true}), QVariantMap());
        settle();
        // The switch was answered once by signal. The answer itself has no journal entry; only the
        // request for it is in the expected list.
        QCOMPARE(cot.count(), 1);

        const QVariantList expected{
            QVariantMap{{"method", "getEquityStatus"}, {"args", QVariantList()}},
            QVariantMap{{"method", "getIntranetDeepseekConfig"}, {"args", QVariantList{2}}},
            QVariantMap{{"method", "setIntranetDeepseekConfig"}, {"args", QVariantList{1}}},
            QVariantMap{{"method", "getGlobalCotSwitchVisibleAsync"}, {"args", QVariantList()}},
            QVariantMap{{"method", "insertCotStatusMgrKeys"},
                        {"args", QVariantList{"qor", "ai_use_cot", "qor_qor_historical"}}},
            QVariantMap{{"method", "sigExistTaskPanelAIFuncChanged"},
                        {"args", QVariantList{true, "qor_tabbarAIEntry_visible"}}},
            QVariantMap{{"method", "emitSignalByName"},
                        {"args", QVariantList{"sigCertificationFinish", QVariantList{true}}}},
            // Queued by the caller: it arrives from the event loop.
            QVariantMap{{"method", "showAISettingWidget"}, {"args", QVariantList{settings}}}};
        QVariantList journal;
        QVERIFY(QMetaObject::invokeMethod(lite, "journal", Q_RETURN_ARG(QVariantList, journal)));
        QCOMPARE(journal, expected);
        // An empty journal right after this call shows that clearJournal does not record itself.
        QVERIFY(QMetaObject::invokeMethod(lite, "clearJournal"));
        QVERIFY(methods().isEmpty());
    }

    // The profile is replaced between requests while the companion stays loaded, so each request
    // must read the profile current at that moment and not one remembered from loading.
    void answersFollowTheProfileAsItChanges()
    {
        Receiver receiver;
        bool allowed = true;
        ProfileBuilder().companion({{"aiAccess", "refuse"}}).apply();
        QVERIFY(checkAccess(&receiver, "onAccess", &allowed));
        QVERIFY(!allowed);
        ProfileBuilder()
            .companion({{"aiAccess", "later"}, {"aiAccessLaterAllowed", false}})
            .apply();
        QVERIFY(checkAccess(&receiver, "onAccess", &allowed));
        QVERIFY(allowed);
        // The later answer keeps the flag of its own request, whatever the profile says now.
        ProfileBuilder().companion({{"aiAccessLaterAllowed", true}}).apply();
        settle();
        QCOMPARE(receiver.answers, QList<bool>{false});
        // This profile names no aiAccess, so the default "allow" applies and the answer comes
        // inside the call. The refused request added nothing, the later one added false and this
        // one adds true, giving {false, true}.
        QVERIFY(checkAccess(&receiver, "onAccess", &allowed));
        QCOMPARE(receiver.answers, (QList<bool>{false, true}));
    }

    void shippedIntranetProfile()
    {
        const QString fileName = qEnvironmentVariable("KTALVO_BIN_DIR") + "/profiles/intranet.json";
        // Capturing starts before the profile is loaded, so a complaint about the profile's own
        // contents counts as a problem too.
        LogCapture log;
        KHostProfile profile;
        QString error;
        QVERIFY2(KHostProfile::load(fileName, &profile, &error), qPrintable(error));
        // Sets the loaded profile directly instead of through ProfileBuilder; cleanup replaces it
        // with the default one afterwards.
        KCoreApplication::instance()->setProfile(profile);

        QVERIFY(klite::isSupported(0x40000));
        QVERIFY(profile.hasCompanion());
        // The service and its entry configuration are used while the log is captured, so warnings
        // that appear only when they are asked for are collected as well.
        KTalvoService* service = KxApplication::instance()->getTalvoService("qor");
        QVERIFY(service);
        QVERIFY(!service->getDefaultEntryConfig(true, QVariantMap()).isEmpty());
        QStringList problems;
        for (const LogCapture::Line& line : log.lines()) {
            // Levels other than Info count as problems. They are gathered into a list so that a
            // failed comparison shows the offending text with its module.
            if (line.level != KxLoggerLite::Info)
                problems << line.module + ": " + line.text;
        }
        QCOMPARE(problems, QStringList());

        // The intranet's model configuration: item 283, its value a text ("1": deep think).
        const QVariantMap answer =
            profile.clientLibraryAnswers().value("open/api/view/deriri/v1/configures").toMap();
        QCOMPARE(answer.value("code").toInt(), 0);
        // An absent key gives an invalid QVariant, which reads as 0, as an empty map or as an
        // empty list. The size check is therefore what proves that the answer is really there.
        const QVariantList items = answer.value("data").toMap().value("items").toList();
        QCOMPARE(items.size(), 1);
        const QVariantMap item = items.first().toMap();
        QCOMPARE(item.value("id").toInt(), 283);
        // The type is checked apart from the value because toString would give "1" for a number as
        // well.
        QCOMPARE(item.value("value").userType(), int(QMetaType::QString));
        QCOMPARE(item.value("value").toString(), QString("1"));
    }

    void shippedPanePage()
    {
        // The page is read as text from the installed addon and is not run, so the checks below
        // are plain substring searches.
        QFile page(qEnvironmentVariable("KHOST_ADDONS_DIR") + "/" + kCompanion +
                   "/web/assistant.html");
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
        const QString text = QString::fromUtf8(page.readAll());
        QVERIFY(text.contains("<title>Assistant</title>"));
        // The keys are searched with their quotation marks, so the bare word elsewhere in the page
        // does not count.
        for (const char* key : {"\"ai_func_key\"", "\"__trigger_source__\"", "\"entry\"",
                                "\"action\"", "\"plugin_name\""})
            QVERIFY2(text.contains(QLatin1String(key)), key);
        // Offline and safe: nothing fetched, query text never parsed as markup.
        QVERIFY(text.contains("default-src 'none'"));
        // These are case-sensitive substrings, so a match in a comment or in visible text fails
        // the test too. Edits to the page have to avoid the words altogether, not just their use.
        for (const char* banned : {"innerHTML", "outerHTML", "insertAdjacentHTML", "document.write",
                                   "http:", "https:", "src=", "href=", "url(", "@import", "fetch(",
                                   "XMLHttpRequest", "WebSocket", "eval("})
            QVERIFY2(!text.contains(QLatin1String(banned)), banned);
    }
};

KTALVO_TEST_MAIN(TestCompanion)
#include "tst_companion.moc"
