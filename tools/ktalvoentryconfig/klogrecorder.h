#ifndef KLOGRECORDER_H
#define KLOGRECORDER_H

#include <QJsonArray>

// Records every host log line written while it lives, each as [level, module, text].
class KLogRecorder
{
public:
    KLogRecorder();
    ~KLogRecorder();
    KLogRecorder(const KLogRecorder&) = delete;
    KLogRecorder& operator=(const KLogRecorder&) = delete;

    const QJsonArray& lines() const { return m_lines; }

private:
    QJsonArray m_lines;
    int m_sinkId = 0;
};

#endif // KLOGRECORDER_H
