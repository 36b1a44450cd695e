#ifndef KDEKTALVOENTRYMANAGER_H
#define KDEKTALVOENTRYMANAGER_H

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include "kdekaigcbox.h"

// The presentation assistant's entry manager, instance object "KDekTalvoEntryManager".
class KDekTalvoEntryManager : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~KDekTalvoEntryManager() override;

    // Journals the call and opens the AI generation box with params.
    Q_INVOKABLE void showTalvoAigcBox(const QVariantMap& params);
    KDekAigcBox* box() const { return m_box; }

private:
    QPointer<KDekAigcBox> m_box;
};

#endif // KDEKTALVOENTRYMANAGER_H
