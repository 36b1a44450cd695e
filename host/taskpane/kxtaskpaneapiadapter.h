#ifndef KXTASKPANEAPIADAPTER_H
#define KXTASKPANEAPIADAPTER_H

#include "khostglobal.h"

#include <QObject>
#include <QPointer>

class KCommand;
class QWidget;

// One item of the task-pane container: a pane command and the page it shows.
class KHOST_EXPORT KxTaskPaneApiAdapter : public QObject
{
    Q_OBJECT
public:
    KxTaskPaneApiAdapter(KCommand* command, QWidget* widget, QObject* parent);

    // Null once the command or the page is gone.
    KCommand* command() const { return m_command; }
    QWidget* widget() const { return m_widget; }
    void setWidget(QWidget* widget) { m_widget = widget; }

private:
    QPointer<KCommand> m_command;
    QPointer<QWidget> m_widget;
};

#endif // KXTASKPANEAPIADAPTER_H
