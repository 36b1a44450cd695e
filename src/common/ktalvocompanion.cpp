/*
 * Calls the companion's methods by name through Qt's meta-object system, so the module needs no
 * link to the companion's class. invokeMethod returns false when no method matches the name and
 * argument types, and the functions turn that into their default result. Direct calls run on the
 * caller's thread and finish before returning; triggerTalvo and invokeAISetting queue their work
 * for the event loop instead. Except where a function tests for null, the caller must pass an
 * existing companion.
 */
#include "ktalvocompanion.h"

#include "common/ktalvolog.h"
#include "common/ktalvosdkhostquery.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace ktalvocompanion {
void getEntryVisible(QObject* companion, const QString& key, bool& visible)
{
    // The answer goes into a copy, so visible is written only once the call is known to have gone
    // through.
    bool answer = visible;
    if (QMetaObject::invokeMethod(companion, "getEntryVisible", Qt::DirectConnection,
                                  Q_RETURN_ARG(bool, answer), Q_ARG(QString, key)))
        visible = answer;
}

int getEquityStatus(QObject* companion)
{
    int status = 0;
    if (!QMetaObject::invokeMethod(companion, "getEquityStatus", Qt::DirectConnection,
                                   Q_RETURN_ARG(int, status)))
        return 0;
    return status;
}

QVariantMap getAIBrandCfgMap(QObject* companion)
{
    QVariantMap brand;
    if (!QMetaObject::invokeMethod(companion, "getAIBrandCfgMap", Qt::DirectConnection,
                                   Q_RETURN_ARG(QVariantMap, brand)))
        return QVariantMap();
    return brand;
}

// The method is looked up before queuing because the functor's own outcome never gets back to the
// caller. The signature must be in Qt's normalized form, where a const QString& parameter reads
// QString. A true result means the call was queued, not that the companion has acted.
bool triggerTalvo(QObject* companion, QWidget* window, const QString& key,
                  const QVariantMap& params)
{
    // A raw widget pointer in a queued call would reach the companion after the window may
    // have been closed; the call is queued as a functor that resolves the window only then.
    if (companion->metaObject()->indexOfMethod("triggerTalvo(QWidget*,QString,QVariantMap)") < 0)
        return false;
    QPointer<QWidget> guardedWindow(window);
    // companion is also the context object: Qt runs the functor in its thread and drops it if
    // companion is destroyed first, so the captured raw pointer is valid whenever the functor
    // runs.
    return QMetaObject::invokeMethod(
        companion,
        [companion, guardedWindow, key, params] {
            QMetaObject::invokeMethod(companion, "triggerTalvo", Qt::DirectConnection,
                                      Q_ARG(QWidget*, guardedWindow.data()), Q_ARG(QString, key),
                                      Q_ARG(QVariantMap, params));
        },
        Qt::QueuedConnection);
}

bool checkAIAccess(QObject* companion, const QVariantMap& request, QObject* receiver,
                   const QString& slotName)
{
    bool allowed = false;
    if (!QMetaObject::invokeMethod(companion, "checkAIAccess", Qt::DirectConnection,
                                   Q_RETURN_ARG(bool, allowed), Q_ARG(QVariantMap, request),
                                   Q_ARG(QObject*, receiver), Q_ARG(QString, slotName)))
        return false;
    return allowed;
}

// The argument type is spelled int& to match a reference parameter, through which the companion
// writes straight into mode. This relies on the direct call, as the reference must still be valid.
// When the call fails, mode keeps the caller's value.
void getIntranetDeepseekConfig(QObject* companion, int& mode)
{
    QMetaObject::invokeMethod(companion, "getIntranetDeepseekConfig", Qt::DirectConnection,
                              Q_ARG(int&, mode));
}

void setIntranetDeepseekConfig(QObject* companion, int mode)
{
    QMetaObject::invokeMethod(companion, "setIntranetDeepseekConfig", Qt::DirectConnection,
                              Q_ARG(int, mode));
}

void getGlobalCotSwitchVisibleAsync(QObject* companion)
{
    if (companion)
        QMetaObject::invokeMethod(companion, "getGlobalCotSwitchVisibleAsync",
                                  Qt::DirectConnection);
}

// With no connection type given, Qt calls directly if the companion lives in the current thread
// and queues otherwise, copying the strings.
void insertCotStatusMgrKeys(QObject* companion, const QString& appName, const QString& cotKey,
                            const QString& intentionCode)
{
    if (companion)
        QMetaObject::invokeMethod(companion, "insertCotStatusMgrKeys", Q_ARG(QString, appName),
                                  Q_ARG(QString, cotKey), Q_ARG(QString, intentionCode));
}

void invokeAISetting(const QString& appName)
{
    QObject* companion = KTalvoSdkHostQuery::instance().companion();
    if (!companion)
        return;
    const QString label = ktalvolog::localLabel("invokeAISetting");
    ktalvolog::info(label, QStringLiteral("show ai settingWidget"));
    const QVariantMap request{{QStringLiteral("method"), QStringLiteral("showAISettingWidget")},
                              {QStringLiteral("extraArg"),
                               QVariantMap{{QStringLiteral("component"), appName},
                                           {QStringLiteral("pos"), QStringLiteral("toolbar")}}}};
    // False here means that the call could not be queued; what the companion does with the request
    // later is not reported.
    if (!QMetaObject::invokeMethod(companion, "showAISettingWidget", Qt::QueuedConnection,
                                   Q_ARG(QVariantMap, request)))
        ktalvolog::warning(label, QStringLiteral("invoke open ai setting failure"));
}
} // namespace ktalvocompanion
