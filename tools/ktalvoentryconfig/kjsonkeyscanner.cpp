#include "kjsonkeyscanner.h"

#include <QSet>
#include <QVector>

namespace {
struct Frame
{
    bool object = false;
    QString path;
    QSet<QString> keys;
    QString key;   // the member being read (objects)
    int index = 0; // the element being read (arrays)
    bool expectKey = false;
};

// Decodes the string whose opening quote is at `pos`; leaves `pos` after the closing quote.
QString readString(const QByteArray& json, int& pos)
{
    QByteArray utf8;
    QString text;
    const auto flush = [&] {
        text += QString::fromUtf8(utf8);
        utf8.clear();
    };
    ++pos;
    while (pos < json.size() && json.at(pos) != '"') {
        const char c = json.at(pos++);
        if (c != '\\') {
            utf8 += c;
            continue;
        }
        if (pos >= json.size())
            break;
        const char escape = json.at(pos++);
        switch (escape) {
        case 'b':
            utf8 += '\b';
            break;
        case 'f':
            utf8 += '\f';
            break;
        case 'n':
            utf8 += '\n';
            break;
        case 'r':
            utf8 += '\r';
            break;
        case 't':
            utf8 += '\t';
            break;
        case 'u': {
            flush();
            text += QChar(ushort(json.mid(pos, 4).toUShort(nullptr, 16)));
            pos += 4;
            break;
        }
        default:
            utf8 += escape;
            break;
        }
    }
    ++pos;
    flush();
    return text;
}

QString memberPath(const Frame& frame)
{
    if (frame.object)
        return frame.path.isEmpty() ? frame.key : frame.path + QLatin1Char('/') + frame.key;
    return QStringLiteral("%1[%2]").arg(frame.path).arg(frame.index);
}
} // namespace

QList<KJsonKeyScanner::Repeat> KJsonKeyScanner::repeatedKeys(const QByteArray& json)
{
    QList<Repeat> repeats;
    QVector<Frame> stack;
    int pos = 0;
    while (pos < json.size()) {
        const char c = json.at(pos);
        switch (c) {
        case '{':
        case '[': {
            Frame frame;
            frame.object = c == '{';
            frame.expectKey = frame.object;
            frame.path = stack.isEmpty() ? QString() : memberPath(stack.last());
            stack.append(frame);
            ++pos;
            break;
        }
        case '}':
        case ']':
            if (!stack.isEmpty())
                stack.removeLast();
            ++pos;
            break;
        case ',':
            if (!stack.isEmpty()) {
                Frame& top = stack.last();
                if (top.object)
                    top.expectKey = true;
                else
                    ++top.index;
            }
            ++pos;
            break;
        case '"': {
            const QString text = readString(json, pos);
            if (!stack.isEmpty() && stack.last().object && stack.last().expectKey) {
                Frame& top = stack.last();
                top.expectKey = false;
                top.key = text;
                if (top.keys.contains(text))
                    repeats.append(Repeat{top.path, text});
                top.keys.insert(text);
            }
            break;
        }
        default:
            ++pos;
            break;
        }
    }
    return repeats;
}
