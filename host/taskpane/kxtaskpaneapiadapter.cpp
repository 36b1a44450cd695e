/*
 * Ties a command to its page through guarded pointers and owns neither.
 */
#include "taskpane/kxtaskpaneapiadapter.h"

#include "command/kcommand.h"

#include <QWidget>

KxTaskPaneApiAdapter::KxTaskPaneApiAdapter(KCommand* command, QWidget* widget, QObject* parent)
    : QObject(parent), m_command(command), m_widget(widget)
{
}
