#ifndef KTALVOCLIENTREQUESTCHANNEL_H
#define KTALVOCLIENTREQUESTCHANNEL_H

#include "ktalvoipcresult.h"
#include "ktalvorequestchannel.h"

#include <QHash>
#include <QMetaMethod>
#include <QObject>
#include <QPointer>
#include <QRecursiveMutex>
#include <QThread>

class KTalvoConfigWatcher;

// The stand-in's request channel. The online configuration is the file the host profile names
// ("onlineConfig": one file, or one per application), served only to a request whose
// "component" names an application; changes of the file of the component last asked for are
// announced from the channel's own thread. Pass-through requests are answered from the
// profile's "clientLibrary" answers.
class KTalvoClientRequestChannel : public QObject, public ktalvo::KTalvoRequestChannel
{
    Q_OBJECT
public:
    KTalvoClientRequestChannel();
    ~KTalvoClientRequestChannel() override;

    QString call(const QString& method, QGenericArgument arg, QObject* receiver,
                 const QString& callbackSlot) override;
    bool cancel(const QString& requestId) override;
    QVariantMap entryConfig(const QVariantMap& params) override;
    QString lastError() const override;
    void addConfigListener(QObject* owner, const ConfigCallback& callback) override;
    void removeConfigListener(QObject* owner, const ConfigCallback& callback) override;

private:
    struct PendingAnswer
    {
        QPointer<QObject> receiver;
        QMetaMethod slot;
        ktalvo::KTalvoIpcResult result;
    };

    void followProfile();
    void announce();
    void deliver(const QString& requestId);
    void fail(const QString& message);

    QThread m_thread;
    KTalvoConfigWatcher* m_watcher = nullptr;
    QString m_component;
    QString m_watchedFile;
    // Recursive so that a listener may remove itself while it is being called.
    QRecursiveMutex m_listenerMutex;
    QHash<QObject*, ConfigCallback> m_listeners;
    QHash<QString, PendingAnswer> m_pending;
    quint64 m_lastRequestId = 0;
    QString m_lastError;
};

#endif // KTALVOCLIENTREQUESTCHANNEL_H
