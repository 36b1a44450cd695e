// Without libFuzzer, a target runs the inputs it is given (files, or every file of a folder)
// once each, so that ordinary builds keep the targets building and their corpora passing.
#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// A target that keeps state across inputs gives it back here, so that the replay's leak check
// sees only what an input lost. libFuzzer never calls it.
extern "C" void KtalvoFuzzerCleanup() __attribute__((weak));

int main(int argc, char** argv)
{
    QStringList inputs;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        if (!QFileInfo(path).isDir()) {
            inputs << path;
            continue;
        }
        QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            inputs << it.next();
    }
    LLVMFuzzerInitialize(&argc, &argv);
    for (const QString& input : inputs) {
        QFile file(input);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(input));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()),
                               size_t(bytes.size()));
    }
    std::printf("%d inputs run\n", int(inputs.size()));
    if (KtalvoFuzzerCleanup)
        KtalvoFuzzerCleanup();
    return 0;
}
