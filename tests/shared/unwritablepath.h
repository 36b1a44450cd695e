#ifndef UNWRITABLEPATH_H
#define UNWRITABLEPATH_H

#include <QString>

// Makes a file or a folder unwritable while it lives, for this process and the programs it
// starts: its write permissions are taken away and, where that does not stop the process (root
// ignores them), the file system's immutable attribute is set. Both are put back at the end.
class UnwritablePath
{
public:
    explicit UnwritablePath(const QString& path);
    ~UnwritablePath();
    UnwritablePath(const UnwritablePath&) = delete;
    UnwritablePath& operator=(const UnwritablePath&) = delete;

    // False when the path could not be made unwritable here; problem() says why.
    bool isUnwritable() const { return m_unwritable; }
    QString problem() const;

private:
    bool setImmutable(bool on) const;

    QString m_path;
    unsigned m_mode = 0;
    bool m_immutable = false;
    bool m_unwritable = false;
};

#endif // UNWRITABLEPATH_H
