#ifndef IKREMOTEPLUGINLOADER_H
#define IKREMOTEPLUGINLOADER_H

#include "khostglobal.h"

#include <QString>

class QObject;

// The suite's remote plug-in loader: fetches a plug-in the suite is configured with but has not
// installed. Results are 0 on success and negative on failure.
class IKRemotePluginLoader
{
public:
    enum DownloadResult
    {
        DownloadSucceeded,
        DownloadFailed,
        DownloadCancelled
    };

    // Whether a download of that plug-in is under way.
    virtual long isPluginDownloading(const QString& name, bool* downloading) = 0;
    // Starts downloading the plug-in; when it ends, successfully or not, receiver's slot
    // slotName(bool succeeded) is called by name on the GUI thread (not at all when receiver
    // is gone by then). *started tells whether a download was started.
    virtual long downloadPlugin(const QString& name, QObject* receiver, const QString& slotName,
                                bool* started) = 0;
    // Shows the download's progress in a dialog whose Cancel stops it.
    virtual long showDownloadDialog() = 0;
    // How the download that ended last ended, so that a completion slot can tell a failure
    // from the user's Cancel; negative while none has ended.
    virtual long lastDownloadResult(DownloadResult* result) = 0;

protected:
    virtual ~IKRemotePluginLoader() = default;
};

// The application's loader; negative without an application object.
KHOST_EXPORT long zmo_GetKRemotePluginLoader(IKRemotePluginLoader** loader);

#endif // IKREMOTEPLUGINLOADER_H
