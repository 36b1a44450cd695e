#ifndef KSHELLRUNNER_H
#define KSHELLRUNNER_H

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

// Runs the host shell beside the tool with a document as the online configuration, so that diff
// and preview see the tab the module itself builds, not a copy of its rules. Each run gets a
// settings folder of its own: the user's settings are neither read nor written.
class KShellRunner
{
public:
    // The equity phases a user can be in, as the companion reports them.
    struct Phase
    {
        QString name; // "beta", "public", "commercial"
        int status;   // the companion's equity status
    };
    static const QList<Phase>& phases();

    // profile: the host profile, empty for the shell's default one.
    explicit KShellRunner(const QString& profile);

    // Whether the profile (empty: the shell's default, which does) installs the companion:
    // without it the entry reads no configuration, so no user is in any phase. False, with the
    // reason, when the profile cannot be read.
    static bool installsCompanion(const QString& profile, bool* installs, QString* error);

    // False, with the reason, when the shell or a scratch folder is missing.
    bool isReady(QString* error) const;

    // Runs the shell for app with config served online and, unless status is 0, the companion
    // answering that equity status; extra are the shell's own options (--dump, --screenshot).
    // False, with the shell's reason, when it fails; output is its standard output.
    bool run(const QString& app, const QString& config, int status, const QStringList& extra,
             QByteArray* output, QString* error);

private:
    QString m_shell;
    QString m_profile;
    QTemporaryDir m_scratch;
    int m_runs = 0;
};

#endif // KSHELLRUNNER_H
