#ifndef EXPLAINCOMMAND_H
#define EXPLAINCOMMAND_H

#include <QStringList>

namespace configtool {
// explain FILE [--profile P] [--app NAME] [--equity N] [--default]: evaluates every node of FILE
// with the visibility rules and prints whether each is shown and why not. Needs a KxApplication.
int runExplain(const QStringList& arguments);
} // namespace configtool

#endif // EXPLAINCOMMAND_H
