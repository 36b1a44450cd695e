#ifndef KTALVOCLIENTMODULE_H
#define KTALVOCLIENTMODULE_H

#include "ktalvoclientexports.h"
#include "ktalvoentryglobal.h"

#include <QLibrary>
#include <QPointer>

// Loads the assistant client library through the host's library registry and hands out its
// request channels. One attempt per object: a library that failed to load stays unused.
class KTALVOENTRY_EXPORT KTalvoClientModule
{
public:
    KTalvoClientModule() = default;
    // The library stays loaded: the host's registry owns it.
    ~KTalvoClientModule();
    KTalvoClientModule(const KTalvoClientModule&) = delete;
    KTalvoClientModule& operator=(const KTalvoClientModule&) = delete;

    bool init();
    ktalvo::KTalvoRequestChannel* createRequestChannel();
    void destroyChannel(ktalvo::KTalvoRequestChannel* channel);
    // False once the host has unloaded the library: its channels are gone with it.
    bool isLibraryLoaded() const;

private:
    bool m_initTried = false;
    bool m_initOk = false;
    QPointer<QLibrary> m_library;
    ktalvo::CreateTalvoSessionChannelFunc m_createSessionChannel = nullptr;
    ktalvo::DestroyTalvoChannelFunc m_destroyChannelFn = nullptr;
    ktalvo::GetErrorMessageFunc m_getErrorMessage = nullptr;
    ktalvo::InitErrorMessageResourceFunc m_initErrorMessageResource = nullptr;
    ktalvo::CreateTalvoRequestChannelFunc m_createRequestChannelFn = nullptr;
};

#endif // KTALVOCLIENTMODULE_H
