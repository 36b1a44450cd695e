#ifndef MODALDIALOGS_H
#define MODALDIALOGS_H

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

class QWidget;

// Closes every modal dialog that opens while it lives, from inside the dialog's own event
// loop, after handing it to inspect (which may act on it first). A test that runs code calling
// exec() would otherwise wait for a person.
class ModalDialogs : public QObject
{
    Q_OBJECT
public:
    using Inspect = std::function<void(QWidget* dialog)>;

    explicit ModalDialogs(Inspect inspect = Inspect());

    // The class names of the dialogs seen, in order.
    QStringList seen() const { return m_seen; }

private:
    void poll();

    Inspect m_inspect;
    QStringList m_seen;
    QTimer m_timer;
};

#endif // MODALDIALOGS_H
