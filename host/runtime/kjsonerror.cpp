#include "kjsonerror.h"

namespace kjsonerror {
QString position(const QByteArray& text, int offset)
{
    const int end = text.isEmpty() ? 0 : qBound(0, offset, int(text.size()) - 1);
    int line = 1;
    int column = 1;
    for (int i = 0; i < end; ++i) {
        const char c = text.at(i);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            // UTF-8 continuation bytes belong to the character before them.
            ++column;
        }
    }
    return QStringLiteral("%1:%2").arg(line).arg(column);
}

QString describe(const QByteArray& text, const QJsonParseError& error)
{
    // Qt's reader reports the offset after the character it stopped at.
    return QStringLiteral("%1 at %2")
        .arg(error.errorString(), position(text, qMax(0, error.offset - 1)));
}
} // namespace kjsonerror
