/*
 * Draws the AI tab of each application, on request once more per equity phase, and writes an HTML
 * page that shows the pictures together. parseOptions fills Options; runPreview then checks the
 * configuration, the profile, the output folder and the KShellRunner, in that order, before
 * drawing anything. One list of Picture entries drives both the drawing loop and indexPage, so the
 * page refers to the same files that were requested. The page is written last, and the first
 * failure ends the run.
 */
#include "previewcommand.h"

#include "configtool.h"
#include "kshellrunner.h"

#include "kjsonerror.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

namespace configtool {
namespace {
struct Options
{
    QString config;
    QString out;
    QString profile;
    bool phases = false;
};

// The file name serves twice, as the screenshot target under the output folder and as the image
// source in index.html. Keeping it relative lets the folder be moved as a whole.
struct Picture
{
    QString file; // relative to the output folder
    QString app;
    QString phase; // empty: the profile's own
};

// Has three outcomes: false for a refused command line, true with help set once the help is
// printed, and true with options filled. With help set the options are still empty, so the caller
// must test help before using them.
bool parseOptions(const QStringList& arguments, Options& options, bool& help)
{
    const QString command = QStringLiteral("preview");
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("CONFIG"),
                                 QStringLiteral("The entry configuration to draw."),
                                 QStringLiteral("preview CONFIG"));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption outOption(
        QStringLiteral("out"),
        QStringLiteral("The folder for the pictures and index.html; made when missing."),
        QStringLiteral("DIR"));
    const QCommandLineOption profileOption(
        QStringLiteral("profile"),
        QStringLiteral("The host profile P. Default: the host shell's default profile."),
        QStringLiteral("P"));
    const QCommandLineOption phasesOption(
        QStringLiteral("phases"),
        QStringLiteral("Also draw each application's tab in each equity phase (beta, public, "
                       "commercial)."));
    parser.addOptions({outOption, profileOption, phasesOption});
    if (!parser.parse(QStringList{command} + arguments))
        return refuseCommandLine(parser, command, parser.errorText());
    if (parser.isSet(helpOption)) {
        QTextStream(stdout) << parser.helpText();
        help = true;
        return true;
    }
    // Comes after the help test, so "preview --help" works without a CONFIG.
    if (parser.positionalArguments().size() != 1)
        return refuseCommandLine(parser, command, QStringLiteral("preview takes one CONFIG"));
    options.config = parser.positionalArguments().first();
    options.out = parser.value(outOption);
    // value() is empty both when --out is absent and when it is given an empty value, so this one
    // test covers both.
    if (options.out.isEmpty())
        return refuseCommandLine(parser, command, QStringLiteral("preview needs --out DIR"));
    options.profile = parser.value(profileOption);
    // Here the two cases differ: leaving --profile out selects the default, while an empty value
    // is refused rather than quietly treated as that default.
    if (parser.isSet(profileOption) && options.profile.isEmpty())
        return refuseCommandLine(parser, command, QStringLiteral("--profile takes a file name"));
    options.phases = parser.isSet(phasesOption);
    return true;
}

// Also converts double quotes, which the src and alt attributes in indexPage depend on.
QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QByteArray indexPage(const Options& options, const QList<Picture>& pictures)
{
    // Both values go into one arg() call, which fills the placeholders in a single pass: %1 is
    // used in the title and in the paragraph, and a file name that itself contains "%2" is left as
    // it is.
    QString html =
        QStringLiteral(
            "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<title>AI tab preview: %1</title>\n<style>\n"
            "body { font-family: sans-serif; margin: 1em; }\n"
            ".tabs { display: flex; flex-wrap: wrap; gap: 1.5em; align-items: flex-start; }\n"
            "figure { margin: 0; }\n"
            "img { border: 1px solid #ccc; max-width: 100%; }\n"
            "figcaption { text-align: center; margin-top: 0.3em; }\n"
            "</style>\n</head>\n<body>\n<h1>AI tab preview</h1>\n"
            "<p>Configuration: <code>%1</code>; profile: <code>%2</code></p>\n"
            "<div class=\"tabs\">\n")
            .arg(escaped(QFileInfo(options.config).fileName()),
                 escaped(options.profile.isEmpty() ? QStringLiteral("the host shell's default")
                                                   : QFileInfo(options.profile).fileName()));
    for (const Picture& picture : pictures) {
        // For an application "qor" and a phase "beta" this gives "qor, beta phase".
        const QString caption =
            picture.phase.isEmpty()
                ? QStringLiteral("%1, the profile's equity phase").arg(picture.app)
                : QStringLiteral("%1, %2 phase").arg(picture.app, picture.phase);
        html += QStringLiteral("<figure><img src=\"%1\" alt=\"The AI tab of %2\">"
                               "<figcaption>%2</figcaption></figure>\n")
                    .arg(escaped(picture.file), escaped(caption));
    }
    html += QStringLiteral("</div>\n</body>\n</html>\n");
    return html.toUtf8();
}
} // namespace

int runPreview(const QStringList& arguments)
{
    Options options;
    bool help = false;
    if (!parseOptions(arguments, options, help))
        return kUsageExit;
    if (help)
        return 0;

    QByteArray text;
    if (!readFile(options.config, text))
        return kUnreadableExit;
    QJsonParseError jsonError;
    // Valid JSON can still be refused below: an array parses without error but is no object, and
    // the message then carries no parser detail.
    const QJsonDocument json = QJsonDocument::fromJson(text, &jsonError);
    if (jsonError.error != QJsonParseError::NoError || !json.isObject()) {
        // The entry would draw its default tab instead: no picture of this document.
        err() << "ktalvoentry-config: preview: " << options.config << " is not a JSON object"
              << (jsonError.error != QJsonParseError::NoError
                      ? QStringLiteral(": ") + kjsonerror::describe(text, jsonError)
                      : QString())
              << Qt::endl;
        return kUnreadableExit;
    }
    // Tells whether the profile installs a companion, unlike options.phases, which is the user's
    // request. A false return from installsCompanion ends the run; a false value here only brings
    // a warning, and the pictures are still drawn.
    bool phases = true;
    QString error;
    if (!KShellRunner::installsCompanion(options.profile, &phases, &error)) {
        err() << "ktalvoentry-config: " << error << Qt::endl;
        return kUnreadableExit;
    }
    if (!phases)
        err() << "ktalvoentry-config: preview: the profile " << options.profile
              << " installs no companion: the entry reads no configuration, so the pictures "
                 "show an empty AI tab"
              << Qt::endl;
    const QDir out(options.out);
    // mkpath also succeeds for a folder that already exists, so a repeated run can use the same
    // one.
    if (!QDir().mkpath(options.out) || !QFileInfo(options.out).isDir()) {
        err() << "ktalvoentry-config: preview: cannot make the folder " << options.out << Qt::endl;
        return kUnreadableExit;
    }
    KShellRunner runner(options.profile);
    if (!runner.isReady(&error)) {
        err() << "ktalvoentry-config: preview: " << error << Qt::endl;
        return kUnreadableExit;
    }

    // The plain picture of an application comes before its phase pictures, and the page keeps that
    // order. Four applications give 4 pictures, or 4 * (1 + 3) = 16 with three phases.
    QList<Picture> pictures;
    for (const QString& app : applicationNames()) {
        pictures.append(Picture{app + QStringLiteral(".png"), app, QString()});
        if (options.phases) {
            for (const KShellRunner::Phase& phase : KShellRunner::phases())
                pictures.append(
                    Picture{QStringLiteral("%1-%2.png").arg(app, phase.name), app, phase.name});
        }
    }
    for (const Picture& picture : pictures) {
        // Stays 0 unless the picture names a phase and the profile installs a companion.
        int status = 0;
        for (const KShellRunner::Phase& phase : KShellRunner::phases()) {
            if (phases && phase.name == picture.phase)
                status = phase.status;
        }
        QByteArray output;
        const QStringList extra{QStringLiteral("--tab"), QStringLiteral("ai"),
                                QStringLiteral("--screenshot"), out.filePath(picture.file)};
        // Pictures drawn before a failure stay in the folder, but index.html is not written for
        // them.
        if (!runner.run(picture.app, options.config, status, extra, &output, &error)) {
            err() << "ktalvoentry-config: preview: " << error << Qt::endl;
            return kUnreadableExit;
        }
    }

    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves an earlier index.html intact.
    QSaveFile index(out.filePath(QStringLiteral("index.html")));
    const QByteArray page = indexPage(options, pictures);
    // The order matters: open, write, then commit, each tried only if the one before succeeded.
    // The size compared is that of the UTF-8 bytes, so a partial write counts as a failure.
    if (!index.open(QIODevice::WriteOnly) || index.write(page) != page.size() || !index.commit()) {
        err() << "ktalvoentry-config: preview: cannot write " << index.fileName() << ": "
              << index.errorString() << Qt::endl;
        return kUnreadableExit;
    }
    QTextStream(stdout) << "wrote " << pictures.size() << " pictures and "
                        << QDir::toNativeSeparators(index.fileName()) << '\n';
    return 0;
}
} // namespace configtool
