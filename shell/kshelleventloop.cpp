#include "kshelleventloop.h"

#include "kxloggerlite.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace {
// Work that keeps posting more work would otherwise never let a batch run finish.
constexpr int kMaxSettleRounds = 1000;
} // namespace

void KShellEventLoop::settle()
{
    QCoreApplication::instance()->installEventFilter(this);
    int round = 0;
    for (; round < kMaxSettleRounds; ++round) {
        m_deliveredEvents = 0;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (m_deliveredEvents == 0)
            break;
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
