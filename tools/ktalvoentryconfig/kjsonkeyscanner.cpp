/*
 * Walks JSON bytes once, with a stack of open objects and arrays in place of recursion, and
 * collects repeated keys, departures from the standard and the byte offset of each place. scan()
 * makes a Scanner for one run; run() goes from token to token, while readString() and readNumber()
 * consume theirs and report through deviation(). The syntax itself is not checked, so the text
 * must already have passed QJsonDocument. Place names built here are the lookup keys of the lint
 * command, so both must spell them alike.
 */
#include "kjsonkeyscanner.h"

#include <QSet>
#include <QVector>

namespace {
// One object or array that is still open; the last frame on the stack tells whether the next
// string is a key and what the next value is called.
struct Frame
{
    bool object = false;
    QString path;
    QSet<QString> keys;
    QString key;   // the member being read (objects)
    int index = 0; // the element being read (arrays)
    bool expectKey = false;
};

QString memberPath(const Frame& frame)
{
    // With path "entry_info" and key "child_list" this gives "entry_info/child_list"; an array
    // frame with that path and index 2 gives "entry_info/child_list[2]". A top-level key stands
    // without a slash.
    if (frame.object)
        return frame.path.isEmpty() ? frame.key : frame.path + QLatin1Char('/') + frame.key;
    return QStringLiteral("%1[%2]").arg(frame.path).arg(frame.index);
}

QString controlName(char c)
{
    switch (c) {
    case '\t':
        return QStringLiteral("tab");
    case '\n':
        return QStringLiteral("line feed");
    case '\r':
        return QStringLiteral("carriage return");
    case '\0':
        return QStringLiteral("NUL");
    default:
        // Pads to four hex digits, so the byte 0x1f becomes "U+001F".
        return QStringLiteral("U+%1").arg(int(uchar(c)), 4, 16, QLatin1Char('0')).toUpper();
    }
}

QString controlEscape(char c)
{
    switch (c) {
    case '\t':
        return QStringLiteral("\\t");
    case '\n':
        return QStringLiteral("\\n");
    case '\r':
        return QStringLiteral("\\r");
    default:
        return QStringLiteral("\\u%1").arg(int(uchar(c)), 4, 16, QLatin1Char('0'));
    }
}

class Scanner
{
public:
    explicit Scanner(const QByteArray& json) : m_json(json) {}
    KJsonKeyScanner::Scan run();

private:
    struct Place
    {
        QString path;
        QString key;
    };
    QString readString(const Place& place);
    void readNumber(const Place& place);
    QString valuePath() const { return m_stack.isEmpty() ? QString() : memberPath(m_stack.last()); }
    // A member's value is placed at its key in the object, an element at itself.
    Place valuePlace() const
    {
        if (!m_stack.isEmpty() && m_stack.last().object)
            return Place{m_stack.last().path, m_stack.last().key};
        return Place{valuePath(), QString()};
    }
    void deviation(const Place& place, int offset, const QString& message, const QString& fix)
    {
        m_scan.deviations.append(
            KJsonKeyScanner::Deviation{place.path, place.key, offset, message, fix});
    }

    // A reference, not a copy: the bytes must outlive the scanner, which holds because scan()
    // creates and runs it in one expression.
    const QByteArray& m_json;
    int m_pos = 0;
    QVector<Frame> m_stack;
    KJsonKeyScanner::Scan m_scan;
};

// Decodes the string whose opening quote is at m_pos; leaves m_pos after the closing quote.
QString Scanner::readString(const Place& place)
{
    // Raw bytes are gathered and decoded together, because a character of several UTF-8 bytes
    // cannot be decoded one byte at a time.
    QByteArray utf8;
    QString text;
    const auto flush = [&] {
        text += QString::fromUtf8(utf8);
        utf8.clear();
    };
    ++m_pos;
    while (m_pos < m_json.size() && m_json.at(m_pos) != '"') {
        const char c = m_json.at(m_pos++);
        // The cast matters where char is signed: the bytes of non-ASCII text would be negative
        // there and pass for control characters.
        if (uchar(c) < 0x20) {
            deviation(place, m_pos - 1,
                      QStringLiteral("a raw %1 character in a string, which JSON does not allow: "
                                     "the entry keeps it as it is")
                          .arg(controlName(c)),
                      QStringLiteral("write it as \"%1\"").arg(controlEscape(c)));
        }
        if (c != '\\') {
            utf8 += c;
            continue;
        }
        if (m_pos >= m_json.size())
            break;
        const char escape = m_json.at(m_pos++);
        switch (escape) {
        case '"':
        case '\\':
        case '/':
            utf8 += escape;
            break;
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
            // The escape adds a UTF-16 unit straight to the text, so the bytes gathered before it
            // must be decoded first to keep the order. A surrogate pair arrives as two escapes,
            // and its halves end up side by side.
            flush();
            text += QChar(ushort(m_json.mid(m_pos, 4).toUShort(nullptr, 16)));
            m_pos += 4;
            break;
        }
        default: {
            const QString character = QString::fromUtf8(&escape, 1);
            // A control character alone would be refused in its turn: its escape is the fix.
            const QString alone = uchar(escape) < 0x20 ? controlEscape(escape) : character;
            // Both the backslash and the character are consumed by now, so the backslash is at
            // m_pos - 2. A raw control character taken here does not reach the check at the top of
            // the loop and is reported once.
            deviation(place, m_pos - 2,
                      uchar(escape) < 0x20
                          ? QStringLiteral("a backslash before a raw %1 character, which JSON "
                                           "does not allow: the entry reads the %1")
                                .arg(controlName(escape))
                          : QStringLiteral("invalid escape \"\\%1\", which JSON does not allow: "
                                           "the entry reads \"%1\"")
                                .arg(character),
                      QStringLiteral("write \"%1\" alone, or \"\\\\%2\" for a backslash and "
                                     "\"%2\"")
                          .arg(alone, uchar(escape) < 0x20 ? controlEscape(escape) : character));
            utf8 += escape;
            break;
        }
        }
    }
    ++m_pos;
    flush();
    return text;
}

// JSON wants a digit on both sides of a decimal point; Qt's reader takes "1.", ".5", "2.e3".
void Scanner::readNumber(const Place& place)
{
    const int start = m_pos;
    // The grammar is already known to hold, so taking the longest run of number characters is
    // enough to find the end.
    while (m_pos < m_json.size() && QByteArrayLiteral("+-0123456789.eE").contains(m_json.at(m_pos)))
        ++m_pos;
    const QByteArray number = m_json.mid(start, m_pos - start);
    const int point = number.indexOf('.');
    if (point < 0)
        return;
    const bool digitBefore = point > 0 && QChar::fromLatin1(number.at(point - 1)).isDigit();
    const bool digitAfter =
        point + 1 < number.size() && QChar::fromLatin1(number.at(point + 1)).isDigit();
    if (digitBefore && digitAfter)
        return;
    // The zero after the point goes in first, since inserting before it would shift the point.
    // "1." becomes "1.0", "-.5" becomes "-0.5" and "2.e3" becomes "2.0e3".
    QByteArray fixed = number;
    if (!digitAfter)
        fixed.insert(point + 1, '0');
    if (!digitBefore)
        fixed.insert(point, '0');
    deviation(place, start,
              QStringLiteral("number \"%1\" is not JSON (a digit must stand on both sides of "
                             "\".\"): the entry reads %2")
                  .arg(QString::fromLatin1(number), QString::number(number.toDouble(), 'g', 15)),
              QStringLiteral("write %1").arg(QString::fromLatin1(fixed)));
}

KJsonKeyScanner::Scan Scanner::run()
{
    if (m_json.startsWith("\xEF\xBB\xBF")) {
        deviation(Place(), 0,
                  QStringLiteral("a byte-order mark before the document, which JSON does not "
                                 "allow and other readers refuse: the entry skips it"),
                  QStringLiteral("save the file as UTF-8 without a byte-order mark"));
        m_pos = 3;
    }
    // The document's own place is the empty path; findings without a better place fall back to it.
    // It is 0, or 3 after a byte-order mark.
    m_scan.offsets.insert(QString(), m_pos);
    while (m_pos < m_json.size()) {
        const char c = m_json.at(m_pos);
        // Where a value starts, record it (members already have their key's offset).
        const bool valueStart = c == '{' || c == '[' || c == '"' || c == '-' || c == '.' ||
                                (c >= '0' && c <= '9') || c == 't' || c == 'f' || c == 'n';
        // A string is a key just when the innermost container is an object that waits for one; the
        // same quote after the colon starts a value.
        const bool isKey =
            c == '"' && !m_stack.isEmpty() && m_stack.last().object && m_stack.last().expectKey;
        // The later letters of true, false and null are not in the set of starting characters, so
        // a literal is recorded once, at its first letter.
        if (valueStart && !isKey && !m_stack.isEmpty() && !m_stack.last().object)
            m_scan.offsets.insert(valuePath(), m_pos);
        switch (c) {
        case '{':
        case '[': {
            Frame frame;
            frame.object = c == '{';
            frame.expectKey = frame.object;
            // Must be taken before the frame is pushed: it is the new container's own place, named
            // by the frame around it.
            frame.path = valuePath();
            m_stack.append(frame);
            ++m_pos;
            break;
        }
        case '}':
        case ']':
            if (!m_stack.isEmpty())
                m_stack.removeLast();
            ++m_pos;
            break;
        case ',':
            if (!m_stack.isEmpty()) {
                // A comma ends a member or an element: an object waits for its next key, an array
                // moves to its next index.
                Frame& top = m_stack.last();
                if (top.object)
                    top.expectKey = true;
                else
                    ++top.index;
            }
            ++m_pos;
            break;
        case '"': {
            if (!isKey) {
                // The decoded value is dropped; the call is for its deviations and to move past
                // the string, whose braces and commas must not be taken for structure.
                readString(valuePlace());
                break;
            }
            Frame& top = m_stack.last();
            const int keyOffset = m_pos;
            // The key is not known until it is read, so a deviation inside it is placed at the
            // object, with an empty key. The call leaves the stack alone, so top stays valid.
            const QString text = readString(Place{top.path, QString()});
            top.expectKey = false;
            top.key = text;
            if (top.keys.contains(text))
                m_scan.repeats.append(KJsonKeyScanner::Repeat{top.path, text, keyOffset});
            // Qt's reader keeps the last of repeated keys: that is the value the entry reads.
            m_scan.offsets.insert(memberPath(top), keyOffset);
            top.keys.insert(text);
            break;
        }
        default:
            if (c == '-' || c == '.' || (c >= '0' && c <= '9'))
                readNumber(valuePlace());
            else
                ++m_pos;
            break;
        }
    }
    return m_scan;
}
} // namespace

KJsonKeyScanner::Scan KJsonKeyScanner::scan(const QByteArray& json)
{
    return Scanner(json).run();
}
