#ifndef KXDEKAIGCBOXMANAGERHELPER_H
#define KXDEKAIGCBOXMANAGERHELPER_H

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include "kdekaigcbox.h"

// The presentation's generation-box helper, instance object "KxDekAigcBoxManagerHelper".
class KxDekAigcBoxManagerHelper : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~KxDekAigcBoxManagerHelper() override;

    // Journals the call and opens the AI generation box with params.
    Q_INVOKABLE void showDekAigcBox(const QVariantMap& params);
    KDekAigcBox* box() const { return m_box; }

private:
    QPointer<KDekAigcBox> m_box;
};

#endif // KXDEKAIGCBOXMANAGERHELPER_H
