#include "runtime/kjsonerror.h"

#include <QVector>

namespace kjsonerror {
namespace {
// Qt's reader refuses arrays and objects nested deeper.
const int kNestingLimit = 1024;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The length of the valid UTF-8 sequence at data[0], as Qt's reader takes it (no overlong form,
// no surrogate, nothing past U+10FFFF); 0 when it is not one.
int utf8Length(const uchar* data, int available)
{
    const uchar lead = data[0];
    int length = 0;
    uint code = 0;
    uint least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (available < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((data[i] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (data[i] & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// Reads the text as Qt's reader does, iteratively (a document may nest 100 000 arrays), and
// stops at the first byte the reader would refuse.
class Reader
{
public:
    explicit Reader(const QByteArray& text) : m_data(text.constData()), m_size(int(text.size())) {}

    // False, with the fault, when the text is not a JSON document.
    bool run(Fault& fault);

private:
    enum class Want
    {
        Value,        // after ":" or at the top level
        FirstElement, // after "["
        Element,      // after "," in an array
        FirstKey,     // after "{"
        Key,          // after "," in an object
        Colon,
        CommaOrClose,
        End
    };

    bool fail(int offset, const QString& reason)
    {
        m_fault.offset = offset;
        m_fault.reason = reason;
        return false;
    }
    char at(int offset) const { return offset < m_size ? m_data[offset] : '\0'; }
    bool atEnd() const { return m_pos >= m_size; }
    bool startsWith(const char* word) const
    {
        return QByteArray::fromRawData(m_data + m_pos, m_size - m_pos).startsWith(word);
    }
    void skipSpace()
    {
        while (m_pos < m_size && isSpace(m_data[m_pos]))
            ++m_pos;
    }
    bool commentAt() const
    {
        const char c = at(m_pos);
        return c == '#' || (c == '/' && (at(m_pos + 1) == '/' || at(m_pos + 1) == '*'));
    }
    // Why what stands at m_pos is not what was expected.
    QString misfit(const QString& expected) const;
    bool readValue(Want& want);
    bool readString();
    bool readNumber();
    bool open(char bracket);
    Want afterValue() const { return m_stack.isEmpty() ? Want::End : Want::CommaOrClose; }

    const char* m_data;
    int m_size;
    int m_pos = 0;
    QVector<char> m_stack; // the open brackets
    Fault m_fault;
};

QString Reader::misfit(const QString& expected) const
{
    if (atEnd())
        return QStringLiteral("the document ends where %1 was expected").arg(expected);
    if (commentAt())
        return QStringLiteral("comments are not JSON");
    if (m_data[m_pos] == '\'')
        return QStringLiteral("strings and keys are written in double quotes, not single");
    return QStringLiteral("%1 was expected").arg(expected);
}

bool Reader::open(char bracket)
{
    if (m_stack.size() == kNestingLimit)
        return fail(
            m_pos,
            QStringLiteral("arrays and objects nest deeper than %1 levels").arg(kNestingLimit));
    m_stack.append(bracket);
    ++m_pos;
    return true;
}

bool Reader::readValue(Want& want)
{
    const char c = at(m_pos);
    if (c == '{' || c == '[') {
        if (!open(c))
            return false;
        want = c == '{' ? Want::FirstKey : Want::FirstElement;
        return true;
    }
    want = afterValue();
    if (c == '"')
        return readString();
    if (c == '-' || c == '.' || isDigit(c))
        return readNumber();
    for (const char* word : {"true", "false", "null"}) {
        if (startsWith(word)) {
            m_pos += int(qstrlen(word));
            return true;
        }
    }
    if (isLetter(c)) {
        int end = m_pos;
        while (isLetter(at(end)))
            ++end;
        const QString name = QString::fromLatin1(m_data + m_pos, end - m_pos).toLower();
        if (name == QLatin1String("true") || name == QLatin1String("false") ||
            name == QLatin1String("null"))
            return fail(m_pos, QStringLiteral("true, false and null are written in lower case"));
        if (name == QLatin1String("nan") || name == QLatin1String("infinity") ||
            name == QLatin1String("inf"))
            return fail(m_pos, QStringLiteral("JSON has no NaN or Infinity: write a number"));
    }
    return fail(m_pos, misfit(QStringLiteral("a value")));
}

bool Reader::readString()
{
    const int start = m_pos++;
    const QString unterminated =
        QStringLiteral("the string that begins here is never closed: a \" was expected");
    while (m_pos < m_size) {
        const uchar c = uchar(m_data[m_pos]);
        if (c == '"') {
            ++m_pos;
            return true;
        }
        if (c == '\\') {
            const uchar escape = uchar(at(m_pos + 1));
            if (m_pos + 1 >= m_size)
                return fail(start, unterminated);
            if (escape == 'u') {
                for (int i = 2; i < 6; ++i) {
                    if (!isHexDigit(at(m_pos + i)) || m_pos + i >= m_size)
                        return fail(m_pos + 1,
                                    QStringLiteral("\"\\u\" must be followed by four hexadecimal "
                                                   "digits"));
                }
                m_pos += 6;
                continue;
            }
            // The reader takes any other escaped byte as it is, but one byte only: the rest of
            // a character of more bytes then breaks the UTF-8.
            if (escape >= 0x80 && utf8Length(reinterpret_cast<const uchar*>(m_data) + m_pos + 1,
                                             m_size - m_pos - 1) > 1)
                return fail(m_pos, QStringLiteral("a backslash before a character that is not "
                                                  "ASCII is not an escape: write \"\\\\\" for a "
                                                  "backslash"));
            m_pos += 2;
            continue;
        }
        if (c < 0x80) {
            ++m_pos;
            continue;
        }
        const int length =
            utf8Length(reinterpret_cast<const uchar*>(m_data) + m_pos, m_size - m_pos);
        if (length == 0)
            return fail(m_pos, QStringLiteral("this string is not valid UTF-8: save the file as "
                                              "UTF-8"));
        m_pos += length;
    }
    return fail(start, unterminated);
}

bool Reader::readNumber()
{
    // The reader's own form of a number first: it takes "1." and ".5", then converts.
    const int start = m_pos;
    int end = start;
    if (at(end) == '-')
        ++end;
    if (at(end) == '0') {
        ++end;
    } else {
        while (isDigit(at(end)))
            ++end;
    }
    if (at(end) == '.') {
        ++end;
        while (isDigit(at(end)))
            ++end;
    }
    if (at(end) == 'e' || at(end) == 'E') {
        ++end;
        if (at(end) == '-' || at(end) == '+')
            ++end;
        while (isDigit(at(end)))
            ++end;
    }
    bool converts = false;
    QByteArray::fromRawData(m_data + start, end - start).toDouble(&converts);
    if (converts) {
        m_pos = end;
        if (isDigit(at(end)))
            return fail(end, QStringLiteral("a number does not begin with 0 followed by digits"));
        return true;
    }

    // The longest JSON number at start: where it ends is where the reader's stops making sense.
    int valid = start;
    if (at(valid) == '-')
        ++valid;
    if (at(valid) == '0') {
        ++valid;
    } else if (isDigit(at(valid))) {
        while (isDigit(at(valid)))
            ++valid;
    } else {
        return fail(start, at(start) == '-'
                               ? QStringLiteral("a digit was expected after \"-\"")
                               : QStringLiteral("a number needs a digit before \".\""));
    }
    if (at(valid) == '.' && isDigit(at(valid + 1))) {
        valid += 2;
        while (isDigit(at(valid)))
            ++valid;
    }
    const char e = at(valid);
    if (e == 'e' || e == 'E') {
        int exponent = valid + 1;
        if (at(exponent) == '-' || at(exponent) == '+')
            ++exponent;
        if (isDigit(at(exponent))) {
            while (isDigit(at(exponent)))
                ++exponent;
            valid = exponent;
        }
    }
    if (valid == end)
        return fail(start, QStringLiteral("the number %1 is too large or too small to be read")
                               .arg(QString::fromLatin1(m_data + start, end - start)));
    switch (at(valid)) {
    case '.':
        return fail(valid, QStringLiteral("a digit was expected after \".\""));
    case 'e':
    case 'E':
        return fail(valid, QStringLiteral("a digit was expected in the exponent after \"%1\"")
                               .arg(QLatin1Char(at(valid))));
    default:
        return fail(valid, QStringLiteral("a number does not begin with 0 followed by digits"));
    }
}

bool Reader::run(Fault& fault)
{
    const uchar first = uchar(at(0));
    if ((first == 0xFF && uchar(at(1)) == 0xFE) || (first == 0xFE && uchar(at(1)) == 0xFF) ||
        (m_size >= 4 && ((first == 0 && at(2) == '\0') || (at(1) == '\0' && at(3) == '\0'))))
        return fault = Fault{0, QStringLiteral("the file is UTF-16, not UTF-8: save it as UTF-8")},
               false;
    // The reader skips a byte-order mark.
    if (QByteArray::fromRawData(m_data, m_size).startsWith("\xEF\xBB\xBF"))
        m_pos = 3;
    skipSpace();
    if (atEnd()) {
        fault = Fault{m_pos, QStringLiteral("the document is empty")};
        return false;
    }
    const int top = m_pos;
    Want want = Want::Value;
    bool ok = true;
    while (ok && want != Want::End) {
        skipSpace();
        const char c = at(m_pos);
        const char close = m_stack.isEmpty() || m_stack.last() == '[' ? ']' : '}';
        switch (want) {
        case Want::FirstElement:
        case Want::Element:
            if (!atEnd() && c == ']') {
                if (want == Want::Element) {
                    ok = fail(m_pos, QStringLiteral("a value was expected after the comma: a "
                                                    "comma before ] is not JSON"));
                    break;
                }
                m_stack.removeLast();
                ++m_pos;
                want = afterValue();
                break;
            }
            ok = readValue(want);
            break;
        case Want::Value:
            ok = readValue(want);
            break;
        case Want::FirstKey:
        case Want::Key:
            if (!atEnd() && c == '"') {
                ok = readString();
                want = Want::Colon;
            } else if (!atEnd() && c == '}' && want == Want::FirstKey) {
                m_stack.removeLast();
                ++m_pos;
                want = afterValue();
            } else if (!atEnd() && c == '}') {
                ok = fail(m_pos, QStringLiteral("a key was expected after the comma: a comma "
                                                "before } is not JSON"));
            } else {
                ok = fail(m_pos, misfit(QStringLiteral("a key in double quotes")));
            }
            break;
        case Want::Colon:
            if (!atEnd() && c == ':') {
                ++m_pos;
                want = Want::Value;
            } else {
                ok = fail(m_pos, misfit(QStringLiteral("a colon after the key")));
            }
            break;
        case Want::CommaOrClose:
            if (!atEnd() && c == ',') {
                ++m_pos;
                want = close == '}' ? Want::Key : Want::Element;
            } else if (!atEnd() && c == close) {
                m_stack.removeLast();
                ++m_pos;
                want = afterValue();
            } else {
                ok = fail(m_pos, misfit(QStringLiteral("a comma or %1").arg(QLatin1Char(close))));
            }
            break;
        case Want::End:
            break;
        }
    }
    if (!ok) {
        fault = m_fault;
        return false;
    }
    skipSpace();
    if (!atEnd()) {
        fault =
            Fault{m_pos, commentAt() ? QStringLiteral("comments are not JSON")
                                     : QStringLiteral("nothing may follow the document's value")};
        return false;
    }
    const char c = at(top);
    if (c != '{' && c != '[') {
        const QString kind = c == '"'               ? QStringLiteral("a string")
                             : c == 't' || c == 'f' ? QStringLiteral("a boolean")
                             : c == 'n'             ? QStringLiteral("null")
                                                    : QStringLiteral("a number");
        fault = Fault{top, QStringLiteral("the document is %1, not an object").arg(kind), false};
        return false;
    }
    return true;
}
} // namespace

QString position(const QByteArray& text, int offset)
{
    const int end = qBound(0, offset, int(text.size()));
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

Fault locate(const QByteArray& text, const QJsonParseError& error)
{
    Fault fault;
    if (!Reader(text).run(fault))
        return fault;
    // Read alike, yet refused: the reader's own word, at the character before its offset.
    return Fault{qMax(0, error.offset - 1), error.errorString()};
}

QString describe(const QByteArray& text, const QJsonParseError& error)
{
    const Fault fault = locate(text, error);
    return QStringLiteral("%1 at %2").arg(fault.reason, position(text, fault.offset));
}
} // namespace kjsonerror
