/*
 * Loads the client library through the host's registry on first use, resolves its exported C
 * functions by name and passes channel creation and destruction on to them. createRequestChannel()
 * and destroyChannel() both go through init(), which does its work once and afterwards returns the
 * stored result. The function pointers point into the library's code, so they are usable only
 * while it stays loaded.
 */
#include "ktalvoclientmodule.h"

#include "ktalvoipcmetatypes.h"
#include "libraries/klibraries.h"
#include "logger/kxloggerlite.h"

namespace {
const QString kLibraryName = QStringLiteral("ktalvoclient");
const QString kPackageName = QStringLiteral("ktalvosdk");

void logInit(const QString& message)
{
    KxLoggerLite::writeInfo(QStringLiteral("KTalvoClientModule"),
                            QStringLiteral("function: %1, info: %2")
                                .arg(QStringLiteral("KTalvoClientModule::init"), message));
}

// The cast checks nothing: Func must match the signature the library exports under symbol. A
// missing symbol gives null, which the callers test.
template <typename Func>
Func resolve(QLibrary* library, const char* symbol)
{
    return reinterpret_cast<Func>(library->resolve(symbol));
}
} // namespace

KTalvoClientModule::~KTalvoClientModule()
{
    m_createSessionChannel = nullptr;
    m_destroyChannelFn = nullptr;
    m_getErrorMessage = nullptr;
    m_initErrorMessageResource = nullptr;
    m_createRequestChannelFn = nullptr;
    m_library.clear();
}

bool KTalvoClientModule::init()
{
    if (m_initTried)
        return m_initOk;
    // Set before any work, so each early return below leaves m_initOk false and later calls return
    // that without loading again.
    m_initTried = true;

    // Registered from the module before the library is loaded, so that the meta-type
    // registry does not point into a library that may be unloaded before the module.
    ktalvo::registerIpcMetaTypes();

    KLibraries* libraries = KLibraries::getInstance();
    if (!libraries ||
        !libraries->loadPluginByDllName(kPackageName, kLibraryName,
                                        QStringLiteral("./addons/%1").arg(kPackageName))) {
        logInit(QStringLiteral("load fail"));
        return false;
    }
    m_library = libraries->item(kLibraryName);
    if (!m_library) {
        logInit(QStringLiteral("get nullptr item"));
        return false;
    }
    m_createSessionChannel =
        resolve<ktalvo::CreateTalvoSessionChannelFunc>(m_library, "CreateTalvoSessionChannel");
    m_destroyChannelFn = resolve<ktalvo::DestroyTalvoChannelFunc>(m_library, "DestroyTalvoChannel");
    m_getErrorMessage = resolve<ktalvo::GetErrorMessageFunc>(m_library, "GetErrorMessage");
    m_initErrorMessageResource =
        resolve<ktalvo::InitErrorMessageResourceFunc>(m_library, "InitErrorMessageResource");
    // One missing export of these four fails the whole initialisation. The request channel factory
    // is not among them; createRequestChannel() looks it up itself.
    m_initOk = m_createSessionChannel && m_destroyChannelFn && m_getErrorMessage &&
               m_initErrorMessageResource;
    return m_initOk;
}

ktalvo::KTalvoRequestChannel* KTalvoClientModule::createRequestChannel()
{
    // init() may return a stored true although the registry has since deleted the QLibrary object;
    // the QPointer is null then.
    if (!init() || !m_library)
        return nullptr;
    // Looked up on first use and kept. A failed lookup is not remembered, so the next call tries
    // again.
    if (!m_createRequestChannelFn) {
        m_createRequestChannelFn =
            resolve<ktalvo::CreateTalvoRequestChannelFunc>(m_library, "CreateTalvoRequestChannel");
        if (!m_createRequestChannelFn)
            return nullptr;
    }
    return m_createRequestChannelFn();
}

void KTalvoClientModule::destroyChannel(ktalvo::KTalvoRequestChannel* channel)
{
    // The stored init() result says nothing about the present, hence the second test: after an
    // unload m_destroyChannelFn would point to code that is gone.
    if (init() && isLibraryLoaded())
        m_destroyChannelFn(channel);
}

bool KTalvoClientModule::isLibraryLoaded() const
{
    return m_library && m_library->isLoaded();
}
