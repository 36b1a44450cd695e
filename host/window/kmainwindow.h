#ifndef KMAINWINDOW_H
#define KMAINWINDOW_H

#include "khostglobal.h"

#include <QMainWindow>

class KCommands;
class KRbKeyTips;
class KRbTabWidget;

// A main window of the suite: the ribbon header bar above the document area, and the
// window's commands by id.
class KHOST_EXPORT KMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit KMainWindow(QWidget* parent = nullptr);

    KRbTabWidget* headerBar() const { return m_headerBar; }
    KCommands* commands() const { return m_commands; }
    // The ribbon's key tips (Alt, F10).
    KRbKeyTips* keyTips() const { return m_keyTips; }

private:
    KRbTabWidget* m_headerBar;
    KCommands* m_commands;
    KRbKeyTips* m_keyTips;
};

#endif // KMAINWINDOW_H
