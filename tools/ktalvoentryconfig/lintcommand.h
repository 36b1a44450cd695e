#ifndef LINTCOMMAND_H
#define LINTCOMMAND_H

#include <QStringList>

namespace configtool {
// lint FILE [--profile P] [--app A] [--json]: what a configuration author got wrong, each with
// the node's path and a one-line fix. 0: clean, 1: findings, 2: unreadable. Needs a
// KCoreApplication.
int runLint(const QStringList& arguments);
} // namespace configtool

#endif // LINTCOMMAND_H
