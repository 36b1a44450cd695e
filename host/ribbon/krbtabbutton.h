#ifndef KRBTABBUTTON_H
#define KRBTABBUTTON_H

#include "khostglobal.h"

#include <QPointer>
#include <QToolButton>

class KCommand;

// A tab button of the ribbon's tab bar; shows a command's text, icon, visibility and enabled
// state. Text or icon set on the button directly stay until the command's own change.
class KHOST_EXPORT KRbTabButton : public QToolButton
{
    Q_OBJECT
public:
    KRbTabButton(KCommand* command, QWidget* parent);

    KCommand* command() const { return m_command; }

protected:
    // Left and Right move to the neighbouring tab, Enter and Space choose this one.
    void keyPressEvent(QKeyEvent* event) override;
    // The kit's focus ring over the button.
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    QPointer<KCommand> m_command;
    QString m_appliedText;
    qint64 m_appliedIconKey = -1;
};

#endif // KRBTABBUTTON_H
