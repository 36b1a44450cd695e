#include "kapptranslators.h"

#include "khostjournal.h"
#include "kxloggerlite.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

KAppTranslators::KAppTranslators(QObject* parent) : QObject(parent) {}

void KAppTranslators::setLanguage(const QString& language)
{
    if (language == m_language)
        return;
    m_language = language;
    if (m_hostTranslator) {
        QCoreApplication::removeTranslator(m_hostTranslator);
        delete m_hostTranslator;
        m_hostTranslator = nullptr;
    }
    if (language.isEmpty() || language.startsWith(QLatin1String("en")))
        return;
    auto* translator = new QTranslator(this);
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
    // A program without the file (a test beside the build) stays in English.
    if (!translator->load(QStringLiteral("khost_") + language, dir)) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    m_hostTranslator = translator;
}

void KAppTranslators::installTranslation(const QString& dir, const QStringList& files)
{
    // Keyed by the host's own copy: the counts outlive the module that named the folder.
    if (m_installCount[khostjournal::ownedString(dir)]++ > 0)
        return;
    QList<QTranslator*> translators;
    for (const QString& file : files) {
        auto* translator = new QTranslator(this);
        const QString path = QDir(dir).filePath(file);
        if (!translator->load(path)) {
            KxLoggerLite::writeWarning(QStringLiteral("khost"),
                                       QStringLiteral("cannot load translation %1").arg(path));
            delete translator;
            continue;
        }
        // A .qm without a language tag is taken as written for the current language.
        const QString language = translator->language();
        if (!language.isEmpty() && !m_language.startsWith(language.left(2))) {
            delete translator;
            continue;
        }
        QCoreApplication::installTranslator(translator);
        translators << translator;
    }
    m_installed.insert(khostjournal::ownedString(dir), translators);
}

void KAppTranslators::uninstallTranslation(const QString& dir)
{
    if (!m_installCount.contains(dir) || --m_installCount[dir] > 0)
        return;
    m_installCount.remove(dir);
    const QList<QTranslator*> translators = m_installed.take(dir);
    for (QTranslator* translator : translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}
