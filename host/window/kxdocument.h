#ifndef KXDOCUMENT_H
#define KXDOCUMENT_H

#include "khostglobal.h"

#include <QAtomicInt>
#include <QString>

// A host record: a document's place in the cloud.
struct KHOST_EXPORT CloudFileEntry
{
    QString fileId;
    QString fileName;
};

// A document open in the suite, as the host's document interface shows it.
class KHOST_EXPORT KxDocument
{
public:
    KxDocument(quint64 docId, const QString& cloudFileId, const QString& integrityCheckValue,
               const QString& name = QString());

    quint64 docId() const { return m_docId; }
    // The name the suite shows for it; "Document ID" when the profile gives none.
    QString name() const { return m_name; }
    void getCloudFileEntry(CloudFileEntry* entry) const;
    QString integrityCheckValue() const { return m_integrityCheckValue; }

    // Callers hold a reference while they use the document.
    void AddRef() { m_refs.ref(); }
    void Release() { m_refs.deref(); }
    int refCount() const { return m_refs.loadRelaxed(); }

private:
    quint64 m_docId;
    QString m_name;
    QString m_cloudFileId;
    QString m_integrityCheckValue;
    QAtomicInt m_refs = 0;
};

#endif // KXDOCUMENT_H
