/*
 * Maps ids to commands without owning them: the guarded pointers turn null when a command is
 * destroyed.
 */
#ifndef KCOMMANDS_H
#define KCOMMANDS_H

#include "khostglobal.h"

#include <QMap>
#include <QObject>
#include <QPointer>

class KCommand;

// A main window's commands by id.
class KHOST_EXPORT KCommands : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    KCommand* command(const QString& id) const;
    // Adding under an id already in use replaces the earlier entry.
    void addCommand(const QString& id, KCommand* command);
    // In sorted order; an id stays listed after its command is destroyed.
    QStringList ids() const { return m_commands.keys(); }

private:
    QMap<QString, QPointer<KCommand>> m_commands;
};

#endif // KCOMMANDS_H
