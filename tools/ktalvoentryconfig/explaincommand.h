#ifndef EXPLAINCOMMAND_H
#define EXPLAINCOMMAND_H

#include <QStringList>

namespace configtool {
// explain FILE [--profile P] [--app NAME] [--equity N] [--default]: judges the entry itself,
// then every node of FILE as the tab builder and the visibility rules do, and prints whether
// each is shown and why not. Needs a KxApplication.
int runExplain(const QStringList& arguments);
} // namespace configtool

#endif // EXPLAINCOMMAND_H
