#ifndef KSEPARATORCOMMAND_H
#define KSEPARATORCOMMAND_H

#include "command/kcommand.h"

// A separator between the commands of a list; an "always show" separator stays visible
// even between hidden neighbours unless someone hides it explicitly.
class KHOST_EXPORT KSeparatorCommand : public KCommand
{
    Q_OBJECT
public:
    KSeparatorCommand(QObject* host, QObject* parent, bool alwaysShow = false);

    bool isAlwaysShowSeparator() const { return m_alwaysShow; }

private:
    bool m_alwaysShow;
};

#endif // KSEPARATORCOMMAND_H
