// A host profile from outside: the reader, from bytes and from a file, then the application
// taking the result with a main window open (services, documents, plug-ins, account, the
// assistant's pane and its web views all follow a new profile).
#include "app/kxapplication.h"
#include "logger/kxloggerlite.h"
#include "runtime/khostjournal.h"
#include "runtime/khostprofile.h"
#include "runtime/kruntime.h"
#include "window/kxmainwindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {
const QString kApp = QStringLiteral("qor");
const QStringList kApps = {kApp, QStringLiteral("dek"), QStringLiteral("numo"),
                           QStringLiteral("pdf"), QString()};

// Far below any size limit of the reader: what it takes a profile of this size for is a matter of
// JSON alone.
constexpr size_t kUsualSize = size_t(64) * 1024;

QTemporaryDir* folder = nullptr;

// Every question the module and the client library ask a profile.
void ask(const KHostProfile& profile)
{
    const QJsonObject document = profile.document();
    for (auto it = document.begin(); it != document.end(); ++it) {
        profile.switchSupported(it.key());
        profile.value(it.key(), it.key());
        profile.isLibraryMissing(it.key());
    }
    for (const QString& app : kApps) {
        profile.onlineConfig(app);
        profile.assistant(app);
    }
    profile.isLibraryMissing(QStringLiteral("ktalvoentrylite"));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new KxApplication(*argc, *argv);
    QCoreApplication::setApplicationName(kApp);
    krt::setAppName(kApp);
    KxLoggerLite::addSink([](KxLoggerLite::Level, const QString&, const QString&) {});
    folder = new QTemporaryDir;
    auto* window = new KxMainWindow(kApp);
    KxApplication::instance()->setCurrentMainWindow(window);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const QString fileName = folder->filePath(QStringLiteral("profile.json"));
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the profile");
    file.close();

    KHostProfile loaded;
    QString error;
    const bool read = KHostProfile::load(fileName, &loaded, &error);
    // Either the file is read, or it is refused and says why.
    if (read == !error.isEmpty())
        qFatal("KHostProfile::load: result and error disagree");
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    // A file of a profile's usual size is refused exactly when it is not a JSON object; a larger
    // one may also be refused for its size alone.
    if (read ? !document.isObject() : size <= kUsualSize && document.isObject())
        qFatal("KHostProfile::load disagrees with the JSON reader");
    if (!read)
        return 0;
    const KHostProfile profile = KHostProfile::fromJson(document.object(), folder->path());
    if (loaded.document() != profile.document())
        qFatal("KHostProfile::load read another document");
    ask(profile);

    KCoreApplication::instance()->setProfile(profile);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    khostjournal::clear();
    return 0;
}
