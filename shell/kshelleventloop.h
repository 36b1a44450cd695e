#ifndef KSHELLEVENTLOOP_H
#define KSHELLEVENTLOOP_H

#include <QObject>

// How the shell lets work finish between the steps a user takes: runs the event loop until a
// round delivers nothing, or for a fixed time.
class KShellEventLoop : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Runs the pending work until a round delivers no event; work that keeps posting more
    // stops after a bounded number of rounds with a logged warning.
    void settle();
    // Runs the event loop for that long, timers included, then settles.
    void wait(int milliseconds);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_deliveredEvents = 0;
};

#endif // KSHELLEVENTLOOP_H
