/*
 * Keeps a document's ids and name; an empty name for id 7 becomes "Document 7".
 */
#include "window/kxdocument.h"

KxDocument::KxDocument(quint64 docId, const QString& cloudFileId,
                       const QString& integrityCheckValue, const QString& name)
    : m_docId(docId)
    , m_name(name.isEmpty() ? QStringLiteral("Document %1").arg(docId) : name)
    , m_cloudFileId(cloudFileId)
    , m_integrityCheckValue(integrityCheckValue)
{
}

void KxDocument::getCloudFileEntry(CloudFileEntry* entry) const
{
    // Sets fileId alone: fileName keeps what the caller had there.
    if (entry)
        entry->fileId = m_cloudFileId;
}
