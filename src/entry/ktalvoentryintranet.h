#ifndef KTALVOENTRYINTRANET_H
#define KTALVOENTRYINTRANET_H

#include "ktalvoentryglobal.h"
#include "ktalvoipcarg.h"
#include "ktalvoipcresult.h"

#include <QObject>
#include <QString>

#include <functional>

class KCommand;
class KTalvoHostQuery;

// One entry's part of the intranet deployment: the AI tab's chain-of-thought switch presented
// as the service's model says, and the module's own AI settings dialog.
//
// The entry owns one and forwards to it: findCotSwitchCmd, refreshIntranetDeepseekConfig
// (refresh, after every build of the AI tab), requestIntranetDeepseekConfig (request),
// onGetDeepseekConfigInIntranet (present) and onShowAISettingsOnIntranet (runSettings).
// It asks the host through a KTalvoHostQuery and the entry through Entry, so that it runs
// without a main window.
class KTALVOENTRY_EXPORT KTalvoEntryIntranet
{
public:
    // A missing callable answers null or false, and a call without one does nothing.
    struct Entry
    {
        QString appName;
        // The entry: it takes the client library's answer by name
        // (onGetDeepseekConfigInIntranet) and the settings dialog's changes
        // (notifyTalvoSettingChanged); the dialog closes when it goes.
        QObject* object = nullptr;
        // The AI tab the entry's commands are built under.
        std::function<KCommand*()> tab;
        // The client library's asynchronous call; its answer reaches receiver's slot by name.
        std::function<void(const ktalvo::KTalvoIpcArg& arg, QObject* receiver, const QString& slot)>
            asyncCall;
    };

    // The host is asked for the deployment, the companion and the switch's icons.
    KTalvoEntryIntranet(const KTalvoHostQuery& host, Entry entry);

    // The chain-of-thought switch of the AI tab, null when it has none.
    KCommand* findCotSwitchCmd() const;
    // In the intranet deployment, for the word processor's tab with the switch: the companion
    // is asked for its mode, and the service for the model.
    void refresh();
    void request();
    // The service's answer: the switch shows the model it names (its icon and text) and the
    // companion is told the mode. Anything else than a successful answer with data leaves both.
    void present(const ktalvo::KTalvoIpcResult& result);
    // Runs the settings dialog modally; returns when it closes. Nothing of the entry is
    // touched after it.
    void runSettings();

private:
    const KTalvoHostQuery& m_host;
    Entry m_entry;
};

#endif // KTALVOENTRYINTRANET_H
