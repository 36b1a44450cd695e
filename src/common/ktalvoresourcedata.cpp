#include "ktalvoresourcedata.h"

#include "runtime/kfile.h"

#include <QVector>
#include <QtEndian>

namespace {
// The layout rcc writes: "qres", version, tree, payload and name offsets (and, from version
// 3, flags); each tree node holds its name's offset, flags and either a directory's child
// count and first child or a file's locale and payload offset; from version 2 also a time.
constexpr int kHeaderV1 = 20;
constexpr int kHeaderV3 = 24;
constexpr quint16 kZlib = 0x01;
constexpr quint16 kDirectory = 0x02;
constexpr quint16 kZstd = 0x04;
constexpr int kMaxDepth = 64;
// Qt makes room for a compressed file's stated size before it inflates it.
constexpr quint32 kMaxInflated = 64 * 1024 * 1024;

class Tree
{
public:
    explicit Tree(const QByteArray& data) : m_data(data) {}

    QString check()
    {
        if (m_data.size() < kHeaderV1 || !m_data.startsWith("qres"))
            return QStringLiteral("not a resource file");
        const quint32 version = word(4);
        if (version < 1 || version > 3)
            return QStringLiteral("not a resource file (version %1)").arg(version);
        if (version == 3 && m_data.size() < kHeaderV3)
            return damaged("its header is cut short");
        m_tree = word(8);
        m_payload = word(12);
        m_names = word(16);
        m_nodeSize = version == 1 ? 14 : 22;
        if (!within(m_tree, m_nodeSize) || m_payload > size() || m_names > size())
            return damaged("an offset of its header is past its end");
        m_problem.clear();
        m_seen = QVector<bool>(int((size() - m_tree) / m_nodeSize), false);
        node(0, 0);
        return m_problem;
    }

private:
    qint64 size() const { return m_data.size(); }
    bool within(qint64 at, qint64 length) const
    {
        return at >= 0 && length >= 0 && at <= size() && length <= size() - at;
    }
    quint32 word(qint64 at) const
    {
        return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(m_data.constData()) + at);
    }
    quint16 half(qint64 at) const
    {
        return qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(m_data.constData()) + at);
    }
    static QString damaged(const char* what)
    {
        return QStringLiteral("damaged (%1)").arg(QLatin1String(what));
    }
    void fail(const char* what)
    {
        if (m_problem.isEmpty())
            m_problem = damaged(what);
    }

    // Children come after their folder and each node has one place, so the walk ends and
    // visits each node once; the root node is within the file (the header's check) and each
    // folder's children are (its own).
    void node(quint32 index, int depth)
    {
        const qint64 at = m_tree + qint64(index) * m_nodeSize;
        if (!m_problem.isEmpty())
            return;
        if (depth > kMaxDepth)
            return fail("its folders nest too deep");
        if (m_seen.at(int(index)))
            return fail("a node is in two places");
        m_seen[int(index)] = true;
        if (index > 0) { // the root has no name
            const qint64 name = qint64(m_names) + word(at);
            if (!within(name, 6) || !within(name + 6, qint64(half(name)) * 2))
                return fail("a name is past its end");
            // A path through such a name leads back to its folder or elsewhere.
            QString text;
            for (qint64 c = 0; c < half(name); ++c)
                text.append(QChar(half(name + 6 + 2 * c)));
            if (text.isEmpty() || text == QLatin1String(".") || text == QLatin1String("..") ||
                text.contains(QLatin1Char('/')))
                return fail("a name is empty, \".\", \"..\" or holds a \"/\"");
        }
        const quint16 flags = half(at + 4);
        if (flags & kDirectory) {
            const quint32 count = word(at + 6);
            const quint32 first = word(at + 10);
            if (count > 0 && first <= index)
                return fail("a folder names an earlier node as its child");
            if (!within(m_tree + qint64(first) * m_nodeSize, qint64(count) * m_nodeSize))
                return fail("a folder's children are past its end");
            for (quint32 child = 0; child < count; ++child)
                node(first + child, depth + 1);
            return;
        }
        const qint64 payload = qint64(m_payload) + word(at + 10);
        if (!within(payload, 4) || !within(payload + 4, word(payload)))
            return fail("a file's contents are past its end");
        if (flags & kZstd)
            return fail("a file is compressed with zstd, which the module does not check");
        if ((flags & kZlib) && (word(payload) < 4 || word(payload + 4) > kMaxInflated))
            fail("a compressed file states a size past 64 MiB");
    }

    const QByteArray& m_data;
    quint32 m_tree = 0;
    quint32 m_payload = 0;
    quint32 m_names = 0;
    qint64 m_nodeSize = 0;
    QVector<bool> m_seen;
    QString m_problem;
};
} // namespace

bool ktalvoresourcedata::read(const QString& fileName, QByteArray* data, QString* error)
{
    QByteArray contents;
    if (!kfile::readRegularFile(fileName, kMaxSize, &contents, error))
        return false;
    const QString problem = Tree(contents).check();
    if (!problem.isEmpty()) {
        *error = problem;
        return false;
    }
    *data = contents;
    return true;
}
