#include "kshelleventloop.h"

#include "logger/kxloggerlite.h"
#include "plugins/kremotepluginloader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace {
// Work that keeps posting more work would otherwise never let a batch run finish.
constexpr int kMaxSettleRounds = 1000;
// A plug-in download runs on a thread of its own; it is waited for this long at most.
constexpr int kMaxDownloadWaitMs = 60000;

bool isDownloading()
{
    const KRemotePluginLoader* loader = KRemotePluginLoader::instance();
    return loader && loader->isBusy();
}
} // namespace

void KShellEventLoop::settle()
{
    QCoreApplication::instance()->installEventFilter(this);
    int round = 0;
    QElapsedTimer downloadWait;
    for (; round < kMaxSettleRounds; ++round) {
        m_deliveredEvents = 0;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (m_deliveredEvents != 0)
            continue;
        // Work of another thread is not an event yet: a running download is waited for, as a
        // user waits for its dialog (one held at the profile's "holdAt" is not).
        if (!isDownloading())
            break;
        if (!downloadWait.isValid())
            downloadWait.start();
        if (downloadWait.elapsed() > kMaxDownloadWaitMs) {
            KxLoggerLite::writeWarning(
                QStringLiteral("khostshell"),
                QStringLiteral("a plug-in download still runs after %1 ms; going on")
                    .arg(kMaxDownloadWaitMs));
            break;
        }
        QThread::msleep(5);
        --round;
    }
    QCoreApplication::instance()->removeEventFilter(this);
    if (round == kMaxSettleRounds) {
        KxLoggerLite::writeWarning(
            QStringLiteral("khostshell"),
            QStringLiteral("still busy after %1 rounds of events; going on").arg(round));
    }
}

void KShellEventLoop::wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    settle();
}

bool KShellEventLoop::eventFilter(QObject* watched, QEvent* event)
{
    ++m_deliveredEvents;
    return QObject::eventFilter(watched, event);
}
