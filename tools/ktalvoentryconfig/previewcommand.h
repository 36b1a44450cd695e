#ifndef PREVIEWCOMMAND_H
#define PREVIEWCOMMAND_H

#include <QStringList>

namespace configtool {
// preview CONFIG --out DIR [--profile P] [--phases]: a PNG of each application's AI tab and an
// index.html showing them. 0: written, 2: a file cannot be read or written.
int runPreview(const QStringList& arguments);
} // namespace configtool

#endif // PREVIEWCOMMAND_H
