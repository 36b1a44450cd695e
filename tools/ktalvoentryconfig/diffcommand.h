#ifndef DIFFCOMMAND_H
#define DIFFCOMMAND_H

#include <QStringList>

namespace configtool {
// diff OLD NEW [--profile P] [--app A] [--json]: what users of each application and equity
// phase would see change in the AI tab. 0: nothing, 1: changes, 2: unreadable.
int runDiff(const QStringList& arguments);
} // namespace configtool

#endif // DIFFCOMMAND_H
