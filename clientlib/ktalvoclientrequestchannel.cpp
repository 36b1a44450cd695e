#include "ktalvoclientrequestchannel.h"

#include "app/kcoreapplication.h"
#include "ktalvoconfigwatcher.h"
#include "ktalvoipcarg.h"
#include "ktalvoipcmetatypes.h"
#include "logger/kxloggerlite.h"
#include "runtime/kfile.h"
#include "runtime/khostjournal.h"
#include "runtime/kjsonerror.h"
#include "runtime/kruntime.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>

namespace {
// Text that leaves the library lives on the heap: a log sink or the caller may keep it after the
// library is unloaded, and a QStringLiteral's characters stay in the library's image.
const QString kModule = QString::fromLatin1("ktalvoclient");

// The suite's applications: the components an online configuration is served for.
const QStringList kComponents = {QStringLiteral("qor"), QStringLiteral("dek"),
                                 QStringLiteral("numo"), QStringLiteral("pdf")};

// Empty without an application instance; entryConfig() takes an empty name as "no configuration"
// and serves an empty map.
QString onlineConfigFile(const QString& component)
{
    const KCoreApplication* app = KCoreApplication::instance();
    return app ? app->profile().onlineConfig(component) : QString();
}

QVariantMap profileAnswers()
{
    const KCoreApplication* app = KCoreApplication::instance();
    return app ? app->profile().clientLibraryAnswers() : QVariantMap();
}

// The argument carries only a type name and an untyped pointer, so the cast is valid only once the
// name resolves to KTalvoIpcArg's registered id. Both spellings resolve to that id because the
// constructor registers them. The result points into the caller's argument and must not outlive
// the call.
const ktalvo::KTalvoIpcArg* ipcArgOf(const QGenericArgument& arg)
{
    if (!arg.name() || !arg.data())
        return nullptr;
    const int type = QMetaType::type(QMetaObject::normalizedType(arg.name()));
    if (type != qMetaTypeId<ktalvo::KTalvoIpcArg>())
        return nullptr;
    return static_cast<const ktalvo::KTalvoIpcArg*>(arg.data());
}

// Found by name and argument types, so that receivers may spell the result type either way.
QMetaMethod answerSlot(const QObject* receiver, const QString& name)
{
    const QMetaObject* meta = receiver->metaObject();
    const QByteArray wanted = name.toLatin1();
    // The count includes inherited methods, so a slot declared in a base class of the receiver is
    // found too; the first match wins.
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // Q_INVOKABLE methods count as well as slots; signals and constructors are passed over.
        if (method.methodType() != QMetaMethod::Slot && method.methodType() != QMetaMethod::Method)
            continue;
        if (method.name() == wanted && method.parameterCount() == 2 &&
            method.parameterType(0) == QMetaType::QString &&
            method.parameterType(1) == qMetaTypeId<ktalvo::KTalvoIpcResult>())
            return method;
    }
    return QMetaMethod();
}

QString typeOf(const QVariant& value)
{
    return value.isValid() ? QString::fromLatin1(value.typeName()) : QString::fromLatin1("nothing");
}

// Why a pass-through request is malformed, empty when it is not: exactly "data" and "ext", both
// JSON objects, and the description's keys with the types it writes them with.
QString malformedRequest(const QVariantMap& params)
{
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        if (it.key() != QLatin1String("data") && it.key() != QLatin1String("ext"))
            return QString::fromLatin1("unknown parameter \"%1\"").arg(it.key());
    }
    for (const char* key : {"data", "ext"}) {
        // A missing key gives an invalid QVariant and is reported as "not nothing". A QVariantMap
        // is refused even when its contents would convert to the same object.
        const QVariant value = params.value(QLatin1String(key));
        if (value.userType() != QMetaType::QJsonObject)
            return QString::fromLatin1("\"%1\" must be a QJsonObject, not %2")
                .arg(QLatin1String(key), typeOf(value));
    }
    const QJsonObject ext = params.value(QStringLiteral("ext")).toJsonObject();
    for (auto it = ext.constBegin(); it != ext.constEnd(); ++it) {
        const QString key = it.key();
        const QJsonValue value = it.value();
        bool fits = false;
        if (key == QLatin1String("use_sse") || key == QLatin1String("use_http"))
            fits = value.isBool();
        else if (key == QLatin1String("timeout_ms"))
            fits = value.isDouble() && value.toDouble() >= 0 &&
                   value.toDouble() == double(value.toInt(-1));
        else if (key == QLatin1String("api_path") || key == QLatin1String("api_method") ||
                 key == QLatin1String("component"))
            fits = value.isString() && !value.toString().isEmpty();
        else if (key == QLatin1String("api_header"))
            fits = value.isObject() && !value.toObject().isEmpty();
        else
            return QString::fromLatin1("unknown key \"%1\" in \"ext\"").arg(key);
        if (!fits)
            return QString::fromLatin1("\"ext\".\"%1\" has the wrong type or is empty").arg(key);
    }
    // The loop above judges only keys that are present, so the two mandatory ones are looked for
    // separately; the other keys may be left out.
    for (const char* key : {"use_sse", "api_path"}) {
        if (!ext.contains(QLatin1String(key)))
            return QString::fromLatin1("\"ext\" has no \"%1\"").arg(QLatin1String(key));
    }
    return QString();
}

// Callers parse "data" as a JSON document text, so structured data travels as compact JSON.
QVariant answerData(const QVariant& data)
{
    const QJsonValue value = QJsonValue::fromVariant(data);
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return data;
}
} // namespace

KTalvoClientRequestChannel::KTalvoClientRequestChannel()
{
    ktalvo::registerIpcMetaTypes();
    m_thread.setObjectName(QStringLiteral("ktalvoclient"));
    m_watcher = new KTalvoConfigWatcher([this] { announce(); });
    // Possible only because the watcher has no parent: Qt refuses to move an object that has one.
    // It is therefore deleted through the thread's finished signal.
    m_watcher->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_watcher, &QObject::deleteLater);
    m_thread.start();

    // Until a request names its component, the running application's file is watched.
    m_component = krt::appName();
    m_watchedFile = onlineConfigFile(m_component);
    // Blocking, so that a change made right after the channel exists is not missed.
    const QString fileName = m_watchedFile;
    QMetaObject::invokeMethod(
        m_watcher, [this, fileName] { m_watcher->watch(fileName, false); },
        Qt::BlockingQueuedConnection);
    if (KCoreApplication* app = KCoreApplication::instance())
        connect(app, &KCoreApplication::profileChanged, this,
                &KTalvoClientRequestChannel::followProfile);
}

// The watcher's callback captures this, so its thread has to end before the members go. The wait
// is done without the mutex: announce() takes it on that thread, and holding it here could block
// both for good.
KTalvoClientRequestChannel::~KTalvoClientRequestChannel()
{
    m_thread.quit();
    m_thread.wait();
    QMutexLocker lock(&m_listenerMutex);
    m_listeners.clear();
}

QString KTalvoClientRequestChannel::call(const QString& method, QGenericArgument arg,
                                         QObject* receiver, const QString& callbackSlot)
{
    if (method != QLatin1String("talvoIpcCall")) {
        fail(QStringLiteral("call: unknown method \"%1\"").arg(method));
        return QString();
    }
    const ktalvo::KTalvoIpcArg* ipcArg = ipcArgOf(arg);
    if (!ipcArg) {
        fail(QStringLiteral("call: the argument is not a ktalvo::KTalvoIpcArg"));
        return QString();
    }
    // Recorded before the kind and the parameters are checked, so a request refused for those
    // still appears in the journal. An unknown method or a wrong argument type returns earlier and
    // leaves no record.
    khostjournal::recordClientRequest(
        {{QStringLiteral("kind"), ipcArg->kind},
         {QStringLiteral("data"), ipcArg->params.value(QStringLiteral("data"))},
         {QStringLiteral("ext"), ipcArg->params.value(QStringLiteral("ext"))}});
    if (ipcArg->kind != QLatin1String("__request__")) {
        fail(QStringLiteral("call: unknown kind \"%1\"").arg(ipcArg->kind));
        return QString();
    }
    const QString malformed = malformedRequest(ipcArg->params);
    if (!malformed.isEmpty()) {
        fail(QStringLiteral("call: malformed request: %1").arg(malformed));
        return QString();
    }
    if (!receiver) {
        fail(QStringLiteral("call: no receiver for the answer"));
        return QString();
    }
    const QMetaMethod slot = answerSlot(receiver, callbackSlot);
    if (!slot.isValid()) {
        fail(QStringLiteral("call: %1 has no slot %2(QString, ktalvo::KTalvoIpcResult)")
                 .arg(QLatin1String(receiver->metaObject()->className()), callbackSlot));
        return QString();
    }

    const QString apiPath = ipcArg->params.value(QStringLiteral("ext"))
                                .toJsonObject()
                                .value(QStringLiteral("api_path"))
                                .toString();
    const QVariant answer = profileAnswers().value(apiPath);
    // Code -1 stands unless the profile has a map for this path. A path without an answer is
    // therefore not a refusal: the error is noted, but the caller still gets a request id and
    // later a result with -1.
    ktalvo::KTalvoIpcResult result(-1, QVariantMap());
    if (answer.userType() == QMetaType::QVariantMap) {
        const QVariantMap fields = answer.toMap();
        // An answer that gives no code counts as success.
        result.code = fields.value(QStringLiteral("code"), 0).toInt();
        if (fields.contains(QStringLiteral("data")))
            result.values.insert(QStringLiteral("data"),
                                 answerData(fields.value(QStringLiteral("data"))));
    } else {
        fail(QStringLiteral("call: no answer for api_path \"%1\"").arg(apiPath));
    }

    // Reached only after every check has passed, so a refused call uses up no id and leaves
    // nothing in m_pending.
    const QString requestId = QStringLiteral("request-%1").arg(++m_lastRequestId);
    m_pending.insert(requestId, {receiver, slot, result});
    // Answers never arrive inside call(): the caller may not be ready for them yet.
    QMetaObject::invokeMethod(
        this, [this, requestId] { deliver(requestId); }, Qt::QueuedConnection);
    return requestId;
}

bool KTalvoClientRequestChannel::cancel(const QString& requestId)
{
    // The queued deliver() still runs, but finds no entry and does nothing. An unknown, already
    // cancelled or already delivered id gives false.
    return m_pending.remove(requestId) > 0;
}

QVariantMap KTalvoClientRequestChannel::entryConfig(const QVariantMap& params)
{
    const QVariant component = params.value(QStringLiteral("component"));
    if (component.userType() != QMetaType::QString || component.toString().isEmpty()) {
        fail(QStringLiteral("entryConfig: the request names no \"component\"; nothing served"));
        return QVariantMap();
    }
    if (!kComponents.contains(component.toString())) {
        fail(QStringLiteral("entryConfig: \"component\" \"%1\" is not an application of the "
                            "suite; nothing served")
                 .arg(component.toString()));
        return QVariantMap();
    }
    // Remembered beyond this call: later profile changes follow the component asked for last. The
    // watcher is moved before the file is read, so a change made after the read falls under the
    // new watch.
    m_component = component.toString();
    followProfile();
    if (m_watchedFile.isEmpty())
        return QVariantMap();
    QByteArray text;
    QString reason;
    if (!kfile::readRegularFile(m_watchedFile, kfile::kMaxFileSize, &text, &reason)) {
        fail(QStringLiteral("cannot read online configuration %1: %2").arg(m_watchedFile, reason));
        return QVariantMap();
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // Text such as [1,2] parses without error but is no object, so the two failures are told apart
    // for the message.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        const QString reason = error.error != QJsonParseError::NoError
                                   ? kjsonerror::describe(text, error)
                                   : QStringLiteral("top level is not an object");
        fail(QStringLiteral("online configuration %1 is not a JSON object: %2")
                 .arg(m_watchedFile, reason));
        return QVariantMap();
    }
    return document.object().toVariantMap();
}

QString KTalvoClientRequestChannel::lastError() const
{
    return m_lastError;
}

void KTalvoClientRequestChannel::addConfigListener(QObject* owner, const ConfigCallback& callback)
{
    if (!owner || !callback)
        return;
    QMutexLocker lock(&m_listenerMutex);
    // One entry per owner: a second callback for the same owner takes the place of the first.
    m_listeners.insert(owner, callback);
}

void KTalvoClientRequestChannel::removeConfigListener(QObject* owner,
                                                      const ConfigCallback& callback)
{
    // Function objects cannot be compared: the owner names the listener.
    Q_UNUSED(callback);
    QMutexLocker lock(&m_listenerMutex);
    m_listeners.remove(owner);
}

// Runs on profileChanged and from entryConfig(); an unchanged file name leaves the watcher alone.
// The call blocks until m_thread has handled it, so it must not be made from that thread, nor
// while holding m_listenerMutex, which announce() may be waiting for there.
void KTalvoClientRequestChannel::followProfile()
{
    const QString fileName = onlineConfigFile(m_component);
    if (fileName == m_watchedFile)
        return;
    m_watchedFile = fileName;
    QMetaObject::invokeMethod(
        m_watcher, [this, fileName] { m_watcher->watch(fileName, true); },
        Qt::BlockingQueuedConnection);
}

void KTalvoClientRequestChannel::announce()
{
    // Held while calling, so that removeConfigListener waits for a call under way.
    QMutexLocker lock(&m_listenerMutex);
    // Iterates over a copy of the keys and looks each owner up again, so a callback that changes
    // m_listeners neither upsets the loop nor leads to a call for an owner just removed.
    const QList<QObject*> owners = m_listeners.keys();
    for (QObject* owner : owners) {
        const auto it = m_listeners.constFind(owner);
        if (it == m_listeners.constEnd())
            continue;
        const ConfigCallback callback = it.value();
        callback();
    }
}

void KTalvoClientRequestChannel::deliver(const QString& requestId)
{
    // Taken out before the slot runs, so cancelling this id from within the slot returns false.
    // After a cancel() the entry is gone, and take() yields an empty one without a receiver.
    const PendingAnswer pending = m_pending.take(requestId);
    if (!pending.receiver)
        return;
    // Direct when the receiver lives on this thread, queued otherwise; the queued case copies the
    // result and relies on its registered meta type.
    pending.slot.invoke(pending.receiver, Qt::AutoConnection, Q_ARG(QString, requestId),
                        Q_ARG(ktalvo::KTalvoIpcResult, pending.result));
}

// The message stays until the next failure replaces it; a successful call does not clear it, so
// lastError() alone does not tell whether the latest call failed.
void KTalvoClientRequestChannel::fail(const QString& message)
{
    m_lastError = khostjournal::ownedString(message);
    KxLoggerLite::writeWarning(kModule, m_lastError);
}
