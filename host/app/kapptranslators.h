#ifndef KAPPTRANSLATORS_H
#define KAPPTRANSLATORS_H

#include "khostglobal.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QStringList>

class QTranslator;

// The suite's translation registry: plug-ins install their .qm files by folder. A file is
// installed only when its language matches the suite's UI language. A folder installed several
// times (one plug-in object per window) stays until the last one uninstalls it.
class KHOST_EXPORT KAppTranslators : public QObject
{
    Q_OBJECT
public:
    explicit KAppTranslators(QObject* parent = nullptr);
    // Removes its translators before the data they read goes.
    ~KAppTranslators() override;

    QString language() const { return m_language; }
    // Also installs the host's own translation for the language, translations/khost_LANG.qm
    // beside the programs, when there is one; English needs none.
    void setLanguage(const QString& language);

    void installTranslation(const QString& dir, const QStringList& files);
    void uninstallTranslation(const QString& dir);
    bool isInstalled(const QString& dir) const { return m_installed.contains(dir); }

private:
    QString m_language;
    QMap<QString, QList<QTranslator*>> m_installed;
    QMap<QString, int> m_installCount;
    // What each translator was loaded from: QTranslator reads it in place.
    QHash<const QTranslator*, QByteArray> m_data;
    QTranslator* m_hostTranslator = nullptr;
};

#endif // KAPPTRANSLATORS_H
