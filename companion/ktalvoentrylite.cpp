#include "ktalvoentrylite.h"

#include "app/kcoreapplication.h"
#include "logger/kxloggerlite.h"
#include "runtime/khostjournal.h"

#include <QMetaMethod>
#include <QPointer>
#include <QVector>

#include <climits>
#include <cmath>

namespace {
// Text that leaves the library lives on the heap: a QStringLiteral's characters stay in this
// library, and whoever keeps such a string (the host's journal, a log capture) would read freed
// memory once the library is unloaded.
QString owned(const char* latin1)
{
    return QString::fromLatin1(latin1);
}

const QString kLogModule = owned("ktalvoentrylite");

// How checkAIAccess replies. Allow and Later return true and call the slot, Refuse returns false
// without calling it, and Never returns true but leaves the caller waiting.
enum class Access
{
    Allow,
    Refuse,
    Later,
    Never
};

// Type name for warning texts. A missing value and an explicit null both read "null"; a number
// held as a double reads "double".
QString describe(const QVariant& value)
{
    if (!value.isValid() || value.userType() == QMetaType::Nullptr)
        return owned("null");
    return QString::fromLatin1(value.typeName());
}

// JSON numbers arrive as doubles; only whole numbers within int range count.
bool strictInt(const QVariant& value, int* out)
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        break;
    default:
        return false;
    }
    // A double holds every int exactly, so the comparisons are exact at both limits. The range
    // test must come before the cast, since casting an out-of-range double to int is undefined.
    // 3.0 gives 3, while 3.5 and 2147483648 are rejected. On failure *out stays untouched, and
    // callers rely on that to keep their default.
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number || number < INT_MIN ||
        number > INT_MAX)
        return false;
    *out = int(number);
    return true;
}

// Sets *expected before testing, so that a refusal can say what was wanted. When the result is
// false, *out may already hold the unsuitable value and must not be used.
bool convertArgument(const QVariant& value, int type, QVariant* out, QString* expected)
{
    switch (type) {
    case QMetaType::QString:
        *expected = owned("a string");
        *out = value;
        return value.userType() == QMetaType::QString;
    case QMetaType::Bool:
        *expected = owned("true or false");
        *out = value;
        return value.userType() == QMetaType::Bool;
    case QMetaType::Int: {
        *expected = owned("a whole number within int range");
        // The result is stored as a real int even when a double came in, because emitSignalByName
        // later hands the variant's raw storage to an int parameter.
        int number = 0;
        if (!strictInt(value, &number))
            return false;
        *out = number;
        return true;
    }
    case QMetaType::QVariantMap:
        *expected = owned("an object");
        *out = value;
        return value.userType() == QMetaType::QVariantMap;
    default:
        *expected = owned("a %1, which cannot be given by name")
                        .arg(QString::fromLatin1(QMetaType::typeName(type)));
        return false;
    }
}

// A profile flag of the wrong type is reported and taken as its default. The warning names
// the key as within, "cotSwitch.visible", when it belongs to an inner object.
bool flag(const QVariantMap& answers, const QString& key, bool fallback,
          const QString& within = QString())
{
    // A missing key takes the fallback silently. An explicit null is a valid variant of another
    // type, so it goes on to the warning.
    const QVariant value = answers.value(key);
    if (!value.isValid())
        return fallback;
    if (value.userType() == QMetaType::Bool)
        return value.toBool();
    KxLoggerLite::writeWarning(
        kLogModule, owned("host profile \"companion\": \"%1\" must be true or "
                          "false, not %2; taking %3")
                        .arg(within.isEmpty() ? key : within + QLatin1Char('.') + key,
                             describe(value), fallback ? owned("true") : owned("false")));
    return fallback;
}

// A profile object of the wrong type is reported and taken as empty.
QVariantMap object(const QVariantMap& answers, const QString& key)
{
    const QVariant value = answers.value(key);
    // toMap on an invalid variant gives an empty map, so a missing object needs no warning and its
    // inner flags all take their defaults.
    if (!value.isValid() || value.userType() == QMetaType::QVariantMap)
        return value.toMap();
    KxLoggerLite::writeWarning(kLogModule,
                               owned("host profile \"companion\": \"%1\" must be an object, not "
                                     "%2; taking {}")
                                   .arg(key, describe(value)));
    return QVariantMap();
}

Access accessMode(const QVariantMap& answers)
{
    const QVariant value = answers.value(owned("aiAccess"));
    if (!value.isValid())
        return Access::Allow;
    const QString text = value.userType() == QMetaType::QString ? value.toString() : QString();
    if (text == QLatin1String("allow"))
        return Access::Allow;
    if (text == QLatin1String("refuse"))
        return Access::Refuse;
    if (text == QLatin1String("later"))
        return Access::Later;
    if (text == QLatin1String("never"))
        return Access::Never;
    KxLoggerLite::writeWarning(
        kLogModule, owned("host profile \"companion\": \"aiAccess\" must be \"allow\", "
                          "\"refuse\", \"later\" or \"never\", not %1; taking \"allow\"")
                        .arg(text.isEmpty() ? describe(value) : KxLoggerLite::quoted(text)));
    return Access::Allow;
}
} // namespace

KTalvoEntryLite::KTalvoEntryLite(QObject* parent) : QObject(parent)
{
    setObjectName(owned("ktalvoentrylite"));
    // The entry's forwarded signal arrives here; keep it in the journal like a call.
    connect(this, &KTalvoEntryLite::sigExistTaskPanelAIFuncChanged, this,
            [this](bool exists, const QString& key) {
                // A signal sent through emitSignalByName leaves two entries, first that call and
                // then this one.
                record(owned("sigExistTaskPanelAIFuncChanged"), {exists, key});
            });
}

bool KTalvoEntryLite::getEntryVisible(const QString& key)
{
    record(owned("getEntryVisible"), {key});
    // Keys the profile does not list count as visible. A wrong type is reported under its full
    // name, "entryVisible." followed by the key.
    return flag(object(answers(), owned("entryVisible")), key, true, owned("entryVisible"));
}

int KTalvoEntryLite::getEquityStatus()
{
    record(owned("getEquityStatus"), {});
    const QVariant configured = answers().value(owned("equityStatus"));
    int status = 0;
    // strictInt leaves status at 0 when it fails, so the warning's "taking 0" holds. A configured
    // 2.0 returns 2; the string "2" is reported and returns 0.
    if (configured.isValid() && !strictInt(configured, &status)) {
        KxLoggerLite::writeWarning(kLogModule,
                                   owned("host profile \"companion\": \"equityStatus\" must be a "
                                         "whole number within int range, not %1; taking 0")
                                       .arg(describe(configured)));
    }
    return status;
}

QVariantMap KTalvoEntryLite::getAIBrandCfgMap()
{
    record(owned("getAIBrandCfgMap"), {});
    return object(answers(), owned("brand"));
}

void KTalvoEntryLite::triggerTalvo(QWidget* window, const QString& entryKey,
                                   const QVariantMap& params)
{
    // The window is journaled by object name, not by pointer, so an entry stays readable after the
    // window is gone.
    record(owned("triggerTalvo"),
           {window ? QVariant(window->objectName()) : QVariant(), entryKey, params});
    if (!flag(answers(), owned("answerShowRequest"), true))
        return;
    // Only these two values are copied from params. A missing one still appears in the map, as an
    // invalid variant. The queued call below is dropped if this object is destroyed first.
    const QVariantMap show{{owned("ai_func_key"), params.value(owned("ai_func_key"))},
                           {owned("entry"), params.value(owned("entry"))}};
    // The assistant answers after the hand-off has returned, never inside it.
    QMetaObject::invokeMethod(
        this, [this, show] { Q_EMIT sigShowQORTalvoAI(show); }, Qt::QueuedConnection);
}

void KTalvoEntryLite::insertCotStatusMgrKeys(const QString& appName, const QString& cotKey,
                                             const QString& intentionCode)
{
    record(owned("insertCotStatusMgrKeys"), {appName, cotKey, intentionCode});
}

bool KTalvoEntryLite::checkAIAccess(const QVariantMap& request, QObject* receiver,
                                    const QString& slotName)
{
    // Only the receiver's class name is kept, so the journal never refers to an object that may
    // since have been deleted.
    record(
        owned("checkAIAccess"),
        {request,
         receiver ? QVariant(QString::fromLatin1(receiver->metaObject()->className())) : QVariant(),
         slotName});
    // One copy of the profile serves both the mode and the later answer, so the two cannot come
    // from different profiles.
    const QVariantMap profile = answers();
    switch (accessMode(profile)) {
    case Access::Allow:
        // The slot runs before this function returns. The result is true even if the slot could
        // not be called; that failure shows only in the warning and the journal.
        answerAccess(receiver, slotName, true, request);
        return true;
    case Access::Refuse:
        return false;
    case Access::Later: {
        // The answer is settled now, so a profile change before delivery does not alter it.
        const bool allowed = flag(profile, owned("aiAccessLaterAllowed"), true);
        // Tells a receiver that was null from the start from one destroyed while the answer
        // waited. QPointer reads null in both cases, but the first is journaled as "failed" and
        // the second as "receiver gone".
        const bool hadReceiver = receiver;
        QMetaObject::invokeMethod(
            this,
            [this, guarded = QPointer<QObject>(receiver), hadReceiver, slotName, allowed, request] {
                if (hadReceiver && !guarded) {
                    KxLoggerLite::writeInfo(kLogModule,
                                            owned("checkAIAccess: the receiver of %1 is gone; "
                                                  "not answered")
                                                .arg(slotName));
                    record(owned("checkAIAccessCallback"),
                           {slotName, allowed, owned("receiver gone")});
                    return;
                }
                answerAccess(guarded.data(), slotName, allowed, request);
            },
            Qt::QueuedConnection);
        return true;
    }
    case Access::Never:
        return true;
    }
    return false;
}

void KTalvoEntryLite::getIntranetDeepseekConfig(int& mode)
{
    // mode is both input and output: the journal keeps the value the caller passed in, and a
    // missing or unusable setting leaves that value unchanged.
    record(owned("getIntranetDeepseekConfig"), {mode});
    const QVariant configured = answers().value(owned("deepseekMode"));
    if (!configured.isValid())
        return;
    int value = 0;
    if (strictInt(configured, &value)) {
        mode = value;
        return;
    }
    KxLoggerLite::writeWarning(kLogModule,
                               owned("host profile \"companion\": \"deepseekMode\" must "
                                     "be a whole number, not %1; mode left at %2")
                                   .arg(describe(configured))
                                   .arg(mode));
}

void KTalvoEntryLite::setIntranetDeepseekConfig(int mode)
{
    record(owned("setIntranetDeepseekConfig"), {mode});
}

void KTalvoEntryLite::showAISettingWidget(const QVariantMap& request)
{
    record(owned("showAISettingWidget"), {request});
}

void KTalvoEntryLite::getGlobalCotSwitchVisibleAsync()
{
    record(owned("getGlobalCotSwitchVisibleAsync"), {});
    const QVariantMap cot = object(answers(), owned("cotSwitch"));
    const bool visible = flag(cot, owned("visible"), true, owned("cotSwitch"));
    const bool applies = flag(cot, owned("applies"), true, owned("cotSwitch"));
    // Both flags are captured by value before queueing, so the signal reports the profile as it
    // was at the time of the call.
    QMetaObject::invokeMethod(
        this, [this, visible, applies] { Q_EMIT sigHasCotFunction(visible, applies); },
        Qt::QueuedConnection);
}

QVariantMap KTalvoEntryLite::emitSignalByName(const QString& signal, const QVariantList& args)
{
    record(owned("emitSignalByName"), {signal, args});
    const auto refuse = [](const QString& why) {
        KxLoggerLite::writeWarning(kLogModule, owned("emitSignalByName: ") + why);
        return QVariantMap{{owned("error"), why}};
    };

    QMetaMethod method;
    QStringList signalNames;
    for (int i = staticMetaObject.methodOffset(); i < staticMetaObject.methodCount(); ++i) {
        const QMetaMethod candidate = staticMetaObject.method(i);
        if (candidate.methodType() != QMetaMethod::Signal)
            continue;
        signalNames << QString::fromLatin1(candidate.name());
        if (signalNames.last() == signal)
            method = candidate;
    }
    if (!method.isValid())
        return refuse(owned("the companion has no signal %1; its signals are %2")
                          .arg(KxLoggerLite::quoted(signal), signalNames.join(owned(", "))));

    const QList<QByteArray> types = method.parameterTypes();
    const QList<QByteArray> names = method.parameterNames();
    int filled = -1;
    QStringList given;
    for (int i = 0; i < types.size(); ++i) {
        if (types.at(i).endsWith('&'))
            filled = i;
        else
            given << QString::fromLatin1(types.at(i) + ' ' + names.at(i));
    }
    if (args.size() != given.size()) {
        const QString takes = given.isEmpty() ? owned("takes no arguments")
                                              : owned("takes %1 argument%2 (%3)")
                                                    .arg(given.size())
                                                    .arg(given.size() == 1 ? QString() : owned("s"))
                                                    .arg(given.join(owned(", ")));
        return refuse(owned("%1 %2, %3 given").arg(signal, takes).arg(args.size()));
    }

    QVector<QVariant> values(types.size());
    int next = 0;
    for (int i = 0; i < types.size(); ++i) {
        if (i == filled) {
            values[i] = QVariantMap();
            continue;
        }
        const QVariant& arg = args.at(next++);
        QString expected;
        if (!convertArgument(arg, method.parameterType(i), &values[i], &expected))
            return refuse(owned("%1: argument %2 (%3) must be %4, not %5")
                              .arg(signal)
                              .arg(next)
                              .arg(QString::fromLatin1(names.at(i)), expected, describe(arg)));
    }

    QGenericArgument arguments[10];
    for (int i = 0; i < types.size(); ++i)
        arguments[i] = QGenericArgument(types.at(i).constData(), values[i].data());
    if (!method.invoke(this, Qt::DirectConnection, arguments[0], arguments[1], arguments[2],
                       arguments[3], arguments[4], arguments[5], arguments[6], arguments[7],
                       arguments[8], arguments[9]))
        return refuse(owned("%1 could not be emitted").arg(signal));
    return filled < 0 ? QVariantMap() : QVariantMap{{owned("filled"), values.at(filled)}};
}

void KTalvoEntryLite::answerAccess(QObject* receiver, const QString& slotName, bool allowed,
                                   const QVariantMap& request)
{
    QString outcome = owned("called");
    // Calls the slot in the current thread. The call fails if the receiver has no invokable method
    // with this name and these parameter types. After a successful call the receiver is not used
    // again, so the slot may delete it.
    if (!receiver) {
        outcome = owned("failed");
        KxLoggerLite::writeWarning(
            kLogModule, owned("checkAIAccess: no receiver to call back with %1").arg(slotName));
    } else if (!QMetaObject::invokeMethod(receiver, slotName.toUtf8().constData(),
                                          Qt::DirectConnection, Q_ARG(bool, allowed),
                                          Q_ARG(QVariantMap, request))) {
        outcome = owned("failed");
        KxLoggerLite::writeWarning(
            kLogModule,
            owned("checkAIAccess: cannot call back %1::%2(bool, QVariantMap)")
                .arg(QString::fromLatin1(receiver->metaObject()->className()), slotName));
    }
    // Written after the slot has returned, so any companion calls the slot makes appear in the
    // journal ahead of this entry.
    record(owned("checkAIAccessCallback"), {slotName, allowed, outcome});
}

void KTalvoEntryLite::record(const QString& method, const QVariantList& args)
{
    m_journal.append(QVariantMap{{owned("method"), method}, {owned("args"), args}});
    if (m_journal.size() > khostjournal::kMaxEntries) {
        m_journal.removeFirst();
        ++m_journalDropped;
    }
}

bool KTalvoEntryLite::registersLate() const
{
    return flag(answers(), owned("registerLate"), false);
}

QVariantMap KTalvoEntryLite::answers() const
{
    // Read afresh on every call: the suite may change the profile while running.
    const KCoreApplication* app = KCoreApplication::instance();
    // Without an application object the map is empty, and every setting takes its default.
    return app ? app->profile().companion() : QVariantMap();
}
