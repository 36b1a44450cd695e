/*
 * Draws an application's AI tab by running the host shell with a screenshot option, then gathers
 * the pictures on one HTML page. Each sheet starts with a run that both saves the tab's picture
 * and dumps its commands; the drop-down ids found in that dump decide which further runs follow,
 * one per drop-down. The sheets are listed first, filled in as the runs succeed, and turned into
 * the page last. The first failed run ends the command, so pictures drawn before it stay in the
 * folder while the page is not written.
 */
#include "previewcommand.h"

#include "configtool.h"
#include "kshellrunner.h"

#include "runtime/khostprofile.h"
#include "runtime/kjsonerror.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace configtool {
namespace {
// Filled by parseOptions. After a successful parse without help, config holds the one positional
// argument and out is not empty; an empty profile stands for the host shell's default one.
struct Options
{
    QString config;
    QString out;
    QString profile;
    bool phases = false;
};

struct Picture
{
    QString file; // relative to the output folder
    QString app;
    QString phase;    // empty: the profile's own
    QString dropDown; // the caption of the drop-down drawn open; empty for the tab itself
};

// The picture of one tab (application and phase), with the drop-downs it has drawn open.
struct Sheet
{
    // The drop-downs are unknown until the tab has been drawn and dumped, so a sheet starts with
    // an empty list.
    Picture tab;
    QList<Picture> dropDowns;
};

// When help is asked for, the text is printed here and the result is true with help set, but
// options stays unfilled: the caller must test help before using it.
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
    // The parser takes the first list entry as the program name, so the command's name is put in
    // front; without it CONFIG would be swallowed. Unlike process(), parse() leaves errors and
    // help to this function instead of ending the program.
    if (!parser.parse(QStringList{command} + arguments))
        return refuseCommandLine(parser, command, parser.errorText());
    // Tested before the required arguments, so that help works without CONFIG and --out.
    if (parser.isSet(helpOption)) {
        QTextStream(stdout) << parser.helpText();
        help = true;
        return true;
    }
    if (parser.positionalArguments().size() != 1)
        return refuseCommandLine(parser, command, QStringLiteral("preview takes one CONFIG"));
    options.config = parser.positionalArguments().first();
    options.out = parser.value(outOption);
    // A missing --out and one given an empty value both end up here.
    if (options.out.isEmpty())
        return refuseCommandLine(parser, command, QStringLiteral("preview needs --out DIR"));
    options.profile = parser.value(profileOption);
    // An absent --profile is fine and means the default; only one given with an empty value is
    // refused, which the value alone could not tell apart.
    if (parser.isSet(profileOption) && options.profile.isEmpty())
        return refuseCommandLine(parser, command, QStringLiteral("--profile takes a file name"));
    options.phases = parser.isSet(phasesOption);
    return true;
}

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// The phase a status names, as the companion reports it.
QString phaseName(int status)
{
    for (const KShellRunner::Phase& phase : KShellRunner::phases()) {
        if (phase.status == status)
            return phase.name;
    }
    // A status outside the runner's list still gets a readable label, for example "equity status
    // 99" when 99 is not listed.
    return QStringLiteral("equity status %1").arg(status);
}

// The drop-downs of a dumped tab that open by id: their ids and captions, in the tab's order.
void collectDropDowns(const QJsonArray& commands, QList<QPair<QString, QString>>& found)
{
    // Walks depth first and adds a command before its children, which gives the tab's order. The
    // descent does not depend on the test above it, so a drop-down nested in a group, or in a
    // drop-down without an id, is still found. A command without children yields an empty array,
    // which ends the recursion.
    for (const QJsonValue& value : commands) {
        const QJsonObject command = value.toObject();
        const QString id = command.value(QStringLiteral("id")).toString();
        if (command.value(QStringLiteral("class")).toString() ==
                QLatin1String("KTalvoDirectoryCmd") &&
            !id.isEmpty())
            found.append({id, command.value(QStringLiteral("text")).toString()});
        collectDropDowns(command.value(QStringLiteral("children")).toArray(), found);
    }
}

// A file name of the id's letters, digits, '-' and '_': an id may hold anything.
QString fileSafe(const QString& id, int index)
{
    QString name;
    // isLetterOrNumber() also accepts letters outside ASCII, hence the second test. Every other
    // character, '-' included, becomes '_'.
    for (const QChar c : id)
        name += c.isLetterOrNumber() && c.unicode() < 0x80 ? c : QChar(QLatin1Char('_'));
    // The index keeps names apart when the replacement or the cut to 40 characters makes them
    // equal: "a.b" at 1 and "a b" at 2 give "1-a_b" and "2-a_b".
    return QStringLiteral("%1-%2").arg(index).arg(name.left(40));
}

// Builds the page in memory only. Texts are kept raw until they are put into the markup and
// escaped once there. The values go into one arg() call, which replaces all places in a single
// pass, so a "%2" inside a file name or caption is not taken for a place marker.
QByteArray indexPage(const Options& options, const QString& profileName,
                     const QString& profilePhase, const QList<Sheet>& sheets)
{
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
            "<p>Configuration: <code>%1</code>; profile: <code>%2</code>, whose user is in "
            "the %3 phase</p>\n")
            .arg(escaped(QFileInfo(options.config).fileName()), escaped(profileName),
                 escaped(profilePhase));
    for (const Sheet& sheet : sheets) {
        const QString phase = sheet.tab.phase.isEmpty()
                                  ? QStringLiteral("%1 phase (the profile's)").arg(profilePhase)
                                  : QStringLiteral("%1 phase").arg(sheet.tab.phase);
        html += QStringLiteral("<h2>%1, %2</h2>\n<div class=\"tabs\">\n")
                    .arg(escaped(sheet.tab.app), escaped(phase));
        // The tab comes first, then its open drop-downs; an empty dropDown is what selects the
        // plain caption.
        for (const Picture& picture : QList<Picture>{sheet.tab} + sheet.dropDowns) {
            const QString caption = picture.dropDown.isEmpty()
                                        ? QStringLiteral("%1, %2").arg(picture.app, phase)
                                        : QStringLiteral("%1, %2: \"%3\" open")
                                              .arg(picture.app, phase, picture.dropDown);
            // The caption serves as both attribute and text. Escaping also turns its double quotes
            // into entities, so the quotes around a drop-down's name do not end the alt attribute.
            html += QStringLiteral("<figure><img src=\"%1\" alt=\"The AI tab of %2\">"
                                   "<figcaption>%2</figcaption></figure>\n")
                        .arg(escaped(picture.file), escaped(caption));
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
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
    const QJsonDocument json = QJsonDocument::fromJson(text, &jsonError);
    // Valid JSON that is not an object, such as [], is refused too; there is no parse error to
    // describe then, so the message ends after the first part.
    if (jsonError.error != QJsonParseError::NoError || !json.isObject()) {
        // The entry would draw its default tab instead: no picture of this document.
        err() << "ktalvoentry-config: preview: " << options.config << " is not a JSON object"
              << (jsonError.error != QJsonParseError::NoError
                      ? QStringLiteral(": ") + kjsonerror::describe(text, jsonError)
                      : QString())
              << Qt::endl;
        return kUnreadableExit;
    }
    // Tells whether the profile installs a companion, and is not the --phases option in
    // options.phases. When false, the command only warns and goes on, and every run below gets
    // status 0.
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
    // mkpath() also succeeds for a folder that already exists.
    if (!QDir().mkpath(options.out) || !QFileInfo(options.out).isDir()) {
        err() << "ktalvoentry-config: preview: cannot make the folder " << options.out << Qt::endl;
        return kUnreadableExit;
    }
    KShellRunner runner(options.profile);
    if (!runner.isReady(&error)) {
        err() << "ktalvoentry-config: preview: " << error << Qt::endl;
        return kUnreadableExit;
    }

    // The phase the profile's user is in: its companion's answer, the shell's default
    // profile's when none is given.
    const QString profileFile =
        options.profile.isEmpty()
            ? QCoreApplication::applicationDirPath() + QStringLiteral("/profiles/default.json")
            : options.profile;
    KHostProfile profile;
    // Reads as "no phase (the profile's)" in the headings. It stays when there is no companion or
    // the profile does not load; this affects only the page's text, not the runs.
    QString profilePhase = QStringLiteral("no");
    if (phases && KHostProfile::load(profileFile, &profile, &error))
        profilePhase = phaseName(profile.companion().value(QStringLiteral("equityStatus")).toInt());
    const QString profileName =
        options.profile.isEmpty()
            ? QStringLiteral("the host shell's default (%1)").arg(QFileInfo(profileFile).fileName())
            : QFileInfo(options.profile).fileName();

    // All sheets are listed before anything is drawn, which fixes the page's order: each
    // application's own phase, then the named ones. An application X with a phase named beta gives
    // X.png and X-beta.png.
    QList<Sheet> sheets;
    for (const QString& app : applicationNames()) {
        sheets.append(Sheet{Picture{app + QStringLiteral(".png"), app, QString(), QString()}, {}});
        if (options.phases) {
            for (const KShellRunner::Phase& phase : KShellRunner::phases())
                sheets.append(Sheet{Picture{QStringLiteral("%1-%2.png").arg(app, phase.name), app,
                                            phase.name, QString()},
                                    {}});
        }
    }
    int pictures = 0;
    for (Sheet& sheet : sheets) {
        // Stays 0 for the sheet in the profile's own phase, whose empty phase name matches no
        // listed phase.
        int status = 0;
        for (const KShellRunner::Phase& phase : KShellRunner::phases()) {
            if (phases && phase.name == sheet.tab.phase)
                status = phase.status;
        }
        // The tab, and in the same run the dump that says which drop-downs it has.
        QByteArray output;
        const QStringList extra{QStringLiteral("--tab"), QStringLiteral("ai"),
                                QStringLiteral("--screenshot"), out.filePath(sheet.tab.file),
                                QStringLiteral("--dump")};
        if (!runner.run(sheet.tab.app, options.config, status, extra, &output, &error)) {
            err() << "ktalvoentry-config: preview: " << error << Qt::endl;
            return kUnreadableExit;
        }
        ++pictures;
        QList<QPair<QString, QString>> dropDowns;
        // Output that is not JSON, or lacks tab or commands, turns into an empty array at each
        // step, so the sheet then has just the tab's picture.
        collectDropDowns(QJsonDocument::fromJson(output)
                             .object()
                             .value(QStringLiteral("tab"))
                             .toObject()
                             .value(QStringLiteral("commands"))
                             .toArray(),
                         dropDowns);
        for (int i = 0; i < dropDowns.size(); ++i) {
            // The last four characters, ".png", are cut from the tab's file name: "X-beta.png"
            // with a first drop-down "menu.a" gives "X-beta-open-1-menu_a.png".
            const Picture picture{
                QStringLiteral("%1-open-%2.png")
                    .arg(sheet.tab.file.chopped(4), fileSafe(dropDowns.at(i).first, i + 1)),
                sheet.tab.app, sheet.tab.phase, dropDowns.at(i).second};
            // The shell gets the id exactly as dumped; the altered form is for the file name only.
            const QStringList open{QStringLiteral("--open"), dropDowns.at(i).first,
                                   QStringLiteral("--screenshot"), out.filePath(picture.file)};
            // Overwriting output does no harm here, as the drop-downs were already copied out of
            // the tab's dump.
            if (!runner.run(sheet.tab.app, options.config, status, open, &output, &error)) {
                err() << "ktalvoentry-config: preview: " << error << Qt::endl;
                return kUnreadableExit;
            }
            sheet.dropDowns.append(picture);
            ++pictures;
        }
    }

    // QSaveFile writes to a temporary file and replaces index.html only on commit(), so a failed
    // write leaves an earlier page as it was.
    QSaveFile index(out.filePath(QStringLiteral("index.html")));
    const QByteArray page = indexPage(options, profileName, profilePhase, sheets);
    if (!index.open(QIODevice::WriteOnly) || index.write(page) != page.size() || !index.commit()) {
        err() << "ktalvoentry-config: preview: cannot write " << index.fileName() << ": "
              << index.errorString() << Qt::endl;
        return kUnreadableExit;
    }
    // Tabs and drop-downs both count: two tabs with three drop-downs each make 8 pictures.
    QTextStream(stdout) << "wrote " << pictures << " pictures and "
                        << QDir::toNativeSeparators(index.fileName()) << '\n';
    return 0;
}
} // namespace configtool
