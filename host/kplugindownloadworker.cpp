/*
 * Copies one plug-in folder into the target folder, reporting percentages on the way and the
 * outcome through finished. The source is listed and measured first, then copied in pieces into a
 * ".part" folder that takes the final name only once the files are complete. Until then an
 * installed copy stays untouched. Cancelling is noticed between pieces.
 */
#include "kplugindownloadworker.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QThread>

namespace {
// A plug-in folder is small; anything beyond these is refused, not copied.
constexpr qint64 kMaxBytes = qint64(256) * 1024 * 1024;
constexpr int kMaxFiles = 10000;
constexpr int kMaxDepth = 16;
constexpr qint64 kPieceBytes = qint64(4) * 1024;

struct SourceFile
{
    QString relativePath;
    qint64 size = 0;
};
} // namespace

KPluginDownloadWorker::KPluginDownloadWorker(const Task& task) : m_task(task) {}

void KPluginDownloadWorker::run()
{
    QString detail;
    // detail carries the installed path on success and a message on failure; it stays empty after
    // a cancel.
    const Result result = copy(&detail);
    Q_EMIT finished(result, detail);
}

KPluginDownloadWorker::Result KPluginDownloadWorker::copy(QString* detail)
{
    const QString source = QDir(m_task.sourceFolder).filePath(m_task.name);
    // An empty source folder would make QDir look in the working directory, so it is refused.
    if (m_task.sourceFolder.isEmpty() || !QFileInfo(source).isDir() ||
        QFileInfo(source).isSymLink()) {
        *detail = QStringLiteral("no plug-in %1 in the download folder \"%2\"")
                      .arg(m_task.name, m_task.sourceFolder);
        return Failed;
    }

    // Regular files only: links, FIFOs and devices are never followed or opened.
    QList<SourceFile> files;
    qint64 total = 0;
    const QDir root(source);
    QDirIterator it(source, QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = root.relativeFilePath(info.filePath());
        // Depth is the count of slashes: a file below 15 folders is copied, one below 16 is
        // skipped without failing the plug-in.
        if (!info.isFile() || info.isSymLink() || relative.count('/') >= kMaxDepth)
            continue;
        total += info.size();
        files.append({relative, info.size()});
        if (files.size() > kMaxFiles || total > kMaxBytes) {
            *detail = QStringLiteral("plug-in %1 is larger than a plug-in may be").arg(m_task.name);
            return Failed;
        }
    }

    const QString staging = QDir(m_task.targetFolder).filePath(m_task.name + ".part");
    const QString target = QDir(m_task.targetFolder).filePath(m_task.name);
    // Leftovers of an interrupted run would otherwise end up in the installed plug-in.
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging)) {
        *detail = QStringLiteral("cannot write to \"%1\"").arg(m_task.targetFolder);
        return Failed;
    }

    qint64 done = 0;
    int lastPercent = -1;
    auto report = [&]() {
        // A plug-in without any bytes counts as 100 percent, which also avoids dividing by zero.
        const int percent = total > 0 ? int(done * 100 / total) : 100;
        if (percent != lastPercent) {
            lastPercent = percent;
            Q_EMIT progress(percent);
        }
        // A slow network, for people to watch the dialog.
        if (m_task.holdAt >= 0 && percent >= m_task.holdAt) {
            m_held = true;
            // Only a cancel ends the hold; the checks after report() then abandon the copy.
            while (!m_cancelled)
                QThread::msleep(10);
        }
        if (m_task.stepMs > 0 && !m_cancelled)
            QThread::msleep(ulong(m_task.stepMs));
    };
    auto abandon = [&](Result result) {
        QDir(staging).removeRecursively();
        return result;
    };

    // A piece stops where the hold begins, so that the download holds at the stated percentage
    // and not at the first piece beyond it.
    const qint64 holdBytes = m_task.holdAt >= 0 ? (total * m_task.holdAt + 99) / 100 : -1;
    // holdBytes is rounded up so that reaching it gives the stated percentage. With 1001 bytes and
    // a hold at 50 it is 501, which reports 50, where 500 would report 49.
    auto pieceBytes = [&](qint64 left) {
        const qint64 piece = qMin(kPieceBytes, left);
        return done < holdBytes ? qMin(piece, holdBytes - done) : piece;
    };

    // Reports once before any file is opened, so a hold at 0 takes effect too.
    report();
    for (const SourceFile& file : files) {
        if (m_cancelled)
            return abandon(Cancelled);
        const QString to = QDir(staging).filePath(file.relativePath);
        // Folders are made only for files that need them, so empty source folders aren't
        // recreated.
        QDir().mkpath(QFileInfo(to).absolutePath());
        QFile in(root.filePath(file.relativePath));
        QFile out(to);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
            *detail = QStringLiteral("cannot copy %1").arg(file.relativePath);
            return abandon(Failed);
        }
        // The listed size decides how much is read: a file that has shrunk since gives an empty
        // read and fails the copy.
        qint64 left = file.size;
        while (left > 0) {
            if (m_cancelled)
                return abandon(Cancelled);
            const QByteArray piece = in.read(pieceBytes(left));
            if (piece.isEmpty() || out.write(piece) != piece.size()) {
                *detail = QStringLiteral("cannot copy %1").arg(file.relativePath);
                return abandon(Failed);
            }
            left -= piece.size();
            done += piece.size();
            report();
        }
    }
    // The last report may have slept or held, so a cancel during it is caught before the installed
    // folder is removed.
    if (m_cancelled)
        return abandon(Cancelled);
    // The rename would fail onto a folder that still has content.
    QDir(target).removeRecursively();
    if (!QDir().rename(staging, target)) {
        *detail = QStringLiteral("cannot install into \"%1\"").arg(target);
        return abandon(Failed);
    }
    *detail = target;
    return Succeeded;
}
