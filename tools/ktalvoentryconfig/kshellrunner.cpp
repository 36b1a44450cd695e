/*
 * Starts the host shell as a child process for one application and configuration and hands back
 * what it prints. The constructor fixes the paths, isReady() should be asked before the first
 * run(), and run() builds the arguments, a settings folder and, for a phase, a script in the
 * scratch folder that all runs of one object share. Failures come back as false with a text in
 * error.
 */
#include "kshellrunner.h"

#include "runtime/khostprofile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {
// Far beyond a shell start-up, even under a sanitizer on a busy machine.
const int kRunTimeoutMs = 120000;
} // namespace

const QList<KShellRunner::Phase>& KShellRunner::phases()
{
    static const QList<Phase> list{{QStringLiteral("beta"), 1},
                                   {QStringLiteral("public"), 2},
                                   {QStringLiteral("commercial"), 4}};
    return list;
}

// An empty profile stays empty, which makes run() leave out --profile.
KShellRunner::KShellRunner(const QString& profile)
    : m_shell(QCoreApplication::applicationDirPath() + QStringLiteral("/khostshell"))
    , m_profile(profile.isEmpty() ? QString() : QFileInfo(profile).absoluteFilePath())
{
}

bool KShellRunner::isReady(QString* error) const
{
    if (!QFileInfo(m_shell).isExecutable()) {
        *error = QStringLiteral("the host shell %1 is not there").arg(m_shell);
        return false;
    }
    if (!m_scratch.isValid()) {
        *error = QStringLiteral("cannot make a scratch folder: %1").arg(m_scratch.errorString());
        return false;
    }
    return true;
}

bool KShellRunner::run(const QString& app, const QString& config, int status,
                       const QStringList& extra, QByteArray* output, QString* error)
{
    QStringList arguments{QStringLiteral("--app"), app, QStringLiteral("--online-config"),
                          QFileInfo(config).absoluteFilePath()};
    if (!m_profile.isEmpty())
        arguments << QStringLiteral("--profile") << m_profile;
    if (status != 0) {
        // The user's phase changes as the companion reports it, after start-up.
        const QJsonArray steps{
            QJsonObject{{QStringLiteral("profile"),
                         QJsonObject{{QStringLiteral("companion"),
                                      QJsonObject{{QStringLiteral("equityStatus"), status}}}}}},
            QJsonObject{{QStringLiteral("companion"), QStringLiteral("sigEquityStatusChanged")},
                        {QStringLiteral("args"), QJsonArray{status}}}};
        // The script depends on the status alone, so later runs with the same status use the file
        // again: status 2 has equity-2.json.
        QFile script(m_scratch.filePath(QStringLiteral("equity-%1.json").arg(status)));
        if (!script.exists()) {
            const QByteArray text = QJsonDocument(steps).toJson();
            // Writes are buffered, so flush() is what brings out a full disk before the shell
            // reads the script.
            if (!script.open(QIODevice::WriteOnly) || script.write(text) != text.size() ||
                !script.flush()) {
                *error = QStringLiteral("cannot write %1: %2")
                             .arg(script.fileName(), script.errorString());
                return false;
            }
            script.close();
        }
        arguments << QStringLiteral("--script") << script.fileName();
    }
    arguments << extra;

    // The counter rises with each run, giving settings-1, settings-2 and so on, so no run finds
    // settings left by an earlier one.
    const QString settings = m_scratch.filePath(QStringLiteral("settings-%1").arg(++m_runs));
    QDir().mkpath(settings);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings);
    QProcess shell;
    shell.setProcessEnvironment(environment);
    shell.start(m_shell, arguments);
    // waitForFinished() is also false when the shell could not start, so a failed start, a
    // time-out and a crash share this message.
    if (!shell.waitForFinished(kRunTimeoutMs) || shell.exitStatus() != QProcess::NormalExit) {
        shell.kill();
        // Waits for the killed process to end before the QProcess is destroyed.
        shell.waitForFinished();
        *error = QStringLiteral("the host shell did not finish for %1").arg(app);
        return false;
    }
    if (shell.exitCode() != 0) {
        // Its last line says why; the lines before are the module's warnings.
        const QStringList lines = QString::fromLocal8Bit(shell.readAllStandardError())
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        *error =
            QStringLiteral("the host shell failed for %1: %2")
                .arg(app, lines.isEmpty() ? QStringLiteral("exit code %1").arg(shell.exitCode())
                                          : lines.last());
        return false;
    }
    *output = shell.readAllStandardOutput();
    return true;
}

bool KShellRunner::installsCompanion(const QString& profile, bool* installs, QString* error)
{
    *installs = true;
    // The shell's default profile has the companion, so there is nothing to load.
    if (profile.isEmpty())
        return true;
    KHostProfile loaded;
    if (!KHostProfile::load(profile, &loaded, error))
        return false;
    *installs = loaded.hasCompanion();
    return true;
}
