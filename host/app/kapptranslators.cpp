/*
 * Loads .qm files into memory and installs them in the application: one for the host's own texts,
 * and a list for each plug-in folder. setLanguage() has to come before installTranslation(), which
 * compares each file with the language set at that moment. Installs of a folder are counted, and
 * the last matching uninstallTranslation() removes its translators. Each translator reads its
 * bytes in place from m_data, so an entry there must last as long as its translator is installed.
 */
#include "app/kapptranslators.h"

#include "logger/kxloggerlite.h"
#include "runtime/kfile.h"
#include "runtime/khostjournal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTranslator>

KAppTranslators::KAppTranslators(QObject* parent) : QObject(parent) {}

KAppTranslators::~KAppTranslators()
{
    // Left to QObject, these children would be deleted only after the members, m_data among them,
    // had been destroyed.
    qDeleteAll(findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly));
}

void KAppTranslators::setLanguage(const QString& language)
{
    // Setting the same language again does nothing, so a translation that failed to load is not
    // tried a second time.
    if (language == m_language)
        return;
    m_language = language;
    if (m_hostTranslator) {
        QCoreApplication::removeTranslator(m_hostTranslator);
        m_data.remove(m_hostTranslator);
        delete m_hostTranslator;
        m_hostTranslator = nullptr;
    }
    if (language.isEmpty() || language.startsWith(QLatin1String("en")))
        return;
    const QString path = QCoreApplication::applicationDirPath() +
                         QStringLiteral("/translations/khost_%1.qm").arg(language);
    // A program without the file (a test beside the build) stays in English; the file is read
    // as any other, never waited on.
    if (!QFileInfo::exists(path))
        return;
    QByteArray data;
    QString problem;
    auto* translator = new QTranslator(this);
    if (!kfile::readRegularFile(path, kfile::kMaxFileSize, &data, &problem) ||
        !translator->load(reinterpret_cast<const uchar*>(data.constData()), data.size())) {
        KxLoggerLite::writeWarning(
            QStringLiteral("khost"),
            QStringLiteral("cannot load translation %1: %2; the host's texts stay untranslated")
                .arg(path, problem.isEmpty() ? QStringLiteral("not a translation file") : problem));
        delete translator;
        return;
    }
    // The stored QByteArray shares its buffer with the local one, so the address given to load()
    // stays valid after this method returns.
    m_data.insert(translator, data);
    QCoreApplication::installTranslator(translator);
    m_hostTranslator = translator;
}

// Only the first call for a folder loads anything; later calls raise the count and their file list
// is ignored. A file that cannot be loaded is logged and skipped, and the others still go in.
void KAppTranslators::installTranslation(const QString& dir, const QStringList& files)
{
    // Keyed by the host's own copy: the counts outlive the module that named the folder.
    if (m_installCount[khostjournal::ownedString(dir)]++ > 0)
        return;
    QList<QTranslator*> translators;
    for (const QString& file : files) {
        auto* translator = new QTranslator(this);
        const QString path = QDir(dir).filePath(file);
        // Read as a file a person names: QTranslator's own open waits on a FIFO.
        QByteArray data;
        QString problem;
        if (!kfile::readRegularFile(path, kfile::kMaxFileSize, &data, &problem) ||
            !translator->load(reinterpret_cast<const uchar*>(data.constData()), data.size(), dir)) {
            KxLoggerLite::writeWarning(
                QStringLiteral("khost"),
                QStringLiteral("cannot load translation %1: %2; the texts stay untranslated")
                    .arg(path,
                         problem.isEmpty() ? QStringLiteral("not a translation file") : problem));
            delete translator;
            continue;
        }
        m_data.insert(translator, data);
        // A .qm without a language tag is taken as written for the current language.
        const QString language = translator->language();
        // Only the first two letters of the file's language count: a file tagged "zh_CN" is
        // installed when the UI language is "zh_TW", while one tagged "de" is dropped.
        if (!language.isEmpty() && !m_language.startsWith(language.left(2))) {
            m_data.remove(translator);
            delete translator;
            continue;
        }
        QCoreApplication::installTranslator(translator);
        translators << translator;
    }
    // Stored even when the list is empty, so isInstalled() is true for a folder none of whose
    // files matched the language.
    m_installed.insert(khostjournal::ownedString(dir), translators);
}

void KAppTranslators::uninstallTranslation(const QString& dir)
{
    // The contains() test keeps operator[] from creating an entry for an unknown folder. After two
    // installs the first call lowers the count from 2 to 1 and returns; the second reaches 0 and
    // removes the translators.
    if (!m_installCount.contains(dir) || --m_installCount[dir] > 0)
        return;
    m_installCount.remove(dir);
    const QList<QTranslator*> translators = m_installed.take(dir);
    for (QTranslator* translator : translators) {
        QCoreApplication::removeTranslator(translator);
        m_data.remove(translator);
        delete translator;
    }
}
