#ifndef KDEKTALVOCOMMAND_H
#define KDEKTALVOCOMMAND_H

#include "entry/krbtalvocommand.h"

#include <QPointer>
#include <QVariantMap>

class KxMainWindow;

// The presentation application's AI entry. It differs from the plain entry in three places:
// the companion's show requests (merged with the configured function, then handed to the base,
// or to the base after the presentation's plug-in is downloaded, or to the presentation's AI
// generation box), the assistant's pane widened for "ai_dek_check_ppt", and its click reports.
class KTALVOENTRY_EXPORT KDekTalvoCommand : public KRbTalvoCommand
{
    Q_OBJECT
public:
    // Hooks its window's assistant pane.
    KDekTalvoCommand(QObject* host, QObject* parent);
    ~KDekTalvoCommand() override;

    // Factory, after construction: hooks the pane of the window the command was made for, so
    // that a window that was not current then has its hook too. Once per pane.
    void connectTaskPane(KxMainWindow* window);
    // The last show request merged with its configured function; read by the tests and by the
    // flows that continue it.
    QVariantMap showParams() const { return m_showParams; }

public Q_SLOTS:
    // Companion, after a function was handed to it.
    void onShowQORTalvoAI(const QVariantMap& params) override;
    // The AI tab's function commands, on a click.
    void onReportAIFuncClick(const FunctionInfo& info, const QString& position) override;

private Q_SLOTS:
    // The presentation's plug-ins, by name: the user confirmed (true) the pending request.
    void afterDekTalvoHandleUserAitrigger(bool accepted);
    // Remote plug-in loader, by name, when the download started for a request ends: the
    // request is shown only when the plug-in arrived; a failure is told in a toast.
    void onDownloadFinish(bool succeeded);

private:
    void mergeShowParams(const QVariantMap& params);
    void showTalvoAiWidget();
    // True when a download of the request's plug-in was started.
    bool startPluginDownload(QObject* receiver, const QString& slotName, bool showDialog);
    // The pane's plug-in finished loading: the pane is widened for the PPT check.
    void onTaskPaneLoadFinished(KxMainWindow* window);

    QVariantMap m_showParams;
    // The pane whose loadFinished() is connected; each is connected once.
    QPointer<KCommand> m_hookedPane;
};

#endif // KDEKTALVOCOMMAND_H
