#ifndef KSHELLMODALWATCHER_H
#define KSHELLMODALWATCHER_H

#include <QObject>
#include <functional>

// A batch run must not wait for a person to close a modal dialog: the watcher notices every
// modal window that shows and, once the event loop that runs the dialog turns, hands it to
// the shell, which carries on from inside that loop and closes the dialog when it is done.
class KShellModalWatcher : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(QWidget* dialog)>;

    explicit KShellModalWatcher(Handler handler, QObject* parent = nullptr);
    ~KShellModalWatcher() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler m_handler;
};

#endif // KSHELLMODALWATCHER_H
